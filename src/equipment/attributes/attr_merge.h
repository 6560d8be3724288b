#pragma once

#include <optional>

#include "equipment/shared/held_items.h"
#include "equipment/shared/panel.h"
#include "framework/tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// The scrolls that moving the attributes of a donor of one quality level onto a receiver of another takes, by the
/// donor's row of table 88.
int32_t ScrollsForTransfer(ByteView donor_row, int receiver_level, int donor_level);

/// Attribute transfer: the attributes of the donor in cell 1 move onto the receiver in cell 0, for quality scrolls,
/// with a preview of the result in cell 2.
class CEquipAttrMerge final : public TPanel<CEquipAttrMerge, IEquipAttrMerge> {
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
    int OnMessageBoxAnswer(const HostEvent& event);
    int OnNpcServiceResult(const HostEvent& event);
    int OnNpcServiceQuery(const HostEvent& event);

    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record);
    int OnCellState(TipRequest& record) const;
    int OnCellUse(const CellRecord& record);

    void LuaOpenUi();
    void LuaCloseUi();

    /// Puts a bag equipment into the cell it may take; with no wanted cell, the first that its row of table 88 names.
    void Place(int32_t bag_slot, std::optional<int32_t> wanted);
    /// False, with the reason shown, for an item that no cell takes.
    bool MayPlace(IHostItem& item) const;
    static std::optional<int32_t> CellFor(const Table& transfers, IHostItem& item, std::optional<int32_t> wanted);
    /// With both cells filled: whether the two make a pair that may transfer. The item just put in `cell` goes
    /// where they do not.
    bool KeepsPair(const Table& transfers, int32_t cell);
    void Refresh() const;
    void ShowScrolls() const;
    int32_t ScrollsNeeded() const;
    /// Collects the scrolls into the request; false when the bag has too few.
    bool CollectScrolls();
    void SendTransfer();
    void SendPreview();
    int QualityOf(int32_t cell) const;

    bool open_ = false;
    bool prefer_bound_ = false;
    HeldItems items_{services_, 3};
    /// Kept between transfers: what a shorter list of scrolls does not write stays as it was.
    EquipOpRequest transfer_{EquipOpCode::kAttrMerge};
    CastEffect cast_{services_};
    Table recipes_;
};

}  // namespace orvandel::equipment
