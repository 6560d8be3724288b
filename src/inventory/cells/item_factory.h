#pragma once

#include <cstdint>

#include "items/item_hub.h"

namespace orvandel::inventory {

struct Services;

/// Makes host items with their item objects, and has their icons downloaded.
class ItemFactory {
public:
    ItemFactory(items::ItemHub& hub, const Services& services) : hub_(hub), services_(services) {}

    /// Null when it cannot be made.
    IHostItem* Create(ItemKind kind, int32_t item_id) const;
    void RequestIcon(int32_t icon_id) const;

private:
    IHostItem* CreateWithObject(ItemKind kind, int32_t item_id) const;
    IHostItem* CreateSkill(int32_t item_id) const;
    bool DownloadsIcons() const;

    items::ItemHub& hub_;
    const Services& services_;
};

/// Destroys the objects of all the skills that lie in containers, while the skill service is still there.
void DetachSkillObjects(IContainerManager& item_system);

}  // namespace orvandel::inventory
