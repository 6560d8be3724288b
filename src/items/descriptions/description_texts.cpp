#include "items/descriptions/description_texts.h"

#include "framework/format.h"
#include "framework/text.h"

namespace orvandel::items::tip {
namespace {

constexpr HiddenText kSkillNameFormat = "%s·%s"_hidden;
constexpr size_t kMaxNameText = 31;

}  // namespace

std::string JoinSkillName(std::string_view item_name, std::string_view skill_name) {
    return std::string(CutText(Format(kSkillNameFormat, item_name, skill_name), kMaxNameText));
}

}  // namespace orvandel::items::tip
