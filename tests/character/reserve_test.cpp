/*
 * Tests the reserve, which holds one bead from the bag and draws life and mana from it. Server
 * replies activate, refill and remove the bead, and the tests send those replies themselves, since
 * a request alone changes nothing in the client. The bead stays in its bag cell, and the reserve
 * container holds only a reference to it. Its amounts live in the bead's own record, so tests
 * change that record directly to set up low, empty or partly used reserves.
 */
#include "host/services/devices.h"
#include "host/services/effects.h"
#include "sdk/modules/hp_mp_container.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kBeadId = 20500001;
constexpr int kBeadSlot = 5;
// Four different bytes make the byte order visible in the packets. The service packet carries 04
// 03 02 01, whereas the activation packet carries only 03 02 01.
constexpr int32_t kNpc = 0x01020304;
// The test of the gauges draws cell 0 for the clipped fill, and cell 3 of the same container for
// the heal effect.
constexpr Cell kHpGauge{static_cast<ContainerId>(1810), 0};

/// A bead's record: player life 500 of 1000 healing 80 at a time, player mana 1000 of 1000, the pet's full.
Bytes BeadRecord() {
    // The four reserves lie 10 bytes apart, at 43, 53, 63 and 73, each with the current amount
    // first and the capacity 4 bytes later. The 16-bit amount of one heal, at 51, is set for the
    // player's life only.
    return Bytes()
        .PutBytes(ItemRecord())
        .Set32(43, 500)
        .Set32(47, 1000)
        .Set16(51, 80)
        .Set32(53, 1000)
        .Set32(57, 1000)
        .Set32(63, 300)
        .Set32(67, 300)
        .Set32(73, 300)
        .Set32(77, 300);
}

/// The server's answer to a reserve request.
Bytes ReserveReply(int type, int slot = kBeadSlot, int result = 0) {
    // Type 1 fills the bead, type 2 activates the one in the slot and type 3 takes it off. A
    // result of 0 means success.
    return Bytes().Put16(result).Put8(type).Put8(slot);
}

// Keeps pointers to the running reserve and to the bead in bag cell 5. The bead starts inactive,
// so a test that needs it active has to deliver a reply of type 2 or call Activate() first.
class Reserve : public ItemTest {
protected:
    void SetUp() override {
        // Subtype 262 is what makes the item a bead. An item of subtype 261 is not taken for one.
        Define(Consumable(kBeadId).Name("续命珠").Type(':', 262));
        // Activation needs this row as well: the item kBeadId + 1 has the same type but no row,
        // and is refused.
        resource_tables.TableAt(108).AddRow(Bytes(32).Set32(0, kBeadId).Set8(28, 3));
        client.Get<host::NpcSystem>().current_npc_id = kNpc;
        Start({"CreateHpMpContainer"});
        reserve = client.Find(keys::kHpMpContainer);
        bead = &PutInBag(kBeadSlot, kBeadId, BeadRecord());
    }

    /// The bead is active, and refills itself.
    void ActivateWithAutomaticRefill() {
        client.Deliver(MessageId::kReserve, ReserveReply(2));
        // This is the server's word that automatic refill is on: the third byte picks the option
        // and the last one is its value. Both logs are cleared afterwards, so that the tests see
        // only the refills that follow.
        client.Deliver(MessageId::kActor, Bytes("37 01 00 01"));
        client.trace.Clear();
        net.sent.clear();
    }

    IHpMpContainer* reserve = nullptr;
    IHostItem* bead = nullptr;
};

// Activation raises the link count of the bead to 1 and puts a reference into the reserve cell.
// Removal has to undo both, or the bead would stay linked in the bag.
TEST_F(Reserve, ActivatesTheBeadThatTheServerNames) {
    EXPECT_FALSE(reserve->IsActive());
    EXPECT_EQ(client.Deliver(MessageId::kReserve, ReserveReply(2)), kHandled);
    EXPECT_TRUE(reserve->IsActive());
    EXPECT_EQ(reserve->GetActiveBagSlot(), kBeadSlot);
    EXPECT_EQ(reserve->GetReserveValue(ReserveCode::kPlayerHp), 500);
    EXPECT_EQ(reserve->GetReserveValue(ReserveCode::kPetMp), 300);
    // A code that stands for none of the reserves answers 0.
    EXPECT_EQ(reserve->GetReserveValue(ReserveCode{105}), 0);
    EXPECT_EQ(bead->GetAttribute(ItemAttribute::kLinkCount), 1);
    ASSERT_NE(ItemAt({ContainerId::kReserve, 0}), nullptr);
    EXPECT_EQ(ItemAt({ContainerId::kReserve, 0})->GetKind(), ItemKind::kReference);
    EXPECT_THAT(Calls("UI."), Contains("UI.UpdateHpMpContainerInfo()"));
    // It asks whether the player wants automatic refills, once on activation and once for the reply.
    EXPECT_THAT(Calls("NetEngine.SendPacket"), Contains("NetEngine.SendPacket(15, 3701)"));

    client.trace.Clear();
    EXPECT_EQ(client.Deliver(MessageId::kReserve, ReserveReply(3)), kHandled);
    EXPECT_FALSE(reserve->IsActive());
    EXPECT_EQ(bead->GetAttribute(ItemAttribute::kLinkCount), 0);
    EXPECT_EQ(ItemAt({ContainerId::kReserve, 0}), nullptr);
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowMessage(55394, 0)"));
}

// The link names container 1 and slot 5, the bead's place in the bag, and not the reserve cell
// that was clicked.
TEST_F(Reserve, CtrlOnTheReserveCellLinksTheBeadInTheBag) {
    client.Get<host::InputState>().keys_down = {0x11};
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    client.trace.Clear();
    EXPECT_EQ(ClickCell({ContainerId::kReserve, 0}), 1);
    EXPECT_THAT(Calls("UI.OnInsertUrlText"), ElementsAre(R"(UI.OnInsertUrlText("/[WPI=1&5]"))"));
}

// Each refusal has to leave the reserve cell empty and the link count at 0, also when the failure
// comes late, as with the missing level or the missing cell.
TEST_F(Reserve, RefusesWhatCannotBeABead) {
    EXPECT_FALSE(reserve->Activate(kBeadSlot + 1, false)) << "an empty cell";
    bead->SetAttribute(ItemAttribute::kReservedCount, 1);
    EXPECT_FALSE(reserve->Activate(kBeadSlot, false)) << "a bead that a panel holds";
    bead->SetAttribute(ItemAttribute::kReservedCount, 0);

    Define(Consumable(kBeadId + 1).Type(':', 262));
    PutInBag(7, kBeadId + 1, BeadRecord());
    EXPECT_FALSE(reserve->Activate(7, false)) << "a bead without a level";
    EXPECT_EQ(ItemAt({ContainerId::kReserve, 0}), nullptr) << "is not left linked";

    item_system.GetContainer(ContainerId::kReserve)->Resize(0);
    EXPECT_FALSE(reserve->Activate(kBeadSlot, false)) << "a reserve without a cell for the reference";
    EXPECT_FALSE(reserve->IsActive());
    EXPECT_EQ(bead->GetAttribute(ItemAttribute::kLinkCount), 0);
    // Gives the cell back, so that the last case depends on the item's type alone.
    item_system.GetContainer(ContainerId::kReserve)->Resize(1);

    Define(Consumable(kBeadId + 2).Type(':', 261));
    PutInBag(8, kBeadId + 2);
    // The result is true although nothing becomes active, so callers that need to know have to ask
    // IsActive().
    EXPECT_TRUE(reserve->Activate(8, false));
    EXPECT_FALSE(reserve->IsActive()) << "what is no bead is taken for nothing";
}

// A slot of -1 asks to take the active bead off. With no bead active, both that and a refill end
// in a message and send nothing.
TEST_F(Reserve, AsksTheServerThroughTheNpcFunction) {
    reserve->RequestActivate(-1);
    reserve->RequestRefill();
    EXPECT_THAT(Calls("RemindSystem"),
                ElementsAre("RemindSystem.ShowMessage(55397, 0)", "RemindSystem.ShowMessage(55398, 0)"));
    EXPECT_THAT(safe_lock.guarded, IsEmpty()) << "no bead to refill";
    // The packet starts with 2 for activation and 5 for the bag slot, followed by bytes of the
    // current NPC's id.
    reserve->RequestActivate(kBeadSlot);
    EXPECT_THAT(LastSent(), StartsWithBytes("02 05 030201 79"));
    EXPECT_EQ(LastSent().id, MessageId::kReserve);

    client.Deliver(MessageId::kReserve, ReserveReply(2));
    net.sent.clear();
    reserve->RequestActivate(kBeadSlot);
    EXPECT_THAT(net.sent, IsEmpty()) << "a bead is active already";
    reserve->RequestActivate(-1);
    EXPECT_THAT(LastSent(), StartsWithBytes("64 04030201 79 03"));
    EXPECT_EQ(LastSent().id, MessageId::kNpcService);
    client.trace.Clear();
    // Removal is sent directly, but a refill goes through the safe lock, so it has to be looked
    // for in the guarded packets.
    reserve->RequestRefill();
    EXPECT_THAT(LastGuarded(), StartsWithBytes("64 04030201 79 04"));
    EXPECT_EQ(LastGuarded().id, MessageId::kNpcService);
    EXPECT_THAT(Calls("SafeLock"),
                ElementsAre(AllOf(StartsWith("SafeLock.GuardedSend(6, 31, "), testing::EndsWith(", 1, -1, -1)"))));
}

// Using the bead opens a question, and the request leaves only after the answer 1. Once a bead is
// active, the same use neither asks nor sends.
TEST_F(Reserve, TheBagAsksBeforeItActivatesABead) {
    UseCell(BagCell(kBeadSlot));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("确定要激活此储备物品吗？")));
    EXPECT_THAT(net.sent, IsEmpty());
    ui.Answer(1);
    EXPECT_THAT(LastSent(), StartsWithBytes("02 05"));
    EXPECT_EQ(LastSent().id, MessageId::kReserve);

    client.Deliver(MessageId::kReserve, ReserveReply(2));
    client.trace.Clear();
    net.sent.clear();
    UseCell(BagCell(kBeadSlot));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "one bead is active already";
    EXPECT_THAT(net.sent, IsEmpty());
}

// Each of the three potion subtypes has a refusal message of its own. The refusals depend on the
// active bead: after it is taken off, the potion in cell 10, the first of the three, no longer
// gets its message.
TEST_F(Reserve, WhileABeadHoldsLifeOrManaTheBagKeepsItsPotions) {
    struct Case {
        int subtype;
        const char* refusal;
    };
    const Case cases[] = {{264, "ShowMessage(55391"}, {265, "ShowMessage(55392"}, {123, "ShowMessage(55393"}};
    Define(Skill(31000101).Category(3));
    int slot = 10;
    for (const Case& c : cases) Define(Consumable(20300000 + c.subtype).Type('3', c.subtype).Casts(31000101));
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        PutInBag(slot, 20300000 + c.subtype);
        client.trace.Clear();
        // Moves on to a fresh cell for each case, which leaves the first potion in cell 10 for the
        // check after the loop.
        UseCell(BagCell(slot++));
        EXPECT_THAT(Calls("RemindSystem"), ElementsAre(HasSubstr(c.refusal)));
    }
    client.Deliver(MessageId::kReserve, ReserveReply(3));
    client.trace.Clear();
    UseCell(BagCell(10));
    EXPECT_THAT(Calls("RemindSystem"), Not(Contains(HasSubstr("55391")))) << "no bead, no refusal";
}

// The two beads share item id and record, so the note has to depend on the bag cell and not on the
// kind of item.
TEST_F(Reserve, TheTooltipOfTheActiveBeadSaysSo) {
    PutInBag(kBeadSlot + 1, kBeadId, BeadRecord());
    EXPECT_THAT(Tooltip(BagCell(kBeadSlot)), Not(HasSubstr("已装备使用")));
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    EXPECT_THAT(Tooltip(BagCell(kBeadSlot)), HasSubstr("/C00已装备使用，可通过主城药店老板卸载"));
    EXPECT_THAT(Tooltip(BagCell(kBeadSlot + 1)), Not(HasSubstr("已装备使用"))) << "another bead of the same kind";
}

TEST_F(Reserve, CostsItsMissingUnitsAtTheRatesOfTheRefill) {
    EXPECT_EQ(reserve->GetRefillCost(0), 0) << "no bead";
    reserve->Activate(kBeadSlot, false);
    // Leaves 1000 - 750 = 250 missing. At 100 a unit that is 2.5, and the started unit counts in
    // full, which gives 3.
    bead->GetInstanceRecord().Set32(43, 750);
    EXPECT_EQ(reserve->GetRefillCost(0), 3) << "250 at 100 a unit";
    EXPECT_EQ(reserve->GetRefillCost(1), 1);
}

TEST_F(Reserve, RefillsItselfWhenAReserveRunsLow) {
    // Enough for the refill below: with 9 of 1000 left, 991 are missing, which comes to 10 units
    // of 100.
    hub->SetCurrencyA(10);
    ActivateWithAutomaticRefill();
    bead->GetInstanceRecord().Set32(43, 10);
    client.Frame(4000);
    EXPECT_THAT(net.sent, IsEmpty()) << "1 % of the capacity is not low";

    bead->GetInstanceRecord().Set32(43, 9);
    // The check runs every 4000 ms and not at the moment the amount drops, so 3999 ms send nothing
    // and one more sends the request.
    client.Frame(3999);
    EXPECT_THAT(net.sent, IsEmpty()) << "the next check is 4 s away";
    client.Frame(1);
    EXPECT_THAT(LastSent(), StartsWithBytes("01"));
    EXPECT_EQ(LastSent().id, MessageId::kReserve);

    net.sent.clear();
    hub->SetCurrencyA(0);
    client.Frame(4000);
    EXPECT_THAT(net.sent, IsEmpty()) << "the player cannot pay";

    // The reply carries no amount. The client itself raises the current value to the capacity,
    // here from 9 to 1000.
    client.Deliver(MessageId::kReserve, ReserveReply(1));
    EXPECT_EQ(reserve->GetReserveValue(ReserveCode::kPlayerHp), 1000);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre("RemindSystem.ShowText(0, 55395, 1)"));
}

// Switching the option only sends a request. The value that scripts read changes when the server's
// answer arrives, so a refused or lost request leaves the old setting in view.
TEST_F(Reserve, TheServerDecidesOnAutomaticRefills) {
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    Lua("lua_UpdateHpMpContainerInfo(1)");
    EXPECT_THAT(LastGuarded(), StartsWithBytes("37 02 00 01"));
    EXPECT_EQ(Lua("return lua_UpdateHpMpContainerInfo().nAutoRecover"), "0") << "until the server answers";
    EXPECT_EQ(client.Deliver(MessageId::kActor, Bytes("37 01 00 01")), kHandled);
    EXPECT_EQ(Lua("local t = lua_UpdateHpMpContainerInfo() return t.nAutoRecover, t.nActHpCur, t.nActHpRecov"),
              "1, 500, 80");
    // The packet counts as handled because it concerns this option, but 7 is neither on nor off
    // and the setting stays at 1.
    EXPECT_EQ(client.Deliver(MessageId::kActor, Bytes("37 01 00 07")), kHandled) << "a value that means nothing";
    EXPECT_EQ(Lua("return lua_UpdateHpMpContainerInfo().nAutoRecover"), "1");
    // A different third byte belongs to some other option, so the packet has to be passed on.
    EXPECT_EQ(client.Deliver(MessageId::kActor, Bytes("37 01 01 00")), kPassOn) << "another option";

    // Both lists are emptied because switching on goes through the lock and switching off goes
    // straight to the network.
    net.sent.clear();
    safe_lock.guarded.clear();
    Lua("lua_UpdateHpMpContainerInfo(1)");
    EXPECT_THAT(net.sent, IsEmpty()) << "it is on already";
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    Lua("lua_UpdateHpMpContainerInfo(0)");
    EXPECT_THAT(safe_lock.guarded, IsEmpty()) << "switching off needs no lock";
    EXPECT_THAT(LastSent(), StartsWithBytes("37 02 00 00"));
    EXPECT_EQ(LastSent().id, MessageId::kActor);
}

TEST_F(Reserve, ShowsAHealOverThePlayer) {
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    client.trace.Clear();
    // Names the cell that changed: container 1 at offset 0 and the slot at offset 2. The last two
    // arguments of the event are the code of the value and its difference.
    Bytes change = Bytes(30).Set8(0, 1).Set8(2, kBeadSlot);
    // A fall of 80 is exactly one heal by the bead's record, and still counts. A fall of 81 does
    // not.
    client.Send(events::kItemValueChanged, change.View().data(), nullptr, 101, -80);
    EXPECT_THAT(Calls("RemindSystem.ShowFloatingValue"), SizeIs(1));
    EXPECT_THAT(Calls("Cohort.EntityMgr"), ElementsAre("Cohort.EntityMgr.PlaceEffect(\"TX40_30000.eff\", 0)"));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.UpdateHpMpContainerInfo(0)", "UI.UpdateHpMpContainerInfo()"));

    client.trace.Clear();
    client.Send(events::kItemValueChanged, change.View().data(), nullptr, 101, -81);
    EXPECT_THAT(Calls("RemindSystem.ShowFloatingValue"), IsEmpty()) << "more than one heal gives";
    // Code 103 is a reserve of the pet, and without a pet there is nobody to show the heal over.
    client.Send(events::kItemValueChanged, change.View().data(), nullptr, 103, -10);
    EXPECT_THAT(Calls("RemindSystem.ShowFloatingValue"), IsEmpty()) << "there is no pet";

    client.trace.Clear();
    client.Send(events::kItemValueChanged, change.View().data(), nullptr, 105, -1);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.UpdateHpMpContainerInfo()")) << "another value of the bead";
}

TEST_F(Reserve, HealsWhenTheItemHubAppliesTheServersChangeToItsBead) {
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    client.trace.Clear();
    // Message 47: one record, the bead's cell, one change: the player's life reserve from 500 down to 420.
    Bytes changes =
        Bytes().Put8(1).PutBytes(Bytes(30).Set8(0, 1).Set8(2, kBeadSlot).Set8(4, 1).Set8(5, 101).Set32(6, 420));
    // The packet holds the new value and not the difference. The hub writes 420 into the record,
    // and the reserve sees 420 - 500 = -80, one full heal.
    client.Deliver(MessageId::kItemAttributes, changes);
    EXPECT_EQ(bead->GetInstanceRecord().I32(43), 420);
    EXPECT_THAT(Calls("RemindSystem.ShowFloatingValue"), SizeIs(1));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.UpdateHpMpContainerInfo(0)", "UI.UpdateHpMpContainerInfo()"));

    // A second bead, which the hub changes as well, but which the reserve does not hold.
    IHostItem& spare = PutInBag(kBeadSlot + 1, kBeadId, BeadRecord());
    client.trace.Clear();
    client.Deliver(
        MessageId::kItemAttributes,
        Bytes().Put8(1).PutBytes(Bytes(30).Set8(0, 1).Set8(2, kBeadSlot + 1).Set8(4, 1).Set8(5, 101).Set32(6, 1)));
    // The hub updates the spare bead's record all the same. The reserve stays silent because its
    // active bead is in cell 5 and not in cell 6.
    EXPECT_EQ(spare.GetInstanceRecord().I32(43), 1);
    EXPECT_THAT(Calls("RemindSystem.ShowFloatingValue"), IsEmpty()) << "another cell";
    EXPECT_THAT(Calls("UI.UpdateHpMpContainerInfo"), IsEmpty()) << "another cell";
}

// The clip keeps its lower edge at 270. With 500 of 1000 it begins at 239 and is 31 high, and an
// empty gauge begins at 270 with height 0.
TEST_F(Reserve, DrawsItsGaugesAndTellsWhatIsLeft) {
    EXPECT_THAT(Tooltip(kHpGauge), HasSubstr("装备续命珠后可以自动"));
    client.Deliver(MessageId::kReserve, ReserveReply(2));
    EXPECT_EQ(Tooltip(kHpGauge), "生命储量：500/1000\n法力储量：1000/1000\n      点击打开面板");
    client.trace.Clear();
    DrawCell(kHpGauge);
    EXPECT_THAT(Calls(""), Contains(StartsWith("Display.PushClip(100, 239, 32, 31)")));

    // Sets the capacity to 0 while the current amount stays at 500. The gauge has to come out
    // empty here, without dividing by the capacity.
    bead->GetInstanceRecord().Set32(47, 0);
    client.trace.Clear();
    DrawCell(kHpGauge);
    EXPECT_THAT(Calls(""), Contains(StartsWith("Display.PushClip(100, 270, 32, 0)"))) << "an empty gauge";

    // Just after a heal the effect starts its sweep round the life gauge at 136 - 30.8, 246 + 25.5.
    client.Call([&] { reserve->Activate(kBeadSlot, false); });
    client.trace.Clear();
    // The position loses its fraction: 136 - 30.8 = 105.2 becomes 105, and 246 + 25.5 = 271.5
    // becomes 271.
    DrawCell({kHpGauge.container, 3});
    EXPECT_THAT(Calls("EffectMgr.MoveEffect"), ElementsAre(testing::EndsWith("105, 271)")));
}

}  // namespace
}  // namespace orvandel
