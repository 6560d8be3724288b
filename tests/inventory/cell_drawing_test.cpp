/*
 * Checks the images, tints and effects that drawing a single cell produces. Drawn empties the
 * trace, draws one cell and returns the recorded calls, so every expectation covers one draw
 * alone. CellDrawing looks at closed and previewed cells, while CellIcons looks at how locks and
 * the player's class change an icon.
 */
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class CellDrawing : public ItemTest {
protected:
    void SetUp() override {
        sword = Define(Equipment(10100001).Position(5).Icon(44));
        Start({"CreateEquipSuit"});
    }

    // Calls recorded by the setup or an earlier draw are dropped first, so the result holds this
    // cell's calls alone.
    std::vector<std::string> Drawn(Cell cell) {
        TakeCalls("");
        DrawCell(cell);
        return Calls("");
    }

    int32_t sword = 0;
};

TEST_F(CellDrawing, LocksTheClosedBagCellsAndMarksThoseOnOffer) {
    item_system.GetContainer(ContainerId::kBag)->Resize(65);
    // With 65 cells open, this click offers cells 65 to 70. Cell 70 is therefore highlighted under
    // its lock, while 72 has just the lock.
    ClickCell(BagCell(70));
    EXPECT_THAT(Drawn(BagCell(70)), ElementsAre("Image.Draw(\"highlight_large.gsa\", 99, 199, 0)",
                                                "Image.Draw(\"cell_lock.gsa\", 99, 199, 0)"));
    EXPECT_THAT(Drawn(BagCell(72)), ElementsAre("Image.Draw(\"cell_lock.gsa\", 99, 199, 0)"));
    item_system.GetContainer(ContainerId::kBag)->Resize(40);
    // Cell 50 is closed now, yet it draws neither lock nor highlight.
    EXPECT_THAT(Drawn(BagCell(50)), IsEmpty());
    // A cell far past the end still counts as handled.
    EXPECT_EQ(DrawCell(BagCell(120)), 1);
}

TEST_F(CellDrawing, TintsPreviewedEquipmentThatThePlayerNoLongerHas) {
    constexpr ContainerId kPreview{67};
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Guid(0x51));
    // The icon 44 appears as 2c in hexadecimal, and ffffffff leaves its colours as they are.
    EXPECT_THAT(Drawn({ContainerId::kEquipped, 5}), Contains(HasSubstr("00ca002c, 0, ffffffff")));
    // The guid differs from that of the worn sword, so the player does not hold this very item and
    // its icon turns red, even though the definition is the same.
    Put({kPreview, 5}, sword, EquipRecord().Guid(0x52));
    EXPECT_THAT(Drawn({kPreview, 5}),
                ElementsAre(HasSubstr("backing.gsa"), HasSubstr("00ca002c, 0, ffff0000"),
                            HasSubstr("\"cover_equipment.gsa\", 102, 202, 0, 0, 80ffffff"), HasSubstr("Normal.tga")));
}

TEST_F(CellDrawing, CountsADrawingOrAMoveWithoutARecordAsHandled) {
    EXPECT_EQ(ui.Fire(HookId::kCellDraw, nullptr), 1);
    EXPECT_EQ(ui.Fire(HookId::kCellMove, nullptr), 1);
    // Unlike the two hooks above, the state hook passes a missing record on.
    EXPECT_EQ(ui.Fire(HookId::kCellState, nullptr), 0);
}

/// How the icon of a cell's item tells what the player can do with it.
class CellIcons : public ItemTest {
protected:
    void SetUp() override {
        // The row ties the potion to effect 200, which shows up below in the name TX00_00200.eff.
        // It is added before the client starts.
        record_loader.TableAt("ResBin\\Vorn\\drav_item_effect.bin").AddRow(Bytes().Put32(kPotion).Put32(200));
        Define(Consumable(kPotion).Icon(0x21));
        // The class code is compared with the player's class_id, which differs from 3 until the
        // test sets it.
        Define(Equipment(kForeignSword).Position(5).Icon(0x22).ClassCode(3));
        Start();
    }

    std::vector<std::string> Drawn(Cell cell) {
        TakeCalls("");
        DrawCell(cell);
        return Calls("");
    }

    static constexpr int32_t kPotion = 20100001;
    static constexpr int32_t kForeignSword = 10100002;
};

TEST_F(CellIcons, AnItemLockedByItsOwnerIsGreyedAndPlaysNoEffect) {
    PutInBag(3, kPotion);
    // The lock time of -2 marks the item as locked by its owner. The potion is otherwise the same
    // as in cell 3, so the lock alone explains the difference.
    PutInBag(4, kPotion, ItemRecord().LockTime(-2));
    EXPECT_THAT(Drawn(BagCell(3)), Contains(HasSubstr("EffectMgr.CreateEffect(\"TX00_00200.eff\"")));
    const std::vector<std::string> locked = Drawn(BagCell(4));
    EXPECT_THAT(locked, Contains(StartsWith("Display.FillRect(100, 200, 36, 36, 80808080)")));
    EXPECT_THAT(locked, Not(Contains(HasSubstr("EffectMgr."))));
}

TEST_F(CellIcons, EquipmentOfAnotherClassIsRedWithTheStateCover) {
    PutInBag(2, kForeignSword, EquipRecord());
    const std::vector<std::string> foreign = Drawn(BagCell(2));
    EXPECT_THAT(foreign, Contains(HasSubstr("00ca0022, 0, ffff0000")));
    EXPECT_THAT(foreign, Contains(HasSubstr("cover_large.gsa")));
    // The same cell is drawn again without being filled anew, so the tint has to follow the
    // player's class at each draw.
    player.class_id = 3;
    const std::vector<std::string> own = Drawn(BagCell(2));
    EXPECT_THAT(own, Contains(HasSubstr("00ca0022, 0, ffffffff")));
    EXPECT_THAT(own, Not(Contains(HasSubstr("cover_large.gsa"))));
}

}  // namespace
}  // namespace orvandel
