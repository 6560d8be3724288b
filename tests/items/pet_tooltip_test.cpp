/*
 * Checks the tooltip of a pet: its growth against the maxima, its skills with their texts, and the
 * result when a table or the pet system is absent. `SetUp` fills the pet's row, the table of texts
 * and the maxima, while `PetRecord` supplies the values of one pet. Several tests read the trace
 * of calls to see which growth level the tip asked for.
 */
#include <string>

#include "host/services/companions.h"
#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr std::string_view kPetTexts = "ResBin\\Vorn\\drav_pet_text.bin";

/// A pet of level 39 and growth level 2, whose skills and evolution skills have texts.
struct PetRecord : RecordBuilder<PetRecord> {
    // The four growths start twelve bytes apart, at 98, 110, 122 and 134. A count precedes each
    // list of skills: 145 holds 1, with the id at 146; 192 holds 4, with ids five bytes apart at
    // 193, 198, 203 and 208.
    PetRecord() : RecordBuilder(3) {
        Set16(38, 39).Set8(185, 2);
        // 30 - 28 = 2 is missing, which the tip writes right after the colour /C27, as /C272.
        Set32(98, 28).Set32(102, 11);  // the first growth, below its maximum
        Set32(110, 40).Set32(114, 12);
        Set32(122, 30).Set32(126, 13);
        Set32(134, 30).Set32(138, 14);
        Set8(145, 1).Set32(146, 41000001);
        Set8(192, 4);
        for (int i = 0; i < 4; ++i) Set32(193 + 5 * i, 41000101 + i);
    }
};

class PetTooltip : public ItemTest {
protected:
    void SetUp() override {
        Define(Pet(34100001).Name("灵狐").Quality(3).Set32(591, 41000001).Set32(595, 41000002));
        host::RecordTable& texts = record_loader.TableAt(kPetTexts);
        // The id, then 40 bytes for the text. A longer text would grow the row past 44 bytes
        // instead of being cut.
        texts.AddRow(Bytes(44).Set32(0, 41000001).SetText(4, "灵火"));
        texts.AddRow(Bytes(44).Set32(0, 41000002).SetText(4, "天火"));
        for (int i = 0; i < 4; ++i)
            texts.AddRow(Bytes(44).Set32(0, 41000101 + i).SetText(4, "进化" + std::to_string(i)));
        // In the order of the record, where 40 is the second growth. The tip lists that one third,
        // as 精神.
        pets.growth_maxima = {{30, 40, 30, 31}};
    }

    std::string TipOf(IHostItem& item, const TipRequest* request = nullptr, bool single_line = false) {
        // Some items write their answer into the request, so pass none that was declared const.
        const char* text = item.GetItemObject()->GetTipText(const_cast<TipRequest*>(request), single_line, 0);
        return text ? Utf8(text) : "(null)";
    }

    host::PetSystem& pets = client.Get<host::PetSystem>();
};

TEST_F(PetTooltip, ShowsGrowthAgainstTheMaximaAndTheSkills) {
    Start();
    IHostItem& pet = PutInBag(0, 34100001, PetRecord());
    const std::string tip = TipOf(pet);
    EXPECT_THAT(tip, StartsWith("/T1/C53灵狐 \n"));
    // The picture number is 74 plus the growth level: 74 + 2 = 76.
    EXPECT_THAT(tip, HasSubstr("等级   39       /P076\n"));
    // Growth 28 of 30 shows what is missing, 40 of 40 is full.
    EXPECT_THAT(tip, HasSubstr("28(/C272/C16)"));
    EXPECT_THAT(tip, HasSubstr("40(满)"));
    // Level 39 takes the first effect.
    EXPECT_THAT(tip, HasSubstr("特效\n/C16灵火"));
    // Skills fill columns of 16 bytes: 灵火 takes four in GBK and twelve spaces, 进化0(1) takes eight
    // and eight.
    EXPECT_THAT(tip, HasSubstr("灵火" + std::string(12, ' ')));
    // Four evolution skills, two on a line.
    EXPECT_THAT(tip, HasSubstr("进化技能/C10\n进化0(1)" + std::string(8, ' ') + "进化1(2)" + std::string(8, ' ') +
                               "\n进化2(3)"));
    EXPECT_THAT(Calls("Menagerie2.PetSystemLogic.GetGrowthMaxima"),
                ElementsAre("Menagerie2.PetSystemLogic.GetGrowthMaxima(2)"));
}

TEST_F(PetTooltip, TheNextGrowthCellAsksForTheNextLevelAndNoMoreThanFive) {
    Start();
    IHostItem& pet = PutInBag(0, 34100001, PetRecord());
    TipRequest request;
    // This cell stands for the next growth: level 2 asks for 3, but level 5 stays at 5.
    request.cell = {ContainerId{1691}, 1};
    TipOf(pet, &request);
    PutInBag(1, 34100001, PetRecord().Set8(185, 5));
    TipOf(*ItemAt(BagCell(1)), &request);
    EXPECT_THAT(
        Calls("Menagerie2.PetSystemLogic.GetGrowthMaxima"),
        ElementsAre("Menagerie2.PetSystemLogic.GetGrowthMaxima(3)", "Menagerie2.PetSystemLogic.GetGrowthMaxima(5)"));
}

// The level is capped at 5 for the maxima only; the picture follows the record, 74 + 7 = 81.
TEST_F(PetTooltip, AGrowthLevelBeyondFiveAsksForFiveButNamesItsOwnPicture) {
    Start();
    const std::string tip = TipOf(PutInBag(0, 34100001, PetRecord().Set8(185, 7)));
    EXPECT_THAT(tip, HasSubstr("等级   39       /P081\n"));
    EXPECT_THAT(Calls("Menagerie2.PetSystemLogic.GetGrowthMaxima"),
                ElementsAre("Menagerie2.PetSystemLogic.GetGrowthMaxima(5)"));
}

TEST_F(PetTooltip, APetWithoutRecordShowsWhatItsKindCanReach) {
    Start();
    // Without a record the growth level asked for is 0, and the maxima stand with no growth beside
    // them.
    IHostItem* pet = hub->CreateItem(ItemKind::kPet, 34100001);
    ASSERT_NE(pet, nullptr);
    const std::string tip = TipOf(*pet);
    EXPECT_THAT(tip, HasSubstr("/C56资质     上限\n/C61气血   30  \n力量   30  \n精神   40  \n智慧   31  \n"));
    EXPECT_THAT(tip, Not(HasSubstr("进化技能")));
    EXPECT_THAT(Calls("Menagerie2.PetSystemLogic.GetGrowthMaxima"),
                ElementsAre("Menagerie2.PetSystemLogic.GetGrowthMaxima(0)"));
    pet->Release();
}

TEST_F(PetTooltip, OneLineWhenAsked) {
    Start();
    IHostItem& pet = PutInBag(0, 34100001, PetRecord());
    const std::string tip = TipOf(pet, nullptr, true);
    EXPECT_EQ(tip.find('\n'), std::string::npos);
    EXPECT_THAT(tip, HasSubstr("/C53灵狐 ;"));
}

TEST_F(PetTooltip, NeedsItsRowAndTheBehaviourTable) {
    Start();
    const int loads = record_loader.OpenLoads();
    IHostItem& pet = PutInBag(0, 34100001, PetRecord());
    IHostItem& stranger = PutInBag(1, 34100001, PetRecord());
    resource_tables.TableAt(8) = host::RecordTable();
    EXPECT_EQ(TipOf(stranger), "(null)");
    // The row is back, so the second null comes from table 48.
    Define(Pet(34100001).Name("灵狐"));
    resource_tables.SetMissing(48);
    EXPECT_EQ(TipOf(pet), "(null)");
    // The table of pet texts is given back.
    EXPECT_EQ(record_loader.OpenLoads(), loads);
}

TEST_F(PetTooltip, WithoutThePetSystemItsKeyIsTheText) {
    client.LeaveOut(keys::kPetSystem);
    Start();
    EXPECT_EQ(TipOf(PutInBag(0, 34100001, PetRecord())), "Menagerie2.PetSystemLogic");
}

TEST_F(PetTooltip, AReferenceAsksWithoutARequest) {
    Start();
    PutInBag(0, 34100001, PetRecord());
    ASSERT_TRUE(hub->PutItemReference(ContainerId::kBag, 0, 0, ContainerId{1300}, 0, 0));
    TipRequest request;
    request.cell = {ContainerId{1691}, 1};
    TipOf(*ItemAt({ContainerId{1300}, 0}), &request);
    // Had the request been passed on, its cell would have made this 3.
    EXPECT_THAT(Calls("Menagerie2.PetSystemLogic.GetGrowthMaxima"),
                ElementsAre("Menagerie2.PetSystemLogic.GetGrowthMaxima(2)"));
}

}  // namespace
}  // namespace orvandel
