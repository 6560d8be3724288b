#include "equipment/shared/equip_requests.h"

#include <vector>

#include "tests/kit/client_test.h"

namespace orvandel {
namespace {

using namespace equipment;

std::vector<ItemCellRef> BagCells(int32_t first, int32_t count) {
    std::vector<ItemCellRef> cells;
    for (int32_t slot = first; slot < first + count; ++slot) cells.push_back(BagCellRef(slot));
    return cells;
}

// The fields that the panels reach only at their edges: a full list of records with the mark after it, a hole that is
// not free, a charm in a container of its own, cells outside any container.
TEST(EquipRequests, WriteTheirFieldsAtTheEdges) {
    const std::vector<ItemCellRef> six_stones = BagCells(4, 6);
    const std::vector<ItemCellRef> seven_cards = BagCells(1, 7);
    const struct {
        const char* what;
        EquipOpRequest request;
        Bytes expected;
    } cases[] = {
        {"a refine with six stones, the loop's aim and the family's mark",
         RefineRequest(
             {.equipment = BagCellRef(3), .stones = six_stones, .automatic = AutoRefineAim{12, true}, .family = true}),
         Bytes("01 0c 01 01ff0301 0600 01ff0401 01ff0501 01ff0601 01ff0701 01ff0801 01ff0901 03").PutZeros(104)},
        {"an inlay with a charm of another container and no free hole",
         InlayRequest({.equipment = BagCellRef(3),
                       .gem = BagCellRef(9),
                       .charm = ItemCellRef{30, 255, 2, 1},
                       .hole = -1,
                       .without_charm = true}),
         Bytes("04 01ff0301 01ff0901 1eff0201 ff 00").PutZeros(123)},
        {"a family's composition of more cells than fit before its mark", CardComposeRequest(seven_cards, true),
         Bytes("05 01 0600 01ff0101 01ff0201 01ff0301 01ff0401 01ff0501 01ff0601 02").PutZeros(109)},
        {"a decomposition of an empty panel, though the bag has a charm",
         CardDecomposeRequest(std::nullopt, BagCellRef(9)), Bytes("10").PutZeros(137)},
        {"a xianli boost whose material lies in no container",
         XianliPickRequest(5, Cell{ContainerId{-1}, -1}, Cell{ContainerId{1}, 3}),
         Bytes("1e 05 01ffff01 01010301").PutZeros(128)},
    };
    for (const auto& [what, request, expected] : cases) {
        EXPECT_EQ(host::Hex(request.View()), host::Hex(expected)) << what;
    }
}

TEST(EquipRequests, ATransferKeepsTheScrollsPastItsLastAndHoldsThirtyTwoAtMost) {
    EquipOpRequest kept(EquipOpCode::kAttrMerge);
    WriteTransferItems(kept, BagCellRef(4), BagCellRef(3));
    WriteTransferScrolls(kept, BagCells(10, 3));
    WriteTransferScrolls(kept, BagCells(20, 1));
    EXPECT_EQ(host::Hex(kept.View()),
              host::Hex(Bytes("19 01ff0401 01ff0301 01 01ff1401 01ff0b01 01ff0c01").PutZeros(116)));

    WriteTransferScrolls(kept, BagCells(100, 40));
    EXPECT_EQ(kept.View().U8(9), 32);
    EXPECT_EQ(host::Hex(kept.View().Sub(130)), host::Hex(Bytes("01ff8201 01ff8301")))
        << "the thirty-second scroll ends the request";
}

}  // namespace
}  // namespace orvandel
