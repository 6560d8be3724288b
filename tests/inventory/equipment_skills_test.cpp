/*
 * Delivers item messages that put equipment on or take it off, and checks which skill gains and
 * losses are announced as events. Pieces that are already worn are placed directly with Put, so
 * the delivered section is the one change under test. The first fixture covers skills carried by
 * single pieces, where a stronger one hides a weaker one. The second covers suits, whose skills
 * depend on how many unbroken pieces are worn.
 */
#include "host/services/skills.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr size_t kSectionSize = 35890;
constexpr size_t kSkillAt = 16 + 179;
constexpr ContainerId kGodSkillBag{123};

/// A reply of operation 0 with one section of worn equipment.
Bytes WornSection(ByteView record) {
    // The section always has its full size, although it holds one record at offset 10. The
    // record's own slot says which worn cell it changes, and an item id of 0 empties that cell.
    Bytes section(kSectionSize);
    section.Set8(0, 30).Set8(1, 1).SetBytes(10, record);
    return Bytes().Put16(0).Put8(0).Put8(1).PutBytes(section);
}

class EquipmentSkills : public ItemTest {
protected:
    void SetUp() override {
        ring = Define(Equipment(10100001).Position(5));
        other_ring = Define(Equipment(10100002).Position(6));
        potion = Define(Consumable(20100001));
        Start();
    }

    // Returned by value, so that a caller can go on chaining setters on a record of its own.
    EquipRecord WithSkill(int32_t skill_id) { return std::move(EquipRecord().Set32(kSkillAt, skill_id)); }

    int32_t ring = 0;
    int32_t other_ring = 0;
    int32_t potion = 0;
};

TEST_F(EquipmentSkills, AnnouncesOnlyASkillStrongerThanTheWornOnes) {
    Put({ContainerId::kEquipped, 6}, other_ring, WithSkill(503));
    // 505 beats the worn 503, so it is announced. The last argument, 1, marks a gain; a loss is
    // sent without it.
    client.Deliver(MessageId::kItem, WornSection(WithSkill(505).ItemId(ring).Slot(5)));
    EXPECT_THAT(Calls("Event.Send(4100, 8"), ElementsAre("Event.Send(4100, 8, 1, 505, 1)"));

    // Drops the calls of the first delivery, which would otherwise still be found by the check
    // below.
    TakeCalls("");
    // The worn piece is changed in place to 507. A new ring with 505 is now the weaker one and
    // must stay silent.
    ItemAt({ContainerId::kEquipped, 6})->GetInstanceRecord().Set32(kSkillAt, 507);
    client.Deliver(MessageId::kItem, WornSection(WithSkill(505).ItemId(ring).Slot(5).Guid(0x99)));
    EXPECT_THAT(Calls("Event.Send(4100, 8"), IsEmpty());
}

TEST_F(EquipmentSkills, GivesTheWeakerSkillBackWhenAPieceComesOff) {
    Put({ContainerId::kEquipped, 6}, other_ring, WithSkill(503));
    Put({ContainerId::kEquipped, 5}, ring, WithSkill(505));
    client.Deliver(MessageId::kItem, WornSection(EquipRecord().ItemId(0).Slot(5)));
    // The order matters: 505 is lost first, then 503, hidden until now, is given back.
    EXPECT_THAT(Calls("Event.Send(4100, 8"),
                ElementsAre("Event.Send(4100, 8, 1, 505)", "Event.Send(4100, 8, 1, 503, 1)"));
}

TEST_F(EquipmentSkills, AnnouncesNothingWhileAWornCellCannotBeRead) {
    // A potion is not equipment, so this cell yields no skill to compare with. The ring's skill is
    // then held back instead of being announced on incomplete knowledge.
    Put({kGodSkillBag, 0}, potion);
    client.Deliver(MessageId::kItem, WornSection(WithSkill(505).ItemId(ring).Slot(5)));
    EXPECT_THAT(Calls("Event.Send(4100, 8"), IsEmpty());
}

TEST_F(EquipmentSkills, OffersAGainedSkillToTheNewArrivalsUnlessItIsOnTheBar) {
    constexpr int32_t kSkillId = 31000105;
    Define(Skill(kSkillId).Set16(178, 1));
    // The ids fit together: 310001 * 100 + 5 is 31000105, the skill that the ring carries. The
    // offer holds the learned skill's item.
    IHostItem* skill_item = client.Get<host::SkillService>().Learn(310001, 5).GetHostItem();
    client.Deliver(MessageId::kItem, WornSection(WithSkill(kSkillId).ItemId(ring).Slot(5)));
    IHostItem* offered = ItemAt({ContainerId::kNewArrivals, 0});
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->GetId(), skill_item->GetId());

    item_system.GetContainer(ContainerId::kNewArrivals)->ClearAll();
    item_system.GetContainer(ContainerId::kShortcutBar)->SetCell(3, hub->CreateItem(ItemKind::kSkill, 310001), 1);
    // The ring has to come off first, so that putting it on again gains the skill a second time.
    // The arrivals were emptied above, so a new offer would land in cell 0.
    client.Deliver(MessageId::kItem, WornSection(EquipRecord().ItemId(0).Slot(5)));
    client.Deliver(MessageId::kItem, WornSection(WithSkill(kSkillId).ItemId(ring).Slot(5).Guid(0x98)));
    EXPECT_EQ(ItemAt({ContainerId::kNewArrivals, 0}), nullptr);
}

/// The skills of a suit come with the number of its pieces that are worn whole.
class SuitSkills : public ItemTest {
protected:
    static constexpr int32_t kSuit = 77;
    static constexpr size_t kSuitAt = 16 + 76;

    void SetUp() override {
        for (int32_t i = 0; i < 3; ++i) pieces[i] = Define(Equipment(10200001 + i).Position(5 + i).Suit(kSuit));
        // Step 1 gives one skill and step 2 two.
        resource_tables.TableAt(24).AddRow(
            Bytes(120).Set32(0, kSuit).Set32(60 + 4, 31000601).Set32(60 + 8, 31000701).Set32(84 + 8, 31000702));
        Start();
    }

    // The index runs from 0 to 2 and leads to slots 5 to 7, matching the positions defined in
    // SetUp. The piece is whole unless a test overrides its durability.
    EquipRecord Piece(int index) {
        return std::move(
            EquipRecord().ItemId(pieces[index]).Slot(5 + index).Durability(100, 100).Set32(kSuitAt, kSuit));
    }

    int32_t pieces[3] = {};
};

TEST_F(SuitSkills, ThePieceThatReachesAStepGivesItsSkillsAndTakesThemWhenItLeaves) {
    Put({ContainerId::kEquipped, 5}, pieces[0], Piece(0));
    Put({ContainerId::kEquipped, 6}, pieces[1], Piece(1));
    // The third whole piece reaches step 2. Step 1 already held with two pieces, so its skill is
    // not announced again.
    client.Deliver(MessageId::kItem, WornSection(Piece(2)));
    EXPECT_THAT(TakeCalls("Event.Send(4100, 8"),
                ElementsAre("Event.Send(4100, 8, 1, 31000701, 1)", "Event.Send(4100, 8, 1, 31000702, 1)"));

    // Announced while the piece is still worn, the skills of the step that it leaves are lost.
    client.Deliver(MessageId::kItem, WornSection(EquipRecord().ItemId(0).Slot(7)));
    EXPECT_THAT(Calls("Event.Send(4100, 8"),
                ElementsAre("Event.Send(4100, 8, 1, 31000701)", "Event.Send(4100, 8, 1, 31000702)"));
}

TEST_F(SuitSkills, ABrokenPieceDoesNotCount) {
    // Durability 0 of 100 makes the piece broken. Of three worn pieces two count, which reaches
    // step 1 and its skill 31000601 but not step 2.
    Put({ContainerId::kEquipped, 5}, pieces[0], Piece(0).Durability(0, 100));
    Put({ContainerId::kEquipped, 6}, pieces[1], Piece(1));
    client.Deliver(MessageId::kItem, WornSection(Piece(2)));
    EXPECT_THAT(Calls("Event.Send(4100, 8"), ElementsAre("Event.Send(4100, 8, 1, 31000601, 1)"));
}

}  // namespace
}  // namespace orvandel
