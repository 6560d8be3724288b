/*
 * Runs the panel that takes one stone out of a piece of equipment. Using a split material from the
 * bag starts a target pick, and choosing a piece of equipment fills the panel cells with its
 * stones and opens the dialog. The script then selects a cell, asks for its cost and sends the
 * request, and the server's reply clears the panel. The handlers share the remembered cells, the
 * selected index and the open flag, which the cell hooks test before they answer.
 */
#include "equipment/gems/stone_split.h"

#include "equipment/shared/equip_requests.h"
#include "framework/lookup.h"
#include "framework/tables.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int kSplitMaterialSubtype = 111;
// Holes with an index of 3 or more still count in the numbers given to the dialog, but their
// stones get no panel cell and cannot be selected.
constexpr int kShownHoles = 3;
constexpr GuardCode kStoneSplitGuard{7};
constexpr int32_t kStoneSplitLock = 13;
constexpr TableId kSplitCosts{22};
constexpr size_t kCostAt = 16;
constexpr TextId kSplit{20146};

constexpr HiddenText kNotEquipment = "请选择要拆除宝石的装备"_hidden;
constexpr HiddenText kOtherPanelOpen = "请先关闭宝石合成面板"_hidden;
constexpr HiddenText kNoMaterial = "背包中没有宝石拆除材料"_hidden;
constexpr HiddenText kHighlightPath = "Res\\UIRes\\ExEquipDlg\\stoneselect.gsa"_hidden;

}  // namespace

EventMapDesc CStoneSplit::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CStoneSplit::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CStoneSplit::OnShutdown>(events::kModuleShutdown),
        On<&CStoneSplit::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CStoneSplit::pick_, &TargetPick::OnPlayerMoved>(events::kPlayerMoved),
        On<&CStoneSplit::OnItemUsedOn>(events::kItemUsedOn),
        On<&CStoneSplit::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CStoneSplit::OnPickEnded>(events::kPickEnded),
    };
    return {kRows};
}

void CStoneSplit::OnAllModulesCreated() {
    Bind(Need::kHub | Need::kScriptHost | Need::kSender | Need::kActors | Need::kMessages | Need::kDisplay);
    card_compose_ = Find(GetManager(), keys::kEquipCardCompose);
    // The state and draw hooks are narrowed to the panel container here. The tooltip hook is not,
    // so OnCellTooltip has to compare the container itself.
    static constexpr HookEntry kHooks[] = {
        Hook<&CStoneSplit::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CStoneSplit::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CStoneSplit::OnCellTooltip>(HookId::kCellTooltip),
        Hook<&CStoneSplit::pick_, &TargetPick::OnCursorQuery>(HookId::kCellCursor),
        Hook<&CStoneSplit::pick_, &TargetPick::OnPick>(HookId::kCellPick),
        Hook<&CStoneSplit::pick_, &TargetPick::OnPress>(HookId::kCellPress),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CStoneSplit::LuaSetOpen>("lua_StoneSplit_SetOpen"_hidden),
        Lua<&CStoneSplit::LuaClearSlot>("lua_StoneSplit_ClearSlot"_hidden),
        Lua<&CStoneSplit::LuaSend>("lua_StoneSplit_Send"_hidden),
        Lua<&CStoneSplit::LuaEndDrag>("lua_StoneSplit_EndDrag"_hidden),
        Lua<&CStoneSplit::LuaIsDisappearStone>("IsDisappearStone"_hidden),
        Lua<&CStoneSplit::LuaGetCost>("lua_SplitGetCost"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
    highlight_ = CreateImage(services_.display, kHighlightPath);
}

void CStoneSplit::OnShutdown() {
    OnModuleShutdown();
    highlight_.reset();
}

// A null item gives false. The kind is tested first so that the definition of another kind of item
// is not read as a consumable's.
bool CStoneSplit::IsSplitMaterial(IHostItem* item) const {
    return item && item->GetKind() == ItemKind::kConsumable &&
           ConsumableDefinition(item->GetDefinition()).Subtype() == kSplitMaterialSubtype;
}

// Only a split material in a bag cell, with no pick waiting, is handled; the other paths pass the
// event on. Using an item while a pick waits ends that pick and does not start a new one.
int CStoneSplit::OnItemUsedOn(const HostEvent& event) {
    const Cell* cell = event.p2.As<const Cell>();
    if (!event.p1.As<IHostItem>() || !cell) return kPassOn;
    if (pick_.IsWaiting()) {
        pick_.Stop();
        return kPassOn;
    }
    IHostItem* item = services_.ItemAt(*cell);
    if (!item || IsFullyReferenced(item) || cell->container != ContainerId::kBag || !IsSplitMaterial(item)) {
        return kPassOn;
    }
    material_ = *cell;
    pick_.Start();
    return kHandled;
}

// The event is passed on whatever the outcome. The early returns for an unsuitable target leave
// pick_ as it is; it is Open that stops it.
int CStoneSplit::OnPickTargetChosen(const HostEvent& event) {
    IHostItem* used = event.p1.As<IHostItem>();
    IHostItem* target = event.p3.As<IHostItem>();
    const Cell* cell = event.p4.As<const Cell>();
    if (!IsSplitMaterial(used) || !pick_.IsWaiting()) return kPassOn;
    services_.ui.ResetCursor();
    if (!cell || !target || (cell->container != ContainerId::kBag && cell->container != ContainerId::kEquipped)) {
        return kPassOn;
    }
    if (target->GetKind() != ItemKind::kEquipment || !target->GetInstanceRecord()) {
        services_.ui.ShowNotice(kNotEquipment);
        return kPassOn;
    }
    if (card_compose_ && card_compose_->IsPanelOpen()) {
        services_.ui.ShowNotice(kOtherPanelOpen);
        return kPassOn;
    }
    IEquipItem* equipment = ObjectOf<IEquipItem>(target);
    // An item without the equipment interface gives an empty record here, which the test below
    // turns into a dialog with both counts at 0.
    const EquipData data = equipment ? equipment->GetInstanceData() : EquipData();
    // The stones of the equipment shown before go, whatever is shown now.
    cells_.ClearAll();
    if (!data || !cells_.Container() || data.GemCount() <= 0) {
        Open(0, 0);
        return kPassOn;
    }
    const auto stones = data.HoleEntries();
    // Gem id 0 marks an empty hole. Holes 0, 1 and 2 with ids 501, 0 and 502 give Open(3, 2), and
    // the stones go to cells 0 and 2, so a gap stays visible.
    int filled = 0;
    for (const GemHole stone : stones) filled += stone.GemId() != 0 ? 1 : 0;
    Open(stones.size(), filled);
    for (const GemHole stone : stones) {
        if (stone.Index() >= 0 && stone.Index() < kShownHoles && stone.GemId() != 0) {
            cells_.PutNew(stone.Index(), ItemKind::kCard, stone.GemId());
        }
    }
    equipment_ = *cell;
    // The selection is dropped before Refresh reads it. Open must have run by then, because
    // Refresh does nothing while open_ is false.
    selected_ = -1;
    Refresh();
    return kPassOn;
}

// Without a script host open_ is not set, but the pick ends all the same.
void CStoneSplit::Open(int stone_count, int filled) {
    if (services_.ui.script_host) {
        services_.ui.Call(UiCallback::kOnOpenStoneSplitDlg, "%d, %d, %d", 1, stone_count, filled);
        open_ = true;
    }
    pick_.Stop();
}

void CStoneSplit::Refresh() const {
    if (!services_.ui.script_host || !open_) return;
    services_.ui.Call(UiCallback::kOnUpdateStoneSplit, "%d", cells_.ObjectAt(selected_) ? 1 : 0);
}

void CStoneSplit::Reset() {
    cells_.ClearAll();
    pick_.Stop();
    open_ = false;
    equipment_.reset();
    selected_ = -1;
    material_.reset();
}

IHostItem* CStoneSplit::SelectedStone() const {
    return selected_ >= 0 && selected_ < kShownHoles ? cells_.ItemAt(selected_) : nullptr;
}

// Opening just sets the flag. Closing also leaves the inlaying state, which the Reset after a
// server reply does not do.
void CStoneSplit::LuaSetOpen(LuaCall& call) {
    open_ = call.Number(1) != 0;
    if (open_) return;
    Reset();
    services_.Leave(PlayerState::kInlaying);
}

// Selects the stone to take out and removes nothing from the panel. An empty cell or an index
// outside 0 to 2 leaves the earlier selection in place.
void CStoneSplit::LuaClearSlot(LuaCall& call) {
    const int32_t cell = call.Int(1);
    if (cell < 0 || cell >= kShownHoles || !cells_.IsFilled(cell)) return;
    selected_ = cell;
    Refresh();
}

void CStoneSplit::LuaSend() {
    SoftAssert(Kernel(), selected_ != -1);
    if (!cells_.ObjectAt(selected_)) {
        IItemContainer* bag = services_.hub ? services_.hub->GetContainer(ContainerId::kBag) : nullptr;
        std::optional<Cell> found;
        for (int32_t slot = 0; bag && slot < bag->GetCount() && !found; ++slot) {
            if (IsSplitMaterial(bag->GetItem(slot))) found = BagCell(slot);
        }
        if (!found) {
            services_.ui.ShowNotice(kNoMaterial);
            return;
        }
        material_ = found;
    }
    const Cell equipment = equipment_.value_or(Cell{ContainerId{-1}, -1});
    const Cell material = material_.value_or(Cell{ContainerId{-1}, -1});
    const ItemCellRef equipment_ref = CellRefOf(services_.hub, equipment);
    const ItemCellRef material_ref = CellRefOf(services_.hub, material);
    // The selected cell number can stand for the hole in the request because OnPickTargetChosen
    // puts each stone in the cell with its hole's index.
    const EquipOpRequest request = StoneSplitRequest(equipment_ref, material_ref, selected_);
    SendGuarded(services_.safe_lock, services_.sender, kStoneSplitGuard, request, kStoneSplitLock);
}

void CStoneSplit::LuaEndDrag() const {
    if (services_.hub) services_.hub->EndItemDrag();
}

int CStoneSplit::LuaIsDisappearStone(LuaCall& call) const {
    IHostItem* stone = SelectedStone();
    return call.Return(stone && CardDefinition(stone->GetDefinition()).VanishesWhenRemoved());
}

// The cost row is keyed by the stone's level. With no card selected the lookup uses key -1.
int CStoneSplit::LuaGetCost(LuaCall& call) const {
    IHostItem* stone = SelectedStone();
    const int key = stone && stone->GetKind() == ItemKind::kCard ? CardDefinition(stone->GetDefinition()).Level() : -1;
    return call.Return(FindTableRow(services_.tables, kSplitCosts, key).I32(kCostAt));
}

// A refused split shows its own message in ShowIfRefused, a successful one shows kSplit. Both
// reset the panel, so the player has to pick the equipment again.
int CStoneSplit::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kStoneSplit});
    if (!reply) return kPassOn;
    if (!ShowIfRefused(*reply)) services_.ui.ShowMessage(kSplit);
    Reset();
    return kHandled;
}

int CStoneSplit::OnCellState(TipRequest& record) const {
    if (!open_) return kPassOn;
    record.flag_b = 1;
    record.draggable = 0;
    record.SetFlagE(true);
    return kHandled;
}

int CStoneSplit::OnCellDraw(const CellDrawRecord& record) const {
    if (!open_) return kPassOn;
    DrawCellIcon(cells_.ObjectAt(record.cell.slot), record);
    if (record.cell.slot == selected_ && highlight_) {
        const Rect& rect = record.rect;
        highlight_->Draw(rect.Centered(highlight_->GetWidth(), highlight_->GetHeight()) + Point{-1, 0});
    }
    return kHandled;
}

// An empty panel cell is still reported as handled, with no text written to the record.
int CStoneSplit::OnCellTooltip(TipRequest& record) const {
    if (!open_ || record.cell.container != ContainerId::kPanel) return kPassOn;
    if (IItem* item = cells_.ObjectAt(record.cell.slot))
        CopyTooltip(item->GetTipText(nullptr, false), record, sizeof record.text);
    return kHandled;
}

}  // namespace orvandel::equipment
