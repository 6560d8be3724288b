/*
 * Runs a panel whose one cell takes a piece of equipment from the bag and asks the server to
 * repair it. A move or a use in the bag goes through PutIntoPanel, which puts a reference to the
 * bag item in the cell and marks the bag cell. The script opens the panel, sends the request and
 * closes it, and a reply without refusal empties the cell again. The cell and the mark change
 * together, and open_ gates the cell hooks but not the sending or the reply.
 */
#include "equipment/attributes/attr_repair.h"

#include "equipment/shared/equip_requests.h"
#include "sdk/client/time_source.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kRepairService = 83;
constexpr int32_t kPanelCell = 0;
constexpr uint32_t kRequestInterval = 3000;

constexpr TextId kNotEquipment{54159};
constexpr TextId kTakeItOffFirst{54160};
constexpr TextId kTooSoon{54162};
constexpr TextId kPanelEmpty{54163};
constexpr TextId kRepaired{54164};

}  // namespace

EventMapDesc CEquipAttrRepair::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipAttrRepair::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipAttrRepair::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipAttrRepair::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipAttrRepair::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
    };
    return {kRows};
}

void CEquipAttrRepair::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kMessages | Need::kClock | Need::kActors);
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipAttrRepair::OnCellMove>(HookId::kCellMove),
        Hook<&CEquipAttrRepair::OnCellUse>(HookId::kCellUse),
        Hook<&CEquipAttrRepair::OnCellClick>(HookId::kCellClick),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipAttrRepair::LuaSetOpen>("lua_AttrRepair_SetOpen"_hidden),
        Lua<&CEquipAttrRepair::LuaClose>("lua_AttrRepair_Close"_hidden),
        Lua<&CEquipAttrRepair::LuaSend>("lua_AttrRepair_Send"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

int CEquipAttrRepair::OnNpcServiceOpen(const HostEvent& event) {
    if (event.p2.Int() != kRepairService || !services_.ui.script_host) return kPassOn;
    services_.ui.Call(UiCallback::kOnOpenEquipRepairDlg, "%d", 1);
    return kHandled;
}

bool CEquipAttrRepair::IsEquipment(IHostItem* item) const {
    return item && item->GetKind() == ItemKind::kEquipment;
}

int CEquipAttrRepair::OnCellMove(const CellMoveRecord& record) {
    if (!open_ || !services_.hub || !services_.ui.remind || !services_.ItemSystem()) return kPassOn;
    IItemContainer* source = services_.Container(record.source.container);
    if (!source || !services_.Container(record.target.container)) return kPassOn;
    IHostItem* item = source->GetItem(record.source.slot);
    if (!item || !item->GetItemObject()) return kPassOn;

    const bool onto_panel = record.target.container == ContainerId::kPanel;
    // Of the moves seen here, one from the bag to cell 0 of the panel is taken over. A move from
    // the equipped items onto the panel gets a message but still passes on, so this hook does not
    // stop it.
    if (record.source.container != ContainerId::kBag || !onto_panel || record.target.slot != kPanelCell) {
        if (record.source.container == ContainerId::kEquipped && onto_panel) services_.ui.ShowMessage(kTakeItOffFirst);
        return kPassOn;
    }
    if (IsEquipment(item)) {
        PutIntoPanel(record.source.slot);
    } else {
        services_.ui.ShowMessage(kNotEquipment);
    }
    return kHandled;
}

int CEquipAttrRepair::OnCellUse(const CellRecord& record) {
    if (!services_.hub || !services_.ui.remind || !services_.ItemSystem()) return kPassOn;
    IItemContainer* container = services_.Container(record.cell.container);
    if (!container || !cells_.Container()) return kPassOn;
    IHostItem* item = container->GetItem(record.cell.slot);
    if (!item || !open_) return kPassOn;

    if (record.cell.container == ContainerId::kBag) {
        if (IsEquipment(item)) {
            PutIntoPanel(record.cell.slot);
        } else {
            services_.ui.ShowMessage(kNotEquipment);
        }
        // Handled also after a refusal, so an item of another kind gets the message and is not
        // passed on to be used.
        return kHandled;
    }
    // Nothing is used from the shortcut bar while the panel is open.
    return record.cell.container == ContainerId::kShortcutBar ? kHandled : kPassOn;
}

int CEquipAttrRepair::OnCellClick(const CellRecord& record) const {
    return open_ && record.cell.container == ContainerId::kShortcutBar ? kHandled : kPassOn;
}

void CEquipAttrRepair::PutIntoPanel(int32_t bag_slot) {
    if (!IsEquipment(services_.ItemAt(BagCell(bag_slot)))) return;
    // The reference goes in before the marks change, so a failed put leaves the former mark as it
    // was.
    if (!cells_.PutReference(kPanelCell, BagCell(bag_slot))) return;
    // The cell marked before is released only while it still holds equipment: an item that has come into it since
    // may carry the mark of another panel.
    mark_.Release(ItemKind::kEquipment);
    mark_.Forget();
    mark_.Mark(bag_slot);
}

void CEquipAttrRepair::LuaSetOpen(LuaCall& call) {
    open_ = call.Int(1) != 0;
    if (open_) {
        services_.TryEnter(PlayerState::kRepairing);
    } else {
        services_.Leave(PlayerState::kRepairing);
    }
}

// Needs open_ still set, so the script has to call this before LuaSetOpen with 0; in the other
// order the equipment stays in the cell and its bag cell stays marked. A call without exactly one
// argument is ignored.
void CEquipAttrRepair::LuaClose(LuaCall& call) {
    if (call.Count() != 1 || !open_ || !mark_.IsSet()) return;
    mark_.Release(ItemKind::kEquipment);
    cells_.Clear(kPanelCell);
}

void CEquipAttrRepair::LuaSend() {
    if (!services_.hub || !services_.clock || !services_.ui.remind) return;
    IItemContainer* panel = services_.hub->GetContainer(ContainerId::kPanel);
    IHostItem* item = panel ? panel->GetItem(kPanelCell) : nullptr;
    if (!item) {
        services_.ui.ShowMessage(kPanelEmpty);
        return;
    }
    const uint32_t now = services_.clock->GetTimeMs();
    // The unsigned difference stays right when the clock wraps: with the last request at
    // 4294967000 and now at 1000 it is 1296, which is below 3000 and refused. A refused try does
    // not move last_request_ms_, so the wait is not prolonged.
    if (now - last_request_ms_ < kRequestInterval) {
        services_.ui.ShowMessage(kTooSoon);
        return;
    }
    last_request_ms_ = now;

    // The panel holds a reference, and the server is told the slot of the bag item behind it, not
    // the panel's cell.
    IRefItem* reference = ObjectOf<IRefItem>(item);
    if (!reference) return;
    // Read one at a time, so that the order of the two reads does not rest on the compiler.
    const int32_t slot = reference->GetTargetSlot();
    const int32_t count = item->GetAttribute(ItemAttribute::kStackCount);
    SendDirect(services_.sender, AttrRepairRequest(BagCellRef(slot, count)));
}

int CEquipAttrRepair::OnEquipOpReply(const HostEvent& event) {
    if (!services_.ui.remind || !services_.hub || !services_.ItemSystem()) return kPassOn;
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kAttrRepair});
    if (!reply) return kPassOn;
    // A refusal keeps the equipment in the cell and its mark, so the request can be sent again.
    if (ShowIfRefused(*reply)) return kHandled;

    services_.ui.ShowMessage(kRepaired);
    if (cells_.Container()) {
        cells_.Clear(kPanelCell);
        mark_.Release(ItemKind::kEquipment);
    }
    return kHandled;
}

}  // namespace orvandel::equipment
