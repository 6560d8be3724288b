#pragma once

#include <string>
#include <string_view>

#include "framework/hidden_text.h"
#include "items/item_texts.h"

// The words of the descriptions, one literal for each role wherever it recurs.
namespace orvandel::items::tip {

// Colours beyond the qualities'.
inline const char* GradeTwo() {
    return kGradeColorCodes[2];
}
inline constexpr HiddenText kSlotThree = "/C64"_hidden;
inline constexpr HiddenText kDefaultColor = "/C00"_hidden;
inline constexpr HiddenText kHighlight = "/C34"_hidden;

// The marks around a name line, which the interface uses to find the title.
inline constexpr HiddenText kNameOpen = "/T1"_hidden;
inline constexpr HiddenText kNameClose = "/T0"_hidden;

// Lists and brackets.
inline constexpr HiddenText kListSeparator = "，"_hidden;
inline constexpr HiddenText kRowBreak = "\n"_hidden;
inline constexpr HiddenText kOpenBracket = "【"_hidden;
inline constexpr HiddenText kCloseBracket = "】"_hidden;
inline constexpr HiddenText kOpenParenthesis = "("_hidden;
inline constexpr HiddenText kCloseParenthesis = ")"_hidden;
inline constexpr HiddenText kSlash = "/"_hidden;
inline constexpr HiddenText kRangeSeparator = "-"_hidden;
inline constexpr HiddenText kPairSeparator = "/"_hidden;
inline constexpr HiddenText kPercent = "%"_hidden;
inline constexpr HiddenText kPlus = "+"_hidden;
inline constexpr HiddenText kValueLead = " +"_hidden;

// Binding.
inline constexpr HiddenText kBound = "已绑定"_hidden;
inline constexpr HiddenText kBindsOnPickup = "拾取后绑定"_hidden;
inline constexpr HiddenText kBindsOnEquip = "装备后绑定"_hidden;

// Requirements.
inline constexpr HiddenText kLevelLabel = "等级"_hidden;
inline constexpr HiddenText kShortLevelSuffix = "需求："_hidden;
inline constexpr HiddenText kFlaggedLevelSuffix = "要求："_hidden;
inline constexpr HiddenText kNoMinimum = "无"_hidden;
inline constexpr HiddenText kClassLabel = "职业需求："_hidden;

// Trade.
inline constexpr HiddenText kPriceLabel = "出售价格："_hidden;
/// Behind the price of equipment and of cards.
inline constexpr HiddenText kEquipmentPriceSuffix = " 银两"_hidden;
inline constexpr HiddenText kCurrencySeparator = " "_hidden;
inline constexpr HiddenText kNotSellable = "不可出售"_hidden;

// Counts and uses.
inline constexpr HiddenText kCounterLabel = "计数："_hidden;
inline constexpr HiddenText kUsesLabel = "剩余次数："_hidden;
inline constexpr HiddenText kCountOpen = "("_hidden;
inline constexpr HiddenText kCountClose = ")"_hidden;

// Skills.
inline constexpr HiddenText kSkillTextSeparator = "："_hidden;
inline constexpr HiddenText kSkillPlaceholder = "$skill$"_hidden;

/// An item's name with the name of its skill, at most `max_bytes` bytes.
std::string JoinSkillName(std::string_view item_name, std::string_view skill_name, size_t max_bytes = 31);

// Time.
inline constexpr HiddenText kExpired = "已过期"_hidden;
inline constexpr HiddenText kTimeLeftLabel = "剩余时间："_hidden;
inline constexpr HiddenText kTimeLeftSuffix = ""_hidden;
inline constexpr HiddenText kRemainingLabel = "有效时间："_hidden;
inline constexpr HiddenText kTimeLimitTypeLabel = "时限类型："_hidden;
inline constexpr HiddenText kOtherTimeLimitType = "其他"_hidden;

}  // namespace orvandel::items::tip
