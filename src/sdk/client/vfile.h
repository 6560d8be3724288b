#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/bytes.h"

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

/// The client's virtual file system.
class IVFile {
public:
    static constexpr int32_t kForReading = 1;
    static constexpr int32_t kInPackagesOrOnDisk = 3;

    /// Null when there is no such file.
    virtual IPackedFile* OpenFile(const char* path, int32_t mode) = 0;
    virtual bool Exists(const char* path, int32_t where) = 0;

protected:
    ~IVFile() = default;
};

}  // namespace orvandel
