#include "host/services/vfile.h"

namespace orvandel::host {
namespace {

class PackedFile final : public IPackedFile {
public:
    explicit PackedFile(ByteView content) : rest_(content) {}

    size_t Read(WritableBytes buffer) override {
        const ByteView part = rest_.Sub(0, buffer.size());
        buffer.SetBytes(0, part);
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
    return file == files_.end() ? nullptr : new PackedFile(ByteView(file->second));
}

}  // namespace orvandel::host
