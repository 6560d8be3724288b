#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/ids/containers.h"

// The player's five equipment presets, as the server keeps them and as the messages carry them.
namespace orvandel::character {

/// One piece of a preset: where it is worn, and which item it is.
struct SuitItem {
    static constexpr size_t kSize = 13;

    int position = 0;
    int32_t item_id = 0;
    uint64_t guid = 0;

    static SuitItem Read(ByteView bytes);
    void Write(WritableBytes bytes) const;
};

struct SuitPreset {
    static constexpr int kMaxItems = 19;
    static constexpr size_t kNameSize = 32;
    static constexpr int kNoKey = -1;

    /// Adds the item, or replaces the one with the same guid. The items keep the order in which they came.
    void Put(const SuitItem& item);
    void SetName(std::string_view text);
    std::string_view Name() const;

    bool saved = false;
    std::vector<SuitItem> items;
    int index = 0;
    std::array<char, kNameSize> name{};
    /// The shortcut-bar cell that equips it.
    int key = kNoKey;
};

/// A preset of the server's list: its index, its name and up to 19 items.
struct ListedPreset {
    static constexpr size_t kSize = 281;

    int index = 0;
    std::string_view name;
    std::vector<SuitItem> items;

    /// Reads a record of the list; the count of items is bounded by the record and by 19.
    static ListedPreset Read(ByteView record);
};

/// What a preset request of the item message asks for, in its first byte; the server's list answers with `kList`.
enum PresetCommand : uint8_t { kSave = 0x22, kEquipItem = 0x23, kRename = 0x24, kList = 0x25 };

/// The request that keeps `preset` on the server under `index`, with at most 19 of its items. Each of these
/// writers zeroes the whole packet first.
void WriteSaveRequest(WritableBytes packet, int index, const SuitPreset& preset);
/// The request that names the preset under `index`.
void WriteRenameRequest(WritableBytes packet, int index, std::string_view name);

/// One piece of a preset that goes on: the cell it lies in, its owner's number, where it is worn, and the preset.
struct PresetPiece {
    ContainerId container{};
    int32_t slot = 0;
    int32_t owner = 0;
    int position = 0;
    int preset = 0;
};
/// The request that puts the piece on.
void WriteEquipRequest(WritableBytes packet, const PresetPiece& piece);

}  // namespace orvandel::character
