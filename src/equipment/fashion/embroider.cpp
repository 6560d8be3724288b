/*
 * Runs the panels that split, open, embroider, clear, cut, rub and transfer fashions. The mode
 * decides what a bag item does when it is dropped or used; it is set by an npc service, by a
 * material picked onto a fashion, or by the script. The placing and picking methods first check
 * the fashion, then hand it to the panel or the transfer selection and tell the script to update.
 * Outside the transfer, fashion_ remembers the bag slot behind the reference in the fashion cell,
 * and later steps read the holes through it. Bag scans supply the material counts that the draw
 * hook shows.
 */
#include "equipment/fashion/embroider.h"

#include <algorithm>

#include "framework/format.h"
#include "platform/clock.h"
#include "sdk/client/script_table.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr ContainerId kSelectionPanel{48};
constexpr int32_t kSelectionCells = 2;
// Lies outside the two selection cells; drawing and tooltips use it for the selection object, not
// for an item in the container.
constexpr int32_t kSelectionObjectCell = 99;

constexpr int32_t kSplitMaterial = 20719010;
constexpr int32_t kBoundSplitMaterial = 20719011;
constexpr int32_t kThreadDisplay = 20720010;
constexpr int32_t kClearerDisplay = 20722010;

// Indexed by the numeric value of MaterialType, so the order has to follow that enumeration.
constexpr int32_t kSubtypes[] = {210, 213, 211, 214, 212};
// An attribute that is missing here has no display item: its holes stay blank, SearchMaterials
// skips its materials, and rubbing reports it to the script as -1.
constexpr struct {
    int attribute;
    int32_t item_id;
} kAttributeDisplays[] = {
    {21, 20721010}, {18, 20721011}, {26, 20721012}, {25, 20721013}, {5, 20721014},
    {6, 20721015},  {14, 20721016}, {62, 20721017}, {63, 20721018},
};

// The least number of ticks between two steps of the cell effect, measured in OnCellDraw.
constexpr uint32_t kEffectInterval = 20;
constexpr Color kCountColour = 0xFFFFFFFF;
constexpr Color kNoneColour = 0xFFFF0000;
constexpr size_t kTooltipSize = 4095;
constexpr size_t kTimeTextSize = 127;

constexpr TextId kSplitNotFashion{55175};
constexpr TextId kSplitExpired{55176};
constexpr TextId kSplitLocked{55186};
constexpr TextId kOpenNotFashion{55177};
constexpr TextId kOpenExpired{55178};
constexpr TextId kEmbroiderNotFashion{55180};
constexpr TextId kEmbroiderExpired{55181};
constexpr TextId kClearNotFashion{55170};
constexpr TextId kClearExpired{55169};
constexpr TextId kCutNotFashion{55171};
constexpr TextId kRubNotFashion{55172};
constexpr TextId kRubExpired{55173};
constexpr TextId kRubSameAttribute{55174};

constexpr HiddenText kEffectPath = "Res\\UIRes\\ExEquipDlg\\embroidglow.gsa"_hidden;
// Indexed by the pick action, in the order of PickActionOf: clear, cut, rub.
constexpr HiddenText kPickCursors[] = {"EmbroidClearPick"_hidden, "EmbroidCutPick"_hidden, "EmbroidRubPick"_hidden};
constexpr HiddenText kOnlyBoundFashions = "只有绑定的时装才能进行属性转移"_hidden;
constexpr HiddenText kEmptyFirstCell = "放入要集成的时装"_hidden;
constexpr HiddenText kEmptySecondCell = "放入要需要转移的时装"_hidden;
constexpr HiddenText kDays = "%d天"_hidden;
constexpr HiddenText kHours = "%d小时"_hidden;
constexpr HiddenText kMinutes = "%d分钟"_hidden;
constexpr HiddenText kSeconds = "%d秒"_hidden;
constexpr HiddenText kHoleStateKey = "nHoleStat"_hidden;
constexpr HiddenText kAttributeKey = "nAttr"_hidden;
constexpr HiddenText kValueKey = "nValue"_hidden;
constexpr HiddenText kHoleIndexKey = "nHoleIndex"_hidden;

// Rounds up for values that are not negative: 90000 seconds by 86400 gives 2 days. The sum is
// formed in 64 bits so that a value near the 32-bit limit does not overflow.
int32_t CeilDiv(int32_t value, int32_t divisor) {
    return static_cast<int32_t>((int64_t{value} + divisor - 1) / divisor);
}

/// The pick that a material's subtype starts: 0 clears a hole, 1 cuts one, 2 rubs an attribute in.
int32_t PickActionOf(int32_t subtype) {
    // Subtypes 210 and 211 are in kSubtypes too but start no pick, so they end in the default with
    // -1.
    switch (subtype) {
        case 213: return 0;
        case 214: return 1;
        case 212: return 2;
        default: return -1;
    }
}

// The kind is tested first, because the definition is read as that of a consumable and just these
// two kinds are accepted for that.
bool IsMaterial(IHostItem* item, MaterialType type) {
    if (!item || (item->GetKind() != ItemKind::kConsumable && item->GetKind() != ItemKind::kTrump)) return false;
    return ConsumableDefinition(item->GetDefinition())
        .Is(ConsumableDefinition::kFunctional, kSubtypes[static_cast<size_t>(type)]);
}

// A material without a time limit stays valid for good; one with a limit is valid while it has
// seconds left.
bool IsValidMaterial(IHostItem* item) {
    const ItemInstanceRecord record = RecordOf(item);
    return record.TimeLimitType() == 0 || record.SecondsLeft() > 0;
}

/// Whether a hole of the fashion is embroidered with the attribute already.
bool HasEmbroidered(ItemInstanceRecord fashion, int32_t attribute) {
    return std::ranges::any_of(EmbroideryHolesOf(fashion), [&](const EmbroideryHole& hole) {
        return hole.IsEmbroidered() && hole.attribute == attribute;
    });
}

}  // namespace

int32_t MaterialSearch::First() const {
    // Bound stacks come first, so an unbound one is offered only when there is no bound one. With
    // neither, the result is kNoSlot.
    if (!bound.empty()) return bound.front();
    return unbound.empty() ? kNoSlot : unbound.front();
}

std::vector<EmbroideryHole> EmbroideryHolesOf(ItemInstanceRecord record) {
    std::vector<EmbroideryHole> holes;
    for (const FashionHole hole : record.Equip().FashionHoles()) {
        // An index outside 0 to 2 ends the list, so holes stored behind it are not read even if
        // their own index would fit. Every hole returned can thus be added to kFirstHoleCell.
        if (hole.Index() < 0 || hole.Index() > 2) break;
        holes.push_back({hole.Index(), static_cast<int>(hole.GetState()), hole.Attribute(), hole.Value()});
    }
    return holes;
}

bool IsFashion(IHostItem* item) {
    return item && item->GetKind() == ItemKind::kEquipment && EquipDefinition(item->GetDefinition()).IsFashion();
}

FashionTime FashionTimeOf(IHostItem* item) {
    const ItemInstanceRecord record = RecordOf(item);
    const EquipDefinition definition(item ? item->GetDefinition() : WritableBytes());
    // Covers a null item as well as one without a record or an equipment definition. Most placing
    // methods stop silently on this state, whereas an expired fashion gets a message.
    if (!record || !definition) return FashionTime::kUnknown;
    // Whether there is a limit comes from the definition that all items of this id share; the time
    // left comes from the single item's record.
    if (definition.TimeLimitType() == 0) return FashionTime::kUnlimited;
    return record.Equip().SecondsLeft() > 0 ? FashionTime::kRunning : FashionTime::kExpired;
}

std::string RemainingTimeText(int32_t seconds) {
    std::string text;
    // Uses one unit and rounds it up: 86399 seconds show as 24 hours and 86400 as 1 day, 3601 as 2
    // hours, and 61 as 2 minutes. From 60 downwards the seconds are printed as they are, including
    // zero or less.
    if (seconds >= 86400) {
        AppendFormat(text, kDays.View(), CeilDiv(seconds, 86400));
    } else if (seconds >= 3600) {
        AppendFormat(text, kHours.View(), CeilDiv(seconds, 3600));
    } else if (seconds <= 60) {
        AppendFormat(text, kSeconds.View(), seconds);
    } else {
        AppendFormat(text, kMinutes.View(), CeilDiv(seconds, 60));
    }
    return std::string(CutText(text, kTimeTextSize));
}

int32_t AttributeDisplayItem(int attribute) {
    for (const auto& row : kAttributeDisplays) {
        if (row.attribute == attribute) return row.item_id;
    }
    // Zero tells callers that the attribute cannot be shown; they test for it before creating an
    // item.
    return 0;
}

EventMapDesc CEquipEmbroider::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipEmbroider::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipEmbroider::OnShutdown>(events::kModuleShutdown),
        On<&CEquipEmbroider::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipEmbroider::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipEmbroider::OnContainerChanged>(events::kContainerChanged),
        On<&CEquipEmbroider::OnItemUsedOn>(events::kItemUsedOn),
        On<&CEquipEmbroider::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CEquipEmbroider::OnPickEnded>(events::kPickEnded),
    };
    return {kRows};
}

void CEquipEmbroider::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kMessages | Need::kClock | Need::kActors |
         Need::kNotices | Need::kSafeLock | Need::kDisplay);
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipEmbroider::OnCellMove>(HookId::kCellMove),
        Hook<&CEquipEmbroider::OnCellUse>(HookId::kCellUse),
        Hook<&Ignore>(HookId::kCellClick),
        Hook<&CEquipEmbroider::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CEquipEmbroider::OnCellState>(HookId::kCellState).Only(kSelectionPanel),
        Hook<&CEquipEmbroider::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CEquipEmbroider::OnCellDraw>(HookId::kCellDraw).Only(kSelectionPanel),
        Hook<&CEquipEmbroider::OnCursorQuery>(HookId::kCellCursor),
        Hook<&CEquipEmbroider::OnDialogAnswer>(HookId::kDialogAnswer),
        Hook<&CEquipEmbroider::OnCellTooltip>(HookId::kCellTooltip).Only(kSelectionPanel),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipEmbroider::LuaSetOpen>("lua_Embroider_SetOpen"_hidden),
        Lua<&CEquipEmbroider::LuaClearPanelSlot>("lua_Embroider_ClearPanelSlot"_hidden),
        Lua<&CEquipEmbroider::LuaReleaseFashion>("lua_Embroider_ReleaseFashion"_hidden),
        Lua<&CEquipEmbroider::LuaGetHoleInfo>("lua_Embroider_GetHoleInfo"_hidden),
        Lua<&CEquipEmbroider::LuaSetMode>("lua_Embroider_SetMode"_hidden),
        Lua<&CEquipEmbroider::LuaSendSplit>("lua_Embroider_SendEmbroider"_hidden),
        Lua<&CEquipEmbroider::LuaGetHoleConstant>("lua_Embroider_GetHoleConstant"_hidden),
        Lua<&CEquipEmbroider::LuaSendOpenHole>("lua_Embroider_SendOp18"_hidden),
        Lua<&CEquipEmbroider::LuaSendEmbroider>("lua_Embroider_SendHoleRequest"_hidden),
        Lua<&CEquipEmbroider::LuaReleaseMaterial>("lua_Embroider_ReleaseMaterial"_hidden),
        Lua<&CEquipEmbroider::LuaSendClearHole>("lua_Embroider_SendHoleRequestB"_hidden),
        Lua<&CEquipEmbroider::LuaSendCutHole>("lua_Embroider_SendHoleRequestC"_hidden),
        Lua<&CEquipEmbroider::LuaSendRubbing>("lua_Embroider_SendHoleEmbroider"_hidden),
        Lua<&CEquipEmbroider::LuaHasFashion>("lua_Embroider_HasFashion"_hidden),
        Lua<&CEquipEmbroider::LuaSendSelectHole>("lua_Embroider_SendHoleOp23"_hidden),
        Lua<&CEquipEmbroider::LuaClearHoleSelection>("lua_Embroider_ClearHoleSelection"_hidden),
        Lua<&CEquipEmbroider::LuaGetSelectedHole>("lua_Embroider_GetSelectedHole"_hidden),
        Lua<&CEquipEmbroider::LuaSendConfirmHole>("lua_Embroider_SendHoleEmbroiderB"_hidden),
        Lua<&CEquipEmbroider::LuaSetCellEffectFrames>("lua_Embroider_SetCellEffectFrames"_hidden),
        Lua<&CEquipEmbroider::LuaIsMaterialFlagged>("lua_Embroider_IsMaterialFlagged"_hidden),
        Lua<&CEquipEmbroider::LuaIsFashionFlagged>("lua_Embroider_IsFashionFlagged"_hidden),
        Lua<&CEquipEmbroider::LuaSendTransfer>("lua_SendAttrChangeReqToSvr"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
    // The image may fail to load; the panel still works then, but OnCellDraw passes every cell on.
    effect_ = CreateImage(services_.display, kEffectPath);
    SoftAssert(Kernel(), effect_ != nullptr);
}

void CEquipEmbroider::OnShutdown() {
    OnModuleShutdown();
    effect_.reset();
}

// Sets the mode before calling the script, so anything the script asks during the call already
// sees the new one.
void CEquipEmbroider::EnterMode(EmbroiderMode mode) {
    mode_ = mode;
    services_.ui.Call(UiCallback::kOnOpenEquipEmBroid, "%d,%d", static_cast<int>(mode), 1);
}

int CEquipEmbroider::OnNpcServiceOpen(const HostEvent& event) {
    EmbroiderMode mode = EmbroiderMode::kClosed;
    switch (event.p2.Int()) {
        case kSplitService: mode = EmbroiderMode::kSplit; break;
        case kOpenHoleService: mode = EmbroiderMode::kOpenHole; break;
        case kEmbroiderService: mode = EmbroiderMode::kEmbroider; break;
        case kTransferService:
            mode = EmbroiderMode::kTransfer;
            // The transfer works on the hub's own selection of two cells in container 48 and not
            // on the fashion cell, so that selection is set up before the page opens.
            if (services_.hub) services_.hub->InitCellSelection(kSelectionCells, kSelectionPanel);
            break;
        default: return kPassOn;
    }
    EnterMode(mode);
    return kHandled;
}

std::vector<EmbroideryHole> CEquipEmbroider::Holes() const {
    // The mark decides, not the cell: without a marked fashion there are no holes, whatever the
    // cell still holds.
    if (!fashion_.IsSet()) return {};
    return EmbroideryHolesOf(RecordOf(cells_.ItemAt(kFashionCell)));
}

void CEquipEmbroider::PutFashion(int32_t bag_slot) {
    // The old mark is released before the new slot is marked, since fashion_ stands for a single
    // slot. The cell then gets a reference, so the item itself stays in the bag.
    ReleaseFashion();
    cells_.Clear(kFashionCell);
    cells_.PutReference(kFashionCell, BagCell(bag_slot));
    fashion_.Mark(bag_slot);
}

void CEquipEmbroider::ReleaseFashion() {
    fashion_.Release();
}

void CEquipEmbroider::RedrawHoles() const {
    if (!fashion_.IsSet()) return;
    // All three cells are emptied first, so a hole that the new fashion lacks does not keep the
    // picture of the previous one. Only embroidered holes whose attribute has a display item are
    // filled again.
    for (int32_t hole = 0; hole < 3; ++hole) cells_.Clear(kFirstHoleCell + hole);
    for (const EmbroideryHole& hole : Holes()) {
        const int32_t display = AttributeDisplayItem(hole.attribute);
        if (hole.IsEmbroidered() && display != 0) cells_.PutNew(kFirstHoleCell + hole.index, display);
    }
}

MaterialSearch CEquipEmbroider::SearchMaterials(MaterialType type, bool valid_only) const {
    MaterialSearch search;
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    if (!bag) return search;
    // Lets a caller tell a missing bag from a bag without such materials; the counts are zero in
    // both cases.
    search.has_bag = true;
    for (int32_t slot = 0; slot < bag->GetCount(); ++slot) {
        IHostItem* item = bag->GetItem(slot);
        // An empty slot fails IsMaterial, so the record reads after this line always have an item.
        if (!IsMaterial(item, type) || (valid_only && !IsValidMaterial(item))) continue;
        if (type == MaterialType::kAttributeMaterial && AttributeDisplayItem(RecordOf(item).AttributeId()) == 0) {
            continue;
        }
        const ItemInstanceRecord record = RecordOf(item);
        // The lists hold slots and the counts add up stack sizes: bound stacks of 3 and 5 in slots
        // 2 and 7 give two entries and a bound count of 8.
        if (record.IsBound()) {
            search.bound.push_back(slot);
            search.bound_count += record.Count();
        } else {
            search.unbound.push_back(slot);
            search.unbound_count += record.Count();
        }
    }
    return search;
}

void CEquipEmbroider::FillMaterialCells() {
    const struct {
        int32_t cell;
        MaterialType type;
        int32_t display;
    } constexpr kCells[] = {{kThreadCell, MaterialType::kThread, kThreadDisplay},
                            {kClearerCell, MaterialType::kClearer, kClearerDisplay}};
    // OnCellDraw finds a count by the cell's distance from the thread cell, so the thread row has
    // to stay first and the clearer cell directly after it.
    for (size_t index = 0; index < std::size(kCells); ++index) {
        const int32_t count = SearchMaterials(kCells[index].type, false).Count();
        cells_.Clear(kCells[index].cell);
        // At least one display item is placed, so the icon remains when the bag has none. The true
        // count, 0 included, is kept in material_counts_ and drawn over it.
        cells_.PutNew(kCells[index].cell, kCells[index].display, std::max(count, 1));
        material_counts_[index] = count;
    }
}

void CEquipEmbroider::RepointFashion() const {
    if (!fashion_.IsSet()) return;
    // Points the existing reference at the marked bag slot again, without emptying the cell or
    // touching the mark.
    if (IRefItem* reference = cells_.ReferenceAt(kFashionCell)) reference->SetTarget(BagCell(fashion_.Slot()));
}

void CEquipEmbroider::PlaceFashion(int32_t bag_slot, int32_t target) {
    // The methods for the single modes use the hub without testing it, so it has to be checked
    // here.
    if (!services_.hub || !services_.ui.remind || !services_.ui.script_host) return;
    IHostItem* fashion = services_.ItemAt(BagCell(bag_slot));
    if (!fashion) return;
    const FashionTime time = FashionTimeOf(fashion);
    switch (mode_) {
        case EmbroiderMode::kSplit: return PlaceForSplit(*fashion, bag_slot, time);
        case EmbroiderMode::kOpenHole: return PlaceForOpening(*fashion, bag_slot, time);
        case EmbroiderMode::kEmbroider: return PlaceForEmbroidery(*fashion, bag_slot, time);
        case EmbroiderMode::kTransfer: return PlaceForTransfer(*fashion, bag_slot, target, time);
        default: return;
    }
}

void CEquipEmbroider::PlaceForSplit(IHostItem& fashion, int32_t bag_slot, FashionTime time) {
    if (!IsFashion(&fashion)) return Show(kSplitNotFashion);
    if (time == FashionTime::kUnknown) return;
    // Each refusal returns before PutFashion, so the fashion that was placed earlier stays where
    // it is.
    if (time == FashionTime::kExpired) return Show(kSplitExpired);
    if (services_.hub->GetTimeLimitState(&fashion) != TimeLimitState::kNone) return Show(kSplitLocked);
    const bool bound = RecordOf(&fashion).IsBound();
    PutFashion(bag_slot);
    cells_.Clear(kSplitMaterialCell);
    // Shows what the split would yield in kind: a bound fashion gets the bound material, any other
    // the unbound one.
    cells_.PutNew(kSplitMaterialCell, bound ? kBoundSplitMaterial : kSplitMaterial);
    // The text is empty for a fashion without a limit; the state passed along with it tells the
    // script why.
    const std::string left =
        time == FashionTime::kRunning ? RemainingTimeText(RecordOf(&fashion).Equip().SecondsLeft()) : "";
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidSplit, "%d,%d,'%s'",
                      EquipDefinition(fashion.GetDefinition()).FashionGrade(), static_cast<int>(time), left.c_str());
}

void CEquipEmbroider::PlaceForOpening(IHostItem& fashion, int32_t bag_slot, FashionTime time) {
    if (!IsFashion(&fashion)) return Show(kOpenNotFashion);
    if (time == FashionTime::kUnknown) return;
    if (time == FashionTime::kExpired) return Show(kOpenExpired);
    PutFashion(bag_slot);
    RedrawHoles();
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidOpen, "%d", 1);
}

void CEquipEmbroider::PlaceForEmbroidery(IHostItem& fashion, int32_t bag_slot, FashionTime time) {
    if (!IsFashion(&fashion)) return Show(kEmbroiderNotFashion);
    if (time == FashionTime::kExpired) return Show(kEmbroiderExpired);
    if (time == FashionTime::kUnknown) return;
    PutFashion(bag_slot);
    RedrawHoles();
    // Of the placing methods this is the one that fills the material cells; OnContainerChanged
    // keeps them current afterwards.
    FillMaterialCells();
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroid, "%d", 1);
}

void CEquipEmbroider::PlaceForTransfer(IHostItem& fashion, int32_t bag_slot, int32_t target, FashionTime time) {
    if (!IsFashion(&fashion)) return Show(kEmbroiderNotFashion);
    if (!RecordOf(&fashion).IsBound()) return services_.ui.ShowLiteral(kOnlyBoundFashions);
    if (time == FashionTime::kExpired) return Show(kEmbroiderExpired);
    if (time == FashionTime::kUnknown) return;
    // A selection object that is still set is dropped before another fashion is added to the
    // selection.
    if (services_.hub->GetSelectionObject()) services_.hub->SetSelectionObject(nullptr);
    // The fashion goes into the hub's selection and fashion_ is not marked, so Holes does not see
    // it. The target is kNoSlot when the item was used and not dragged.
    services_.hub->AddCellToSelection(bag_slot, target);
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroid, "%d", 1);
}

int CEquipEmbroider::OnCellMove(const CellMoveRecord& record) {
    const bool takes_fashion = mode_ == EmbroiderMode::kSplit || mode_ == EmbroiderMode::kOpenHole ||
                               mode_ == EmbroiderMode::kEmbroider || mode_ == EmbroiderMode::kTransfer;
    // Drags that start outside the bag are none of this panel's concern and go on to others, as do
    // those that end outside its two containers.
    if (!takes_fashion || record.source.container != ContainerId::kBag) return kPassOn;
    const ContainerId target = record.target.container;
    if (target != ContainerId::kPanel && target != kSelectionPanel) return kPassOn;
    if (mode_ == EmbroiderMode::kTransfer) {
        // The transfer takes its two fashions only into the two cells of its selection.
        if (target == kSelectionPanel && record.target.slot >= 0 && record.target.slot < kSelectionCells) {
            PlaceFashion(record.source.slot, record.target.slot);
        }
    } else if (target == ContainerId::kPanel && record.target.slot == kFashionCell) {
        PlaceFashion(record.source.slot, kNoSlot);
    }
    return kHandled;
}

int CEquipEmbroider::OnCellUse(const CellRecord& record) {
    const bool takes_fashion = mode_ == EmbroiderMode::kSplit || mode_ == EmbroiderMode::kOpenHole ||
                               mode_ == EmbroiderMode::kEmbroider || mode_ == EmbroiderMode::kTransfer;
    if (!takes_fashion || record.cell.container != ContainerId::kBag) return kPassOn;
    // In these modes using any bag item is an attempt to place it, and the item's ordinary use is
    // not passed on.
    PlaceFashion(record.cell.slot, kNoSlot);
    return kHandled;
}

void CEquipEmbroider::OnContainerChanged() {
    // Materials may have been spent, gained or moved, so both counts are taken from the bag
    // afresh. The other modes do not show them.
    if (mode_ == EmbroiderMode::kEmbroider && fashion_.IsSet()) FillMaterialCells();
}

int CEquipEmbroider::OnItemUsedOn(const HostEvent& event) {
    const Cell* cell = event.p2.As<const Cell>();
    if (!services_.ui.script_host || !cell || cell->container != ContainerId::kBag) return kPassOn;
    if (event.p3.Int() != ConsumableDefinition::kFunctional) return kPassOn;
    const int32_t action = PickActionOf(event.p4.Int());
    if (action == -1) return kPassOn;
    // Remembered until a target is chosen; the cursor hook and OnPickTargetChosen both go by this
    // number.
    pick_action_ = action;
    services_.ui.InvokeByName(kPickCursors[action]);
    return kHandled;
}

int CEquipEmbroider::OnPickTargetChosen(const HostEvent& event) {
    IHostItem* material = event.p1.As<IHostItem>();
    const Cell* material_cell = event.p2.As<const Cell>();
    IHostItem* fashion = event.p3.As<IHostItem>();
    const Cell* cell = event.p4.As<const Cell>();
    // A pick is taken up only while no mode is open, and its target must lie in the bag. The hub
    // is checked here because EndPick uses it without a test.
    if (pick_action_ == kNoPick || mode_ != EmbroiderMode::kClosed || !cell || !material_cell ||
        cell->container != ContainerId::kBag || !RecordOf(material) || !RecordOf(fashion) || !services_.hub) {
        return kPassOn;
    }
    const Pick pick{material, *material_cell, fashion, cell->slot, FashionTimeOf(fashion)};
    switch (pick_action_) {
        case 0: return PickToClear(pick);
        case 1: return PickToCut(pick);
        case 2: return PickToRub(pick);
        default: return kPassOn;
    }
}

int CEquipEmbroider::PickToClear(const Pick& pick) {
    // The action was derived from the event's subtype, so the item itself is checked again before
    // anything changes.
    if (!IsMaterial(pick.material, MaterialType::kClearer)) return kPassOn;
    if (!IsFashion(pick.fashion)) return Refuse(kClearNotFashion);
    if (pick.time == FashionTime::kExpired) return Refuse(kClearExpired);
    if (pick.time == FashionTime::kUnknown) return kHandled;
    TakeUp(EmbroiderMode::kClearHole, pick);
    RedrawHoles();
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidClear);
    return EndPick();
}

int CEquipEmbroider::PickToCut(const Pick& pick) {
    if (!IsMaterial(pick.material, MaterialType::kCutter)) return kPassOn;
    if (!IsFashion(pick.fashion)) return Refuse(kCutNotFashion);
    // The time is not looked at: unlike clearing and rubbing, cutting also accepts a fashion that
    // has expired.
    TakeUp(EmbroiderMode::kCutHole, pick);
    RedrawHoles();
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidCut);
    return EndPick();
}

int CEquipEmbroider::PickToRub(const Pick& pick) {
    if (!IsMaterial(pick.material, MaterialType::kAttributeMaterial)) return kPassOn;
    if (!IsFashion(pick.fashion)) return Refuse(kRubNotFashion);
    if (pick.time == FashionTime::kExpired) return Refuse(kRubExpired);
    if (pick.time == FashionTime::kUnknown) return kHandled;
    const ItemInstanceRecord record = RecordOf(pick.material);
    // A fashion may not carry the same attribute twice, so one embroidered hole with this
    // attribute is enough to refuse. Holes that are not embroidered do not count, whatever
    // attribute they hold.
    if (HasEmbroidered(RecordOf(pick.fashion), record.AttributeId())) return Refuse(kRubSameAttribute);
    TakeUp(EmbroiderMode::kRubbing, pick);
    // Rubbing shows the very material from the bag in the thread cell, by reference; embroidering
    // puts a display item there.
    cells_.PutReference(kThreadCell, pick.material_cell);
    RedrawHoles();
    const bool known = AttributeDisplayItem(record.AttributeId()) != 0;
    // The script gets -1,-1 for an attribute without a display item, so it never receives a value
    // with an attribute it cannot show.
    services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidRubbing, "%d,%d", known ? record.AttributeId() : -1,
                      known ? record.Value() : -1);
    return EndPick();
}

void CEquipEmbroider::TakeUp(EmbroiderMode mode, const Pick& pick) {
    // The page is opened first and the fashion put in afterwards, so the callers' update calls
    // reach the script with the page and the cell in place.
    EnterMode(mode);
    PutFashion(pick.fashion_slot);
    material_.Mark(pick.material_cell.slot);
}

int CEquipEmbroider::EndPick() {
    services_.hub->EndItemDrag();
    // Ends the pick for the cursor hook too; without this the pick cursor would go on being set.
    pick_action_ = kNoPick;
    return kHandled;
}

int CEquipEmbroider::OnCursorQuery(CursorRecord& record) const {
    // The range test also protects the index into kPickCursors below.
    if (pick_action_ < 0 || pick_action_ >= kNoPick || !services_.ui.script_host) return kPassOn;
    record.chosen = 1;
    services_.ui.SetCursorMode(kPickCursors[pick_action_]);
    return kHandled;
}

int CEquipEmbroider::OnCellState(TipRequest& record) const {
    if (!IsPanelOpen()) return kPassOn;
    SetCellUsable(record, true);
    return kHandled;
}

int CEquipEmbroider::OnCellDraw(const CellDrawRecord& record) {
    if (!effect_) return kPassOn;
    if (mode_ == EmbroiderMode::kTransfer && record.cell.container == kSelectionPanel) {
        // The two selection cells are left to the usual drawing; just the selection object has to
        // be drawn here.
        if (record.cell.slot != kSelectionObjectCell) return kPassOn;
        IHostItem* object = services_.hub ? services_.hub->GetSelectionObject() : nullptr;
        DrawCellIcon(object ? object->GetItemObject() : nullptr, record);
        return kHandled;
    }
    const int32_t slot = record.cell.slot;
    if (record.cell.container != ContainerId::kPanel || (slot != kThreadCell && slot != kClearerCell) ||
        mode_ != EmbroiderMode::kEmbroider || !fashion_.IsSet()) {
        return kPassOn;
    }
    const auto index = static_cast<size_t>(slot - kThreadCell);
    // Icon, number and glow are drawn in this order, so the glow lies on top.
    DrawCellIcon(cells_.ObjectAt(slot), record);
    if (services_.hub) {
        const int32_t count = material_counts_[index];
        services_.hub->DrawCountNumber(record.rect, count, count != 0 ? kCountColour : kNoneColour, false);
    }
    // The frame count is fetched on the first draw and kept; -1 means that it has not been read
    // yet.
    if (effect_frame_count_ == -1) effect_frame_count_ = effect_->GetFrameCount();
    int32_t& frame = effect_frames_[index];
    // A frame that the script set beyond the image, or below it, shows nothing.
    if (frame < 0 || frame >= effect_frame_count_) frame = -1;
    if (frame != -1) {
        effect_->DrawFrame(CenteredIn(record.rect, *effect_), frame, DrawMode::kGlow, 0xFFFFFFFF);
    }
    const uint32_t now = platform::TickCount();
    // Both effects advance together, whichever of the two cells is being drawn, and at most once
    // per interval.
    if (now - last_effect_tick_ >= kEffectInterval) {
        for (int32_t& each : effect_frames_) {
            // A stopped effect must stay at -1; adding one would start it again at frame 0. With
            // 12 frames, one that runs goes from 11 to 12 and is set to -1 at its cell's next
            // draw.
            if (each != -1) ++each;
        }
        last_effect_tick_ = now;
    }
    return kHandled;
}

int CEquipEmbroider::OnCellTooltip(TipRequest& record) const {
    if (!IsPanelOpen() || record.cell.container != kSelectionPanel) return kPassOn;
    if (record.cell.slot == kSelectionObjectCell) {
        IHostItem* object = services_.hub ? services_.hub->GetSelectionObject() : nullptr;
        CopyTooltip(object ? object->GetItemObject() : nullptr, record, kTooltipSize);
        return kHandled;
    }
    IHostItem* item = services_.ItemAt(record.cell);
    // An empty selection cell explains which fashion belongs there, with a different text for each
    // of the two.
    if (item) {
        CopyTooltip(item->GetItemObject(), record, kTooltipSize);
    } else if (record.cell.slot == 0) {
        CopyTooltip(kEmptyFirstCell, record, kTooltipSize);
    } else if (record.cell.slot == 1) {
        CopyTooltip(kEmptySecondCell, record, kTooltipSize);
    }
    return kHandled;
}

void CEquipEmbroider::LuaSetOpen(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1)) return;
    // Any number other than 1 leaves the embroidering state.
    if (call.Int(1) == 1) {
        services_.TryEnter(PlayerState::kEmbroidering, StateTest::kIsAllowed);
    } else {
        services_.Leave(PlayerState::kEmbroidering);
    }
}

void CEquipEmbroider::LuaClearPanelSlot(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1)) return;
    const int32_t slot = call.Int(1);
    // The slot comes from the script, so it is held to the panel's own cells.
    if (slot >= 0 && slot <= kLastCell) cells_.Clear(slot);
}

int CEquipEmbroider::LuaGetHoleInfo(LuaCall& call) const {
    if (call.Count() != 1 || !call.IsNumber(1)) return 0;
    const int32_t index = call.Int(1);
    IScriptTable* table = services_.ui.script_host ? services_.ui.script_host->GetScriptTable() : nullptr;
    // Wrong arguments return no value at all, whereas a missing fashion or an index out of range
    // returns nil.
    if (!fashion_.IsSet() || !table || !IsInHoleRange(index)) return call.Return(nullptr);
    // A hole that the fashion does not have keeps the defaults, so the script still gets a table
    // with all three fields.
    EmbroideryHole shown{};
    for (const EmbroideryHole& hole : Holes()) {
        if (hole.index == index) shown = hole;
    }
    call.PushNewTable();
    table->SetIntField(call.State(), kHoleStateKey, shown.state);
    table->SetIntField(call.State(), kAttributeKey, shown.attribute);
    table->SetIntField(call.State(), kValueKey, shown.value);
    return 1;
}

void CEquipEmbroider::LuaSetMode(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1)) return;
    const int32_t mode = call.Int(1);
    // The test allows -1 up to kTransfer, so a mode added beyond kTransfer would be ignored here.
    // Unlike EnterMode this does not call the script back.
    if (mode >= -1 && mode <= static_cast<int32_t>(EmbroiderMode::kTransfer)) mode_ = EmbroiderMode{mode};
}

int CEquipEmbroider::LuaGetHoleConstant(LuaCall& call) const {
    if (call.Count() != 1 || !call.IsNumber(1)) return 0;
    const int32_t index = call.Int(1);
    if (!IsInHoleRange(index)) return call.Return(nullptr);
    return call.Return(kHoleMaterialCounts[index]);
}

int CEquipEmbroider::LuaGetSelectedHole(LuaCall& call) const {
    IScriptTable* table = services_.ui.script_host ? services_.ui.script_host->GetScriptTable() : nullptr;
    // The selection counts as complete only when hole, attribute and value are all set; a single
    // -1 gives nil.
    if (!fashion_.IsSet() || !table || selection_.hole == -1 || selection_.attribute == -1 || selection_.value == -1) {
        return call.Return(nullptr);
    }
    call.PushNewTable();
    table->SetIntField(call.State(), kHoleIndexKey, selection_.hole);
    table->SetIntField(call.State(), kAttributeKey, selection_.attribute);
    table->SetIntField(call.State(), kValueKey, selection_.value);
    return 1;
}

void CEquipEmbroider::LuaSetCellEffectFrames(LuaCall& call) {
    if (call.Count() != 2 || !call.IsNumber(1) || !call.IsNumber(2)) return;
    // Thread cell first, clearer cell second. Frame 0 plays the effect from its start, and a
    // negative number shows none.
    effect_frames_ = {call.Int(1), call.Int(2)};
}

int CEquipEmbroider::LuaIsMaterialFlagged(LuaCall& call) const {
    // Flagged means bound. The item is looked up through its marked bag slot, so the answer
    // follows what lies in that slot now.
    const bool flagged = material_.IsSet() && RecordOf(services_.ItemAt(BagCell(material_.Slot()))).IsBound();
    return call.Return(flagged ? 1 : 0);
}

int CEquipEmbroider::LuaIsFashionFlagged(LuaCall& call) const {
    const bool flagged = fashion_.IsSet() && RecordOf(services_.ItemAt(BagCell(fashion_.Slot()))).IsBound();
    return call.Return(flagged ? 1 : 0);
}

}  // namespace orvandel::equipment
