/*
 * Builds, lays out, draws and explains the two lists that split a fighting score into its parts,
 * one for the player and one for an inspected player. Rebuild fills a flat vector of rows linked
 * by parent id; the handlers for path, layout, drawing and tooltips then look rows up by id and
 * leave the lists as they are. Top and named rows carry their value, while a detail row carries
 * none and has its numbers read when it is drawn. So Rebuild has to run before a list can show its
 * rows, and again when the scores change.
 */
#include "character/capability/breakdown.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "character/capability/fighting_capability.h"
#include "framework/format.h"
#include "framework/numbers.h"
#include "sdk/client/companions.h"
#include "sdk/client/effects.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/inspect_record.h"
#include "sdk/client/item_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_host.h"
#include "sdk/modules/haversack.h"

namespace orvandel::character {
namespace {

// The rows' ids. A pet's or an item's row is its group's first id plus ten for each before it, and its detail one
// more.
enum RowId : int32_t {
    kBase = 1,
    kBaseDetail = 10,
    kEquipment = 100,
    kEquipmentDetail = 110,
    kCategories = 200,
    kCategoriesDetail = 210,
    kPets = 300,
    kFirstPet = 310,
    kOrnaments = 400,
    kFirstOrnament = 410,
};
// The third pet listed has id 330, and its detail 331.
constexpr int32_t kRowStep = 10;
constexpr int kMaxListedPets = 5;
constexpr int kMaxListedOrnaments = 5;

// The two cells of a list that are no rows: the total, and the place of its effect.
constexpr int32_t kTotalCell = 10000;
constexpr int32_t kEffectCell = 10001;

// Named rows are of level 1 like the top rows, although they lie below a group; level 2 is kept
// for the details.
constexpr int kDetailRowLevel = 2;
constexpr int kDigitWidth = 15;
constexpr int kMaxChildren = 8;
// One more entry, the end mark, is written after these, so the record has to hold 64.
constexpr int kMaxPathEntries = 63;
// The bit in a drawn cell's flags that chooses the open marker over the closed one.
constexpr uint32_t kOpenState = 0x10;

constexpr int32_t kDisplayedEquipCells = 14;
/// Where each of the first fourteen equipped cells is shown: slot s is in column s % 2 and line s / 2.
constexpr std::array<int, kDisplayedEquipCells> kEquipDisplaySlot = {4, 6, 0, 2, 8, 10, 13, 1, 3, 9, 11, 12, 7, 5};
/// The cell that also shows the score of cells 14 to 18.
constexpr int kSummedCell = 11;

constexpr TextStyle kTopRowStyle{12, 0xff000000, TextAlign{6}};
constexpr TextStyle kNamedRowStyle{12, 0xff874e15, TextAlign::kLeft};
constexpr TextStyle kDetailStyle{12, 0xff000000, TextAlign{6}};

/// The lists' controls, through which the rows' places on the screen are known.
constexpr HiddenText kOwnListControl = "FightCapability.OwnList"_hidden;
constexpr HiddenText kInspectedListControl = "FightCapability.OtherList"_hidden;

// Entry i is loaded into images_[i] by CreateImages, so the order has to be that of the Image
// values that index images_.
constexpr std::array<HiddenText, 14> kImagePaths = {
    "res/uires/fightcapability/Num.gsa"_hidden,       "res/uires/fightcapability/Open.gsa"_hidden,
    "res/uires/fightcapability/Close.gsa"_hidden,     "res/uires/fightcapability/Base.gsa"_hidden,
    "res/uires/fightcapability/BaseBk.gsa"_hidden,    "res/uires/fightcapability/Equip.gsa"_hidden,
    "res/uires/fightcapability/EquipBk.gsa"_hidden,   "res/uires/fightcapability/Achieve.gsa"_hidden,
    "res/uires/fightcapability/AchieveBk.gsa"_hidden, "res/uires/fightcapability/Pet.gsa"_hidden,
    "res/uires/fightcapability/PetTitle.gsa"_hidden,  "res/uires/fightcapability/PetBk.gsa"_hidden,
    "res/uires/fightcapability/Trump.gsa"_hidden,     "res/uires/fightcapability/TrumpBk.gsa"_hidden,
};

constexpr std::array<HiddenText, 5> kBaseTips = {
    "人物等级带来的战斗力"_hidden, "经脉修炼带来的战斗力"_hidden, "称号带来的战斗力"_hidden,
    "领地建设带来的战斗力"_hidden, "元神修炼带来的战斗力"_hidden,
};
constexpr HiddenText kEquipmentTip = "该部位装备的战斗力，由品质、等级、强化、洗炼、刺绣和镶嵌决定"_hidden;
/// Left column from the top, then the right column.
constexpr std::array<HiddenText, 5> kCategoryTips = {
    "成就带来的战斗力"_hidden, "称号收集带来的战斗力"_hidden, "图鉴收集带来的战斗力"_hidden,
    "声望带来的战斗力"_hidden, "时装收集带来的战斗力"_hidden,
};
constexpr std::array<HiddenText, 3> kPetTips = {
    "宠物等级带来的战斗力"_hidden,
    "宠物资质、成长和装备带来的战斗力"_hidden,
    "宠物技能带来的战斗力"_hidden,
};
constexpr std::array<HiddenText, 4> kOrnamentTips = {
    "品质带来的战斗力"_hidden,
    "强化带来的战斗力"_hidden,
    "等级带来的战斗力"_hidden,
    "宝石带来的战斗力"_hidden,
};

bool IsPetRow(int32_t id) {
    return id >= kFirstPet && id < kOrnaments && id % kRowStep == 0;
}
bool IsPetDetailRow(int32_t id) {
    return id > kFirstPet && id < kOrnaments && id % kRowStep == 1;
}
bool IsOrnamentRow(int32_t id) {
    // No upper limit, as ornaments are the last group. The cell 10000 would pass here and 10001 in
    // the next test, so OnDraw handles those two before it looks for rows.
    return id >= kFirstOrnament && id % kRowStep == 0;
}
bool IsOrnamentDetailRow(int32_t id) {
    return id > kFirstOrnament && id % kRowStep == 1;
}
bool IsTopRow(int32_t id) {
    return id == kBase || id == kEquipment || id == kCategories || id == kPets || id == kOrnaments;
}

CapabilityRow Row(int32_t parent, int32_t id, int32_t level, int32_t value = 0, int32_t index = 0) {
    return {.parent = parent, .id = id, .level = level, .value = value, .index = index};
}

CapabilityRow NamedRow(int32_t parent, int32_t id, std::string_view name, int32_t value, int32_t index) {
    CapabilityRow row = Row(parent, id, 1, value, index);
    ByteView(name.data(), name.size()).CopyTo(row.name.data(), row.name.size());
    return row;
}

/// The parts that the server reports of an inspected player.
class InspectedSummary {
public:
    // Works on a view and not a copy, so the bytes have to live as long as the summary.
    explicit InspectedSummary(ByteView bytes) : bytes_(bytes) {}

    int64_t BaseScore() const {
        // Summed in 64 bits, as five parts read from the record could overflow 32.
        return int64_t{bytes_.I32(0)} + bytes_.I32(4) + bytes_.I32(8) + bytes_.I32(341) + bytes_.U8(345);
    }
    std::array<int32_t, 5> BaseParts() const {
        return {bytes_.I32(0), bytes_.I32(4), bytes_.I32(8), bytes_.I32(341), bytes_.U8(345)};
    }
    // The count comes from the record, and the clamp keeps the reads within the five places for
    // pets. These end at 112 + 5 x 25 = 237, where the ornaments' count lies.
    int PetCount() const { return std::clamp(bytes_.I32(108), 0, kMaxListedPets); }
    int32_t PetPart(int pet, int part) const { return bytes_.I32(PetAt(pet) + 4 * static_cast<size_t>(part)); }
    int64_t PetScore(int pet) const { return int64_t{PetPart(pet, 0)} + PetPart(pet, 1) + PetPart(pet, 2); }
    int64_t PetsScore() const {
        int64_t sum = 0;
        for (int pet = 0; pet < PetCount(); ++pet) sum += PetScore(pet);
        return sum;
    }
    // The name follows the three 4-byte parts and takes the rest of the 25 bytes: 12 + 13.
    std::string_view PetName(int pet) const { return bytes_.Text(PetAt(pet) + 12, 13); }
    int OrnamentCount() const { return std::clamp(bytes_.I32(237), 0, kMaxListedOrnaments); }
    int32_t OrnamentPart(int item, int part) const {
        // Places are 20 bytes apart, of which 16 are read here. The second part of the third item
        // is at 241 + 40 + 4 = 285; five places end at 341, where a base part follows.
        return bytes_.I32(241 + 20 * static_cast<size_t>(item) + 4 * static_cast<size_t>(part));
    }
    int64_t OrnamentScore(int item) const {
        int64_t sum = 0;
        for (int part = 0; part < 4; ++part) sum += OrnamentPart(item, part);
        return sum;
    }
    int64_t OrnamentsScore() const {
        int64_t sum = 0;
        for (int item = 0; item < OrnamentCount(); ++item) sum += OrnamentScore(item);
        return sum;
    }

private:
    static size_t PetAt(int pet) { return 112 + 25 * static_cast<size_t>(pet); }

    ByteView bytes_;
};

const InspectRecord* InspectedRecord(const CapabilityServices& services) {
    return services.ui.info ? services.ui.info->GetInspectRecord() : nullptr;
}

InspectedSummary SummaryOf(const InspectRecord* record) {
    // Zero bytes take the place of a missing record, so scores and counts read as 0 and callers
    // need no test. The array is static because the summary only points at it.
    static const std::array<uint8_t, InspectRecord::kSummarySize> kNothing{};
    return InspectedSummary(record ? record->Summary() : ByteView(kNothing.data(), kNothing.size()));
}

std::array<int32_t, 5> BaseDetailParts(const CapabilityState& state, const InspectedSummary& summary, bool own) {
    if (!own) return summary.BaseParts();
    return {state.base_parts[1], state.base_parts[2], state.base_parts[3], state.base_parts[4], state.base_parts[5]};
}

std::array<int32_t, 3> PetDetailParts(const CapabilityState& state, const InspectedSummary& summary, int index,
                                      bool own) {
    if (!own) return {summary.PetPart(index, 0), summary.PetPart(index, 1), summary.PetPart(index, 2)};
    // The index is the pet's cell, which Rebuild stored in the row; the clamp keeps it within the
    // state's array.
    const auto& pet = state.pets[static_cast<size_t>(std::clamp(index, 0, kOwnPetCount - 1))];
    return {pet.LevelPart(), pet.AttributePart(), pet.SkillPart()};
}

std::array<int32_t, 4> OrnamentDetailParts(const CapabilityState& state, const InspectedSummary& summary, int index,
                                           bool own) {
    if (!own) {
        return {summary.OrnamentPart(index, 0), summary.OrnamentPart(index, 1), summary.OrnamentPart(index, 2),
                summary.OrnamentPart(index, 3)};
    }
    const OrnamentParts& parts = state.ornaments[static_cast<size_t>(std::clamp(index, 0, kOrnamentCells - 1))];
    return {parts.quality_base, parts.record_bonus, parts.id_level, parts.gems};
}

/// Adds a pet's or an item's row to its group, with the detail below it.
void AddListedRow(std::vector<CapabilityRow>& rows, int32_t group, int listed, std::string_view name, int64_t value,
                  int index) {
    const int32_t first = group == kPets ? kFirstPet : kFirstOrnament;
    const int32_t id = first + kRowStep * listed;
    rows.push_back(NamedRow(group, id, name, Saturate<int32_t>(value), index));
    // The detail has no value of its own but the same index, through which DrawDetail finds the
    // numbers.
    rows.push_back(Row(id, id + 1, kDetailRowLevel, 0, index));
}

void AddInspectedPets(std::vector<CapabilityRow>& rows, const InspectedSummary& summary) {
    for (int pet = 0; pet < summary.PetCount(); ++pet)
        AddListedRow(rows, kPets, pet, summary.PetName(pet), summary.PetScore(pet), pet);
}

void AddInspectedOrnaments(std::vector<CapabilityRow>& rows, const InspectRecord* record,
                           const InspectedSummary& summary) {
    for (int item = 0; item < summary.OrnamentCount(); ++item) {
        std::string_view name;
        if (record) name = std::string_view(record->ornament_names[static_cast<size_t>(item)], 31);
        // The field may fill its 31 bytes without an end mark; the cut at the first zero byte then
        // keeps all of it.
        AddListedRow(rows, kOrnaments, item, name.substr(0, name.find('\0')), summary.OrnamentScore(item), item);
    }
}

using TwoBands = std::array<std::pair<int32_t, int32_t>, 2>;

/// Which of the bands a coordinate falls in, counting from 0; -1 for none.
template <size_t kCount>
int BandOf(int32_t value, const std::array<std::pair<int32_t, int32_t>, kCount>& bands) {
    for (size_t band = 0; band < kCount; ++band) {
        // Both ends belong to the band, and the first match wins; a value in a gap gives -1.
        if (value >= bands[band].first && value <= bands[band].second) return static_cast<int>(band);
    }
    return -1;
}

}  // namespace

void CapabilityBreakdown::CreateImages() {
    for (size_t image = 0; image < images_.size(); ++image) {
        images_[image] = CreateImage(module_.Services().drawing, kImagePaths[image]);
    }
}

void CapabilityBreakdown::ReleaseImages() {
    for (OwnedImage& image : images_) image.reset();
}

// Also the test by which the handlers know their own controls: null for another control makes them
// pass the call on.
std::vector<CapabilityRow>* CapabilityBreakdown::ListOf(int32_t control) {
    if (control == ToNumber(kOwnList)) return &own_;
    if (control == ToNumber(kInspectedList)) return &inspected_;
    return nullptr;
}

const CapabilityRow* CapabilityBreakdown::FindRow(const std::vector<CapabilityRow>& rows, int32_t id) const {
    const auto found = std::ranges::find(rows, id, &CapabilityRow::id);
    // Points into the vector, so it is valid until the next Rebuild of that list.
    return found == rows.end() ? nullptr : &*found;
}

// Has a lasting effect besides the sum: the score of each cell is kept for DrawDetail, which draws
// these numbers until the next call.
int32_t CapabilityBreakdown::InspectedEquipmentScore() {
    const InspectRecord* record = InspectedRecord(module_.Services());
    if (!record) return 0;
    // Cells that are empty now must not keep the score of the player looked at before.
    inspected_equip_scores_.fill(0);
    int64_t sum = 0;
    for (size_t cell = 0; cell < InspectRecord::kEquippedCells; ++cell) {
        if (!record->equipped[cell]) continue;
        inspected_equip_scores_[cell] = module_.GetItemScore(record->equipped[cell], 1, Wearer::kPlayer, 0);
        sum += inspected_equip_scores_[cell];
    }
    // The sum is 64 bits wide and is limited only here, so scores that are too high together show
    // as the largest int32_t and not as a negative number.
    return Saturate<int32_t>(sum);
}

// Fills one list from the top down. The order in which rows are added is also the order in which
// OnRowLayout gives them as children. Values are taken once here, so the top and named rows keep
// them until the next call.
void CapabilityBreakdown::Rebuild(bool own) {
    const CapabilityServices& services = module_.Services();
    const InspectRecord* record = InspectedRecord(services);
    const InspectedSummary summary = SummaryOf(record);
    std::vector<CapabilityRow>& rows = own ? own_ : inspected_;
    rows.clear();

    rows.push_back(
        Row(CapabilityRow::kNoParent, kBase, 1, own ? module_.GetBaseScore() : Saturate<int32_t>(summary.BaseScore())));
    rows.push_back(Row(kBase, kBaseDetail, kDetailRowLevel));
    rows.push_back(
        Row(CapabilityRow::kNoParent, kEquipment, 1, own ? module_.GetEquipmentScore() : InspectedEquipmentScore()));
    rows.push_back(Row(kEquipment, kEquipmentDetail, kDetailRowLevel));
    const int64_t categories = own ? module_.GetCategoriesScore() : InspectedCategoriesScore();
    rows.push_back(Row(CapabilityRow::kNoParent, kCategories, 1, Saturate<int32_t>(categories)));
    rows.push_back(Row(kCategories, kCategoriesDetail, kDetailRowLevel));

    const int64_t pets = own ? module_.GetPetsScore() : summary.PetsScore();
    rows.push_back(Row(CapabilityRow::kNoParent, kPets, 1, Saturate<int32_t>(pets)));
    // Without an item system the groups of pets and ornaments keep their totals but list nothing
    // below them, in the inspected list too.
    IContainerManager* items = services.hub ? services.hub->GetItemSystem() : nullptr;
    if (items && own) {
        AddOwnPets(rows, *items);
    } else if (items) {
        AddInspectedPets(rows, summary);
    }

    const int64_t ornaments = own ? module_.OrnamentsScore() : summary.OrnamentsScore();
    rows.push_back(Row(CapabilityRow::kNoParent, kOrnaments, 1, Saturate<int32_t>(ornaments)));
    if (items && own) {
        AddOwnOrnaments(rows, *items);
    } else if (items) {
        AddInspectedOrnaments(rows, record, summary);
    }
}

int64_t CapabilityBreakdown::InspectedCategoriesScore() {
    int64_t sum = 0;
    // The seven categories that DrawCategories shows. A category added here has to get a place
    // there as well, or the total no longer matches the lines.
    for (const int category : {12, 11, 10, 6, 3, 2, 0}) sum += module_.GetCategoryScore(category, false);
    return sum;
}

void CapabilityBreakdown::AddOwnPets(std::vector<CapabilityRow>& rows, IContainerManager& items) {
    const CapabilityServices& services = module_.Services();
    IItemContainer* pets = items.GetContainer(ContainerId::kPets);
    const int cells = pets ? std::min(pets->GetCount(), kMaxListedPets) : 0;
    int listed = 0;
    for (int cell = 0; cell < cells && services.pets; ++cell) {
        IPet* pet = services.pets->GetPet(cell);
        if (!pet) continue;
        // Ids count the pets found, while the index is the cell. Pets in cells 0 and 2 get the ids
        // 310 and 320 and the indexes 0 and 2, so the ids have no gap and the details still find
        // their pet.
        AddListedRow(rows, kPets, listed++, pet->GetInfo().Text(16),
                     module_.GetPetScoreAt(cell, nullptr, nullptr, nullptr), cell);
    }
}

void CapabilityBreakdown::AddOwnOrnaments(std::vector<CapabilityRow>& rows, IContainerManager& items) {
    IItemContainer* ornaments = items.GetContainer(ContainerId{30});
    const int cells = ornaments ? std::min(ornaments->GetCount(), kMaxListedOrnaments) : 0;
    int listed = 0;
    for (int cell = 0; cell < cells; ++cell) {
        IHostItem* item = ornaments->GetItem(cell);
        if (!item) continue;
        AddListedRow(rows, kOrnaments, listed++, ByteView(item->GetDefinition()).Text(28),
                     module_.OrnamentAt(item).Sum(), cell);
    }
}

// Gives the way from a row up to its top row. For the detail of the second pet the path is 321,
// 320, 300 and the end mark, with a count of 4.
int CapabilityBreakdown::OnRowPath(RowPathRecord& record, IUiControl* list) {
    const std::vector<CapabilityRow>* rows = list ? ListOf(ToNumber(list->GetContainerId())) : nullptr;
    if (!rows) return kPassOn;
    int count = 0;
    for (const CapabilityRow* row = FindRow(*rows, record.row_id); row && count < kMaxPathEntries;
         row = FindRow(*rows, row->parent)) {
        record.path[count++] = row->id;
    }
    // The mark counts as an entry, and an unknown row gives a path of the mark alone.
    record.path[count++] = RowPathRecord::kEnd;
    record.count = count;
    return kHandled;
}

int CapabilityBreakdown::OnRowLayout(RowLayoutRecord& record, IUiControl* list) {
    const std::vector<CapabilityRow>* rows = list ? ListOf(ToNumber(list->GetContainerId())) : nullptr;
    if (!rows) return kPassOn;
    const int32_t id = record.row_id;
    if (id == kBase) {
        record.rect = {0, 0, 243, 101};
    } else if (id == kEquipment) {
        record.rect = {0, 0, 243, 138};
    } else if (id == kCategories) {
        record.rect = {0, 0, 243, 55};
    } else if (id == kPets || id == kOrnaments) {
        record.rect = {28, 0, 212, 33};
    } else if (IsPetRow(id) && id <= kFirstPet + 5 * kRowStep) {
        record.rect = {0, 0, 212, 66};
    } else if (IsOrnamentRow(id) && id <= kFirstOrnament + 4 * kRowStep) {
        record.rect = {0, 0, 212, 77};
    } else {
        record.rect = {0, 0, 243, 33};
    }
    record.child_count = 0;
    for (const CapabilityRow& row : *rows) {
        // Rows are linked by parent only, so the whole list is searched. For id 300 with two pets
        // the children are 310 and 320; a detail has none.
        if (row.parent == id && record.child_count < kMaxChildren) record.children[record.child_count++] = row.id;
    }
    return kHandled;
}

void CapabilityBreakdown::DrawNumber(int32_t value, Point at) const {
    IResourceModule* drawing = module_.Services().drawing;
    if (!drawing) return;
    char text[16];
    FormatString(text, sizeof text, "%d", value);
    drawing->DrawText({at.x, at.y, 30, 12}, text, kDetailStyle);
}

// Draws the total with pictures of digits, where the digit is the frame number. The player's own
// digits lie ready in the module's state and go from left to right; those of an inspected player
// are split off the number here, from the last digit to the first.
void CapabilityBreakdown::DrawTotal(const CellDrawRecord& record, bool own) {
    IImage* digits = images_[kDigits].get();
    if (!digits) return;
    const Rect& rect = record.rect;
    const auto draw = [&](int32_t digit, Point at) {
        if (digit < digits->GetFrameCount()) digits->Draw(at, digit);
    };
    if (own) {
        const CapabilityState& state = module_.State();
        if (state.digit_count >= kMaxDigits) return;
        const Point first = rect.Centered(kDigitWidth * state.digit_count, 0) + Point{-3, 0};
        for (int digit = 0; digit < state.digit_count; ++digit) {
            draw(state.digits[static_cast<size_t>(digit)], Point{first.x, rect.y} + Point{kDigitWidth * digit, 0});
        }
        return;
    }
    const InspectRecord* inspected = InspectedRecord(module_.Services());
    int32_t value = inspected ? inspected->total : 0;
    // Also keeps zero and negative numbers from the logarithm, which has no digit count for them.
    if (value <= 0) return;
    // The number of digits: 4321 has a logarithm of about 3.64, and adding 1 and cutting to a
    // whole number gives 4.
    const auto count = static_cast<int32_t>(std::log10(static_cast<double>(value)) + 1);
    int32_t x = (rect.Centered(-kDigitWidth * count, 0) + Point{-18, 0}).x;
    // 4321 is drawn as 1, 2, 3 and 4, each 15 to the left of the one before.
    for (; value > 0; value /= 10, x = SaturatingSum(x, -kDigitWidth)) draw(value % 10, {x, rect.y});
}

void CapabilityBreakdown::DrawDetail(const CellDrawRecord& record, const CapabilityRow& row, bool own) {
    const CapabilityState& state = module_.State();
    const InspectedSummary summary = SummaryOf(InspectedRecord(module_.Services()));
    const Point at{record.rect.x, record.rect.y};
    if (row.id == kBaseDetail) {
        DrawBackground(kBaseDetail, at + Point{47, 0});
        DrawColumn(BaseDetailParts(state, summary, own), at + Point{157, 4}, 21);
    } else if (row.id == kEquipmentDetail) {
        DrawBackground(kEquipmentDetail, at + Point{47, 0});
        DrawEquipmentCells(own ? state.equip_cell_scores : inspected_equip_scores_, at);
    } else if (row.id == kCategoriesDetail) {
        DrawBackground(kCategoryDetail, at + Point{47, 0});
        DrawCategories(at, own);
    } else if (IsPetDetailRow(row.id)) {
        DrawBackground(kPetDetail, at + Point{30, 0});
        // Lines lie 21 apart here and 20 apart for ornaments; PetTip and OrnamentTip have to be
        // kept in step with these places.
        DrawColumn(PetDetailParts(state, summary, row.index, own), at + Point{95, 3}, 21);
    } else if (IsOrnamentDetailRow(row.id)) {
        DrawBackground(kOrnamentDetail, at + Point{30, 0});
        DrawColumn(OrnamentDetailParts(state, summary, row.index, own), at + Point{100, 4}, 20);
    }
}

void CapabilityBreakdown::DrawBackground(Image image, Point at) const {
    if (IImage* loaded = images_[image].get()) loaded->Draw(at);
}

void CapabilityBreakdown::DrawColumn(std::span<const int32_t> numbers, Point first, int32_t step) const {
    for (size_t line = 0; line < numbers.size(); ++line) {
        DrawNumber(numbers[line], first + Point{0, step * static_cast<int32_t>(line)});
    }
}

void CapabilityBreakdown::DrawEquipmentCells(const std::array<int32_t, kEquipCells>& scores, Point at) const {
    for (int cell = 0; cell < kDisplayedEquipCells; ++cell) {
        int64_t value = scores[static_cast<size_t>(cell)];
        if (cell == kSummedCell) {
            for (int extra = kDisplayedEquipCells; extra < kEquipCells; ++extra)
                value += scores[static_cast<size_t>(extra)];
        }
        const int slot = kEquipDisplaySlot[static_cast<size_t>(cell)];
        DrawNumber(Saturate<int32_t>(value), at + Point{80 + 117 * (slot % 2), 4 + 20 * (slot / 2)});
    }
}

void CapabilityBreakdown::DrawCategories(Point at, bool own) const {
    const auto score = [&](int category) { return module_.GetCategoryScore(category, own); };
    DrawNumber(score(0), at + Point{95, 3});
    DrawNumber(score(3), at + Point{95, 24});
    // Three categories share one line; the sum is widened first, so it cannot overflow before it
    // is limited.
    DrawNumber(Saturate<int32_t>(int64_t{score(12)} + score(11) + score(10)), at + Point{95, 45});
    DrawNumber(score(2), at + Point{187, 3});
    DrawNumber(score(6), at + Point{187, 24});
}

void CapabilityBreakdown::DrawRow(const CellDrawRecord& record, const CapabilityRow& row, bool own) {
    // Top rows are of level 1 too, so they have to be sorted out first.
    if (IsTopRow(row.id)) {
        DrawTopRow(record.rect, row);
    } else if (row.level == 1) {
        DrawNamedRow(record.rect, row);
    } else {
        DrawDetail(record, row, own);
    }
    // Rows that can be opened get a marker; details have nothing below them.
    if (row.level == 1) {
        const Image marker = (static_cast<uint32_t>(record.flags) & kOpenState) != 0 ? kOpenMarker : kClosedMarker;
        if (IImage* image = images_[marker].get()) image->Draw(record.rect.Origin() + Point{5, 6}, 1);
    }
}

void CapabilityBreakdown::DrawTopRow(const Rect& rect, const CapabilityRow& row) const {
    const Image icon = row.id == kBase         ? kBaseIcon
                       : row.id == kEquipment  ? kEquipmentIcon
                       : row.id == kCategories ? kCategoryIcon
                       : row.id == kPets       ? kPetsIcon
                                               : kOrnamentsIcon;
    if (IImage* image = images_[icon].get()) image->Draw(rect.Origin() + Point{30, 6});
    IResourceModule* drawing = module_.Services().drawing;
    if (!drawing) return;
    char value[16];
    FormatString(value, sizeof value, "%d", row.value);
    const Point at = rect.Origin() + Point{107, 9};
    drawing->DrawText({at.x, at.y, 120, 12}, value, kTopRowStyle);
}

void CapabilityBreakdown::DrawNamedRow(const Rect& rect, const CapabilityRow& row) const {
    IResourceModule* drawing = module_.Services().drawing;
    if (!drawing) return;
    // The name may fill its field with no end mark, so it is measured within the field and copied
    // into a string that has one.
    const std::string name(row.name.data(), strnlen(row.name.data(), row.name.size()));
    char value[16];
    FormatString(value, sizeof value, "%d", row.value);
    const Point name_at = rect.Origin() + Point{35, 0};
    const Point value_at = rect.Origin() + Point{148, 0};
    drawing->DrawText({name_at.x, name_at.y, rect.width, rect.height}, name.c_str(), kNamedRowStyle);
    drawing->DrawText({value_at.x, value_at.y, rect.width, rect.height}, value, kNamedRowStyle);
}

// Draws the cell and still passes the call on, whether or not something was drawn.
int CapabilityBreakdown::OnDraw(CellDrawRecord& record) {
    const int32_t control = ToNumber(record.cell.container);
    const std::vector<CapabilityRow>* rows = ListOf(control);
    if (!rows) return kPassOn;
    const bool own = control == ToNumber(kOwnList);
    // The total's and the effect's slots are no row ids, so they are tested before the search.
    if (record.cell.slot == kTotalCell) {
        DrawTotal(record, own);
    } else if (record.cell.slot == kEffectCell) {
        const CapabilityServices& services = module_.Services();
        if (services.effects && services.effect_handle != kNoEffect) {
            const Rect& rect = record.rect;
            // The effect is moved each time its cell is drawn, so it follows the place of the list
            // on the screen.
            services.effects->MoveEffect(services.effect_handle, rect.Center());
        }
    } else if (const CapabilityRow* row = FindRow(*rows, record.cell.slot)) {
        DrawRow(record, *row, own);
    }
    return kPassOn;
}

// The offset is counted from the row's upper left corner. Only details have tips; for other rows
// null leaves the text empty.
const char* CapabilityBreakdown::TipFor(const CapabilityRow& row, Point offset) {
    if (row.id == kBaseDetail) return BaseTip(offset);
    if (row.id == kEquipmentDetail) return EquipmentTip(offset);
    if (row.id == kCategoriesDetail) return CategoryTip(offset);
    if (IsPetDetailRow(row.id)) return PetTip(offset);
    if (IsOrnamentDetailRow(row.id)) return OrnamentTip(offset);
    return nullptr;
}

const char* CapabilityBreakdown::BaseTip(Point offset) {
    // The bands follow the lines that DrawDetail places at 4, 25, 46, 67 and 88. An offset of 30
    // gives part 1, while 20 lies in a gap and gives no tip.
    const int part = BandOf<5>(offset.y, {{{5, 15}, {25, 35}, {45, 55}, {56, 75}, {85, 97}}});
    return part < 0 ? nullptr : kBaseTips[static_cast<size_t>(part)].c_str();
}

const char* CapabilityBreakdown::EquipmentTip(Point offset) {
    const int column = BandOf<2>(offset.x, TwoBands{{{41, 119}, {151, 229}}});
    // Between the lines the mouse keeps the line it was last on.
    for (int line = 1; line <= 7; ++line) {
        if (offset.y > 22 * line - 30 && offset.y < 22 * line - 10) equipment_line_ = line;
    }
    const int slot = (equipment_line_ - 1) * 2 + column;
    if (column < 0 || slot < 0 || slot >= kDisplayedEquipCells) return nullptr;
    // The text lives in the member, so the pointer returned stays valid after the call, until
    // another slot replaces it.
    if (equipment_tip_.number != slot) equipment_tip_ = {slot, kEquipmentTip.c_str()};
    return equipment_tip_.text.c_str();
}

const char* CapabilityBreakdown::CategoryTip(Point offset) {
    const int column = BandOf<2>(offset.x, TwoBands{{{40, 122}, {132, 214}}});
    const int line = BandOf<3>(offset.y, {{{5, 22}, {25, 42}, {45, 62}}});
    // Three in the left column, two in the right.
    const int number = column == 0 ? line : column == 1 && line < 2 ? 3 + line : -1;
    // The second line of the right column has number 3 + 1 = 4; the third line there has no text.
    if (column < 0 || line < 0 || number < 0) return nullptr;
    if (category_tip_.number != number) category_tip_ = {number, kCategoryTips[static_cast<size_t>(number)].c_str()};
    return category_tip_.text.c_str();
}

const char* CapabilityBreakdown::PetTip(Point offset) {
    const int column = BandOf<2>(offset.x, TwoBands{{{31, 95}, {101, 169}}});
    int line = 0;
    for (int candidate = 1; candidate <= 6; ++candidate) {
        // Unlike in EquipmentTip, the line starts at 0 in each call, so the gaps give no tip. The
        // first three lines are 3 to 21, 25 to 43 and 47 to 65.
        if (offset.y > 22 * candidate - 20 && offset.y < 22 * candidate) line = candidate;
    }
    // Only the first three lines of the left column have texts, though more places are measured.
    if (column != 0 || line < 1 || line > 3) return nullptr;
    if (pet_tip_.number != line) pet_tip_ = {line, kPetTips[static_cast<size_t>(line - 1)].c_str()};
    return pet_tip_.text.c_str();
}

const char* CapabilityBreakdown::OrnamentTip(Point offset) {
    // Only the height counts, so a tip shows over the whole width of the row.
    const int part = BandOf<4>(offset.y, {{{5, 15}, {25, 35}, {45, 55}, {65, 75}}});
    return part < 0 ? nullptr : kOrnamentTips[static_cast<size_t>(part)].c_str();
}

int CapabilityBreakdown::OnTooltip(TipRequest& record) {
    const int32_t control = ToNumber(record.cell.container);
    const std::vector<CapabilityRow>* rows = ListOf(control);
    if (!rows) return kPassOn;
    // Cleared first, so that a place without a tip does not show the text of the one before.
    record.text[0] = 0;
    const CapabilityServices& services = module_.Services();
    IUiControl* list = services.ui.FindControl(control == ToNumber(kOwnList) ? kOwnListControl.c_str()
                                                                             : kInspectedListControl.c_str());
    if (!list) return kPassOn;
    if (const CapabilityRow* row = FindRow(*rows, record.cell.slot)) {
        const Rect place = list->GetRowRect(row->id);
        // Has to be read before SetMouse below puts the tooltip's place into the same record.
        const Point mouse = record.Mouse();
        const Point within{Saturate<int32_t>(int64_t{mouse.x} - place.x),
                           Saturate<int32_t>(int64_t{mouse.y} - place.y)};
        if (const char* tip = TipFor(*row, within)) {
            FormatString(record.text, sizeof record.text, "%s", tip);
        }
    }
    if (services.cursor) record.SetMouse(services.cursor->GetTooltipPosition());
    return kHandled;
}

int CapabilityBreakdown::OnCellState(TipRequest& record) {
    // The total's cell is passed on like a cell of a foreign list; the effect's cell is not.
    if (!ListOf(ToNumber(record.cell.container)) || record.cell.slot == kTotalCell) return kPassOn;
    record.flag_b = 1;
    return kHandled;
}

}  // namespace orvandel::character
