/*
 * Narrows the hub to what item objects need, by passing their calls on to the definitions, the
 * drawing code and the list of timed items. It keeps no data of its own, so an item that registers
 * here changes the same list that the hub uses.
 */
#pragma once

#include "inventory/definitions/item_definitions.h"
#include "inventory/drawing/cell_art.h"
#include "inventory/fashion/fashion_attributes.h"
#include "inventory/hub/services.h"
#include "inventory/tracking/timed_items.h"
#include "items/item_hub.h"

namespace orvandel::inventory {

/// The side of the hub that the item objects see.
class HubForItems final : public items::ItemHub {
public:
    HubForItems(IHaversack& hub, const Services& services, const ItemDefinitions& definitions, const CellArt& art,
                TimedItemList& timed_items)
        : hub_(hub), services_(services), definitions_(definitions), art_(art), timed_items_(timed_items) {}

    IHaversack& Haversack() override { return hub_; }
    // Returns the hub's own services seen as `ItemServices`, which relies on `Services` being
    // usable as that type.
    const items::ItemServices& GetItemServices() const override { return services_; }

    Table GetDefinitionTable(ItemKind kind) const override { return definitions_.GetDefinitionTable(kind); }
    Table GetReserveTable() const override { return definitions_.Tables().reserves; }
    Table GetEssenceAttributeTable() const override { return definitions_.Tables().attributes.Get(); }
    Table GetEssencePresetTable() const override { return definitions_.Tables().attribute_presets.Get(); }
    const char* FashionAttrColorCode(int32_t attribute, int32_t value) const override {
        return inventory::FashionAttrColorCode(attribute, value);
    }

    // Registering has a counterpart: an item must be taken off the list before it is destroyed.
    void RegisterTimedItem(IItem* item) override { timed_items_.RegisterTimedItem(item); }
    void UnregisterTimedItem(const IItem* item) override { timed_items_.UnregisterTimedItem(item); }

    void CenterImageOverRect(IItemImage& image, const Rect& rect, bool pressed, Color tint) const override {
        art_.CenterImageOverRect(image, rect, pressed, tint);
    }
    void CenterTextOverRect(const Rect& rect) const override { art_.CenterTextOverRect(rect); }
    void DrawGreyOverlay(const Rect& rect) const override { art_.DrawGreyOverlay(rect); }

private:
    // These are references, so the objects must outlive this one; `CHaversack` ensures it by
    // declaring them earlier.
    IHaversack& hub_;
    const Services& services_;
    const ItemDefinitions& definitions_;
    const CellArt& art_;
    TimedItemList& timed_items_;
};

}  // namespace orvandel::inventory
