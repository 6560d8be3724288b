#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class CellDrawing : public ItemTest {
protected:
    void SetUp() override {
        sword = Define(Equipment(10100001).Position(5).Icon(44));
        Start({"CreateEquipSuit"});
    }

    std::vector<std::string> Drawn(Cell cell) {
        TakeCalls("");
        DrawCell(cell);
        return Calls("");
    }

    int32_t sword = 0;
};

TEST_F(CellDrawing, LocksTheClosedBagCellsAndMarksThoseOnOffer) {
    item_system.GetContainer(ContainerId::kBag)->Resize(65);
    ClickCell(BagCell(70));
    EXPECT_THAT(Drawn(BagCell(70)), ElementsAre("Image.Draw(\"highlight_large.gsa\", 99, 199, 0)",
                                                "Image.Draw(\"cell_lock.gsa\", 99, 199, 0)"));
    EXPECT_THAT(Drawn(BagCell(72)), ElementsAre("Image.Draw(\"cell_lock.gsa\", 99, 199, 0)"));
    item_system.GetContainer(ContainerId::kBag)->Resize(40);
    EXPECT_THAT(Drawn(BagCell(50)), IsEmpty());
    EXPECT_EQ(DrawCell(BagCell(120)), 1);
}

TEST_F(CellDrawing, TintsPreviewedEquipmentThatThePlayerNoLongerHas) {
    constexpr ContainerId kPreview{67};
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Guid(0x51));
    EXPECT_THAT(Drawn({ContainerId::kEquipped, 5}), Contains(HasSubstr("00ca002c, 0, ffffffff")));
    Put({kPreview, 5}, sword, EquipRecord().Guid(0x52));
    EXPECT_THAT(Drawn({kPreview, 5}),
                ElementsAre(HasSubstr("backing.gsa"), HasSubstr("00ca002c, 0, ffff0000"),
                            HasSubstr("\"cover_equipment.gsa\", 102, 202, 0, 0, 80ffffff"), HasSubstr("Normal.tga")));
}

TEST_F(CellDrawing, CountsADrawingOrAMoveWithoutARecordAsHandled) {
    EXPECT_EQ(ui.Fire(HookId::kCellDraw, nullptr), 1);
    EXPECT_EQ(ui.Fire(HookId::kCellMove, nullptr), 1);
    EXPECT_EQ(ui.Fire(HookId::kCellState, nullptr), 0);
}

}  // namespace
}  // namespace orvandel
