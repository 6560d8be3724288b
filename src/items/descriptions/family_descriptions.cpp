/*
 * Writes the tooltip text of item kinds that need more than the shared sections, from skill books
 * and trade goods to slotted gear, essences and spirits. A function here takes a `Describing`,
 * which carries the item, its definition, its instance record, the services and the output, and
 * appends to `d.out` in display order, mixing shared `section::` calls with lines of its own.
 * Moving a statement therefore moves a line on screen. Services and instance records can be
 * missing, in which case lines are left out or figures come from the definition or a table.
 * Essences can also change the item: describing one may store a preset record in it.
 */
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/tables.h"
#include "items/descriptions/description_sections.h"
#include "items/descriptions/description_texts.h"
#include "sdk/client/companions.h"
#include "sdk/client/item_counters.h"
#include "sdk/client/skills.h"
#include "sdk/client/trade.h"
#include "sdk/ids/containers.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/items.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/records/skill.h"

// The descriptions of the item families that have sections of their own.
namespace orvandel::items::family {
namespace {

// The keys differ by table: 3 and 63 are looked up by skill id, 48 by the owner key in the
// spirit's record, 73 by the spirit's grade plus 3131, and 102 by the definition's `ValueB`.
constexpr TableId kSkillTable{3};
constexpr TableId kSpiritOwnerTable{48};
constexpr TableId kClassListTable{63};
constexpr TableId kSpiritExperienceTable{73};
constexpr TableId kSpiritTable{102};

constexpr HiddenText kLearnedText = "已学会"_hidden;
constexpr HiddenText kClassListLabel = "适用职业："_hidden;
constexpr HiddenText kUnknownClass = "未知类"_hidden;

// The constant names tell where the paid price stands against the current one, while the texts say
// it from the other side: `kGoodsPriceAbove` reads "reference price is lower than the buying
// price".
constexpr HiddenText kGoodsPriceEqual = "参考价格持平："_hidden;
constexpr HiddenText kGoodsPriceAbove = "参考价格低于买入价："_hidden;
constexpr HiddenText kGoodsPriceBelow = "参考价格高于买入价："_hidden;
constexpr HiddenText kPaidLabel = "买入价格："_hidden;

constexpr HiddenText kExperienceFormat = "%d/%d"_hidden;

// Indexed by the number of type 3 slots minus 5, so the order matters: 5 takes the first format
// and 8 the last.
constexpr HiddenText kSlottedNameFormats[] = {"刚烈%s"_hidden, "伏魔%s"_hidden, "无极%s"_hidden, "创世%s"_hidden};
constexpr HiddenText kSlotMark = "◆"_hidden;
constexpr HiddenText kValueSeparator = "："_hidden;
constexpr HiddenText kSlotsLabel = "镶嵌孔"_hidden;
constexpr HiddenText kSlotHeader[] = {"加成"_hidden, "    "_hidden, "数量"_hidden};
constexpr HiddenText kSlotCountLabel = "  已镶嵌："_hidden;
constexpr HiddenText kDurabilityLabel = "耐久度："_hidden;

// Indexed by how often the most frequent attribute occurs, minus 2: a pair takes the first prefix,
// four of a kind the last.
constexpr HiddenText kKindPrefixes[] = {"双生"_hidden, "三才"_hidden, "四象"_hidden};
constexpr HiddenText kEssenceNameClose = "精华"_hidden;

constexpr size_t kMaxNameText = 31;
constexpr size_t kMaxExperienceText = 29;
constexpr size_t kMaxEntryLine = 259;
constexpr size_t kMaxDescription = 511;

/// The grade and the growth of a spirit, from resource table 102.
class SpiritRow : public RecordView {
public:
    using RecordView::RecordView;

    int Grade() const { return bytes_.I8(8); }
    // One attribute that the spirit raises. An `attribute` of 0 marks an unused entry, which the
    // callers skip; `base` and `step` are the figures at 100 percent quality.
    struct Growth {
        int attribute;
        int32_t base;
        int32_t step;
    };
    // Growth entries are 6 bytes long and start at byte 14. Index 1 thus begins at 20, with the
    // attribute at 20, the base at 22 and the step at 24. The index is not checked; callers pass 0
    // or 1.
    Growth GrowthOf(int index) const {
        const size_t at = 14 + 6 * static_cast<size_t>(index);
        return {bytes_.U8(at), bytes_.U16(at + 2), bytes_.U16(at + 4)};
    }
};

/// The part of a spirit's instance record behind the common head.
class SpiritRecord : public RecordView {
public:
    static constexpr int kGivenByAPlayer = 5;

    using RecordView::RecordView;

    int Origin() const { return bytes_.U8(42); }
    int32_t OwnerKey() const { return bytes_.I32(43); }
    int Level() const { return bytes_.U8(47); }
    int32_t Experience() const { return bytes_.I32(48); }
    // The name field takes bytes 52 to 83, so the quality follows directly at 84.
    std::string_view Giver() const { return WholeCharacters(bytes_.Text(52, 32)); }
    int QualityPercent() const { return bytes_.I8(84); }
};

/// Slot counts by slot type 1 to 3 (index 0 is unused).
using SlotCounts = std::array<int, 4>;

// Adds up the slot entries of a record by type; without a record all counts are 0. With byte 43 at
// 2 and the following bytes 3, 4, 1, 2, the result is four slots of type 3 and two of type 1.
// Entries of the same type add up.
SlotCounts CountSlots(ItemInstanceRecord record) {
    constexpr int kMaxSlotEntries = 3;
    SlotCounts counts{};
    if (!record) return counts;
    const ByteView bytes = record.Bytes();
    // The count is a signed byte from the record, so a negative one must become 0 and a large one
    // must stop at the three pairs in bytes 44 to 49.
    const int entries = std::clamp<int>(bytes.I8(43), 0, kMaxSlotEntries);
    for (int i = 0; i < entries; ++i) {
        const int type = bytes.U8(44 + 2 * static_cast<size_t>(i));
        // The type is used as an array index, so the range test has to come first; entries of
        // other types are dropped.
        if (type >= 1 && type <= 3) counts[type] += bytes.U8(45 + 2 * static_cast<size_t>(i));
    }
    return counts;
}

// Multiplier per slot, indexed by slot type. Index 0 is a neutral 1.0 that keeps the types usable
// as indexes.
constexpr std::array<float, 4> kSlotFactors = {1.0F, 1.2F, 1.3F, 1.4F};

const char* SlotColor(int type) {
    switch (type) {
        case 3: return tip::kSlotThree;
        case 2: return tip::GradeTwo();
        default: return Q(TipColor::kPlain);
    }
}

/// Percent in whole numbers, as the factors in single precision give them.
int64_t TruncatedPercent(float factor) {
    // The small addition keeps a product that lands just under a whole number from losing a
    // percent when it is cut: 129.99999 still gives 130.
    return Saturate<int64_t>(static_cast<double>(factor * 100.0F) + 0.0001);
}

void WriteDescriptionLine(Describing& d, std::string_view text) {
    d.out << NL << Q(TipColor::kHighlight) << text << Q(TipColor::kPlain) << NL;
}

/// The description with the skill's mark replaced.
void WriteSkillDescription(Describing& d, const std::string& replacement) {
    const std::string description(CutText(WholeCharacters(d.definition.Description()), kMaxDescription));
    if (replacement.empty()) {
        // The hub gives back a text unchanged when it is to be replaced by nothing.
        std::string text = description;
        const std::string_view mark = tip::kSkillPlaceholder;
        // The search resumes at the place of the cut, not behind it, because the text that follows
        // has moved up to that position. This way two marks in a row are both removed.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.erase(at, mark.size());
        WriteDescriptionLine(d, text);
        return;
    }
    // A null result leaves the whole description line out.
    const char* text = d.Haversack().ReplaceText(description.c_str(), tip::kSkillPlaceholder, replacement.c_str());
    if (text) WriteDescriptionLine(d, text);
}

// Lists the classes that the table row names for a skill, three to a row. A skill without a table
// row, or with no usable code in it, gets no lines at all, not even the label.
void WriteClassList(Describing& d, int32_t skill_id) {
    constexpr int kNamesPerRow = 3;
    constexpr int kClassCount = 19;
    const ByteView row = FindTableRow(d.services.resources, kClassListTable, skill_id);
    if (!row) return;
    int written = 0;
    for (int i = 0; i < kClassCount; ++i) {
        const int code = row.I8(4 + static_cast<size_t>(i));
        // Skipped codes do not count towards `written`, so gaps leave no holes in the layout.
        // Codes 2, -1, 5, 7, 9 give the label with classes 2, 5 and 7, then a row break before 9.
        if (code < 0 || code >= kClassCount) continue;
        if (written == 0) {
            d.out << kClassListLabel;
        } else if (written % kNamesPerRow == 0) {
            d.out << tip::kRowBreak;
            d.out.Spaces(13);
        } else {
            d.out << tip::kListSeparator;
        }
        const std::string_view name = TextOrEmpty(FindEquipPartName(code));
        // A code within range but without a name still takes its place in the list, as the text
        // for an unknown class.
        d.out << (name.empty() ? kUnknownClass.View() : name);
        ++written;
    }
    if (written > 0) d.out << NL;
}

}  // namespace

void SkillItem(Describing& d) {
    constexpr int kLearned = 1;
    constexpr int kForgotten = 6;
    section::NameLine(d);
    d.out << CategoryName('=') << NL;
    if (ISkillService* skills = d.services.skills) {
        ISkillEntry* entry = skills->FindSkillEntry(PlainSkillKey(d.definition.LinkedSkillId()), 1, 0);
        // The state must be above 1, so an entry in state 1 itself does not get the line, and
        // neither does one in state 6.
        if (entry && entry->GetState() > kLearned && entry->GetState() != kForgotten) d.out << kLearnedText << NL;
    }
    section::BindLine(d);
    section::PlainDescription(d);
    const ByteView row = FindTableRow(d.services.resources, kSkillTable, d.definition.LinkedSkillId());
    const int class_code = row.I8(47);
    // Class codes of 0 and below mean that no class line is wanted. Without a local player there
    // is nothing to compare with, so the line is left out then too.
    if (row && class_code > 0 && LocalPlayer(d.services.actors)) {
        const char* color = d.Haversack().MatchesPlayerClass(class_code) ? Q(TipColor::kPlain) : Q(TipColor::kUnmet);
        d.out << NL << color << tip::kClassLabel;
        if (d.services.sender) d.out << d.services.sender->GetProfessionName(class_code);
        d.out << Q(TipColor::kPlain);
    }
    section::LevelLine(d);
    section::PriceLine(d);
}

void SkillLinked(Describing& d) {
    ISkillService* skills = d.services.skills;
    const int32_t own_skill = d.record.LinkedSkillId();
    // A positive skill id in the item's own record wins over the one in the definition, but only
    // while the skill service is there to look it up.
    const int32_t skill_id = d.record && skills && own_skill > 0 ? own_skill : d.definition.LinkedSkillId();
    const SkillRecord skill(skills ? skills->GetSkillRecord(skill_id) : ByteView());
    // When the skill's record is found, its name is joined to the item's; otherwise the item name
    // stands alone, cut to its limit.
    const std::string name = skill ? tip::JoinSkillName(d.Name(), WholeCharacters(skill.Name()))
                                   : std::string(CutText(d.Name(), kMaxNameText));
    section::NamedLine(d, name.c_str());
    section::BindLine(d);
    if (skill_id != 0 && skills) {
        // An id whose skill record cannot be found writes no description here. The branch below,
        // which strips the mark from the text, serves only items without a skill id or calls
        // without the skill service.
        if (skill) {
            const std::string_view skill_name = WholeCharacters(skill.Name());
            d.out << NL << Q(TipColor::kSpecial) << tip::kOpenBracket << skill_name << tip::kSkillTextSeparator
                  << WholeCharacters(skill.Description()) << Q(TipColor::kPlain);
            std::string bracketed(tip::kOpenBracket.View());
            bracketed += skill_name;
            bracketed += tip::kCloseBracket.View();
            WriteSkillDescription(d, bracketed);
            WriteClassList(d, skill_id);
        }
    } else {
        WriteSkillDescription(d, "");
    }
    section::UseLevelLine(d);
    section::PriceLine(d);
}

void Goods(Describing& d) {
    section::NameLine(d);
    section::BindLine(d);
    const int32_t paid = d.record.Value();
    bool wrote_price = false;
    if (d.record && d.services.npc_trade) {
        const int32_t price = d.services.npc_trade->GetGoodsPrice(d.ItemId());
        if (price != ITradeNPCSystem::kNoPrice) {
            // Compares what was paid with the current price. With 120 paid and a price of 100, the
            // label says that the reference price is lower, followed by 100, and the line below
            // shows the 120.
            const HiddenText label = paid == price  ? kGoodsPriceEqual
                                     : paid > price ? kGoodsPriceAbove
                                                    : kGoodsPriceBelow;
            d.out << NL << label << price << Q(TipColor::kPlain) << NL;
            wrote_price = true;
        }
    }
    if (d.record && paid != 0) {
        // The price line already ends in a line feed, so the gap above the paid amount is added
        // only when that line was not written.
        if (!wrote_price) d.out << NL;
        d.out << kPaidLabel << paid << NL;
    }
    section::PlainDescription(d);
}

void ReserveLines(Describing& d) {
    struct Reserve {
        int64_t current = 0;
        int64_t capacity = 0;
        int recovery = 0;
    };
    const ByteView row = d.hub.GetReserveTable().FindRow(d.ItemId());
    std::array<Reserve, 4> reserves{};
    const Entries<BeadReserve> own = BeadReserve::AllOf(d.record);
    // The item's own figures are used only as a full set: four entries, each with a capacity other
    // than 0. Otherwise all four come from the table row, so the two sources are never mixed.
    const bool has_own = d.record && own.size() == 4 &&
                         std::ranges::all_of(own, [](BeadReserve reserve) { return reserve.Capacity() != 0; });
    for (int i = 0; i < 4; ++i) {
        if (has_own) {
            reserves[i] = {own[i].Current(), own[i].Capacity(), own[i].Recovery()};
        } else {
            // The row holds four 6-byte entries in bytes 4 to 27, each a 32-bit capacity and a
            // 16-bit recovery; the interval in seconds follows at byte 28.
            const size_t at = 4 + 6 * static_cast<size_t>(i);
            const int32_t capacity = row.I32(at);
            // The table has no current amount, so a tenth of the capacity, cut to a whole number,
            // is shown: a capacity of 5005 gives 500/5005.
            reserves[i] = {static_cast<int64_t>(capacity * 0.1), capacity, row.U16(at + 4)};
        }
    }

    if (IHpMpContainer* container = d.services.reserve) {
        IHostItem* active = d.Haversack().GetItemInCell(ContainerId::kBag, container->GetActiveBagSlot());
        // With no item in the active cell, the largest 64-bit value stands in for the guid, so
        // that an ordinary item does not match by accident.
        const uint64_t active_guid = active ? active->GetGuid() : UINT64_MAX;
        if (d.item && active_guid == d.item->GetGuid())
            d.out << tip::kDefaultColor << "已装备使用，可通过主城药店老板卸载"_hidden << NL;
    }
    d.out << NL << tip::kDefaultColor << "生效间隔  "_hidden << row.U8(28) << "秒"_hidden << NL << NL;
    const auto write_pair = [&](HiddenText owner, const Reserve& life, const Reserve& mana) {
        d.out << tip::kHighlight << owner << NL << tip::kDefaultColor;
        d.out << "生命储量:  "_hidden << life.current << tip::kSlash << life.capacity << NL;
        d.out << "生命恢复:  "_hidden << life.recovery << NL;
        d.out << "法力储量:  "_hidden << mana.current << tip::kSlash << mana.capacity << NL;
        d.out << "法力恢复:  "_hidden << mana.recovery << NL;
    };
    // The order of the reserves is fixed: 0 and 1 are the character's life and mana, 2 and 3 the
    // pet's.
    write_pair("角色"_hidden, reserves[0], reserves[1]);
    d.out << NL;
    write_pair("宠物"_hidden, reserves[2], reserves[3]);
}

void BookText(Describing& d) {
    const std::string_view description = WholeCharacters(d.definition.Description());
    if (description.empty()) return;
    if (d.definition.Subtype() == 209) {
        // Subtype 209 shows the value kept in the record, so without a record that has an id there
        // is nothing to print. Subtype 208 needs only the definition.
        if (!d.HasRecordWithId()) return;
        d.out << NL << "/C01已注入经验的有字天书，小于/C00/C16"_hidden << d.record.Value() << "/C00/C01" << description
              << Q(TipColor::kPlain) << NL;
    } else if (d.definition.Subtype() == 208) {
        WriteDescriptionLine(d, description);
    }
}

void BookExperienceLine(Describing& d) {
    const HiddenText label = "/C16本书经验     "_hidden;
    if (d.definition.Subtype() == 208) {
        d.out << NL << label << "空"_hidden << Q(TipColor::kPlain) << NL;
    } else if (d.definition.Subtype() == 209) {
        d.out << NL << label;
        d.out.Formatted(kMaxExperienceText, kExperienceFormat, 200, 0);
        d.out << Q(TipColor::kPlain) << NL;
    }
}

void BookLevelLine(Describing& d) {
    IActor* player = LocalPlayer(d.services.actors);
    if (!d.item || !player || !d.HasRecordWithId()) return;
    const int64_t minimum = d.definition.MinLevel();
    // For subtype 209 the recorded value is the first level that is too high, so the upper bound
    // is one less: a value of 60 with a minimum of 10 shows 10 to 59, and a player of level 60
    // gets the unmet color. The 64-bit subtraction cannot overflow.
    const int64_t maximum = d.definition.Subtype() == 209 ? int64_t{d.record.Value()} - 1 : d.definition.MaxLevel();
    const int32_t level = player->GetAttribute(ActorAttribute::kLevel);
    // A maximum of -1 means that there is no upper bound.
    const bool in_range = level >= minimum && (maximum == -1 || level <= maximum);
    const char* color = in_range ? Q(TipColor::kPlain) : Q(TipColor::kUnmet);
    const HiddenText label = "等级需求     "_hidden;
    // The bounds -1, 0 and 1 tell the player nothing and are not printed. If the maximum is one of
    // them, the minimum stands alone; if both are, no line appears.
    const auto shown = [](int64_t bound) { return bound != -1 && bound != 0 && bound != 1; };
    if (shown(maximum)) {
        d.out << NL << color << label << minimum << tip::kRangeSeparator << maximum;
    } else if (shown(minimum)) {
        d.out << NL << color << label << minimum;
    }
}

// Describes equipment with up to three types of slots. The counts are taken once at the start and
// then drive the name, the marks beside it, the multiplied value and the table of slots.
void SlottedItem(Describing& d) {
    const SlotCounts counts = CountSlots(d.record);

    // The name, with the slots' marks.
    std::string name;
    if (counts[3] < 5) {
        name = d.Name();
    } else if (counts[3] <= 8) {
        name = Format(kSlottedNameFormats[counts[3] - 5], d.Name());
    }
    d.out << tip::kNameOpen << GradeColor(d.definition.Grade()) << CutText(name, kMaxNameText) << Q(TipColor::kPlain)
          << Q(TipColor::kPlain) << tip::kCountOpen;
    for (int type = 3; type >= 1; --type) d.out << Q(TipColor::kPlain) << counts[type] << SlotColor(type) << kSlotMark;
    d.out << Q(TipColor::kPlain) << tip::kCountClose << NL << tip::kNameClose;

    section::SubtypeLine(d);
    section::BindLine(d);

    float factor = 1.0F;
    for (int type = 1; type <= 3; ++type) {
        // Slots multiply rather than add. Two of type 1 and one of type 3 give 1.2 * 1.2 * 1.4 =
        // 2.016; with a `ValueA` of 100 the line shows 201 and +101%.
        for (int i = 0; i < counts[type]; ++i) factor *= kSlotFactors[type];
    }
    const int64_t percent = TruncatedPercent(factor);
    const int32_t value = Saturate<int32_t>(d.definition.ValueA() * static_cast<double>(factor) + 0.0001);
    d.out << NL << tip::GradeTwo() << CategoryName('9') << d.Haversack().GetAttributeName(d.definition.GroupKey())
          << kValueSeparator << value << tip::kCountOpen << tip::kPlus << std::max<int64_t>(percent - 100, 0)
          << tip::kPercent << tip::kCountClose << NL;

    section::OwnDescription(d);

    d.out << NL << Q(TipColor::kHighlight) << kSlotsLabel << tip::kCountOpen << counts[1] + counts[2] + counts[3]
          << tip::kPairSeparator << 8 << tip::kCountClose << NL;
    for (const HiddenText piece : kSlotHeader) d.out << piece;
    d.out << NL;
    for (int type = 3; type >= 1; --type) {
        d.out << SlotColor(type) << TruncatedPercent(kSlotFactors[type]) << tip::kPercent << kSlotCountLabel
              << counts[type] << NL;
    }

    d.out << NL << Q(TipColor::kPlain) << kDurabilityLabel;
    if (d.record) {
        const int64_t current = d.record.Value();
        // Both figures are hundredths rounded up: a current value of 150 shows as 2, and only 0 or
        // less shows as 0. The maximum is 10000 plus the extra durability, so no extra gives 100
        // and an extra of 1 gives 101.
        d.out << (current > 0 ? (current - 1) / 100 + 1 : 0) << tip::kPairSeparator
              << (int64_t{d.record.ExtraDurability()} + 9999) / 100 + 1;
    } else {
        // Without a record the item counts as unused: the definition's durability, rounded up the
        // same way, stands on both sides.
        const int64_t shown = (int64_t{d.definition.ValueB()} - 1) / 100 + 1;
        d.out << shown << tip::kPairSeparator << shown;
    }
    section::PriceLine(d);
    section::OwnCountLine(d);
}

void EssenceItem(Describing& d) {
    constexpr int kPresetSubtype = 260;
    // The state byte decides how the bytes behind it are read. State 0 has a 16-bit amount at 44;
    // state 1 has an entry count at 44 and the attribute entries from 45.
    constexpr size_t kStateAt = 43;
    constexpr size_t kEntriesAt = 45;
    // As many entries as fit between byte 45 and the end of the record. It caps the count byte,
    // which comes from the record itself.
    constexpr int kMaxEntries = static_cast<int>((ItemInstanceRecord::kSize - kEntriesAt) / AttributeEntry::kSize);
    d.out << tip::kNameOpen;

    // Taken before the preset is stored. An item that came without a record therefore gets the
    // default sections in this call, even if it has just been given one.
    const bool had_record = static_cast<bool>(d.record);
    const ByteView preset = d.hub.GetEssencePresetTable().FindRow(d.ItemId());
    // Only a missing record or one in state 0 is filled from the preset; attributes that are
    // already there in state 1 are not overwritten.
    if (d.item && d.definition.Subtype() == kPresetSubtype && (!d.record || d.record.Bytes().U8(kStateAt) == 0) &&
        preset) {
        std::array<uint8_t, ItemInstanceRecord::kSize> built{};
        const WritableBytes record(built.data(), built.size());
        // The old bytes go in first, since copying them later would put the old state and count
        // back over the new ones.
        record.SetBytes(0, d.record.Bytes());
        record.Set8(kStateAt, 1);
        record.Set8(kStateAt + 1, 4);
        record.SetBytes(kEntriesAt, preset.Sub(4, 4 * AttributeEntry::kSize));
        d.item->SetInstanceRecord(record);
        // The sections and entries below read through `d.record`, so it must be taken again after
        // the item's record has changed.
        d.record = RecordOf(d.item);
    }

    const Table attributes = d.hub.GetEssenceAttributeTable();
    if (!had_record || !attributes) {
        WriteSections(d, kDefaultSequence);
        return;
    }
    const ByteView bytes = d.record.Bytes();
    const auto write_tail = [&] {
        section::BindLine(d);
        section::LevelLine(d);
        section::MountGradeLines(d);
    };

    if (bytes.U8(kStateAt) == 0) {
        d.out << GradeColor(d.definition.Grade()) << d.Name() << kEssenceNameClose << NL;
        write_tail();
        d.out << NL << Q(TipColor::kHighlight) << "装备后每10分钟产生"_hidden << bytes.U16(kStateAt + 1)
              << "点能量精华"_hidden << NL;
        section::PriceLine(d);
        return;
    }
    // Any state other than 0 and 1 ends here, with only the opening of the name written.
    if (bytes.U8(kStateAt) != 1) return;

    const Entries<AttributeEntry> entries =
        bytes.Entries<AttributeEntry>(kEntriesAt, bytes.I8(kStateAt + 1), kMaxEntries);
    struct Tally {
        int64_t sum = 0;
        int count = 0;
    };
    // Entries with the same attribute are merged to name the essence, but the list further down
    // still shows them one by one.
    std::map<int, Tally> tallies;
    for (const AttributeEntry entry : entries) {
        Tally& tally = tallies[entry.id];
        tally.sum += entry.value;
        ++tally.count;
    }
    int most_of_a_kind = 0;
    int strongest = 0;
    double strongest_ratio = 0;
    for (const auto& [attribute, tally] : tallies) {
        most_of_a_kind = std::max(most_of_a_kind, tally.count);
        const ByteView row = attributes.FindRow(attribute, 2);
        const int divisor = row.I16(53);
        // Sums are compared as shares of each attribute's own divisor, since their scales differ.
        // With 50 of 100 against 40 of 50, the second wins with 0.8 although its sum is smaller. A
        // missing divisor counts as 0, and a ratio of 0 never becomes the strongest.
        const double ratio = divisor != 0 ? static_cast<double>(tally.sum) / divisor : 0;
        // The map is ordered, so of equal ratios the lowest attribute stays.
        if (ratio > strongest_ratio) {
            strongest_ratio = ratio;
            strongest = attribute;
        }
    }

    d.out << GradeColor(d.definition.Grade());
    if (most_of_a_kind >= 2 && most_of_a_kind <= 4) d.out << kKindPrefixes[most_of_a_kind - 2];
    if (strongest != 0) d.out << WholeCharacters(attributes.FindRow(strongest, 2).Text(2, 49));
    d.out << d.Name() << kEssenceNameClose << NL;
    write_tail();
    d.out << NL;
    for (const AttributeEntry entry : entries) {
        const char* name = d.Haversack().GetAttributeName(entry.id);
        const ByteView row = attributes.FindRow(entry.id, 2);
        if (!name || !row) continue;
        d.out.Formatted(kMaxEntryLine, "/C01%-13s＋%-5d/C00(%d)"_hidden, name, entry.value, row.I16(51));
        d.out << NL;
    }
    d.out << NL << "每十分钟消耗精华   "_hidden << d.definition.ValueA() << NL;
    section::PriceLine(d);
}

// Returns 0 and writes nothing if the item, its definition or its record is missing. Otherwise the
// result is 200, even when the spirit has no table row and no text was written.
int SpiritItem(Describing& d) {
    constexpr int kLastLevelWithNext = 9;
    constexpr int32_t kExperienceKeyBase = 3131;
    if (!d.item || !d.definition || !d.record) return 0;
    constexpr int kWritten = 200;
    IResourceMgr* resources = d.services.resources;
    const SpiritRecord spirit_record(d.record.Bytes());
    const SpiritRow spirit(FindTableRow(resources, kSpiritTable, d.definition.ValueB()));
    if (!spirit) return kWritten;
    const ByteView owner = FindTableRow(resources, kSpiritOwnerTable, spirit_record.OwnerKey());
    // Counts the growth entries in use, 0 to 2. A spirit without an owner row is called wild only
    // if exactly one is in use.
    const int attribute_count = (spirit.GrowthOf(0).attribute != 0) + (spirit.GrowthOf(1).attribute != 0);

    const int grade = d.definition.Grade();
    const std::string_view name = d.Name();
    d.out << tip::kNameOpen;
    if (grade >= 0 && grade <= 4) {
        d.out << GradeColor(grade) << name << GradeColor(grade);
        if (owner) {
            d.out << " - " << WholeCharacters(owner.Text(4));
        } else if (attribute_count == 1) {
            d.out << " - 野生"_hidden;
        }
        d.out << Q(TipColor::kPlain) << tip::kNameClose << NL << tip::kNameClose;
    } else {
        d.out << name << Q(TipColor::kPlain) << NL;
    }

    section::BindLine(d);
    const int level = spirit_record.Level();
    d.out << "器灵档次："_hidden << spirit.Grade() << NL << "器灵等级："_hidden << level << NL << NL;

    const ByteView experience = FindTableRow(resources, kSpiritExperienceTable, spirit.Grade() + kExperienceKeyBase);
    int64_t before_level = 0;
    int64_t total = 0;
    // The loop includes the current level's step in `total` but not in `before_level`, and it
    // stops early where the row has no more steps.
    for (int i = 0; i <= level && experience.Holds(8 + 4 * static_cast<size_t>(i), 4); ++i) {
        const int32_t step = experience.I32(8 + 4 * static_cast<size_t>(i));
        total += step;
        if (i < level) before_level += step;
    }
    // The record holds only the experience gained within the current level, so the steps of
    // earlier levels are added. With steps 100, 200, 300 at level 2 and 50 gained, the line shows
    // 350/600.
    d.out << "/C14"
          << "器灵经验："_hidden << spirit_record.Experience() + before_level << tip::kSlash << total << NL << NL;

    // Writes each attribute at the spirit's quality, with the figure for full quality in brackets.
    // `h` is level * (level + 19). At level 5 it is 120, so quality 80, base 50 and step 10 give
    // 40 + 120 * 8 / 20 = 88, with 110 in brackets.
    const auto write_growth = [&](int64_t h) {
        const int64_t quality = spirit_record.QualityPercent();
        for (int i = 0; i < 2; ++i) {
            const SpiritRow::Growth growth = spirit.GrowthOf(i);
            if (growth.attribute == 0) continue;
            // Base and step are scaled by quality separately and raised to at least 1, so a low
            // quality cannot round an attribute away to nothing.
            const int64_t x = std::max<int64_t>(quality * growth.base / 100, 1);
            const int64_t y = std::max<int64_t>(quality * growth.step / 100, 1);
            d.out << tip::kHighlight << PaddedText(TextOrEmpty(d.Haversack().GetAttributeName(growth.attribute)), 17)
                  << "+" << x + h * y / 20 << "/C27(" << growth.base + h * growth.step / 20 << ")/C34" << NL
                  << tip::kDefaultColor;
        }
    };
    write_growth(int64_t{level} * (level + 19));
    // Uses the same formula with the level raised by one, (level + 1) * (level + 20). From level
    // 10 on no next level is shown.
    if (level <= kLastLevelWithNext) {
        d.out << "下一级 "_hidden << NL;
        write_growth(int64_t{level + 1} * (level + 20));
    }

    section::PriceLine(d);
    section::OwnCountLine(d);
    section::TimeLimitLine(d);
    section::TimeLimitTypeLine(d);
    d.out << NL;
    section::ExpiryLines(d);
    // The giver is named only for origin 5, a spirit grade of at least 5 and a name that is not
    // empty.
    if (spirit_record.Origin() == SpiritRecord::kGivenByAPlayer && spirit.Grade() >= 5 &&
        !spirit_record.Giver().empty()) {
        d.out << NL << "/C30"
              << "来自玩家“"_hidden << spirit_record.Giver() << "”"_hidden;
    }
    d.out << tip::kDefaultColor;
    return kWritten;
}

// The animal service writes the start and the end of the text itself, straight into the same
// output string. Without it, the subtype, bind, description and expiry sections remain.
void TerritoryAnimal(Describing& d) {
    constexpr int kFirstGridPicture = 62;
    if (!d.item || !d.definition) return;
    ITerritoryAnimal* animals = d.services.territory_animals;
    if (animals) {
        StringTextOut out(d.out.Text());
        animals->WriteTipHead(out, d.definition.Bytes(), d.item);
    }
    section::SubtypeLine(d);
    section::BindLine(d);
    d.out << NL;
    if (animals) {
        const AnimalGrid grid = animals->GetGrid(d.item);
        // Both sides come from the service and are used as indexes into the cells, so they are
        // held between 0 and the largest side.
        const int rows = std::clamp(grid.rows, 0, AnimalGrid::kMaxSide);
        const int columns = std::clamp(grid.columns, 0, AnimalGrid::kMaxSide);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // A cell value is an offset from picture 62, written with at least three digits: 0
                // gives /P062 and 40 gives /P102.
                d.out.Formatted(8, "/P%.3d", grid.cells[row][column] + kFirstGridPicture);
            }
            d.out << NL;
        }
    }
    section::PlainDescription(d);
    if (animals) {
        StringTextOut out(d.out.Text());
        animals->WriteTipTail(out, d.item);
    }
    section::ExpiryLines(d);
}

void CounterItem(Describing& d) {
    section::NameLine(d);
    IItemCounters* counters = Find(d.Haversack().GetManager(), keys::kItemCounters);
    // Without the counter service the tooltip consists of the name line alone.
    if (!counters) return;
    ItemCounterRecord record;
    counters->GetCounters(&record);
    // Each item shows one of the four counters.
    int shown = 0;
    // The ids do not follow the order of the counters: the three listed here take 0, 2 and 3, and
    // every other id that gets here shows counter 1.
    switch (d.ItemId()) {
        case 20758010: shown = 0; break;
        case 20758020: shown = 2; break;
        case 20758030: shown = 3; break;
        default: shown = 1; break;
    }
    d.out << NL << tip::kCounterLabel << static_cast<uint32_t>(record.values[shown]) << Q(TipColor::kPlain) << NL;
}

}  // namespace orvandel::items::family
