#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

// The player's family skills: what the family refine and the card composition's special mode read of them.
namespace orvandel {

/// The player's family value.
class IFamilyValueSource {
public:
    virtual int32_t GetFamilyValue() = 0;

protected:
    ~IFamilyValueSource() = default;
};

/// Two values that a family skill has, by the skill's id.
class IFamilySkillValues {
public:
    virtual int32_t GetFirstValue(int32_t id) = 0;
    virtual int32_t GetSecondValue(int32_t id) = 0;

protected:
    ~IFamilySkillValues() = default;
};

/// The records of family skills by key; a missing view when there is none.
class IFamilySkillRecords {
public:
    ByteView FindRecord(int32_t id) {
        ByteView result;
        FindRecordInto(id, result);
        return result;
    }
    virtual void FindRecordInto(int32_t id, ByteView& result) = 0;

protected:
    ~IFamilySkillRecords() = default;
};

}  // namespace orvandel
