#pragma once

#include <cstdint>

#include "framework/tables.h"
#include "sdk/ids/item_kinds.h"

namespace orvandel::inventory {

/// The hub's data tables, in the order in which they are loaded. They stay until the hub is destroyed.
struct ItemTables {
    LoadedTable consumables;
    LoadedTable equipment;
    LoadedTable cards;
    LoadedTable pets;
    /// The player's skills and those of the magic treasures.
    LoadedTable skills;
    LoadedTable pet_levels;
    LoadedTable pet_pictures;
    LoadedTable attributes;
    LoadedTable attribute_presets;
    LoadedTable auxiliary_items;
    LoadedTable item_sets;
    LoadedTable item_sounds;

    Table titles;
    Table flying_mounts;
    /// The prompts and the tracking that go with the use of some items.
    Table item_uses;
    Table record_texts;
    Table reserves;
};

/// An id's kind, and its row in the table of that kind. The row may be missing.
struct Definition {
    ItemKind kind = ItemKind::kConsumable;
    WritableBytes row;
};

struct ItemCategory {
    int32_t category = 0;
    int32_t subtype = 0;
};

/// What the data tables know about an item id.
class ItemDefinitions {
public:
    /// Loads nothing unless both services are there.
    void Load(IRecordLoader* loader, IResourceMgr* resources);

    const ItemTables& Tables() const { return tables_; }
    Table GetDefinitionTable(ItemKind kind) const;
    static int32_t RecordSize(ItemKind kind);

    ItemKind KindOf(int32_t item_id) const { return Find(item_id).kind; }
    Definition Find(int32_t item_id) const;
    ItemCategory CategoryOf(int32_t item_id) const;
    int32_t SubtypeOf(int32_t item_id) const;

    /// Both leave their outputs alone when the id has no consumable's definition.
    void GetIconAndResource(int32_t item_id, int32_t* icon_id, int32_t* second_resource) const;
    void GetResourceIds(int32_t item_id, int32_t* first, int32_t* second) const;

private:
    ItemTables tables_;
};

/// The kinds of the consumable layout whose category, subtype and stack limit count.
constexpr bool IsPlainItemKind(ItemKind kind) {
    using enum ItemKind;
    return kind == kConsumable || kind == kTaskItem || kind == kMaterial || kind == kSkillItem || kind == kMount ||
           kind == kTrump;
}

/// Every kind without a layout of its own is read as a consumable.
int32_t SubtypeByLayout(ItemKind kind, ByteView definition);

}  // namespace orvandel::inventory
