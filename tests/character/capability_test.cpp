/*
 * Checks how the fighting capability total is built from the player's level, four outside sources,
 * categories, pets, worn equipment and ornaments, and how the UI shows it. A test fills tables and
 * services, calls StartScoring to start the module and fetch its interface, then asks for a
 * partial score or the total. AddPet brings a pet with its weights, but the pet counts as the
 * player's own once a test has written kPetGuid into the pet service. The last two tests fire the
 * UI's hooks and read the traced draw calls.
 */
#include "host/services/capability.h"

#include "host/services/actors.h"
#include "host/services/companions.h"
#include "host/services/devices.h"
#include "host/services/ui_control.h"
#include "sdk/modules/fighting_capability.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr ContainerId kOwnList{1031};
constexpr ContainerId kOrnaments{30};
constexpr int32_t kPetId = 40100001;
constexpr int32_t kCardId = 30100001;
constexpr uint64_t kPetGuid = 0x5000'0000'0001;

/// A table of the fighting capability whose row n holds a value at byte 1.
void IndexedRows(host::RecordTable& table, std::initializer_list<int32_t> values) {
    // The row's position is its key, so {0, 11, 22} makes row 1 worth 11. A table with nothing for
    // key 0 still needs its leading 0, or the other values move down a row.
    for (const int32_t value : values) table.AddRow(Bytes().Put8(0).Put32(value));
}

/// A pet at level 45 with two skills learned, one of them advanced.
Bytes PetRecord() {
    // The header takes 16 bytes and the later offsets count from there, so the level at data + 22
    // is byte 38. Skill entries lie 7 bytes apart, a flag and then an id; the third has flag 0 and
    // is the one not learned.
    Bytes record(299);
    record.Set64(0, kPetGuid).Set8(8, 0).Set8(9, 3).Set32(10, kPetId).Set8(14, 1);
    const size_t data = 16;
    record.Set16(data + 22, 45);
    record.Set8(data + 129, 1).Set32(data + 130, 1000102);
    record.Set8(data + 136, 1).Set32(data + 137, 1000201);
    record.Set8(data + 143, 0).Set32(data + 144, 5);
    record.Set32(data + 86, 100).Set32(data + 98, 200).Set32(data + 110, 300).Set32(data + 122, 400);
    record.Set8(data + 169, 2).Set16(data + 170, 52);
    record.Set8(data + 176, 2).Set32(data + 177, 1234).Set32(data + 182, 77);
    record.Set8(data + 34, 3).Set8(data + 48, 1);
    record.Set8(data + 44, 2).Set8(data + 45, 3).Set8(data + 46, 5);
    return record;
}

class FightingCapability : public ItemTest {
protected:
    // These values give a base of 65: level 30, 410 / 20 = 20 in whole numbers, then 7, 5 and 3.
    // Other tests build on it, 199 with an ornament and 341 with the pet, so a change here shifts
    // their numbers too.
    void SetUp() override {
        player.SetAttribute(ActorAttribute::kLevel, 30);
        client.Get<host::CapabilitySource<0>>().value = 410;
        client.Get<host::CapabilitySource<1>>().value = 7;
        client.Get<host::CapabilitySource<2>>().value = 5;
        client.Get<host::CapabilitySource<3>>().value = 3;
    }

    // Kept out of SetUp so that a test can fill tables and categories first; score is null until
    // this has run.
    void StartScoring() {
        Start({"CreateFightingCapabilitySystem"});
        score = client.Find(keys::kFightingCapabilitySystem);
    }

    host::RecordTable& Table(std::string_view name) {
        return record_loader.TableAt("ResBin\\Vorn\\drav_fc_" + std::string(name) + ".bin");
    }

    /// The pet, with its weights: 264 from itself, and 12 from its card when it is the player's own.
    IHostItem& AddPet() {
        resource_tables.TableAt(50).AddRow(Bytes(640).Set32(0, kPetId).Set32(595, 2000003).Set32(627, 9));
        IndexedRows(Table("petskill"), {0, 20, 40});
        // These rows are not keyed by position: they hold a range and its value, 0 to 999 for 5
        // and 1000 to 1999 for 8.
        Table("petattr").AddRow(Bytes().Put32(0).Put32(999).Put32(5));
        Table("petattr").AddRow(Bytes().Put32(1000).Put32(1999).Put32(8));
        IndexedRows(Table("petgrowth"), {1, 3, 6});
        IndexedRows(Table("pettier"), {2, 4});
        IndexedRows(Table("card"), {0, 12});
        Define(Card(kCardId).Level(1));
        IHostItem* pet = item_system.CreateHostItem(ItemKind::kPet, kPetId);
        pet->SetInstanceRecord(PetRecord());
        // The item and its record carry the same guid, the number a test writes to pets[0].guid to
        // make this pet the player's own.
        pet->SetGuid(kPetGuid);
        IItemContainer* pets = item_system.GetContainer(ContainerId::kPets);
        pets->Resize(5);
        pets->PutItem(0, pet, 1);
        card.reset(hub->CreateItemById(kCardId));
        // The pet service is handed a bare pointer, so the fixture's card member has to keep the
        // item alive.
        client.Get<host::PetSystem>().equipment[{0, 3}] = card.get();
        return *pet;
    }

    IFightingCapabilitySystem* score = nullptr;
    Owned<IHostItem> card;
};

TEST_F(FightingCapability, AddsTheLevelAndTheSourcesAndTellsTheUiOfAChange) {
    StartScoring();
    EXPECT_EQ(score->Recalculate(IFightingCapabilitySystem::kLocalPlayer), 30 + 410 / 20 + 7 + 5 + 3);
    EXPECT_EQ(player.GetAttribute(ActorAttribute{147}), 65);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnUpdateCapabilityValue()"));

    client.trace.Clear();
    score->Recalculate(IFightingCapabilitySystem::kLocalPlayer);
    EXPECT_THAT(Calls("UI."), IsEmpty()) << "nothing has changed";
    client.Get<host::CapabilitySource<2>>().value = 6;
    score->Recalculate(0);
    EXPECT_THAT(Calls("UI."), IsEmpty()) << "the UI hears only of the local player's";
    EXPECT_EQ(Lua("return lua_FightingCapability_GetScore()"), "66");
}

TEST_F(FightingCapability, CountsTheCategoriesThatTheSourceLists) {
    auto& categories = client.Get<host::CapabilityCategories>();
    categories.values[0] = std::vector<int32_t>(20, 1);
    // Categories 1 and 7 hold large values, 500 and 1000, so that counting either of them would
    // stand out in the sum.
    categories.values[1] = {500};
    categories.values[2] = {4, 9};
    categories.values[3] = {2};
    categories.values[6] = {10, 20};
    categories.values[11] = {100};
    categories.values[7] = {1000};
    Table("achieve").AddRow(Bytes().Put16(4).Put32(40));
    Table("title").AddRow(Bytes().Put8(2).Put32(300));
    StartScoring();

    EXPECT_EQ(score->GetCategoryScore(0, true), 18) << "only 18 fit";
    EXPECT_EQ(score->GetCategoryScore(1, true), 0);
    EXPECT_EQ(score->GetCategoryScore(2, true), 40) << "a value without a row counts nothing";
    EXPECT_EQ(score->GetCategoryScore(3, true), 300);
    EXPECT_EQ(score->GetCategoryScore(7, true), 0);
    // The sum is 488. Categories 6 and 11 have no table here and add their values as they are, 10
    // + 20 and 100.
    EXPECT_EQ(score->GetCategoriesScore(), 18 + 40 + 300 + 30 + 100);
}

TEST_F(FightingCapability, ScoresAPetAndItsEquipmentOnlyWhenItIsTheOwnPet) {
    StartScoring();
    IHostItem& pet = AddPet();
    int32_t base = -1;
    int32_t skills = 0;
    int32_t levels = 0;
    EXPECT_EQ(score->GetPetItemScore(&pet, &base, &skills, &levels, 0), 264) << "not the pet that the player has";
    client.Get<host::PetSystem>().pets[0].guid = kPetGuid;
    EXPECT_EQ(score->GetPetItemScore(&pet, &base, &skills, &levels, 0), 276);
    // The three parts make 0 + 152 + 87 = 239, so the other 37 of the 276 appears in the return
    // value alone. base started at -1, which proves that the 0 was written.
    EXPECT_EQ(base, 0);
    EXPECT_EQ(skills, 40 + 1 + 111);
    EXPECT_EQ(levels, 45 + 20 + 10 + 12);
    EXPECT_EQ(score->GetPetsScore(), 276);
    EXPECT_EQ(score->GetPetScoreAt(1, nullptr, nullptr, nullptr), 0);
}

TEST_F(FightingCapability, ScoresEquipmentByGradeLevelRefiningAndBonuses) {
    constexpr int32_t kSword = 10100001;
    IndexedRows(Table("grade"), {0, 11, 22});
    IndexedRows(Table("itemlevel"), {0, 5});
    IndexedRows(Table("refine"), {0, 0, 0, 7});
    Define(Equipment(kSword).Position(0).ItemLevel(1).Grade(1));
    Define(Equipment(kSword + 1).Position(0).ItemLevel(1).Grade(1).Durability(5000));
    StartScoring();

    const auto full_spirit = [](EquipRecord record) -> Bytes {
        return Bytes().PutBytes(record.Set8(16 + 56, 4).Set16(16 + 251, 6).Set16(16 + 245, 20));
    };
    IHostItem& sword = Put({ContainerId::kEquipped, 0}, kSword, full_spirit(EquipRecord().Grade(2).RefineLevel(3)));
    // Row 1 of the grades gives 11, row 1 of the item levels 5 and row 3 of the refining table 7.
    // With 4 more that is 27, and the full spirit's 60 makes 87.
    EXPECT_EQ(score->GetItemScore(&sword, 1, -1, 1), 11 + 5 + 7 + 4 + 60);
    EXPECT_EQ(score->GetItemScore(&sword, 0, -1, 1), 27) << "the bonus of a full spirit is the player's own";
    EXPECT_EQ(score->GetItemScore(&sword, 1, 0, 1), 27) << "on a pet";
    EXPECT_EQ(score->GetEquipmentScore(), 87);
    EXPECT_EQ(score->GetAnyItemScore(&sword, 1, 1), 87);

    IHostItem& broken =
        Put({ContainerId::kEquipped, 1}, kSword + 1, full_spirit(EquipRecord().Grade(2).Durability(0, 5000)));
    // With durability 0 of 5000 the whole 27 of an intact item drops out and the 60 stays. The
    // expired item below loses the 60 as well.
    EXPECT_EQ(score->GetItemScore(&broken, 1, -1, 1), 60) << "a broken item keeps only what is not worn out";
    IHostItem& expired = Put({ContainerId::kEquipped, 2}, kSword, full_spirit(EquipRecord().TimeLimit(1, 0)));
    EXPECT_EQ(score->GetItemScore(&expired, 1, -1, 1), 0);
    EXPECT_EQ(score->GetItemScore(nullptr, 1, -1, 1), 0);
}

TEST_F(FightingCapability, ScoresTheOrnamentsByQualityLevelAndGems) {
    constexpr int32_t kOrnament = 20600001;
    Define(Consumable(kOrnament).Name("玉佩").Grade(3));
    Table("gem").AddRow(Bytes().Put32(35000301));
    Table("gem").AddRow(Bytes().Put32(35000901));
    StartScoring();
    Bytes record = Bytes().PutBytes(ItemRecord());
    // Three gem ids follow one another at 46, 50 and 54; the last, 1, has no row in the gem table.
    // The ornament adds 4 + 2 + 123 + 5 = 134 to the base of 65.
    record.Set8(44, 2).Set32(75, 38800123).Set8(45, 3).Set32(46, 35000301).Set32(50, 35000901).Set32(54, 1);
    Put({kOrnaments, 1}, kOrnament, record);
    EXPECT_EQ(score->Recalculate(IFightingCapabilitySystem::kLocalPlayer), 65 + 4 + 2 + 123 + 5);
}

TEST_F(FightingCapability, BreaksTheTotalDownForTheUi) {
    client.Get<host::PetSystem>().pets[0].guid = kPetGuid;
    const Bytes info = Bytes(32).SetText(16, "小白");
    client.Get<host::PetSystem>().pets[0].info.assign(ByteView(info).begin(), ByteView(info).end());
    StartScoring();
    AddPet();
    score->RefreshAll();

    RowPathRecord path{.row_id = 311};
    auto& list = ui.Control("own list");
    list.container = kOwnList;
    EXPECT_EQ(ui.Fire(HookId::kRowPath, &path, 0, static_cast<IUiControl*>(&list)), kHandled);
    // The path runs from the row up through its parents, and the closing -1 is included in the
    // count.
    EXPECT_EQ(path.count, 4);
    EXPECT_THAT(std::vector<int32_t>(path.path, path.path + 4), ElementsAre(311, 310, 300, -1));

    RowLayoutRecord layout{.row_id = 300};
    ui.Fire(HookId::kRowLayout, &layout, 0, static_cast<IUiControl*>(&list));
    EXPECT_EQ(layout.rect, (Rect{28, 0, 212, 33}));
    EXPECT_EQ(layout.child_count, 1);
    EXPECT_EQ(layout.children[0], 310);

    client.trace.Clear();
    ui.Draw({.rect = {100, 200, 36, 36}, .cell = {kOwnList, 10000}});
    // The base of 65 and the pet's 276 make 341. The digits stand 15 apart, and centring puts the
    // first at 93, left of the cell's own edge at 100.
    EXPECT_THAT(Calls("Image.Draw"),
                ElementsAre("Image.Draw(\"Num.gsa\", 93, 200, 3)", "Image.Draw(\"Num.gsa\", 108, 200, 4)",
                            "Image.Draw(\"Num.gsa\", 123, 200, 1)"))
        << "the total 341, centred";
    client.trace.Clear();
    ui.Draw({.rect = {0, 0, 212, 33}, .cell = {kOwnList, 310}});
    EXPECT_THAT(Calls(""), ElementsAre("Display.DrawText(35, 0, 212, 33, \"小白\", 12, ff874e15, 4)",
                                       "Display.DrawText(148, 0, 212, 33, \"276\", 12, ff874e15, 4)",
                                       "Image.Draw(\"Close.gsa\", 5, 6, 1)"))
        << "a pet's row, with the marker of a closed row";

    list.row_rects[311] = {50, 60, 212, 66};
    TipRequest tip;
    tip.cell = {kOwnList, 311};
    tip.SetMouse({50 + 40, 60 + 10});
    client.Get<host::Cursor>().tooltip_position = {7, 8};
    // From here a control the test has not created cannot be found by name, so the same request
    // passes on until FightCapability.OwnList exists with the row's rect.
    ui.only_known_controls = true;
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, tip), kPassOn) << "the list's control has another name";
    ui.Control("FightCapability.OwnList").row_rects[311] = {50, 60, 212, 66};
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, tip), kHandled);
    EXPECT_EQ(Utf8(tip.text), "宠物等级带来的战斗力");
    EXPECT_EQ(tip.Mouse(), (Point{7, 8}));
}

TEST_F(FightingCapability, ListsAPetAndAnOrnamentThatComeWithoutNames) {
    client.Get<host::PetSystem>().pets[0].guid = kPetGuid;
    // The name sits at offset 16 of the info, as the test above writes it, so 15 bytes end before
    // it starts. The row must then draw an empty name and still show its score.
    client.Get<host::PetSystem>().pets[0].info.assign(15, 0x41);
    StartScoring();
    AddPet();
    // This id has no Define, so there is no item data to take a name from.
    Put({kOrnaments, 0}, 20600099);
    score->RefreshAll();
    ui.Control("own list").container = kOwnList;

    for (const int32_t row : {310, 410}) {
        client.trace.Clear();
        ui.Draw({.rect = {0, 0, 212, 33}, .cell = {kOwnList, row}});
        EXPECT_THAT(Calls("Display.DrawText"),
                    ElementsAre(StartsWith(R"(Display.DrawText(35, 0, 212, 33, "", )"), testing::_))
            << row;
    }
}

}  // namespace
}  // namespace orvandel
