#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/images.h"

namespace orvandel {
class IClientKernel;
class IItemImage;
}  // namespace orvandel

namespace orvandel::inventory {

struct Services;

/// The images that the hub draws, by their place among all that it loads.
enum class CellImage : size_t {
    kOneDigit = 0,
    kTwoDigits = 1,
    kThreeDigits = 2,
    kIconBacking = 3,
    kSmallCover = 4,
    kLargeCover = 5,
    kEquipmentCover = 6,
    kCurrentSkillFrame = 7,
    kPositionFrame = 8,
    kChosenFrame = 9,
    kBackground = 11,
    kLock = 12,
    kSmallHighlight = 19,
    kLargeHighlight = 20,
    kStorageExpired = 24,
};

/// The hub's images, and the small drawings that cells, item objects and cooldowns are made of. A drawing whose image
/// is missing does nothing.
class CellArt {
public:
    static constexpr size_t kImageCount = 25;

    explicit CellArt(const Services& services) : services_(services) {}

    void CreateImages(IClientKernel* kernel);
    void ReleaseImages();

    IImage* Get(CellImage image) const { return images_[static_cast<size_t>(image)].get(); }
    void Draw(CellImage image, Point position) const;
    /// The highlight of the cell under the mouse.
    void DrawHighlight(const Rect& rect) const;

    void CenterPanelOverRect(const Rect& rect) const;
    void CenterLabelOverRect(const Rect& rect) const;
    /// The translucent cover of an item that cannot be used.
    void CenterTextOverRect(const Rect& rect) const;
    void CenterStateTextOverRect(const Rect& rect, bool equipment_view) const;
    void DrawGreyOverlay(const Rect& rect) const;
    /// An item's icon.
    void CenterImageOverRect(IItemImage& source, const Rect& rect, bool pressed, Color tint) const;
    void DrawCountNumber(const Rect& rect, int32_t number, Color color, bool short_form) const;

private:
    void CreateRange(size_t first, size_t end);
    bool HasRange(size_t first, size_t end) const;
    void DrawCentered(CellImage image, const Rect& rect, Color tint, Point offset = {}) const;

    const Services& services_;
    std::array<OwnedImage, kImageCount> images_;
};

}  // namespace orvandel::inventory
