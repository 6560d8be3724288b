/*
 * Composes four cards of one level into a card of the next and shows beforehand what to expect.
 * Cards dropped or right-clicked into cells 0 to 3 lead to Redraw, which runs Predict for the
 * result cell, fills the charm cell and reports to the script. LuaStart then sets step_ going, and
 * from there the drawing of the animation window moves it on: AdvanceSequence plays the opening,
 * sends the request, waits for OnEquipOpReply and plays the result. Settling empties the cells and
 * returns step_ to idle, which LuaStart requires.
 */
#include "equipment/gems/card_compose.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "equipment/shared/charms.h"
#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/tables.h"
#include "framework/text.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/script_table.h"
#include "sdk/client/ui_control.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kCardCells = 4;
constexpr int32_t kResultCell = 4;
constexpr int32_t kCharmCell = 5;
constexpr int kLevelLimit = 9;
constexpr int kRefusedType = 51;
constexpr int32_t kCharmSubtype = 112;
constexpr int32_t kCharmBase = 21331000;
constexpr TableId kCosts{22};
constexpr size_t kCostAt = 4;
constexpr TableId kPredictableCards{10};
constexpr GuardCode kCardPanelsGuard{6};
constexpr int32_t kLockClosed = 2;
constexpr size_t kTooltipSize = 1280;
constexpr size_t kNameSize = 50;

constexpr TextId kRefusedCardType{20036};
constexpr TextId kComposed{20109};
constexpr TextId kNotACard{20116};
constexpr TextId kVanishingCard{20118};
constexpr TextId kLevelTooHigh{20157};

/// The images of the animation, and the two that the result cell shows when no card can be predicted.
enum Image : size_t {
    // The numbers index kImagePaths and the list given to animation_.Load, and the check after
    // loading runs up to kIncompleteResult, so a new image has to take the same place in all of
    // them.
    kGlow = 0,
    kCharge = 1,
    kShine = 2,
    kFade = 3,
    kGather = 4,
    kWin = 5,
    kLose = 6,
    kSettle = 7,
    kRandomResult = 8,
    kIncompleteResult = 9,
};

// The result table of the special mode.
constexpr int32_t kValueId = 38947;
constexpr int32_t kRecordBase = 38947000;
constexpr int32_t kCountedEntryId = 5125;

constexpr HiddenText kStateRefused = "当前状态无法进行卡片合成"_hidden;
constexpr HiddenText kHubMissing = "获取物品管理模块失败！"_hidden;
constexpr HiddenText kNoReference = "引用物品失败！"_hidden;
constexpr HiddenText kNoPrediction = "无法预测合成结果"_hidden;
constexpr HiddenText kRandomPrediction = "四张卡片的属性不同，将随机合成一张%d级卡片"_hidden;
constexpr HiddenText kIncompletePrediction = "请放入四张同等级的卡片"_hidden;
// LuaGetResultTable picks these keys by position, so their order is tied to the numbers in its set
// calls.
constexpr HiddenText kResultKeys[] = {"nScore"_hidden,       "nRecordValue"_hidden, "nFirstBonus"_hidden,
                                      "nSecondBonus"_hidden, "nFirstValue"_hidden,  "nSecondValue"_hidden};

constexpr HiddenText kImagePaths[] = {
    "Res\\UIRes\\ExEquipDlg\\effectcomposeglow.gsa"_hidden,   "Res\\UIRes\\ExEquipDlg\\effectcomposecharge.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectcomposeshine.gsa"_hidden,  "Res\\UIRes\\ExEquipDlg\\effectcomposefade.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectcomposegather.gsa"_hidden, "Res\\UIRes\\ExEquipDlg\\effectcomposewin.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectcomposelose.gsa"_hidden,   "Res\\UIRes\\ExEquipDlg\\effectcomposesettle.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\composerandom.gsa"_hidden,       "Res\\UIRes\\ExEquipDlg\\composeincomplete.gsa"_hidden,
};

/// An attribute of a card, as the prediction compares it.
int32_t PackedEntry(AttributeEntry entry) {
    // The mode goes into the upper half and the value into the lower: mode 1 with value 50 gives
    // 65586, so equal values of different modes stay different.
    return (static_cast<int32_t>(entry.mode) << 16) | entry.value;
}

// Looks up each entry of first among those of other by attribute id. The test runs one way: an id
// that other alone has does not make the result false. If other lists an id twice, the later entry
// is the one compared.
bool SameEntries(CardData first, CardData other) {
    std::map<int8_t, int32_t> entries;
    for (const AttributeEntry entry : other.AllAttributes()) entries[entry.id] = PackedEntry(entry);
    for (const AttributeEntry entry : first.AllAttributes()) {
        const auto found = entries.find(entry.id);
        if (found == entries.end() || found->second != PackedEntry(entry)) return false;
    }
    return true;
}

}  // namespace

EventMapDesc CEquipCardCompose::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipCardCompose::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipCardCompose::OnShutdown>(events::kModuleShutdown),
        On<&CEquipCardCompose::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipCardCompose::OnContainerChanged>(events::kContainerChanged),
        On<&CEquipCardCompose::OnSafeLockEvent>(events::kSafeLockState),
    };
    return {kRows};
}

void CEquipCardCompose::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kNotices | Need::kActors | Need::kMessages |
         Need::kTables | Need::kDisplay);
    split_ = Find(Kernel(), keys::kEquipSplit);
    card_compose_ = Find(Kernel(), keys::kEquipCardCompose);
    script_table_ = Find(Kernel(), keys::kScriptTable);
    SoftAssert(Kernel(), script_table_ != nullptr);
    family_ = FamilySkillServices::Bind(Kernel());
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipCardCompose::LuaSetOpen>("lua_CardCompose_SetOpen"_hidden),
        Lua<&CEquipCardCompose::LuaStart>("lua_CardCompose_Start"_hidden),
        Lua<&CEquipCardCompose::LuaRemoveCard>("lua_CardCompose_RemoveCard"_hidden),
        Lua<&CEquipCardCompose::LuaGetCost>("lua_CardCompose_GetCost"_hidden),
        Lua<&CEquipCardCompose::LuaIsIdle>("lua_CardCompose_IsIdle"_hidden),
        Lua<&CEquipCardCompose::LuaQueryRecipe>("lua_CardCompose_QueryRecipe"_hidden),
        Lua<&CEquipCardCompose::LuaClearBusy>("lua_CardCompose_ClearBusy"_hidden),
        Lua<&CEquipCardCompose::LuaGetResultTable>("lua_CardCompose_GetResultTable"_hidden),
    };
    static constexpr HookEntry kHooks[] = {
        HookWithoutRecord<kHandled, &CEquipCardCompose::OnCellMove>(HookId::kCellMove),
        Hook<&CEquipCardCompose::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CEquipCardCompose::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CEquipCardCompose::OnCellTooltip>(HookId::kCellTooltip),
        Hook<&CEquipCardCompose::OnCellUse>(HookId::kCellUse),
        Hook<&CEquipCardCompose::OnSequenceWindow>(HookId::kWindowMessage).Only(DrawKind::kPanelAnimation),
        Hook<&CEquipCardCompose::OnGlowWindow>(HookId::kWindowMessage).Only(DrawKind::kPanelResultAnimation),
    };
    RegisterLuaFirst(kHooks, kFunctions);

    if (services_.display) {
        animation_.Load(services_.display,
                        {kImagePaths[0], kImagePaths[1], kImagePaths[2], kImagePaths[3], kImagePaths[4], kImagePaths[5],
                         kImagePaths[6], kImagePaths[7], kImagePaths[8], kImagePaths[9]});
        for (size_t image = 0; image <= kIncompleteResult; ++image) SoftAssert(Kernel(), animation_.Has(image));
    }
}

void CEquipCardCompose::OnShutdown() {
    OnModuleShutdown();
    predicted_.reset();
    animation_.Release();
}

// Refuses while the split panel or the card compose panel is already open, and otherwise needs the
// same player state that the gem inlay panel enters. LuaSetOpen leaves that state on closing.
void CEquipCardCompose::OpenPanel(int mode) {
    IActorStateSet* states = services_.PlayerStates();
    if (!states) return;
    if ((split_ && split_->IsPanelOpen()) || (card_compose_ && card_compose_->IsPanelOpen())) {
        services_.ui.ShowNotice(kStateRefused);
        return;
    }
    if (services_.TryEnter(PlayerState::kInlaying)) {
        prediction_ = Prediction::kNone;
        cells_.ClearAll();
        if (services_.ui.script_host) {
            open_ = true;
            services_.ui.Call(UiCallback::kOnOpenEquipComposeDlg, "%d", 1);
        }
    } else {
        services_.ui.ShowNotice(kStateRefused);
    }
    mode_ = mode;
}

int CEquipCardCompose::OnSafeLockEvent(const HostEvent& event) {
    // Reacts to one guard code and one state of it, and passes other lock events on. Setting step_
    // to idle keeps a running animation from going on to send its request. The cells and the
    // player state are not touched here; LuaSetOpen handles those.
    if (GuardCode{event.p1.Int()} != kCardPanelsGuard || event.p2.Int() != kLockClosed) return kPassOn;
    step_ = ComposeStep::kIdle;
    open_ = false;
    services_.ui.Call(UiCallback::kOnOpenEquipComposeDlg, "%d", 0);
    return kHandled;
}

int CEquipCardCompose::CardLevel(int32_t slot) const {
    IHostItem* card = cells_.TargetAt(slot);
    if (!card || card->GetKind() != ItemKind::kCard) return -1;
    return CardDefinition(card->GetDefinition()).Level();
}

// Compares each card with the level of cell 0, so levels 3, 3, 3 and 4 fail. The last test is
// needed because items that are no cards have level -1 and would otherwise agree with each other.
bool CEquipCardCompose::HoldsFourOfOneLevel() const {
    const int level = CardLevel(0);
    for (int32_t slot = 0; slot < kCardCells; ++slot) {
        if (!cells_.IsFilled(slot) || CardLevel(slot) != level) return false;
    }
    return level != -1;
}

// Reports the first reason that applies; TextId 0 means that none was found. The kind is tested
// first, so an item that is no card gets that message whatever its type and level read as. A
// vanishing card is stopped on a right click but let through when dragged, as OnCellMove passes
// false.
bool CEquipCardCompose::Refuses(IHostItem& card, bool by_right_click) const {
    const CardDefinition definition(card.GetDefinition());
    TextId refusal{0};
    if (card.GetKind() != ItemKind::kCard) {
        refusal = kNotACard;
    } else if (definition.Type() == kRefusedType) {
        refusal = kRefusedCardType;
    } else if (definition.Level() >= kLevelLimit) {
        refusal = kLevelTooHigh;
    } else if (by_right_click && definition.VanishesWhenRemoved()) {
        refusal = kVanishingCard;
    }
    if (refusal == TextId{0}) return false;
    services_.ui.ShowMessage(refusal);
    return true;
}

void CEquipCardCompose::PlaceCard(int32_t slot, Cell bag_cell) {
    cells_.PutReference(slot, bag_cell);
    Redraw(false);
}

int CEquipCardCompose::OnCellMove(const CellMoveRecord& record) {
    if (!open_) return kPassOn;
    IHostItem* card = services_.ItemAt(record.source);
    const int32_t slot = record.target.slot;
    if (!card || record.source.container != ContainerId::kBag || record.target.container != ContainerId::kPanel ||
        slot < 0 || slot > kCharmCell || slot == kResultCell) {
        return kPassOn;
    }
    if (!Refuses(*card, false)) PlaceCard(slot, record.source);
    return kHandled;
}

int CEquipCardCompose::OnCellUse(const CellRecord& record) {
    if (!open_) return kPassOn;
    IHostItem* card = services_.ItemAt(record.cell);
    if (!card || IsFullyReferenced(card) || record.cell.container != ContainerId::kBag) return kPassOn;
    // Takes the lowest free card cell: with cells 0 and 1 filled, the card goes into 2. With all
    // four filled, the click is passed on.
    int32_t slot = 0;
    while (slot < kCardCells && cells_.IsFilled(slot)) ++slot;
    if (slot == kCardCells) return kPassOn;
    if (!Refuses(*card, true)) PlaceCard(slot, record.cell);
    return kHandled;
}

int CEquipCardCompose::OnCellState(TipRequest& record) const {
    if (!open_) return kPassOn;
    SetCellUsable(record, true);
    return kHandled;
}

int CEquipCardCompose::OnCellTooltip(TipRequest& record) const {
    if (!open_ || record.cell.container != ContainerId::kPanel) return kPassOn;
    const int32_t slot = record.cell.slot;
    if (cells_.IsFilled(slot)) {
        CopyTooltip(cells_.ObjectAt(slot), record, kTooltipSize);
        return kHandled;
    }
    IHostItem* first = cells_.TargetAt(0);
    if (slot != kResultCell || !first || !first->GetDefinition() || first->GetKind() != ItemKind::kCard)
        return kHandled;
    switch (prediction_) {
        case Prediction::kCard:
            // kCard does not promise an item: predicted_ is null when the level, the table or the
            // item's creation gave none, and the tooltip then says that the result cannot be
            // predicted.
            if (predicted_) {
                CopyTooltip(predicted_->GetItemObject(), record, kTooltipSize);
            } else {
                CopyTooltip(kNoPrediction, record, kTooltipSize);
            }
            break;
        case Prediction::kRandom: {
            std::string text;
            AppendFormat(text, kRandomPrediction.View(), CardLevel(0) + 1);
            CopyTooltip(text.c_str(), record, kTooltipSize - 1);
            break;
        }
        case Prediction::kIncomplete: CopyTooltip(kIncompletePrediction, record, kTooltipSize); break;
        case Prediction::kNone: break;
    }
    return kHandled;
}

// Starts from kIncomplete, so an early return for a missing card or for mixed levels leaves that
// value standing. kRandom comes from a comparison of entries that fails, and kCard is set last,
// with or without an item in predicted_.
void CEquipCardCompose::Predict() {
    prediction_ = Prediction::kNone;
    if (!cells_.Container()) return;
    prediction_ = Prediction::kIncomplete;
    CardData cards[kCardCells];
    bool bound[kCardCells] = {};
    for (int32_t slot = 0; slot < kCardCells; ++slot) {
        IHostItem* card = cells_.TargetAt(slot);
        const ItemInstanceRecord record = RecordOf(card);
        if (!cells_.IsFilled(slot) || !record) return;
        cards[slot] = record.Card();
        bound[slot] = record.IsBound();
    }
    if (!HoldsFourOfOneLevel()) return;
    const bool equal_counts =
        std::ranges::all_of(cards, [&](const CardData& card) { return card.EntryCount() == cards[0].EntryCount(); });
    if (equal_counts) {
        for (int32_t slot = 1; slot < kCardCells; ++slot) {
            if (!SameEntries(cards[0], cards[slot])) {
                prediction_ = Prediction::kRandom;
                return;
            }
        }
    }

    // The last bound card of cells 1 to 3 lends its instance record to the predicted item,
    // otherwise cell 0 does: bound cards in 0 and 2 choose 2. Cell 0 needs no test of its own,
    // because it is the default.
    int32_t chosen = 0;
    for (int32_t slot = 1; slot < kCardCells; ++slot) {
        if (bound[slot]) chosen = slot;
    }
    const bool any_bound = std::ranges::any_of(bound, [](bool b) { return b; });
    IHostItem* chosen_card = cells_.TargetAt(chosen);
    // The last digit tells bound from unbound: with a next base of 12345, one bound card is enough
    // for 123451, while four unbound ones give 123450.
    const int32_t id = CardDefinition(chosen_card->GetDefinition()).NextCardBase() * 10 + (any_bound ? 1 : 0);
    predicted_.reset();
    if (CardLevel(0) < kLevelLimit && FindTableRow(services_.tables, kPredictableCards, id) && services_.hub) {
        predicted_.reset(services_.hub->CreateItemById(id));
        if (predicted_) predicted_->SetInstanceRecord(chosen_card->GetInstanceRecord());
    }
    prediction_ = Prediction::kCard;
}

// Runs Predict, then tells the script whether composing is ready, how many charms the bag holds,
// how many of the cards are bound and what the charm is called. With forget_bound the bound count
// is sent as 0, which OnEquipOpReply asks for.
void CEquipCardCompose::Redraw(bool forget_bound) {
    if (!services_.hub) WriteChannelLog(kHubMissing);
    if (!cells_.Container() || !services_.ui.script_host || !services_.hub) return;
    Predict();
    const int level = CardLevel(0);
    if ((prediction_ != Prediction::kCard && prediction_ != Prediction::kRandom) || step_ == ComposeStep::kResult ||
        level == -1) {
        cells_.Clear(kCharmCell);
        services_.ui.Call(UiCallback::kOnUpdateEquipCompose, "%d,%d,%d,%d", 0, 0, 0, 0);
        return;
    }
    int bound = 0;
    for (int32_t slot = 0; slot < kCardCells && !forget_bound; ++slot) {
        if (RecordOf(cells_.TargetAt(slot)).IsBound()) ++bound;
    }
    const int32_t charm = FindCharm(services_.hub, kCharmSubtype, level);
    int32_t charms = 0;
    std::string name;
    if (charm == kNoSlot) {
        // With no charm in the bag, the cell gets a newly made one, so the player sees which one
        // fits: level 3 gives id 21331030. The charm count stays 0 and ready stays false.
        const int32_t charm_id = level * 10 + kCharmBase;
        name = CutText(TextOrEmpty(services_.hub->GetColoredItemNameText(charm_id)), kNameSize);
        cells_.PutNew(kCharmCell, charm_id);
    } else {
        IHostItem* found = services_.ItemAt(BagCell(charm));
        name = CutText(TextOrEmpty(services_.hub->GetColoredItemNameText(found ? found->GetId() : 0)), kNameSize);
        cells_.PutReference(kCharmCell, BagCell(charm));
        charms = services_.hub->CountItemsByType(ContainerId::kBag, 0, kCharmSubtype, BindFilter::kAny, level);
    }
    const bool ready = HoldsFourOfOneLevel() && charm != kNoSlot;
    services_.ui.Call(UiCallback::kOnUpdateEquipCompose, "%d,%d,%d,'%s'", ready ? 1 : 0, charms, bound, name.c_str());
}

void CEquipCardCompose::LuaSetOpen(LuaCall& call) {
    open_ = call.Number(1) != 0;
    cells_.ClearAll();
    if (!open_) services_.Leave(PlayerState::kInlaying);
}

void CEquipCardCompose::LuaStart(LuaCall& call) {
    if (!open_) return;
    option_flag_ = call.Bool(1);
    option_value_ = call.Int(2);
    // A sequence under way is left alone, so a second call cannot start it over. The two options
    // above are stored before this test and change even if nothing starts.
    if (step_ != ComposeStep::kIdle || !HoldsFourOfOneLevel()) return;
    step_ = ComposeStep::kCharging;
    PostEvent(events::kPlaySound, kSequenceStartSound);
}

void CEquipCardCompose::LuaRemoveCard(LuaCall& call) {
    const int32_t slot = call.Int(1);
    if (slot < 0 || slot > kCharmCell || !cells_.IsFilled(slot)) return;
    cells_.Clear(slot);
    Redraw(false);
}

int CEquipCardCompose::LuaGetCost(LuaCall& call) const {
    // The cost is 0 until four cards of one level lie in the cells; then the level of cell 0 picks
    // the row, so level 3 reads row 3.
    if (!HoldsFourOfOneLevel()) return call.Return(0);
    return call.Return(FindTableRow(services_.tables, kCosts, CardLevel(0)).I32(kCostAt));
}

void CEquipCardCompose::LuaQueryRecipe() {
    SendByEvent(kServiceOfRefine, CardRecipeQuery(CardLevel(0)));
}

int CEquipCardCompose::LuaGetResultTable(LuaCall& call) const {
    if (mode_ == 0) return call.Return(nullptr);
    call.PushNewTable();
    if (!script_table_) return 1;
    lua_State* state = call.State();
    const auto set = [&](size_t key, int32_t value) { script_table_->SetIntField(state, kResultKeys[key], value); };
    if (family_.family) set(0, family_.FamilyValue());
    const int32_t first = family_.FirstValue(kValueId);
    const int32_t second = family_.SecondValue(kValueId);
    set(4, first);
    set(5, second);
    // The record id is the second value plus the base, so 3 gives 38947003. Without that record,
    // the keys at positions 1 to 3 are not set, and the script reads nil for them.
    if (const ByteView record = family_.Record(second + kRecordBase)) {
        const SkillEffects effects = EffectsOf(record, kCountedEntryId);
        set(1, effects.third_cost);
        set(2, Saturate<int32_t>(effects.flat));
        set(3, Saturate<int32_t>(effects.per_mille));
    }
    return 1;
}

// Collects entries by bag cell rather than by card: if cells 0 and 1 point to bag slot 7 and cells
// 2 and 3 to slot 9, two entries go out, each with its count raised once. A cell without a
// reference is logged and left out.
void CEquipCardCompose::SendComposition() {
    std::vector<ItemCellRef> entries;
    for (int32_t slot = 0; slot < kCardCells; ++slot) {
        IRefItem* reference = cells_.ReferenceAt(slot);
        if (!reference) {
            WriteChannelLog(kNoReference);
            continue;
        }
        const auto code =
            static_cast<uint8_t>(services_.hub ? services_.hub->MapContainerType(reference->GetTargetContainer()) : 1);
        const auto bag_slot = static_cast<uint8_t>(reference->GetTargetSlot());
        const auto same = std::ranges::find_if(
            entries, [&](const ItemCellRef& entry) { return entry.container == code && entry.slot == bag_slot; });
        if (same != entries.end()) {
            ++same->count;
        } else {
            entries.push_back(BagCellRef(bag_slot));
        }
    }
    // The charm is searched for again instead of being read from the charm cell, which may hold a
    // newly made one that is not in the bag. It follows the cards in the list; if none is found,
    // the cards go out alone.
    if (const int32_t charm = FindCharm(services_.hub, kCharmSubtype, CardLevel(0)); charm != kNoSlot) {
        entries.push_back(BagCellRef(charm));
    }
    SendByEvent(kServiceOfCardCompose, CardComposeRequest(entries, mode_ != 0));
}

int CEquipCardCompose::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kCardCompose, EquipOpCode::kRecipeQuery});
    if (!reply) return kPassOn;
    if (reply->code == EquipOpCode::kRecipeQuery) {
        if (!ShowIfRefused(*reply)) services_.ui.Call(UiCallback::kOnDoCardCompose);
        return kHandled;
    }
    if (!open_) return kHandled;
    // Redraw has to run before the reset of prediction_, because its Predict sets the value again.
    // The reset then keeps the old forecast out of the result cell while the result is played.
    Redraw(true);
    prediction_ = Prediction::kNone;
    succeeded_ = !ShowIfRefused(*reply);
    if (succeeded_) services_.ui.ShowMessage(kComposed);
    PostEvent(events::kPlaySound, succeeded_ ? kSequenceSuccessSound : kSequenceFailureSound);
    step_ = ComposeStep::kResult;
    return kHandled;
}

// Returns false when the step is over. Without a control it resets the step's counter and reports
// the end at once, so the sequence moves on even if there is no window to draw in.
bool CEquipCardCompose::PlayStep(ComposeStep step, size_t image, IUiControl* control) {
    if (!control) {
        animation_.ResetCounter(CounterOf(step));
        return false;
    }
    return animation_.Play(CounterOf(step), image, RectOf(control));
}

int CEquipCardCompose::OnSequenceWindow(DrawRecord& /*record*/, IUiControl* control) {
    AdvanceSequence(control);
    return kPassOn;
}

int CEquipCardCompose::OnGlowWindow(DrawRecord& /*record*/, IUiControl* control) {
    // The glow runs three frames behind the gathering: counter 3 draws its frame 0. The counter is
    // read here but moved on by AdvanceSequence, which plays the step in the other window.
    if (step_ == ComposeStep::kGathering) {
        animation_.Draw(kGlow, animation_.Frame(CounterOf(step_)) - 3, RectOf(control));
    }
    return kPassOn;
}

void CEquipCardCompose::AdvanceSequence(IUiControl* control) {
    const Rect rect = RectOf(control);
    const size_t step = CounterOf(step_);
    switch (step_) {
        case ComposeStep::kIdle: return;
        case ComposeStep::kCharging:
            if (!PlayStep(step_, kCharge, control)) step_ = ComposeStep::kGathering;
            return;
        case ComposeStep::kGathering:
            if (!PlayStep(step_, kGather, control)) step_ = ComposeStep::kSending;
            return;
        case ComposeStep::kSending:
            // LuaRemoveCard can take cards out while the animation plays, so the four are tested
            // again. step_ leaves kSending within the same call, which keeps later drawings from
            // sending the request again.
            if (HoldsFourOfOneLevel()) SendComposition();
            if (control) animation_.DrawLast(kGather, rect);
            step_ = ComposeStep::kWaiting;
            return;
        case ComposeStep::kWaiting: animation_.DrawLast(kGather, rect); return;
        case ComposeStep::kResult: return ShowResult(step, control != nullptr, rect);
        case ComposeStep::kSettling: return Settle(step, control != nullptr, rect);
        case ComposeStep::kBreakthrough: break;
    }
    step_ = ComposeStep::kIdle;
}

void CEquipCardCompose::ShowResult(size_t step, bool shown, const Rect& rect) {
    // Counter values 0 to 6 hold the last gathering frame, and the fade starts at 7 with its frame
    // 0, so counter 10 draws fade frame 3. The winning or losing image plays from the start, and
    // its end moves step_ on to kSettling.
    const int32_t fade_frame = animation_.Frame(step) - 7;
    if (animation_.Has(kFade) && shown) {
        if (fade_frame < 0) {
            animation_.DrawLast(kGather, rect);
        } else {
            animation_.Draw(kFade, fade_frame, rect);
        }
    }
    if (!animation_.Play(step, succeeded_ ? kWin : kLose, rect)) step_ = ComposeStep::kSettling;
}

void CEquipCardCompose::Settle(size_t step, bool shown, const Rect& rect) {
    const int32_t frame = animation_.Frame(step);
    // Both outcomes pass through the same number of frames, but a failure draws nothing. With 12
    // frames, counters 0 to 10 tick and return, and 11 goes on to the cleanup. If the window or
    // the image is missing, the cleanup runs at once.
    if (animation_.Has(kSettle) && shown && frame >= 0 && frame < animation_.FrameCount(kSettle)) {
        if (succeeded_) {
            animation_.Draw(kSettle, frame, rect);
            animation_.Draw(kShine, frame, rect);
        }
        if (frame + 1 < animation_.FrameCount(kSettle)) {
            animation_.Tick(step);
            return;
        }
    }
    // The cells stay filled until here because OnCellDraw takes the icon of cell 0 for the result.
    // Redraw comes after the clearing, so that the script hears of the empty cells.
    cells_.ClearAll();
    Redraw(false);
    animation_.ResetCounter(step);
    step_ = ComposeStep::kIdle;
}

int CEquipCardCompose::OnCellDraw(const CellDrawRecord& record) const {
    if (!open_) return kPassOn;
    const int32_t slot = record.cell.slot;
    if (cells_.IsFilled(slot)) {
        if (step_ != ComposeStep::kSettling) DrawCellIcon(cells_.ObjectAt(slot), record);
        return kPassOn;
    }
    if (slot != kResultCell) return kPassOn;
    // While settling, the filled cells are left without icons, and a success shows the icon of
    // cell 0 in the result cell instead. This lasts until Settle empties the cells.
    if (step_ == ComposeStep::kSettling && succeeded_) {
        DrawCellIcon(cells_.ObjectAt(0), record);
        return kPassOn;
    }
    switch (prediction_) {
        case Prediction::kCard:
            if (predicted_) DrawCellIcon(predicted_->GetItemObject(), record);
            break;
        case Prediction::kRandom: animation_.Draw(kRandomResult, 0, record.rect); break;
        case Prediction::kIncomplete: animation_.Draw(kIncompleteResult, 0, record.rect); break;
        case Prediction::kNone: break;
    }
    return kHandled;
}

}  // namespace orvandel::equipment
