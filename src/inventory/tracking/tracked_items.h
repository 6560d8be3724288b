#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/bytes.h"

namespace orvandel::inventory {

class CellEffects;
struct Services;

/// What to tell the player when a use has lowered one of its target's values.
class TrackedWarning {
public:
    static constexpr size_t kSize = 129;
    static constexpr int kMaxCount = 3;

    enum class Kind : uint8_t { kUnused = 0, kValueFell = 1, kExtraDurabilityFell = 2 };

    explicit TrackedWarning(ByteView bytes) : kind(Kind{bytes.U8(0)}), text(bytes.Text(1)) {}

    Kind kind;
    std::string text;
};

/// Watches the record of an item that has just been used, or used on, and tells the player how it turned out. The
/// `Track` operations install the container manager's record callback; the first change of the item ends the watch.
class TrackedItems {
public:
    TrackedItems(const Services& services, const CellEffects& effects) : services_(services), effects_(effects) {}

    /// `warnings` holds up to three `TrackedWarning`s.
    void TrackWarnings(uint64_t guid, ByteView warnings);
    /// When the item's count rises, these show a text with the value, or play an effect.
    void TrackNotice(uint64_t guid, int32_t text_id, int32_t value);
    void TrackEffect(uint64_t guid, int32_t effect_id, int32_t value);
    void RemoveCallback() const;

    ByteView CheckTrackedItemValues(ByteView old_record, ByteView new_record);
    void PlayTrackedItemEffect(ByteView old_record, ByteView new_record);

private:
    struct Gain {
        uint64_t guid = 0;
        /// A text id or an effect id.
        int32_t notice = 0;
        int32_t value = 0;
    };

    void ShowFirstWarning(ByteView old_record, ByteView new_record);

    const Services& services_;
    const CellEffects& effects_;
    uint64_t warned_guid_ = 0;
    std::vector<TrackedWarning> warnings_;
    Gain gain_;
};

}  // namespace orvandel::inventory
