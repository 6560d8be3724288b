/*
 * Loads the fixed pictures of an item cell and draws them, together with the item's own image and
 * its count. CreateImages has to run before the pictures can appear; until then, or when one
 * failed to load, drawing it does nothing. Most covers and labels pass through DrawCentered, which
 * places them by their own size, while CenterImageOverRect draws an image that the caller
 * supplies. ReleaseImages drops the pictures but leaves the object usable for another
 * CreateImages.
 */
#include "inventory/drawing/cell_art.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "framework/hidden_text.h"
#include "framework/log.h"
#include "inventory/hub/services.h"
#include "sdk/client/item_image.h"
#include "sdk/client/resource_module.h"

namespace orvandel::inventory {
namespace {

// CreateRange loads entry i into images_[i], so the order here decides which picture an index
// stands for. A new path in the first eleven also moves the group limits below.
constexpr std::array<HiddenText, CellArt::kImageCount> kImagePaths = {
    "res\\uires\\Item\\digits1.gsa"_hidden,
    "res\\uires\\Item\\digits2.gsa"_hidden,
    "res\\uires\\Item\\digits3.gsa"_hidden,

    "res\\uires\\Item\\backing.gsa"_hidden,
    "res\\uires\\Item\\cover_small.gsa"_hidden,
    "res\\uires\\Item\\cover_large.gsa"_hidden,
    "res\\uires\\Item\\cover_equipment.gsa"_hidden,
    "res\\uires\\Item\\current_skill.gsa"_hidden,
    "res\\uires\\Item\\position.gsa"_hidden,
    "res\\uires\\Item\\chosen.gsa"_hidden,
    "res\\uires\\Item\\bound.gsa"_hidden,

    "res\\uires\\Item\\cell.gsa"_hidden,
    "res\\uires\\Item\\cell_lock.gsa"_hidden,
    "res\\uires\\Item\\grade0.gsa"_hidden,
    "res\\uires\\Item\\grade1.gsa"_hidden,
    "res\\uires\\Item\\grade2.gsa"_hidden,
    "res\\uires\\Item\\grade3.gsa"_hidden,
    "res\\uires\\Item\\grade4.gsa"_hidden,
    "res\\uires\\Item\\broken.gsa"_hidden,
    "res\\uires\\Item\\highlight_small.gsa"_hidden,
    "res\\uires\\Item\\highlight_large.gsa"_hidden,
    "res\\uires\\Item\\locked.gsa"_hidden,
    "res\\uires\\Item\\unlocking.gsa"_hidden,
    "res\\uires\\Item\\expired.gsa"_hidden,
    "res\\uires\\StorageSystem\\仓库到期提示大.gsa"_hidden,
};
/// Where the two groups end whose absence is reported.
constexpr size_t kDigitsEnd = 3;
// The second group covers indexes 3 to 10, from the backing to the bound mark.
constexpr size_t kFramesEnd = 11;

constexpr Color kTranslucentWhite = 0x80FFFFFF;
constexpr Color kTranslucentGrey = 0x80808080;
constexpr int32_t kSmallCellWidth = 30;
constexpr int32_t kCountMargin = 2;

bool IsLarge(const Rect& cell) {
    // A cell 30 wide is still small, and one of 31 is large.
    return cell.width > kSmallCellWidth;
}

// The plate fits the number of digits: 9 takes the first, 10 and 99 the second, 100 and above the
// third. Negative numbers also get the first.
CellImage PlateFor(int32_t number) {
    if (number < 10) return CellImage::kOneDigit;
    return number < 100 ? CellImage::kTwoDigits : CellImage::kThreeDigits;
}

}  // namespace

void CellArt::CreateImages(IClientKernel* kernel) {
    CreateRange(0, kDigitsEnd);
    // Each check follows its own group, so a report tells which of the two is incomplete. Pictures
    // from index 11 on may be missing without a report.
    SoftAssert(kernel, HasRange(0, kDigitsEnd), {"Haversack", 2768});
    CreateRange(kDigitsEnd, kFramesEnd);
    SoftAssert(kernel, HasRange(kDigitsEnd, kFramesEnd), {"Haversack", 2780});
    CreateRange(kFramesEnd, kImageCount);
}

void CellArt::CreateRange(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) images_[i] = CreateImage(services_.display, kImagePaths[i]);
}

bool CellArt::HasRange(size_t first, size_t end) const {
    return std::ranges::all_of(std::span(images_).subspan(first, end - first),
                               [](const OwnedImage& image) { return image != nullptr; });
}

void CellArt::ReleaseImages() {
    for (OwnedImage& image : images_) image.reset();
}

void CellArt::Draw(CellImage image, Point position) const {
    if (IImage* loaded = Get(image)) loaded->Draw(position);
}

void CellArt::DrawHighlight(const Rect& rect) const {
    // The highlight starts one pixel to the left of the cell.
    Draw(IsLarge(rect) ? CellImage::kLargeHighlight : CellImage::kSmallHighlight, rect.Origin() + Point{-1, 0});
}

void CellArt::DrawCentered(CellImage image, const Rect& rect, Color tint, Point offset) const {
    IImage* loaded = Get(image);
    if (!loaded) return;
    const int32_t height = loaded->GetHeight();
    // The offset is applied after centring, so it shifts the picture by whole pixels whatever its
    // size.
    loaded->DrawFrame(rect.Centered(loaded->GetWidth(), height) + offset, 0, DrawMode::kNormal, tint);
}

void CellArt::CenterPanelOverRect(const Rect& rect) const {
    DrawCentered(CellImage::kIconBacking, rect, colors::kWhite);
}

void CellArt::CenterLabelOverRect(const Rect& rect) const {
    DrawCentered(CellImage::kStorageExpired, rect, colors::kWhite, {-1, 1});
}

void CellArt::CenterTextOverRect(const Rect& rect) const {
    DrawCentered(IsLarge(rect) ? CellImage::kLargeCover : CellImage::kSmallCover, rect, kTranslucentWhite);
}

void CellArt::CenterStateTextOverRect(const Rect& rect, bool equipment_view) const {
    // The equipment view has one cover for all cell sizes, so the width matters only in the other
    // branch.
    if (equipment_view) {
        DrawCentered(CellImage::kEquipmentCover, rect, kTranslucentWhite);
    } else {
        CenterTextOverRect(rect);
    }
}

void CellArt::DrawGreyOverlay(const Rect& rect) const {
    if (services_.display) services_.display->FillRect(rect, kTranslucentGrey);
}

void CellArt::CenterImageOverRect(IItemImage& source, const Rect& rect, bool pressed, Color tint) const {
    ISequence* image = source.GetCurrentImage();
    IRenderDevice* device = services_.display;
    if (!image || !device) return;
    // Prepare is called only when the update reports failure, and the frame is fetched after both,
    // not before.
    if (!image->Update(ISequence::kNow)) image->Prepare();
    // Only the first frame is drawn, and a sequence without frames draws nothing.
    const SequenceFrame* frame = image->GetFrameCount() > 0 ? image->GetFrame(0) : nullptr;
    if (!frame) return;

    // The image is marked as used only if the device could prepare the frame, but the draw call is
    // made either way.
    if (device->PrepareFrame(frame->image)) image->MarkUsed(ISequence::kNow);
    device->DrawFrame(rect.Centered(frame->width, frame->height), frame->image,
                      pressed ? DrawMode::kPressed : DrawMode::kNormal, tint);
}

void CellArt::DrawCountNumber(const Rect& rect, int32_t number, Color color, bool short_form) const {
    const CellImage size = PlateFor(number);
    IImage* plate = Get(size);
    if (!plate || !services_.display) return;

    // Room for the longest 32-bit number and its terminator. to_chars writes no terminator, so the
    // array starts as zeros and its last byte is kept out of reach.
    char digits[sizeof "-2147483648"] = {};
    std::to_chars(digits, std::end(digits) - 1, number);
    // The plate sits in the bottom right corner, 2 pixels in from both edges. In a cell at x 100
    // and 32 wide, a plate 12 wide starts at 100 + 32 - 12 - 2 = 118.
    const Point position = rect.Origin() + Point{rect.width, rect.height} +
                           Point{-plate->GetWidth() - kCountMargin, -plate->GetHeight() - kCountMargin};
    // With short_form, 100 and above become 99+, which has three characters like the plate chosen
    // for it. Without it, 250 is drawn in full.
    const bool abbreviated = short_form && size == CellImage::kThreeDigits;
    services_.display->DrawNumber(plate, position, abbreviated ? "99+"_hidden.c_str() : digits, color);
}

}  // namespace orvandel::inventory
