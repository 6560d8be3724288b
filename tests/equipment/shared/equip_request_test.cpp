#include "equipment/shared/equip_request.h"

#include "equipment/shared/target_pick.h"
#include "tests/kit/client_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;
using equipment::EquipOpReply;
using equipment::EquipOpRequest;

TEST(EquipOpRequest, IsZeroButForWhatTheOperationWrites) {
    EquipOpRequest request(EquipOpCode::kCardDecompose);
    request.SetCell(1, equipment::BagCellRef(7)).SetCell(132, equipment::BagCellRef(9, 4)).Set16(136, 0x0201);
    EXPECT_EQ(host::Hex(request.View()),
              host::Hex(Bytes("10 01ff0701").PutZeros(127).PutBytes(Bytes("01ff0904 0102"))));
    request.Set32(137, -1);
    EXPECT_EQ(request.View().size(), 138u) << "a field past the end is not written";
    EXPECT_EQ(request.View().U8(137), 0x02);
}

TEST(EquipOpReply, NeedsItsHeadAndOneOfTheCodes) {
    const Bytes refusal("4e20 04");
    HostEvent event{.body_size = static_cast<uint32_t>(refusal.size()), .p2 = ByteView(refusal).data()};
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kRefine, EquipOpCode::kInlay});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, 0x204e);
    EXPECT_FALSE(reply->Succeeded());
    EXPECT_FALSE(EquipOpReply::For(event, {EquipOpCode::kRefine}));

    event.body_size = 2;
    EXPECT_FALSE(EquipOpReply::For(event, {EquipOpCode::kInlay}));
    event.p2 = nullptr;
    EXPECT_FALSE(EquipOpReply::For(event, {EquipOpCode::kInlay}));
}

TEST(WholeDistance, TruncatesAndDoesNotOverflow) {
    EXPECT_EQ(equipment::WholeDistance({100, 100}, {104, 104}), 5);
    EXPECT_EQ(equipment::WholeDistance({100, 100}, {103, 104}), 5);
    EXPECT_EQ(equipment::WholeDistance({0, 0}, {65535, 65535}), 92680);
}

}  // namespace
}  // namespace orvandel
