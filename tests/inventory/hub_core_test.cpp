/*
 * Checks what an item hub answers about ids, records, containers and pictures, from tables and
 * cells that the tests fill. A test usually registers records with Define or AddRow, calls Start,
 * places items with PutInBag or Put, and then compares return values, out parameters and the calls
 * that reached other services. Out variables often begin with a value that the right answer lacks,
 * so a 0 or -1 shows a real write and an unchanged number shows that none happened. Calls reads
 * the log of those calls and TakeCalls also empties it, so the order of such checks matters.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/services/skills.h"
#include "host/services/trade.h"
#include "inventory/definitions/table_paths.h"
#include "sdk/records/definitions.h"
#include "sdk/records/skill.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// What the hub answers about item ids, from its tables alone, and how it finds and counts items in its containers.
class HubCore : public ItemTest {};

// Within the consumable table the kind follows from category, subtype and skill together. With ':'
// and the same skill, subtype 5 makes a skill item while 223 stays a consumable; with 'G', 221 is
// a spirit and 222 is not. A skill's category can likewise turn it into a trump skill.
TEST_F(HubCore, TheKindOfAnIdComesFromTheFirstTableThatHasIt) {
    // The first four fields go into the record that is defined; kind is only compared with the
    // hub's answer.
    struct Case {
        int32_t id;
        char category;
        int subtype;
        int32_t skill;
        ItemKind kind;
    };
    const Case consumables[] = {
        {20000001, ':', 5, 31000101, ItemKind::kSkillItem},
        // A book teaches its skill, and a token only carries it.
        {20000002, '=', 5, 31000101, ItemKind::kConsumable},
        {20000003, ':', 223, 31000101, ItemKind::kConsumable},
        {20000004, '4', 0, 0, ItemKind::kTaskItem},
        {20000005, '7', 0, 0, ItemKind::kMaterial},
        {20000006, '6', 0, 0, ItemKind::kMount},
        {20000007, 'F', 0, 0, ItemKind::kTrump},
        {20000008, 'J', 0, 0, ItemKind::kTerritoryAnimal},
        {20000009, 'G', 221, 0, ItemKind::kSpirit},
        {20000010, 'G', 222, 0, ItemKind::kConsumable},
    };
    for (const Case& c : consumables) Define(Consumable(c.id).Type(c.category, c.subtype).Casts(c.skill));
    // An id in two tables is of the first one's kind.
    Define(Consumable(11000002).Type(':', 0));
    // 11000002 is now in both tables, while 11000001 below is in the equipment table alone. The
    // second id shows that equipment is found at all, so the consumable answer for the first one
    // is due to the order in which the tables are asked.
    Define(Equipment(11000002));
    Define(Equipment(11000001));
    Define(Card(50100001));
    Define(Pet(60100001));
    Define(Skill(31000101));
    Define(Skill(33000101).Category(SkillRecord::kLevelledTrumpCategory));
    Define(FlyingMount(70100001));
    Start();

    for (const Case& c : consumables) EXPECT_EQ(hub->GetItemKind(c.id), c.kind) << c.id;
    EXPECT_EQ(hub->GetItemKind(11000002), ItemKind::kConsumable);
    EXPECT_EQ(hub->GetItemKind(11000001), ItemKind::kEquipment);
    EXPECT_EQ(hub->GetItemKind(50100001), ItemKind::kCard);
    EXPECT_EQ(hub->GetItemKind(60100001), ItemKind::kPet);
    EXPECT_EQ(hub->GetItemKind(31000101), ItemKind::kSkill);
    EXPECT_EQ(hub->GetItemKind(33000101), ItemKind::kTrumpSkill);
    EXPECT_EQ(hub->GetItemKind(70100001), ItemKind::kFlyingMount);
    // An id that no table has is answered as a consumable too, so this kind alone does not prove
    // that an item is defined.
    EXPECT_EQ(hub->GetItemKind(99999999), ItemKind::kConsumable);

    // Kinds 15 and 21 are read as consumables, and 19 and 22 have tables, but none is handed a size.
    for (const int kind : {15, 19, 21, 22, 0, 4, 12, 23}) EXPECT_EQ(hub->GetDefinitionRecordSize(ItemKind{kind}), 0);
    // Seven kinds share the size 706, so a size does not tell the kind. A caller that allocates by
    // this number must handle the 0 of the kinds above, which means that no size is known.
    for (const int kind : {1, 5, 6, 8, 14, 17, 20}) EXPECT_EQ(hub->GetDefinitionRecordSize(ItemKind{kind}), 706);
    EXPECT_EQ(hub->GetDefinitionRecordSize(ItemKind::kEquipment), 1938);
    EXPECT_EQ(hub->GetDefinitionRecordSize(ItemKind::kTrumpSkill), 951);
}

// How many digits go depends on the id: 34'912'345 loses three and gives 34'912, while 35'012'345
// loses two and gives 350'123. Ids of equal length can have keys of different lengths, so no
// single divisor yields the key.
TEST_F(HubCore, SkillKeysDropTheLevel) {
    EXPECT_EQ(SkillKey(34'912'345), 34'912);
    EXPECT_EQ(SkillKey(35'012'345), 350'123);
    // A result of 0 means that the id has no key. 10'000 has none and 10'001 is returned
    // unchanged, so the lower bound itself is outside the range.
    EXPECT_EQ(SkillKey(1'000'000), 0);
    EXPECT_EQ(SkillKey(10'000), 0);
    EXPECT_EQ(SkillKey(10'001), 10'001);
    EXPECT_EQ(SkillKey(40'000'000), 0);
}

// CreateItem looks for the player's entry by the key of the id and shows that entry if there is
// one. Otherwise it makes an entry from the digits of the id: 30000150 splits into key 300001 and
// level 50.
TEST_F(HubCore, ASkillShownAsAnItemTakesItsLevelFromItsEntryOrItsId) {
    Define(Skill(30000150).Name("御剑"));
    Define(Skill(30000101));
    Define(Skill(34912345));
    // The player's entry of key 34912 at level 7, and the record of that level.
    Define(Skill(3491207));
    // The reference leads to the service's own entry, so the state set here is what the hub finds
    // later. The value 5 differs from the 2 of a skill without an entry, which tells the two
    // sources apart below.
    host::SkillEntry& known = client.Get<host::SkillService>().Learn(34912, 7);
    known.state = 5;
    Start();
    // Gives null both for no item and for an item whose object is of another type, so one
    // ASSERT_NE covers both before the fields are read.
    const auto entry_of = [](IHostItem* item) {
        return item ? dynamic_cast<host::SkillEntry*>(item->GetItemObject()) : nullptr;
    };

    // Without an entry of the player's, the level is the id's last two digits, at least 1.
    IHostItem* unknown = hub->CreateItem(ItemKind::kSkill, 30000150);
    ASSERT_NE(entry_of(unknown), nullptr);
    EXPECT_EQ(entry_of(unknown)->level, 50);
    EXPECT_EQ(entry_of(unknown)->id_suffix, 50);
    EXPECT_EQ(entry_of(unknown)->state, 2);
    EXPECT_EQ(entry_of(unknown)->GetSkillItemId(), 300001);
    // The definition is read through the consumable layout although the item is a skill; its name
    // starts at byte 4.
    EXPECT_EQ(Utf8(ConsumableDefinition(unknown->GetDefinition()).Bytes().Text(4)), "御剑");
    IHostItem* first_level = hub->CreateItem(ItemKind::kSkill, 30000101);
    EXPECT_EQ(entry_of(first_level)->level, 1);

    // The player's entry gives its level, record and state; the key drops three digits here.
    IHostItem* learned = hub->CreateItem(ItemKind::kSkill, 34912345);
    ASSERT_NE(entry_of(learned), nullptr);
    EXPECT_EQ(entry_of(learned)->level, 7);
    EXPECT_EQ(entry_of(learned)->state, 5);
    // Comparing the data pointers shows that the item's definition is the very record of the
    // entry, not a copy. That record is 3491207, key 34912 followed by level 07, and not the
    // 34912345 that was asked for.
    EXPECT_EQ(learned->GetDefinition().data(), known.GetRecord().data());

    // Without a definition, or with an entry that has no record, there is nothing to show.
    EXPECT_EQ(hub->CreateItem(ItemKind::kSkill, 30000260), nullptr);
    // 300002 is the key of both 30000260 above and 30000201 below, but the first was asked for
    // before this entry existed. Learn also runs before 30000201 is defined, unlike for key 34912,
    // whose record was there first.
    client.Get<host::SkillService>().Learn(300002, 1);
    Define(Skill(30000201));
    // The id has a definition by now, so the null comes from the entry: once the player has one,
    // the hub does not fall back to the record of the id itself.
    EXPECT_EQ(hub->CreateItem(ItemKind::kSkill, 30000201), nullptr);
    // The caller owns what CreateItem returns and has to release it. The two null results above
    // need nothing.
    for (IHostItem* item : {unknown, first_level, learned}) item->Release();
}

TEST_F(HubCore, NamesAndCategoriesFollowTheLayoutOfTheKind) {
    Define(Consumable(20000021).Type('J', 7).Name("灵兽"));
    Define(Consumable(20000022).Type('G', 221).Name("器灵"));
    Define(Consumable(20000023).Type('7', -3).Name("铁矿"));
    Define(Card(50100001).Type(12).Name("火之卡"));
    Start();

    EXPECT_EQ(Utf8(hub->GetItemName(20000023)), "铁矿");
    EXPECT_EQ(Utf8(hub->GetItemName(50100001)), "火之卡");
    // A territory animal has a definition, but no name here.
    EXPECT_EQ(hub->GetItemName(20000021), std::string(hub->GetItemName(99999999)));

    // Both start at -1, so the zeros expected for the spirit must have been written by the hub.
    // Its record holds 'G' and 221, yet neither is reported.
    int32_t category = -1;
    int32_t subtype = -1;
    hub->GetItemCategory(20000022, &category, &subtype);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(subtype, 0);
    // The subtype is signed: the -3 of the record must come back as -3 and not as a large positive
    // number.
    hub->GetItemCategory(20000023, &category, &subtype);
    EXPECT_EQ(category, '7');
    EXPECT_EQ(subtype, -3);
    // The test gives the card no category, only the subtype 12; the '<' is supplied by the hub for
    // cards.
    hub->GetItemCategory(50100001, &category, &subtype);
    EXPECT_EQ(category, '<');
    EXPECT_EQ(subtype, 12);

    int32_t first = 5;
    int32_t second = 6;
    // An unknown id leaves both outputs untouched, unlike the spirit above, whose values are set
    // to 0. Callers must therefore initialise them.
    hub->GetExpendDefFields(99999999, &first, &second);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
}

// The two layouts order their first fields differently and then run in parallel, four bytes apart:
// server bytes 20 to 302 match record bytes 16 to 298. The test marks both ends of that stretch,
// since an error of one in offset or length would show there.
TEST_F(HubCore, ServerRecordsConvertFieldByField) {
    Start();
    Bytes server(319);
    server.Set64(0, 0x1122334455667788).Set32(8, 20100001).Set32(12, 99).Set8(16, 1).Set8(17, 5).Set8(18, 7);
    // Byte 303 lies just beyond the stretch that is copied. The record ends at byte 298, so its
    // 0xEF has no place there.
    server.Set8(19, 1).Set8(20, 0xAB).Set8(302, 0xCD).Set8(303, 0xEF);
    Bytes record(299);
    // A view on the same bytes, not a copy, so it also shows the result of the second conversion
    // at the end.
    const ByteView converted = record;
    hub->ConvertServerItemRecord(record.View(), server);
    EXPECT_EQ(converted.U64(0), 0x1122334455667788U);
    EXPECT_EQ(converted.U8(8), 7);
    EXPECT_EQ(converted.U8(9), 1);
    EXPECT_EQ(converted.I32(10), 20100001);
    EXPECT_EQ(converted.U8(14), 5);
    EXPECT_EQ(converted.U8(15), 1);
    EXPECT_EQ(converted.U8(16), 0xAB);
    EXPECT_EQ(converted.U8(298), 0xCD);

    Bytes back(319);
    // The target starts dirty here so that the 0 expected at byte 310 proves a write. The guid and
    // the 99 at server byte 12 do not make the round trip either.
    back.Set8(310, 0x55);
    const ByteView sent = back;
    hub->ConvertToServerItemRecord(back.View(), record);
    EXPECT_EQ(sent.U64(0), 0U) << "the guid stays behind";
    EXPECT_EQ(sent.I32(8), 20100001);
    EXPECT_EQ(sent.I32(12), 0);
    EXPECT_EQ(sent.U8(18), 7);
    EXPECT_EQ(sent.U8(302), 0xCD);
    EXPECT_EQ(sent.U8(310), 0) << "the tail is cleared";

    // An empty record keeps only its slot.
    server.Set32(8, 0);
    // The record still holds the first conversion, so the zeros show that old fields are wiped. An
    // item id of 0 is what marks the server record as empty; its guid is still set but is not
    // taken over.
    hub->ConvertServerItemRecord(record.View(), server);
    EXPECT_EQ(converted.U8(8), 7);
    EXPECT_EQ(converted.U64(0), 0U);
    EXPECT_EQ(converted.U8(14), 0);
}

TEST_F(HubCore, ConsumablesAreNamedInGradeColoursAndTheRestInQualityColours) {
    Define(Consumable(20000031).Grade(3).Name("丹药"));
    Define(Equipment(11000001).Grade(9).Name("铁剑"));
    Define(Pet(60100001).Quality(2).Name("小狐"));
    Start();

    // Values outside the range, on either side, get the code of quality 0. The std::string on one
    // side makes this a comparison of texts; two plain char pointers would be compared by address.
    EXPECT_EQ(hub->GetQualityColorCode(7), std::string(hub->GetQualityColorCode(0)));
    EXPECT_EQ(hub->GetQualityColorCode(-1), std::string(hub->GetQualityColorCode(0)));
    EXPECT_EQ(hub->GetQualityColorCode(1), std::string("/C51"));
    // The index is a colour number and not the quality itself: quality 2 gives 16 and quality 5
    // gives 0, while the consumable of grade 3 below gives 13.
    EXPECT_EQ(hub->GetQualityColorIndex(5), 0);
    EXPECT_EQ(hub->GetQualityColorIndex(2), 16);
    EXPECT_EQ(hub->GetItemColorIndex(20000031), 13);
    EXPECT_EQ(hub->GetItemColorCode(99999999), std::string(hub->GetQualityColorCode(0)));
    EXPECT_EQ(hub->GetItemQuality(99999999), -1);

    // The expected texts are built from the hub's own code for 3, so they test how code, name and
    // closing code are joined and not which colour is chosen.
    const std::string grade_three = hub->GetQualityColorCode(3);
    EXPECT_EQ(Utf8(hub->GetColoredItemNameText(20000031)), grade_three + "丹药/C51");
    EXPECT_EQ(Utf8(hub->GetBracketedItemName(20000031)), grade_three + "【丹药】/C51");
    // Neither brackets nor a colour code are put around the pet's name, although its quality of 2
    // has a colour index.
    EXPECT_EQ(Utf8(hub->GetBracketedItemName(60100001)), "小狐");
    const std::string unknown = Utf8(hub->GetColoredItemNameText(99999999));
    EXPECT_EQ(Utf8(hub->GetColoredItemNameText(11000001)), unknown) << "quality 9 has no colour";

    std::array<char, 300> buffer{};
    // The length is the room on the way in. With less than 256 the call returns null, whatever the
    // length of the name, and writes the 256 that it needs; the 300 bytes set below are enough.
    uint32_t length = 100;
    EXPECT_EQ(hub->GetColoredItemName(20000031, buffer.data(), &length), nullptr);
    EXPECT_EQ(length, 256U);
    length = buffer.size();
    // Here a consumable's grade is taken for a quality.
    EXPECT_EQ(Utf8(hub->GetColoredItemName(20000031, buffer.data(), &length)), "/C53丹药/C00");
    // This form still writes the name for grade 9, with /C00 in front, whereas the text form above
    // gives the same text as for an unknown item.
    EXPECT_EQ(Utf8(hub->GetColoredItemName(11000001, buffer.data(), &length)), "/C00铁剑/C00");
    EXPECT_EQ(hub->GetColoredItemName(99999999, buffer.data(), &length), nullptr);
    EXPECT_FALSE(std::string(buffer.data()).empty()) << "the buffer keeps the text of an unknown item";
}

// One index means the same for each kind but is read from other places: 0 the subtype, 1 and 2
// bytes of the definition, 3 and 4 the type and value of the time limit. The sword's bytes 1919
// and 1920 give 2 and 1, the pet's 618 and 619 give 1 and -1.
TEST_F(HubCore, PerKindValuesAreTheBytesOfTheKindsLayout) {
    Define(Equipment(11000001).Type(1, 83).TimeLimitType(3).Set8(1919, 2).Set8(1920, 1));
    Define(Pet(60100001).Subtype(4).Set8(618, 1).Set8(619, -1));
    Define(Consumable(20000091).Type(':', 12).TimeLimitType(5).Set8(704, 3));
    Start();
    IHostItem& sword = PutInBag(0, 11000001, EquipRecord().TimeLimit(3, 77));
    IHostItem& pet = PutInBag(1, 60100001);
    IHostItem& potion = PutInBag(2, 20000091, ItemRecord().TimeLimit(5, 40));

    // Index 5 is one past the last value that has a meaning for these items, and gives 0. A null
    // item gives 0 throughout, so 0 does not tell a missing item from a value of zero.
    const auto values = [&](IHostItem* item) {
        std::vector<int32_t> all;
        for (int which = 0; which <= 5; ++which) all.push_back(hub->GetItemValueByKind(item, ItemValue{which}));
        return all;
    };
    EXPECT_THAT(values(&sword), ElementsAre(83, 2, 1, 3, 77, 0));
    EXPECT_THAT(values(&pet), ElementsAre(4, 1, -1, 0, 0, 0));
    EXPECT_THAT(values(&potion), ElementsAre(12, 3, 0, 5, 40, 0));
    EXPECT_THAT(values(nullptr), ElementsAre(0, 0, 0, 0, 0, 0));
}

// A lock time of -1 is a lock without an end, and a time after the clock is a lock that is running
// out. The limit is exclusive: at exactly kNow the item is free. Other negative numbers, such as
// -2, are no lock.
TEST_F(HubCore, TheLockStateComparesTheLockTimeWithTheServerClock) {
    constexpr int64_t kNow = 1'700'000'000;
    Define(Consumable(20000101).Type(':', 7));
    Start();
    client.kernel.SetUnixTime(kNow);
    int slot = 0;
    // Each call takes the next bag slot, so no state is read from an item placed earlier. kNow + 1
    // still fits the 32-bit lock time.
    const auto state_of = [&](int32_t lock_time) {
        return hub->GetTimeLimitState(&PutInBag(slot++, 20000101, ItemRecord().LockTime(lock_time)));
    };
    EXPECT_EQ(hub->GetTimeLimitState(nullptr), TimeLimitState::kNone);
    EXPECT_EQ(state_of(-1), TimeLimitState::kLocked);
    EXPECT_EQ(state_of(kNow + 1), TimeLimitState::kUnlocking);
    EXPECT_EQ(state_of(kNow), TimeLimitState::kNone);
    EXPECT_EQ(state_of(-2), TimeLimitState::kNone);
    EXPECT_EQ(state_of(0), TimeLimitState::kNone);
}

// The arguments after the id are the mark, the source and whether the piece belongs to a suit. The
// source 31000101 is the id of the row added here, whose text at byte 16 goes in front.
TEST_F(HubCore, SourceTextsJoinTheSourceTheMarkAndTheName) {
    resource_tables.TableAt(39).AddRow(Bytes().Put32(31000101).PutText(16, "神兵"));
    Define(Equipment(11000001).Name("铁剑"));
    Start();
    const std::string name = Utf8(hub->FormatItemSourceText(11000001, 0, 0, false));
    EXPECT_EQ(name, "铁剑");
    const std::string marked = Utf8(hub->FormatItemSourceText(11000001, 2, 31000101, true));
    EXPECT_EQ(marked.find("神兵"), 0U);
    EXPECT_NE(marked.find("铁剑"), std::string::npos);
    // The two names take 12 bytes in UTF-8, four characters of three bytes, so the text must have
    // at least 14. That leaves room for the mark and the suffix without fixing their wording.
    EXPECT_GT(marked.size(), std::string("神兵铁剑").size() + 1) << "the mark and the suffix are written too";
    EXPECT_EQ(Utf8(hub->FormatItemSourceText(11000001, 3, 77, false)), "铁剑") << "no mark 3 and no source 77";

    // From a record: the id, the mark, the source and whether the piece belongs to a suit.
    const Bytes record = Bytes(299).Set8(9, 1).Set32(10, 11000001).Set8(26, 2).Set32(195, 31000101).Set32(92, 5);
    // Comparing with the text made from separate arguments ties the byte offsets to them: the mark
    // at 26, the source at 195 and, for the suit, a nonzero number at 92. Byte 9 holds the kind,
    // and without its 1 the next line gets null.
    EXPECT_EQ(Utf8(hub->FormatItemSourceTextOf(record)), marked);
    EXPECT_EQ(hub->FormatItemSourceTextOf(Bytes(299).Set32(10, 11000001)), nullptr) << "only equipment has a source";
}

// The filter arguments are category, subtype, binding and sub key. The four items differ so that
// each query has one right slot: equipment in 0, a plain stack in 1, a spent limit in 2 and a
// bound, running one in 3.
TEST_F(HubCore, TheTypeFilterTakesZeroForAnyAndPrefersRunningTimeLimits) {
    const int32_t timed = Define(Consumable(20000041).Type(':', 7).SubKey(3).TimeLimitType(2));
    const int32_t plain = Define(Consumable(20000042).Type(':', 7).SubKey(3));
    Define(Equipment(11000001));
    Start();
    PutInBag(0, 11000001);
    PutInBag(1, plain, ItemRecord().Count(2));
    PutInBag(2, timed, ItemRecord().TimeLimit(2, 0));
    PutInBag(3, timed, ItemRecord().TimeLimit(2, 30).Bound());

    // With nothing filtered the answer is slot 1 and not 0, because the sword in slot 0 is no
    // consumable.
    EXPECT_EQ(hub->FindItemSlotByType(ContainerId::kBag, 0, 0, BindFilter::kAny, 0), 1);
    EXPECT_EQ(hub->FindItemSlotByType(ContainerId::kBag, ':', 7, BindFilter::kBound, 3), 3);
    // A binding filter that is neither any, bound nor unbound matches nothing, rather than
    // everything.
    EXPECT_EQ(hub->FindItemSlotByType(ContainerId::kBag, ':', 7, BindFilter{3}, 0), -1);
    EXPECT_EQ(hub->FindItemSlotByType(ContainerId::kBag, ':', 7, BindFilter::kAny, 4), -1);
    // The running limit beats the lower slot; the spent one is never taken.
    EXPECT_EQ(hub->FindItemSlotByTypePreferred(ContainerId::kBag, ':', 7, BindFilter::kAny, 0), 3);
    // Slot 3 drops out as bound and slot 2 as spent, which leaves the plain stack.
    EXPECT_EQ(hub->FindItemSlotByTypePreferred(ContainerId::kBag, ':', 7, BindFilter::kUnbound, 0), 1);
    // Counting adds up stack sizes, 2 + 1 + 1, and includes the item whose time is spent, although
    // the preferred search passes over it.
    EXPECT_EQ(hub->CountItemsByType(ContainerId::kBag, ':', 0, BindFilter::kAny, 0), 4);
}

// Of the 10 wanted, the bound stack in slot 7 gives its 4 and the other stack in slot 2 the
// remaining 6, so slot order gives way to binding. Entry i of slots belongs to entry i of takes.
TEST_F(HubCore, MaterialsAreTakenBoundFirstAndExactlyOfTheirType) {
    const int32_t stone = Define(Consumable(20000051).Type('3', 27));
    Define(Consumable(20000052).Type('3', 0));
    Start();
    PutInBag(2, stone, ItemRecord().Count(9));
    PutInBag(7, stone, ItemRecord().Count(4).Bound());
    PutInBag(9, 20000052, ItemRecord().Count(5));

    // The 99 must be gone afterwards: the lists are replaced, not appended to.
    std::vector<int32_t> slots{99};
    std::vector<int32_t> takes;
    EXPECT_EQ(hub->CollectItemPositions('3', 27, &slots, &takes, 10, BindFilter::kAny, false), 0);
    EXPECT_THAT(slots, ElementsAre(7, 2));
    EXPECT_THAT(takes, ElementsAre(4, 6));
    // Only 9 are unbound, so the request for 10 fails as a whole. The list is emptied instead of
    // holding a partial choice that a caller might send.
    EXPECT_EQ(hub->CollectItemPositions('3', 27, &slots, &takes, 10, BindFilter::kUnbound, true), -1);
    EXPECT_THAT(slots, IsEmpty());

    // A subtype of 0 is a subtype like any other here.
    IHaversack::ItemList bound;
    IHaversack::ItemList unbound;
    int32_t bound_total = 0;
    int32_t unbound_total = 0;
    // Only the 5 of subtype 0 are counted. If 0 meant any subtype, as in the type filter, the 13
    // of subtype 27 would be added.
    hub->CollectItemPositionsCounted('3', 0, &bound, &unbound, &bound_total, &unbound_total);
    EXPECT_THAT(bound, IsEmpty());
    EXPECT_EQ(unbound_total, 5);
}

// The capacity is the number of free records on the way in and the number written on the way out.
// Three gems are wanted but two records fit, so the call returns false and still leaves slots 4
// and 5 filled in.
TEST_F(HubCore, BagRecordsStopWhereTheCallerHasNoRoom) {
    const int32_t gem = Define(Consumable(20000061).Type('3', 30));
    Start();
    for (const int slot : {4, 5, 6}) PutInBag(slot, gem);

    std::array<ItemCellRef, 3> records{};
    int32_t capacity = 2;
    EXPECT_FALSE(hub->CollectBagItemsBySubType(records.data(), &capacity, 3, 30, false));
    EXPECT_EQ(capacity, 2);
    EXPECT_EQ(records[1].slot, 5);
    EXPECT_EQ(records[2].slot, 0) << "nothing is written beyond the room given";

    // The capacity was overwritten with 2 by the call before and has to be set again. Now 2 gems
    // are wanted with room for 3, and the collection stops at 2.
    capacity = 3;
    EXPECT_TRUE(hub->CollectBagItemsBySubType(records.data(), &capacity, 2, 30, false));
    EXPECT_EQ(capacity, 2);
    EXPECT_EQ(records[0].container, 1);
    EXPECT_EQ(records[0].page, 255);
    EXPECT_EQ(records[0].count, 1);
}

// The item with the bound suffix lies in the lower slot, so a search that knew only the exact name
// would answer 5 and not 3. An id of -1, a null name and a subtype of -1 each leave out that
// criterion.
TEST_F(HubCore, AnItemIsFoundByItsNameAlsoWhenItIsNamedBound) {
    Define(Consumable(20000071).Name("灵石").Type(':', 7));
    Define(Consumable(20000072).Name("灵石(绑定)").Type(':', 8));
    Start();
    PutInBag(3, 20000072);
    PutInBag(5, 20000071);

    EXPECT_EQ(hub->FindItemByName(ContainerId::kBag, -1, Gbk("灵石").c_str(), -1), 3);
    EXPECT_EQ(hub->FindItemByName(ContainerId::kBag, 20000071, nullptr, -1), 5);
    EXPECT_EQ(hub->FindItemByName(ContainerId::kBag, -1, nullptr, 7), 5);
    EXPECT_EQ(hub->FindItemByName(ContainerId::kBag, -1, Gbk("金石").c_str(), -1), -1);
}

// The ids are appended and the result is the length of the whole list: 4, counting the 7 that was
// already there. The two items with a bind mode come before the plain one, in the reverse of their
// order in the table.
TEST_F(HubCore, GroupsListPreferredItemsFirstTheLastOfTheTableFirst) {
    constexpr int32_t kSkill = 31000101;
    Define(Consumable(20000081).Casts(kSkill));
    Define(Consumable(20000082).Casts(kSkill).BindMode(1));
    Define(Consumable(20000083).Casts(kSkill).BindMode(2));
    Start();

    std::vector<int32_t> ids{7};
    EXPECT_EQ(hub->GetGroupItemIds(kSkill, &ids), 4);
    EXPECT_THAT(ids, ElementsAre(7, 20000083, 20000082, 20000081));
    ids.clear();
    EXPECT_EQ(hub->GetGroupItemIds(12345678, &ids), 0);
}

// The last argument of FindItemSlotById is the sub key, with 0 for any. The potion has 2, so 2
// finds it and 3 does not. An unknown container gives -1 for a search and 0 for a count.
TEST_F(HubCore, ScansByIdAndGroupKeyReadTheRecordsOfAnyKind) {
    const int32_t potion = Define(Consumable(20000111).Type(':', 7).GroupKey(4).SubKey(2));
    const int32_t scroll = Define(Consumable(20000112).Type(':', 7).GroupKey(4).Casts(31000101));
    const int32_t sword = Define(Equipment(11000001));
    Start();
    PutInBag(1, potion, ItemRecord().Count(3));
    PutInBag(4, potion, ItemRecord().Count(2).Bound());
    PutInBag(6, scroll, ItemRecord().Count(5));
    PutInBag(8, sword, EquipRecord().Bound());

    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, potion, BindFilter::kAny, 0), 1);
    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, potion, BindFilter::kBound, 0), 4);
    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, potion, BindFilter::kAny, 2), 1);
    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, potion, BindFilter::kAny, 3), -1);
    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, potion, BindFilter{3}, 0), -1);
    // Equipment is found too; only the consumables' scans leave it out.
    EXPECT_EQ(hub->FindItemSlotById(ContainerId::kBag, sword, BindFilter::kBound, 0), 8);
    EXPECT_EQ(hub->FindItemSlotById(ContainerId{77}, potion, BindFilter::kAny, 0), -1);

    // The skill item is counted with the plain ones.
    EXPECT_EQ(hub->CountItemsByGroupKey(ContainerId::kBag, 4), 10);
    EXPECT_EQ(hub->CountItemsByGroupKey(ContainerId::kBag, 5), 0);
    EXPECT_EQ(hub->CountItemsByGroupKey(ContainerId{77}, 4), 0);
}

TEST_F(HubCore, SearchesGoThroughTheContainerManagerWithTheirPredicates) {
    const int32_t potion = Define(Consumable(20000121).Type(':', 9));
    const int32_t sword = Define(Equipment(11000001).Type(1, 9));
    Start();
    IHostItem& first = PutInBag(2, potion, ItemRecord().Count(3));
    PutInBag(5, sword);
    Put({ContainerId::kEquipped, 4}, sword, EquipRecord().Guid(0x1234'0000'8000'0001));

    IHaversack::ItemList items;
    IHaversack::IntList slots;
    int32_t total = 0;
    // The subtype of each layout: a potion and a sword of subtype 9.
    EXPECT_TRUE(hub->FindItemsBySubType(0, 9, ContainerId::kBag, false, &items, &slots, &total));
    EXPECT_THAT(slots, ElementsAre(2, 5));
    EXPECT_EQ(total, 4);
    EXPECT_FALSE(hub->FindItemsBySubType(9, 0, ContainerId::kBag, false, nullptr, nullptr, nullptr));

    items.clear();
    // The two keys are handed through to the predicate unchanged, here an id and a stack count.
    // The null check comes first because the item is dereferenced after it.
    const auto is_first = [](IHostItem* item, int32_t key1, int32_t key2) {
        return item && item->GetId() == key1 && item->GetAttribute(ItemAttribute::kStackCount) == key2;
    };
    EXPECT_TRUE(hub->FindItemsByPredicate(is_first, potion, 3, ContainerId::kBag, true, &items, nullptr, nullptr));
    EXPECT_THAT(items, ElementsAre(&first));
    EXPECT_FALSE(hub->FindItemsByPredicate(is_first, potion, 4, ContainerId::kBag, true, nullptr, nullptr, nullptr));

    // A guid whose low half has its top bit set.
    slots.clear();
    // As a signed 32-bit number the low half 0x80000001 is negative, and widening it with its sign
    // would overwrite the high half 0x1234'0000 with ones.
    EXPECT_TRUE(hub->FindItemsByGuid(0x1234'0000'8000'0001, ContainerId::kEquipped, true, nullptr, &slots, nullptr));
    EXPECT_THAT(slots, ElementsAre(4));
    // The low half alone must not match, so both halves are compared.
    EXPECT_FALSE(hub->FindItemsByGuid(0x8000'0001, ContainerId::kEquipped, true, nullptr, nullptr, nullptr));

    EXPECT_TRUE(hub->HasItemInKnownContainers(potion));
    EXPECT_TRUE(hub->FindEquippedItemById(sword));
    EXPECT_FALSE(hub->FindEquippedItemById(potion));
    EXPECT_FALSE(hub->HasItemInKnownContainers(20000122));
    // Container 2 is not one of those that are searched.
    Put({ContainerId::kShortcutBar, 0}, 20000122);
    EXPECT_FALSE(hub->HasItemInKnownContainers(20000122));
    // The same id that was just not found is found once a copy lies in container 124.
    Put({ContainerId{124}, 0}, 20000122);
    EXPECT_TRUE(hub->HasItemInKnownContainers(20000122));
}

TEST_F(HubCore, ResourceIdsAndAuxiliaryRowsComeFromTheirTables) {
    Define(Consumable(20000131).Icon(17).Values(501, 502));
    record_loader.TableAt(inventory::table_paths::kAuxiliaryItems).AddRow(Bytes().Put32(20000131).Put32(66));
    Start();
    int32_t first = -1;
    int32_t second = -1;
    // The icon number 17 and the second value 502 form one pair, the values 501 and 502 the other,
    // so the two getters share their second result but not their first.
    hub->GetItemResourceIds(20000131, &first, &second);
    EXPECT_EQ(first, 501);
    EXPECT_EQ(second, 502);
    hub->GetExpendDefFields(20000131, &first, &second);
    EXPECT_EQ(first, 17);
    EXPECT_EQ(second, 502);
    first = 5;
    hub->GetItemResourceIds(20000132, &first, &second);
    EXPECT_EQ(first, 5) << "an unknown id leaves both alone";

    EXPECT_EQ(hub->GetAuxItemRecord(20000131).I32(4), 66);
    EXPECT_FALSE(hub->GetAuxItemRecord(20000132));
}

// Type, key and shade together name a cached picture. Repeating a request returns the same pointer
// without opening a file; changing only the shade opens the file again and gives another picture.
TEST_F(HubCore, SmallPicturesAreMadeOnceForEachTypeKeyAndShade) {
    resource_tables.icon_rows.AddRow(Bytes().Put32(301).Put32(0).Put32(9001));
    resource_tables.second_icon_rows.AddRow(Bytes().Put32(302).Put8(0).Put32(9002));
    Define(Pet(60100001).Set32(21, 9003));
    Start();
    // Takes the calls out of the log, so each check sees the files opened since the one before.
    const auto opened = [&] { return TakeCalls("Display.OpenImage"); };

    IImage* head = hub->LookupTypeRow(7, 77, false);
    ASSERT_NE(head, nullptr);
    EXPECT_THAT(opened(), ElementsAre(HasSubstr("77.gsa")));
    EXPECT_EQ(hub->LookupTypeRow(7, 77, false), head);
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_NE(hub->LookupTypeRow(7, 77, true), head);
    EXPECT_THAT(opened(), ElementsAre(AllOf(HasSubstr("77.gsa"), HasSubstr("true"))));

    // The number of the picture is in a row of its own for some types.
    EXPECT_NE(hub->LookupTypeRow(1, 301, false), nullptr);
    EXPECT_NE(hub->LookupTypeRow(6, 302, false), nullptr);
    // For type 3 the number stands in the pet's own definition, at byte 21, and not in an icon
    // row.
    EXPECT_NE(hub->LookupTypeRow(3, 60100001, false), nullptr);
    EXPECT_THAT(opened(), ElementsAre(HasSubstr("9001.gsa"), HasSubstr("9002.gsa"), HasSubstr("9003.gsa")));
    EXPECT_EQ(hub->LookupTypeRow(1, 399, false), nullptr);

    for (const int type : {0, 14, 15}) EXPECT_EQ(hub->LookupTypeRow(type, 77, false), nullptr) << type;
    // This also covers key 399 above: without a row for the number, no file is tried.
    EXPECT_THAT(opened(), IsEmpty());

    // The second form takes the key for the number, and only for type 6; it keeps pictures of its own.
    IImage* by_number = hub->GetTypeRowValue(6, 77, false);
    EXPECT_NE(by_number, nullptr);
    EXPECT_NE(by_number, head);
    EXPECT_THAT(opened(), ElementsAre(HasSubstr("77.gsa")));
    EXPECT_EQ(hub->GetTypeRowValue(6, 77, false), by_number);
    EXPECT_EQ(hub->GetTypeRowValue(7, 77, false), nullptr);
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(HubCore, AReferenceCellLeadsToTheItemThatItShows) {
    const int32_t potion = Define(Consumable(20000141).Type(':', 7));
    Start();
    IHostItem& shown = PutInBag(6, potion);
    // The arguments name the source cell, bag page 0 slot 6, and then the cell that refers to it,
    // page 0 slot 2 of container 1300. Both lookups below must answer 6, the slot of the shown
    // item, and not 2.
    ASSERT_TRUE(hub->PutItemReference(ContainerId::kBag, 0, 6, ContainerId{1300}, 0, 2));

    IItem* object = nullptr;
    EXPECT_EQ(hub->GetCellItemInfo(ContainerId{1300}, 2, &object), 6);
    EXPECT_EQ(object, shown.GetItemObject());
    IHostItem* target = nullptr;
    EXPECT_EQ(hub->GetCellItemExtra(ContainerId{1300}, 2, &target), 6);
    EXPECT_EQ(target, &shown);
    // An item that is no reference leads nowhere.
    target = &shown;
    // A cell that holds an ordinary item gives -1 and sets the output to null, so a pointer from
    // an earlier call cannot be taken for the answer.
    EXPECT_EQ(hub->GetCellItemExtra(ContainerId::kBag, 6, &target), -1);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(hub->GetCellItemExtra(ContainerId{1300}, 3, nullptr), -1);
}

TEST_F(HubCore, IconsAreFetchedByTheirImageNumberWhileTheDownloaderIsReady) {
    Define(Consumable(20000151).Icon(0x1ABCD));
    Start();
    auto& downloader = client.Get<host::DownloadLogic>();
    // 109517 is 0x1ABCD, the icon of the item defined above. The downloader gets 13282253, which
    // is 0xCAABCD: the low 16 bits are kept and the part above them differs.
    hub->RequestItemIconImage(109517);
    hub->CreateItemById(20000151)->Release();
    EXPECT_THAT(Calls("DownloadLogic.RequestImage"), IsEmpty());

    downloader.ready = true;
    // Exactly one request follows, so those made before the downloader was ready were dropped and
    // not queued.
    hub->RequestItemIconImage(109517);
    EXPECT_THAT(TakeCalls("DownloadLogic.RequestImage"), ElementsAre("DownloadLogic.RequestImage(13282253, 25)"));
    // A new item asks for its own icon.
    hub->CreateItemById(20000151)->Release();
    EXPECT_THAT(Calls("DownloadLogic.RequestImage"), ElementsAre("DownloadLogic.RequestImage(13282253, 25)"));
}

// Each flag is cleared before the next is set, so a false can only come from one of them. The NPC
// trade's busy flag stays on at the end, after it has been shown not to matter.
TEST_F(HubCore, ItemsAreNotOperatedOnDuringATradeOrWhileTheStorageIsBusy) {
    Start();
    auto& storage = client.Get<host::PortableStorage>();
    auto& npc_trade = client.Get<host::TradeNpcSystem>();
    auto& player_trade = client.Get<host::TradeP2PSystem>();
    EXPECT_TRUE(hub->CanOperateItems());
    storage.busy = true;
    EXPECT_FALSE(hub->CanOperateItems());
    storage.busy = false;
    npc_trade.trading = true;
    EXPECT_FALSE(hub->CanOperateItems());
    npc_trade.trading = false;
    npc_trade.busy = true;
    EXPECT_TRUE(hub->CanOperateItems()) << "a busy trader is not a trade";
    player_trade.busy = true;
    EXPECT_FALSE(hub->CanOperateItems());
}

// The size has to hold the text and its terminating zero: five letters need 6. With 5 the result
// is an empty text and not a shortened one.
TEST_F(HubCore, DataTableTextsMustFitTheirBuffer) {
    resource_tables.TableAt(3).AddRow(Skill(31000101).Name("abcde"));
    Start();
    std::array<char, 8> buffer{};
    buffer.fill('x');
    EXPECT_STREQ(hub->GetDataTableText(buffer.data(), 5, 31000101), "");
    EXPECT_STREQ(hub->GetDataTableText(buffer.data(), 6, 31000101), "abcde");
    buffer.fill('x');
    EXPECT_EQ(hub->GetDataTableText(buffer.data(), 0, 31000101), buffer.data());
    EXPECT_EQ(buffer[0], 'x') << "a buffer of no size is left alone";
}

// Container 31 gets a grid and no size call, 45 gets both, and 66 a size of 1320. The comma after
// each number keeps the filter from matching longer ones that begin with the same digits.
TEST_F(HubCore, StartUpSizesTheContainersWithGridsForThoseOfEachPet) {
    StartTraced();
    EXPECT_THAT(Calls("ItemSystem.SetContainerGrid"), Contains("ItemSystem.SetContainerGrid(31, 4, 5)"));
    EXPECT_THAT(Calls("ItemSystem.SetContainerSize(31,"), IsEmpty());
    EXPECT_THAT(Calls("ItemSystem.SetContainerGrid(45,"), ElementsAre("ItemSystem.SetContainerGrid(45, 6, 5)"));
    EXPECT_THAT(Calls("ItemSystem.SetContainerSize(45,"), ElementsAre("ItemSystem.SetContainerSize(45, 6)"));
    EXPECT_THAT(Calls("ItemSystem.SetContainerSize(66,"), ElementsAre("ItemSystem.SetContainerSize(66, 1320)"));
}

TEST_F(HubCore, SmallAnswersOfTheHub) {
    Start();
    EXPECT_EQ(hub->GetOverlayImage(2), nullptr);
    EXPECT_EQ(hub->GetOverlayImage(0xFFFFFFFF), nullptr);
    EXPECT_TRUE(hub->IsMainBag(ContainerId::kBag));
    EXPECT_FALSE(hub->IsMainBag(ContainerId{0}));

    // The sum of the two amounts wraps around: 0x7FFFFFFF + 1 is expected as the smallest 32-bit
    // number.
    hub->SetCurrencyB(0x7FFFFFFF);
    hub->SetCurrencyD(1);
    EXPECT_EQ(hub->GetCurrencyBD(), INT32_MIN);

    ContainerId container{5};
    int32_t slot = 5;
    int32_t page = 5;
    hub->FindCellOfItemHandle(nullptr, &container, &slot, &page);
    EXPECT_EQ(static_cast<int32_t>(container), -1);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(page, -1);

    // The pointer is never followed; it only has to be non-null, so that the null below shows that
    // an empty cell clears the output.
    IItem* target = reinterpret_cast<IItem*>(&slot);
    EXPECT_EQ(hub->GetCellItemInfo(ContainerId::kBag, 4, &target), -1);
    EXPECT_EQ(target, nullptr);

    hub->GetUseTarget(&container, &slot);
    EXPECT_EQ(static_cast<int32_t>(container), -1);
    EXPECT_EQ(slot, -1);
    hub->SetUseTarget(ContainerId{7}, 2);
    hub->GetUseTarget(&container, &slot);
    EXPECT_EQ(container, ContainerId{7});
    EXPECT_EQ(slot, 2);

    // The server's codes of the containers that it numbers its own way.
    const std::pair<int32_t, int32_t> codes[] = {{1, 1},   {2, 5},    {3, 30},    {8, 33},  {9, 36},
                                                 {30, 43}, {105, 43}, {1907, 43}, {24, 24}, {123, 123}};
    // Containers 30, 105 and 1907 share the code 43, so the code alone cannot be turned back into
    // an id. Ids such as 24 and 123 keep their own number.
    for (const auto& [id, server_code] : codes) EXPECT_EQ(hub->MapContainerCode(ContainerId{id}), server_code) << id;

    int32_t code = 1907;
    slot = 3;
    page = 0;
    // The in-place form also changes the page, from 0 to 2 for container 1907, which the plain
    // code does not express. For the bag, code and slot stay as they were.
    hub->MapContainerCodeInPlace(&code, &slot, &page);
    EXPECT_EQ(code, 43);
    EXPECT_EQ(page, 2);
    code = 1;
    hub->MapContainerCodeInPlace(&code, &slot, &page);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(slot, 3);
}

}  // namespace
}  // namespace orvandel
