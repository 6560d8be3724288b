#include "equipment/forge/equip_lock.h"

#include "equipment/shared/equip_request.h"
#include "equipment/shared/panel_cells.h"
#include "sdk/client/network.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/records/definitions.h"

namespace orvandel::equipment {
namespace {

constexpr int kLockSubtype = 125;
constexpr GuardCode kLockGuard{13};
constexpr uint8_t kUseItem = 2;
constexpr uint8_t kUseOnCell = 5;
constexpr uint8_t kNoPage = 255;
constexpr size_t kRequestSize = 13;

constexpr TextId kNotEquipment{51600};
constexpr TextId kWorn{51601};

}  // namespace

EventMapDesc CEquipLock::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipLock::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipLock::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipLock::pick_, &TargetPick::OnPlayerMoved>(events::kPlayerMoved),
        On<&Ignore>(events::kContainerChanged),
        On<&CEquipLock::OnItemUsedOn>(events::kItemUsedOn),
        On<&CEquipLock::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CEquipLock::OnPickEnded>(events::kPickEnded),
    };
    return {kRows};
}

void CEquipLock::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kActors | Need::kMessages | Need::kTables |
         Need::kSafeLock);
    static constexpr HookEntry kHooks[] = {
        Hook<&Ignore>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&Ignore>(HookId::kCellTooltip),
        Hook<&CEquipLock::pick_, &TargetPick::OnCursorQuery>(HookId::kCellCursor),
        Hook<&CEquipLock::pick_, &TargetPick::OnPick>(HookId::kCellPick),
        Hook<&CEquipLock::pick_, &TargetPick::OnPress>(HookId::kCellPress),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipLock::LuaConfirm>("lua_EquipLock_Confirm"_hidden),
        Lua<&CEquipLock::LuaCancel>("lua_EquipLock_Cancel"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

int CEquipLock::OnItemUsedOn(const HostEvent& event) {
    const Cell* cell = event.p2.As<const Cell>();
    if (!event.p1.As<IHostItem>() || !cell) return kPassOn;
    if (pick_.IsWaiting()) {
        pick_.Stop();
        return kPassOn;
    }
    if (open_) return kPassOn;
    IHostItem* item = services_.ItemAt(*cell);
    if (!item || IsFullyReferenced(item)) return kPassOn;
    const bool is_lock = item->GetKind() == ItemKind::kConsumable &&
                         event.p3.Int() == ConsumableDefinition::kFunctional && event.p4.Int() == kLockSubtype;
    if (!is_lock) return kPassOn;
    lock_item_ = *cell;
    pick_.Start();
    return kHandled;
}

int CEquipLock::OnPickTargetChosen(const HostEvent& event) {
    IHostItem* used = event.p1.As<IHostItem>();
    IHostItem* target = event.p3.As<IHostItem>();
    const Cell* cell = event.p4.As<const Cell>();
    if (!cell || !used || !target || used->GetKind() != ItemKind::kConsumable || !pick_.IsWaiting()) return kPassOn;
    services_.ui.ResetCursor();
    if (cell->container == ContainerId::kBag) {
        if (target->GetKind() == ItemKind::kEquipment) {
            target_ = BagCell(cell->slot);
            pick_.Stop();
            services_.ui.Call(UiCallback::kOnShowEquipLockDlg, "%d", 1);
            open_ = true;
        } else {
            services_.ui.ShowMessage(kNotEquipment);
        }
    } else if (cell->container == ContainerId::kEquipped) {
        services_.ui.ShowMessage(kWorn);
    }
    return kHandled;
}

void CEquipLock::LuaConfirm(LuaCall& call) {
    if (services_.sender && services_.safe_lock) {
        const Cell lock_item = lock_item_.value_or(Cell{ContainerId{-1}, -1});
        const Cell target = target_.value_or(Cell{ContainerId{-1}, -1});
        const WritableBytes request = services_.sender->GetSendBuffer().Sub(0, kRequestSize);
        request.Fill(0);
        request.Set8(0, kUseItem);
        request.Set8(1, UseTargetCode(lock_item.container));
        request.Set8(2, lock_item.slot);
        request.Set8(3, kNoPage);
        request.Set16(6, call.Int(1));
        request.Set8(8, kUseOnCell);
        request.Set8(9, UseTargetCode(target.container));
        request.Set8(10, kNoPage);
        request.Set8(11, target.slot);
        request.Set8(12, 1);
        services_.safe_lock->GuardedSend(kLockGuard, MessageId::kItem, request, 1, ISafeLock::kAnyLock, -1);
    }
    Reset();
}

void CEquipLock::Reset() {
    pick_.Stop();
    lock_item_.reset();
    target_.reset();
    open_ = false;
}

}  // namespace orvandel::equipment
