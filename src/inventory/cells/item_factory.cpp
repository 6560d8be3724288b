/*
 * Creates host items in two ways: skills through the skill service, other kinds through the item
 * hub. Create then asks for the icon if the downloader is ready. DetachSkillObjects works at the
 * other end of a skill item's life and releases the item objects while the host items stay in
 * their cells.
 */
#include "inventory/cells/item_factory.h"

#include <algorithm>

#include "inventory/cells/containers.h"
#include "inventory/hub/services.h"
#include "items/item_factory.h"
#include "items/item_facts.h"
#include "sdk/client/network.h"
#include "sdk/client/skills.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr uint32_t kFirstIconImage = 0xCA0000;
constexpr int32_t kIconPriority = 25;
constexpr int32_t kNoIcon = -1;
/// The state of a skill that the player has no entry for.
constexpr int32_t kDefaultSkillState = 2;

int32_t IconIdOf(ItemKind kind, ByteView definition) {
    return definition ? items::FactsOf(kind, definition).icon_id : kNoIcon;
}

}  // namespace

IHostItem* ItemFactory::Create(ItemKind kind, int32_t item_id) const {
    IHostItem* item = kind == ItemKind::kSkill ? CreateSkill(item_id) : CreateWithObject(kind, item_id);
    if (item && DownloadsIcons()) RequestIcon(IconIdOf(kind, item->GetDefinition()));
    return item;
}

IHostItem* ItemFactory::CreateWithObject(ItemKind kind, int32_t item_id) const {
    IHostItem* item = items::CreateItemWithObject(hub_, kind, item_id);
    const bool is_task_item = kind == ItemKind::kTaskItem;
    if (!item || !(is_task_item || kind == ItemKind::kMount || kind == ItemKind::kFlyingMount)) return item;

    // The definition that the hub holds for the id replaces the one from creation; if it holds
    // none, the item is returned as it was made.
    if (const WritableBytes definition = hub_.Haversack().GetItemDefinition(item_id)) {
        item->SetDefinition(definition, is_task_item ? ConsumableDefinition::kSize : 0);
    }
    return item;
}

IHostItem* ItemFactory::CreateSkill(int32_t item_id) const {
    if (!services_.skills) return nullptr;
    const int32_t key = SkillKey(item_id);
    ISkillEntry* known = services_.skills->FindSkillEntry(key, 1, 0);
    // The last two digits of the id are the level: 12345607 gives 7, and 12345600 gives 0, which
    // max raises to 1. This counts only when the player has no entry for the skill. The unsigned
    // cast keeps the remainder from being negative.
    const auto level_in_id = static_cast<int32_t>(static_cast<uint32_t>(item_id) % 100);
    const int32_t level = known ? known->GetCurrentIndex() : std::max(level_in_id, 1);
    const WritableBytes definition = known ? known->GetRecord() : hub_.Haversack().GetItemDefinition(item_id);
    // No entry is created without a definition, so the early return leaves nothing to destroy.
    ISkillEntry* entry = definition ? services_.skills->CreateSkillEntry(key) : nullptr;
    if (!entry) return nullptr;

    entry->Setup(level, definition);
    entry->SetIdSuffix(level);
    entry->SetState(known ? known->GetState() : kDefaultSkillState);
    IHostItem* item = entry->GetHostItem();
    if (item) {
        item->SetDefinition(definition, 0);
    } else {
        // Without a host item the caller has no way to reach the entry, so it is destroyed here.
        entry->Destroy();
    }
    return item;
}

void ItemFactory::RequestIcon(int32_t icon_id) const {
    if (!DownloadsIcons()) return;
    // The cut to 16 bits keeps the icon id out of the upper part: 0x0123 gives 0xCA0123.
    services_.icon_downloader->RequestImage(kFirstIconImage | static_cast<uint16_t>(icon_id), kIconPriority);
}

bool ItemFactory::DownloadsIcons() const {
    return services_.icon_downloader && services_.icon_downloader->IsReady();
}

void DetachSkillObjects(IContainerManager& item_system) {
    const auto detach = [](IHostItem& item, int32_t /*slot*/) {
        if (item.GetKind() != ItemKind::kSkill || !item.GetItemObject()) return;
        item.GetItemObject()->Release();
        // The host item stays in its cell, so it must not keep a pointer to the object that was
        // just released.
        item.SetItemObject(nullptr);
    };
    for (int32_t number = 0; number < kContainerCount; ++number) {
        const ContainerId id{number};
        for (int32_t owner = 0; owner < item_system.GetContainerCount(id); ++owner) {
            ForEachItem(item_system.GetContainer(id, owner), detach);
        }
    }
    item_system.EndEnumeration();
}

}  // namespace orvandel::inventory
