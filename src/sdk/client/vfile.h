#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// An open file of the client's packages.
class IPackedFile {
public:
    /// Gives the number of bytes read, which is short at the end of the file.
    virtual size_t Read(WritableBytes buffer) = 0;
    /// Closes the file.
    virtual void Release() = 0;

protected:
    ~IPackedFile() = default;
};

/// A package file that the client opens in the background. Its first field is the caller's to use.
struct PackageHandle {
    int32_t tag = 0;
};

/// The client's virtual file system.
class IVFile {
public:
    static constexpr int32_t kForReading = 1;
    static constexpr int32_t kInPackagesOrOnDisk = 3;

    /// Null when there is no such file.
    virtual IPackedFile* OpenFile(const char* path, int32_t mode) = 0;
    virtual bool Exists(const char* path, int32_t where) = 0;
    /// Starts opening a package file and adding it to the file system; null when it cannot be done.
    virtual PackageHandle* OpenPackage(const char* path) = 0;
    /// Whether the package's files can be found now.
    virtual bool IsPackageReady(PackageHandle* handle) = 0;
    /// Gives the handle back, whether or not the package is ready.
    virtual void ReleasePackage(PackageHandle* handle) = 0;

protected:
    ~IVFile() = default;
};

}  // namespace orvandel
