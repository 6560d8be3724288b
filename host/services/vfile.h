#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/service.h"
#include "sdk/client/vfile.h"

namespace orvandel::host {

/// A file system that holds what has been put into it.
class VFile final : public Service, public IVFile {
public:
    using Service::Service;

    void AddFile(const std::string& path, ByteView content = {}) { files_[path] = {content.begin(), content.end()}; }

    IPackedFile* OpenFile(const char* path, int32_t mode) override;
    bool Exists(const char* path, int32_t /*where*/) override { return files_.contains(path); }
    PackageHandle* OpenPackage(const char* path) override;
    bool IsPackageReady(PackageHandle* handle) override;
    void ReleasePackage(PackageHandle* handle) override;

    /// A package that has been asked for and not given back.
    struct OpenedPackage {
        std::string path;
        PackageHandle handle;
        bool ready = false;
    };
    /// Null when no such package is held.
    OpenedPackage* FindPackage(std::string_view path);

    /// Whether `OpenPackage` gives a handle.
    bool opens_packages = true;
    /// Whether a package is ready as soon as it has been opened.
    bool packages_ready_at_once = true;
    std::vector<std::unique_ptr<OpenedPackage>> packages;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace orvandel::host
