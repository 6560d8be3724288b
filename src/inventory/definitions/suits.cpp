/*
 * Works out which pieces of a suit are worn and which bonuses follow from their number. Build
 * groups the equipment ids by suit and must run before Query. Query collects the worn ids from the
 * player's own equipment or from the viewed player's record, adds the dragged piece, and lets
 * AddBonuses turn the count into attributes and skills. The callers' lists are added to along the
 * way and are not cleared.
 */
#include "inventory/definitions/suits.h"

#include <algorithm>
#include <utility>

#include "framework/tables.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/outputs.h"
#include "inventory/hub/services.h"
#include "sdk/client/info_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

using Ids = std::vector<int32_t>;

constexpr TableId kEquipmentTable{9};
constexpr TableId kSuitTable{24};

/// One of the things that the player who is being looked at wears.
class ViewedPiece {
public:
    static constexpr size_t kSize = 288;

    static Entries<ViewedPiece> AllOf(ByteView viewed_player) {
        return viewed_player.Entries<ViewedPiece>(6346, kEquippedSlots, kEquippedSlots);
    }

    explicit ViewedPiece(ByteView bytes) : bytes_(bytes) {}
    int32_t ItemId() const { return bytes_.I32(0); }

private:
    ByteView bytes_;
};

bool Contains(const Ids& ids, int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

void Append(Ids* list, int32_t value) {
    if (list) list->push_back(value);
}

void AddOwnPieces(IItemContainer& equipped, const Ids& members, bool intact_only, Ids& worn) {
    for (const int32_t id : members) {
        // Each member id is looked up once, so two worn copies of it add one entry.
        const int32_t slot = equipped.FindSlotById(ItemKind::kEquipment, id);
        if (slot == kNoSlot) continue;
        IHostItem* item = equipped.GetItem(slot);
        const bool intact = item && ItemInstanceRecord(item->GetInstanceRecord()).Equip().Durability() > 0;
        // Without intact_only a piece counts whatever its durability; with it, the durability must
        // be above 0.
        if (intact || !intact_only) worn.push_back(id);
    }
}

void AddBonuses(const SuitBonuses& bonuses, size_t worn_pieces, const SuitLists& lists) {
    for (int step = 0; step < SuitBonuses::kSteps; ++step) {
        // Step 0 stands for one piece, so three worn pieces reach steps 0, 1 and 2, and more than
        // six reach no further than step 5. The comparison is between a signed and an unsigned
        // number, hence cmp_less.
        if (std::cmp_less(step, worn_pieces)) {
            Append(lists.reached_attributes, bonuses.Attribute(step));
            Append(lists.reached_skills, bonuses.FirstSkill(step));
            Append(lists.reached_skills, bonuses.SecondSkill(step));
        }
        // These two lists get all six steps, reached or not, so an index in them is the step.
        Append(lists.attributes, bonuses.Attribute(step));
        Append(lists.first_skills, bonuses.FirstSkill(step));
    }
}

}  // namespace

SuitBonuses::SuitBonuses(IResourceMgr* resources, int32_t suit_id)
    : row_(FindTableRow(resources, kSuitTable, suit_id)) {}

void Suits::Build() {
    members_.clear();
    const Table equipment(services_.resources, kEquipmentTable);
    for (int32_t i = 0; i < equipment.GetRowCount(); ++i) {
        const EquipDefinition def(equipment.GetRow(i));
        // Ids of 0 or below mean that the piece belongs to no suit.
        if (def.SuitId() > 0) members_[def.SuitId()].push_back(def.Id());
    }
}

bool Suits::Query(int32_t suit_id, const SuitLists& lists, int32_t options) const {
    IItemContainer* equipped = ContainerOf(services_.item_system, ContainerId::kEquipped);
    const auto suit = members_.find(suit_id);
    // The player's own container is required even when another player is being viewed.
    if (suit == members_.end() || !equipped) return false;
    const Ids& members = suit->second;
    // Members go to the front of the caller's list, unlike the other results, which go to the end.
    if (lists.members) lists.members->insert(lists.members->begin(), members.begin(), members.end());

    Ids spare;
    // The count is needed even if the caller does not want the ids, so a local list takes their
    // place. A list from the caller should arrive empty, since its whole size is taken as the
    // number of worn pieces.
    Ids& worn = OrSpare(lists.worn, spare);
    if ((options & suit_options::kViewedPlayer) == 0) {
        AddOwnPieces(*equipped, members, (options & suit_options::kIntactOnly) != 0, worn);
    } else if (!AddViewedPieces(members, worn)) {
        return false;
    }
    AddDraggedPiece(members, worn);

    // A suit without a bonus row still succeeds, with the members and worn pieces filled in.
    if (const SuitBonuses bonuses{services_.resources, suit_id}) AddBonuses(bonuses, worn.size(), lists);
    return true;
}

bool Suits::AddViewedPieces(const Ids& members, Ids& worn) const {
    const ByteView viewed = services_.ui.info ? services_.ui.info->GetViewedPlayerRecord() : ByteView();
    for (const int32_t id : members) {
        for (const ViewedPiece piece : ViewedPiece::AllOf(viewed)) {
            if (piece.ItemId() == id) worn.push_back(id);
        }
    }
    // False means that there is no viewed record, not that no piece matched.
    return static_cast<bool>(viewed);
}

void Suits::AddDraggedPiece(const Ids& members, Ids& worn) const {
    Cell dragged;
    if (!services_.ui.script_host || !services_.ui.script_host->QueryDragCell(&dragged)) return;
    IHostItem* item = services_.item_system->GetCell(dragged);
    if (!item || item->GetKind() != ItemKind::kEquipment) return;
    // A piece that is dragged while still listed as worn must not be counted twice.
    if (Contains(members, item->GetId()) && !Contains(worn, item->GetId())) worn.push_back(item->GetId());
}

}  // namespace orvandel::inventory
