#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

class IImage;
class IResourceModule;

// The image functions of the engine's resource library. Each gives null on failure.
extern "C" {
IImage* CreateIImageByPath(IResourceModule* resources, const char* path, int32_t grey, int32_t reserved,
                           int32_t load_flags);
/// From the bytes of a picture file.
IImage* CreateIImageByData(IResourceModule* resources, const void* data, int32_t size, int32_t grey, int32_t reserved);
/// The same, for a picture that the engine never unloads.
IImage* CreateStaticIImageByData(IResourceModule* resources, const void* data, int32_t size);
}

}  // namespace orvandel
