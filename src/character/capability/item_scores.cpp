/*
 * Turns one item or pet into its share of the fighting capability by reading fields at fixed
 * offsets of its definition and instance record and weighing them with the tables in
 * ScoreServices. AnyItemScore picks the rule from the item's kind, then from its category and
 * subtype. It and PetItemScore call each other: a pet is scored through the first, and the
 * equipment of an own pet comes back through it. Nothing is kept between calls, so a score depends
 * on the arguments and on what the services return at that moment. Sums run in 64 bits and are cut
 * to 32 bits at the end, and a missing service, row or record mostly means a score of zero.
 */
#include "character/capability/item_scores.h"

#include <algorithm>

#include "framework/numbers.h"
#include "framework/tables.h"
#include "sdk/client/companions.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::character {
namespace {

// The resource tables that weigh the parts of items and pets.
constexpr TableId kPetTemplates{50};
constexpr TableId kRollRanges{77};
constexpr TableId kKind20Levels{102};
constexpr TableId kSkillValues{125};
constexpr TableId kRollShares{126};

/// The equipment position whose score starts from the spirit of the head decoration.
constexpr int kHeadDecorationPosition = 18;
constexpr int kLastPlayerPosition = 18;
constexpr int kLastPetPosition = 13;
// Each entry takes eight bytes from offset 46 of the row, with the attribute type in the first
// byte and the base value two bytes further on.
constexpr int kRollRangeEntries = 40;
constexpr int kFullXianliBonus = 60;
// Gem ids are four bytes each from offset 46, so seven of them end at 73. An eighth would run into
// the id that OrnamentScore reads at 75.
constexpr int kMaxOrnamentGems = 7;
constexpr int kPetEquipCells = 8;
constexpr int kPetSkillSlots = 6;
constexpr int kMaxPetSkillRecords = 5;
// An own pet's index runs from 0 to 4; PetItemScore checks this before it asks for the pet.
constexpr int kOwnPets = 5;

constexpr uint8_t kOrnamentCategory = 'F';
constexpr int kOrnamentSubtype = 196;
constexpr uint8_t kCharmCategory = 'C';
constexpr int kCharmSubtype = 230;
constexpr uint8_t kMaterialCategory = ':';
constexpr int kFashionMaterialSubtype = 212;

int32_t Clamp(int64_t sum) {
    return Saturate<int32_t>(sum);
}

/// What a fashion attribute of that value is worth, out of ten.
int32_t FashionAttributeScore(IHaversack* hub, int attribute, int64_t value) {
    // A missing hub and an unknown maximum both end up as zero here, which also keeps the division
    // below from dividing by zero.
    const int32_t maximum = hub ? hub->GetFashionAttrMaxValue(attribute) : 0;
    if (maximum == 0) return 0;
    // The cast to double keeps the fraction of the division. With a maximum of 50, a value of 26
    // gives 25 / 50 * 10 + 1 = 6, and a value of 1 gives 1.
    return Saturate<int32_t>(static_cast<double>(value - 1) / maximum * 10 + 1);
}

/// What one roll of an equipment's attributes adds: the share of its range that it reached.
int32_t RollScore(const ScoreServices& services, int32_t range_key, int type, int value) {
    if (!services.resources) return 0;
    const ByteView ranges = services.resources->FindRow(kRollRanges, range_key, 4);
    const Table shares(services.resources, kRollShares);
    if (!ranges || !shares) return 0;
    for (int entry = 0; entry < kRollRangeEntries; ++entry) {
        const size_t at = 46 + 8 * static_cast<size_t>(entry);
        const int base = ranges.U16(at + 2);
        if (ranges.U8(at) != type || base <= 0) continue;
        for (int32_t index = 0; index < shares.GetRowCount(); ++index) {
            const ByteView share = shares.GetRow(index);
            // The product is cut to a whole number before an exact comparison: a base of 250 with
            // a share of 33 gives 82, so a roll of 82 matches and 83 does not. The score sits
            // right behind the share byte.
            if (base * share.U8(0) / 100 == value) return share.I32(1);
        }
        // The first entry with this type and a positive base decides. If no share matches the
        // value, later entries of the same type are not tried.
        return 0;
    }
    return 0;
}

int32_t SkillValue(const ScoreServices& services, int32_t skill_id) {
    return services.resources ? ByteView(services.resources->FindRow(kSkillValues, skill_id, 4)).I32(4) : 0;
}

// The score hangs on the level in the card's definition, not on the card's own record, so two
// cards with the same id are worth the same.
int32_t CardValue(const ScoreServices& services, int32_t card_id) {
    if (!services.hub) return 0;
    const ByteView card = services.hub->GetItemDefinition(card_id);
    return card ? IndexedValue(services.tables.cards, CardDefinition(card).Level()) : 0;
}

int64_t RollsHolesAndSkill(const ScoreServices& services, const EquipDefinition& definition, const EquipData& data) {
    int64_t score = 0;
    // Counts every blessing, including those that score nothing, because the row key depends on
    // the blessing's place in the list.
    int roll = 0;
    for (const AttributeEntry blessing : data.Blessings()) {
        // The range table names the attribute by its unsigned byte.
        score +=
            RollScore(services, definition.BlessingRowKey(roll++), static_cast<uint8_t>(blessing.id), blessing.value);
    }
    for (const FashionHole hole : data.FashionHoles()) {
        if (hole.Index() >= 0 && hole.Index() <= 2 && hole.GetState() == FashionHole::State::kEmbroidered) {
            score += FashionAttributeScore(services.hub, hole.Attribute(), hole.Value());
        }
    }
    if (data.SkillId() != 0) score += SkillValue(services, data.SkillId());
    return score;
}

/// The fields of a pet's instance record, from where the layout's own part begins.
class PetData {
public:
    // Offsets in this class count from ItemInstanceRecord::kDataAt, so the caller must pass the
    // record cut at that point and not the whole record.
    explicit PetData(ByteView bytes) : bytes_(bytes) {}

    int Level() const { return bytes_.I16(22); }
    int Growth() const { return bytes_.U8(34); }
    int TalentCount() const { return bytes_.U8(44); }
    // The talents lie one byte each from 45 and the tier follows at 48, so there is room for
    // three. The index is not checked here.
    int Talent(int index) const { return bytes_.U8(45 + static_cast<size_t>(index)); }
    int Tier() const { return bytes_.U8(48); }
    // The first operand is widened so that all the additions run in 64 bits; four large 32-bit
    // values could overflow otherwise.
    int64_t AttributeSum() const {
        return int64_t{bytes_.I32(86)} + bytes_.I32(98) + bytes_.I32(110) + bytes_.I32(122);
    }
    bool SkillSlotInUse(int slot) const { return bytes_.U8(SkillSlotAt(slot)) == 1; }
    int32_t SkillSlotId(int slot) const { return bytes_.I32(SkillSlotAt(slot) + 1); }
    /// Two fields whose meaning is the server's: the score's attribute part counts the first in tens and the second
    /// in fifths.
    int AttributeScoreTens() const { return bytes_.I8(169); }
    int AttributeScoreFifths() const { return bytes_.I16(170); }
    int SkillRecordCount() const { return bytes_.U8(176); }
    int32_t SkillRecord(int index) const { return bytes_.I32(177 + 5 * static_cast<size_t>(index)); }

private:
    // A slot is seven bytes apart from the next: a flag byte, then the four-byte skill id. Slot 2
    // starts at 143 and has its id at 144.
    static size_t SkillSlotAt(int slot) { return 129 + 7 * static_cast<size_t>(slot); }

    ByteView bytes_;
};

// Both ends of a bracket are inclusive and the first match wins. A sum that fits no bracket gets
// the last row's value, even when it lies below the first bracket; an empty table gives 0.
int32_t BracketValue(const Table& brackets, int64_t sum) {
    const int32_t count = brackets.GetRowCount();
    for (int32_t index = 0; index < count; ++index) {
        const ByteView row = brackets.GetRow(index);
        if (row.I32(0) <= sum && sum <= row.I32(4)) return row.I32(8);
    }
    return count > 0 ? ByteView(brackets.GetRow(count - 1)).I32(8) : 0;
}

int64_t HeadDecorationSpirit(const ScoreServices& services, const Wearer& wearer) {
    if (!services.info) return 0;
    const HeadDecorationState* spirit = services.info->GetHeadDecorationState(wearer.own_player);
    // Whole tens of the level count, so level 37 adds 3.
    return spirit ? spirit->level / 10 : 0;
}

/// What an equipment that is not broken is worth by its grade, level, refining and bonus.
int64_t BaseAndRefine(const ScoreServices& services, IEquipItem& equip, const EquipData& data) {
    // Grades count from 1 while the table starts at 0, hence the subtraction; the item level is
    // used as the index unchanged.
    int64_t score = IndexedValue(services.tables.grades, equip.GetGrade() - 1);
    score += IndexedValue(services.tables.item_levels, equip.GetItemLevel());
    if (data) score += IndexedValue(services.tables.refine_levels, data.RefineLevel());
    return score + data.Bonus();
}

/// What only the player's equipment is worth: a full xianli, the attribute rolls, the holes and the skill.
int64_t PlayerOnlyParts(const ScoreServices& services, const Wearer& wearer, const EquipDefinition& definition,
                        const EquipData& data) {
    int64_t score = 0;
    const ByteView bytes = data.Bytes();
    // The wearer's flag and both record fields must match exactly; there is no partial bonus.
    if (wearer.earns_special_bonus && bytes.U16(251) == 6 && bytes.U16(245) == 20) score += kFullXianliBonus;
    if (data) score += RollsHolesAndSkill(services, definition, data);
    return score;
}

int64_t CardsInHoles(const ScoreServices& services, const EquipData& data) {
    int64_t score = 0;
    for (const GemHole card : data.HoleEntries()) score += CardValue(services, card.GemId());
    return score;
}

}  // namespace

int32_t EquipmentScore(const ScoreServices& services, IHostItem* item, const Wearer& wearer) {
    auto* equip = item ? dynamic_cast<IEquipItem*>(item->GetItemObject()) : nullptr;
    if (!equip) return 0;
    const ByteView record = item->GetInstanceRecord();
    // When byte 182 is set, the number after it must be positive, or the whole item is worth
    // nothing, cards included.
    if (record.U8(182) != 0 && record.I32(183) <= 0) return 0;
    const EquipDefinition definition = equip->GetDefinition();
    if (!definition) return 0;

    // Equipment without durability is given 1 so that it passes the test below as unbroken.
    const int durability = definition.Durability() == EquipDefinition::kNoDurability ? 1 : equip->GetDurability();
    const bool durable = durability > 0;
    const EquipData data = equip->GetInstanceData();
    const bool on_player = wearer.pet_index == Wearer::kPlayer;
    const int position = equip->GetEquipSlot();
    const bool position_counts =
        on_player ? position <= kLastPlayerPosition : position >= 0 && position <= kLastPetPosition;

    int64_t score = 0;
    // A broken piece loses its base, refining and cards but keeps the player's parts. For example,
    // a broken head decoration on the player with a spirit of level 37 still gets 3, plus whatever
    // PlayerOnlyParts finds.
    if (position_counts) {
        if (on_player && position == kHeadDecorationPosition) score += HeadDecorationSpirit(services, wearer);
        if (durable) score += BaseAndRefine(services, *equip, data);
        if (on_player) score += PlayerOnlyParts(services, wearer, definition, data);
    }
    // Outside the position check on purpose of the sum: cards count for any unbroken piece, even
    // at a position that earns nothing else.
    if (durable) score += CardsInHoles(services, data);
    return Clamp(score);
}

int32_t OrnamentParts::Sum() const {
    return Clamp(int64_t{quality_base} + record_bonus + id_level + gems);
}

OrnamentParts OrnamentScore(const ScoreServices& services, IHostItem* item) {
    OrnamentParts parts;
    const ByteView definition = item ? ByteView(item->GetDefinition()) : ByteView();
    const ByteView record = item ? ByteView(item->GetInstanceRecord()) : ByteView();
    if (!definition || !record) return parts;

    const int quality = definition.I8(605);
    // The quality is read as a signed byte, so it has to be checked before the cast, which would
    // turn a negative one into a huge index.
    if (IsIndexOf(quality, kQualityBase)) parts.quality_base = kQualityBase[static_cast<size_t>(quality)];
    if (record.U8(44) > 0) parts.record_bonus = record.U8(44);
    if (record.I32(75) > 0) parts.id_level = IdLevel::Of(record.I32(75)).level;
    if (services.tables.gems) {
        const int gems = std::min<int>(record.U8(45), kMaxOrnamentGems);
        for (int gem = 0; gem < gems; ++gem) {
            const ByteView row = services.tables.gems.FindRow(record.I32(46 + 4 * static_cast<size_t>(gem)));
            if (!row) continue;
            // The level is the hundreds digit of the row's first number: 12345 leaves 345, which
            // gives level 3. Level 0 adds nothing.
            const int level = row.I32(0) % 1000 / 100;
            if (level >= 1 && IsIndexOf(level, kGemLevelWeight))
                parts.gems += kGemLevelWeight[static_cast<size_t>(level)];
        }
    }
    return parts;
}

// Together with SkillPart and the level this covers each term of the pet's total once. A new term
// must go into one of the parts as well as into the total in PetItemScore.
int32_t PetScoreSummary::AttributePart() const {
    return Clamp(int64_t{byte169_part} + byte170_part + growth_value + tier_value + bracket_value + template_bonus +
                 talent_weighted + equipment_part);
}

int32_t PetScoreSummary::SkillPart() const {
    return Clamp(int64_t{skill_table_value} + extra_skills + skill_record_part);
}

PetScore PetItemScore(const ScoreServices& services, IHostItem* pet) {
    PetScore score;
    if (!pet || !services.resources || !services.pets) return score;
    const ByteView record = pet->GetInstanceRecord();
    if (!record) return score;
    const ByteView template_row = services.resources->FindRow(kPetTemplates, pet->GetId(), 4);
    if (!template_row) return score;

    score.pet_index = record.I8(8);
    if (score.pet_index >= 0 && score.pet_index < kOwnPets) {
        IPet* listed = services.pets->GetPet(score.pet_index);
        // The index alone is not enough, since another player's pet can carry the same one. The
        // GUIDs must agree before the pet counts as own.
        score.own = listed && listed->GetGuid() == pet->GetGuid();
    }
    const PetData data(record.Sub(ItemInstanceRecord::kDataAt));
    PetScoreSummary& s = score.summary;

    const int level = data.Level();
    // The template holds three skills by level: below 40, from 40 to 69, and from 70 up.
    const int32_t template_skill = template_row.I32(level < 40 ? 591 : level < 70 ? 595 : 599);
    int learned = 0;
    int advanced = 0;
    for (int slot = 0; slot < kPetSkillSlots; ++slot) {
        const int32_t skill = data.SkillSlotId(slot);
        if (!data.SkillSlotInUse(slot) || skill <= 0) continue;
        ++learned;
        if (IdLevel::Of(skill).level >= 2) ++advanced;
    }
    const bool template_advanced = IdLevel::Of(template_skill).level >= 2;
    // The template's skill joins either the advanced count or the extras, not both. Four learned
    // skills, two of them advanced, and a template skill of level 1 give table index 2 and 2 + 1 =
    // 3 extras.
    s.skill_table_value = IndexedValue(services.tables.pet_skills, advanced + (template_advanced ? 1 : 0));
    s.extra_skills = std::max(learned - advanced, 0) + (template_skill != 0 && !template_advanced ? 1 : 0);
    s.bracket_value = BracketValue(services.tables.pet_brackets, data.AttributeSum());
    s.template_bonus = template_row.I32(627);
    s.level = level;
    s.byte169_part = data.AttributeScoreTens() * 10;
    // Whole-number division drops the rest: 23 adds 4.
    s.byte170_part = data.AttributeScoreFifths() / 5;
    const int records = std::min(data.SkillRecordCount(), kMaxPetSkillRecords);
    int64_t record_part = 0;
    // The last two digits of each record are what counts, so 1203 adds 3.
    for (int index = 0; index < records; ++index) record_part += data.SkillRecord(index) % 100;
    s.skill_record_part = Clamp(record_part);
    s.growth_value = IndexedValue(services.tables.pet_growth, data.Growth() - 1);
    s.tier_value = IndexedValue(services.tables.pet_tiers, data.Tier());
    const int talents = std::min<int>(data.TalentCount(), static_cast<int>(kPetTalentWeight.size()));
    for (int talent = 0; talent < talents; ++talent) {
        s.talent_weighted += data.Talent(talent) * kPetTalentWeight[static_cast<size_t>(talent)];
    }
    // Equipment is looked up by index among the player's own pets, so without this check a foreign
    // pet would be credited with the gear of the own pet at that index.
    if (score.own) {
        int64_t equipment = 0;
        for (int cell = 0; cell < kPetEquipCells; ++cell) {
            // The false withholds kFullXianliBonus from the pet's gear. An empty cell that yields
            // null adds 0.
            equipment += AnyItemScore(services, services.pets->GetPetEquipItem(score.pet_index, cell), false, true);
        }
        s.equipment_part = Clamp(equipment);
    }

    // Summed from the single fields and not from the parts, because level_part and AttributePart
    // share the byte 169, byte 170 and equipment terms and would count them twice.
    score.total = Clamp(int64_t{s.skill_table_value} + s.extra_skills + s.bracket_value + s.template_bonus + s.level +
                        s.byte169_part + s.byte170_part + s.skill_record_part + s.growth_value + s.tier_value +
                        s.talent_weighted + s.equipment_part);
    score.skill_part = s.SkillPart();
    score.level_part = Clamp(int64_t{s.level} + s.byte169_part + s.byte170_part + s.equipment_part);
    return score;
}

// Kinds without a case of their own leave the switch and are told apart by category and subtype;
// whatever matches neither is worth 0.
int32_t AnyItemScore(const ScoreServices& services, IHostItem* item, bool earns_special_bonus, bool own_player) {
    if (!item) return 0;
    const ByteView definition = item->GetDefinition();
    const ByteView record = item->GetInstanceRecord();
    switch (item->GetKind()) {
        case ItemKind::kEquipment:
            return EquipmentScore(services, item, {Wearer::kPlayer, own_player, earns_special_bonus});
        case ItemKind::kPet: return PetItemScore(services, item).total;
        case ItemKind::kCard: return CardValue(services, definition.I32(0));
        case ItemKind::kSkillItem:
        case ItemKind::kPetSkill: return 0;
        case ItemKind::kTrump:
            return definition.U8(572) == kOrnamentCategory && definition.I16(573) == kOrnamentSubtype
                       ? OrnamentScore(services, item).Sum()
                       : 0;
        case ItemKind::kSpirit: {
            if (!services.resources) return 0;
            const ByteView row = services.resources->FindRow(kKind20Levels, definition.I32(592), 4);
            const int level = row.U8(8);
            // Level 0 and levels past the end of the table score nothing. Otherwise each point of
            // record byte 47 adds 2 to the base, so a 5 there adds 10.
            return level >= 1 && IsIndexOf(level, kKind20LevelBase)
                       ? kKind20LevelBase[static_cast<size_t>(level)] + 2 * record.U8(47)
                       : 0;
        }
        default: break;
    }
    const uint8_t category = definition.U8(572);
    const int subtype = definition.I16(573);
    if (category == kCharmCategory && subtype == kCharmSubtype) {
        // Starts at 2 and adds up to three byte pairs, each as (first - 1) * second. A single pair
        // of 4 and 10 gives 2 + 30 = 32.
        int64_t score = 2;
        const int pairs = std::min<int>(record.U8(43), 3);
        for (int pair = 0; pair < pairs; ++pair) {
            const size_t at = 44 + 2 * static_cast<size_t>(pair);
            score += (int64_t{record.U8(at)} - 1) * record.U8(at + 1);
        }
        return Clamp(score);
    }
    if (category == kMaterialCategory && subtype == kFashionMaterialSubtype && record) {
        return FashionAttributeScore(services.hub, record.I8(16), record.I32(17));
    }
    return 0;
}

// Gives the skill's share alone, with no check of durability or position. EquipmentScore already
// includes the same amount for a piece on the player at a counted position, so adding the two
// would count it twice.
int32_t GodSkillScore(const ScoreServices& services, IHostItem* item) {
    if (!item || !item->GetItemObject()) return 0;
    const EquipData data(ByteView(item->GetInstanceRecord()).Sub(ItemInstanceRecord::kDataAt));
    if (!data || data.SkillId() == 0) return 0;
    return SkillValue(services, data.SkillId());
}

}  // namespace orvandel::character
