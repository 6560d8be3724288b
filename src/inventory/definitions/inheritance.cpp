#include "inventory/definitions/inheritance.h"

#include <algorithm>

#include "framework/tables.h"
#include "sdk/records/definitions.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kFirstRefinedId = 100'000'000;

/// `count` fields in a row. Each is empty when its first `tested` bytes are 0.
struct InheritedFields {
    size_t offset;
    size_t size;
    size_t count = 1;
    size_t tested = size;
};

constexpr InheritedFields kInherited[] = {
    {36, 1},          // type
    {37, 2},          // subtype
    {39, 1, 4},       // class and other requirements
    {43, 2},          // read by the client only
    {45, 1},          // unique
    {46, 2},          // item level
    {49, 1},          // position
    {50, 4},          // durability
    {54, 1},          // holes
    {55, 32, 6, 1},   // models
    {247, 4},         // icon
    {770, 1},         // quick use
    {775, 1},         // time-limit type
    {776, 4, 3},      // read by the client only
    {792, 2, 2},      // level range
    {796, 1},         // grade
    {801, 1},         // refine level
    {802, 2, 7},      // base attributes
    {818, 16, 1, 5},  // added attributes
};

void Inherit(WritableBytes row, ByteView base) {
    for (const InheritedFields& fields : kInherited) {
        for (size_t i = 0; i < fields.count; ++i) {
            const size_t offset = fields.offset + i * fields.size;
            const ByteView tested = row.Sub(offset, fields.tested);
            if (std::ranges::all_of(tested, [](uint8_t byte) { return byte == 0; })) {
                row.SetBytes(offset, base.Sub(offset, fields.size));
            }
        }
    }
}

}  // namespace

void InheritEquipmentDefinitions(const Table& equipment) {
    for (int32_t i = 0; i < equipment.GetRowCount(); ++i) {
        const WritableBytes row = equipment.GetRow(i);
        const int32_t id = EquipDefinition(row).Id();
        if (id < kFirstRefinedId) continue;
        if (const ByteView base = equipment.FindRow(id / 10)) Inherit(row, base);
    }
}

}  // namespace orvandel::inventory
