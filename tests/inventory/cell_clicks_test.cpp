/*
 * Follows a click on a cell to its outcome: an offer to open closed cells, a link in the chat, a
 * refusal, or the use of one item on another. For the last, a source item that matches a row of
 * table 105 waits on the cursor until a target is clicked. The row then decides about conditions,
 * a question and warnings. TargetRule builds such rows byte by byte, and CellClicks defines a gem,
 * a sword and a potion that the rules can match. The tests read the reminders shown and the
 * messages sent.
 */
#include "inventory/use/cell_clicks.h"

#include "host/services/devices.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

// Clicks name this container, while the number of open cells comes from kGodSkillBag.
constexpr ContainerId kGodSkillCells{1970};

/// One row of the target rules: a source, a target and up to six conditions, each with the text of its failure.
class TargetRule {
public:
    TargetRule() : bytes_(1227) {}

    TargetRule& SourceCategory(char category) { return Set8(0, category); }
    TargetRule& TargetSubtype(int subtype) {
        bytes_.Set16(8, subtype);
        return *this;
    }
    TargetRule& Confirm(int32_t text) {
        bytes_.Set32(14, text);
        return *this;
    }
    TargetRule& Cursor(std::string_view name) {
        bytes_.SetText(18, name);
        return *this;
    }
    TargetRule& Condition(int index, int kind, int32_t value, std::string_view text) {
        // Each condition takes 133 bytes: a kind, a 32-bit value and 128 bytes of text. Six of
        // them fill the row from 42 to 839, the last starting at 707.
        const size_t at = 42 + 133 * static_cast<size_t>(index);
        bytes_.Set8(at, kind).Set32(at + 1, value).SetText(at + 5, text);
        return *this;
    }
    /// What to tell when a value of the target has fallen after the use.
    TargetRule& Warning(int index, int kind, std::string_view text) {
        // The warnings start where the conditions end, and three of 129 bytes reach exactly the
        // end of the row at 1227.
        const size_t at = 840 + 129 * static_cast<size_t>(index);
        bytes_.Set8(at, kind).SetText(at + 1, text);
        return *this;
    }
    // The view points into the builder and lasts no longer than it does. A temporary builder
    // passed to AddRule lives until that call returns.
    operator ByteView() const { return bytes_; }

private:
    TargetRule& Set8(size_t at, int value) {
        bytes_.Set8(at, value);
        return *this;
    }
    Bytes bytes_;
};

class CellClicks : public ItemTest {
protected:
    void SetUp() override {
        // The type 'D' of the gem and the subtype 81 of the sword are what the rules below match.
        gem = Define(Consumable(20500001).Type('D', 10));
        sword = Define(Equipment(10100001).Position(5).Type(1, 81));
        potion = Define(Consumable(20100001).StackLimit(20));
        Start();
    }

    void AddRule(ByteView rule) { resource_tables.TableAt(105).AddRow(rule); }

    int32_t gem = 0;
    int32_t sword = 0;
    int32_t potion = 0;
};

TEST_F(CellClicks, AClosedBagCellOffersTheCellsUpToIt) {
    item_system.GetContainer(ContainerId::kBag)->Resize(60);
    // With 60 cells open, cell 60 is the first closed one and costs 1000. Cell 62 opens 60, 61 and
    // 62 together for 3000.
    EXPECT_EQ(ClickCell(BagCell(60)), 1);
    EXPECT_THAT(TakeCalls("RemindSystem."),
                ElementsAre(R"(RemindSystem.ShowText(0, 51030, 1000, 1, "20726011", "20726012", 1))"));
    EXPECT_EQ(ClickCell(BagCell(62)), 1);
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre(StartsWith("RemindSystem.ShowText(0, 51030, 3000, 3,")));
    // Cell 120 lies past what the bag can grow to, so the click is not handled and nothing is
    // offered.
    EXPECT_EQ(ClickCell(BagCell(120)), 0);
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
}

TEST_F(CellClicks, ClosedGodSkillCellsCostTheSumOfTheirPrices) {
    item_system.GetContainer(ContainerId::kGodSkillBag)->Resize(4);
    client.Call([&] { hub->SetCurrencyD(1'200'000); });
    // Four cells are open, so a click on cell 5 asks for cells 4 and 5 at once, for 1,200,000
    // together.
    EXPECT_EQ(ClickCell({kGodSkillCells, 5}), 1);
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowText(0, 51113, 1200000, 2)"));
    // One unit less than the sum brings a different reminder, which shows that the exact price is
    // enough.
    client.Call([&] { hub->SetCurrencyD(1'199'999); });
    ClickCell({kGodSkillCells, 5});
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowText(0, 55450, 2)"));
    remind.Answer(true);
    EXPECT_EQ(ClickCell({kGodSkillCells, 18}), 0);
}

TEST_F(CellClicks, TellsWhatKeepsAnItemFromItsTimeLock) {
    // Byte 704 of a consumable's definition allows the time lock. The potion leaves it at zero and
    // is refused for that.
    const int32_t lockable = Define(Consumable(20100002).StackLimit(20).Set8(704, 1));
    IHostItem& single = PutInBag(1, lockable);
    IHostItem& pair = PutInBag(2, lockable, ItemRecord().Count(2));
    IHostItem& plain = PutInBag(3, potion);
    client.Call([&] {
        // A stack of two is refused with the same code as an item that can never be locked.
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, pair, true), 20773);
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, plain, true), 20773);
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, single, false), 54154);
        single.SetAttribute(ItemAttribute::kLinkCount, 1);
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, single, true), 54158);
        single.SetAttribute(ItemAttribute::kLinkCount, 0);
        // Zero means that nothing stands in the way. It takes a single unit, the flag in the
        // definition, true as the last argument and no links.
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, single, true), 0);
    });
}

TEST_F(CellClicks, ReadsTheTimeLockFromTheDefinitionOfAnItemWithoutARecord) {
    // An item put into a cell for show has a definition but no instance record.
    const int32_t lockable[] = {
        Define(Consumable(20100003).Set8(704, 1)),
        Define(Equipment(11000001).Set8(1919, 1)),
        Define(Card(30000001).Set8(623, 1)),
        Define(Pet(40100002).Set8(618, 1)),
    };
    client.Call([&] {
        for (const int32_t id : lockable) {
            // The caller owns the item and has to release it. A failed ASSERT leaves just the
            // lambda.
            IHostItem* item = hub->CreateItemById(id);
            ASSERT_NE(item, nullptr) << id;
            // Other refusals may still apply to an item without a record, so the test rules out
            // only the code for items that cannot be locked.
            EXPECT_NE(inventory::CheckTimeLockable(*hub, *item, true), 20773) << id;
            item->Release();
        }
        IHostItem* plain = hub->CreateItemById(potion);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(inventory::CheckTimeLockable(*hub, *plain, true), 20773) << "a plain item stays unlockable";
        plain->Release();
    });
}

TEST_F(CellClicks, CtrlLinksTheBagCellOfAShortcut) {
    // 0x11 is the key code of Ctrl on Windows.
    client.Get<host::InputState>().keys_down = {0x11};
    PutInBag(8, potion);
    Put({ContainerId::kShortcutBar, 3}, potion);
    EXPECT_EQ(ClickCell({ContainerId::kShortcutBar, 3}), 1);
    // The link names bag cell 8, where the potion lies, and not the shortcut that was clicked.
    EXPECT_THAT(TakeCalls("UI.OnInsertUrlText"), ElementsAre(R"(UI.OnInsertUrlText("/[WPI=1&8]"))"));
    item_system.GetContainer(ContainerId::kBag)->ClearCell(8);
    ClickCell({ContainerId::kShortcutBar, 3});
    // With no potion left in the bag, the link gives -1 and the shortcut's own slot.
    EXPECT_THAT(Calls("UI.OnInsertUrlText"), ElementsAre(R"(UI.OnInsertUrlText("/[WPI=-1&3]"))"));
}

TEST_F(CellClicks, AnItemWithATargetRuleWaitsOnTheCursorAndIsUsedOnTheClickedCell) {
    AddRule(TargetRule().SourceCategory('D').TargetSubtype(81).Cursor("Inlay"));
    PutInBag(2, gem);
    PutInBag(7, sword, EquipRecord());
    // Using the gem sends nothing yet: the rule puts it on the cursor, and QueryDragState gives
    // its id.
    UseCell(BagCell(2));
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_EQ(hub->QueryDragState(), gem);

    CursorRecord cursor;
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &cursor), 1);
    EXPECT_THAT(Calls("GameUI.SetCursorMode"), ElementsAre(R"(GameUI.SetCursorMode("Inlay"))"));

    EXPECT_EQ(ClickCell(BagCell(7)), 0);
    // The message names the source cell 2 and, near its end, the target cell 7.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 02 ff 00 000000 05 01ff0701")));
}

TEST_F(CellClicks, TheTargetsNextRecordShowsTheFirstWarningWhoseValueFell) {
    AddRule(TargetRule()
                .SourceCategory('D')
                .TargetSubtype(81)
                .Warning(0, 3, "不会出现")
                .Warning(1, 2, "附加耐久下降")
                .Warning(2, 1, "耐久下降"));
    PutInBag(2, gem);
    // The values at 17 and 50 are the ones that the warnings compare after the use.
    IHostItem& target = PutInBag(7, sword, EquipRecord().Set32(17, 500).Set32(50, 40));
    UseCell(BagCell(2));
    ClickCell(BagCell(7));
    client.trace.Clear();

    const auto change = [&](int32_t value, int32_t extra) {
        Bytes record;
        // Copies the whole record and changes just the two values, so nothing else differs between
        // the old and the new one.
        record.PutBytes(target.GetInstanceRecord()).Set32(17, value).Set32(50, extra);
        target.SetInstanceRecord(record);
    };
    // Both values fall, 500 to 400 and 40 to 30, so warnings 1 and 2 apply and the earlier one in
    // the row is shown. Warning 0 has a kind that did not fall.
    change(400, 30);
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre(HasSubstr("附加耐久下降")));
    change(300, 20);
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty()) << "the warnings are for one change only";
}

TEST_F(CellClicks, ATargetThatNoRuleTakesShowsTheLastTextCopied) {
    AddRule(TargetRule().SourceCategory('D').TargetSubtype(82).Condition(0, 6, 0, "只能用于绑定装备"));
    // This rule fits the subtype but fails its condition, since the sword is not bound. Its text
    // replaces that of the rule before it.
    AddRule(TargetRule().SourceCategory('D').TargetSubtype(81).Condition(0, 6, 0, "只能镶嵌在绑定的装备上"));
    PutInBag(2, gem);
    PutInBag(7, sword, EquipRecord());
    UseCell(BagCell(2));
    client.trace.Clear();
    ClickCell(BagCell(7));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(HasSubstr("ShowText(0, 53000")));
    EXPECT_THAT(Calls("RemindSystem.").at(0), HasSubstr("只能镶嵌在绑定的装备上"));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(CellClicks, AConfirmedRuleAsksBeforeItSends) {
    AddRule(TargetRule().SourceCategory('D').TargetSubtype(81).Confirm(52001));
    PutInBag(2, gem);
    PutInBag(7, sword, EquipRecord());
    UseCell(BagCell(2));
    ClickCell(BagCell(7));
    EXPECT_THAT(net.sent, IsEmpty());
    remind.Answer(true);
    // The answer sends the same bytes that a rule without a question sends at once.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 02 ff 00 000000 05 01ff0701")));
}

TEST_F(CellClicks, TheCancelHookAndMessage31DropTheItemFromTheCursor) {
    AddRule(TargetRule().SourceCategory('D'));
    PutInBag(2, gem);
    UseCell(BagCell(2));
    CancelRecord cancel;
    ui.Fire(HookId::kCellCancel, &cancel);
    EXPECT_EQ(hub->QueryDragState(), 0);
    EXPECT_THAT(Calls("Event.Send(3300, 19"), SizeIs(1));

    UseCell(BagCell(2));
    // The server can drop the item as well as the player; both ways leave the drag state at 0.
    client.Deliver(MessageId{31}, Bytes("0000 01"));
    EXPECT_EQ(hub->QueryDragState(), 0);
}

}  // namespace
}  // namespace orvandel
