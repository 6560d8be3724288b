// The stand-in for the engine's resource library. The resource module that it is given makes the images.

#include "sdk/client/resource_module.h"

namespace orvandel {
namespace {

IImage* Decode(IResourceModule* resources, const void* data, int32_t size, bool is_static) {
    return resources && data && size > 0 ? resources->DecodeImage({data, static_cast<size_t>(size)}, is_static)
                                         : nullptr;
}

}  // namespace

extern "C" {

ORVANDEL_EXPORT IImage* CreateIImageByPath(IResourceModule* resources, const char* path, int32_t grey,
                                           int32_t /*reserved*/, int32_t load_flags) {
    return resources && path ? resources->OpenImage(path, grey != 0, load_flags) : nullptr;
}

ORVANDEL_EXPORT IImage* CreateIImageByData(IResourceModule* resources, const void* data, int32_t size, int32_t /*grey*/,
                                           int32_t /*reserved*/) {
    return Decode(resources, data, size, false);
}

ORVANDEL_EXPORT IImage* CreateStaticIImageByData(IResourceModule* resources, const void* data, int32_t size) {
    return Decode(resources, data, size, true);
}
}

}  // namespace orvandel
