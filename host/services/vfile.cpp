/*
 * Serves files and packages from memory. A file is read in steps through a PackedFile that its
 * reader releases; a package is known by the address of its handle from OpenPackage to
 * ReleasePackage.
 */
#include "host/services/vfile.h"

namespace orvandel::host {
namespace {

class PackedFile final : public IPackedFile {
public:
    explicit PackedFile(ByteView content) : rest_(content) {}

    size_t Read(WritableBytes buffer) override {
        const ByteView part = rest_.Sub(0, buffer.size());
        buffer.SetBytes(0, part);
        // With 10 bytes left and a buffer of 4, the reader gets 4 and the next read begins at the
        // fifth.
        rest_ = rest_.Sub(part.size());
        return part.size();
    }

    void Release() override { delete this; }

private:
    ByteView rest_;
};

}  // namespace

IPackedFile* VFile::OpenFile(const char* path, int32_t /*mode*/) {
    const auto file = files_.find(path);
    // The file reads the bytes in files_ themselves, so AddFile must not replace them while it is
    // open.
    return file == files_.end() ? nullptr : new PackedFile(ByteView(file->second));
}

PackageHandle* VFile::OpenPackage(const char* path) {
    Record("OpenPackage", path);
    if (!opens_packages || !path) return nullptr;
    // Each package has its own allocation, so the handles given out stay where they are when the
    // vector grows.
    packages.push_back(std::make_unique<OpenedPackage>(OpenedPackage{path, {}, packages_ready_at_once}));
    return &packages.back()->handle;
}

bool VFile::IsPackageReady(PackageHandle* handle) {
    for (const auto& package : packages) {
        if (&package->handle == handle) return package->ready;
    }
    return false;
}

void VFile::ReleasePackage(PackageHandle* handle) {
    // Traced first, as the erasing below destroys the handle and its tag.
    Record("ReleasePackage", handle ? handle->tag : 0);
    std::erase_if(packages, [&](const auto& package) { return &package->handle == handle; });
}

VFile::OpenedPackage* VFile::FindPackage(std::string_view path) {
    for (const auto& package : packages) {
        if (package->path == path) return package.get();
    }
    return nullptr;
}

}  // namespace orvandel::host
