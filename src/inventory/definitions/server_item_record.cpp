/*
 * Copies an item between the server's record and the instance record, field by field, as the two
 * hold the same data at different offsets. Both directions share Convert and differ only in which
 * offset of each Field they read and which they write.
 */
#include "inventory/definitions/server_item_record.h"

#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

/// Where a field lies in each of the two records.
struct Field {
    size_t server;
    size_t instance;
    size_t size;
};

constexpr Field kGuid{0, 0, 8};
constexpr Field kItemId{8, 10, 4};
constexpr Field kLayout{16, 9, 1};
constexpr Field kCount{17, 14, 1};
constexpr Field kSlot{18, 8, 1};
constexpr Field kBound{19, 15, 1};
// In the server's record the data ends at 20 + 283 = 303, so the remaining 16 of its 319 bytes
// stay 0 when one is written.
constexpr Field kData{20, 16, 283};

/// Gives whether the record holds an item.
bool Convert(WritableBytes out, size_t Field::*to, ByteView in, size_t Field::*from) {
    const auto copy = [&](const Field& field) { out.SetBytes(field.*to, in.Sub(field.*from, field.size)); };
    // The output is cleared before the input is read, so the two must not overlap.
    out.Fill(0);
    copy(kSlot);
    if (in.I32(kItemId.*from) <= 0) return false;
    for (const Field& field : {kItemId, kLayout, kCount, kBound, kData}) copy(field);
    return true;
}

}  // namespace

WritableBytes ConvertServerItemRecord(WritableBytes out, ByteView server_record) {
    if (Convert(out.Sub(0, ItemInstanceRecord::kSize), &Field::instance, server_record, &Field::server)) {
        out.Set64(kGuid.instance, server_record.U64(kGuid.server));
    }
    return out;
}

WritableBytes ConvertToServerItemRecord(WritableBytes out, ByteView instance_record) {
    Convert(out.Sub(0, kServerItemRecordSize), &Field::server, instance_record, &Field::instance);
    return out;
}

}  // namespace orvandel::inventory
