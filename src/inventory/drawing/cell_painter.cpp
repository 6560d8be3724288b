/*
 * Draws one cell in layers: background or lock, position frame, storage label, icon, cooldown and
 * highlight. OnCellDraw runs the steps in that order, and several of them can end the drawing
 * early by their return value. The icon itself is left to IconPainter, while this class decides
 * which item a cell shows and what goes around it. The same record passes through all the steps,
 * and some of them change its slot or rectangle for those that follow. Drawing can also change a
 * bar, since a shortcut holding a bare skill key is replaced by a real skill item on the way.
 */
#include "inventory/drawing/cell_painter.h"

#include <array>

#include "framework/numbers.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/skill_groups.h"
#include "inventory/drawing/cell_art.h"
#include "inventory/drawing/cell_effects.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "sdk/client/input_state.h"
#include "sdk/client/skills.h"
#include "sdk/client/time_source.h"
#include "sdk/client/trade.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kSampleItemId = 20200380;
constexpr uint32_t kPositionFrameMs = 50;
/// The pet window shows its second cell once more under this number.
constexpr int32_t kRepeatedPetSlot = 10;

/// Their modules draw the items themselves. Every cell asks, so the answer is looked up by the container's number.
constexpr auto kDrawnElsewhere = [] {
    // The table is built at compile time, so a listed number that is not below kContainerCount
    // stops the build.
    std::array<bool, kContainerCount> drawn{};
    for (const int32_t id : {8, 9, 45, 46, 51, 52, 68, 82, 83, 110, 111}) drawn[id] = true;
    return drawn;
}();

// The index check comes first because a record may carry a container number outside the table.
bool IsDrawnElsewhere(ContainerId id) {
    return IsIndexOf(ToNumber(id), kDrawnElsewhere) && kDrawnElsewhere[ToNumber(id)];
}

// True for 20,000,000 to 29,999,999: the sample id 20200380 divides to 2.
constexpr bool IsConsumableId(int32_t id) {
    return id / 10'000'000 == 2;
}

bool IsBar(ContainerId id) {
    return id == ContainerId::kShortcutBar || id == containers::kTrumpSkills || id == containers::kTrumpBar;
}

// Slots count from 0, so the slot equal to max_cells is the first one beyond the bag.
bool IsBeyond(const ExpandableBag& bag, Cell cell) {
    return cell.container == bag.shown_in && cell.slot >= bag.max_cells;
}

/// Backgrounds are one pixel larger than their cell on each side.
Point BackgroundOrigin(const CellDrawRecord& record) {
    return record.rect.Origin() + Point{-1, -1};
}

}  // namespace

CellPainter::CellPainter(IHaversack& hub, const Services& services, const HubState& state,
                         const ItemDefinitions& definitions, const CellArt& art, CellEffects& effects)
    : hub_(hub),
      services_(services),
      state_(state),
      art_(art),
      effects_(effects),
      icons_(hub, services, definitions, art, effects) {}

// Returns kHandled only for slots past the end of an expandable bag; every other way out passes
// the record on. A drag image of the god skill bag is exempt from that test, as it is from the
// background.
int CellPainter::OnCellDraw(CellDrawRecord& record) {
    if (!services_.item_system) return kPassOn;
    Cell& cell = record.cell;
    Cell drag_source;
    const bool dragging = services_.ui.script_host && services_.ui.script_host->QueryDragCell(&drag_source);
    const bool is_drag_source = dragging && drag_source == cell;

    if (IsBeyond(kMainBag, cell) || (IsBeyond(kGodSkillBag, cell) && !record.IsDragImage())) return kHandled;
    // A closed cell ends here, before any item is looked up. So does a displaced shortcut, whose
    // icon has then already been drawn.
    if (!DrawBackground(record) || DrawDisplacedShortcut(record, dragging)) return kPassOn;
    if (!is_drag_source) DrawPositionFrame(record);
    if (ToNumber(cell.container) < 0 || cell.slot < 0) return kPassOn;

    const bool is_pet_cell = cell.container == ContainerId::kPets || cell.container == containers::kPetSkills;
    // `cell` is a reference into the record, so the slot stays 1 for everything that reads the
    // record from here on. The position frame above was still tested against the slot as it came
    // in.
    if (is_pet_cell && cell.slot == kRepeatedPetSlot) cell.slot = 1;

    IItemContainer* container = hub_.GetContainer(cell.container);
    // A missing container counts as an empty cell here, so a locked page gets its label in both
    // cases.
    if (!container || !container->GetItem(cell.slot)) DrawStorageLabel(record);
    if (container && !IsDrawnElsewhere(cell.container)) {
        if (!DrawItem(record, *container, is_drag_source)) return kPassOn;
        if (cell.container == ContainerId::kShortcutBar && !record.IsDragImage()) {
            DrawShortcutExtras(record.rect, container->GetItem(cell.slot));
        }
    }
    // Uses the member and not SampleItem(), so drawing never creates the item. Until SampleItem()
    // has been called the pointer is null, and DrawPlain then draws nothing.
    if (cell.container == containers::kSample) icons_.DrawPlain(record, sample_item_.get());
    return kPassOn;
}

void CellPainter::OnWindowMessage(const DrawRecord& record) const {
    if (record.kind == DrawKind::kWorldOverlay && state_.ground_use.IsPending()) effects_.DrawTargetingCursor();
}

IHostItem* CellPainter::SampleItem() {
    // If creation fails the member stays null, and the next call tries again.
    if (!sample_item_) sample_item_.reset(hub_.CreateItemById(kSampleItemId));
    return sample_item_.get();
}

bool CellPainter::DrawBackground(const CellDrawRecord& record) const {
    const ContainerId id = record.cell.container;
    if (id == kMainBag.shown_in) return DrawBagCell(record, kMainBag, state_.offered_bag_cells);
    if (id == kGodSkillBag.shown_in) {
        return record.IsDragImage() || DrawBagCell(record, kGodSkillBag, state_.offered_god_skill_cells);
    }
    if (id == containers::kUnlocking || (id == ContainerId::kMounts && !record.IsDragImage())) {
        art_.Draw(CellImage::kBackground, BackgroundOrigin(record));
    }
    return true;
}

bool CellPainter::DrawBagCell(const CellDrawRecord& record, const ExpandableBag& bag, int32_t offered_cells) const {
    IItemContainer* cells = hub_.GetContainer(bag.held_in);
    // Without the container or either image the cell counts as open, so its item is still drawn.
    if (!cells || !art_.Get(CellImage::kBackground) || !art_.Get(CellImage::kLock)) return true;

    const int32_t to_buy = bag.CellsToBuy(record.cell.slot, cells->GetCount());
    // Zero cells to buy means that the slot is already owned.
    if (to_buy == 0) {
        if (!record.IsDragImage()) art_.Draw(CellImage::kBackground, BackgroundOrigin(record));
        return true;
    }
    // A cell that is not owned but lies before the first one for sale gets no lock; it is closed
    // all the same.
    if (record.cell.slot >= bag.first_for_sale) {
        // Lights up the cells that the current offer would open: with 3 offered, those that need
        // 1, 2 or 3 purchases. The highlight is drawn before the lock so that the lock stays on
        // top.
        if (to_buy <= offered_cells) art_.Draw(CellImage::kLargeHighlight, BackgroundOrigin(record));
        art_.Draw(CellImage::kLock, BackgroundOrigin(record));
    }
    return false;
}

// Handles the drag image of a shortcut that was pushed out of its place. The id is tried first as
// a skill the player knows, then as an item of the skill kind. True means that the icon is drawn
// and OnCellDraw should stop.
bool CellPainter::DrawDisplacedShortcut(const CellDrawRecord& record, bool dragging) const {
    const int32_t id = state_.displaced_shortcut.id;
    if (record.cell != DisplacedShortcut::kCell || !record.IsDragImage() || id <= 0) return false;

    if (ISkillEntry* skill = FindSkill(id)) {
        icons_.DrawPlain(record, skill->GetHostItem());
        return true;
    }
    IHostItem* item = nullptr;
    hub_.FindFirstItemDefault(id, &item, nullptr);
    if (item && item->GetItemObject() && item->GetKind() == ItemKind::kSkillItem) {
        icons_.DrawPlain(record, item);
        return true;
    }
    // The id matches neither a skill nor a skill item, so the cursor is not left holding something
    // that cannot be shown.
    if (dragging) services_.ui.ResetCursor();
    return false;
}

void CellPainter::DrawPositionFrame(const CellDrawRecord& record) const {
    const int32_t position = state_.pressed.position;
    if (position == kNoSlot || record.cell.slot != position || !ShowsWornEquipment(record.cell.container)) return;
    IImage* image = art_.Get(CellImage::kPositionFrame);
    // The frame count is the divisor below, so zero must not get through.
    if (!image || image->GetFrameCount() <= 0) return;

    const uint32_t now = services_.frame_clock ? services_.frame_clock->GetTimeMs() : 0;
    // Each frame lasts 50 ms. With 10 frames, a time of 1230 gives 24 and then frame 4. Without a
    // clock the first frame stands still.
    const uint32_t frame = now / kPositionFrameMs % static_cast<uint32_t>(image->GetFrameCount());
    image->Draw(record.rect.Origin() + Point{-3, -3}, static_cast<int32_t>(frame));
}

void CellPainter::DrawStorageLabel(const CellDrawRecord& record) const {
    if (!IsStoragePage(record.cell.container) || !services_.portable_storage) return;
    const int32_t page = ToNumber(record.cell.container) - ToNumber(ContainerId::kStorageFirstPage);
    if (services_.portable_storage->IsPageLocked(page)) art_.CenterLabelOverRect(record.rect);
}

bool CellPainter::DrawItem(CellDrawRecord& record, IItemContainer& container, bool is_drag_source) {
    const ContainerId id = record.cell.container;
    IHostItem* item = container.GetItem(record.cell.slot);
    // A skill on the shortcut bar is shown through the item of the player's own skill entry, where
    // there is one. That item may be null, which is why the null check comes after this.
    if (item && id == ContainerId::kShortcutBar && item->GetKind() == ItemKind::kSkill) {
        if (ISkillEntry* skill = FindSkill(item->GetId())) item = skill->GetHostItem();
    }
    if (!item || !item->GetItemObject()) return true;
    // May shift the record's rectangle for a pressed drag image, so the cooldown drawn below moves
    // along with the icon.
    if (!icons_.Draw(record, *item)) return false;
    if (record.WantsPlainIcon()) return true;

    if (IsBar(id)) DrawBarCooldown(record, container, *item);
    if (id == ContainerId::kBag) {
        if (!item->GetDefinition()) return false;
        const bool is_consumable = LayoutOf(item->GetKind()) == DefinitionLayout::kConsumable;
        // Consumables that teach a skill get no cooldown sweep. The kind is tested first because
        // only the consumable layout may be read as a ConsumableDefinition.
        if (!is_consumable || !DefinitionOf<ConsumableDefinition>(item).TeachesSkill()) {
            DrawCooldown(record.rect, hub_.GetItemCooldownId(item->GetId()));
        }
    }
    if (IsBagOrStorage(id) && !is_drag_source && services_.input &&
        record.rect.Contains(services_.input->GetCursorPos())) {
        art_.DrawHighlight(record.rect);
    }
    return true;
}

// Bars mix several sorts of id, tested in turn: a consumable uses its item's cooldown, a full
// skill id is its own cooldown id, and a bare skill key asks the player's skill entry. An id
// without a skill key draws nothing.
void CellPainter::DrawBarCooldown(const CellDrawRecord& record, IItemContainer& bar, IHostItem& shown) const {
    const int32_t id = shown.GetId();
    if (IsConsumableId(id)) return DrawCooldown(record.rect, hub_.GetItemCooldownId(id));
    if (IsSkillId(id)) return DrawCooldown(record.rect, id);
    if (SkillKey(id) == 0) return;

    if (shown.GetKind() != ItemKind::kSkill) return ReplaceBySkill(bar, record.cell.slot, id);
    if (ISkillEntry* skill = FindSkill(id)) DrawCooldown(record.rect, skill->GetCooldownId());
}

/// The server's shortcuts name a skill by its bare key, which at first makes an item of the wrong kind.
void CellPainter::ReplaceBySkill(IItemContainer& bar, int32_t slot, int32_t skill_key) const {
    // Builds the id of the skill's first level. Keys below 100,000 take three more digits and
    // longer ones two: 12345 becomes 12345001, and 371012 becomes 37101201.
    const int32_t first_level_id = skill_key * (skill_key < 100'000 ? 1000 : 100) + 1;
    IHostItem* skill = hub_.CreateItem(ItemKind::kSkill, first_level_id);
    // The new item is made before the old one is cleared, so a failure leaves the shortcut as it
    // was.
    if (!skill) return;
    if (IItem* object = skill->GetItemObject()) object->MakeStateImage(ItemImageState::kNormal);
    bar.ClearCell(slot);
    bar.SetCell(slot, skill, 1);
}

void CellPainter::DrawCooldown(const Rect& rect, int32_t cooldown_id) const {
    // Callers may pass whatever cooldown id they were given; one that is not a skill id is dropped
    // here.
    if (!IsSkillId(cooldown_id) || !services_.skills) return;
    if (ICoolDownMgr2* cooldowns = hub_.GetCoolDownMgr()) {
        cooldowns->CooldownSweepDrawAlt(rect, cooldown_id, services_.skills->GetSkillOwner(cooldown_id));
    }
}

void CellPainter::DrawShortcutExtras(const Rect& rect, IHostItem* item) const {
    if (!state_.player_skills || !item || !item->GetItemObject()) return;
    // Zero is ruled out first, so that a missing cooldown id cannot match a current key of zero.
    const auto frame_if_current = [&](int32_t cooldown_id) {
        if (cooldown_id != 0 && cooldown_id == state_.player_skills->GetCurrentKey()) {
            art_.Draw(CellImage::kCurrentSkillFrame, rect.Origin());
        }
    };
    if (item->GetKind() == ItemKind::kSkillItem) return frame_if_current(ClientSkillOfItem(services_, item->GetId()));

    ISkillEntry* skill = item->GetKind() == ItemKind::kSkill ? FindSkill(item->GetId()) : nullptr;
    if (!skill) return;
    frame_if_current(skill->GetCooldownId());
    // A skill that is linked to an item also shows how many of that item the player has.
    if (const int32_t consumed_id = SkillRecord(skill->GetRecord()).LinkedItemId(); consumed_id > 0) {
        art_.DrawCountNumber(rect, hub_.FindItemAnywhere(consumed_id), colors::kWhite, true);
    }
}

ISkillEntry* CellPainter::FindSkill(int32_t key) const {
    return services_.skills ? services_.skills->FindSkillEntry(key, 1, 0) : nullptr;
}

}  // namespace orvandel::inventory
