/*
 * Joins an item's name and its skill's name with a middle dot, then cuts the result to the
 * caller's byte limit.
 */
#include "items/descriptions/description_texts.h"

#include "framework/format.h"
#include "framework/text.h"

namespace orvandel::items::tip {
namespace {

constexpr HiddenText kSkillNameFormat = "%s·%s"_hidden;

}  // namespace

std::string JoinSkillName(std::string_view item_name, std::string_view skill_name, size_t max_bytes) {
    return std::string(CutText(Format(kSkillNameFormat, item_name, skill_name), max_bytes));
}

}  // namespace orvandel::items::tip
