/*
 * Turns drawing into trace lines instead of pixels. Display opens images by file name and creates
 * item images through a factory it registers with the client's manager. An opened image traces its
 * own drawing under its name, whereas an item's frame goes through Display::DrawFrame, which reads
 * the image id behind the frame's pointer. Images from OpenImage and DecodeImage are counted in
 * `live_images` until they are released.
 */
#include "host/services/drawing.h"

#include "host/client.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

class Image final : public IImage {
public:
    // The pre-increment yields the counter itself, so one initializer both counts this image and
    // binds the reference that Release uses later. The counter and the trace must therefore
    // outlive the image.
    Image(Trace& trace, int& live_images, std::string_view name, ImageShape shape)
        : trace_(trace), live_images_(++live_images), name_(name), shape_(shape) {}

    int32_t GetWidth() override { return shape_.width; }
    int32_t GetHeight() override { return shape_.height; }
    int32_t GetFrameCount() override { return shape_.frames; }
    void Draw(Point position, int32_t frame) override { Record("Draw", position, frame); }
    void DrawFrame(Point position, int32_t frame, DrawMode mode, Color tint) override {
        Record("DrawFrame", position, frame, mode, Argb{tint});
    }
    void SetRotation(float degrees) override { Record("SetRotation", degrees); }
    void SetRotationCenter(Point center) override { Record("SetRotationCenter", center); }
    void SetScale(float x, float y) override { Record("SetScale", x, y); }
    void ResetScale(float scale) override { Record("ResetScale", scale); }

    // Ends the object's life, so the pointer must not be used again, nor released twice. Creating
    // and releasing one image leaves the count where it was.
    void Release() override {
        --live_images_;
        delete this;
    }

private:
    template <class... Values>
    void Record(std::string_view operation, const Values&... values) {
        // Puts the file name ahead of the operation's own values, so that lines from different
        // images can be told apart.
        trace_.Record("Image", operation, name_, values...);
    }

    Trace& trace_;
    int& live_images_;
    std::string name_;
    ImageShape shape_;
};

class ItemImage final : public TModuleHelper<IItemImage> {
public:
    // The sequence is one and the same throughout, so a pointer from GetCurrentImage shows the new
    // id after this call.
    void SetImageId(uint32_t image_id) override { sequence_.image_id = image_id; }
    ISequence* GetCurrentImage() override { return &sequence_; }

private:
    Sequence sequence_;
};

}  // namespace

const SequenceFrame* Sequence::GetFrame(int32_t index, int32_t /*direction*/) {
    // The frame's pixels are just the address of `image_id`. Setting it at each call keeps it
    // pointing into this very object, even if the sequence was copied. The frame must not be used
    // after the sequence is gone.
    frame.image = &image_id;
    return index >= 0 && index < frame_count ? &frame : nullptr;
}

Display::Display(Client& client) : Service(client) {
    // `has_images` is read when an item image is created, not when the type is registered, so it
    // can be switched at any time. The factory captures this display, which must still exist
    // whenever it runs.
    client.manager.AddType(keys::kItemImage.text,
                           [this]() -> IModule* { return has_images ? new ItemImage() : nullptr; });
}

void Display::DrawFrame(Point position, FrameImage image, DrawMode mode, Color tint) {
    // Reads the pointer as a 32-bit id, so it must come from Sequence::GetFrame or be null. Null
    // is traced as id 0.
    Record("DrawFrame", position, Argb{image ? *static_cast<const uint32_t*>(image) : 0}, mode, Argb{tint});
}

void Display::DrawNumber(IImage* /*plate*/, Point position, const char* digits, Color color) {
    Record("DrawNumber", position, digits, Argb{color});
}

void Display::DrawText(const Rect& rect, const char* text, const TextStyle& style) {
    Record("DrawText", rect, text, style.size, Argb{style.color}, style.align);
}

IImage* Display::OpenImage(const char* path, bool grey, int32_t load_flags) {
    Record("OpenImage", path, grey, load_flags);
    const std::string_view whole = path;
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is
    // kept. "ui/digits.gsa" becomes "digits.gsa". The path must not be null.
    return MakeImage(whole.substr(whole.find_last_of("\\/") + 1));
}

IImage* Display::DecodeImage(ByteView picture, bool is_static) {
    Record("DecodeImage", picture.size(), is_static);
    // Decoded pictures share this one name, so an entry "picture" in `missing_files` or `shapes`
    // governs them all.
    return MakeImage("picture");
}

IImage* Display::MakeImage(std::string_view name) {
    if (!has_images || missing_files.contains(name)) return nullptr;
    const auto shape = shapes.find(name);
    // The shape is copied into the image, so a later change to `shapes` affects only images opened
    // after it.
    return new Image(client_.trace, live_images, name, shape == shapes.end() ? ImageShape() : shape->second);
}

}  // namespace orvandel::host
