#pragma once

#include <cstdint>

#include "framework/owned.h"
#include "inventory/drawing/icon_painter.h"
#include "sdk/modules/haversack.h"

namespace orvandel {
class ISkillEntry;
}

namespace orvandel::inventory {

class CellArt;
class CellEffects;
class ItemDefinitions;
struct ExpandableBag;
struct HubState;
struct Services;

/// Draws what the hub knows of a cell. It runs for every visible cell in every frame, so it looks no module up and
/// allocates only on a first drawing.
class CellPainter {
public:
    CellPainter(IHaversack& hub, const Services& services, const HubState& state, const ItemDefinitions& definitions,
                const CellArt& art, CellEffects& effects);

    int OnCellDraw(CellDrawRecord& record);
    /// Draws the cursor of a skill that waits for its place on the ground.
    void OnWindowMessage(const DrawRecord& record) const;

    /// The item that the sample cell shows, which is made when it is first needed. It may be null.
    IHostItem* SampleItem();
    void ReleaseSampleItem() { sample_item_.reset(); }

private:
    /// False when the cell is closed, and nothing more is to be drawn.
    bool DrawBackground(const CellDrawRecord& record) const;
    bool DrawBagCell(const CellDrawRecord& record, const ExpandableBag& bag, int32_t offered_cells) const;
    bool DrawDisplacedShortcut(const CellDrawRecord& record, bool dragging) const;
    void DrawPositionFrame(const CellDrawRecord& record) const;
    void DrawStorageLabel(const CellDrawRecord& record) const;

    /// False when nothing more is to be drawn.
    bool DrawItem(CellDrawRecord& record, IItemContainer& container, bool is_drag_source);
    void DrawBarCooldown(const CellDrawRecord& record, IItemContainer& bar, IHostItem& shown) const;
    void ReplaceBySkill(IItemContainer& bar, int32_t slot, int32_t skill_key) const;
    void DrawCooldown(const Rect& rect, int32_t cooldown_id) const;
    void DrawShortcutExtras(const Rect& rect, IHostItem* item) const;
    /// Null unless the player knows it.
    ISkillEntry* FindSkill(int32_t key) const;

    IHaversack& hub_;
    const Services& services_;
    const HubState& state_;
    const CellArt& art_;
    CellEffects& effects_;
    IconPainter icons_;
    Owned<IHostItem> sample_item_;
};

}  // namespace orvandel::inventory
