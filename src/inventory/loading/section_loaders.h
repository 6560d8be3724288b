#pragma once

#include "sdk/bytes.h"
#include "sdk/modules/haversack.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {

class EquipmentSkills;
class ItemDefinitions;
struct HubState;
struct Services;

/// Applies the sections of an item reply to the bag, the worn equipment and the shortcut bar, and tells the rest of
/// the system what has changed. Each gives whether anything was applied; a section too short for its count changes
/// nothing.
class SectionLoaders {
public:
    SectionLoaders(IHaversack& hub, const Services& services, HubState& state, const ItemDefinitions& definitions,
                   const EquipmentSkills& skills)
        : hub_(hub), services_(services), state_(state), definitions_(definitions), skills_(skills) {}

    bool LoadBagSection(ByteView data) const;
    bool LoadEquipmentSection(ByteView data) const;
    bool LoadShortcutSection(ByteView data) const;

private:
    /// Whether the record changed the cell: it does not when its item cannot be made.
    bool PutBagRecord(IItemContainer& bag, ItemInstanceRecord record) const;
    void PutOnRecord(IItemContainer& worn, IHostItem* old, ItemInstanceRecord record) const;
    void TakeOff(IItemContainer& worn, IHostItem* old, int32_t slot) const;
    void UpdateWornItem(IHostItem& item, ItemInstanceRecord record) const;
    void ClearShortcut(IItemContainer& bar, int32_t cell) const;
    void PutSkillShortcut(IItemContainer& bar, int32_t cell, int32_t skill_key) const;
    bool PutItemShortcut(IItemContainer& bar, int32_t cell, int type, int32_t item_id) const;

    IHaversack& hub_;
    const Services& services_;
    HubState& state_;
    const ItemDefinitions& definitions_;
    const EquipmentSkills& skills_;
};

/// Hands an item a copy of a record, and the record's guid.
void TakeRecord(IHostItem& item, ItemInstanceRecord record);

}  // namespace orvandel::inventory
