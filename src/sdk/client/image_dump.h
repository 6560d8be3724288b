#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// An image that a diagnostic dump lists.
struct ImageDumpRecord {
    /// The first value is the image's handle.
    int32_t handle_block[10] = {};
    uint32_t res_id = 0;
    int32_t res_type = 0;
    char res_path[260] = {};
    bool is_delay_loaded = false;
    bool is_free_handle = false;
    bool has_valid_res = false;
};
static_assert(sizeof(ImageDumpRecord) == 312);

/// A texture that a diagnostic dump lists.
struct TextureDumpRecord {
    int32_t texture = 0;
    uint32_t res_id = 0;
    int32_t res_type = 0;
    char res_path[260] = {};
    /// Where the texture lies in video memory, as the 32-bit client numbers it.
    uint32_t video_memory = 0;
    /// The first value is the handle of the texture's image.
    int32_t image_block[10] = {};
    bool is_used = false;
    bool is_free_handle = false;
    bool has_valid_res = false;
};
static_assert(sizeof(TextureDumpRecord) == 320);

/// What the services add to a diagnostic dump of the images and textures that they hold.
class IImageDump {
public:
    virtual void AddImage(const ImageDumpRecord& image) = 0;
    virtual void AddTexture(const TextureDumpRecord& texture) = 0;
    /// A line of the dumper's own in the dump's file.
    virtual void WriteLine(const char* text) = 0;

protected:
    ~IImageDump() = default;
};

/// The client's debugging aids.
class IDiagnosticsModule {
public:
    virtual void DumpImages(IImageDump& dump) = 0;
    virtual void OnDebugKey() = 0;

protected:
    ~IDiagnosticsModule() = default;
};

/// What is painted over the interface, which hides with it.
class IOverlayModule {
public:
    virtual void SetShown(bool shown) = 0;

protected:
    ~IOverlayModule() = default;
};

}  // namespace orvandel
