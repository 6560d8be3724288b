/*
 * Checks that drawing cells a second time takes nothing from the heap. The global operator new is
 * replaced by one that counts while the counting flag is set, and DrawFrame sets the flag just
 * around its draws. The first frames may allocate, as they fill whatever is kept for later ones;
 * the frames after them must report 0. Where the replacement does not see the allocations, the
 * tests skip themselves.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/kit/item_test.h"

// Counts what is taken from the heap while a test asks it to. The sanitizers keep the heap to themselves.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVANDEL_HEAP_IS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Compilers without __has_feature announce their sanitizers by these macros instead.
#define ORVANDEL_HEAP_IS_SANITIZED 1
#endif

namespace {

// Any thread may call operator new, hence the atomics. Both are initialized at compile time, so
// they are ready for allocations made before main.
std::atomic<bool> counting = false;
std::atomic<int> allocations = 0;

}  // namespace

#ifndef ORVANDEL_HEAP_IS_SANITIZED
void* operator new(size_t size) {
    if (counting) ++allocations;
    // malloc may return null for a size of 0, which would be taken for a lack of memory, so at
    // least one byte is requested. The array form of new also ends up here by default.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// Memory from malloc must go back through free, so operator delete has to be replaced along with
// operator new.
void operator delete(void* memory) noexcept {
    std::free(memory);
}

// Compilers may call this sized form instead of the one above, so both are replaced.
void operator delete(void* memory, size_t /*size*/) noexcept {
    std::free(memory);
}
#endif

namespace orvandel {
namespace {

class CellDrawingCost : public ItemTest {
protected:
    void SetUp() override {
        // The potion casts a skill, which gives its cell a cooldown to look up.
        potion = Define(Consumable(20100001).Casts(31000101).StackLimit(20));
        sword = Define(Equipment(10100001).Position(5));
        Define(Skill(31000101));
        Start();
        item_system.GetContainer(ContainerId::kBag)->Resize(40);
    }

    /// Draws every cell once and gives the number of allocations that it took.
    int DrawFrame(std::initializer_list<Cell> cells, int32_t flags = 0) {
        // Recording a call builds text and would be counted with the drawing, so it is off during
        // the frame.
        client.trace.SetRecording(false);
        allocations = 0;
        // The count is reset before this and the flag covers the loop alone, so setup and checks
        // stay out of it.
        counting = true;
        for (const Cell cell : cells) DrawCell(cell, flags);
        counting = false;
        client.trace.SetRecording(true);
        return allocations;
    }

    int32_t potion = 0;
    int32_t sword = 0;
};

TEST_F(CellDrawingCost, DrawsAFrameAgainWithoutTakingMemory) {
    PutInBag(0, potion, ItemRecord().Count(5));
    PutInBag(1, sword);
    PutInBag(2, potion).SetAttribute(ItemAttribute::kReservedCount, 1);
    Put({ContainerId::kShortcutBar, 0}, potion);
    Put({ContainerId::kEquipped, 5}, sword);
    // The cells cover filled, reserved, empty, closed, shortcut and worn ones, since each may take
    // another path. Naming the list keeps its elements alive for all the frames below.
    const std::initializer_list<Cell> cells = {BagCell(0),
                                               BagCell(1),
                                               BagCell(2),
                                               BagCell(3),
                                               BagCell(60),
                                               {ContainerId::kShortcutBar, 0},
                                               {ContainerId::kShortcutBar, 1},
                                               {ContainerId::kEquipped, 5},
                                               {ContainerId{24}, 0},
                                               {ContainerId{86}, 0}};
    // The first frame makes the item of container 86 and looks the cooldowns up.
    if (DrawFrame(cells) == 0) GTEST_SKIP() << "the libraries of this build take their memory out of sight";
    // The drag image and the pressed cell get a frame of their own before the count matters, as
    // each may allocate when first drawn.
    DrawFrame(cells, CellDrawRecord::kDragImage);
    PressCell({ContainerId::kEquipped, 5});
    DrawFrame(cells);
    EXPECT_EQ(DrawFrame(cells), 0);
    EXPECT_EQ(DrawFrame(cells, CellDrawRecord::kDragImage), 0);
    // A value of -1 sets every flag bit at once.
    EXPECT_EQ(DrawFrame(cells, -1), 0);
}

TEST_F(CellDrawingCost, DrawsTheNewArrivalsAgainWithoutTakingMemory) {
    const int32_t scroll = Define(Consumable(20200001).Casts(31000101).Set8(583, 1));
    PutInBag(4, scroll, ItemRecord().Guid(0x5'0000'0004));
    // The event names the slot of the scroll, 4, which leads to its entry among the new arrivals.
    client.Send(events::kItemObtained, scroll, 5, 4, 1);
    Bytes notice(96);
    // The notice carries the player's id at 4 and, at 12, the skill that the scroll casts.
    notice.Set32(0, 1).Set32(4, host::ActorMgr::kPlayerId).Set32(12, 31000101);
    client.Send(events::kSkillCast, notice.View().data());
    // Without an item in this cell the frames would draw nothing and the zeros below would prove
    // nothing.
    ASSERT_NE(item_system.GetContainer(ContainerId::kNewArrivals)->GetItem(0), nullptr);
    const std::initializer_list<Cell> cells = {{ContainerId::kNewArrivals, 0}, {ContainerId::kNewArrivals, 1}};
    // The first frame is expected to allocate. A count of 0 means that the counting operator new
    // was not reached, so the test has nothing to measure.
    if (DrawFrame(cells) == 0) GTEST_SKIP() << "the libraries of this build take their memory out of sight";
    EXPECT_EQ(DrawFrame(cells), 0);
    EXPECT_EQ(DrawFrame(cells, CellDrawRecord::kDragImage), 0);
}

}  // namespace
}  // namespace orvandel
