#pragma once

#include <array>
#include <unordered_set>

#include "framework/images.h"
#include "framework/module.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/item_system.h"
#include "sdk/modules/item_draw_last.h"

namespace orvandel {
class IActorMgr;
class IHaversack;
class IInfoSystem;
class IInputState;
class IResourceModule;
class IScriptHost;
class ISkillService;
class ITrumpSystem;
class IUiControl;
}  // namespace orvandel

namespace orvandel::inventory {

/// The state of a cell as the painter draws it.
enum class OverlayState : int32_t {
    kRequirementNotMet = 2,
    kSecondRequirementNotMet = 3,
    kNormal = 4,
    kPressed = 5,
    kHotkeyHeld = 7,
    kHovered = 8,
};

/// Paints over every item cell after the cell's own drawing: a frame for its state (normal, hovered, held by a hotkey,
/// unusable), a two-digit counter for the counter items, and a blinking mark on the bag items that are new since the
/// last refresh, as on the bag's page tabs. Drawing allocates nothing.
class CItemDrawLastLogic final : public TModule<CItemDrawLastLogic, IItemDrawLastLogic> {
public:
    static constexpr int32_t kContainers = 125;
    static constexpr int32_t kCells = 120;

    static EventMapDesc EventMap();

    CItemDrawLastLogic();

    /// Forgets which items the player has seen, and takes those that he has now.
    void RefreshSeenItems();
    /// The state of a cell that the hooks have set, or the normal one outside the grid.
    OverlayState StoredState(Cell cell) const;
    OverlayState RequirementState(IHostItem& item) const;

private:
    void OnAllModulesCreated();
    void OnModuleShutdown();
    int DrawCellOverlay(const CellDrawRecord& record);
    int OnCellPress(const CellRecord& record);
    int OnCellRelease(const CellRecord& record);
    int OnKeyDown(const KeyRecord& record);
    int OnKeyUp(const KeyRecord& record);
    int DrawBagPageMarkers(const DrawRecord& message, IUiControl* window);
    int RefreshSeenItemsFromScript(LuaCall& call);

    void SetState(Cell cell, OverlayState state);
    void HoldHotkey(const KeyRecord& record, OverlayState state);
    bool IsSeen(IHostItem& item) const { return seen_.contains(item.GetGuid()); }
    bool HasImages(size_t first, size_t last) const;
    void Draw(size_t image, Point at, int32_t frame = 0) const;

    IScriptHost* script_host_ = nullptr;
    IResourceModule* display_ = nullptr;
    IHaversack* hub_ = nullptr;
    IActorMgr* actors_ = nullptr;
    ITrumpSystem* trumps_ = nullptr;
    IInputState* input_ = nullptr;
    ISkillService* skills_ = nullptr;
    IInfoSystem* notices_ = nullptr;
    std::array<std::array<OverlayState, kCells>, kContainers> grid_;
    std::unordered_set<uint64_t> seen_;
    std::array<OwnedImage, 14> images_;
    /// Whether the frames and marks that every cell's overlay needs were all loaded.
    bool has_cell_images_ = false;
    bool blink_on_ = false;
    uint32_t last_flip_ = 0;
};

}  // namespace orvandel::inventory
