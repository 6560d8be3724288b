#include "inventory/loading/equipment_skills.h"

#include <array>
#include <optional>
#include <vector>

#include "inventory/cells/containers.h"
#include "inventory/definitions/suits.h"
#include "inventory/hub/services.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr std::array kWornContainers = {ContainerId::kEquipped, ContainerId::kGodSkillBag};
constexpr int32_t kAnnouncedSkill = 1;

/// Skills of one family differ only in their level.
constexpr bool AreOneFamily(int32_t first, int32_t second) {
    return first / 100 == second / 100;
}

bool CountsAsGain(EquipmentChange change) {
    return change == EquipmentChange::kPutOn || change == EquipmentChange::kRepaired;
}

/// The strongest skill of the family that other worn pieces give: `found` when one is at least as strong as
/// `skill_id`, else the best weaker one. Null when a worn cell holds an item without instance data.
struct WornFamily {
    bool found = false;
    int32_t best_weaker = 0;
};

std::optional<WornFamily> FindWornFamily(IContainerManager* item_system, IHostItem& item, int32_t skill_id) {
    WornFamily family;
    for (const ContainerId id : kWornContainers) {
        IItemContainer* container = ContainerOf(item_system, id);
        for (int32_t slot = 0; container && slot < container->GetCount(); ++slot) {
            IHostItem* other = container->GetItem(slot);
            if (!other || other == &item || !other->GetInstanceRecord()) continue;
            auto* equipment = ObjectOf<IEquipItem>(other);
            if (!equipment || !equipment->GetInstanceData()) return std::nullopt;
            const int32_t worn_skill = equipment->GetInstanceData().SkillId();
            if (!AreOneFamily(worn_skill, skill_id)) continue;
            if (worn_skill >= skill_id) {
                family = {.found = true, .best_weaker = 0};
                break;
            }
            if (worn_skill > family.best_weaker) family.best_weaker = worn_skill;
        }
    }
    return family;
}

}  // namespace

void EquipmentSkills::Announce(IHostItem& item, EquipmentChange change, bool quiet, int32_t learned) const {
    auto* equipment = ObjectOf<IEquipItem>(&item);
    const EquipData data = equipment ? equipment->GetInstanceData() : EquipData();
    if (!data) return;
    const Step step{quiet, learned};
    if (data.SkillId() > 0 && !AnnounceOwnSkill(item, data.SkillId(), change, step)) return;
    if (data.SuitId() > 0) AnnounceSuitSkills(data.SuitId(), change, step);
}

bool EquipmentSkills::AnnounceOwnSkill(IHostItem& item, int32_t skill_id, EquipmentChange change, Step step) const {
    const std::optional<WornFamily> family = FindWornFamily(services_.item_system, item, skill_id);
    if (!family) return false;
    if (family->found) return true;
    if (CountsAsGain(change)) {
        AnnounceSkill(skill_id, true, step, 0);
    } else {
        // Taking the piece off gives the best weaker skill of the family back.
        AnnounceSkill(skill_id, false, step, family->best_weaker);
    }
    return true;
}

void EquipmentSkills::AnnounceSuitSkills(int32_t suit_id, EquipmentChange change, Step step) const {
    const SuitBonuses bonuses(services_.resources, suit_id);
    if (!bonuses) return;
    IHaversack::IntList worn;
    hub_.QueryGroupItemsSimple(suit_id, nullptr, &worn, nullptr, nullptr, suit_options::kIntactOnly);
    const int pieces = static_cast<int>(worn.size());

    if (change == EquipmentChange::kRepaired) {
        if (pieces < SuitBonuses::kSteps) AnnounceSkill(bonuses.FirstSkill(pieces), true, step, 0);
        return;
    }
    if (pieces < 1 || pieces > SuitBonuses::kSteps) return;
    const bool gained = change == EquipmentChange::kPutOn;
    for (const int32_t skill_id : {bonuses.FirstSkill(pieces - 1), bonuses.SecondSkill(pieces - 1)}) {
        if (skill_id > 0) AnnounceSkill(skill_id, gained, step, 0);
    }
}

void EquipmentSkills::AnnounceSkill(int32_t skill_id, bool gained, Step step, int32_t previous) const {
    if (gained && step.learned != 0) {
        Send(skill_id, true);
        if (!step.quiet) OfferToNewArrivals(skill_id);
    } else {
        Send(skill_id, false);
    }
    if (previous > 0) Send(previous, true);
}

void EquipmentSkills::OfferToNewArrivals(int32_t skill_id) const {
    ISkillService* skills = services_.skills;
    if (!skills || !SkillRecord(skills->GetSkillRecord(skill_id)).IsActive()) return;
    const int32_t key = PlainSkillKey(skill_id);
    IItemContainer* bar = ContainerOf(services_.item_system, ContainerId::kShortcutBar);
    if (bar && bar->FindSlotById(ItemKind::kSkill, key, 0) != kNoSlot) return;

    ISkillEntry* entry = skills->FindSkillEntry(key, 1, 0);
    IHostItem* skill_item = entry ? entry->GetHostItem() : nullptr;
    IItemContainer* arrivals = ContainerOf(services_.item_system, ContainerId::kNewArrivals);
    NewArrivalOffers* new_arrivals = find_new_arrivals_ ? find_new_arrivals_() : nullptr;
    if (!skill_item || !arrivals || !new_arrivals) return;
    if (arrivals->FindSlotById(skill_item->GetKind(), skill_item->GetId(), 0) == kNoSlot) {
        new_arrivals->AddToNewArrivalBar(*skill_item);
    }
}

void EquipmentSkills::Send(int32_t skill_id, bool gained) const {
    hub_.SendEvent(events::kEquipmentSkill, kAnnouncedSkill, skill_id, gained ? 1 : 0, 0);
}

}  // namespace orvandel::inventory
