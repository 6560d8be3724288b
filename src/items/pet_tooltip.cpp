/*
 * Builds the tooltip of a pet item as text with embedded colour and picture codes. GetPetTipText
 * finds the pet's table row and hands a local string to PetTip, whose Write calls one method per
 * section; they all append to that string, so the order of the calls is the order on screen. A pet
 * with an instance record shows its own stats, traits, growth and skills, while one without shows
 * only what its kind can reach. The finished string is moved into a static buffer, which provides
 * the returned pointer. Names of effects and skills come from a separate text table through
 * GetPetSkillText.
 */
#include "items/pet_tooltip.h"

#include <array>
#include <cmath>

#include "framework/player.h"
#include "items/companion_texts.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/item_description.h"
#include "items/descriptions/rich_text.h"
#include "sdk/client/companions.h"
#include "sdk/client/item_partners.h"
#include "sdk/modules/items.h"

namespace orvandel::items {
namespace {

constexpr TableId kPetTable{8};
constexpr TableId kPetBehaviorTable{48};
constexpr HiddenText kPetTextsPath = "ResBin\\Vorn\\drav_pet_text.bin"_hidden;

/// A pet item's row of the pet table.
class PetRow : public RecordView {
public:
    using RecordView::RecordView;

    // The numbers in these accessors are byte offsets into the row and must follow the layout of
    // the pet table.
    int Quality() const { return bytes_.I8(17); }
    /// The effect that a pet of that level shows.
    int32_t EffectId(int level) const {
        // Three effects sit side by side: up to level 39 the one at 591 is read, from 40 to 69 the
        // one at 595, and from 70 the one at 599.
        if (level < 40) return bytes_.I32(591);
        return level < 70 ? bytes_.I32(595) : bytes_.I32(599);
    }
    // 0 means that the tooltip has no line for the kind.
    int32_t KindCode() const { return bytes_.I32(603); }
};

/// The cell in which the pet of the next growth level is shown.
constexpr Cell kNextGrowthCell{ContainerId{1691}, 1};
/// The pets of this id group are of a group of their own.
constexpr int32_t kGroupedPets = 213;
// A pet with one of these codes is labelled kFirstKind; any other code except 0 gets kSecondKind.
constexpr int32_t kFirstKindCodes[] = {34100000, 34100001};
// Added to the sent growth level to get the picture number. Level 1 gives 75, which is written
// right after kGrowthPicture and so completes the code "/P075".
constexpr int kFirstPictureOfGrowth = 74;
constexpr size_t kSkillNameWidth = 16;
// This and the next two are upper limits, in bytes, for a single formatted piece of text.
constexpr size_t kStatBytes = 259;
constexpr size_t kEvolutionBytes = 99;
constexpr size_t kGrowthBytes = 31;

constexpr HiddenText kNameSeparator = " "_hidden;
constexpr HiddenText kNameClose = ""_hidden;
constexpr HiddenText kGroupText = "特殊宠物"_hidden;
constexpr HiddenText kTradeText = "不可摆摊"_hidden;
constexpr HiddenText kSecondTradeText = "仅可在宠物商店交易"_hidden;
constexpr HiddenText kLevelLabel = "等级   "_hidden;
constexpr HiddenText kGrowthPicture = "       /P0"_hidden;
constexpr HiddenText kRebirthLabel = "培养等级   "_hidden;
constexpr HiddenText kRequirementLabel = "携带等级   "_hidden;
constexpr HiddenText kFirstValueLabel = "寿命   "_hidden;
constexpr HiddenText kSecondValueLabel = "忠诚   "_hidden;
constexpr HiddenText kKindLabel = "宠物类型   "_hidden;
constexpr HiddenText kFirstKind = "变异"_hidden;
constexpr HiddenText kSecondKind = "普通"_hidden;
constexpr HiddenText kKindSuffix = "宠物"_hidden;
constexpr HiddenText kInstanceValueLabel = "灵性   "_hidden;
// The width of 7 with left alignment pads the number with spaces, so the second stat on the line
// starts in the same column for numbers of up to seven characters.
constexpr HiddenText kLife = "气血    %-7d"_hidden;
constexpr HiddenText kStrength = "力量    %-7d"_hidden;
constexpr HiddenText kSpirit = "精神    %-7d"_hidden;
constexpr HiddenText kWisdom = "智慧    %-7d"_hidden;
constexpr HiddenText kStatLabel = "体质    "_hidden;
constexpr HiddenText kGradeLabel = "品质   "_hidden;
constexpr std::array kTraitLabels = {"天赋一   "_hidden, "天赋二   "_hidden, "天赋三   "_hidden};
constexpr HiddenText kTypeLabel = "阶"_hidden;
constexpr HiddenText kTypeSeparator = "   "_hidden;
constexpr HiddenText kFirstHeader = "资质"_hidden;
constexpr HiddenText kSecondHeader = "当前"_hidden;
constexpr HiddenText kThirdHeader = "成长"_hidden;
constexpr HiddenText kMaximumHeader = "上限"_hidden;
constexpr HiddenText kGrowthOpen = "%d(/C27%d/C16)"_hidden;
constexpr HiddenText kGrowthFull = "%d(满)"_hidden;
constexpr std::array kGrowthLabels = {"气血"_hidden, "力量"_hidden, "精神"_hidden, "智慧"_hidden};
constexpr HiddenText kEffectLabel = "特效"_hidden;
constexpr HiddenText kEffectColor = "/C16"_hidden;
constexpr HiddenText kBehaviorLabel = "性格"_hidden;
constexpr HiddenText kSkillsLabel = "技能"_hidden;
constexpr HiddenText kEvolutionLabel = "进化技能/C10"_hidden;
constexpr HiddenText kEvolutionSkill = "%s(%d)"_hidden;
constexpr HiddenText kPairLabel = "经验   "_hidden;
constexpr HiddenText kNone = "无"_hidden;
constexpr HiddenText kNoteColor = "/C16"_hidden;
constexpr HiddenText kNoteClose = "/C00"_hidden;

/// The four rows of the growth table: the row's label, and the places of its value and of its maximum.
struct GrowthRow {
    int label;
    int growth;
    int maximum;
};
// The labels are not in the order of the data: the second label reads growth and maximum 2, the
// third reads 1. Both indexes of a row have to change together, or a value would be compared with
// another stat's maximum.
constexpr GrowthRow kGrowthRows[] = {{0, 0, 0}, {1, 2, 2}, {2, 1, 1}, {3, 3, 3}};

/// Fields of a width, aligned to the right until a field is aligned to the left; from then on every field is.
class Columns {
public:
    explicit Columns(RichText& out) : out_(out) {}

    // Passes on the remembered alignment, so after the first Left call this pads behind the text
    // as well. For the single space that the tables give it, the result is the same either way: a
    // width of 5 writes five spaces.
    Columns& Right(std::string_view text, size_t width) { return Field(text, width, left_); }
    Columns& Left(std::string_view text, size_t width) {
        left_ = true;
        return Field(text, width, true);
    }

private:
    Columns& Field(std::string_view text, size_t width, bool left) {
        // The sizes are unsigned, so the comparison has to come before the subtraction. Text wider
        // than the field gets no padding and is not cut. Widths count bytes, not characters.
        const std::string padding(text.size() < width ? width - text.size() : 0, ' ');
        if (left) {
            out_ << text << padding;
        } else {
            out_ << padding << text;
        }
        return *this;
    }

    // The same RichText that the caller writes to directly, so fields and direct output appear in
    // the order in which they are written.
    RichText& out_;
    bool left_ = false;
};

// Made for a single tooltip. It keeps references to the hub and the item and writes into the
// caller's string, so all three must outlive it. pet_ tests false when the item has no pet record,
// and the sections that need the record check this first.
class PetTip {
public:
    PetTip(ItemHub& hub, IHostItem& item, std::string& text)
        : hub_(hub),
          services_(hub.GetItemServices()),
          item_(item),
          definition_(item.GetDefinition()),
          pet_(PetData::Of(RecordOf(&item))),
          out_(text) {}

    /// False when the tooltip has nothing to show.
    bool Write(const TipRequest* request, const PetRow& row);

private:
    void NameLine(const PetRow& row);
    void Restrictions();
    void LevelLines();
    void Requirements(const PetRow& row);
    void Stats();
    void Traits();
    void GrowthTable(const PetGrowthMaxima& maxima);
    /// What a pet of this kind can reach, for a pet without a record.
    void MaximaTable(const PetGrowthMaxima& maxima);
    void Effect(const PetRow& row);
    bool Behavior();
    void Skills();
    std::string SkillText(int32_t id) const;

    ItemHub& hub_;
    const ItemServices& services_;
    IHostItem& item_;
    PetDefinition definition_;
    PetData pet_;
    RichText out_;
};

bool PetTip::Write(const TipRequest* request, const PetRow& row) {
    const bool next_growth = request && request->cell == kNextGrowthCell;
    // In the next-growth cell the maxima are those of one level higher, capped at the highest
    // level. Only the maxima change; the level lines still show the pet's present growth.
    const int growth_level = std::min(pet_.GrowthLevel() + (next_growth ? 1 : 0), PetData::kMaxGrowthLevel);
    const PetGrowthMaxima maxima = services_.pets->GetGrowthMaxima(row.Bytes(), growth_level);

    NameLine(row);
    Restrictions();
    LevelLines();
    Requirements(row);
    Stats();
    out_ << Q(TipColor::kHighlight);
    // An unknown grade gives null, and the whole line is left out.
    if (const char* grade = pet_ ? FindPetGradeName(pet_.Grade()) : nullptr) out_ << kGradeLabel << grade << NL;
    if (pet_) {
        Traits();
        GrowthTable(maxima);
    } else {
        MaximaTable(maxima);
    }
    out_ << NL << NL;
    Effect(row);
    // By now most of the text is written, but a false result discards it: GetPetTipText returns
    // null and its local string is dropped.
    if (!Behavior()) return false;
    Skills();
    if (!definition_.Note().empty()) out_ << NL << NL << kNoteColor << definition_.Note() << kNoteClose;
    out_ << Q(TipColor::kPlain);
    WriteServiceCountLine(hub_, &item_, out_.Text(), true);
    WriteExpiryLines(hub_, &item_, out_.Text());
    return true;
}

void PetTip::NameLine(const PetRow& row) {
    out_ << tip::kNameOpen << Q(row.Quality());
    if (definition_.IsDivine()) out_ << companion::kDivine;
    out_ << definition_.Name() << kNameSeparator;
    // Type 0 shows no number, though the separator before it is already written.
    if (pet_.Type() > 0) out_ << tip::kPlus << pet_.Type();
    out_ << kNameClose << NL;
}

void PetTip::Restrictions() {
    // Without a record a pet does not count as grouped, whatever its definition says.
    const bool grouped = pet_ && pet_.IdGroup() == kGroupedPets;
    if (grouped) out_ << kGroupText;
    // The group text leaves its line open, so ending the line depends on what ListMissingRights
    // returns.
    if (companion::ListMissingRights(out_, definition_.Rights(), grouped)) out_ << NL;

    if (pet_) out_ << (RecordOf(&item_).IsBound() ? tip::kBound : companion::kNotBound) << NL;
    // A trade flag of 0 takes precedence; the second flag matters only when the first is not 0.
    if (definition_.TradeFlag() == 0) {
        out_ << kTradeText << NL;
    } else if (definition_.SecondTradeFlag() == 1) {
        out_ << kSecondTradeText << NL;
    }
}

void PetTip::LevelLines() {
    if (pet_.Level() > 0) out_ << kLevelLabel << pet_.Level();
    if (pet_.SentGrowthLevel() != 0) out_ << kGrowthPicture << pet_.SentGrowthLevel() + kFirstPictureOfGrowth;
    // Ends the line even when neither the level nor the growth picture was written, which leaves
    // an empty line.
    out_ << NL;
    if (services_.pet_rebirth && pet_) {
        out_ << kRebirthLabel << services_.pet_rebirth->GetRebirthText(pet_.RebirthKey()) << NL;
    }
}

void PetTip::Requirements(const PetRow& row) {
    const int required = definition_.RequiredLevel();
    IActor* player = LocalPlayer(services_.actors);
    // Only a level below the requirement changes the colour; an equal level meets it, and without
    // a local player nothing is marked. The plain colour is set again after the number so that the
    // lines below are not affected.
    if (player && player->GetAttribute(ActorAttribute::kLevel) < required) out_ << Q(TipColor::kUnmet);
    out_ << kRequirementLabel << required << Q(TipColor::kPlain) << NL;
    out_ << kFirstValueLabel << definition_.FirstValue() << NL << kSecondValueLabel << definition_.SecondValue() << NL;
    if (const int32_t kind = row.KindCode(); kind != 0) {
        // Code 34100001 is in the list and shows kFirstKind followed by kKindSuffix.
        const bool first = std::ranges::find(kFirstKindCodes, kind) != std::end(kFirstKindCodes);
        out_ << kKindLabel << (first ? kFirstKind : kSecondKind) << kKindSuffix << NL;
    }
    IPetItem* object = ObjectOf<IPetItem>(&item_);
    // Shows 0 when the host item has no pet object attached. Otherwise the object chooses between
    // the record's value and the definition's default.
    out_ << kInstanceValueLabel << (object ? object->GetInstanceShort92() : 0) << NL << NL;
}

void PetTip::Stats() {
    if (!pet_) return;
    const PetStats stats = services_.pets->GetPetStats(pet_.Bytes());
    out_.Formatted(kStatBytes, kLife, stats.life).Formatted(kStatBytes, kStrength, stats.strength) << NL;
    out_.Formatted(kStatBytes, kSpirit, stats.spirit).Formatted(kStatBytes, kWisdom, stats.wisdom) << NL;
    out_ << kStatLabel << pet_.Stat() << NL << NL;
}

void PetTip::Traits() {
    // kTraitLabels has three entries, so the trait count must not exceed three. A trait of 0 is
    // skipped, but the others keep the label of their own index.
    for (int index = 0; index < pet_.TraitCount(); ++index) {
        if (pet_.Trait(index) != 0) out_ << kTraitLabels[index] << pet_.Trait(index) << NL;
    }
    constexpr int kSeventhType = 7;
    constexpr int kEighthType = 8;
    if (pet_.Type() == kSeventhType || pet_.Type() == kEighthType) {
        // Shows progress towards the next type: type 7 writes 8 and its value against 39, type 8
        // writes 9 and its value against 199. Other types have no such line.
        out_ << tip::kPlus << pet_.Type() + 1 << kTypeLabel << kTypeSeparator << pet_.TypeValue() << tip::kPairSeparator
             << (pet_.Type() == kSeventhType ? 39 : 199) << NL;
    }
}

void PetTip::GrowthTable(const PetGrowthMaxima& maxima) {
    // A new Columns starts with right alignment, so the spacing of the header does not depend on a
    // table written earlier.
    Columns columns(out_);
    out_ << Q(TipColor::kHighlight) << kFirstHeader;
    columns.Right(kNameSeparator.View(), 5);
    out_ << kSecondHeader;
    columns.Right(kNameSeparator.View(), 3);
    out_ << kThirdHeader << NL << tip::GradeTwo();
    for (const GrowthRow& row : kGrowthRows) {
        const PetGrowth growth = pet_.Growth(row.growth);
        const int32_t maximum = maxima.values[row.maximum];
        // Shows the value and what is still missing: 30 of 50 gives "30(/C2720/C16)", where /C27
        // and /C16 are codes around the 20. At or above the maximum the full form is used. The
        // subtraction is done in 64 bits so that a negative value cannot overflow it.
        const std::string growth_text =
            maximum > growth.value
                ? std::string(CutText(Format(kGrowthOpen, growth.value, int64_t{maximum} - growth.value), kGrowthBytes))
                : std::string(CutText(Format(kGrowthFull, growth.value), kGrowthBytes));
        out_ << kGrowthLabels[row.label];
        columns.Right(kNameSeparator.View(), 3).Left(std::to_string(growth.current), 4);
        columns.Right(kNameSeparator.View(), 5).Left(growth_text, 4);
        out_ << NL;
    }
}

// Uses the same rows and labels as GrowthTable but reads only the maxima, since there is no record
// to take values from.
void PetTip::MaximaTable(const PetGrowthMaxima& maxima) {
    Columns columns(out_);
    out_ << Q(TipColor::kHighlight) << kFirstHeader;
    columns.Right(kNameSeparator.View(), 5);
    out_ << kMaximumHeader << NL << tip::GradeTwo();
    for (const GrowthRow& row : kGrowthRows) {
        out_ << kGrowthLabels[row.label];
        columns.Right(kNameSeparator.View(), 3).Left(std::to_string(maxima.values[row.maximum]), 4);
        out_ << NL;
    }
}

void PetTip::Effect(const PetRow& row) {
    const int32_t effect = row.EffectId(pet_.Level());
    // The label is written even when the effect has no text, because SkillText then gives an empty
    // string.
    if (effect > 0) out_ << Q(TipColor::kHighlight) << kEffectLabel << NL << kEffectColor << SkillText(effect);
}

// False only when the behaviour table itself cannot be reached. A missing row, service, key or
// state record just leaves the section out.
bool PetTip::Behavior() {
    const Table behaviors(services_.resources, kPetBehaviorTable);
    if (!behaviors) return false;
    const ByteView row = behaviors.FindRow(item_.GetId());
    IBehaviorStateMgr* states = services_.behavior_states;
    if (states && row && definition_.BehaviorKey() > 0) {
        constexpr size_t kLevelAt = 599;
        constexpr size_t kTextAt = 268;
        // The behaviour row supplies the level at which the definition's state is looked up; the
        // text shown comes from the state record.
        const ByteView state = states->GetStateRecord(definition_.BehaviorKey(), row.I16(kLevelAt));
        if (state) out_ << NL << Q(TipColor::kHighlight) << kBehaviorLabel << NL << state.Text(kTextAt);
    }
    return true;
}

void PetTip::Skills() {
    if (!pet_) return;
    out_ << NL << Q(TipColor::kHighlight) << kSkillsLabel << NL;
    for (const PetSkillEntry skill : pet_.Skills()) {
        if (skill.SkillId() == 0 || !skill.IsShown()) continue;
        const std::string name = SkillText(skill.SkillId());
        out_ << name;
        // Pads the name to 16 bytes, so a name of 10 bytes gets six spaces. A name of 16 bytes or
        // more gets none and touches the next one.
        for (size_t column = name.size(); column < kSkillNameWidth; ++column) out_ << kNameSeparator;
    }
    out_ << NL << Q(TipColor::kHighlight) << kEvolutionLabel;
    int index = 0;
    for (const PetEvolutionEntry skill : pet_.EvolutionSkills()) {
        // Empty entries are counted as well, so the line break depends on an entry's place in the
        // record and not on how many skills were shown before it.
        const int position = index++;
        if (skill.SkillId() == 0) continue;
        if (position % 2 == 0) out_ << NL;
        // The number in brackets is the last two digits of the skill id: id 1203 shows 3.
        const std::string entry(
            CutText(Format(kEvolutionSkill, SkillText(skill.SkillId()), skill.SkillId() % 100), kEvolutionBytes));
        out_.Formatted(SIZE_MAX, "%-16s", entry);
    }
    out_ << NL << NL;

    const int32_t first = pet_.PairFirst();
    const int32_t second = pet_.PairSecond();
    out_ << Q(first == 0 ? 7 : 1) << kPairLabel;
    if (second <= 0) {
        out_ << kNone;
    } else {
        // The first number is rounded up and the second down: 250 and 1000 show as 3 and 10.
        // Rounding up keeps a small remainder visible, so 1 shows as 1 and not as 0.
        out_.Formatted(SIZE_MAX, "%g", std::ceil(first / 100.0)) << tip::kPairSeparator << second / 100;
    }
}

// The array matches the limit in GetPetSkillText, which accepts at most 99 bytes and so leaves
// room for the terminator. A failed lookup gives an empty string.
std::string PetTip::SkillText(int32_t id) const {
    std::array<char, 100> text{};
    return GetPetSkillText(hub_, id, text) ? std::string(text.data()) : std::string();
}

}  // namespace

bool GetPetSkillText(ItemHub& hub, int32_t id, std::span<char> out) {
    if (id <= 0) return false;
    const LoadedTable texts(hub.GetItemServices().record_loader, kPetTextsPath.c_str());
    const std::string_view text = ByteView(texts.FindRow(id)).Text(4);
    // A text that does not fit is refused, not cut, and on each false return the caller's buffer
    // is left untouched.
    if (!texts.FindRow(id) || text.size() >= out.size() || text.size() >= 100) return false;
    CopyText(out, text);
    return true;
}

const char* GetPetTipText(ItemHub& hub, IHostItem& item, const TipRequest* request, bool single_line) {
    // Static because the text must outlive this call, while the string it is built in does not.
    static TipBuffer buffer;
    const ItemServices& services = hub.GetItemServices();
    const PetRow row(FindTableRow(services.resources, kPetTable, item.GetId()));
    if (!item.GetDefinition() || !row) return nullptr;
    // Tested before PetTip is made, because Write and Stats use this service without a check of
    // their own. An item without a definition or table row has already given null, so it does not
    // show this message.
    if (!services.pets) return companion::kNoPetSystem.c_str();
    std::string text;
    if (!PetTip(hub, item, text).Write(request, row)) return nullptr;
    return buffer.Keep(text, single_line);
}

}  // namespace orvandel::items
