/*
 * Tests taking a stone out of equipment: a chisel used on a target opens the panel with the
 * target's stones, script chooses one, and the request goes out through the item lock instead of
 * directly. The chisel stays in bag slot 2, where the fixture puts it, and Pick plays the two
 * events that lead from the tool to the target.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

EquipRecord WithStones(std::initializer_list<std::pair<int, int32_t>> stones) {
    EquipRecord record;
    // Byte 97 counts the entries, which start at 98 and are 28 bytes long: a hole number, then the
    // stone's id. Three entries begin at 98, 126 and 154.
    record.Holes(3).Set8(97, static_cast<int>(stones.size()));
    size_t at = 98;
    for (const auto& [hole, stone] : stones) {
        record.Set8(at, hole).Set32(at + 1, stone);
        at += 28;
    }
    return record;
}

class StoneSplit : public PanelTest {
protected:
    void SetUp() override {
        chisel = Define(Consumable(20600001).Name("拆石锤").Type(0, 111));
        ring = Define(Equipment(10050001).Name("玉戒"));
        // Byte 572 marks a stone that is lost when split out; IsDisappearStone reports it.
        ruby = Define(Card(30010102).Name("红宝石").Level(2).Set8(572, 1));
        jade = Define(Card(30020103).Name("翡翠").Level(3));
        resource_tables.TableAt(22).AddRow(Bytes(20).Set32(0, 2).Set32(16, 800));
        StartPanels();
        PutInBag(2, chisel);
    }

    void Pick(Cell target) {
        Cell used = BagCell(2);
        // The last two arguments repeat the chisel's type, 0 and 111. This event has to come
        // first, as the target event only completes a use already begun.
        client.Send(events::kItemUsedOn, ItemAt(used), &used, 0, 111);
        client.Send(events::kPickTargetChosen, ItemAt(used), &used, ItemAt(target), &target);
    }

    int32_t chisel = 0;
    int32_t ring = 0;
    int32_t ruby = 0;
    int32_t jade = 0;
};

TEST_F(StoneSplit, ShowsTheStonesAndSendsTheChosenOneThroughTheItemLock) {
    PutInBag(4, ring, WithStones({{0, ruby}, {1, 0}, {2, jade}}));
    Pick(BagCell(4));
    EXPECT_THAT(UiCalls(), Contains("UI.OnOpenStoneSplitDlg(1, 3, 2)"));
    EXPECT_EQ(IdAt(PanelCell(0)), ruby);
    // Cells follow the hole numbers, so the empty hole 1 leaves a gap and the stone of hole 2 does
    // not move up.
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr) << "no stone of id 0";
    EXPECT_EQ(IdAt(PanelCell(2)), jade);

    // Despite its name the call chooses a stone. Slot 3 lies past the three holes, so nothing is
    // chosen and the cost stays 0; slot 0 chooses the ruby, whose level 2 row gives 800.
    Lua("lua_StoneSplit_ClearSlot(3)");
    EXPECT_EQ(Lua("return lua_SplitGetCost(), IsDisappearStone()"), "0, false");
    Lua("lua_StoneSplit_ClearSlot(0)");
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateStoneSplit(1)"));
    EXPECT_EQ(Lua("return lua_SplitGetCost(), IsDisappearStone()"), "800, true");

    Lua("lua_StoneSplit_Send()");
    ASSERT_THAT(safe_lock.guarded, SizeIs(1));
    // The request names the ring in slot 4, the chisel in slot 2 and then hole 0. Only the first
    // 138 bytes of the guarded data are compared.
    EXPECT_EQ(host::Hex(ByteView(LastGuarded()).Sub(0, 138)),
              host::Hex(Bytes("06 01ff0401 01ff0201 00").PutZeros(128)));
    EXPECT_THAT(Calls("SafeLock.GuardedSend"), ElementsAre(StartsWith("SafeLock.GuardedSend(7, 22, ")));

    EXPECT_EQ(Reply(EquipOpCode::kStoneSplit, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20146, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_FALSE(client.Find(keys::kStoneSplit)->IsPanelOpen());
}

TEST_F(StoneSplit, EquipmentWithoutStonesOpensAnEmptyPanel) {
    PutInBag(4, ring, WithStones({{0, ruby}}));
    PutInBag(5, ring);
    Pick(BagCell(4));
    Pick(BagCell(5));
    EXPECT_THAT(UiCalls(), Contains("UI.OnOpenStoneSplitDlg(1, 0, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr) << "the stones of the equipment before have gone";
}

TEST_F(StoneSplit, WithoutAStoneOrAMaterialSendsNothing) {
    PutInBag(4, ring, WithStones({{0, ruby}}));
    Pick(BagCell(4));
    // The chisel goes after the panel has opened, and no stone was chosen either. Two things are
    // lacking, yet a single notice appears.
    item_system.GetContainer(ContainerId::kBag)->ClearCell(2);
    Lua("lua_StoneSplit_Send()");
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    EXPECT_THAT(Notices(), SizeIs(1));
}

}  // namespace
}  // namespace orvandel
