/*
 * Maps the numeric codes found on items to fixed display texts. Sparse codes are looked up by id
 * in row tables, dense codes by position in plain arrays, and both ways end in a few small
 * helpers. The public functions differ mainly in their answer to an unknown code: null, a neutral
 * text or the text of the table's first row. The tables are constants, so no function here changes
 * anything that another one reads.
 */
#include "items/item_texts.h"

#include <algorithm>
#include <span>

#include "framework/numbers.h"

namespace orvandel::items {
namespace {

// One row of a table whose ids have gaps. Rows need no order, because the search compares ids one
// by one; the attribute table, for instance, has 68 and 69 between 15 and 16.
struct IdText {
    int32_t id;
    HiddenText text;
};

// Stands where a code is known but has nothing to show. It makes the lookup return a text instead
// of null, so a caller that tests for null treats such a code as found.
constexpr HiddenText kNone = ""_hidden;

// Texts that several rows share.
constexpr HiddenText kCritRate = "暴击率"_hidden;
constexpr HiddenText kCritDamage = "暴击伤害"_hidden;
constexpr HiddenText kBlade = "刀"_hidden;
constexpr HiddenText kArrowhead = "箭镞"_hidden;
constexpr HiddenText kHealingPotion = "生命药剂"_hidden;
constexpr HiddenText kManaPotion = "法力药剂"_hidden;
constexpr HiddenText kBuffScroll = "增益卷轴"_hidden;
constexpr HiddenText kSkyBook = "天书"_hidden;
constexpr HiddenText kSpiritStone = "灵石"_hidden;

// The equipment subtypes 81 to 102 have the same names as items and as equipment.
constexpr HiddenText kSword = "剑"_hidden;
constexpr HiddenText kSpear = "枪"_hidden;
constexpr HiddenText kBow = "弓"_hidden;
constexpr HiddenText kStaff = "杖"_hidden;
constexpr HiddenText kHammer = "锤"_hidden;
constexpr HiddenText kAxe = "斧"_hidden;
constexpr HiddenText kHelmet = "头盔"_hidden;
constexpr HiddenText kArmour = "铠甲"_hidden;
constexpr HiddenText kBracers = "护腕"_hidden;
constexpr HiddenText kBelt = "腰带"_hidden;
constexpr HiddenText kBoots = "战靴"_hidden;
constexpr HiddenText kNecklace = "项链"_hidden;
constexpr HiddenText kRing = "戒指"_hidden;
constexpr HiddenText kAmulet = "护符"_hidden;
constexpr HiddenText kCloak = "披风"_hidden;
constexpr HiddenText kPauldrons = "护肩"_hidden;
constexpr HiddenText kGloves = "手套"_hidden;
constexpr HiddenText kGreaves = "护腿"_hidden;
constexpr HiddenText kMask = "面具"_hidden;

// Id 0 has a row, so it is found and gives kNone, while an id without a row, such as 51, gives
// null. The ids 12 and 71 share one text, and so do 13 and 72.
constexpr IdText kAttributeNames[] = {
    {0, kNone},
    {1, "力量"_hidden},
    {2, "体质"_hidden},
    {3, "敏捷"_hidden},
    {4, "智力"_hidden},
    {5, "生命上限"_hidden},
    {6, "法力上限"_hidden},
    {7, "生命恢复"_hidden},
    {8, "法力恢复"_hidden},
    {9, "命中"_hidden},
    {10, "闪避"_hidden},
    {11, "暴击"_hidden},
    {12, kCritRate},
    {13, kCritDamage},
    {14, "攻击力"_hidden},
    {15, "攻击强度"_hidden},
    {68, "全属性"_hidden},
    {69, "移动速度"_hidden},
    {16, "最小物攻"_hidden},
    {17, "最大物攻"_hidden},
    {18, "物理防御"_hidden},
    {20, "最大法攻"_hidden},
    {19, "最小法攻"_hidden},
    {21, "法术防御"_hidden},
    {22, "物理减免"_hidden},
    {23, "法术减免"_hidden},
    {24, "忽视防御"_hidden},
    {25, "物理抗性"_hidden},
    {26, "法术抗性"_hidden},
    {27, "火焰抗性"_hidden},
    {28, "寒冰抗性"_hidden},
    {29, "雷电抗性"_hidden},
    {30, "毒素抗性"_hidden},
    {31, "眩晕抗性"_hidden},
    {32, "定身抗性"_hidden},
    {33, "沉默抗性"_hidden},
    {34, "减速抗性"_hidden},
    {35, "火焰攻击"_hidden},
    {36, "寒冰攻击"_hidden},
    {37, "雷电攻击"_hidden},
    {38, "毒素攻击"_hidden},
    {39, "格挡"_hidden},
    {40, "反伤"_hidden},
    {41, "吸血"_hidden},
    {42, "韧性"_hidden},
    {43, "穿透"_hidden},
    {44, "治疗效果"_hidden},
    {45, "受治疗效果"_hidden},
    {46, "经验加成"_hidden},
    {47, "金钱加成"_hidden},
    {48, "掉落加成"_hidden},
    {49, "攻击速度"_hidden},
    {50, "施法速度"_hidden},
    {101, "坐骑速度"_hidden},
    {102, "坐骑生命"_hidden},
    {103, "坐骑防御"_hidden},
    {104, "宠物攻击"_hidden},
    {105, "宠物防御"_hidden},
    {106, "宠物生命"_hidden},
    {107, "宠物法力"_hidden},
    {118, "幸运"_hidden},
    {135, "仙力"_hidden},
    {136, "神力"_hidden},
    {62, "生命加成"_hidden},
    {63, "法力加成"_hidden},
    {70, "怒气上限"_hidden},
    {71, kCritRate},
    {72, kCritDamage},
    {74, "伤害加深"_hidden},
    {75, "伤害减免"_hidden},
    {76, "技能伤害"_hidden},
    {77, "技能减免"_hidden},
    {78, "会心"_hidden},
    {79, "会心抵抗"_hidden},
    {80, "破甲"_hidden},
    {81, "护甲"_hidden},
    {82, "专注"_hidden},
    {83, "坚韧"_hidden},
    {84, "灵巧"_hidden},
    {85, "神圣伤害"_hidden},
    {86, "神圣抗性"_hidden},
    {87, "暗影伤害"_hidden},
    {88, "暗影抗性"_hidden},
};
// Adding or dropping a row stops the build until this number is changed too. It checks how many
// rows there are, not whether their ids differ.
static_assert(std::size(kAttributeNames) == 83);

/// Keyed by the category character.
constexpr IdText kCategoryNames[] = {
    {1, "装备"_hidden},       {2, "消耗品"_hidden}, {3, "材料"_hidden},       {4, "任务物品"_hidden},
    {5, "宝石"_hidden},       {6, "卡片"_hidden},   {'3', "药品"_hidden},     {'4', "卷轴"_hidden},
    {'5', "符咒"_hidden},     {'6', "礼包"_hidden}, {'7', "矿石"_hidden},     {'8', "天书"_hidden},
    {'9', "使用"_hidden},     {':', "道具"_hidden}, {';', "食物"_hidden},     {'<', "宠物用品"_hidden},
    {'=', "技能书"_hidden},   {'>', "秘籍"_hidden}, {'?', "坐骑用品"_hidden}, {'@', "家园物品"_hidden},
    {'A', "时装用品"_hidden}, {'B', "杂物"_hidden}, {'F', "法宝"_hidden},
};
static_assert(std::size(kCategoryNames) == 23);

// What ItemTypeText answers for a subtype without a row, so its callers get a text to print in
// that case as well.
constexpr HiddenText kUnknownItemType = "未知类型"_hidden;

// Keyed by the item subtype and searched from the top, so where an id occurs more than once the
// upper row decides the text. Several subtypes may share a text: 7 and 264 both give
// kHealingPotion.
constexpr IdText kItemTypeTexts[] = {
    {1, "普通物品"_hidden},
    {2, "任务道具"_hidden},
    {3, "合成材料"_hidden},
    {6, "宝箱"_hidden},
    {234, "钥匙"_hidden},
    {7, kHealingPotion},
    {8, kManaPotion},
    {9, "复活药"_hidden},
    {10, "跑商货物"_hidden},
    {11, "回城卷轴"_hidden},
    {12, "传送卷轴"_hidden},
    {13, "经验卷轴"_hidden},
    {14, "修理道具"_hidden},
    {15, kBuffScroll},
    {16, "变身卡"_hidden},
    {17, "烟花"_hidden},
    {18, "鲜花"_hidden},
    {19, "喇叭"_hidden},
    {20, "宠物口粮"_hidden},
    {21, kBuffScroll},
    {22, "宠物技能书"_hidden},
    {23, "宠物药品"_hidden},
    {24, "坐骑口粮"_hidden},
    {25, "坐骑蛋"_hidden},
    {26, "宠物蛋"_hidden},
    {27, "强化石"_hidden},
    {28, "精炼石"_hidden},
    {29, "打孔石"_hidden},
    {30, "洗炼石"_hidden},
    {31, "鉴定符"_hidden},
    {34, "染料"_hidden},
    {37, "食材"_hidden},
    {40, "初级秘籍"_hidden},
    {41, "中级秘籍"_hidden},
    {42, "高级秘籍"_hidden},
    {43, "顶级秘籍"_hidden},
    {44, "残页"_hidden},
    {45, "心法"_hidden},
    {46, "绝学"_hidden},
    {47, "藏宝图"_hidden},
    {48, "技能符"_hidden},
    {51, "礼券"_hidden},
    {68, "徽章"_hidden},
    {69, "令牌"_hidden},
    {71, "矿石"_hidden},
    {72, "草药"_hidden},
    {73, "皮革"_hidden},
    {74, "布料"_hidden},
    {75, "木材"_hidden},
    {76, "玉石"_hidden},
    {77, "兽骨"_hidden},
    {78, "家族令"_hidden},
    {79, "图纸"_hidden},
    {80, "配方"_hidden},
    {81, kSword},
    {82, kBlade},
    {83, kSpear},
    {84, kBow},
    {85, "扇"_hidden},
    {86, kStaff},
    {87, kHammer},
    {88, kAxe},
    {89, kArrowhead},
    {90, kHelmet},
    {91, kArmour},
    {92, kBracers},
    {93, kBelt},
    {94, kBoots},
    {95, kNecklace},
    {96, kRing},
    {97, kAmulet},
    {98, kCloak},
    {99, kPauldrons},
    {100, kGloves},
    {101, kGreaves},
    {102, kMask},
    {110, "坐骑"_hidden},
    {111, "坐骑装备"_hidden},
    {112, "坐骑技能书"_hidden},
    {113, "坐骑进阶丹"_hidden},
    {120, "银两袋"_hidden},
    {121, "银票"_hidden},
    {122, "金子袋"_hidden},
    {123, "金券"_hidden},
    {280, "点券"_hidden},
    {124, "双倍经验"_hidden},
    {125, "三倍经验"_hidden},
    {126, "离线经验"_hidden},
    {129, "称号卡"_hidden},
    {130, "改名卡"_hidden},
    {131, "扩展背包"_hidden},
    {132, "扩展仓库"_hidden},
    {133, "时装"_hidden},
    {134, "发型"_hidden},
    {135, "表情"_hidden},
    {136, "动作"_hidden},
    {137, "结婚戒指"_hidden},
    {138, "请帖"_hidden},
    {139, "喜糖"_hidden},
    {140, "红包"_hidden},
    {141, "彩票"_hidden},
    {142, "刮刮卡"_hidden},
    {143, "抽奖券"_hidden},
    {144, "师徒信物"_hidden},
    {145, "结拜信物"_hidden},
    {146, "帮派资材"_hidden},
    {147, "帮派令"_hidden},
    {148, "国战令"_hidden},
    {149, "战场令"_hidden},
    {150, "副本令"_hidden},
    {151, "挑战书"_hidden},
    {152, "召唤符"_hidden},
    {153, "镇妖符"_hidden},
    {154, "成就道具"_hidden},
    {155, "活动道具"_hidden},
    {156, "节日礼物"_hidden},
    {157, "纪念品"_hidden},
    {158, "收藏品"_hidden},
    {159, "古董"_hidden},
    {160, "字画"_hidden},
    {161, "乐器"_hidden},
    {162, "棋谱"_hidden},
    {163, "茶叶"_hidden},
    {164, "酒"_hidden},
    {165, "香料"_hidden},
    {166, "丝绸"_hidden},
    {167, "瓷器"_hidden},
    {178, "神兵碎片"_hidden},
    {179, "灵魂石"_hidden},
    {180, "仙丹"_hidden},
    {181, "灵药"_hidden},
    {182, "内丹"_hidden},
    {183, "元神"_hidden},
    {184, "神格"_hidden},
    {185, "法印"_hidden},
    {186, "符文"_hidden},
    {187, "铭文"_hidden},
    {188, "灵玉"_hidden},
    {189, "魂晶"_hidden},
    {189, "魄晶"_hidden},
    {190, "星辰"_hidden},
    {191, "月华"_hidden},
    {192, "日精"_hidden},
    {193, "灵气"_hidden},
    {194, "仙露"_hidden},
    {195, "神木"_hidden},
    {196, "玄铁"_hidden},
    {197, kSpiritStone},
    {246, kSpiritStone},
    {198, "器灵"_hidden},
    {208, kSkyBook},
    {209, kSkyBook},
    {201, "领地动物"_hidden},
    {202, "领地建筑"_hidden},
    {230, "镶嵌道具"_hidden},
    {231, "灵符"_hidden},
    {232, "护身符"_hidden},
    {246, kSpiritStone},
    {283, kSpiritStone},
    {262, "储量珠"_hidden},
    {264, kHealingPotion},
    {265, kManaPotion},
    {285, "精华"_hidden},
};
static_assert(std::size(kItemTypeTexts) == 163);

// The position is the type, so the order is fixed. The last three entries keep types 6 to 8 inside
// the array: they give kNone, whereas type 9 is out of range and gives null.
constexpr HiddenText kTimeLimitTypeNames[] = {
    "无时限"_hidden,
    "装备后计时"_hidden,
    "获得后计时"_hidden,
    "使用后计时"_hidden,
    "在线计时"_hidden,
    "限期使用"_hidden,
    kNone,
    kNone,
    kNone,
};

// The position is the key, from 0 for the weapon to 18 for the head ornament. An entry inserted in
// the middle would rename each part after it.
constexpr HiddenText kEquipPartNames[] = {
    "武器"_hidden,   "头部"_hidden,   "衣服"_hidden, "护腕"_hidden, "腰带"_hidden,     "鞋子"_hidden, "项链"_hidden,
    "左戒指"_hidden, "右戒指"_hidden, "护符"_hidden, "披风"_hidden, "护肩"_hidden,     "手套"_hidden, "护腿"_hidden,
    "面具"_hidden,   "时装"_hidden,   "翅膀"_hidden, "暗器"_hidden, "头部装饰"_hidden,
};

// The subtype that belongs to position 0 of kEquipTypeNames; FindEquipTypeName subtracts it.
constexpr int kFirstEquipType = 81;
// Entry n names subtype 81 + n. Subtype 85, at position 4, has a wording of its own here, which is
// why it is written out and not taken from a constant shared with kItemTypeTexts.
constexpr HiddenText kEquipTypeNames[] = {
    kSword,
    kBlade,
    kSpear,
    kBow,
    "羽扇"_hidden,
    kStaff,
    kHammer,
    kAxe,
    kArrowhead,
    kHelmet,
    kArmour,
    kBracers,
    kBelt,
    kBoots,
    kNecklace,
    kRing,
    kAmulet,
    kCloak,
    kPauldrons,
    kGloves,
    kGreaves,
    kMask,
    "时装上衣"_hidden,
    "时装下装"_hidden,
    "时装头饰"_hidden,
    "翅膀"_hidden,
    "灵饰"_hidden,
};
// The 27 entries cover the subtypes 81 to 107. A lost entry would shift the names after it by one
// subtype, and this check catches that at build time.
static_assert(std::size(kEquipTypeNames) == 27);

// State 0 has to stay the first row, because RowOrFirst falls back to that row for a state it does
// not find.
constexpr IdText kFashionHoleStateTexts[] = {{0, "空绣位"_hidden}, {1, "封印绣位"_hidden}};

constexpr HiddenText kFashionAttributeLead = "绣纹 "_hidden;
// The rows all hold the same lead, and the fallback is the first row, so the result is this lead
// whatever the attribute. A row with a different text would change only its own attribute, as long
// as it is not the first row.
constexpr IdText kFashionAttributeLeads[] = {
    {21, kFashionAttributeLead}, {18, kFashionAttributeLead}, {26, kFashionAttributeLead}, {25, kFashionAttributeLead},
    {25, kFashionAttributeLead}, {5, kFashionAttributeLead},  {6, kFashionAttributeLead},  {14, kFashionAttributeLead},
    {62, kFashionAttributeLead}, {63, kFashionAttributeLead},
};

// Indexed directly by the mark. The entry at 0 holds the place so that marks 1 and 2 need no
// offset; FindItemSourceText does not hand it out.
constexpr HiddenText kItemSourceTexts[] = {"寻常"_hidden, "精良"_hidden, "卓越"_hidden};

constexpr IdText kPetGradeNames[] = {
    {1, "普通"_hidden}, {2, "优秀"_hidden}, {3, "精良"_hidden}, {4, "卓越"_hidden}, {5, "完美"_hidden},
};

// Gives the first row with the id, or null. The pointer refers to the caller's table, not to a
// copy, so it stays valid as long as that table does.
const IdText* FindRow(std::span<const IdText> rows, int32_t id) {
    const auto row = std::ranges::find(rows, id, &IdText::id);
    return row != rows.end() ? &*row : nullptr;
}

/// The first row's text where no row has the id.
const char* RowOrFirst(std::span<const IdText> rows, int32_t id) {
    const IdText* row = FindRow(rows, id);
    // The fallback reads the front row, so the table must have at least one.
    return (row ? row : &rows.front())->text;
}

// Takes a 64-bit position so that a caller can subtract an offset first without overflow. The
// range is tested before the subscript, so a position outside the array gives null instead of a
// read beyond it.
template <class Range>
const char* AtPosition(const Range& texts, int64_t position) {
    return IsIndexOf(position, texts) ? texts[position].c_str() : nullptr;
}

}  // namespace

const char* FindAttributeName(int32_t attribute) {
    const IdText* row = FindRow(kAttributeNames, attribute);
    // The explicit c_str() gives both branches a pointer type, since the other one is null.
    // CategoryName and ItemTypeText choose between two HiddenText values and convert on return.
    return row ? row->text.c_str() : nullptr;
}

// The table mixes small numbers with character codes, so 3 and '3' (51) are different categories
// with different names.
const char* CategoryName(char category) {
    // Whether plain char is signed depends on the platform. The cast makes a byte such as 0xFF
    // look up id -1 everywhere.
    const IdText* row = FindRow(kCategoryNames, static_cast<signed char>(category));
    return row ? row->text : kNone;
}

// Subtype 4, for example, has no row and gives kUnknownItemType.
const char* ItemTypeText(int32_t subtype) {
    const IdText* row = FindRow(kItemTypeTexts, subtype);
    return row ? row->text : kUnknownItemType;
}

const char* TimeLimitTypeName(int type) {
    return AtPosition(kTimeLimitTypeNames, type);
}

const char* FindEquipPartName(int position) {
    return AtPosition(kEquipPartNames, position);
}

const char* FindEquipTypeName(int subtype) {
    // The subtype is widened before the subtraction, so even the smallest int cannot overflow.
    // Subtype 85 becomes position 4, while 80 becomes -1, which is outside the array and gives
    // null.
    return AtPosition(kEquipTypeNames, int64_t{subtype} - kFirstEquipType);
}

const char* FashionHoleStateText(int state) {
    return RowOrFirst(kFashionHoleStateTexts, state);
}

const char* FashionAttributeLead(int32_t attribute) {
    return RowOrFirst(kFashionAttributeLeads, attribute);
}

const char* FindItemSourceText(int mark) {
    // The test on the mark comes first because position 0 has a text too, which must not become a
    // name prefix.
    return mark == 1 || mark == 2 ? AtPosition(kItemSourceTexts, mark) : nullptr;
}

// Grades run from 1 to 5. Grade 0 has no row and gives null, which the pet tooltip uses to leave
// out its grade line.
const char* FindPetGradeName(int grade) {
    const IdText* row = FindRow(kPetGradeNames, grade);
    return row ? row->text.c_str() : nullptr;
}

// Grades 0 and 1 share a colour code. A grade outside 0 to 4 gives kNone's text and not null, so
// the result can be appended without a test.
const char* GradeColor(int grade) {
    return IsIndexOf(grade, kGradeColorCodes) ? kGradeColorCodes[grade].c_str() : kNone.c_str();
}

}  // namespace orvandel::items
