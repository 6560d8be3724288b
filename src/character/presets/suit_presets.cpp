/*
 * Converts equipment presets between their in-memory form and the fixed byte layouts exchanged
 * with the server. ListedPreset::Read takes apart one record of the server's list, and the request
 * writers fill a packet whose first byte is the command. Both directions share SuitItem's 13-byte
 * form, but count and items sit one byte later in a save than in a list record, because the
 * command comes first.
 */
#include "character/presets/suit_presets.h"

#include <algorithm>

namespace orvandel::character {
namespace {

constexpr size_t kNameAt = 1;
constexpr size_t kCountAt = 33;
// Nineteen items of 13 bytes from offset 34 end at 281, which is exactly ListedPreset::kSize.
constexpr size_t kItemsAt = 34;

// A save and a rename carry the preset's index after their command, then its name.
constexpr size_t kCommandAt = 0;
constexpr size_t kIndexAt = 1;
constexpr size_t kRequestNameAt = 2;
/// A saved name has at most 31 bytes, and the byte after them stays 0.
constexpr size_t kSavedNameSize = 31;
constexpr size_t kSavedCountAt = 34;
constexpr size_t kSavedItemsAt = 35;

}  // namespace

SuitItem SuitItem::Read(ByteView bytes) {
    return {bytes.U8(0), bytes.I32(1), bytes.U64(5)};
}

void SuitItem::Write(WritableBytes bytes) const {
    bytes.Set8(0, position);
    bytes.Set32(1, item_id);
    bytes.Set64(5, guid);
}

void SuitPreset::Put(const SuitItem& item) {
    // Only the guid is compared, so an item that moved to another position replaces its old entry
    // instead of appearing twice.
    const auto same = std::ranges::find(items, item.guid, &SuitItem::guid);
    if (same != items.end()) {
        *same = item;
    } else {
        items.push_back(item);
    }
}

void SuitPreset::SetName(std::string_view text) {
    // Clearing all 32 bytes first removes the tail of a longer old name and keeps the last byte 0,
    // since at most 31 are copied.
    name.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), kNameSize - 1), name.begin());
}

std::string_view SuitPreset::Name() const {
    return ByteView(name.data(), name.size()).Text(0);
}

ListedPreset ListedPreset::Read(ByteView record) {
    ListedPreset preset;
    preset.index = record.I8(0);
    // The name is only a view, so it must not be used after the record's bytes are gone.
    preset.name = record.Text(kNameAt, SuitPreset::kNameSize);
    // The signed count byte is clamped, so -1 reads as no items and 40 as 19.
    const int count = std::clamp<int>(record.I8(kCountAt), 0, SuitPreset::kMaxItems);
    for (int item = 0; item < count; ++item) {
        const size_t at = kItemsAt + static_cast<size_t>(item) * SuitItem::kSize;
        if (!record.Holds(at, SuitItem::kSize)) break;
        preset.items.push_back(SuitItem::Read(record.Sub(at, SuitItem::kSize)));
    }
    return preset;
}

void WriteSaveRequest(WritableBytes packet, int index, const SuitPreset& preset) {
    packet.Fill(0);
    packet.Set8(kCommandAt, kSave);
    packet.Set8(kIndexAt, index);
    packet.SetText(kRequestNameAt, kSavedNameSize, preset.Name());
    const int count = std::min<int>(static_cast<int>(preset.items.size()), SuitPreset::kMaxItems);
    packet.Set8(kSavedCountAt, count);
    for (int item = 0; item < count; ++item) {
        preset.items[static_cast<size_t>(item)].Write(
            packet.Sub(kSavedItemsAt + static_cast<size_t>(item) * SuitItem::kSize, SuitItem::kSize));
    }
}

void WriteRenameRequest(WritableBytes packet, int index, std::string_view name) {
    packet.Fill(0);
    packet.Set8(kCommandAt, kRename);
    packet.Set8(kIndexAt, index);
    packet.SetText(kRequestNameAt, SuitPreset::kNameSize, name);
}

void WriteEquipRequest(WritableBytes packet, const PresetPiece& piece) {
    packet.Fill(0);
    packet.Set8(kCommandAt, kEquipItem);
    packet.Set8(1, static_cast<int32_t>(piece.container));
    packet.Set8(2, piece.slot);
    packet.Set8(3, piece.owner);
    packet.Set8(4, piece.position);
    packet.Set8(5, piece.preset);
}

}  // namespace orvandel::character
