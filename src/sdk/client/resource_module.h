#pragma once

#include "sdk/bytes.h"
#include "sdk/client/image.h"
#include "sdk/client/sequence.h"
#include "sdk/geometry.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// The drawing that item cells need. The resource module is the client's render device.
class IRenderDevice {
public:
    virtual uint16_t GetScreenWidth() = 0;
    virtual uint16_t GetScreenHeight() = 0;

    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// True when the pixels are ready to be drawn.
    virtual bool PrepareFrame(FrameImage image) = 0;
    virtual void DrawFrame(Point position, FrameImage image, DrawMode mode, Color tint) = 0;
    /// Writes a short text of digits on `plate`, an image that is as large as the text.
    virtual void DrawNumber(IImage* plate, Point position, const char* digits, Color color) = 0;

protected:
    ~IRenderDevice() = default;
};

/// Where a text stands in its rectangle.
enum class TextAlign : uint32_t { kLeft = 4, kCenter = 5, kRight = 6, kCenterWrapped = 0x200005 };

struct TextStyle {
    int32_t size = 12;
    Color color = colors::kWhite;
    TextAlign align = TextAlign::kLeft;
};

/// Draws the user interface and loads its images.
class IResourceModule : public IRenderDevice {
public:
    virtual void DrawText(const Rect& rect, const char* text, const TextStyle& style) = 0;
    virtual void DrawLine(Point from, Point to, Color color) = 0;
    /// Until the matching `PopClip`, nothing is drawn outside the rectangle.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
    /// Scales the frames that are drawn from now on.
    virtual void SetScale(float x, float y) = 0;

    /// Brackets for a picture or a text that is drawn outside the UI's own batches.
    virtual void BeginImage(Point position) = 0;
    virtual void EndImage() = 0;
    virtual void BeginText(int32_t text_mode) = 0;
    virtual void EndText() = 0;

    /// A whole frame, for a module that paints while the client's own loop stands still.
    virtual void BeginPaint() = 0;
    virtual void EndPaint() = 0;
    virtual void Present() = 0;
    virtual void Refresh(int32_t flags = 0) = 0;

    virtual void SetViewport(const Rect& rect) = 0;
    virtual void SetRenderOption(bool on) = 0;

    /// For Coffer2, through which modules create images.
    virtual IImage* OpenImage(const char* path, bool grey, int32_t load_flags) = 0;
    virtual IImage* DecodeImage(ByteView picture, bool is_static) = 0;
    /// Which kind of graphics driver draws, as the client numbers them.
    virtual int32_t GetDriverType() = 0;

protected:
    ~IResourceModule() = default;
};

}  // namespace orvandel
