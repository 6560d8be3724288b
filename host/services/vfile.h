#pragma once

#include <map>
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

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace orvandel::host
