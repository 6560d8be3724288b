#pragma once

#include <cstdint>

#include "sdk/modules/item.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel {

/// A piece of equipment. Without its definition or its record, each operation gives a harmless default.
class IEquipItem : public IItem {
public:
    /// The equipment's type and subtype; -1 without a definition.
    virtual int GetDefinitionByte36() = 0;
    virtual int GetDefinitionShort37() = 0;
    virtual int GetGrade() = 0;
    /// The part of the avatar that shows it, or -1.
    virtual int GetPartIndex(int variant) = 0;
    /// The cell of the equipped container in which it is worn, or -1.
    virtual int GetEquipSlot() = 0;
    virtual int GetReservedValue() = 0;
    /// For the local player, or else for the current pet.
    virtual bool CanEquip(bool for_local_player, bool show_messages) = 0;
    virtual bool CanEquipNow(bool for_local_player, bool show_messages) = 0;
    /// Whether it has a free hole for a gem.
    virtual bool HasSpareAttrGroups() = 0;
    /// Whether it can be split.
    virtual bool TestGradeFlag765() = 0;
    virtual bool IsBound() = 0;
    /// False when wearing it would bind it.
    virtual bool TestBindFlag90() = 0;
    virtual int GetItemLevel() = 0;
    /// The refine level.
    virtual int GetInstanceLevel() = 0;
    virtual int GetRecordedLevel() = 0;
    /// The progress of its promotion, in percent.
    virtual int GetInstanceByte224() = 0;
    virtual int GetIdGroup() = 0;
    virtual bool HasDurability() = 0;
    /// Both in whole points.
    virtual int GetDurability() = 0;
    virtual int GetMaxDurability() = 0;
    virtual bool UsesDefaultDurability() = 0;
    /// The body type that may wear it; 0 for any.
    virtual int GetRequirementByte40() = 0;
    virtual EquipDefinition GetDefinition() = 0;
    virtual EquipData GetInstanceData() = 0;
    virtual bool IsNotExpired() = 0;
    virtual bool AlwaysTrue() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IEquipItem() = default;
};

/// An item of a kind that has no class of its own.
class IBaseItem : public IItem {
public:
    virtual bool IsBound() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IBaseItem() = default;
};

/// A flying mount.
class IBatRide : public IItem {
public:
    virtual bool IsBound() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IBatRide() = default;
};

/// A card, gem or stone.
class ICardItem : public IItem {
public:
    virtual int GetCardGrade() = 0;
    virtual bool IsBound() = 0;
    virtual CardDefinition GetDefinition() = 0;
    virtual CardData GetInstanceData() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~ICardItem() = default;
};

/// A consumable.
class IExpendItem : public IItem {
public:
    virtual bool IsTimeLeft() = 0;
    virtual bool IsBound() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IExpendItem() = default;
};

/// A pet.
class IPetItem : public IItem {
public:
    virtual int32_t GetTag() = 0;
    virtual void SetTag(int32_t tag) = 0;
    /// A mode outside 0 to 2, or a sub-mode outside 0 to 3, is ignored.
    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() = 0;
    virtual void SetSubMode(int32_t mode) = 0;
    virtual int32_t GetSubMode() = 0;
    virtual bool IsBound() = 0;
    virtual int GetInstanceShort92() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IPetItem() = default;
};

/// A mount.
class IRideItem : public IItem {
public:
    virtual bool IsTimeLeft() = 0;
    virtual bool IsBound() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IRideItem() = default;
};

/// A consumable that casts a skill.
class ISkillItem : public IItem {
public:
    virtual int32_t GetSkillId() = 0;
    virtual void SetTag(int32_t tag) = 0;
    virtual int32_t GetTag() = 0;
    virtual bool IsTimeLeft() = 0;
    virtual bool IsBound() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~ISkillItem() = default;
};

/// Stands in a panel's cell for the item in another cell.
class IRefItem : public IItem {
public:
    /// Also raises the target's link count, and copies its record and its guid.
    virtual void SetTarget(Cell cell) = 0;
    virtual void SetTargetInfo(ItemKind kind, IHostItem* target) = 0;
    /// The object of the item that the target cell holds now, or null.
    virtual IItem* GetTargetItem() = 0;
    virtual ItemKind GetTargetKind() = 0;
    virtual bool IsTarget(Cell cell) = 0;
    virtual ContainerId GetTargetContainer() = 0;
    virtual int32_t GetTargetSlot() = 0;
    /// The destructor's place, as in every item interface.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~IRefItem() = default;
};

/// A host item's object when it has that interface. Null for any other, and for no item.
template <class Interface>
Interface* ObjectOf(IHostItem* item) {
    return item ? dynamic_cast<Interface*>(item->GetItemObject()) : nullptr;
}

/// Both are missing views for no item.
inline ItemInstanceRecord RecordOf(IHostItem* item) {
    return ItemInstanceRecord(item ? item->GetInstanceRecord() : WritableBytes());
}

template <class Definition>
Definition DefinitionOf(IHostItem* item) {
    return Definition(item ? item->GetDefinition() : WritableBytes());
}

}  // namespace orvandel
