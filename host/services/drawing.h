#pragma once

#include <map>
#include <set>
#include <string>

#include "host/service.h"
#include "sdk/client/item_image.h"
#include "sdk/client/resource_module.h"

namespace orvandel::host {

struct ImageShape {
    int32_t width = 32;
    int32_t height = 32;
    int32_t frames = 10;
};

/// Frames of one size that are always loaded. Their pixels are a number, by which a drawn frame is traced.
class Sequence final : public ISequence {
public:
    bool Update(double /*time*/) override { return loaded; }
    void Prepare() override {}
    void MarkUsed(double /*time*/) override {}
    int32_t GetFrameCount() override { return frame_count; }
    int32_t GetFrameDuration(int32_t /*frame*/) override { return frame_duration; }
    const SequenceFrame* GetFrame(int32_t index, int32_t direction) override;

    uint32_t image_id = 0;
    bool loaded = true;
    int32_t frame_count = 1;
    int32_t frame_duration = 100;
    SequenceFrame frame{.width = 32, .height = 32};
};

/// The screen. Every image file exists unless it has been declared missing. An image traces its drawing under the name
/// of its file, as `Image.Draw("digits.gsa", x, y, frame)`; an item's icon as `Display.DrawFrame(x, y, 00ca03e9, …)`.
class Display final : public Service, public IResourceModule, public IImageCatalog {
public:
    explicit Display(Client& client);

    uint16_t GetScreenWidth() override { return 1024; }
    uint16_t GetScreenHeight() override { return 768; }
    void FillRect(const Rect& rect, Color color) override { Record("FillRect", rect, Argb{color}); }
    bool PrepareFrame(FrameImage image) override { return image != nullptr; }
    void DrawFrame(Point position, FrameImage image, DrawMode mode, Color tint) override;
    void DrawNumber(IImage* plate, Point position, const char* digits, Color color) override;
    void DrawText(const Rect& rect, const char* text, const TextStyle& style) override;
    void DrawLine(Point from, Point to, Color color) override { Record("DrawLine", from, to, Argb{color}); }
    void PushClip(const Rect& rect) override { Record("PushClip", rect); }
    void PopClip() override { Record("PopClip"); }
    void SetScale(float x, float y) override { Record("SetScale", x, y); }
    void BeginImage(Point position) override { Record("BeginImage", position); }
    void EndImage() override { Record("EndImage"); }
    void BeginText(int32_t text_mode) override { Record("BeginText", text_mode); }
    void EndText() override { Record("EndText"); }
    void BeginPaint() override { Record("BeginPaint"); }
    void EndPaint() override { Record("EndPaint"); }
    void Present() override { Record("Present"); }
    void Refresh(int32_t flags) override { Record("Refresh", flags); }
    void SetViewport(const Rect& rect) override { Record("SetViewport", rect); }
    void SetRenderOption(bool on) override { Record("SetRenderOption", on); }
    IImage* OpenImage(const char* path, bool grey, int32_t load_flags) override;
    IImage* DecodeImage(ByteView picture, bool is_static) override;
    int32_t GetDriverType() override { return driver_type; }

    bool HasImage(uint32_t image_id) override { return catalogued_icons.contains(image_id); }

    /// Both by the file's name, without its folders.
    std::set<std::string, std::less<>> missing_files;
    std::map<std::string, ImageShape, std::less<>> shapes;
    bool has_images = true;
    std::set<uint32_t> catalogued_icons;
    int live_images = 0;
    int32_t driver_type = 0;

private:
    IImage* MakeImage(std::string_view name);
};

}  // namespace orvandel::host
