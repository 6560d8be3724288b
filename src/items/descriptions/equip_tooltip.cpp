/*
 * Writes the tooltip of a piece of equipment as marked-up text, section by section in a fixed
 * order. GetEquipTipText checks that there is a local player and a definition, lets a short-lived
 * EquipTip append to a string, and hands the result over through a static buffer. The sections
 * share the item's record, a private copy of its definition, and the grade and refine level, which
 * must be worked out before the title. Grade, refine level and attributes can fall back to the
 * definition when the item carries no values of its own. Only the suit section can stop the run,
 * by replacing the text with an error.
 */
#include "items/descriptions/equip_tooltip.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/player.h"
#include "framework/tables.h"
#include "framework/text.h"
#include "items/descriptions/attribute_line.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/duration_text.h"
#include "items/descriptions/item_description.h"
#include "items/descriptions/rich_text.h"
#include "items/item_facts.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/skills.h"
#include "sdk/client/trade.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/records/skill.h"

namespace orvandel::items {
namespace {

constexpr TableId kEquipmentNameTable{9};
constexpr TableId kSuitTable{24};
constexpr TableId kRefineTable{25};
constexpr TableId kSourceTable{39};
constexpr TableId kBlessingTable{77};
constexpr HiddenText kHeadDecorationTable = "ResBin\\Vorn\\drav_head_decorate_upgrade.bin"_hidden;

constexpr HiddenText kStarPictures[] = {"/P201"_hidden, "/P202"_hidden, "/P203"_hidden};
constexpr HiddenText kSuitMarker = "(套)"_hidden;
constexpr HiddenText kLevelFormat = " +%d"_hidden;
constexpr HiddenText kFirstBodyText = "男性专用"_hidden;
constexpr HiddenText kSecondBodyText = "女性专用"_hidden;
constexpr HiddenText kUniqueText = "唯一"_hidden;
constexpr HiddenText kFashionText = "时装"_hidden;
constexpr HiddenText kNoPromotionText = "不可晋级"_hidden;
constexpr HiddenText kNoReworkText = "不可镶嵌"_hidden;
constexpr HiddenText kCounterRequirementLabel = "声望需求   "_hidden;
constexpr HiddenText kFirstPairLabel = "物理攻击   "_hidden;
constexpr HiddenText kSecondPairLabel = "法术攻击   "_hidden;
constexpr HiddenText kBonusOpen = " (+"_hidden;
constexpr HiddenText kBonusClose = ")"_hidden;
constexpr HiddenText kBlessingOpen = "(上限"_hidden;
constexpr HiddenText kBlessingClose = ")"_hidden;
constexpr HiddenText kSkillNotice = "装备后可在技能栏中使用"_hidden;
constexpr HiddenText kGroupLabel = "宝石孔：  "_hidden;
constexpr HiddenText kEmptyGroupText = "未镶嵌"_hidden;
constexpr HiddenText kBonusLineLead = "套装效果"_hidden;
constexpr HiddenText kPieceCountLiteral = "件)  "_hidden;
constexpr HiddenText kNoteLabel = "/C56"_hidden;
constexpr HiddenText kHoleValueSeparator = "+"_hidden;
constexpr HiddenText kHoleRangeFormat = "（%d-%d）"_hidden;
constexpr HiddenText kDurabilityLabel = "耐久度："_hidden;
constexpr HiddenText kNoSkillService = "NULL pSkillLogic"_hidden;
constexpr HiddenText kNoSkillRecord = "NULL pSkillDesc"_hidden;

/// Items whose embroidery is a list of special attributes.
constexpr int32_t kSpecialFashionItems[] = {15340198, 15440298, 14940398};

// A tier covers the indexes from the previous tier's end up to its own end, ten levels to an
// index. Its base is subtracted from the level for display, so the numbering starts again at 1 in
// each tier.
struct SpiritTier {
    HiddenText name;
    int base;
    /// The first tier index beyond it.
    int end;
};
// Must stay sorted by end, because the lookup takes the first tier whose end lies beyond the
// index. The last end also sets the upper clamp of the index.
constexpr SpiritTier kSpiritTiers[] = {
    {"黑铁"_hidden, 0, 2},   {"青铜"_hidden, 20, 5},   {"白银"_hidden, 50, 9},
    {"黄金"_hidden, 90, 14}, {"钻石"_hidden, 140, 20},
};

// The shown value is (step * level + base) / 10 in whole numbers. A step and base of 5 give one
// point for every second level, rounded up: level 3 gives 20 / 10 = 2, and level 4 gives 25 / 10 =
// 2.
struct GrowthAttribute {
    int attribute;
    int base;
    int step;
};
constexpr GrowthAttribute kGrowthAttributes[] = {{5, 0, 500}, {6, 0, 250}, {23, 0, 10}, {22, 0, 10},
                                                 {25, 5, 5},  {26, 5, 5},  {14, 0, 10}, {68, 5, 5}};

/// The attributes of the base values in a definition, in the order of the record's entries.
constexpr int8_t kBaseValueAttributes[EquipDefinition::kBaseValueCount] = {16, 17, 19, 20, 25, 26, 5, 6};

constexpr size_t kNameSize = 128;
constexpr size_t kPaddedName = 12;
constexpr size_t kPaddedStepName = 13;
constexpr size_t kTitleWidth = 20;
constexpr size_t kFashionNameWidth = 10;
constexpr size_t kSpiritLabelWidth = 22;
constexpr size_t kSuitPieceWidth = 18;
constexpr size_t kMaxFormattedText = 254;
constexpr int kSlotCount = 19;
constexpr int kBlessingSlots = 40;

/// One blessing's bound in data table 77: {attribute, byte, base}.
struct BlessingSlot {
    // A slot is 8 bytes long, of which only the signed byte at 0 and the 16-bit value at 2 are
    // read.
    static constexpr size_t kSize = 8;
    explicit BlessingSlot(ByteView bytes) : attribute(bytes.I8(0)), base(bytes.U16(2)) {}
    int attribute;
    uint16_t base;
};

// Levels run in rounds of 200, with ten levels to an index. The 1 is taken off first so that a
// full ten still belongs to the lower index: level 20 gives 19 / 10 = 1, level 21 gives 2. Level
// 200 begins a new round at index 0.
int SpiritTierIndex(int level) {
    // A negative level gives a negative index, which counts as the first tier.
    return std::clamp((level % 200 - 1) / 10, 0, kSpiritTiers[std::size(kSpiritTiers) - 1].end - 1);
}

// The clamp keeps the index below the last tier's end, so the search finds a tier for every level
// and the result can be dereferenced without a check. Level 57 has index 5, which is not below 2
// or 5 but is below 9, so it falls in the third tier.
const SpiritTier& SpiritTierOf(int level) {
    const int index = SpiritTierIndex(level);
    return *std::ranges::find_if(kSpiritTiers, [&](const SpiritTier& tier) { return index < tier.end; });
}

/// Writes one equipment tooltip.
class EquipTip {
public:
    EquipTip(ItemHub& hub, IEquipItem& item, const TipRequest* request, EquipTipMode mode, std::string& text)
        : hub_(hub),
          haversack_(hub.Haversack()),
          services_(hub.GetItemServices()),
          item_(item),
          host_(item.GetHostItem()),
          request_(request),
          mode_(mode),
          record_(RecordOf(host_)),
          record_bytes_(host_ ? host_->GetInstanceRecord() : WritableBytes()),
          data_(item.GetInstanceData()),
          copy_(item.GetDefinition().Bytes().begin(), item.GetDefinition().Bytes().end()),
          definition_(ByteView(copy_.data(), copy_.size())),
          out_(text) {}

    /// A missing skill service or suit skill puts its error text in the tooltip's place and ends it there.
    void Write();

private:
    // Decides whether an empty or zero value on the item is final or gives way to the definition's
    // value.
    bool CarriesOwnValues() const { return record_.HasOwnValues(); }
    int Grade() const;
    int RefineLevel() const;
    const char* TitleColor() const { return GradeColor(grade_); }

    void Title();
    void Stars();
    void BindLine();
    void Restrictions();
    void Promotion();
    void Requirements();
    void BaseAttributes();
    void AddedAttributes();
    void Blessings();
    void EquipmentSkill();
    void Holes();
    /// False when the skill service or a bonus skill's record is missing.
    bool Suit();
    /// What the item hub knows of a suit: its pieces, and its bonuses by the number of pieces worn.
    struct SuitLists {
        // The pieces that can belong to the suit, several of which may take the same slot.
        IHaversack::IntList members;
        IHaversack::IntList worn;
        // One number for each step, index 0 standing for one piece. AttributeEntry::FromNumber
        // decodes it, and 0 means that the step has no attribute bonus.
        IHaversack::IntList first_all;
        // The attribute numbers already reached. They are matched by value against first_all, not
        // by position.
        IHaversack::IntList first_worn;
        // Skill ids that run parallel to first_all. The list may be shorter, and a step beyond its
        // end counts as having no skill.
        IHaversack::IntList second_all;
        // The skill ids already reached, matched by value against second_all.
        IHaversack::IntList pairs_worn;
    };
    /// The suit's pieces by the slot each takes: the one worn, and the one that names the slot.
    struct SuitSlots {
        // In both arrays the index is the slot and an id of 0 marks a slot without a piece.
        std::array<int32_t, kSlotCount> worn{};
        std::array<int32_t, kSlotCount> any{};
    };
    bool QuerySuit(int32_t suit_id, SuitLists& suit) const;
    EquipDefinition PieceDefinition(int32_t id) const;
    /// The slot of a piece, or -1 where it has none that a suit counts.
    static int SlotOf(EquipDefinition piece);
    SuitSlots SlotsOf(const SuitLists& suit) const;
    void SuitPieceNames(const IHaversack::IntList& members, const SuitSlots& slots);
    /// Writes the `written`-th name of the pieces listed.
    void SuitPieceName(int32_t id, int written);
    bool SuitBonuses(const SuitLists& suit);
    void SuitAttributeBonus(AttributeEntry entry, int64_t step, bool reached);
    bool SuitSkillBonus(int32_t skill_id, int64_t step, bool reached);
    void Note();
    void FashionHoles();
    void HeadDecorationSpirit();
    void Durability();
    void Price();
    void CounterLine();
    void TimeLimitLines();

    /// Writes an entry as it is shown, for which see `ShownFromRecord`.
    void AttributeLine(AttributeEntry shown, const char* color);
    void RefineBonus();
    std::string_view AttributeName(int32_t attribute) const {
        return TextOrEmpty(haversack_.GetAttributeName(attribute));
    }
    /// Attribute 15 is shown as 14, and stays so where it came from: the item's record, or the copy of the definition.
    AttributeEntry ShownFromRecord(Entries<AttributeEntry> run, int index) const {
        return ShowInPlace(record_bytes_, run, index);
    }
    // Not const, because the conversion may write into copy_. The definition that the item hands
    // out stays as it is.
    AttributeEntry ShownFromDefinition(Entries<AttributeEntry> run, int index) {
        return ShowInPlace(WritableBytes(copy_.data(), copy_.size()), run, index);
    }

    ItemHub& hub_;
    IHaversack& haversack_;
    const ItemServices& services_;
    IEquipItem& item_;
    IHostItem* host_;
    const TipRequest* request_;
    EquipTipMode mode_;
    // Built from host_. Members are initialised in the order of their declaration, so host_ has to
    // stay above this field and the next.
    ItemInstanceRecord record_;
    WritableBytes record_bytes_;
    EquipData data_;
    /// Attribute entries are read from a copy of the definition.
    std::vector<uint8_t> copy_;
    // Reads from the storage of copy_, which must therefore be declared before it and must not be
    // resized afterwards.
    EquipDefinition definition_;
    RichText out_;
    // Set at the start of Write, before any section reads them. The title's colour depends on the
    // grade, and the stars and bonuses on the refine level.
    int grade_ = 0;
    int refine_level_ = 0;
};

void EquipTip::Write() {
    grade_ = Grade();
    refine_level_ = RefineLevel();
    WriteItemDescription(hub_, host_, out_.Text());
    Title();
    Stars();
    BindLine();
    if (definition_.IsUnique()) out_ << kUniqueText << NL;
    Restrictions();
    Promotion();
    Requirements();
    BaseAttributes();
    AddedAttributes();
    Blessings();
    EquipmentSkill();
    Holes();
    // By now the text holds nothing but the error message, and any later section would append to
    // it.
    if (!Suit()) return;
    Note();
    FashionHoles();
    HeadDecorationSpirit();
    Durability();
    Price();
    CounterLine();
    TimeLimitLines();
    WriteExpiryLines(hub_, host_, out_.Text());
}

// The item's own grade counts first. A grade of 0, or missing instance data, falls back to the
// definition only when the record has no values of its own, so a recorded 0 stays 0. Anything
// outside 0 to 4 becomes 0; a grade of 5, for instance, is shown in the colour of grade 0.
int EquipTip::Grade() const {
    int grade = data_.Grade();
    if ((grade == 0 || !data_) && !CarriesOwnValues()) grade = definition_.Grade();
    return grade >= 0 && grade <= 4 ? grade : 0;
}

// Follows the same fallback as Grade but does not limit the result. A level of 0 or below draws no
// stars and adds no bonus.
int EquipTip::RefineLevel() const {
    const int level = data_.RefineLevel();
    return (level == 0 || !data_) && !CarriesOwnValues() ? definition_.RefineLevel() : level;
}

void EquipTip::Title() {
    out_ << tip::kNameOpen << TitleColor();
    // Taken after the colour code, so that the padding further down measures the title's text
    // without the bytes of the opening marks.
    const size_t title_start = out_.Size();
    if (data_) {
        // This id picks the row whose text goes before the name, and EquipmentSkill later looks up
        // a skill by the same id.
        if (const int32_t source = data_.SkillId(); source != 0) {
            out_ << WholeCharacters(FindTableRow(services_.resources, kSourceTable, source).Text(4));
        }
        // Both buffers start zeroed, so the name reads as an empty string if nothing is written to
        // it.
        std::array<char, kNameSize> name{};
        std::array<char, kNameSize> color{};
        item_.GetNameAndColor(name.data(), static_cast<int32_t>(name.size()), color.data(),
                              static_cast<int32_t>(color.size()));
        out_ << name.data();
    } else {
        out_ << WholeCharacters(definition_.Name());
    }
    if (definition_.SuitId() > 0) out_ << kSuitMarker;
    if (refine_level_ > 0) out_.Formatted(kMaxFormattedText, kLevelFormat, refine_level_);
    if (const int body = definition_.BodyType(); body != 0) {
        const size_t written = out_.Size() - title_start;
        out_ << TitleColor();
        // Pads to a column counted in bytes, suit marker and level included. A 12-byte name with "
        // +7" has 15 bytes and gets 5 spaces; a title of 20 bytes or more gets none. The test also
        // keeps the unsigned subtraction from wrapping around.
        if (written < kTitleWidth) out_.Spaces(kTitleWidth - written);
        out_ << (body == 2 ? kSecondBodyText : kFirstBodyText);
    }
    out_ << Q(TipColor::kPlain) << NL << tip::kNameClose;
}

void EquipTip::Stars() {
    if (refine_level_ <= 0) return;
    // Steps 1 to 3 use the first picture, 4 to 6 the second and the rest the third. Level 7
    // therefore shows three, three and one.
    for (int step = 1; step <= refine_level_; ++step) out_ << kStarPictures[step <= 3 ? 0 : step <= 6 ? 1 : 2];
    out_ << NL;
}

// Three sources are tried in turn: an item already bound, a real item with its own bind mode, and
// the definition for samples. A real item never reaches the definition, even when its own mode is
// neither 1 nor 2 and so writes nothing.
void EquipTip::BindLine() {
    if (record_ && record_.IsBound()) {
        out_ << tip::kBound << NL;
        return;
    }
    if (record_ && record_.Guid() != 0) {
        const int mode = data_.BindMode();
        if (mode == 1) out_ << tip::kBindsOnPickup << NL;
        if (mode == 2) out_ << tip::kBindsOnEquip << NL;
        return;
    }
    // Concerns only items without an id, since bound and real items have returned by now.
    if (mode_ == EquipTipMode::kWithoutBindMode) return;
    const int mode = definition_.BindMode();
    if (mode == 1) out_ << tip::kBindsOnPickup << NL;
    if (mode == 2) out_ << tip::kBindsOnEquip << NL;
}

// Puts up to two rows of limits before a blank line. The fashion word appears only when the first
// row has a limit to report: a fashion item that takes gems but cannot be refined reads as the
// fashion word, a separator and the promotion text.
void EquipTip::Restrictions() {
    const bool refinable = definition_.IsRefinable();
    const bool takes_gems = definition_.TakesGems();
    if (!refinable || !takes_gems) {
        if (definition_.IsFashion()) out_ << kFashionText << tip::kListSeparator;
        if (!refinable) out_ << kNoPromotionText;
        // The separator is needed only when both texts stand in the row. The second row follows
        // the same pattern.
        if (!refinable && !takes_gems) out_ << tip::kListSeparator;
        if (!takes_gems) out_ << kNoReworkText;
        out_ << NL;
    }
    const bool repairable = definition_.IsRepairable();
    const bool splittable = definition_.CanBeSplit();
    if (!repairable) out_ << "不可修理"_hidden;
    if (!repairable && !splittable) out_ << tip::kListSeparator;
    if (!splittable) out_ << "不可拆解"_hidden;
    if (!repairable || !splittable) out_ << NL;
    // Written in every case, so a blank line sets off the sections that follow even when there was
    // no limit to name.
    out_ << NL;
}

void EquipTip::Promotion() {
    if (!definition_.IsRefinable()) return;
    out_ << Q(TipColor::kHighlight) << "晋级进度   "_hidden << item_.GetInstanceByte224() << "%" << NL;
    // This level is asked of the item itself. It is not refine_level_, which the title uses and
    // which may come from the definition.
    out_ << Q(TipColor::kPlain) << "精炼等级   +"_hidden << item_.GetRecordedLevel() << NL;
}

void EquipTip::Requirements() {
    const int minimum = definition_.MinLevel();
    const int maximum = definition_.MaxLevel();
    const int32_t level = LocalPlayerAttribute(services_.actors, ActorAttribute::kLevel);
    // A bound of 0 or less means that there is no bound on that side. With 60 and 80, a player of
    // level 85 fails the second test, and the label turns to the unmet colour.
    const bool out_of_range = (minimum > 0 && level < minimum) || (maximum > 0 && level > maximum);
    out_ << (out_of_range ? Q(TipColor::kUnmet) : Q(TipColor::kPlain)) << "等级需求   "_hidden;
    if (minimum > 0) {
        out_ << minimum;
    } else {
        out_ << tip::kNoMinimum;
    }
    if (maximum > 0) out_ << tip::kRangeSeparator << maximum;
    out_ << Q(TipColor::kPlain);
    // A minimum of three digits gets one space less, which keeps the padding behind it roughly
    // even.
    out_.Spaces(minimum >= 100 ? 3 : 4);
    out_ << Q(TipColor::kPlain);

    const char* type_name = FindEquipTypeName(definition_.Subtype());
    out_ << NL << "装备类型   "_hidden << (type_name ? type_name : "未知装备"_hidden.c_str()) << NL;

    const int class_code = definition_.ClassCode();
    out_ << (haversack_.MatchesPlayerClass(class_code) ? Q(TipColor::kPlain) : Q(TipColor::kUnmet))
         << "职业需求   "_hidden;
    // Only the codes 0 to 3 have a name to ask for. With any other code, or without the sender,
    // the label stands alone.
    if (class_code >= 0 && class_code <= 3 && services_.sender) out_ << services_.sender->GetProfessionName(class_code);
    out_ << NL << Q(TipColor::kPlain);

    if (const int required = definition_.CounterRequirement(); required > 0) {
        // Without the counting service the value is taken as 0, so a positive requirement shows as
        // unmet.
        const int32_t value = services_.item_counts ? services_.item_counts->GetPlayerValue() : 0;
        out_ << (value >= required ? Q(TipColor::kPlain) : Q(TipColor::kUnmet)) << kCounterRequirementLabel << required
             << NL << NL;
    }
}

// Adds up the table's values for every level up to the current one, not just the last. If the rows
// for levels 1 to 3 held 5, 6 and 7, level 3 would show +18. The sum does not depend on the
// attribute, so each base line of an item that gets a bonus gets the same one.
void EquipTip::RefineBonus() {
    int64_t bonus = 0;
    for (int level = 1; level <= refine_level_; ++level) {
        bonus += FindTableRow(services_.resources, kRefineTable, level).I16(4);
    }
    out_ << kBonusOpen << bonus << kBonusClose;
}

// Leaves the line open and its colour switched on. Callers add a bonus or a cap where they need
// one, then the line break.
void EquipTip::AttributeLine(AttributeEntry shown, const char* color) {
    out_ << color << PaddedText(AttributeName(shown.id), kPaddedName) << tip::kValueLead << shown.value;
    if (shown.IsPercent()) out_ << tip::kPercent;
}

// Writes the first four of the eight values as two low-high ranges and the last four as single
// lines. All eight come from one source, either the record or the definition; the two are never
// mixed.
void EquipTip::BaseAttributes() {
    std::array<AttributeEntry, EquipDefinition::kBaseValueCount> entries{
        AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0},
        AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0}, AttributeEntry{0, 0, 0}};
    const Entries<AttributeEntry> own = data_.BaseAttributes();
    const bool from_record = CarriesOwnValues() && data_;
    for (int i = 0; i < EquipDefinition::kBaseValueCount; ++i) {
        // The definition stores bare values, so the attribute ids are supplied by position and the
        // values count as plain, without a percent sign.
        entries[i] = from_record
                         ? own[i]
                         : AttributeEntry{kBaseValueAttributes[i], AttributeEntry::kPlain, definition_.BaseValue(i)};
    }
    for (int pair = 0; pair < 2; ++pair) {
        const AttributeEntry low = entries[2 * pair];
        const AttributeEntry high = entries[2 * pair + 1];
        // The upper value decides whether the range is shown. A pair with an upper value of 0 is
        // left out whatever its lower value is.
        if (high.value == 0) continue;
        out_ << (pair == 0 ? kFirstPairLabel : kSecondPairLabel) << low.value << tip::kRangeSeparator << high.value;
        if (refine_level_ > 0) RefineBonus();
        out_ << NL;
    }
    for (int i = 4; i < EquipDefinition::kBaseValueCount; ++i) {
        if (!entries[i].IsSet()) continue;
        // The definition's base values never name attribute 15.
        AttributeLine(from_record ? ShownFromRecord(own, i) : entries[i], "");
        if (refine_level_ > 0) RefineBonus();
        out_ << NL;
    }
}

// Attributes in the record replace the definition's list as a whole. The definition is used only
// when the record lists none and the item carries no values of its own, so an item with its own
// values and no added attributes shows none.
void EquipTip::AddedAttributes() {
    const Entries<AttributeEntry> added = data_.AddedAttributes();
    if (!added.empty()) {
        for (int i = 0; i < added.size(); ++i) {
            AttributeLine(ShownFromRecord(added, i), Q(TipColor::kAttribute));
            out_ << Q(TipColor::kPlain) << NL;
        }
        return;
    }
    if (CarriesOwnValues()) return;
    const Entries<AttributeEntry> defined = definition_.AddedAttributes();
    for (int i = 0; i < defined.size(); ++i) {
        if (!defined[i].IsSet()) continue;
        AttributeLine(ShownFromDefinition(defined, i), Q(TipColor::kAttribute));
        out_ << Q(TipColor::kPlain) << NL;
    }
}

void EquipTip::Blessings() {
    const Entries<AttributeEntry> blessings = data_.Blessings();
    if (blessings.empty()) return;
    const Table bounds(services_.resources, kBlessingTable);
    for (int j = 0; j < blessings.size(); ++j) {
        const AttributeEntry entry = blessings[j];
        // The row key depends on the blessing's position in the list, so each blessing has its own
        // row of bounds.
        const ByteView row = bounds.FindRow(definition_.BlessingRowKey(j));
        int64_t cap = 0;
        for (const BlessingSlot slot : row.Entries<BlessingSlot>(46, kBlessingSlots, kBlessingSlots)) {
            // The cap is 1.6 times the base with the fraction dropped: a base of 101 gives 161.
            // The id is compared as recorded, before 15 is turned into 14 for display. Without a
            // matching slot the cap stays 0, and with several the last one counts.
            if (slot.attribute == entry.id) cap = static_cast<int64_t>(static_cast<float>(slot.base) * 1.6F);
        }
        // The score reads the blessings from the record, so they are converted on a copy.
        AttributeLine(ShownAttribute(entry), Q(TipColor::kHighlight));
        out_ << kBlessingOpen << cap << kBlessingClose << Q(TipColor::kPlain) << NL;
    }
}

void EquipTip::EquipmentSkill() {
    constexpr int kCastFromTheBar = 26;
    // A missing skill or service only leaves this section out, whereas in a suit's bonuses it ends
    // the whole tooltip.
    if (!data_ || data_.SkillId() == 0 || !services_.skills) return;
    const SkillRecord skill(services_.skills->GetSkillRecord(data_.SkillId()));
    if (!skill) return;
    out_ << NL << Q(TipColor::kSpecial) << tip::kOpenBracket << WholeCharacters(skill.Name())
         << tip::kSkillTextSeparator << WholeCharacters(skill.Description()) << NL << Q(TipColor::kPlain);
    if (skill.Category() == kCastFromTheBar) out_ << Q(TipColor::kSpecial) << kSkillNotice << NL << Q(TipColor::kPlain);
}

// Writes the filled groups first and the empty ones after them, whatever their order in the
// record. With a capacity of 4 and two gems in groups 0 and 2, the lines are group 0, group 2 and
// two empty ones.
void EquipTip::Holes() {
    const auto empty_holes = [&](int count) {
        for (int i = 0; i < count; ++i)
            out_ << kGroupLabel << Q(TipColor::kInactive) << kEmptyGroupText << tip::kRowBreak;
    };
    const int capacity = std::min(data_.HoleCount(), EquipData::kMaxHoles);
    if (!data_ || capacity <= 0) {
        // Without usable holes on the item, the definition's count is shown and all of them are
        // empty.
        const int holes = std::min(definition_.HoleCount(), EquipData::kMaxHoles);
        if (holes > 0) {
            out_ << NL;
            empty_holes(holes);
        }
        return;
    }
    out_ << NL;
    const Entries<GemHole> holes = data_.AllHoles();
    int written = 0;
    // Stops as soon as as many groups are written as there are gems. A group without attributes is
    // passed over and not counted, so gems need not sit in adjoining groups.
    for (int g = 0; g < capacity && written < data_.GemCount(); ++g) {
        const Entries<AttributeEntry> entries = holes[g].Attributes();
        if (entries.empty()) continue;
        out_ << kGroupLabel;
        bool first = true;
        for (int i = 0; i < entries.size(); ++i) {
            if (!entries[i].IsSet()) continue;
            // The first attribute follows the group's label on the same line; later ones are
            // indented on lines of their own.
            if (!first && entries.size() > 1) out_.Spaces(4);
            first = false;
            const AttributeEntry shown = ShownFromRecord(entries, i);
            out_ << Q(TipColor::kAttribute) << AttributeName(shown.id) << tip::kValueLead
                 << AttributeValueWithUnit(shown, tip::kPercent) << NL;
        }
        ++written;
    }
    // The result cannot be negative, because each pass of the loop writes at most one group.
    empty_holes(capacity - written);
    out_ << Q(TipColor::kPlain);
}

// No suit, no table row and a failed query all return true, so the rest of the tooltip is still
// written. False comes only from a skill bonus that could not be resolved.
bool EquipTip::Suit() {
    const int32_t suit_id = definition_.SuitId();
    if (suit_id <= 0) return true;
    out_ << NL;
    const ByteView row = FindTableRow(services_.resources, kSuitTable, suit_id);
    if (!row) return true;
    SuitLists suit;
    if (!QuerySuit(suit_id, suit)) return true;
    const SuitSlots slots = SlotsOf(suit);
    // The second number counts the slots that the suit can fill, not its pieces. Ten pieces spread
    // over six slots, with three of them worn, read as 3/6.
    out_ << Q(TipColor::kSpecial) << WholeCharacters(row.Text(4)) << tip::kOpenParenthesis << suit.worn.size()
         << tip::kSlash << std::ranges::count_if(slots.any, [](int32_t id) { return id != 0; })
         << tip::kCloseParenthesis << NL;
    SuitPieceNames(suit.members, slots);
    return SuitBonuses(suit);
}

// The lists are filled through pointers. When the query fails, Suit ends before it reads any of
// them.
bool EquipTip::QuerySuit(int32_t suit_id, SuitLists& suit) const {
    const int32_t option = mode_ == EquipTipMode::kViewedPlayer
                               ? suit_options::kIntactOnly | suit_options::kViewedPlayer
                               : suit_options::kIntactOnly;
    return haversack_.QueryGroupItems(suit_id, &suit.members, &suit.worn, &suit.first_all, &suit.first_worn,
                                      &suit.second_all, &suit.pairs_worn, option);
}

EquipDefinition EquipTip::PieceDefinition(int32_t id) const {
    return EquipDefinition(haversack_.GetItemDefinition(id));
}

// Accepts slots 0 to 18, which are the valid indexes of the arrays in SuitSlots. Callers have to
// test for -1 before they use the result as an index.
int EquipTip::SlotOf(EquipDefinition piece) {
    const int slot = piece.Position();
    return piece && slot >= 0 && slot < kSlotCount ? slot : -1;
}

EquipTip::SuitSlots EquipTip::SlotsOf(const SuitLists& suit) const {
    SuitSlots slots;
    for (const int32_t id : suit.worn) {
        if (const int slot = SlotOf(PieceDefinition(id)); slot >= 0) slots.worn[slot] = id;
    }
    for (const int32_t id : suit.members) {
        const EquipDefinition piece = PieceDefinition(id);
        const int slot = SlotOf(piece);
        // The first piece found claims the slot, and a piece that stands for the suit takes it
        // over. Given A, then B which stands for the suit, then C, all in one slot, B stays.
        if (slot >= 0 && (slots.any[slot] == 0 || piece.StandsForSuit())) slots.any[slot] = id;
    }
    return slots;
}

// Goes through the members in the order of the query, not by slot. When a slot holds a worn piece,
// its other pieces are skipped; when it is empty, only a piece that stands for the suit leads to a
// name, shown in the inactive colour.
void EquipTip::SuitPieceNames(const IHaversack::IntList& members, const SuitSlots& slots) {
    int written = 0;
    for (const int32_t id : members) {
        const EquipDefinition piece = PieceDefinition(id);
        const int slot = SlotOf(piece);
        if (slot < 0) continue;
        // A piece that is worn is named as it is; an empty slot is named by the piece that stands for the suit.
        int32_t named = 0;
        const char* color = nullptr;
        if (slots.worn[slot] == id) {
            named = id;
            color = Q(TipColor::kSpecial);
        } else if (slots.worn[slot] == 0 && piece.StandsForSuit()) {
            named = slots.any[slot];
            color = Q(TipColor::kInactive);
        } else {
            continue;
        }
        // Counted before the call, so the first name has number 1. Odd numbers take the left
        // column and even ones the right.
        ++written;
        out_ << color;
        SuitPieceName(named, written);
    }
}

void EquipTip::SuitPieceName(int32_t id, int written) {
    const ByteView name_row = FindTableRow(services_.resources, kEquipmentNameTable, id);
    if (!name_row) return;
    const std::string_view name = WholeCharacters(name_row.Text(4));
    // Two names to a line: the first of a pair is padded to a column.
    if (written % 2 == 1) {
        out_ << "  " << name;
        // The two leading spaces count towards the column of 18 bytes. A name of 8 bytes gets 8
        // more spaces, and one of 16 bytes or more gets none.
        if (name.size() + 2 < kSuitPieceWidth) out_.Spaces(kSuitPieceWidth - name.size() - 2);
    } else {
        out_ << name << NL;
    }
}

bool EquipTip::SuitBonuses(const SuitLists& suit) {
    for (size_t i = 0; i < suit.first_all.size(); ++i) {
        const int32_t skill_id = i < suit.second_all.size() ? suit.second_all[i] : 0;
        // Steps without any bonus are left out, but the step number comes from the index, so the
        // remaining lines still name the right number of pieces.
        if (suit.first_all[i] == 0 && skill_id == 0) continue;
        const int64_t step = static_cast<int64_t>(i) + 1;
        const AttributeEntry entry = AttributeEntry::FromNumber(suit.first_all[i]);
        // One step can have an attribute bonus and a skill bonus; each then gets its own line and
        // is checked on its own for being reached.
        if (entry.id != 0) {
            const bool reached = std::ranges::find(suit.first_worn, suit.first_all[i]) != suit.first_worn.end();
            SuitAttributeBonus(entry, step, reached);
        }
        if (skill_id > 0) {
            const bool reached = std::ranges::find(suit.pairs_worn, skill_id) != suit.pairs_worn.end();
            if (!SuitSkillBonus(skill_id, step, reached)) return false;
        }
    }
    return true;
}

void EquipTip::SuitAttributeBonus(AttributeEntry entry, int64_t step, bool reached) {
    // The entry was decoded from a number and has no place in a record, so it is converted as a
    // value and not in place.
    const AttributeEntry shown = ShownAttribute(entry);
    out_ << (reached ? Q(TipColor::kSpecial) : Q(TipColor::kInactive)) << kBonusLineLead << tip::kOpenParenthesis
         << step << kPieceCountLiteral << PaddedText(AttributeName(shown.id), kPaddedStepName) << tip::kValueLead
         << shown.value;
    if (shown.IsPercent()) out_ << tip::kPercent;
    out_ << NL;
}

bool EquipTip::SuitSkillBonus(int32_t skill_id, int64_t step, bool reached) {
    out_ << (reached ? Q(TipColor::kSpecial) : Q(TipColor::kInactive)) << kBonusLineLead;
    if (!services_.skills) {
        // Assigning to the text discards everything written so far, including the label just
        // above. The caller must stop on false.
        out_.Text() = kNoSkillService.View();
        return false;
    }
    const SkillRecord skill(services_.skills->GetSkillRecord(skill_id));
    if (!skill) {
        out_.Text() = kNoSkillRecord.View();
        return false;
    }
    out_ << tip::kOpenParenthesis << step << kPieceCountLiteral << WholeCharacters(skill.Description()) << NL;
    return true;
}

void EquipTip::Note() {
    // An empty note writes nothing at all, not even its colour code.
    const std::string_view note = WholeCharacters(definition_.Note());
    if (!note.empty()) out_ << kNoteLabel << note << Q(TipColor::kPlain) << NL;
}

// Prepares a line for each possible hole before writing any, so that the lines follow the hole
// index and not the order in the record.
void EquipTip::FashionHoles() {
    if (!definition_.IsFashion() || !data_) return;
    std::array<std::string, EquipData::kMaxFashionHoles> lines;
    for (std::string& line : lines) {
        // Every hole starts with the text of state 0, which remains for the holes that the record
        // does not list.
        line = Format("%s%s", FashionHoleStateText(0), tip::kRowBreak);
    }
    for (const FashionHole hole : data_.FashionHoles()) {
        const int index = hole.Index();
        // The index comes from the record and is checked before it selects a line. If two entries
        // share an index, the later one replaces the line.
        if (index < 0 || index >= EquipData::kMaxFashionHoles) continue;
        if (hole.GetState() == FashionHole::State::kSealed) {
            lines[index] = Format("%s%s", FashionHoleStateText(1), tip::kRowBreak);
        } else if (hole.GetState() == FashionHole::State::kEmbroidered) {
            std::string line;
            // Writes to a string of its own, because the line must wait for its turn in the order
            // and may not be used at all.
            RichText text(line);
            text << FashionAttributeLead(hole.Attribute()) << hub_.FashionAttrColorCode(hole.Attribute(), hole.Value())
                 << PaddedText(AttributeName(hole.Attribute()), kFashionNameWidth) << kHoleValueSeparator
                 << hole.Value();
            text.Formatted(kMaxFormattedText, kHoleRangeFormat, 1, haversack_.GetFashionAttrMaxValue(hole.Attribute()));
            text << tip::kRowBreak;
            lines[index] = line;
        }
    }
    out_ << NL;
    const Entries<SpecialAttribute> special = data_.SpecialAttributes();
    const bool lists_special =
        std::ranges::find(kSpecialFashionItems, definition_.Id()) != std::end(kSpecialFashionItems);
    // For the listed items the special attributes take the place of the hole lines. If the record
    // holds none, the hole lines are written after all.
    if (lists_special && !special.empty()) {
        for (const SpecialAttribute attribute : special) {
            if (attribute.Attribute() == 0) continue;
            out_ << tip::kHighlight << PaddedText(AttributeName(attribute.Attribute()), kPaddedName) << tip::kValueLead
                 << attribute.Value() << NL;
        }
        return;
    }
    for (const std::string& line : lines) out_ << line;
}

void EquipTip::HeadDecorationSpirit() {
    // The state belongs to a player and not to the item, so it is shown only for a viewed player,
    // for the own head decoration, or for a request from the equipped container. The same item in
    // another container gets no such section.
    const bool asked = mode_ == EquipTipMode::kViewedPlayer || mode_ == EquipTipMode::kOwnHeadDecoration ||
                       (request_ && request_->cell.container == ContainerId::kEquipped);
    if (definition_.Subtype() != EquipDefinition::kHeadDecorationSubtype || !asked || !services_.ui.info) return;
    const HeadDecorationState* state = services_.ui.info->GetHeadDecorationState(mode_ != EquipTipMode::kViewedPlayer);
    if (!state) return;
    out_ << NL;
    const int level = state->level;
    int cap = 0;
    {
        const LoadedTable table(services_.record_loader, kHeadDecorationTable);
        cap = table.FindRow(level, 2).I16(2);
    }
    // Hundredths become a factor with two decimals: 125 is written as 1.25.
    const std::string growth = Format("%.2f", definition_.GrowthPercent() / 100.0);
    const SpiritTier& tier = SpiritTierOf(level);
    const auto label = [&](HiddenText text) { out_ << PaddedText(text, kSpiritLabelWidth); };
    out_ << tip::kHighlight;
    label("灵阶"_hidden);
    // Level 457 is in round 457 / 200 + 1 = 3. The remainder 57 falls in the tier with base 50, so
    // the level line below shows 7.
    out_ << level / 200 + 1 << NL;
    label("灵级"_hidden);
    out_ << tier.name << NL;
    label("等级"_hidden);
    out_ << level % 200 - tier.base << NL;
    label("灵力值"_hidden);
    out_ << state->spirit << tip::kSlash << cap << NL;
    label("增幅倍数"_hidden);
    out_ << growth << NL;
    out_ << tip::kDefaultColor << NL << "成长属性"_hidden << NL << "成长属性为基础值的"_hidden << growth << "倍"_hidden
         << NL << tip::kHighlight;
    for (const GrowthAttribute& attribute : kGrowthAttributes) {
        const std::string_view name = AttributeName(attribute.attribute);
        if (name.empty()) continue;
        // Uses the full level, not the remainder within the round. The multiplier is printed next
        // to the value and not applied to it: step 250 at level 457 with a factor of 1.25 reads
        // +11425*1.25. The 64-bit product avoids an overflow.
        out_ << PaddedText(name, kSpiritLabelWidth) << "+" << (int64_t{attribute.step} * level + attribute.base) / 10
             << "*" << growth << NL;
    }
    out_ << tip::kDefaultColor;
}

// Leaves its line open. The price, counter and time limit sections each begin with a line break of
// their own, so any of them can be missing without leaving a gap.
void EquipTip::Durability() {
    const int32_t durability = definition_.Durability();
    if (durability == EquipDefinition::kNoDurability) return;
    int64_t current = 0;
    int64_t maximum = 0;
    if (item_.UsesDefaultDurability()) {
        // The definition counts in hundredths and a started point is rounded up: 4550 is shown as
        // 46/46. Values from the item itself are written as they are.
        current = maximum = (int64_t{durability} + 99) / 100;
    } else {
        current = item_.GetDurability();
        maximum = item_.GetMaxDurability();
    }
    out_ << (current == 0 ? Q(TipColor::kUnmet) : Q(TipColor::kPlain)) << kDurabilityLabel << current << tip::kSlash
         << maximum << Q(TipColor::kPlain);
}

void EquipTip::Price() {
    // Without the trade service or a host item nothing is written, not even that the item cannot
    // be sold.
    if (!services_.npc_trade || !host_) return;
    if (!definition_.IsSellable()) {
        out_ << NL << tip::kNotSellable;
        return;
    }
    out_ << NL << Q(TipColor::kPlain) << tip::kPriceLabel << services_.npc_trade->GetSellPrice(host_)
         << tip::kEquipmentPriceSuffix;
}

void EquipTip::CounterLine() {
    if (!host_ || !services_.item_counts) return;
    const int32_t count = services_.item_counts->GetCount(host_, mode_ != EquipTipMode::kViewedPlayer);
    if (count > 0) out_ << NL << Q(TipColor::kHighlight) << tip::kCounterLabel << count;
}

void EquipTip::TimeLimitLines() {
    const int type = definition_.TimeLimitType();
    if (!data_ || type == 0) return;
    out_ << NL;
    const int32_t left = data_.SecondsLeft();
    // Tested before the types are told apart, so an item that has run out says so whatever its
    // type. It then gets no line for the type either.
    if (left <= 0) {
        if (data_.HasRunOut()) out_ << Q(TipColor::kUnmet) << tip::kExpired;
        return;
    }
    if (type == TimeLimit::kKeptByServer) {
        // Reads the seconds from the record, while the test above used the instance data. A
        // started unit counts as whole, so 90000 seconds read as two days.
        out_ << Q(TipColor::kHighlight) << tip::kTimeLeftLabel << FormatDuration(record_.Equip().SecondsLeft())
             << tip::kTimeLeftSuffix << Q(TipColor::kPlain);
    } else if (TimeLimit::EndsOnADate(type)) {
        const std::string date = FormatDate(data_.ExpiryDate());
        // A date that cannot be converted comes back empty and is left out; the line for the type
        // can still follow.
        if (!date.empty()) out_ << tip::GradeTwo() << date << Q(TipColor::kPlain);
    } else {
        out_ << tip::kRemainingLabel << FormatDuration(left) << Q(TipColor::kPlain);
    }
    if (type >= 1 && type <= 3)
        out_ << NL << tip::kTimeLimitTypeLabel << TimeLimitTypeName(type) << Q(TipColor::kPlain) << NL;
}

}  // namespace

const char* GetEquipTipText(ItemHub& hub, IEquipItem& item, const TipRequest* request, bool single_line,
                            EquipTipMode mode) {
    // The buffer outlives the call, which the local text does not, so the returned pointer does
    // not refer to a destroyed string.
    static TipBuffer buffer;
    // Returns null without a local player or a definition. This has to come before EquipTip is
    // built, since its constructor copies the bytes of the definition.
    if (!LocalPlayer(hub.GetItemServices().actors) || !item.GetDefinition()) return nullptr;
    std::string text;
    EquipTip(hub, item, request, mode, text).Write();
    return buffer.Keep(text, single_line);
}

}  // namespace orvandel::items
