#pragma once

#include <algorithm>
#include <cstdint>

#include "sdk/ids/item_kinds.h"
#include "sdk/records/attribute.h"
#include "sdk/records/record_view.h"

namespace orvandel {

/// A hole of a piece of equipment, with the gem or card in it.
class GemHole : public RecordView {
public:
    static constexpr size_t kSize = 28;
    static constexpr int kMaxAttributes = 5;

    using RecordView::RecordView;

    int Index() const { return bytes_.I8(0); }
    int32_t GemId() const { return bytes_.I32(1); }
    Entries<AttributeEntry> Attributes() const {
        return bytes_.Entries<AttributeEntry>(8, bytes_.I8(7), kMaxAttributes);
    }
};

/// A place for embroidery on a fashion item.
class FashionHole : public RecordView {
public:
    static constexpr size_t kSize = 6;
    enum class State : uint8_t { kEmpty = 0, kSealed = 1, kEmbroidered = 2 };

    using RecordView::RecordView;

    int Index() const { return bytes_.I8(0); }
    State GetState() const { return State{bytes_.U8(1)}; }
    int Attribute() const { return bytes_.I8(2); }
    int Value() const { return bytes_.U16(4); }
};

/// A xianli property.
class SpecialAttribute : public RecordView {
public:
    static constexpr size_t kSize = 5;

    using RecordView::RecordView;

    int Attribute() const { return bytes_.I8(0); }
    int Value() const { return bytes_.U16(1); }
    int SecondValue() const { return bytes_.U16(3); }
};

/// The part of an instance record that only equipment has. A list never has more entries than its place holds, whatever
/// count the server sent.
class EquipData : public RecordView {
public:
    static constexpr int kMaxAddedAttributes = 5;
    static constexpr int kMaxBlessings = 2;
    static constexpr int kMaxHoles = 3;
    static constexpr int kMaxFashionHoles = 3;
    static constexpr int kMaxSpecialAttributes = 6;
    static constexpr int kRefineMarks = 3;
    static constexpr int32_t kLocked = -1;

    using RecordView::RecordView;

    /// In hundredths.
    int32_t Durability() const { return bytes_.I32(0); }
    uint32_t MaxDurability() const { return bytes_.U32(4); }
    /// 0 stands for the definition's.
    int Grade() const { return bytes_.I8(8); }
    int RefineLevel() const { return bytes_.I8(9); }
    /// 1 and 2 give the name a prefix.
    int QualityLevel() const { return bytes_.U8(10); }
    Entries<AttributeEntry> BaseAttributes() const { return bytes_.Entries<AttributeEntry>(11, 8, 8); }
    Entries<AttributeEntry> AddedAttributes() const { return Counted<AttributeEntry>(43, kMaxAddedAttributes); }
    int Bonus() const { return bytes_.I8(56); }
    int BlessingCount() const { return bytes_.I8(65); }
    Entries<AttributeEntry> Blessings() const { return Counted<AttributeEntry>(65, kMaxBlessings); }
    /// 0 never, 1 and 2 the two ways in which it becomes bound.
    int BindMode() const { return bytes_.I8(74); }
    bool HasOwnDurability() const { return bytes_.U8(75) != 0; }
    int32_t SuitId() const { return bytes_.I32(76); }
    int HoleCount() const { return bytes_.I8(80); }
    int GemCount() const { return bytes_.I8(81); }
    /// The holes that hold a gem.
    Entries<GemHole> HoleEntries() const { return Counted<GemHole>(81, kMaxHoles); }
    /// The places of all the holes, in use or not.
    Entries<GemHole> AllHoles() const { return bytes_.Entries<GemHole>(82, HoleCount(), kMaxHoles); }
    int TimeLimitType() const { return bytes_.U8(166); }
    int32_t SecondsLeft() const { return bytes_.I32(kSecondsLeftAt); }
    bool HasRunOut() const { return bytes_.I32(171) != 0; }
    int32_t ExpiryDate() const { return bytes_.I32(175); }
    /// How far the refine has come towards each of its three marks; 0 beyond the count that the server sent.
    int32_t RefineProgress(int index) const {
        const int count = std::clamp<int>(bytes_.U8(187), 0, kRefineMarks);
        return index >= 0 && index < count ? bytes_.I32(188 + 4 * static_cast<size_t>(index)) : 0;
    }
    /// The equipment's skill, which also names where it came from; 0 for none.
    int32_t SkillId() const { return bytes_.I32(179); }
    /// `kLocked`, or the server time at which the lock opens.
    int32_t LockTime() const { return bytes_.I32(183); }
    int32_t Deadline() const { return bytes_.I32(200); }
    int FashionHoleCount() const { return bytes_.I8(204); }
    Entries<FashionHole> FashionHoles() const { return Counted<FashionHole>(204, kMaxFashionHoles); }
    int RecordedLevel() const { return bytes_.I8(kRecordedLevelAt); }
    int PromotionPercent() const { return bytes_.U8(224); }
    int XianliWashCount() const { return bytes_.U16(245); }
    int XianliStackCount() const { return bytes_.U16(249); }
    Entries<SpecialAttribute> SpecialAttributes() const {
        return bytes_.Entries<SpecialAttribute>(253, bytes_.U16(251), kMaxSpecialAttributes);
    }

    static void SetSecondsLeft(WritableBytes data, int32_t seconds) { data.Set32(kSecondsLeftAt, seconds); }
    static void SetRecordedLevel(WritableBytes data, int level) { data.Set8(kRecordedLevelAt, level); }

private:
    static constexpr size_t kSecondsLeftAt = 167;
    static constexpr size_t kRecordedLevelAt = 223;

    template <class Entry>
    Entries<Entry> Counted(size_t count_at, int limit) const {
        return bytes_.Entries<Entry>(count_at + 1, bytes_.I8(count_at), limit);
    }
};

/// The part of a card's instance record behind the common head.
class CardData : public RecordView {
public:
    using RecordView::RecordView;

    Entries<AttributeEntry> Attributes() const { return bytes_.Entries<AttributeEntry>(7, bytes_.I8(6), 3); }
    /// The count that the record gives, and as many of its entries as the record holds.
    int EntryCount() const { return bytes_.I8(6); }
    Entries<AttributeEntry> AllAttributes() const {
        return bytes_.Entries<AttributeEntry>(7, EntryCount(), static_cast<int>(bytes_.size() / AttributeEntry::kSize));
    }
};

/// What the server knows of one item.
class ItemInstanceRecord : public RecordView {
public:
    static constexpr size_t kSize = 299;
    /// Where the part begins that depends on the layout.
    static constexpr size_t kDataAt = 16;
    static constexpr size_t kBoundAt = 15;

    enum class Layout : uint8_t { kCommon = 0, kEquipment = 1, kCard = 2, kPet = 3 };

    using RecordView::RecordView;

    uint64_t Guid() const { return bytes_.U64(0); }
    int Slot() const { return bytes_.I8(8); }
    Layout GetLayout() const { return Layout{bytes_.U8(9)}; }
    int32_t ItemId() const { return bytes_.I32(10); }
    int Count() const { return bytes_.I8(14); }
    /// Signed, as the server keeps it: a change of it is measured from this value.
    int BoundByte() const { return bytes_.I8(kBoundAt); }
    bool IsBound() const { return BoundByte() != 0; }
    /// Only the value's low byte is kept.
    static void SetBoundByte(WritableBytes record, int32_t value) { record.Set8(kBoundAt, value); }
    /// A record without them, such as that of a shop's sample, leaves the values to the definition.
    bool HasOwnValues() const { return Count() != 0 && GetLayout() != Layout::kCommon && ItemId() != 0; }

    EquipData Equip() const { return EquipData(bytes_.Sub(kDataAt)); }
    CardData Card() const { return CardData(bytes_.Sub(kDataAt)); }

    /// `EquipData::kLocked`, or the server time at which the item's lock opens.
    int32_t LockTime(ItemKind kind) const {
        switch (kind) {
            case ItemKind::kEquipment: return Equip().LockTime();
            case ItemKind::kPet: return bytes_.I32(218);
            case ItemKind::kCard: return bytes_.I32(35);
            case ItemKind::kFlyingMount: return bytes_.I32(174);
            default: return bytes_.I32(38);
        }
    }

    /// The server time until which the item may not change hands.
    int32_t Deadline() const {
        switch (GetLayout()) {
            case Layout::kCommon: return bytes_.I32(93);
            case Layout::kEquipment: return Equip().Deadline();
            case Layout::kCard: return bytes_.I32(39);
            case Layout::kPet: return bytes_.I32(222);
            default: return 0;
        }
    }

    // The common layout.

    int AttributeId() const { return bytes_.I8(16); }
    /// A count, a number of uses, a durability or a price, depending on the item.
    int32_t Value() const { return bytes_.I32(17); }
    int TimeLimitType() const { return bytes_.U8(21); }
    int32_t SecondsLeft() const { return bytes_.I32(kSecondsLeftAt); }
    int32_t ExpiryDate() const { return bytes_.I32(30); }
    int32_t LinkedSkillId() const { return bytes_.I32(34); }
    /// What a slotted item lasts beyond the usual.
    int32_t ExtraDurability() const { return bytes_.I32(50); }
    int FlyingMountLevel() const { return bytes_.I16(31); }

    static void SetSecondsLeft(WritableBytes record, int32_t seconds) { record.Set32(kSecondsLeftAt, seconds); }

private:
    static constexpr size_t kSecondsLeftAt = 22;
};

/// A skill that a pet has learned, in its instance record.
class PetSkillEntry : public RecordView {
public:
    static constexpr size_t kSize = 7;

    using RecordView::RecordView;

    bool IsShown() const { return bytes_.U8(0) == 1; }
    int32_t SkillId() const { return bytes_.I32(1); }
};

/// A skill that a pet has gained by evolving.
class PetEvolutionEntry : public RecordView {
public:
    static constexpr size_t kSize = 5;

    using RecordView::RecordView;

    int32_t SkillId() const { return bytes_.I32(0); }
};

/// One of a pet's four growth values, and its current amount.
struct PetGrowth {
    int32_t value = 0;
    int32_t current = 0;
};

/// What the instance record of a pet says. A record counts only when its guid is above 0.
class PetData : public RecordView {
public:
    static constexpr int kMaxTraits = 3;
    static constexpr int kSkillCount = 6;
    static constexpr int kMaxEvolutionSkills = 5;
    static constexpr int kMaxGrowthLevel = 5;
    static constexpr int kGrowthCount = 4;

    using RecordView::RecordView;

    static PetData Of(ItemInstanceRecord record) {
        return static_cast<int64_t>(record.Guid()) > 0 ? PetData(record.Bytes()) : PetData();
    }

    /// The pets of one series share an id group.
    int32_t IdGroup() const { return bytes_.I32(10) / 100'000; }
    int Level() const { return bytes_.I16(38); }
    int Stat() const { return bytes_.I16(44); }
    int Grade() const { return bytes_.U8(50); }
    int32_t PairFirst() const { return bytes_.I32(52); }
    int32_t PairSecond() const { return bytes_.I32(56); }
    int TraitCount() const { return std::clamp<int>(bytes_.U8(60), 0, kMaxTraits); }
    int Trait(int index) const { return bytes_.U8(61 + static_cast<size_t>(index)); }
    int Type() const { return bytes_.U8(64); }
    int TypeValue() const { return bytes_.I16(65); }
    int InstanceValue() const { return bytes_.I16(92); }
    /// In the order of the record.
    PetGrowth Growth(int index) const {
        const size_t at = 98 + 12 * static_cast<size_t>(index);
        return {bytes_.I32(at), bytes_.I32(at + 4)};
    }
    Entries<PetSkillEntry> Skills() const { return bytes_.Entries<PetSkillEntry>(145, kSkillCount, kSkillCount); }
    /// From 0 to 5, whatever the server sent.
    int GrowthLevel() const { return std::clamp<int>(SentGrowthLevel(), 0, kMaxGrowthLevel); }
    /// As the server sent it; it only names a picture.
    int SentGrowthLevel() const { return bytes_.I8(185); }
    int RebirthKey() const { return bytes_.I16(186); }
    Entries<PetEvolutionEntry> EvolutionSkills() const {
        return bytes_.Entries<PetEvolutionEntry>(193, bytes_.I8(192), kMaxEvolutionSkills);
    }
};

/// The further record that the client keeps for a territory animal.
class AnimalExtraRecord : public RecordView {
public:
    using RecordView::RecordView;

    /// Only an animal that has not been placed can be locked.
    int32_t LockTime() const { return bytes_.U8(12) == 0 ? bytes_.I32(37) : 0; }
};

/// One of the four reserves in the instance record of an HP/MP bead.
class BeadReserve : public RecordView {
public:
    static constexpr size_t kSize = 10;
    /// Where the first reserve lies in the bead's record.
    static constexpr size_t kFirstAt = 43;

    using RecordView::RecordView;

    /// The player's life and mana, then the pet's.
    static Entries<BeadReserve> AllOf(ItemInstanceRecord bead) {
        return bead.Bytes().Entries<BeadReserve>(kFirstAt, 4, 4);
    }
    /// Where the bead's record holds what reserve `index` has now.
    static size_t CurrentAt(int index) { return kFirstAt + kSize * static_cast<size_t>(index) + kCurrentAt; }

    int32_t Current() const { return bytes_.I32(kCurrentAt); }
    int32_t Capacity() const { return bytes_.I32(4); }
    int Recovery() const { return bytes_.U16(8); }

private:
    static constexpr size_t kCurrentAt = 0;
};

}  // namespace orvandel
