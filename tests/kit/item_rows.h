/*
 * Builds the raw bytes of table rows and item instances by writing fields at fixed offsets into a
 * buffer whose size depends on the kind of row. Setters chain: the base writes the bytes and gives
 * back the derived builder, so its named setters can follow. The finished builder turns into a
 * byte view, which the test fixture adds to tables or puts into cells. Item and equipment records
 * share their first sixteen bytes and differ after them, so the layout byte decides which offsets
 * apply.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "tests/kit/bytes.h"

// Definitions and instance records for tests: `Consumable(20100001).Name("金创药").StackLimit(10)`. The offsets are
// written out here on purpose, apart from the views that the libraries read through. Texts are UTF-8.
namespace orvandel {

// `Self` is the derived builder, as in `Consumable : RowBuilder<Consumable>`. Without it a chain
// would lose the derived type's named setters after its first generic one.
template <class Self>
class RowBuilder {
public:
    /// For a field without a name here.
    Self& Set8(size_t offset, int64_t value) { return After(bytes_.Set8(offset, value)); }
    Self& Set16(size_t offset, int64_t value) { return After(bytes_.Set16(offset, value)); }
    Self& Set32(size_t offset, int64_t value) { return After(bytes_.Set32(offset, value)); }
    Self& Set64(size_t offset, uint64_t value) { return After(bytes_.Set64(offset, value)); }
    Self& SetText(size_t offset, std::string_view text) { return After(bytes_.SetText(offset, text)); }
    /// An attribute entry; mode 2 is a percentage.
    Self& SetAttribute(size_t offset, int attribute, int value, int mode = 0) {
        // An entry takes four bytes: SetAttribute(100, 5, 30, 2) writes 5 at 100, 2 at 101 and the
        // 16-bit 30 at 102.
        return Set8(offset, attribute).Set8(offset + 1, mode).Set16(offset + 2, value);
    }

    // Implicit, so that a builder can be passed straight to whatever takes a view, as the default
    // argument of `ItemTest::Put` does.
    operator ByteView() const { return bytes_; }

protected:
    // Rows keep their id in the first four bytes, where `Define` reads it back. Instance records
    // pass no id, which leaves a zero there.
    explicit RowBuilder(size_t size, int32_t id = 0) : bytes_(size) { bytes_.Set32(0, id); }

private:
    // The write has already happened when this runs, as the argument of the call; what matters
    // here is the change of the result from the buffer to the derived builder.
    Self& After(const Bytes& /*written*/) { return static_cast<Self&>(*this); }

    Bytes bytes_;
};

struct Consumable : RowBuilder<Consumable> {
    explicit Consumable(int32_t id) : RowBuilder(706, id) {}

    Consumable& Icon(int32_t icon_id) { return Set32(4, icon_id); }
    Consumable& Name(std::string_view name) { return SetText(28, name); }
    Consumable& Type(char category, int subtype = 0) { return Set8(572, category).Set16(573, subtype); }
    Consumable& StackLimit(int limit) { return Set8(576, limit); }
    Consumable& BindMode(int mode) { return Set8(584, mode); }
    Consumable& GroupKey(int key) { return Set8(587, key); }
    Consumable& Values(int32_t a, int32_t b) { return Set32(588, a).Set32(592, b); }
    // The upper bound comes first in the row: Levels(10, 20) puts 20 at 597 and 10 at 599.
    Consumable& Levels(int min, int max) { return Set16(599, min).Set16(597, max); }
    Consumable& SubKey(int key) { return Set16(601, key); }
    Consumable& Grade(int grade) { return Set8(605, grade); }
    Consumable& Casts(int32_t skill_id) { return Set32(616, skill_id); }
    Consumable& TimeLimitType(int type) { return Set8(625, type); }
};

struct Equipment : RowBuilder<Equipment> {
    // The -1 makes a row without durability the default; a test that wants some calls `Durability`
    // afterwards, which overwrites it.
    explicit Equipment(int32_t id) : RowBuilder(1938, id) { Durability(-1); }

    Equipment& Name(std::string_view name) { return SetText(4, name); }
    Equipment& Type(int type, int subtype = 0) { return Set8(36, type).Set16(37, subtype); }
    Equipment& ClassCode(int code) { return Set8(39, code); }
    Equipment& ItemLevel(int level) { return Set16(46, level); }
    Equipment& Position(int position) { return Set8(49, position); }
    /// In hundredths; -1 for none.
    Equipment& Durability(int32_t durability) { return Set32(50, durability); }
    Equipment& Icon(int32_t icon_id) { return Set32(247, icon_id); }
    Equipment& TimeLimitType(int type) { return Set8(775, type); }
    Equipment& Levels(int min, int max) { return Set16(794, min).Set16(792, max); }
    Equipment& Grade(int grade) { return Set8(796, grade); }
    Equipment& Suit(int32_t suit_id) { return Set32(797, suit_id); }
};

struct Card : RowBuilder<Card> {
    explicit Card(int32_t id) : RowBuilder(625, id) {}

    Card& Icon(int32_t icon_id) { return Set32(4, icon_id); }
    Card& Name(std::string_view name) { return SetText(12, name); }
    Card& Type(int type) { return Set16(556, type); }
    Card& Level(int level) { return Set16(558, level); }
    Card& Grade(int grade) { return Set8(560, grade); }
    Card& StackLimit(int limit) { return Set8(561, limit); }
};

// The name starts at 4 and the quality at 17, which leaves 13 bytes for the name as stored.
struct Pet : RowBuilder<Pet> {
    explicit Pet(int32_t id) : RowBuilder(637, id) {}

    Pet& Name(std::string_view name) { return SetText(4, name); }
    Pet& Quality(int quality) { return Set8(17, quality); }
    Pet& Subtype(int subtype) { return Set16(19, subtype); }
    Pet& Icon(int32_t icon_id) { return Set32(25, icon_id); }
};

// Matches a pet row up to the quality, but the icon is one byte further on, at 26, and the row is
// longer.
struct FlyingMount : RowBuilder<FlyingMount> {
    explicit FlyingMount(int32_t id) : RowBuilder(651, id) {}

    FlyingMount& Name(std::string_view name) { return SetText(4, name); }
    FlyingMount& Quality(int quality) { return Set8(17, quality); }
    FlyingMount& Icon(int32_t icon_id) { return Set32(26, icon_id); }
};

struct Skill : RowBuilder<Skill> {
    explicit Skill(int32_t id) : RowBuilder(951, id) {}

    Skill& Name(std::string_view name) { return SetText(4, name); }
    Skill& Icon(int32_t icon_id) { return Set32(36, icon_id); }
    Skill& Category(int category) { return Set8(44, category); }
    Skill& ClassCode(int code) { return Set8(47, code); }
    Skill& Consumes(int32_t item_id) { return Set32(206, item_id); }
};

/// What the instance records of all layouts begin with. The count starts at 1.
template <class Self>
struct RecordBuilder : RowBuilder<Self> {
    // The layout must suit the derived builder's offsets. `this->` is needed because the base
    // depends on a template parameter, so its members are not found by plain name.
    explicit RecordBuilder(int layout) : RowBuilder<Self>(299) { this->Set8(9, layout).Set8(14, 1); }

    // Covers all eight leading bytes, including the four that the base constructor filled.
    // `ItemTest::Put` takes a guid of 0 as none and assigns one.
    Self& Guid(uint64_t guid) { return this->Set64(0, guid); }
    Self& Slot(int slot) { return this->Set8(8, slot); }
    Self& ItemId(int32_t id) { return this->Set32(10, id); }
    Self& Count(int count) { return this->Set8(14, count); }
    Self& Bound() { return this->Set8(15, 1); }
};

struct ItemRecord : RecordBuilder<ItemRecord> {
    explicit ItemRecord(int layout = 0) : RecordBuilder(layout) {}

    ItemRecord& Value(int32_t value) { return Set32(17, value); }
    ItemRecord& TimeLimit(int type, int32_t seconds_left) { return Set8(21, type).Set32(22, seconds_left); }
    ItemRecord& LockTime(int32_t time) { return Set32(38, time); }
};

// From byte 16 on the fields mean something else than in `ItemRecord`: the time limit is at 182
// instead of 21, and the lock time at 199 instead of 38.
struct EquipRecord : RecordBuilder<EquipRecord> {
    EquipRecord() : RecordBuilder(1) {}

    /// In hundredths.
    EquipRecord& Durability(int32_t current, int32_t max) { return Set32(16, current).Set32(20, max).Set8(91, 1); }
    EquipRecord& Grade(int grade) { return Set8(24, grade); }
    EquipRecord& RefineLevel(int level) { return Set8(25, level); }
    EquipRecord& Holes(int count) { return Set8(96, count); }
    EquipRecord& TimeLimit(int type, int32_t seconds_left) { return Set8(182, type).Set32(183, seconds_left); }
    EquipRecord& LockTime(int32_t time) { return Set32(199, time); }
};

}  // namespace orvandel
