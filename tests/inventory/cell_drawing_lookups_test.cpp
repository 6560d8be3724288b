/*
 * Checks that drawing a cell again asks the module registry for nothing. The fixture fills one
 * cell of each interesting sort and starts a cooldown. The test draws all of them once, then
 * compares the registry's running count before and after each further draw.
 */
#include "host/services/skills.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kSkillId = 31000101;
constexpr Cell kShortcut{ContainerId::kShortcutBar, 0};
constexpr Cell kNewArrival{ContainerId::kNewArrivals, 0};
constexpr Cell kWorn{ContainerId::kEquipped, 5};
constexpr Cell kGodSkillPanel{ContainerId::kGodSkillPanel, 10};

/// Every visible cell is drawn in every frame, so a frame after the first looks no module up.
class CellDrawingLookups : public ItemTest {
protected:
    void SetUp() override {
        const int32_t sword = Define(Equipment(10100001).Position(5).Icon(44));
        const int32_t potion = Define(Consumable(20100001).StackLimit(20));
        const int32_t scroll = Define(Consumable(20200001).Casts(kSkillId).Set8(583, 1));
        Define(Skill(kSkillId).Set32(225, 50).Set8(46, 1).Set16(178, 1));
        // The number learned is kSkillId without its last two digits.
        client.Get<host::SkillService>().Learn(310001);
        Start();
        PutInBag(1, potion, ItemRecord().Count(3));
        PutInBag(2, scroll, ItemRecord().Guid(0x5'0000'0002));
        Put(kWorn, sword, EquipRecord());
        Put(kShortcut, potion);
        client.Send(events::kItemObtained, scroll, 5, 2, 1);
        // Tells the client that the player cast the scroll's skill, so the first frame has a
        // cooldown to draw.
        Bytes notice(96);
        notice.Set32(0, 1).Set32(4, host::ActorMgr::kPlayerId).Set32(12, kSkillId);
        client.Send(events::kSkillCast, notice.View().data());
    }

    // Bag cell 3 is empty and 100 lies far beyond the filled ones, so the paths without an item
    // are measured too.
    static constexpr Cell kCells[] = {BagCell(1), BagCell(2), BagCell(3),  BagCell(100),
                                      kWorn,      kShortcut,  kNewArrival, kGodSkillPanel};
};

TEST_F(CellDrawingLookups, AFrameAfterTheFirstFindsEverythingAtHand) {
    for (const Cell cell : kCells) DrawCell(cell);
    // These two checks make sure that the costly parts were really drawn. Otherwise a frame that
    // skips them would pass the count below.
    ASSERT_THAT(Calls("Image.DrawFrame(\"sweep"), Not(IsEmpty())) << "a cooldown is drawn";
    ASSERT_THAT(Calls("Effect.Draw"), Not(IsEmpty())) << "the new arrival is highlighted";
    client.trace.SetRecording(false);
    for (const Cell cell : kCells) {
        // Taking the count anew for each cell lets a failure name the cell that caused it.
        const int lookups = client.registry.Lookups();
        DrawCell(cell);
        // The second draw sets a flag, which must not lead to a lookup either.
        DrawCell(cell, 1);
        EXPECT_EQ(client.registry.Lookups(), lookups)
            << "container " << static_cast<int>(cell.container) << ", cell " << cell.slot;
    }
}

}  // namespace
}  // namespace orvandel
