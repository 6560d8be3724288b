#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/ids/item_kinds.h"
#include "sdk/records/attribute.h"
#include "sdk/records/record_view.h"

namespace orvandel {

/// Which of the definition layouts a kind of item has.
enum class DefinitionLayout { kNone, kEquipment, kConsumable, kFlyingMount, kPet, kCard, kTrump };

constexpr DefinitionLayout LayoutOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::kEquipment: return DefinitionLayout::kEquipment;
        case ItemKind::kFlyingMount: return DefinitionLayout::kFlyingMount;
        case ItemKind::kPet: return DefinitionLayout::kPet;
        case ItemKind::kCard: return DefinitionLayout::kCard;
        case ItemKind::kConsumable:
        case ItemKind::kTaskItem:
        case ItemKind::kMaterial:
        case ItemKind::kSkillItem:
        case ItemKind::kMount:
        case ItemKind::kPetEgg:
        case ItemKind::kTrump:
        case ItemKind::kSpirit:
        case ItemKind::kTerritoryAnimal: return DefinitionLayout::kConsumable;
        case ItemKind::kTrumpActiveSkill:
        case ItemKind::kTrumpPassiveSkill:
        case ItemKind::kTrumpAttribute:
        case ItemKind::kPetSkill:
        case ItemKind::kSkill:
        case ItemKind::kTrumpSkill: return DefinitionLayout::kTrump;
        default: return DefinitionLayout::kNone;
    }
}

/// What all of an item id's static definitions, and most table rows, start with.
class ItemDefinitionRecord : public RecordView {
public:
    using RecordView::RecordView;

    int32_t Id() const { return bytes_.I32(0); }
};

/// A table row whose key is followed by a name.
class NamedRow : public ItemDefinitionRecord {
public:
    using ItemDefinitionRecord::ItemDefinitionRecord;

    std::string_view Name() const { return bytes_.Text(4); }
};

class EquipDefinition : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 1938;
    static constexpr int kFashionType = 6;
    static constexpr int kHeadDecorationSubtype = 107;
    static constexpr int32_t kNoDurability = -1;
    static constexpr int kBaseValueCount = 8;

    using ItemDefinitionRecord::ItemDefinitionRecord;

    std::string_view Name() const { return bytes_.Text(4, 32); }
    int Type() const { return bytes_.I8(36); }
    bool IsFashion() const { return Type() == kFashionType; }
    int Subtype() const { return bytes_.I16(37); }
    int ClassCode() const { return bytes_.U8(39); }
    /// 0 for anybody, else the body type that may wear it.
    int BodyType() const { return bytes_.I8(40); }
    int CounterRequirement() const { return bytes_.I8(42); }
    bool IsUnique() const { return bytes_.U8(45) != 0; }
    int ItemLevel() const { return bytes_.I16(46); }
    int BindMode() const { return bytes_.I8(48); }
    /// The cell of the equipped container in which it is worn.
    int Position() const { return bytes_.I8(49); }
    /// In hundredths.
    int32_t Durability() const { return bytes_.I32(50); }
    int HoleCount() const { return bytes_.I8(54); }
    int32_t IconId() const { return bytes_.I32(247); }
    std::string_view Note() const { return bytes_.Text(251, 512); }
    bool CanBeSplit() const { return bytes_.U8(765) != 0; }
    bool IsSellable() const { return bytes_.U8(767) != 0; }
    bool BindsOnUse() const { return bytes_.U8(769) == 1; }
    bool FitsShortcutBar() const { return bytes_.U8(770) != 0; }
    bool IsRefinable() const { return bytes_.U8(771) != 0; }
    bool TakesGems() const { return bytes_.U8(772) != 0; }
    /// Of several suit pieces for one position, the one that the tooltip lists.
    bool StandsForSuit() const { return bytes_.U8(773) != 0; }
    bool IsRepairable() const { return bytes_.U8(774) != 0; }
    int TimeLimitType() const { return bytes_.U8(775); }
    int32_t CostFactor() const { return bytes_.I32(780); }
    /// What is played when the item is picked up and let go.
    int32_t SoundCue() const { return bytes_.I32(788); }
    /// 0 or less is no bound.
    int MaxLevel() const { return bytes_.I16(792); }
    int MinLevel() const { return bytes_.I16(794); }
    int Grade() const { return bytes_.I8(796); }
    int32_t SuitId() const { return bytes_.I32(797); }
    int RefineLevel() const { return bytes_.I8(801); }
    uint16_t BaseValue(int index) const { return bytes_.U16(802 + 2 * static_cast<size_t>(index)); }
    Entries<AttributeEntry> AddedAttributes() const { return bytes_.Entries<AttributeEntry>(822, 3, 3); }
    int32_t Price() const { return bytes_.I32(854); }
    uint16_t SmallIconId() const { return bytes_.U16(862); }
    int SplitKey() const { return bytes_.U8(866); }
    bool IsLockable() const { return LockableFlag() != 0; }
    bool ShowsExpired() const { return ShowsExpiredFlag() != 0; }
    /// The two flags as the definition holds them.
    int LockableFlag() const { return bytes_.I8(1919); }
    int ShowsExpiredFlag() const { return bytes_.I8(1920); }
    int BlessingType() const { return bytes_.I16(1922); }
    /// The key of the table row from which blessing 0 or 1 is rolled.
    int32_t BlessingRowKey(int index) const { return bytes_.I32(1924 + 4 * static_cast<size_t>(index)); }
    int FashionGrade() const { return bytes_.U8(1936); }
    int GrowthPercent() const { return bytes_.U8(1937); }
};

class ConsumableDefinition : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 706;
    /// The category of the items that do something when they are used.
    static constexpr char kFunctional = ':';

    using ItemDefinitionRecord::ItemDefinitionRecord;

    int32_t IconId() const { return bytes_.I32(4); }
    uint16_t SmallIconId() const { return bytes_.U16(12); }
    std::string_view Name() const { return bytes_.Text(28, 31); }
    std::string_view Description() const { return bytes_.Text(60, 511); }
    char Category() const { return static_cast<char>(bytes_.I8(572)); }
    /// -1 for none.
    int Subtype() const { return bytes_.I16(573); }
    bool Is(char category, int subtype) const { return Category() == category && Subtype() == subtype; }
    /// A book's linked skill is learned, not cast.
    bool TeachesSkill() const { return Category() == '=' || Category() == '>'; }
    bool HidesSubtype() const { return bytes_.U8(575) != 0; }
    int StackLimit() const { return bytes_.I8(576); }
    int FirstValue() const { return bytes_.I16(577); }
    bool IsSellable() const { return bytes_.U8(580) != 0; }
    bool BindsOnUse() const { return bytes_.U8(582) == 1; }
    bool FitsShortcutBar() const { return bytes_.U8(583) != 0; }
    int BindMode() const { return bytes_.U8(584); }
    /// Also the kind of use, and for a slotted item the attribute of its bonus.
    int GroupKey() const { return bytes_.I8(587); }
    /// What these two mean depends on the category and the subtype.
    int32_t ValueA() const { return bytes_.I32(588); }
    int32_t ValueB() const { return bytes_.I32(592); }
    /// 0 or less is no bound.
    int MaxLevel() const { return bytes_.I16(597); }
    int MinLevel() const { return bytes_.I16(599); }
    int SubKey() const { return bytes_.I16(601); }
    int Grade() const { return bytes_.I8(605); }
    int Currency() const { return bytes_.I8(606); }
    int32_t Price() const { return bytes_.I32(611); }
    int32_t LinkedSkillId() const { return bytes_.I32(616); }
    int TimeLimitType() const { return bytes_.U8(625); }
    int ClassCode() const { return bytes_.U8(630); }
    int32_t SoundCue() const { return bytes_.I32(700); }
    bool IsLockable() const { return LockableFlag() != 0; }
    bool ShowsExpired() const { return ShowsExpiredFlag() != 0; }
    /// The two flags as the definition holds them.
    int LockableFlag() const { return bytes_.I8(704); }
    int ShowsExpiredFlag() const { return bytes_.I8(705); }
};

/// Cards, gems and stones.
class CardDefinition : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 625;
    static constexpr int kPositionCount = 19;

    using ItemDefinitionRecord::ItemDefinitionRecord;

    int32_t IconId() const { return bytes_.I32(4); }
    uint16_t SmallIconId() const { return bytes_.U16(8); }
    std::string_view Name() const { return bytes_.Text(12, 32); }
    std::string_view Description() const { return bytes_.Text(44, 512); }
    int Type() const { return bytes_.I16(556); }
    int Level() const { return bytes_.I16(558); }
    int Grade() const { return bytes_.I8(560); }
    int StackLimit() const { return bytes_.I8(561); }
    bool BindsOnUse() const { return bytes_.U8(567) == 1; }
    bool FitsShortcutBar() const { return bytes_.U8(568) != 0; }
    bool ShowsBinding() const { return bytes_.U8(569) != 0; }
    bool VanishesWhenRemoved() const { return bytes_.U8(572) != 0; }
    int32_t Price() const { return bytes_.I32(577); }
    bool CanBeDecomposed() const { return bytes_.U8(583) != 0; }
    int32_t NextCardBase() const { return bytes_.I32(584); }
    Entries<AttributeEntry> Attributes() const { return bytes_.Entries<AttributeEntry>(592, 3, 3); }
    /// One of the equipment positions that it fits; negative for an unused entry.
    int Position(int index) const { return bytes_.I8(604 + static_cast<size_t>(index)); }
    bool IsLockable() const { return LockableFlag() != 0; }
    bool ShowsExpired() const { return ShowsExpiredFlag() != 0; }
    /// The two flags as the definition holds them.
    int LockableFlag() const { return bytes_.I8(623); }
    int ShowsExpiredFlag() const { return bytes_.I8(624); }
};

/// What the owner of a pet or a flying mount may do with it.
struct TradeRights {
    bool can_trade = false;
    bool can_sell = false;
    bool can_drop = false;
    bool can_store = false;
};

class FlyingMountDefinition : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 651;

    using ItemDefinitionRecord::ItemDefinitionRecord;

    std::string_view Name() const { return bytes_.Text(4, 13); }
    int Quality() const { return bytes_.I8(17); }
    int32_t IconId() const { return bytes_.I32(26); }
    uint16_t SmallIconId() const { return bytes_.U16(30); }
    TradeRights Rights() const {
        return {bytes_.U8(556) != 0, bytes_.U8(558) != 0, bytes_.U8(559) != 0, bytes_.U8(557) != 0};
    }
    bool BindsOnUse() const { return bytes_.U8(559) == 1; }
    bool HasPeriod() const { return bytes_.U8(560) != 0; }
    bool IsRenewable() const { return bytes_.U8(561) == 1; }
    bool IsDivine() const { return bytes_.U8(641) != 0; }
};

class PetDefinition : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 637;

    using ItemDefinitionRecord::ItemDefinitionRecord;

    std::string_view Name() const { return bytes_.Text(4, 13); }
    int Quality() const { return bytes_.I8(17); }
    int Subtype() const { return bytes_.I16(19); }
    int32_t PortraitId() const { return bytes_.I32(21); }
    int32_t IconId() const { return bytes_.I32(25); }
    uint16_t SmallIconId() const { return bytes_.U16(29); }
    std::string_view Note() const { return bytes_.Text(33, 527); }
    TradeRights Rights() const {
        return {bytes_.U8(560) != 0, bytes_.U8(562) != 0, bytes_.U8(563) != 0, bytes_.U8(561) != 0};
    }
    bool BindsOnUse() const { return bytes_.U8(563) == 1; }
    int TradeFlag() const { return bytes_.U8(564); }
    int SecondTradeFlag() const { return bytes_.U8(565); }
    bool FitsShortcutBar() const { return bytes_.U8(566) != 0; }
    int RequiredLevel() const { return bytes_.I16(569); }
    int BehaviorKey() const { return bytes_.I16(571); }
    int32_t FirstValue() const { return bytes_.I32(583); }
    int32_t SecondValue() const { return bytes_.I32(587); }
    bool IsLockable() const { return LockableFlag() != 0; }
    bool ShowsExpired() const { return ShowsExpiredFlag() != 0; }
    /// The two flags as the definition holds them.
    int LockableFlag() const { return bytes_.I8(618); }
    int ShowsExpiredFlag() const { return bytes_.I8(619); }
    bool IsDivine() const { return bytes_.U8(620) != 0; }
    int DefaultInstanceValue() const { return bytes_.I16(621); }
};

}  // namespace orvandel
