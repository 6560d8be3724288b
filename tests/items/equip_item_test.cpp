/*
 * Checks what a piece of equipment answers about itself and whether it may be worn. The answers
 * combine the definition row, the instance record and the state of the player or pet, and a record
 * with values of its own goes before the definition. Tests define their rows, start the client and
 * then place pieces through the fixture, since an item needs its row when it is created. Refusals
 * are checked together with the message that the player sees.
 */
#include "host/services/companions.h"
#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class EquipItem : public ItemTest {
protected:
    // Places the piece in the bag and returns its equipment side. The slot defaults to 0, so a
    // test that goes on using an earlier piece must pass another slot.
    IEquipItem& Piece(int32_t id, ByteView record = EquipRecord(), int32_t slot = 0) {
        return *ObjectOf<IEquipItem>(&PutInBag(slot, id, record));
    }
};

TEST_F(EquipItem, AnswersWithDefaultsWithoutDefinitionOrRecord) {
    Start();
    IEquipItem* loose = ObjectOf<IEquipItem>(hub->CreateItem(ItemKind::kEquipment, 10101001));
    // Without the plainest piece there is no definition at all.
    ASSERT_NE(loose, nullptr);
    // The defaults are not uniform: places and types answer -1, the item level 1, and grade and
    // durability 0.
    EXPECT_EQ(loose->GetDefinitionByte36(), -1);
    EXPECT_EQ(loose->GetEquipSlot(), -1);
    EXPECT_EQ(loose->GetPartIndex(3), -1);
    EXPECT_EQ(loose->GetItemLevel(), 1);
    EXPECT_EQ(loose->GetGrade(), 0);
    EXPECT_EQ(loose->GetDurability(), 0);
    EXPECT_FALSE(loose->GetInstanceData());
    // A piece without a record has no time limit to run out, so it counts as not expired, though
    // it cannot be equipped.
    EXPECT_TRUE(loose->IsNotExpired());
    EXPECT_FALSE(loose->TestBindFlag90());
    EXPECT_FALSE(loose->CanEquip(true, true));
    // This item was created outside any container, so the test has to release it itself.
    loose->GetHostItem()->Release();
}

TEST_F(EquipItem, AnIdWithoutDefinitionTakesThePlainestPiece) {
    Define(Equipment(10101000).Name("布衣"));
    Start();
    IHostItem* item = hub->CreateItem(ItemKind::kEquipment, 10101077);
    ASSERT_NE(item, nullptr);
    // The item asked for 10101077 but carries the row of 10101000, as the id at the start of its
    // definition shows.
    EXPECT_EQ(item->GetDefinition().I32(0), 10101000);
    item->Release();
}

TEST_F(EquipItem, ReadsGradeLevelsAndDurability) {
    Define(Equipment(11201001).Grade(2).Durability(101).ItemLevel(35).Position(3));
    Define(Equipment(11301001).Durability(-1).Position(0));
    Start();
    IEquipItem& graded = Piece(11201001, EquipRecord().Grade(7).RefineLevel(5).Durability(1, 10001));
    // The recorded grade 7 is answered as 4, and the definition's grade 2 is left aside.
    EXPECT_EQ(graded.GetGrade(), 4);
    EXPECT_EQ(graded.GetInstanceLevel(), 5);
    EXPECT_EQ(graded.GetItemLevel(), 35);
    // Durability is kept in hundredths and rounded up: 1 reads as 1 and 10001 as 101. A piece with
    // anything left therefore never reads 0, which would mean broken.
    EXPECT_EQ(graded.GetDurability(), 1);
    EXPECT_EQ(graded.GetMaxDurability(), 101);
    EXPECT_FALSE(graded.UsesDefaultDurability());
    EXPECT_EQ(graded.GetPartIndex(0), 0);
    EXPECT_EQ(graded.GetIdGroup(), 1);
    // The recorded level is taken from the refine level once.
    EXPECT_EQ(graded.GetRecordedLevel(), 5);
    // The record is read after the question above, to show that the level 5 is now held there.
    EXPECT_EQ(graded.GetInstanceData().RecordedLevel(), 5);

    // A record without values of its own leaves the durability to the definition.
    IEquipItem& sample = Piece(11201001, EquipRecord().Set8(9, 0), 1);
    // The definition's 101 is in hundredths as well, and rounding up gives 2.
    EXPECT_EQ(sample.GetDurability(), 2);
    EXPECT_EQ(sample.GetGrade(), 2);

    IEquipItem& plain = Piece(11301001, EquipRecord(), 2);
    // A durability of -1 in the definition means that the piece has none, which is different from
    // a worn-out 0.
    EXPECT_FALSE(plain.HasDurability());
    EXPECT_EQ(plain.GetIdGroup(), 2);
    EXPECT_EQ(plain.GetPartIndex(3), 5);
    EXPECT_EQ(plain.GetPartIndex(1), 6);
}

TEST_F(EquipItem, GroupsIdsBySeries) {
    // The ids lie on both sides of the borders: group 1 ends at 11299999 and group 2 begins at
    // 11300000, while 13699999 is still group 3 and 13700000 falls back to 1.
    for (const auto& [id, group] : {std::pair{11299999, 1}, {11300000, 2}, {13699999, 3}, {13700000, 1}}) {
        Define(Equipment(id));
    }
    Start();
    int slot = 0;
    for (const auto& [id, group] : {std::pair{11299999, 1}, {11300000, 2}, {13699999, 3}, {13700000, 1}}) {
        EXPECT_EQ(Piece(id, EquipRecord(), slot++).GetIdGroup(), group) << id;
    }
}

TEST_F(EquipItem, RefusesAPlayerOutsideTheLevels) {
    // A maximum of -1 is no bound, and the minimum is inclusive: 29 is refused, 30 is allowed.
    Define(Equipment(10101001).Levels(30, -1));
    Define(Equipment(10101002).Levels(0, 0));
    Start();
    IEquipItem& piece = Piece(10101001);
    player.attributes[ActorAttribute::kLevel] = 29;
    EXPECT_FALSE(piece.CanEquip(true, true));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20003, 0)"));
    player.attributes[ActorAttribute::kLevel] = 30;
    EXPECT_TRUE(piece.CanEquip(true, true));
    // Bounds of 0 are none.
    EXPECT_TRUE(Piece(10101002, EquipRecord(), 1).CanEquip(true, true));
}

TEST_F(EquipItem, RefusesASecondUniquePieceButNotItself) {
    Define(Equipment(10101001).Position(2).Set8(45, 1));
    Start();
    IHostItem& worn = Put({ContainerId::kEquipped, 2}, 10101001, EquipRecord());
    // The search for a second piece must skip the piece that asks, or a worn unique piece would
    // refuse itself.
    EXPECT_TRUE(ObjectOf<IEquipItem>(&worn)->CanEquip(true, false));
    EXPECT_FALSE(Piece(10101001).CanEquip(true, true));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20006, 0)"));
}

TEST_F(EquipItem, ChecksThePetsLevelForAPet) {
    Define(Equipment(10101001).Levels(20, 0));
    client.Get<host::PetSystem>().pets[0].level = 25;
    Start();
    // The first argument chooses whose level counts. With false it is the pet's 25, which meets
    // the 20; with true it is the player's, and 10 is too low.
    EXPECT_TRUE(Piece(10101001).CanEquip(false, false));
    player.attributes[ActorAttribute::kLevel] = 10;
    EXPECT_FALSE(Piece(10101001, EquipRecord(), 1).CanEquip(true, false));
}

TEST_F(EquipItem, RefusesABrokenPiece) {
    Define(Equipment(10101001).Durability(500));
    Start();
    player.attributes[ActorAttribute::kLevel] = 10;
    // The first durability value is what is left. 0 of 500 is broken, whatever the definition
    // allows.
    EXPECT_FALSE(Piece(10101001, EquipRecord().Durability(0, 500)).CanEquip(true, true));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20115, 0)"));
}

TEST_F(EquipItem, NamesItsSourceAndGradeColour) {
    Define(Equipment(10101001).Name("铁剑").Grade(3));
    Start();
    char name[64] = {};
    char color[8] = {};
    Piece(10101001, EquipRecord().Grade(7)).GetNameAndColor(name, sizeof name, color, sizeof color);
    // The colour follows the effective grade: the recorded 7 gives this one, while the second
    // piece has no values of its own and takes the colour of the definition's grade 3.
    EXPECT_STREQ(color, "/C51");
    EXPECT_EQ(Utf8(name), "铁剑");
    Piece(10101001, EquipRecord().Set8(9, 0), 1).GetNameAndColor(name, sizeof name, color, sizeof color);
    EXPECT_STREQ(color, "/C53");
}

TEST_F(EquipItem, ReadsNoMoreRefineProgressThanTheServerCounted) {
    Define(Equipment(10101001));
    Start();
    // Byte 203 counts the values, which lie four bytes apart from offset 204. With a count of 2,
    // the 9 at offset 212 is present but must read as 0.
    const EquipData two =
        Piece(10101001, EquipRecord().Set8(203, 2).Set32(204, 5).Set32(208, 7).Set32(212, 9)).GetInstanceData();
    EXPECT_EQ(two.RefineProgress(0), 5);
    EXPECT_EQ(two.RefineProgress(1), 7);
    EXPECT_EQ(two.RefineProgress(2), 0);
    // A count of 9 is more than the three values there are. Index 2 still reads offset 212, but
    // index 3 would reach the 4 at offset 216 and answers 0 instead.
    const EquipData many = Piece(10101001, EquipRecord().Set8(203, 9).Set32(212, 9).Set32(216, 4), 1).GetInstanceData();
    EXPECT_EQ(many.RefineProgress(2), 9);
    EXPECT_EQ(many.RefineProgress(3), 0);
}

TEST_F(EquipItem, AnswersTheEquipmentLibrarysSmallerQueries) {
    // Type 3, subtype 85, for the second body type, splittable and taking gems, of grade 2.
    Define(Equipment(10101001).Type(3, 85).Set8(40, 2).Set8(765, 1).Set8(772, 1).Grade(2));
    Define(Equipment(10101002).Set8(765, 1).Grade(1));
    Start();
    IEquipItem& piece = Piece(10101001, EquipRecord().Holes(2).Set8(97, 1).Set8(240, 37));
    EXPECT_EQ(piece.GetDefinitionShort37(), 85);
    EXPECT_EQ(piece.GetRequirementByte40(), 2);
    EXPECT_EQ(piece.GetReservedValue(), 0);
    EXPECT_TRUE(piece.AlwaysTrue());
    // The answer comes from byte 240 of the record, not from the offset in the method's name.
    EXPECT_EQ(piece.GetInstanceByte224(), 37);
    EXPECT_TRUE(piece.TestGradeFlag765());
    EXPECT_TRUE(piece.HasSpareAttrGroups());
    // Byte 97 is compared with the number of holes: 1 of 2 leaves a group spare, 2 of 2 leaves
    // none.
    EXPECT_FALSE(Piece(10101001, EquipRecord().Holes(2).Set8(97, 2), 1).HasSpareAttrGroups());
    // A piece of grade 1 is not split.
    EXPECT_FALSE(Piece(10101002, EquipRecord(), 2).TestGradeFlag765());

    // Now: only for the body type it names, and only with a player.
    player.body_type = 2;
    EXPECT_TRUE(piece.CanEquipNow(true, false));
    player.body_type = 1;
    EXPECT_FALSE(piece.CanEquipNow(true, true));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20001, 0)"));
    player.body_type = 2;
    // Without a player there is no body type to compare, so the answer is no, and no message
    // appears although showing was asked for.
    actors.has_player = false;
    EXPECT_FALSE(piece.CanEquipNow(true, true));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre());
}

TEST_F(EquipItem, AnExpiredPieceIsDrawnUnusable) {
    Define(Equipment(10101001).Icon(0x30).TimeLimitType(2));
    Start();
    IHostItem& item = PutInBag(0, 10101001, EquipRecord().TimeLimit(2, 0));
    EXPECT_FALSE(ObjectOf<IEquipItem>(&item)->IsNotExpired());
    // Clearing the trace leaves only the calls that the drawing itself makes.
    client.trace.Clear();
    item.GetItemObject()->DrawIcon({.rect = kCellRect});
    // The icon 0x30 appears in the low digits of the frame, and the last argument is the tint that
    // marks the piece as unusable.
    EXPECT_THAT(Calls("Display.DrawFrame"), ElementsAre("Display.DrawFrame(102, 202, 00ca0030, 0, ffff0000)"));
}

}  // namespace
}  // namespace orvandel
