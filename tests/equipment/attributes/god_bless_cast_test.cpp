/*
 * Drives the blessing panel from choosing a robe to accepting the result. The fixture links a robe
 * to two rows of table 77 and to a charm type, supplies money and opens the panel by script. Using
 * a robe from the bag selects it; dialog 66300 then asks for a cast, the reply brings the new
 * blessings, and dialog 66302 sends the follow-up request. Whether the robe is bound decides if
 * the player must first choose which charms to use, and that choice has to arrive before a cast is
 * sent.
 */
#include "equipment/attributes/god_bless_cast.h"

#include "host/services/drawing.h"
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kBlessPanel{1652};

class GodBlessCast : public PanelTest {
protected:
    void SetUp() override {
        // 197 at offset 1922 equals the subtype of both charms, and 5001 and 5002 are the keys of
        // the two rows added to table 77 below.
        robe = Define(Equipment(10030001).Name("天蚕袍").Set16(1922, 197).Set32(1924, 5001).Set32(1928, 5002));
        plain = Define(Equipment(10030002).Name("布衣"));
        charm = Define(Consumable(20497010).Name("天赐铸造符").Type(0, 197));
        bound_charm = Define(Consumable(20497011).Name("天赐铸造符").Type(0, 197));
        // Attribute 3 rolls around 50 in the first row; attribute 7 is only in the second.
        resource_tables.TableAt(77).AddRow(Bytes(366).Set32(0, 5001).Set8(46, 3).Set16(48, 50));
        // The attribute byte sits two bytes before its base value. The ranges shown run from 60%
        // to 160% of that base: 50 gives 30-80 and 200 gives 120-320.
        resource_tables.TableAt(77).AddRow(Bytes(366).Set32(0, 5002).Set8(54, 7).Set16(56, 200));
        StartPanels();
        // 600 and 400 make 1000 together, which is enough for a cast; a later test lowers the sum
        // to 999 and is refused.
        hub->SetCurrencyB(600);
        hub->SetCurrencyD(400);
        Script("lua_EquipGodBlessCast_OpenUI()");
    }

    IEquipGodBlessCast& Panel() { return *client.Find(keys::kEquipGodBlessCast); }
    int Answer(int32_t dialog) { return client.Send(events::kDialogResult, dialog, 1); }
    /// A robe's record with its blessings, {attribute, mode, value} each.
    static EquipRecord Blessed(std::initializer_list<std::array<int, 3>> blessings) {
        EquipRecord record;
        record.Set8(81, static_cast<int>(blessings.size()));
        size_t at = 82;
        for (const auto& [attribute, mode, value] : blessings) {
            // The braces list the mode before the value, while SetAttribute takes the value first.
            // Byte 81 holds the count and the entries follow from 82, four bytes apart.
            record.SetAttribute(at, attribute, value, mode);
            at += 4;
        }
        return record;
    }

    int32_t robe = 0;
    int32_t plain = 0;
    int32_t charm = 0;
    int32_t bound_charm = 0;
};

TEST_F(GodBlessCast, ABoundRobeTakesABoundCharmFirst) {
    PutInBag(3, robe, Blessed({{3, 1, 40}}).Bound());
    PutInBag(6, charm);
    PutInBag(8, bound_charm, ItemRecord().Bound());
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_EQ(UseCell(BagCell(3)), 1);
    EXPECT_THAT(Calls("InfoSystem.ShowConfirm"), IsEmpty()) << "a bound robe does not ask";
    EXPECT_THAT(UiCalls(), Contains(HasSubstr("UI.OnShowCurrentGodBless(\"/C56")));
    EXPECT_THAT(UiCalls(), Contains(HasSubstr("40 ")));
    EXPECT_THAT(UiCalls(), Contains(HasSubstr("(30-80)")));
    EXPECT_THAT(UiCalls(), Contains(StartsWith("UI.OnShowChooseCharm(\"优先使用材料：")));

    EXPECT_EQ(Answer(66300), 1);
    EXPECT_EQ(LastRequest().service, 90);
    // The charm is named before the robe. It comes from slot 8, the bound one, although the
    // unbound charm lies in the earlier slot 6.
    EXPECT_EQ(host::Hex(LastRequest()), Request("0f 01ff0801 01ff0301"));

    // One blessing: attribute 7, mode 1, value 10 (0a00 is little-endian). The robe's first row
    // lacks attribute 7, so its range must come from the second.
    EXPECT_EQ(Reply(EquipOpCode::kBlessCast, 0, Bytes("01 07010a00 00000000")), 1);
    EXPECT_THAT(Calls("EffectMgr.StartEffect"), SizeIs(1));
    client.trace.Clear();
    DrawCell({kBlessPanel, 0});
    EXPECT_THAT(Calls("UI.OnShowGodBlessBtn"), IsEmpty()) << "the result waits a second";
    // The panel shows the result while drawing its cell, so the clock has to pass the second and
    // the cell must be drawn again.
    client.kernel.Advance(1001);
    DrawCell({kBlessPanel, 0});
    EXPECT_THAT(Calls("UI.OnShowLatestGodBless"), ElementsAre(HasSubstr("(120-320)")));
    EXPECT_THAT(Calls("UI.OnShowGodBlessBtn"), ElementsAre("UI.OnShowGodBlessBtn(2)"));

    EXPECT_EQ(Answer(66302), 1);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1b 01ff0301 02"));
}

TEST_F(GodBlessCast, AnUnboundRobeAsksWhichCharms) {
    PutInBag(3, robe, Blessed({}));
    PutInBag(8, bound_charm, ItemRecord().Bound());
    UseCell(BagCell(3));
    EXPECT_THAT(Calls("InfoSystem.ShowConfirm"), ElementsAre(HasSubstr(", -2)")));
    Answer(66300);
    EXPECT_THAT(Calls("InfoSystem.ShowConfirm"), SizeIs(2)) << "no cast before a choice";
    EXPECT_THAT(requests.sent, IsEmpty());

    EXPECT_EQ(client.Send(events::kNpcServiceQuery, -2), 1);
    EXPECT_THAT(Calls("Event.Post(3100, 6"), ElementsAre("Event.Post(3100, 6, 1)"));
    // Answering the question numbered -2 with 0 settles on unbound charms. The bag holds just a
    // bound one at this point, hence message 20176.
    EXPECT_EQ(client.Send(events::kNpcServiceResult, -2, 0), 1);
    Answer(66300);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20176, 0)")) << "only unbound charms";
    PutInBag(9, charm);
    hub->SetCurrencyD(399);
    Answer(66300);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(20175, 0)"));
    EXPECT_THAT(requests.sent, IsEmpty());
}

TEST_F(GodBlessCast, ARefusedCastRunsNothingOfASuccess) {
    PutInBag(3, robe, Blessed({}).Bound());
    PutInBag(6, charm);
    UseCell(BagCell(3));
    EXPECT_EQ(Reply(EquipOpCode::kBlessCast, 20190), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20190, 0)"));
    EXPECT_THAT(Calls("EffectMgr."), IsEmpty());
    // The count promises one blessing but two bytes follow it. The reply is still claimed with 1,
    // yet no effect starts.
    EXPECT_EQ(Reply(EquipOpCode::kBlessCast, 0, Bytes("01 0701")), 1) << "too short";
    EXPECT_THAT(Calls("EffectMgr."), IsEmpty());
}

TEST_F(GodBlessCast, RefusesWhatCannotBeBlessed) {
    PutInBag(3, plain);
    PutInBag(4, charm);
    PutInBag(5, robe, EquipRecord().LockTime(-1));
    UseCell(BagCell(3));
    UseCell(BagCell(4));
    UseCell(BagCell(5));
    // One message for each use, in order: a robe without blessing data, an item that is not
    // equipment, and a locked robe.
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55104, 0)", "RemindSystem.ShowMessage(54136, 0)",
                                        "RemindSystem.ShowMessage(20158, 0)"));
    Script("lua_EquipGodBlessCast_CloseUI()");
    EXPECT_FALSE(Panel().IsPanelOpen());
    // A closed panel leaves the use of a bag item to others, which the 0 shows.
    EXPECT_EQ(UseCell(BagCell(5)), 0);
}

}  // namespace
}  // namespace orvandel
