#pragma once

#include "host/services/data_tables.h"
#include "items/item_hub.h"
#include "tests/kit/item_test.h"

namespace orvandel {

/// The side of the hub that descriptions see, over the stand-in client's services and the loaded hub.
class DescriptionHub final : public items::ItemHub {
public:
    DescriptionHub(IHaversack& hub, const items::ItemServices& services) : hub_(hub), services_(services) {}

    IHaversack& Haversack() override { return hub_; }
    const items::ItemServices& GetItemServices() const override { return services_; }

    Table GetDefinitionTable(ItemKind /*kind*/) const override { return {}; }
    Table GetReserveTable() const override { return &reserves; }
    Table GetEssenceAttributeTable() const override { return has_attribute_table ? &attributes : nullptr; }
    Table GetEssencePresetTable() const override { return &presets; }
    const char* FashionAttrColorCode(int32_t /*attribute*/, int32_t /*value*/) const override { return "/C99"; }

    void RegisterTimedItem(IItem* /*item*/) override {}
    void UnregisterTimedItem(const IItem* /*item*/) override {}
    void CenterImageOverRect(IItemImage& /*image*/, const Rect& /*rect*/, bool /*pressed*/,
                             Color /*tint*/) const override {}
    void CenterTextOverRect(const Rect& /*rect*/) const override {}
    void DrawGreyOverlay(const Rect& /*rect*/) const override {}

    mutable host::RecordTable reserves;
    mutable host::RecordTable attributes;
    mutable host::RecordTable presets;
    bool has_attribute_table = true;

private:
    IHaversack& hub_;
    const items::ItemServices& services_;
};

/// Items described as their tooltips describe them, by a player of level 20. Texts are compared in UTF-8.
class DescriptionTest : public ItemTest {
protected:
    void SetUp() override;
    /// What the hub must know when it starts, such as the pieces of suits.
    virtual void DefineBeforeStart() {}

    std::string Describe(IHostItem* item);
    /// Puts the item into the next free bag cell first.
    std::string Describe(const Consumable& row, ByteView record = ItemRecord());
    /// An item without an instance record.
    std::string DescribeUnrecorded(const Consumable& row);

    /// The hub's services as the stand-in client offers them; a test may take one away before it describes.
    items::ItemServices services;
    std::unique_ptr<DescriptionHub> descriptions;

private:
    int next_slot_ = 0;
};

}  // namespace orvandel
