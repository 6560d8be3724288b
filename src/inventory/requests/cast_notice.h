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
        record.Set32(kSequenceOffset, sequence);
        record.Set32(kCasterOffset, caster_id);
        record.Set32(kSkillOffset, skill_id);
    }

    int32_t Sequence() const { return bytes_.I32(kSequenceOffset); }
    int32_t CasterId() const { return bytes_.I32(kCasterOffset); }
    int32_t SkillId() const { return bytes_.I32(kSkillOffset); }

private:
    static constexpr size_t kSequenceOffset = 0;
    static constexpr size_t kCasterOffset = 4;
    static constexpr size_t kSkillOffset = 12;

    ByteView bytes_;
};

}  // namespace orvandel::inventory
