/*
 * Draws the layer above the item cells and keeps the little state that it needs. Once all modules
 * exist, the hooks are registered and the images loaded; from then on the press and key hooks
 * write cell states into `grid_`, and `DrawCellOverlay` reads them back cell by cell. There the
 * stored state is weighed against the cursor, the item's requirements and the draw flags. Which
 * items count as new depends on `seen_`, a set of guids that is rebuilt when the main player's
 * message arrives or a script asks for it.
 */
#include "inventory/overlays/overlay_painter.h"

#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/cells/hotkeys.h"
#include "inventory/use/use_checks.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/companions.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_host.h"
#include "sdk/client/skills.h"
#include "sdk/client/ui_control.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/records/definitions.h"

namespace orvandel::inventory {
namespace {

using events::ServerMessage;

/// The images, by what they are drawn for.
enum Image : size_t {
    kHoveredFrame = 0,
    kPressedFrame = 1,
    kSecondRequirementFrame = 2,
    kRequirementFrame = 3,
    kHotkeyFrame = 4,
    kSpareFrame = 5,
    /// While it exists, the cells of the displaced shortcut and of the reserve get no overlay.
    kQuietCellsMark = 6,
    kNormalFrame = 7,
    kNewMarkOn = 8,
    kNewMarkOff = 9,
    kCounterBack = 10,
    kCounterTens = 11,
    kCounterUnits = 12,
    kCounterFrame = 13,
};

// Indexed by `Image`, as `images_` is. A new picture needs its enumerator, its path at the same
// place and room in `images_`, or states are drawn with the wrong image.
constexpr HiddenText kImagePaths[] = {
    "Data\\UI\\ItemCell\\Hover.tga"_hidden,      "Data\\UI\\ItemCell\\Press.tga"_hidden,
    "Data\\UI\\ItemCell\\NeedHp.tga"_hidden,     "Data\\UI\\ItemCell\\NeedMp.tga"_hidden,
    "Data\\UI\\ItemCell\\Hotkey.tga"_hidden,     "Data\\UI\\ItemCell\\Spare.tga"_hidden,
    "Data\\UI\\ItemCell\\Quiet.tga"_hidden,      "Data\\UI\\ItemCell\\Normal.tga"_hidden,
    "Data\\UI\\ItemCell\\NewOn.tga"_hidden,      "Data\\UI\\ItemCell\\NewOff.tga"_hidden,
    "Data\\UI\\ItemCell\\CountBack.tga"_hidden,  "Data\\UI\\ItemCell\\CountTens.tga"_hidden,
    "Data\\UI\\ItemCell\\CountUnits.tga"_hidden, "Data\\UI\\ItemCell\\CountFrame.tga"_hidden,
};

// Each phase of the blinking lasts a little over this time, since the flip waits for a draw call.
constexpr uint32_t kBlinkMs = 250;
constexpr ContainerId kQuietCells[] = {ContainerId{1033}, ContainerId{109}};
/// The containers whose items the player does not carry, or that show a page of another container.
constexpr int32_t kUnseenContainers[] = {21, 24, 25, 26, 27, 39, 40, 41, 42};
constexpr int32_t kBagPageMessage = 101;
// Cells count from 0, so the first page holds 60 of them and cell 60 opens the second.
constexpr int32_t kLastCellOfFirstPage = 59;

/// The counter items show the value of their instance record in two digits.
constexpr char kCounterCategory = ':';
constexpr int32_t kCounterSubtype = 233;
constexpr int kMaxCounter = 99;

// A pressed cell gets no frame at all, though its counter and new mark are still drawn. The return
// after the switch serves `OverlayState{0}`, which has no enumerator and stands for "no
// requirement is missing".
std::optional<size_t> ImageOf(OverlayState state) {
    switch (state) {
        case OverlayState::kHovered: return kHoveredFrame;
        case OverlayState::kSecondRequirementNotMet: return kSecondRequirementFrame;
        case OverlayState::kRequirementNotMet: return kRequirementFrame;
        case OverlayState::kHotkeyHeld: return kHotkeyFrame;
        case OverlayState::kNormal: return kNormalFrame;
        case OverlayState::kPressed: return std::nullopt;
    }
    return std::nullopt;
}

/// What the player has of the two pools that skills draw on.
struct Pools {
    int32_t first;
    int32_t second;

    /// The frame of a skill that needs the given amounts; the first pool's shortage shows before the second's.
    OverlayState Against(int32_t first_need, int32_t second_need) const {
        if (first < first_need) return OverlayState::kRequirementNotMet;
        if (second < second_need) return OverlayState::kSecondRequirementNotMet;
        return OverlayState{0};
    }
};

// A skill with a count of 0 is shown as unusable before its costs are looked at. A skill without
// an entry, or whose entry has no record, asks for nothing and gets no requirement frame.
OverlayState SkillRequirement(ISkillService& skills, IHostItem& item, int32_t count, const Pools& pools) {
    if (count == 0) return OverlayState::kRequirementNotMet;
    ISkillEntry* entry = skills.FindSkillEntry(item.GetId(), 1, 1);
    if (!entry) return OverlayState{0};
    const int32_t first_need = entry->GetFirstRequirement(0);
    const int32_t second_need = entry->GetSecondRequirement(0);
    if (!ByteView(entry->GetRecord())) return OverlayState{0};
    return pools.Against(first_need, second_need);
}

/// A trump skill of the kind that needs the trump value to reach the skill's own.
OverlayState TrumpRequirement(ITrumpSystem* trumps, ByteView definition) {
    if (!definition || definition.U8(153) != 5) return OverlayState{0};
    // Without the trump system the value counts as 0, so a skill that needs more than 0 is shown
    // as unusable.
    const int32_t value = trumps ? trumps->GetCurrentValue() : 0;
    return value < definition.I32(154) ? OverlayState::kRequirementNotMet : OverlayState{0};
}

// Guards each access to `grid_`: containers 0 to 124 and cells 0 to 119. Containers with larger
// ids have no stored state and get no overlay.
bool IsInGrid(Cell cell) {
    const int32_t container = ToNumber(cell.container);
    return container >= 0 && container < CItemDrawLastLogic::kContainers && cell.slot >= 0 &&
           cell.slot < CItemDrawLastLogic::kCells;
}

}  // namespace

EventMapDesc CItemDrawLastLogic::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CItemDrawLastLogic::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CItemDrawLastLogic::RefreshSeenItems>(ServerMessage(MessageId::kMainPlayer)),
        On<&CItemDrawLastLogic::OnModuleShutdown>(events::kModuleShutdown),
    };
    return {kRows};
}

CItemDrawLastLogic::CItemDrawLastLogic() {
    // The normal state is 4, not 0, so the grid has to be filled; a zeroed cell would have no
    // frame and would not react to the cursor.
    for (auto& cells : grid_) cells.fill(OverlayState::kNormal);
}

void CItemDrawLastLogic::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    script_host_ = Find(kernel, keys::kScriptHost);
    display_ = Find(kernel, keys::kResourceModule);
    hub_ = Find(kernel, keys::kHaversack);
    actors_ = Find(kernel, keys::kActorMgr);
    trumps_ = Find(kernel, keys::kTrumpSystem);
    input_ = Find(kernel, keys::kInputState);
    skills_ = Find(kernel, keys::kSkillService);
    notices_ = Find(kernel, keys::kInfoSystem);
    if (script_host_) {
        static constexpr HookEntry kHooks[] = {
            Hook<&CItemDrawLastLogic::DrawCellOverlay>(HookId::kCellDraw).Late(),
            Hook<&Ignore>(HookId{41}).Late(),
            Hook<&Ignore>(HookId::kCellClick).Late(),
            Hook<&Ignore>(HookId::kCellState).Late(),
            Hook<&Ignore>(HookId::kCellMove).Late(),
            Hook<&CItemDrawLastLogic::OnCellPress>(HookId::kCellPress).Late(),
            Hook<&CItemDrawLastLogic::OnCellRelease>(HookId::kCellRelease).Late(),
            Hook<&Ignore>(HookId::kCellTooltip).Late(),
            Hook<&CItemDrawLastLogic::OnKeyDown>(HookId::kKeyDown).Late(),
            Hook<&CItemDrawLastLogic::OnKeyUp>(HookId::kKeyUp).Late(),
        };
        static constexpr LuaFunctionEntry kFunctions[] = {
            Lua<&CItemDrawLastLogic::RefreshSeenItemsFromScript>("lua_DrawLast_RefreshSeenItems"_hidden),
        };
        static constexpr HookEntry kPageMarkers[] = {
            Hook<&CItemDrawLastLogic::DrawBagPageMarkers>(HookId::kWindowMessage).Only(kBagPageMessage),
        };
        RegisterHooks(script_host_, GetId(), kHooks);
        RegisterLuaFunctions(script_host_, GetId(), kFunctions);
        RegisterHooks(script_host_, GetId(), kPageMarkers);
    }
    // The first image tells whether loading has been done. If it is missing, a later run of this
    // handler tries all of them again.
    if (!images_[0] && display_) {
        for (size_t image = 0; image < images_.size(); ++image)
            images_[image] = CreateImage(display_, kImagePaths[image]);
    }
    // Covers images 0 to 9, and a single missing one switches off the overlay of every cell. The
    // counter's four images are left out, since `DrawCellOverlay` tests them itself and can do
    // without them.
    has_cell_images_ = HasImages(kHoveredFrame, kNewMarkOff);
}

void CItemDrawLastLogic::OnModuleShutdown() {
    // The hooks go first, so that no draw call arrives while the images are being released.
    if (script_host_) script_host_->UnregisterHooks(GetId());
    for (OwnedImage& image : images_) image.reset();
    has_cell_images_ = false;
}

// Guids are gathered from nearly all containers, not just the bag, so an item moved from another
// of them into the bag is not marked as new. One that lay in an unseen container, or came after
// the refresh, is.
void CItemDrawLastLogic::RefreshSeenItems() {
    seen_.clear();
    if (!hub_) return;
    for (int32_t container = 0; container < kContainers; ++container) {
        if (std::ranges::find(kUnseenContainers, container) != std::end(kUnseenContainers)) continue;
        for (int32_t cell = 0; cell < kCells; ++cell) {
            if (IHostItem* item = hub_->GetItemInCell(ContainerId{container}, cell)) seen_.insert(item->GetGuid());
        }
    }
}

int CItemDrawLastLogic::RefreshSeenItemsFromScript(LuaCall& /*call*/) {
    RefreshSeenItems();
    return 0;
}

OverlayState CItemDrawLastLogic::StoredState(Cell cell) const {
    if (!IsInGrid(cell)) return OverlayState::kNormal;
    return grid_[static_cast<size_t>(ToNumber(cell.container))][static_cast<size_t>(cell.slot)];
}

void CItemDrawLastLogic::SetState(Cell cell, OverlayState state) {
    if (IsInGrid(cell)) grid_[static_cast<size_t>(ToNumber(cell.container))][static_cast<size_t>(cell.slot)] = state;
}

// Gives only 0, 2 or 3, where 0 means that nothing is missing. Without the skill service no kind
// of item is checked. Without a local player both pools count as 0, so each skill that costs
// something appears unusable.
OverlayState CItemDrawLastLogic::RequirementState(IHostItem& item) const {
    if (!skills_) return OverlayState{0};
    IActor* player = LocalPlayer(actors_);
    // The first pool is MP and the second HP. With 30 MP against a cost of 50 the first shortage
    // is shown, even when HP is short as well.
    const Pools pools{.first = player ? player->GetAttribute(ActorAttribute::kMp) : 0,
                      .second = player ? player->GetAttribute(ActorAttribute::kHp) : 0};
    const int32_t count = item.GetAttribute(ItemAttribute::kStackCount);
    const ByteView definition = item.GetDefinition();
    switch (item.GetKind()) {
        case ItemKind::kSkill: return SkillRequirement(*skills_, item, count, pools);
        case ItemKind::kPetSkill:
        case ItemKind::kTrumpActiveSkill:
        case ItemKind::kTrumpPassiveSkill:
            if (!definition) return OverlayState{0};
            if (count == 0) return OverlayState::kRequirementNotMet;
            // These kinds carry their costs in the definition itself, as 16-bit numbers: the first
            // pool's at 197, the second's at 199.
            return pools.Against(definition.I16(197), definition.I16(199));
        case ItemKind::kConsumable:
        case ItemKind::kTaskItem:
        case ItemKind::kSkillItem:
        case ItemKind::kMaterial:
        // A used-up stack, as on a shortcut that outlives its items, has a count of 0 and is shown
        // as unusable.
        case ItemKind::kMount: return definition && count == 0 ? OverlayState::kRequirementNotMet : OverlayState{0};
        case ItemKind::kTrumpSkill: return TrumpRequirement(trumps_, definition);
        default: return OverlayState{0};
    }
}

bool CItemDrawLastLogic::HasImages(size_t first, size_t last) const {
    for (size_t image = first; image <= last; ++image) {
        if (!images_[image]) return false;
    }
    return true;
}

void CItemDrawLastLogic::Draw(size_t image, Point at, int32_t frame) const {
    if (images_[image]) images_[image]->Draw(at, frame);
}

int CItemDrawLastLogic::DrawCellOverlay(const CellDrawRecord& record) {
    // One clock serves all cells, so their marks blink together. It runs ahead of the early
    // returns, so empty cells keep it going too. The difference survives the counter's wrap: from
    // 4294967200 to 100 it is 196, which is not yet a flip.
    const uint32_t now = platform::TickCount();
    // Unsigned, since the first flip's 0 may lie more than half the counter's range behind a client that runs long.
    if (now - last_flip_ > kBlinkMs) {
        blink_on_ = !blink_on_;
        last_flip_ = now;
    }
    const Cell cell = record.cell;
    if (images_[kQuietCellsMark] && std::ranges::find(kQuietCells, cell.container) != std::end(kQuietCells)) return 0;
    if (!hub_ || !input_ || !has_cell_images_ || !IsInGrid(cell)) return 0;
    IHostItem* item = hub_->GetItemInCell(cell.container, cell.slot);
    if (!item) return 0;

    const OverlayState requirement = RequirementState(*item);
    OverlayState state = StoredState(cell);
    // From here each step outranks the one before. The cursor replaces only the normal state, so a
    // cell held by its hotkey keeps that frame; a missing requirement replaces either, and the
    // pressed flag of the draw record replaces them all.
    if (state == OverlayState::kNormal && record.rect.Contains(input_->GetCursorPos())) state = OverlayState::kHovered;
    if (requirement != OverlayState{0}) state = requirement;
    if ((record.flags & 1) != 0) state = OverlayState::kPressed;
    if (const std::optional<size_t> image = ImageOf(state)) Draw(*image, {record.rect.x, record.rect.y});

    const ConsumableDefinition definition = UseDefinitionOf(*item);
    if (definition.Category() == kCounterCategory && definition.Subtype() == kCounterSubtype &&
        HasImages(kCounterBack, kCounterFrame)) {
        const ByteView instance = item->GetInstanceRecord();
        // A counter item without a record, or whose record begins with eight zero bytes, ends
        // here, before the counter and the new mark.
        if (!instance || (instance.I32(0) == 0 && instance.I32(4) == 0)) return 0;
        // The clamp keeps both digits within 0 to 9, as they choose the frame of the digit images.
        // A value of 7 draws frames 0 and 7, and 250 is shown as 99.
        const int32_t value = std::clamp(instance.I32(17), 0, kMaxCounter);
        const Rect& r = record.rect;
        Draw(kCounterBack, r.Origin() + Point{1, 1});
        Draw(kCounterTens, r.Origin() + Point{0, 8}, value / 10);
        Draw(kCounterUnits, r.Origin() + Point{7, 1}, value % 10);
        Draw(kCounterFrame, r.Origin() + Point{10, 10});
    }
    if (cell.container == ContainerId::kBag && !IsSeen(*item)) {
        Draw(blink_on_ ? kNewMarkOn : kNewMarkOff, record.rect.Origin() + Point{0, 17});
    }
    return 0;
}

int CItemDrawLastLogic::OnCellPress(const CellRecord& record) {
    SetState(record.cell, OverlayState::kPressed);
    return 0;
}

int CItemDrawLastLogic::OnCellRelease(const CellRecord& record) {
    SetState(record.cell, OverlayState::kNormal);
    return 0;
}

// Translates the key into a cell of the shortcut bar and stores the state there; `DrawCellOverlay`
// shows it at the next drawing. A key without a cell changes nothing, and without the notices no
// key is translated.
void CItemDrawLastLogic::HoldHotkey(const KeyRecord& record, OverlayState state) {
    if (!notices_) return;
    const int32_t cell = ShortcutCellOfKey(record.Key(), notices_->GetActiveCount() <= 0);
    if (cell != kNoSlot) SetState({ContainerId::kShortcutBar, cell}, state);
}

int CItemDrawLastLogic::OnKeyDown(const KeyRecord& record) {
    HoldHotkey(record, OverlayState::kHotkeyHeld);
    return 0;
}

int CItemDrawLastLogic::OnKeyUp(const KeyRecord& record) {
    HoldHotkey(record, OverlayState::kNormal);
    return 0;
}

int CItemDrawLastLogic::DrawBagPageMarkers(const DrawRecord& message, IUiControl* window) {
    if (!window) return 0;
    if (ToNumber(message.kind) != kBagPageMessage) return 1;
    IItemContainer* bag = hub_ ? hub_->GetContainer(ContainerId::kBag) : nullptr;
    bool first_page = false;
    bool second_page = false;
    const int32_t count = bag ? bag->GetCount() : 0;
    // A bag with fewer than 60 cells gets no page marks.
    if (count > kLastCellOfFirstPage) {
        // Cells are visited in rising order, so the first new item on the second page ends the
        // search: by then the whole first page has been looked at. In a bag of 70 with new items
        // in cells 5 and 65, both marks are drawn.
        for (int32_t cell = 0; cell < count && !second_page; ++cell) {
            IHostItem* item = bag->GetItem(cell);
            if (!item || IsSeen(*item)) continue;
            if (cell <= kLastCellOfFirstPage) {
                first_page = true;
            } else {
                second_page = true;
            }
        }
    }
    const Rect place = window->GetRect();
    if (first_page) Draw(kNewMarkOn, place.Origin() + Point{0, 20});
    if (second_page) Draw(kNewMarkOn, place.Origin() + Point{0, 57});
    return 1;
}

}  // namespace orvandel::inventory
