#include "character/presets/suit_presets.h"

#include <algorithm>

namespace orvandel::character {
namespace {

constexpr size_t kNameAt = 1;
constexpr size_t kCountAt = 33;
constexpr size_t kItemsAt = 34;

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
    const auto same = std::ranges::find(items, item.guid, &SuitItem::guid);
    if (same != items.end()) {
        *same = item;
    } else {
        items.push_back(item);
    }
}

void SuitPreset::SetName(std::string_view text) {
    name.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), kNameSize - 1), name.begin());
}

std::string_view SuitPreset::Name() const {
    return ByteView(name.data(), name.size()).Text(0);
}

ListedPreset ListedPreset::Read(ByteView record) {
    ListedPreset preset;
    preset.index = record.I8(0);
    preset.name = record.Text(kNameAt, SuitPreset::kNameSize);
    const int count = std::clamp<int>(record.I8(kCountAt), 0, SuitPreset::kMaxItems);
    for (int item = 0; item < count; ++item) {
        const size_t at = kItemsAt + static_cast<size_t>(item) * SuitItem::kSize;
        if (!record.Holds(at, SuitItem::kSize)) break;
        preset.items.push_back(SuitItem::Read(record.Sub(at, SuitItem::kSize)));
    }
    return preset;
}

}  // namespace orvandel::character
