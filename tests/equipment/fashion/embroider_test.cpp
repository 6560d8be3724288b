/*
 * Tests the fashion panel and its modes: splitting, opening holes, embroidering, clearing, rubbing
 * and transferring. A mode is entered by an NPC service, by using a material on a fashion, or by
 * script. Once a fashion is chosen the panel marks its bag item as in use and fills its cells with
 * what the mode needs; script calls then send requests naming bag slots, and replies update or
 * empty the panel. The tests compare request bytes, so the order of fields in them is fixed here.
 */
#include "equipment/fashion/embroider.h"

#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

/// A fashion's record with its embroidery holes: {index, state, attribute, value}.
EquipRecord FashionRecord(std::initializer_list<std::array<int, 4>> holes = {}) {
    EquipRecord record;
    // Byte 220 holds the count and the entries start at 221, six bytes each. An entry carries its
    // own hole index, so the list may skip holes: a record can describe hole 1 alone.
    record.Set8(220, static_cast<int>(holes.size()));
    size_t at = 221;
    for (const auto& [index, state, attribute, value] : holes) {
        record.Set8(at, index).Set8(at + 1, state).Set8(at + 2, attribute).Set16(at + 4, value);
        at += 6;
    }
    return record;
}

TEST(EmbroideryTime, ShowsTheLargestUnitRoundedUp) {
    // 90000 seconds are a day and an hour, which rounds up to 2 days. The limits differ: exactly
    // 3600 seconds already show as 1 hour, while exactly 60 still show as seconds and 61 become 2
    // minutes.
    EXPECT_EQ(equipment::RemainingTimeText(90000), Gbk("2天"));
    EXPECT_EQ(equipment::RemainingTimeText(3600), Gbk("1小时"));
    EXPECT_EQ(equipment::RemainingTimeText(61), Gbk("2分钟"));
    EXPECT_EQ(equipment::RemainingTimeText(60), Gbk("60秒"));
}

class Embroidery : public PanelTest {
protected:
    void SetUp() override {
        gown = Define(Equipment(10600001).Name("霓裳").Type(6).Set8(1936, 2));
        timed_gown = Define(Equipment(10600002).Name("限时霓裳").Type(6).TimeLimitType(1));
        blade = Define(Equipment(10020001).Name("青锋剑"));
        // The subtypes 210 to 214 tell the materials apart. Pick() passes the same type and
        // subtype with its event, so a call has to use the number given here.
        opener = Define(Consumable(20718010).Name("开孔针").Type(':', 210));
        clearer = Define(Consumable(20722010).Name("清绣剪").Type(':', 213));
        thread = Define(Consumable(20720010).Name("绣线").Type(':', 211));
        cutter = Define(Consumable(20723010).Name("裁剪刀").Type(':', 214));
        rubbing = Define(Consumable(20724010).Name("拓片").Type(':', 212));
        for (const int32_t id : {20721010, 20721011, 20719010, 20719011}) Define(Consumable(id).Name("绣样"));
        StartPanels();
    }

    IEquipEmbroider& Panel() { return *client.Find(keys::kEquipEmbroider); }
    int OpenAt(int32_t service) { return client.Send(events::kNpcServiceOpen, 0, service); }
    /// Uses a material on the fashion in that bag cell, as the player does with the pick cursor.
    int Pick(int32_t material_slot, int32_t subtype, int32_t fashion_slot) {
        Cell material = BagCell(material_slot);
        Cell fashion = BagCell(fashion_slot);
        client.Send(events::kItemUsedOn, ItemAt(material), &material, ':', subtype);
        return client.Send(events::kPickTargetChosen, ItemAt(material), &material, ItemAt(fashion), &fashion);
    }

    int32_t gown = 0;
    int32_t timed_gown = 0;
    int32_t blade = 0;
    int32_t opener = 0;
    int32_t clearer = 0;
    int32_t thread = 0;
    int32_t cutter = 0;
    int32_t rubbing = 0;
};

TEST_F(Embroidery, EmbroidersAHoleWithThreadFromTheBag) {
    // Hole 1 alone is listed, with state 2, attribute 21 and value 30. Hole n is shown in cell n +
    // 1, so its pattern is expected in cell 2 and cells 1 and 3 stay empty.
    PutInBag(3, gown, FashionRecord({{1, 2, 21, 30}}));
    PutInBag(8, thread, ItemRecord().Count(3));
    EXPECT_EQ(OpenAt(107), 1);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipEmBroid(2, 1)"));
    EXPECT_TRUE(Panel().IsPanelOpen());

    EXPECT_EQ(DragCell(BagCell(3), PanelCell(2)), 1) << "only cell 0 takes the fashion";
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(UseCell(BagCell(3)), 1);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    // The panel holds a reference while the fashion stays in the bag, so the bag slot is marked as
    // in use.
    EXPECT_EQ(MarkedUnits(3), 1);
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr);
    EXPECT_EQ(IdAt(PanelCell(2)), 20721010);
    EXPECT_EQ(ItemAt(PanelCell(3)), nullptr);
    EXPECT_EQ(IdAt(PanelCell(4)), 20720010);
    // Cell 4 shows how much thread the bag holds, here 3. Cell 5 shows 1 although the bag has no
    // clearer, so its count cannot be taken as stock.
    EXPECT_EQ(ItemAt(PanelCell(4))->GetAttribute(ItemAttribute::kStackCount), 3);
    EXPECT_EQ(ItemAt(PanelCell(5))->GetAttribute(ItemAttribute::kStackCount), 1) << "no clearer shows one";
    EXPECT_EQ(Lua("local t = lua_Embroider_GetHoleInfo(1) return t.nHoleStat, t.nAttr, t.nValue"), "2, 21, 30");
    // A hole missing from the record reads as zeros, whereas an index past the last hole gives
    // nil.
    EXPECT_EQ(Lua("local t = lua_Embroider_GetHoleInfo(0) return t.nHoleStat, t.nAttr"), "0, 0");
    EXPECT_EQ(Lua("return lua_Embroider_GetHoleInfo(3)"), "nil");

    Script("lua_Embroider_SendHoleRequest(0)");
    EXPECT_EQ(LastRequest().service, 107);
    // Fashion in slot 3, hole 0, thread in slot 8. The call with hole -1 that follows sends
    // nothing, so the number of requests stays at one.
    EXPECT_EQ(host::Hex(LastRequest()), Request("13 01ff0301 00 01ff0801"));
    Script("lua_Embroider_SendHoleRequest(-1)");
    EXPECT_THAT(requests.sent, SizeIs(1));

    EXPECT_EQ(Reply(EquipOpCode::kEmbroidHole, 0), 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55164, 0)"));
}

TEST_F(Embroidery, RefusesAHoleRequestWithoutItsMaterial) {
    PutInBag(3, gown);
    OpenAt(107);
    UseCell(BagCell(3));
    Script("lua_Embroider_SendHoleRequest(0)");
    Script("lua_Embroider_SendHoleOp23(0)");
    EXPECT_THAT(requests.sent, IsEmpty());
    // One message for each of the two requests: the bag holds neither thread nor clearer.
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55182, 0)", "RemindSystem.ShowMessage(55182, 0)"));
}

TEST_F(Embroidery, SplittingShowsTheMaterialAndTheTimeLeft) {
    PutInBag(3, timed_gown, FashionRecord().TimeLimit(1, 90000).Bound());
    PutInBag(4, blade);
    OpenAt(105);
    UseCell(BagCell(4));
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55175, 0)"));
    UseCell(BagCell(3));
    EXPECT_EQ(IdAt(PanelCell(6)), 20719011) << "a bound fashion gives the bound material";
    // 90000 seconds left on the fashion appear as 2 days, by the rounding checked at the top.
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipEmBroidSplit(0, 2, \"2天\")"));
    Script("lua_Embroider_SendEmbroider()");
    EXPECT_EQ(LastRequest().service, 105);
    EXPECT_EQ(host::Hex(LastRequest()), Request("11 01ff0301"));

    Reply(EquipOpCode::kEmbroidSplit, 0);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    // A finished split releases the mark on the bag slot; a mark left behind would keep the slot
    // shown as in use.
    EXPECT_EQ(MarkedUnits(3), 0);
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipEmBroidSplit(-1, -1, \"\")"));
}

TEST_F(Embroidery, OpeningAHoleWithBoundMaterialsAsksFirst) {
    PutInBag(3, gown);
    PutInBag(5, opener, ItemRecord().Count(2));
    PutInBag(6, opener, ItemRecord().Count(3).Bound());
    OpenAt(106);
    UseCell(BagCell(3));
    Script("lua_Embroider_SendOp18(2)");
    // The stacks of 2 and 3 are added up, bound or not. Hole 2 needs 6 openers, so 5 are refused.
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55179, 0)")) << "five of six";
    EXPECT_THAT(requests.sent, IsEmpty());

    Script("lua_Embroider_SendOp18(1)");
    EXPECT_EQ(LastRequest().service, 106);
    // Hole 1, then the number of stacks as 0100, which is 1 in little-endian order, then slot 5
    // with 2 units. The unbound stack covers the need, so no question is asked.
    EXPECT_EQ(host::Hex(LastRequest()), Request("12 01ff0301 01 0100 01ff0502"));

    requests.sent.clear();
    // Replaces the unbound openers, which leaves just the bound stack in slot 6. Using it requires
    // a yes in the message box, and a no sends nothing.
    PutInBag(5, thread);
    Script("lua_Embroider_SendOp18(1)");
    EXPECT_THAT(requests.sent, IsEmpty());
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
    EXPECT_EQ(ui.Answer(DialogAnswer::kNo), 0);
    EXPECT_THAT(requests.sent, IsEmpty());
    EXPECT_EQ(ui.Answer(DialogAnswer::kYes), 1);
    EXPECT_EQ(host::Hex(LastRequest()), Request("12 01ff0301 01 0100 01ff0602"));
}

TEST_F(Embroidery, APickClearsAHoleWithThePickedMaterial) {
    PutInBag(3, gown, FashionRecord({{0, 2, 18, 5}}));
    PutInBag(9, clearer);
    // Using a clearer on a fashion opens the panel in mode 3 with both items already chosen,
    // without an NPC.
    EXPECT_EQ(Pick(9, 213, 3), 1);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipEmBroid(3, 1)", "UI.OnUpdateEquipEmBroidClear()"));
    EXPECT_EQ(IdAt(PanelCell(1)), 20721011);
    EXPECT_EQ(MarkedUnits(9), 1);
    Script("lua_Embroider_SendHoleRequestB(0)");
    // Clearing goes through the safe lock and not straight to the server, so the bytes are looked
    // up among the guarded sends.
    EXPECT_EQ(host::Hex(LastGuarded()), Request("14 01ff0301 00 01ff0901"));
    EXPECT_THAT(Calls("SafeLock.GuardedSend"), ElementsAre(StartsWith("SafeLock.GuardedSend(40, 22, ")));

    Reply(EquipOpCode::kEmbroidClearHole, 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55165, 0)", "RemindSystem.ShowMessage(22817, 0)"));
    EXPECT_EQ(MarkedUnits(9), 0);
}

TEST_F(Embroidery, ARubbingRefusesAnAttributeAlreadyEmbroidered) {
    PutInBag(3, gown, FashionRecord({{0, 2, 21, 5}}));
    // Same attribute as the fashion before, but the hole has state 1 and not 2. An attribute
    // counts as embroidered in state 2, so this one is accepted.
    PutInBag(4, gown, FashionRecord({{0, 1, 21, 5}}));
    // Byte 16 holds the attribute the rubbing carries and Value its strength; both reach the
    // interface as 21 and 40.
    PutInBag(9, rubbing, ItemRecord().Set8(16, 21).Value(40));
    EXPECT_EQ(Pick(9, 212, 3), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55174, 0)"));
    EXPECT_FALSE(Panel().IsPanelOpen());

    EXPECT_EQ(Pick(9, 212, 4), 1);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipEmBroid(5, 1)", "UI.OnUpdateEquipEmBroidRubbing(21, 40)"));
    EXPECT_EQ(IdAt(PanelCell(4)), rubbing);
    Script("lua_Embroider_SendHoleEmbroider(2)");
    EXPECT_EQ(LastSent().id, MessageId::kEquipOp);
    // This request travels as a message of its own and not through a service, so the check reads
    // the message and compares its first 138 bytes.
    EXPECT_EQ(host::Hex(ByteView(LastSent()).Sub(0, 138)), Request("16 01ff0401 02 01ff0901"));
    EXPECT_EQ(Reply(EquipOpCode::kEmbroidRubbing, 55190), 0);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(55190, 0)")) << "its own failure shows";
}

TEST_F(Embroidery, TheTwoStepEmbroideryKeepsWhatTheServerOffered) {
    PutInBag(3, gown);
    PutInBag(7, thread);
    PutInBag(8, clearer, ItemRecord().Bound());
    OpenAt(107);
    UseCell(BagCell(3));
    Script("lua_Embroider_SendHoleOp23(2)");
    // Thread from slot 7 comes before the clearer from slot 8, and a bound clearer raises no
    // question here.
    EXPECT_EQ(host::Hex(LastRequest()), Request("17 01ff0301 02 01ff0701 01ff0801"));
    Reply(EquipOpCode::kEmbroidSelect, 0, Bytes("15 00"));
    EXPECT_EQ(Lua("return lua_Embroider_GetSelectedHole()"), "nil") << "a reply too short changes nothing";
    // 15 is attribute 21 and 2c01 is 300 in little-endian order. The reply does not name a hole,
    // so the panel has to remember hole 2 from its own request.
    Reply(EquipOpCode::kEmbroidSelect, 0, Bytes("15 00 2c01"));
    EXPECT_EQ(Lua("local t = lua_Embroider_GetSelectedHole() return t.nHoleIndex, t.nAttr, t.nValue"), "2, 21, 300");

    Script("lua_Embroider_SendHoleEmbroiderB(1)");
    // The last byte is the script's argument plus one: 1 is sent as 02 and 0 as 01. The byte
    // before it is the remembered hole.
    EXPECT_THAT(LastRequest(), StartsWithBytes("18 01ff0301 02 02"));
    Script("lua_Embroider_SendHoleEmbroiderB(0)");
    EXPECT_THAT(LastRequest(), StartsWithBytes("18 01ff0301 02 01"));
    Reply(EquipOpCode::kEmbroidConfirm, 0);
    EXPECT_EQ(Lua("return lua_Embroider_GetSelectedHole()"), "nil");
}

TEST_F(Embroidery, TransfersBetweenTwoBoundFashions) {
    PutInBag(3, gown, FashionRecord().Bound());
    PutInBag(4, gown, FashionRecord().Bound());
    PutInBag(5, gown);
    OpenAt(157);
    const Cell first{ContainerId{48}, 0};
    const Cell second{ContainerId{48}, 1};
    // The drag is handled even though the fashion is refused for not being bound, so the result of
    // 1 says nothing about success.
    EXPECT_EQ(DragCell(BagCell(5), first), 1);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), SizeIs(1)) << "only bound fashions";
    EXPECT_EQ(DragCell(BagCell(3), {ContainerId{48}, 5}), 1);
    EXPECT_EQ(ItemAt({ContainerId{48}, 5}), nullptr) << "the selection has two cells";
    DragCell(BagCell(3), first);
    DragCell(BagCell(4), second);
    EXPECT_EQ(Tooltip({ContainerId{48}, 99}), "");
    Script("lua_SendAttrChangeReqToSvr()");
    EXPECT_EQ(LastRequest().service, 157);
    // The fashion in the second cell is named first: slot 4, then slot 3.
    EXPECT_EQ(host::Hex(LastRequest()), Request("20 01ff0401 01ff0301"));

    EXPECT_EQ(Reply(EquipOpCode::kFashionTransfer, 55191), 0);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(55191, 0)"));
    // The reply carries the complete record of the resulting fashion, which becomes the
    // selection's object while its cells are emptied.
    Reply(EquipOpCode::kFashionTransfer, 0, FashionRecord({{0, 2, 21, 9}}).ItemId(gown));
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(22817, 0)"));
    // Stops the test here if there is no object, since the next line dereferences it.
    ASSERT_NE(hub->GetSelectionObject(), nullptr);
    EXPECT_EQ(hub->GetSelectionObject()->GetId(), gown);
    EXPECT_EQ(hub->GetSelectedCell(0), -1);
}

TEST_F(Embroidery, SetModeTakesOnlyTheModesThereAre) {
    Script("lua_Embroider_SetMode(7)");
    EXPECT_FALSE(Panel().IsPanelOpen());
    // Mode 4 opens the panel without a call to the interface, unlike an NPC service; a mode
    // outside the range is ignored and leaves it closed.
    Script("lua_Embroider_SetMode(4)");
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_THAT(UiCalls(), IsEmpty()) << "silently";
    Script("lua_Embroider_SetOpen(1)");
    EXPECT_THAT(Calls("States.Enter"), ElementsAre("States.Enter(49)"));
}

}  // namespace
}  // namespace orvandel
