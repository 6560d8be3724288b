/*
 * Checks the move messages that arranging the bag sends: stacks of one item are merged first, then
 * the cells are sorted and packed. Nothing but net.sent is compared, so the order of the moves
 * counts as much as their content.
 */
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class Arrangement : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(10));
        Start();
        item_system.GetContainer(ContainerId::kBag)->Resize(24);
    }

    int32_t potion = 0;
};

TEST_F(Arrangement, MergesTheSmallestStacksFirstAndThenPacksTheCells) {
    PutInBag(0, potion, ItemRecord().Count(5));
    PutInBag(1, potion, ItemRecord().Count(3));
    PutInBag(2, potion, ItemRecord().Count(7));
    hub->ArrangeContainer(ContainerId::kBag, -1, -1);
    // With a limit of 10, the 3 of cell 1 join the 5 of cell 0. Cell 2 tops that 8 up with 2 of
    // its 7, and its last 5 move into cell 1, which the first merge emptied.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 01 00 00 03000000"),
                                      StartsWithBytes("07 01 01 00 02 00 00 02000000"),
                                      StartsWithBytes("07 01 01 00 02 00 01 05000000")));
}

TEST_F(Arrangement, SortsByGroupCategoryAndIdAroundALockedCell) {
    const int32_t task = Define(Consumable(20400001).Type('4'));
    const int32_t sword = Define(Equipment(10100001).Type(1));
    const int32_t later_herb = Define(Consumable(20300002).Type('3'));
    const int32_t herb = Define(Consumable(20300001).Type('3'));
    PutInBag(0, task);
    // A reserved unit locks cell 1, so the sorting passes over it and the potion stays put.
    PutInBag(1, potion).SetAttribute(ItemAttribute::kReservedCount, 1);
    PutInBag(2, sword);
    PutInBag(3, later_herb);
    PutInBag(4, herb);
    hub->ArrangeContainer(ContainerId::kBag, -1, -1);
    // The herbs come first, the lesser id before the other; the server swaps each pair of cells.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 04 00 00 01000000"),
                                      StartsWithBytes("07 01 01 00 03 00 02 01000000")));
}

TEST_F(Arrangement, LeavesARangeOfOneCellAlone) {
    PutInBag(3, potion, ItemRecord().Count(2));
    PutInBag(5, potion, ItemRecord().Count(2));
    hub->ArrangeContainer(ContainerId::kBag, 3, 3);
    // The range starts at cell 30, beyond the 24 cells of the bag. An end of -1 stands for the
    // last cell.
    hub->ArrangeContainer(ContainerId::kBag, 30, -1);
    EXPECT_THAT(net.sent, IsEmpty());
}

}  // namespace
}  // namespace orvandel
