#pragma once

#include <array>
#include <string>

#include "equipment/shared/held_items.h"
#include "equipment/shared/panel.h"
#include "framework/owned.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/records/definitions.h"

namespace orvandel {
class IEquipItem;
class IRecordTable;
}  // namespace orvandel

namespace orvandel::equipment {

/// Which charms a cast takes.
enum class CharmChoice : int32_t { kUnbound = 0, kPreferBound = 1, kNotChosen = 2 };

/// The lines that show blessings: each attribute with its value and the range that a cast may roll for it. Empty
/// without the table or the hub.
std::string FormatBlessAttributeLines(Entries<AttributeEntry> blessings, const EquipDefinition& equipment,
                                      IRecordTable* ranges, IHaversack* hub);

/// Blessed casting: the server rolls new blessings for the equipment in the panel, for a charm and money, and a
/// second request keeps them.
class CEquipGodBlessCast final : public TPanel<CEquipGodBlessCast, IEquipGodBlessCast> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    void OnShutdown();
    void OnNpcServiceOpen(const HostEvent& event);
    int OnItemMoved(const HostEvent& event);
    int OnEquipOpReply(const HostEvent& event);
    int OnDialogResult(const HostEvent& event);
    int OnNpcServiceQuery(const HostEvent& event);
    int OnNpcServiceClosed(const HostEvent& event);
    int OnNpcServiceResult(const HostEvent& event);

    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record);
    int OnCellState(TipRequest& record) const;
    int OnCellUse(const CellRecord& record);

    void LuaOpenUi() { open_ = true; }
    void LuaCloseUi();

    int Accept(int32_t bag_slot);
    void Remove();
    void ReleasePreview();
    void ShowCurrentBlessings() const;
    void AskForCharms() const;
    void ShowCharmChoice() const;
    /// The charm that a cast takes, or zero when the bag has none.
    ItemCellRef FindBlessCharmCell() const;
    void SendCast();
    void SendConfirm();
    IEquipItem* Equipment() const;

    bool open_ = false;
    Owned<IHostItem> preview_;
    int32_t preview_slot_ = kNoSlot;
    CharmChoice charm_choice_ = CharmChoice::kNotChosen;
    int bless_type_ = 0;
    CastEffect cast_{services_};
    /// The blessings that the last cast rolled: a count and up to two entries.
    std::array<uint8_t, 9> latest_{};
};

}  // namespace orvandel::equipment
