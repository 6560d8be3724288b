#include "framework/images.h"

#include <cstdlib>
#include <cstring>

#include "sdk/client/coffer2.h"
#include "sdk/client/hook_records.h"

namespace orvandel {

OwnedImage CreateImage(IResourceModule* resources, const char* path, bool grey) {
    return OwnedImage(resources ? CreateIImageByPath(resources, path, grey ? 1 : 0, 0, 0) : nullptr);
}

Point CenteredIn(const Rect& rect, IImage& image) {
    return rect.Centered(image.GetWidth(), image.GetHeight());
}

WritableBytes GrowDrawData(DrawRecord& record, size_t size) {
    const size_t old_size = record.data && record.size > 0 ? static_cast<size_t>(record.size) : 0;
    if (old_size < size) {
        auto* grown = static_cast<uint8_t*>(std::realloc(record.data, size));
        if (!grown) return {};
        std::memset(grown + old_size, 0, size - old_size);
        record.data = grown;
        record.size = static_cast<int32_t>(size);
    }
    return {record.data, size};
}

}  // namespace orvandel
