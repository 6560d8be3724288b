/*
 * Delivers actor messages as raw bytes and checks what they change: names, presets, pet cells and
 * offers to buy. The first byte of a message picks its form, and several forms carry a 16-bit
 * status far behind their fields, which StatusForm pads up to. Most tests compare the player with
 * a second actor, because effects are shown for the player alone. Results are read from the
 * recorded calls, the actors' state and the messages sent. The renaming tests also run the other
 * way, from Lua out to the server.
 */
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using testing::AllOf;
using testing::EndsWith;

constexpr size_t kStatusAt = 10251;
constexpr uint64_t kOtherGuid = 0x3'0000'0007;

/// A form of message 15 that ends in a status, long enough to hold it.
Bytes StatusForm(Bytes head, int16_t status = 0) {
    // The head must end at or before kStatusAt, since the subtraction is unsigned and would wrap.
    // A head of 14 bytes gets 10237 zeros.
    head.PutZeros(kStatusAt - head.size()).Put16(status);
    return head;
}

class ActorMessages : public ItemTest {
protected:
    void SetUp() override {
        // The client starts first, and the second actor then joins the player. The pointer stays
        // with the fixture's actors, which own it.
        Start();
        other = &actors.AddActor(7, kOtherGuid);
    }

    void Offer(int index) { client.Deliver(MessageId::kActor, Bytes().Put8(44).Put8(index)); }

    host::Actor* other = nullptr;
};

TEST_F(ActorMessages, RenamesAnActorAndCelebratesOnlyThePlayer) {
    // The name field starts at offset 5 and takes 32 bytes, which puts the guid at 37 and the end
    // at 45. The edits below rely on these offsets.
    Bytes renamed = Bytes().Put8(25).Put32(0).PutText(32, "林中客").Put64(kOtherGuid);
    client.Deliver(MessageId::kActor, renamed);
    EXPECT_EQ(other->GetName(), Gbk("林中客"));
    EXPECT_THAT(Calls("UI.OnUpdateValue"), ElementsAre("UI.OnUpdateValue(0)"));
    EXPECT_THAT(Calls("EffectMgr.CreateEffect"), IsEmpty());

    renamed.Set64(37, host::ActorMgr::kPlayerGuid);
    client.Deliver(MessageId::kActor, renamed);
    EXPECT_THAT(Calls("Cohort.EntityMgr.PlaceEffect"), SizeIs(1));

    // A name that fills its field has no terminator.
    TakeCalls("");
    renamed.SetText(5, std::string(32, 'a'));
    client.Deliver(MessageId::kActor, renamed);
    EXPECT_EQ(player.GetName(), std::string(32, 'a'));

    // Empties the recorded calls, so the check below sees only the next two deliveries.
    TakeCalls("");
    renamed.SetBytes(5, Bytes(32));
    client.Deliver(MessageId::kActor, renamed);
    // A message of 44 bytes lacks the last byte of the guid. Neither it nor the empty name before
    // it may reach SetName.
    client.Deliver(MessageId::kActor, ByteView(renamed).Sub(0, 44));
    EXPECT_THAT(Calls("Actor.SetName"), IsEmpty());
}

TEST_F(ActorMessages, SwitchesPresetsAndRefreshesOnlyThePlayers) {
    // The byte after the form is the preset, and the status is 0, which lets the switch go ahead.
    const Bytes other_switch = StatusForm(Bytes().Put8(41).Put8(2).Put32(77).Put64(kOtherGuid));
    client.Deliver(MessageId::kActor, other_switch);
    EXPECT_THAT(Calls("Actor.SetActivePreset"), ElementsAre("Actor.SetActivePreset(2)"));
    EXPECT_THAT(Calls("Event.Send(3300, 26"), SizeIs(1));
    EXPECT_THAT(Calls("EffectMgr.CreateEffect"), IsEmpty());

    TakeCalls("");
    // Status 1 reports a failure, so this message sets no preset and only the player's switch to 3
    // is recorded.
    client.Deliver(MessageId::kActor, StatusForm(Bytes().Put8(41).Put8(2).Put32(77).Put64(kOtherGuid), 1));
    client.Deliver(MessageId::kActor,
                   StatusForm(Bytes().Put8(41).Put8(3).Put32(77).Put64(host::ActorMgr::kPlayerGuid)));
    EXPECT_THAT(Calls("Actor.SetActivePreset"), ElementsAre("Actor.SetActivePreset(3)"));
    EXPECT_THAT(Calls("Cohort.EntityMgr.PlaceEffect"), SizeIs(1));
}

TEST_F(ActorMessages, OffersFurtherUnitsWithinTheLimitOfTheLevel) {
    player.attributes[ActorAttribute::kLevel] = 2;
    hub->SetCurrencyD(150);
    host::RecordTable& offers = resource_tables.TableAt(73);
    // After its key the row holds one number per level, counted from 0: level 2 reads the 3, the
    // limit of the day.
    offers.AddRow(Bytes().Put32(3110).Put32(9).Put32(9).Put32(3));
    // The prices are read by the number of the purchase. With none made the next is the first, at
    // 100; with one made it is the second, at 200.
    offers.AddRow(Bytes().Put32(3109).Put32(0).Put32(100).Put32(200));

    Offer(0);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"),
                ElementsAre(AllOf(HasSubstr("Message"), HasSubstr("1, 30, 30"), EndsWith(", 1)"))));
    TakeCalls("");
    Offer(1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"),
                ElementsAre(AllOf(HasSubstr("第2次购买需花费200，确定购买吗？（每日上限3次）"), EndsWith(", 0)"))));

    TakeCalls("");
    // Three purchases reach the limit of 3, so a reminder replaces the box.
    Offer(3);
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(24692, 0)"));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());

    // A level beyond the row counts as no row.
    TakeCalls("");
    player.attributes[ActorAttribute::kLevel] = 100;
    Offer(0);
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(24692, 0)"));

    // Without the table nothing limits the offer, and it costs nothing.
    TakeCalls("");
    resource_tables.SetMissing(73);
    Offer(9);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(EndsWith(", 1)")));
}

TEST_F(ActorMessages, OpensPetCellsOnlyForFourOrFive) {
    client.Deliver(MessageId::kActor, StatusForm(Bytes().Put8(46).Put8(6)));
    EXPECT_THAT(Calls("UI.OnPetActive"), IsEmpty());

    // The handler also writes the count into the player's record, which must be long enough to
    // have a byte at 41768.
    player.record.assign(41800, 0);
    EXPECT_EQ(client.Deliver(MessageId::kActor, StatusForm(Bytes().Put8(46).Put8(5))), 1);
    // The count of cells and the record must agree after the message, so both are checked.
    EXPECT_EQ(item_system.GetContainer(ContainerId::kPets)->GetCount(), 5);
    EXPECT_EQ(player.record[41768], 5);
    EXPECT_THAT(Calls("UI.OnPetActive"), SizeIs(1));
}

TEST_F(ActorMessages, ChangesAnActorsValue) {
    // The value goes to the actor whom the guid names, not to the player.
    client.Deliver(MessageId::kActor, StatusForm(Bytes().Put8(54).Put32(12).Put64(kOtherGuid)));
    EXPECT_EQ(other->preset_value, 12);
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(55402, 0)"));
}

TEST_F(ActorMessages, ChecksANameAndThenRenamesTheItemsOwner) {
    // Without a name there is nothing to check, so no message goes out.
    Lua("lua_Item_Rename(0, nil)");
    EXPECT_THAT(net.sent, IsEmpty());

    // The name is cut where a character ends.
    Lua("lua_Item_Rename(0, '风起云涌之时天下')");
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(net.sent[0].id, MessageId::kRename);
    // A status of 0 accepts the name and opens the confirmation.
    client.Deliver(MessageId::kRename, Bytes().Put16(0));
    EXPECT_THAT(Calls("Control.SetValue(\"RenameDlg.Confirm\""), SizeIs(1));

    // The second step sends the name kept from the first and ignores its own text. Five of the
    // eight characters were kept, which is 10 bytes in GBK.
    Lua("lua_Item_Rename(1, 'ignored')");
    const std::string kept = Gbk("风起云涌之");
    EXPECT_THAT(LastGuarded(), StartsWithBytes("19 01 00 ff 00" + host::Hex({kept.data(), kept.size()})));
    // The name starts at offset 5 and is followed by a zero.
    EXPECT_EQ(LastGuarded().bytes[5 + kept.size()], 0);
    EXPECT_EQ(LastGuarded().id, MessageId::kActor);
}

TEST_F(ActorMessages, ShowsWhyANameIsRefused) {
    client.Deliver(MessageId::kRename, Bytes().Put16(21228));
    client.Deliver(MessageId::kRename, Bytes().Put16(1033));
    client.Deliver(MessageId::kRename, Bytes().Put16(5));
    // Only 21228 and 1033 set a hint, each with a text of its own; status 5 sets none.
    EXPECT_THAT(Calls("Control.SetValue"), ElementsAre(HasSubstr("RenameDlg.Hint"), HasSubstr("RenameDlg.Hint")));
    EXPECT_NE(Calls("Control.SetValue")[0], Calls("Control.SetValue")[1]);
}

}  // namespace
}  // namespace orvandel
