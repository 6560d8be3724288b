/*
 * Calls the item system's Lua functions by running short script snippets and compares what they
 * return, rendered as text, with literal strings. Where a function acts instead of answering, the
 * checks read its traces: messages in net.sent, messages held in safe_lock.guarded, recorded calls
 * to other modules, or attributes of the items in the cells. The fixture defines one stackable
 * potion and one sword, starts the client and gives the bag 120 cells; each test then fills cells
 * itself. Some tests set state through the hub directly and read it back through Lua, or the other
 * way round, so both sides must agree on the same state.
 */
#include <string>
#include <vector>

#include "host/services/item_partners.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class ItemScripts : public ItemTest {
protected:
    // Both items are defined before Start, and the bag is sized after it. With 120 cells the valid
    // bag slots run from 0 to 119, which covers cell 65 in the arranging test.
    void SetUp() override {
        potion = Define(Consumable(20100001).Name("金疮药").StackLimit(20));
        sword = Define(Equipment(10100001).Position(5));
        Start();
        item_system.GetContainer(ContainerId::kBag)->Resize(120);
    }

    int32_t potion = 0;
    int32_t sword = 0;
};

TEST_F(ItemScripts, GivesMoneyUnsignedAndInGroups) {
    // The stored value is signed, but the script reads the same 32 bits as unsigned: -1 becomes
    // 4294967295, which is 2^32 - 1.
    hub->SetCurrencyA(-1);
    hub->SetCurrencyB(100'000'000);
    hub->SetCurrencyD(5);
    EXPECT_EQ(Lua("return lua_Item_GetCurrencyA()"), "4294967295");
    // The text splits a number into groups of four digits and keeps groups that are zero:
    // 100000000 is 1亿, then 0万, then 0. Likewise 12345 splits into 1万 and 2345.
    EXPECT_EQ(Lua("return lua_Item_GetCurrencyBText(), lua_Item_FormatMoney(12345)"), "\"1亿0万0\", \"1万2345\"");
    // This is a sum of two currencies, B and D: 100000000 + 5.
    EXPECT_EQ(Lua("return GetYinLiangAndYinPiaoInt()"), "100000005");
}

TEST_F(ItemScripts, FindsCellsAsNumbersThatAreZeroForNone) {
    PutInBag(0, potion);
    PutInBag(3, potion);
    PutInBag(7, sword);
    // Zero is ambiguous here: the potion really lies in cell 0, while item 1 is in no cell at all,
    // and both answers are 0. A script can't tell the two apart by this number.
    EXPECT_EQ(Lua("return lua_Item_FindItemInBag(20100001), lua_Item_FindItemInBag(1), lua_Item_FindEquipmentInBag()"),
              "0, 0, 7");
    // The table has one entry for each matching cell and starts at index 1, as Lua tables do,
    // while the cell numbers inside it start at 0. Without a match the answer is nil and not an
    // empty table, so a script must test it before taking its length.
    EXPECT_EQ(Lua("local t = cpp_GetAllItemsIndexInCommonPack(20100001, 0) return #t, t[1], t[2]"), "2, 0, 3");
    EXPECT_EQ(Lua("return cpp_GetAllItemsIndexInCommonPack(1, 0)"), "nil");
}

TEST_F(ItemScripts, DescribesACellOnlyForThreeArguments) {
    PutInBag(4, potion, ItemRecord().Count(6));
    EXPECT_EQ(Lua("local t = GetItemData(1, 0, 4) return t.id, t.name, t.num"), "20100001, \"金疮药\", 6");
    // select('#') counts the returned values, so "0" means that nothing at all came back, which
    // differs from one nil. Leaving out an argument and naming the empty cell 5 both end this way.
    EXPECT_EQ(Lua("return select('#', GetItemData(1, 4))"), "0");
    EXPECT_EQ(Lua("return select('#', GetItemData(1, 0, 5))"), "0");
}

TEST_F(ItemScripts, HandsBackTheLastArgumentOrNil) {
    // With no argument there is nothing to hand back, hence nil; with the argument 0 the same 0
    // returns. The number therefore says nothing about whether the action succeeded.
    EXPECT_EQ(Lua("return lua_Item_MoveCell()"), "nil");
    EXPECT_EQ(Lua("return lua_Item_RentPortableStorage(0)"), "0");
    EXPECT_EQ(Lua("return lua_Item_MakeCountTable()"), "nil");
    EXPECT_EQ(Lua("local t = lua_Item_MakeCountTable(4) return t.count, t.extra"), "4, 0");
}

TEST_F(ItemScripts, MovesACellThroughTheMoveHook) {
    PutInBag(2, potion, ItemRecord().Count(3));
    // The arguments reappear in the message: source cell 2, target cell 9 and the count 3 as a
    // little-endian 32-bit number. Nothing answers the message here, so the check is on what was
    // sent and not on the bag.
    Lua("lua_Item_MoveCell(1, 2, 1, 9, 3)");
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 02 00 09 03000000")));
}

TEST_F(ItemScripts, ArrangesTheShownPageOrTheWholeBag) {
    PutInBag(65, potion);
    // The page number loses its fraction, so 1.9 selects page 1. The potion in cell 65 (0x41) is
    // then moved to cell 60 (0x3c), where that page begins.
    Lua("lua_Item_SetBagPage(1.9) lua_Item_ArrangeBag()");
    EXPECT_EQ(hub->GetScriptSetValue(), 1);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 41 00 3c 01000000")));
    // Passing false arranges from the start of the whole bag, so the target is now cell 0. The
    // source is still 0x41 because the first move was sent but never carried out.
    Lua("lua_Item_ArrangeBag(false)");
    EXPECT_THAT(LastSent(), StartsWithBytes("07 01 01 00 41 00 00 01000000"));
}

TEST_F(ItemScripts, RentsAndOpensThePortableStorage) {
    // Zero asks for the purchase dialog and puts nothing under the lock. A positive number, 3
    // below, produces a guarded message that carries the number itself.
    Lua("lua_Item_RentPortableStorage(0)");
    EXPECT_THAT(Calls("UI.OnOpenPortableStorageBuyDlg"), ElementsAre("UI.OnOpenPortableStorageBuyDlg(0, 0)"));
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    Lua("lua_Item_RentPortableStorage(3)");
    EXPECT_THAT(LastGuarded(), StartsWithBytes("26 03000000"));

    // The calls recorded so far are taken out first, since the next expectation lists every call
    // of this dialog and would otherwise also meet the one from the rent above.
    TakeCalls("");
    Lua("lua_Item_OpenPortableStorage()");
    EXPECT_THAT(Calls("UI.OnOpenPortableStorageBuyDlg"), ElementsAre("UI.OnOpenPortableStorageBuyDlg(0, 1)"));
    // The same script call takes two paths. Before this message it falls back to the purchase
    // dialog, with 1 as the second argument; after it, the storage opens and the dialog stays
    // away.
    client.Deliver(MessageId::kMainPlayerReload, {});
    TakeCalls("");
    Lua("lua_Item_OpenPortableStorage()");
    EXPECT_THAT(Calls("UI.OnOpenPortableStorageBuyDlg"), IsEmpty());
    EXPECT_THAT(Calls("StorageSystem.Open"), SizeIs(1));
}

TEST_F(ItemScripts, TogglesTheUnlockCursorAndItsPanelOnce) {
    // The first toggle enters the mode and opens the panel, the second leaves it without another
    // call. A third one enters again, which is why the count rises to two only then.
    Lua("lua_Item_ToggleUnlockMode() lua_Item_ToggleUnlockMode()");
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
    Lua("lua_Item_ToggleUnlockMode()");
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(2));
}

TEST_F(ItemScripts, SumsTheAttributesOfTheDraggedEquipment) {
    // Attributes are written at three places of the record, each entry four bytes after the one
    // before. The bytes set at 43 and 117 match the number of entries that follow them, one and
    // two, so a new entry in those places needs its count raised too.
    EquipRecord record;
    record.SetAttribute(16 + 11, 3, 10).SetAttribute(16 + 15, 3, 5, 2);
    record.Set8(16 + 43, 1).SetAttribute(16 + 44, 3, 7);
    record.Set8(16 + 117, 2).SetAttribute(16 + 118, 4, 9).SetAttribute(16 + 122, 3, 20);
    PutInBag(1, sword, record);
    // With nothing dragged the sum is 0, the same answer as for an attribute that the item lacks.
    EXPECT_EQ(Lua("return lua_Item_SumDraggedAttr(2)"), "0");
    ui.dragged_cell = BagCell(1);
    // The script's number is one lower than the kind in the record: 2 adds up kind 3 as 10 + 7 +
    // 20 = 37, and 3 finds the single 9 of kind 4. The 5 that was written with the extra argument
    // 2 is left out, or the first sum would be 42.
    EXPECT_EQ(Lua("return lua_Item_SumDraggedAttr(2), lua_Item_SumDraggedAttr(3), lua_Item_SumDraggedAttr(4)"),
              "37, 9, 0");
}

TEST_F(ItemScripts, PlacesItemsOnlyWithTheirArguments) {
    // Two refusals: the first call has all four arguments but a count of 0, the second lacks the
    // cell. The call below differs from the first in its count alone and places a stack of 4 in
    // cell 5.
    EXPECT_EQ(Lua("return lua_Item_PutNewItemInCell(20100001, 0, 1, 5), lua_Item_PutNewItemInCell(20100001, 2, 1)"),
              "false, false");
    EXPECT_EQ(Lua("return lua_Item_PutNewItemInCell(20100001, 4, 1, 5)"), "true");
    EXPECT_EQ(ItemAt(BagCell(5))->GetAttribute(ItemAttribute::kStackCount), 4);
    EXPECT_EQ(Lua("return lua_Item_PutItemReference(1, 0, 5, 1, 0, 5)"), "false");
}

TEST_F(ItemScripts, LimitsAContainersCellsOnlyWithThreeArguments) {
    // The cast to the host's container gives access to its cell_limit field, so the test can look
    // at the stored limit as well as at the returned number.
    const auto& bag = static_cast<host::ItemContainer&>(*item_system.GetContainer(ContainerId::kBag));
    // The returned 0 equals the last argument given, so by itself it wouldn't prove a refusal; the
    // untouched field does. With the third argument both the answer and the field become 40.
    EXPECT_EQ(Lua("return lua_Item_SetCellLimit(1, 0)"), "0");
    EXPECT_EQ(bag.cell_limit, 0);
    EXPECT_EQ(Lua("return lua_Item_SetCellLimit(1, 0, 40)"), "40");
    EXPECT_EQ(bag.cell_limit, 40);
}

TEST_F(ItemScripts, ReleasesSelectedCells) {
    IHostItem& item = PutInBag(6, potion, ItemRecord().Count(2));
    // The selection gets two entries, 0 and 1, backed by container 48. Adding cell 6 reserves its
    // whole stack of 2 and puts its number in entry 0; asking for entry 2, past the end, gives -1.
    hub->InitCellSelection(2, ContainerId{48});
    hub->AddCellToSelection(6, -1);
    EXPECT_EQ(Lua("return lua_PutGetPutItemCommIdx(0), lua_PutGetPutItemCommIdx(2)"), "6, -1");
    EXPECT_EQ(item.GetAttribute(ItemAttribute::kReservedCount), 2);
    // An entry number outside the selection, such as 12, does no harm to the call after it.
    // Releasing entry 0 both frees the reserved units and empties the entry.
    Lua("lua_PutUnlockEuip(12) lua_PutUnlockEuip(0)");
    EXPECT_EQ(item.GetAttribute(ItemAttribute::kReservedCount), 0);
    EXPECT_EQ(Lua("return lua_PutGetPutItemCommIdx(0)"), "-1");
}

TEST_F(ItemScripts, SelectsBagCellsIntoTheEntriesOfAPanel) {
    IItemContainer* panel = item_system.GetContainer(ContainerId{48});
    const auto reserved = [this](int32_t slot) {
        return ItemAt(BagCell(slot))->GetAttribute(ItemAttribute::kReservedCount);
    };
    // The stacks differ in size, slot + 1, so that a reserved count identifies its cell: 2, 3 and
    // 4 units in cells 1, 2 and 3.
    for (const int32_t slot : {1, 2, 3}) PutInBag(slot, potion, ItemRecord().Count(slot + 1));
    PutInBag(4, potion).SetAttribute(ItemAttribute::kReservedCount, 3);
    hub->InitCellSelection(2, ContainerId{48});
    // The panel container has ten cells although the selection was opened with two entries. The
    // entries, and not the cells of the container, limit what can be added below.
    EXPECT_EQ(panel->GetCount(), 10);
    EXPECT_EQ(hub->GetSelectedCell(5), -1);

    // Cell 4 already has reserved units and isn't taken. The 3 is no entry number, because the
    // entries are 0 and 1, and the next call still gets entry 0.
    EXPECT_EQ(hub->AddCellToSelection(4, -1), 3);
    EXPECT_EQ(hub->AddCellToSelection(1, -1), 0);
    EXPECT_EQ(hub->AddCellToSelection(2, -1), 1);
    // Three refusals with -1: no free entry is left for an automatic choice, 2 lies past the last
    // entry, and -2 is neither an entry nor the value that asks for a free one.
    EXPECT_EQ(hub->AddCellToSelection(3, -1), -1);
    EXPECT_EQ(hub->AddCellToSelection(3, 2), -1);
    EXPECT_EQ(hub->AddCellToSelection(3, -2), -1);
    EXPECT_EQ(reserved(2), 3);
    EXPECT_NE(panel->GetItem(1), nullptr);

    // Another cell in an entry gives the first one back.
    EXPECT_EQ(hub->AddCellToSelection(3, 1), 1);
    // Replacing an entry has to release the old cell as well as reserve the new one; otherwise the
    // 3 units of cell 2 would stay blocked with no entry pointing to them.
    EXPECT_EQ(reserved(2), 0);
    EXPECT_EQ(reserved(3), 4);
    EXPECT_EQ(hub->GetSelectedCell(1), 3);

    hub->ClearCellSelection();
    EXPECT_EQ(reserved(1), 0);
    EXPECT_EQ(reserved(3), 0);
    EXPECT_EQ(panel->GetItem(0), nullptr);
    EXPECT_EQ(hub->GetSelectedCell(0), -1);
    // Clearing keeps the selection open: cell 2 can be added again without another
    // InitCellSelection and gets entry 0.
    EXPECT_EQ(hub->AddCellToSelection(2, -1), 0);
}

TEST_F(ItemScripts, UsesASkillItemOnATargetOnlyWithHpEnough) {
    // The skill's value 50 is compared with the player's HP: 40 is too little and shows the text
    // with the skill's name, 60 is enough.
    Define(Skill(30100001).Name("回春").Set16(199, 50));
    player.attributes[ActorAttribute::kHp] = 40;
    actors.target_id = 9;
    Lua("lua_Item_UseSkillItemOnTarget(7, 30100001)");
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre("RemindSystem.ShowText(3, 20311, \"回春\")"));
    EXPECT_THAT(Calls("Cohort.ActorMgr.SetTarget"), IsEmpty());

    TakeCalls("");
    player.attributes[ActorAttribute::kHp] = 60;
    Lua("lua_Item_UseSkillItemOnTarget(7, 30100001)");
    // The item is meant for actor 7 while the player has actor 9 as target, so the target is
    // switched for the use and then put back. The order matters, which is why both calls are
    // listed in sequence.
    EXPECT_THAT(Calls("Cohort.ActorMgr.SetTarget"),
                ElementsAre("Cohort.ActorMgr.SetTarget(7)", "Cohort.ActorMgr.SetTarget(9)"));
}

TEST_F(ItemScripts, CountsTheCellsOfTheSmallerContainers) {
    EXPECT_EQ(Lua("return lua_Item_FindFilledCell8(), lua_Item_GetUsedCells58()"), "0, 0");
    item_system.GetContainer(ContainerId::kPets)->Resize(4);
    Put({ContainerId::kPets, 2}, potion);
    item_system.GetContainer(ContainerId{58})->Resize(100);
    Put({ContainerId{58}, 0}, potion);
    Put({ContainerId{58}, 5}, potion);
    // The two equal numbers mean different things. The first is the index of the filled pet cell,
    // placed at 2 so that it differs from the 0 given for an empty container; the second counts
    // the filled cells 0 and 5.
    EXPECT_EQ(Lua("return lua_Item_FindFilledCell8(), lua_Item_GetUsedCells58()"), "2, 2");
}

TEST_F(ItemScripts, AnnouncesTheBagSizeWhileTheBagIsShown) {
    Lua("lua_Item_RefreshBagSize(1)");
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), ElementsAre("UI.OnSetBagSlotCount(120, 0, 120)"));
    EXPECT_TRUE(hub->GetScriptBusyFlag());
    // Zero clears the busy flag and announces nothing, so the trace still holds the single call
    // from the first refresh.
    Lua("lua_Item_RefreshBagSize(0)");
    EXPECT_FALSE(hub->GetScriptBusyFlag());
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), SizeIs(1));
}

TEST_F(ItemScripts, UsesACellAndReleasesTheReservedOne) {
    PutInBag(3, potion, ItemRecord().Count(3));
    Lua("lua_Item_UseCell(1, 3)");
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 03 00 00")));
    // The reservation is made through the hub, inside client.Call. The release below takes no
    // arguments, so the hub must itself remember which cell it reserved and how much.
    ASSERT_TRUE(client.Call([&] { return hub->ReserveCellCount(ContainerId::kBag, 3, 2); }));
    EXPECT_EQ(ItemAt(BagCell(3))->GetAttribute(ItemAttribute::kReservedCount), 2);
    Lua("lua_Item_ReleaseReservedCell()");
    EXPECT_EQ(ItemAt(BagCell(3))->GetAttribute(ItemAttribute::kReservedCount), 0);
}

TEST_F(ItemScripts, OffersBagSlotsAndBuysTheSecondKindWithoutTheLock) {
    Lua("lua_Item_AskBuyBagSlots()");
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowText(7, 20827, 500)"));
    Lua("lua_Item_BuySlotsKind2()");
    // This purchase goes straight out, in contrast to the renting of the portable storage, whose
    // message is held by the lock.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("27 02 06")));
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
}

TEST_F(ItemScripts, TogglesTheLockCursorAndOpensItsPanelOnTheWayIn) {
    // Switching the mode on and off opens the panel once, yet the time lock dialog is called
    // twice, both times with 0.
    Lua("lua_Item_ToggleUseMode() lua_Item_ToggleUseMode()");
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
    EXPECT_THAT(Calls("UI.OnShowTimeLockDlg"), ElementsAre("UI.OnShowTimeLockDlg(0)", "UI.OnShowTimeLockDlg(0)"));
}

TEST_F(ItemScripts, ShowsAnItemsTooltipAsALinkOfOneLine) {
    // Showing the tooltip needs an item object, which is made for this purpose alone. Comparing
    // the number of live items before and after proves that it is destroyed again.
    const int live = item_system.live_items;
    Lua("lua_Item_ShowLinkTip(20100001)");
    const std::vector<std::string> shown = Calls("UI.OnLinkToolTip");
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_THAT(shown[0], StartsWith("UI.OnLinkToolTip(\"\", \""));
    EXPECT_THAT(shown[0], HasSubstr("金疮药"));
    EXPECT_THAT(shown[0], HasSubstr(";"));
    // The text has to fit on one line, so it must contain no line break; a semicolon is expected
    // in it instead.
    EXPECT_THAT(shown[0], Not(HasSubstr("\n")));
    EXPECT_EQ(item_system.live_items, live) << "the item made for the tooltip is gone";
}

TEST_F(ItemScripts, ComparesEquipmentWithWhatIsWornInItsPlace) {
    PutInBag(2, sword, EquipRecord());
    // The sword belongs in position 5, so the comparison looks at cell 5 of the worn equipment. As
    // long as that cell is empty the answer is an empty text.
    EXPECT_EQ(Lua("return lua_Item_GetWornCompareTip(1, 2)"), "\"\"") << "nothing is worn there";
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Grade(3));
    // The answer is compared in its printed form, with the quotes around it and line breaks shown
    // as a backslash and an n. The raw string literal below therefore matches those two
    // characters, not a real line break.
    const std::string compared = Lua("return lua_Item_GetWornCompareTip(1, 2)");
    // Grades 0 and 1 share a label, and 2, 3 and 4 have one each.
    EXPECT_THAT(compared, StartsWith(R"("[精良]\n当前装备：\n/)"));
    EXPECT_THAT(compared, HasSubstr("不可出售"));
    EXPECT_EQ(Lua("return lua_Item_GetWornCompareTip(3, 5)"), "\"\"");
    EXPECT_EQ(Lua("return lua_Item_GetWornCompareTip(1, 3)"), "\"\"");
}

TEST_F(ItemScripts, ScoresTheDraggedEquipmentAgainstWhatIsWorn) {
    auto& scores = client.Get<host::EquipScore>();
    // The scoring service answers 7 for any item here, so the results below show when the hub asks
    // it and which sign it gives the answer.
    scores.score = 7;
    PutInBag(2, sword, EquipRecord().Durability(10, 10));
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Durability(10, 10));
    PutInBag(4, sword, EquipRecord());
    EXPECT_EQ(Lua("return lua_Item_GetEquipScoreChange(3)"), "0") << "nothing is dragged";
    ui.dragged_cell = BagCell(2);
    EXPECT_EQ(Lua("return lua_Item_GetEquipScoreChange(3)"), "7");
    EXPECT_THAT(Calls("EquipScore.ScoreItem"), ElementsAre("EquipScore.ScoreItem(3)"));
    ui.dragged_cell = Cell{ContainerId::kEquipped, 5};
    // Dragging the worn sword turns the sign round: taking it off loses the 7 points that putting
    // on the other one would gain.
    EXPECT_EQ(Lua("return lua_Item_GetEquipScoreChange(3)"), "-7");
    ui.dragged_cell = BagCell(4);
    EXPECT_EQ(Lua("return lua_Item_GetEquipScoreChange(3)"), "0") << "a record without its first value";
}

TEST_F(ItemScripts, ClearsTheSelectionPanelsCellsAndItsOwner) {
    PutInBag(6, potion);
    hub->InitCellSelection(2, ContainerId{48});
    hub->AddCellToSelection(6, -1);
    Lua("lua_PutClearEquipPack(0)");
    // The check looks at the panel's own cell 0, which held the entry of bag cell 6.
    EXPECT_EQ(ItemAt({ContainerId{48}, 0}), nullptr);

    // The count is taken before the new item is created. If it is equal again at the end, clearing
    // the result has destroyed the object and not merely forgotten the pointer.
    const int live = item_system.live_items;
    hub->SetSelectionObject(hub->CreateItemById(potion));
    Lua("lua_PutClearResult()");
    EXPECT_EQ(hub->GetSelectionObject(), nullptr);
    EXPECT_EQ(item_system.live_items, live);
}

TEST_F(ItemScripts, FindsThePetAndGivesEachMoneyAsANumberAndAText) {
    const int32_t pet = Define(Pet(30000001));
    PutInBag(5, pet);
    hub->SetCurrencyC(12'345);
    hub->SetCurrencyD(7);
    EXPECT_EQ(Lua("return lua_Item_FindPetInBag(), lua_Item_GetCurrencyCText(), lua_Item_GetCurrencyD()"),
              "5, \"1万2345\", 7");
}

}  // namespace
}  // namespace orvandel
