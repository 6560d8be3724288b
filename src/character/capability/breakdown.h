#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/images.h"

namespace orvandel {
class IContainerManager;
class IUiControl;
struct CellDrawRecord;
struct RowLayoutRecord;
struct RowPathRecord;
struct TipRequest;
}  // namespace orvandel

namespace orvandel::character {

class CFightingCapabilitySystem;

/// One row of a breakdown list.
struct CapabilityRow {
    static constexpr int32_t kNoParent = -1;
    static constexpr size_t kNameSize = 16;

    int32_t parent = kNoParent;
    int32_t id = 0;
    /// 1 for a row that opens, 2 for the detail below it.
    int32_t level = 1;
    std::array<char, kNameSize> name{};
    int32_t value = 0;
    /// The pet or the item whose detail the row shows.
    int32_t index = 0;
};

/// The two lists that show what the fighting capability is made of: the local player's, and that of the player last
/// inspected. The UI asks for their tree, their rows' sizes, drawings and tooltips through hooks.
class CapabilityBreakdown {
public:
    explicit CapabilityBreakdown(CFightingCapabilitySystem& module) : module_(module) {}

    void CreateImages();
    void ReleaseImages();
    void Rebuild(bool own);
    const std::vector<CapabilityRow>& Rows(bool own) const { return own ? own_ : inspected_; }

    int OnRowPath(RowPathRecord& record, IUiControl* list);
    int OnRowLayout(RowLayoutRecord& record, IUiControl* list);
    int OnDraw(CellDrawRecord& record);
    int OnTooltip(TipRequest& record);
    int OnCellState(TipRequest& record);

private:
    enum Image : size_t {
        kDigits,
        kOpenMarker,
        kClosedMarker,
        kBaseIcon,
        kBaseDetail,
        kEquipmentIcon,
        kEquipmentDetail,
        kCategoryIcon,
        kCategoryDetail,
        kPetsIcon,
        kUnused,
        kPetDetail,
        kOrnamentsIcon,
        kOrnamentDetail,
        kImageCount
    };

    /// A tooltip text that is kept while the mouse stays on the same number.
    struct CachedTip {
        int number = -1;
        std::string text;
    };

    /// The list of a control, or null.
    std::vector<CapabilityRow>* ListOf(int32_t control);
    const CapabilityRow* FindRow(const std::vector<CapabilityRow>& rows, int32_t id) const;
    int32_t InspectedEquipmentScore();
    int64_t InspectedCategoriesScore();
    void AddOwnPets(std::vector<CapabilityRow>& rows, IContainerManager& items);
    void AddOwnOrnaments(std::vector<CapabilityRow>& rows, IContainerManager& items);

    void DrawTotal(const CellDrawRecord& record, bool own);
    void DrawRow(const CellDrawRecord& record, const CapabilityRow& row, bool own);
    void DrawTopRow(const Rect& rect, const CapabilityRow& row) const;
    void DrawNamedRow(const Rect& rect, const CapabilityRow& row) const;
    void DrawDetail(const CellDrawRecord& record, const CapabilityRow& row, bool own);
    void DrawBackground(Image image, Point at) const;
    /// Draws numbers one below the other, `step` apart.
    void DrawColumn(std::span<const int32_t> numbers, Point first, int32_t step) const;
    void DrawEquipmentCells(const std::array<int32_t, 19>& scores, Point at) const;
    void DrawCategories(Point at, bool own) const;
    void DrawNumber(int32_t value, Point at) const;

    /// The explanation of the number under the mouse, or null. The cells are placed by the detail's background.
    const char* TipFor(const CapabilityRow& row, Point offset);
    const char* BaseTip(Point offset);
    const char* EquipmentTip(Point offset);
    const char* CategoryTip(Point offset);
    const char* PetTip(Point offset);
    const char* OrnamentTip(Point offset);

    CFightingCapabilitySystem& module_;
    std::array<int32_t, 19> inspected_equip_scores_{};
    std::vector<CapabilityRow> own_;
    std::vector<CapabilityRow> inspected_;
    std::array<OwnedImage, kImageCount> images_;
    int equipment_line_ = 1;
    CachedTip equipment_tip_;
    CachedTip category_tip_;
    CachedTip pet_tip_;
};

}  // namespace orvandel::character
