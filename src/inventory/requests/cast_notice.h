#pragma once

#include <cstdint>

#include "sdk/bytes.h"

namespace orvandel::inventory {

/// What a cast that announces itself tells the other modules; the record of the skill cast event.
class SkillCastNotice {
public:
    static constexpr size_t kSize = 96;

    explicit SkillCastNotice(ByteView bytes) : bytes_(bytes) {}

    /// Zero but for the three fields.
    static void Write(WritableBytes record, int32_t sequence, int32_t caster_id, int32_t skill_id) {
        record.Fill(0);
        record.Set32(0, sequence);
        record.Set32(4, caster_id);
        record.Set32(12, skill_id);
    }

    int32_t Sequence() const { return bytes_.I32(0); }
    int32_t CasterId() const { return bytes_.I32(4); }
    int32_t SkillId() const { return bytes_.I32(12); }

private:
    ByteView bytes_;
};

}  // namespace orvandel::inventory
