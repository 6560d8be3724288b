#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A piece of equipment. The equipment library calls it across the library boundary.
class CEquipItem final : public ItemObject<IEquipItem> {
public:
    /// An id without a definition gets that of the plainest piece.
    static constexpr int32_t kFallbackId = 10101000;

    /// Stays unattached without the table of equipment.
    CEquipItem(ItemHub& hub, int32_t item_id);

    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t elapsed_ms) override;
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;
    void GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) override;

    int GetDefinitionByte36() override;
    int GetDefinitionShort37() override;
    int GetGrade() override;
    int GetPartIndex(int variant) override;
    int GetEquipSlot() override;
    int GetReservedValue() override { return 0; }
    bool CanEquip(bool for_local_player, bool show_messages) override;
    bool CanEquipNow(bool for_local_player, bool show_messages) override;
    bool HasSpareAttrGroups() override;
    bool TestGradeFlag765() override;
    bool IsBound() override { return ItemCore::IsBound(); }
    bool TestBindFlag90() override;
    int GetItemLevel() override;
    int GetInstanceLevel() override;
    int GetRecordedLevel() override;
    int GetInstanceByte224() override;
    int GetIdGroup() override;
    bool HasDurability() override;
    int GetDurability() override;
    int GetMaxDurability() override;
    bool UsesDefaultDurability() override;
    int GetRequirementByte40() override;
    EquipDefinition GetDefinition() override { return EquipDefinition(Definition()); }
    EquipData GetInstanceData() override;
    bool IsNotExpired() override;
    bool AlwaysTrue() override { return true; }

private:
    /// Why the item cannot be put on; the client's texts.
    enum class Refusal : int32_t {
        kBodyType = 20001,
        kClass = 20002,
        kLevel = 20003,
        kUniqueWorn = 20006,
        kBroken = 20115,
    };

    /// How a cell shows the item: as it is, marked as unusable, or greyed where its stack is empty.
    enum class CellLook { kUsable, kUnusable, kEmpty };

    void OnExpired() override;
    CellLook LookInCell(const CellDrawRecord& cell, int32_t count, int32_t cell_state, ContainerId container,
                        bool quick_draw);
    std::optional<Refusal> RefusalToEquip(bool for_local_player);
    /// True when another piece with this id, of those that may be worn once, is worn.
    bool IsWornElsewhere(const ItemServices& services);
    static std::optional<Refusal> RefusalForPlayer(ItemHub& hub, EquipDefinition definition, IActor* player);
    bool IsWorn();
    /// The refine bonus and the other values of the record hold only when the record carries values of its own.
    bool HasOwnValues() const { return Record().HasOwnValues(); }
};

}  // namespace orvandel::items
