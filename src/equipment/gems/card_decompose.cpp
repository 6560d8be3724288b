/*
 * Shows what a bag card breaks down into and asks the server to do it. A service event or another
 * module opens the panel, and a cell move or cell use then brings a card to PlaceCard, which fills
 * the cells. The script asks for cost and charm count and triggers the request, which is built
 * from the card's reference. The cells stay filled until the server's reply arrives. The open flag
 * gates the handlers that place or send a card.
 */
#include "equipment/gems/card_decompose.h"

#include <string>

#include "equipment/shared/charms.h"
#include "equipment/shared/equip_requests.h"
#include "framework/lookup.h"
#include "framework/tables.h"
#include "framework/text.h"
#include "sdk/client/actors.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

// One number serves both ways: it picks the service event that opens the panel and tags the
// outgoing request.
constexpr int32_t kDecomposeService = 102;
// The results fill cells 0 to 3, so the card sits just past them; a larger kResultCells would make
// the preview loop overwrite it.
constexpr int32_t kCardCell = 4;
constexpr int32_t kCostCell = 5;
constexpr int32_t kResultCells = 4;
// Must agree with the `level > 3` test in CardLevel, or a card could be placed that the cost and
// charm lookups reject.
constexpr int kLowestLevel = 4;
constexpr int32_t kCharmSubtype = 204;
constexpr int32_t kCostItemBase = 21331990;
/// The card of the level below has the same id less this.
constexpr int32_t kLevelStep = 10;
constexpr TableId kCosts{22};
constexpr size_t kCostAt = 8;
constexpr GuardCode kCardPanelsGuard{6};
constexpr int32_t kLockClosed = 2;
constexpr size_t kNameSize = 50;

constexpr TextId kNotACard{24664};
constexpr TextId kCannotDecompose{24665};
constexpr TextId kLevelTooLow{24668};
constexpr TextId kDone{20109};

constexpr HiddenText kStateRefused = "当前状态无法执行宝石分解操作"_hidden;
constexpr HiddenText kNoReference = "引用物品失败！"_hidden;

// Cost item ids rise by 10 per card level: level 4 gives 4 * 10 + 21331990 = 21332030.
int32_t CostItemOf(int level) {
    return level * 10 + kCostItemBase;
}

}  // namespace

EventMapDesc CEquipCardDecompose::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipCardDecompose::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipCardDecompose::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipCardDecompose::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipCardDecompose::OnContainerChanged>(events::kContainerChanged),
        On<&CEquipCardDecompose::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipCardDecompose::OnSafeLockState>(events::kSafeLockState),
    };
    return {kRows};
}

void CEquipCardDecompose::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kNotices | Need::kActors | Need::kMessages |
         Need::kTables);
    split_ = Find(Kernel(), keys::kEquipSplit);
    card_compose_ = Find(Kernel(), keys::kEquipCardCompose);
    // The move and use hooks have no container filter: OnCellMove checks the target itself, and
    // OnCellUse must see bag cells, the only ones PlaceCard accepts.
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipCardDecompose::OnCellMove>(HookId::kCellMove),
        Hook<&Ignore>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CEquipCardDecompose::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CEquipCardDecompose::OnCellUse>(HookId::kCellUse),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipCardDecompose::LuaClearEquip>("DecomposeClearEquip"_hidden),
        Lua<&CEquipCardDecompose::LuaToggleStatus>("DecomposeToggleStatus"_hidden),
        Lua<&CEquipCardDecompose::LuaGetCost>("DecomposeGetCost"_hidden),
        Lua<&CEquipCardDecompose::LuaDecompose>("DecomposeCard"_hidden),
        Lua<&CEquipCardDecompose::LuaCountCharms>("CountStoneDeComposeCharm"_hidden),
    };
    RegisterLuaFirst(kHooks, kFunctions);
}

void CEquipCardDecompose::OpenPanel() {
    IActorStateSet* states = services_.PlayerStates();
    if (!states) return;
    // A module that was not found counts as closed.
    const bool other_open = (split_ && split_->IsPanelOpen()) || (card_compose_ && card_compose_->IsPanelOpen());
    if (other_open || !states->IsAllowed(PlayerState::kDecomposing)) {
        services_.ui.ShowNotice(kStateRefused);
        return;
    }
    states->Enter(PlayerState::kDecomposing);
    cells_.ClearAll();
    if (!services_.ui.script_host) return;
    open_ = true;
    services_.ui.Call(UiCallback::kOnOpenStoneDecompose, "%d", 1);
}

void CEquipCardDecompose::OnNpcServiceOpen(const HostEvent& event) {
    if (event.p2.Int() == kDecomposeService) OpenPanel();
}

int CEquipCardDecompose::OnSafeLockState(const HostEvent& event) {
    if (GuardCode{event.p1.Int()} != kCardPanelsGuard || event.p2.Int() != kLockClosed) return kPassOn;
    open_ = false;
    services_.ui.Call(UiCallback::kOnOpenStoneDecompose, "%d", 0);
    return kHandled;
}

// An empty cell, an item that is no card and a level of 3 or less all give -1, so callers need a
// single test.
int CEquipCardDecompose::CardLevel() const {
    IHostItem* card = cells_.TargetAt(kCardCell);
    if (!card || card->GetKind() != ItemKind::kCard) return -1;
    const int level = CardDefinition(card->GetDefinition()).Level();
    return level > 3 ? level : -1;
}

// The charm is one level below the card: a level 5 card needs a level 4 charm. LuaCountCharms
// counts by the same rule, so change both together.
int32_t CEquipCardDecompose::FindCharmForCard() const {
    const int level = CardLevel();
    return level == -1 ? kNoSlot : FindCharm(services_.hub, kCharmSubtype, level - 1);
}

void CEquipCardDecompose::ShowCostItem(int level) const {
    const char* name = services_.hub ? services_.hub->GetColoredItemNameText(CostItemOf(level)) : "";
    const std::string shown(CutText(TextOrEmpty(name), kNameSize));
    services_.ui.Call(UiCallback::kOnCheckDecompose, "0, '%s' ", shown.c_str());
}

// All checks come before the first change to the cells, so a refused card leaves the one already
// placed untouched.
bool CEquipCardDecompose::PlaceCard(Cell cell) {
    IHostItem* card = services_.hub ? services_.ItemAt(cell) : nullptr;
    if (!card || IsFullyReferenced(card)) return false;
    if (card->GetKind() != ItemKind::kCard) {
        services_.ui.ShowMessage(kNotACard);
        return false;
    }
    // LuaDecompose sends only the slot, as a bag slot, so a card from another container would
    // point at the wrong item.
    if (cell.container != ContainerId::kBag) return false;
    const CardDefinition definition(card->GetDefinition());
    if (definition.Level() < kLowestLevel) {
        services_.ui.ShowMessage(kLevelTooLow);
        return false;
    }
    if (!definition.CanBeDecomposed()) {
        services_.ui.ShowMessage(kCannotDecompose);
        return false;
    }
    cells_.Clear(kCardCell);
    cells_.PutReference(kCardCell, cell);
    // The previews are new items with the card's id less 10, so id 25 would show four of id 15;
    // the test keeps that id above zero.
    if (card->GetId() > kLevelStep) {
        for (int32_t result = 0; result < kResultCells; ++result) cells_.PutNew(result, card->GetId() - kLevelStep);
    }
    cells_.PutNew(kCostCell, CostItemOf(definition.Level()));
    ShowCostItem(definition.Level());
    return true;
}

int CEquipCardDecompose::OnCellMove(const CellMoveRecord& record) {
    if (!open_ || record.target.container != ContainerId::kPanel || record.target.slot != kCardCell) return kPassOn;
    return PlaceCard(record.source) ? kHandled : kPassOn;
}

int CEquipCardDecompose::OnCellUse(const CellRecord& record) {
    // Testing the flag first keeps PlaceCard from showing refusals while the panel is closed.
    return open_ && PlaceCard(record.cell) ? kHandled : kPassOn;
}

int CEquipCardDecompose::OnCellState(TipRequest& record) const {
    if (!open_) return kPassOn;
    SetCellUsable(record, true);
    return kHandled;
}

void CEquipCardDecompose::OnContainerChanged() {
    IHostItem* card = cells_.ItemAt(kCardCell);
    if (!open_ || !card || !card->GetDefinition()) return;
    ShowCostItem(CardDefinition(card->GetDefinition()).Level());
}

void CEquipCardDecompose::LuaClearEquip(LuaCall& call) {
    if (call.Int(1) != kCardCell || !cells_.IsFilled(kCardCell)) return;
    cells_.Clear(kCardCell);
    cells_.Clear(kCostCell);
}

// Sets the state from the number rather than flipping it: 0 closes, anything else opens. The cells
// are emptied either way, and closing also leaves the player state that OpenPanel entered.
void CEquipCardDecompose::LuaToggleStatus(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1)) return;
    open_ = call.Number(1) != 0;
    cells_.ClearAll();
    if (!open_) services_.Leave(PlayerState::kDecomposing);
}

int CEquipCardDecompose::LuaGetCost(LuaCall& call) const {
    const int level = CardLevel();
    return call.Return(level == -1 ? 0 : FindTableRow(services_.tables, kCosts, level).I32(kCostAt));
}

void CEquipCardDecompose::LuaDecompose() {
    if (!open_) return;
    std::optional<ItemCellRef> card;
    std::optional<ItemCellRef> charm;
    if (cells_.IsFilled(kCardCell)) {
        IRefItem* reference = cells_.ReferenceAt(kCardCell);
        if (!reference) WriteChannelLog(kNoReference);
        card = BagCellRef(reference ? reference->GetTargetSlot() : 0);
        // The charm is optional: with none found, the request goes out without it.
        if (const int32_t slot = FindCharmForCard(); slot != kNoSlot) charm = BagCellRef(slot);
    }
    SendByEvent(kDecomposeService, CardDecomposeRequest(card, charm));
}

// Returns the count and the card's level; a level of -1 tells the script that no valid card is
// placed, as opposed to having no charms.
int CEquipCardDecompose::LuaCountCharms(LuaCall& call) const {
    const int level = CardLevel();
    const int32_t count =
        level == -1 || !services_.hub
            ? 0
            : services_.hub->CountItemsByType(ContainerId::kBag, 0, kCharmSubtype, BindFilter::kAny, level - 1);
    return call.Return(count, level);
}

int CEquipCardDecompose::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kCardDecompose});
    if (!reply) return kPassOn;
    // A reply that comes after closing is still consumed, but shows nothing.
    if (!open_) return kHandled;
    succeeded_ = !ShowIfRefused(*reply);
    // After a refusal the cells stay as they are, so the card is still in place.
    if (!succeeded_) return kHandled;
    services_.ui.ShowMessage(kDone);
    cells_.ClearAll();
    // The first argument tells the script which case it has: 1 here for a finished decomposition,
    // 0 in ShowCostItem, followed by the item's name.
    services_.ui.Call(UiCallback::kOnCheckDecompose, "%d", 1);
    open_ = true;
    return kHandled;
}

}  // namespace orvandel::equipment
