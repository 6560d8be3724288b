/*
 * Fires the cell hooks as the game's interface would and checks their answers: the state and
 * tooltip of a cell, and what a move, press, release or dialog answer sets off. Moves between
 * containers go to net.sent, while drops on the ground pass through safe_lock and are read with
 * LastGuarded. A bound item is held back until the player answers a question. The fixture's Move
 * leaves the count open by default, so that the keys held and the stack decide it.
 */
#include <string>

#include "host/services/devices.h"
#include "host/services/item_partners.h"
#include "sdk/modules/equip_suit_system.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int kCtrl = 0x11;
constexpr int kShift = 0x10;
constexpr ContainerId kSale{19};
constexpr ContainerId kGround{1001};

class CellHooks : public ItemTest {
protected:
    void SetUp() override {
        // The single bytes set in these definitions steer whether an item may be dropped on the
        // ground.
        potion = Define(Consumable(20100001).StackLimit(20).Set8(585, 1));
        sword = Define(Equipment(10100001).Position(5).Set8(764, 0).Set8(763, 1));
        mount = Define(Consumable(20300001).Set8(586, 0));
        Start({"CreateEquipSuit"});
    }

    // Without a count the handler works it out itself, which the tests of splitting and merging
    // rely on. A given count is passed as it is.
    int Move(Cell source, Cell target, int32_t count = CellMoveRecord::kNoCount) {
        return ui.Move({.source = source, .target = target, .count = count});
    }

    // The reference is bound when the fixture is constructed, before SetUp starts the client.
    host::InputState& input = client.Get<host::InputState>();
    int32_t potion = 0;
    int32_t sword = 0;
    int32_t mount = 0;
};

TEST_F(CellHooks, DescribesClosedAndFilledBagCells) {
    item_system.GetContainer(ContainerId::kBag)->Resize(40);
    CellStateRecord closed = CellState(BagCell(50));
    // The hook fills the record even where it returns 0, as the flags of this closed cell show.
    EXPECT_EQ(ui.Fire(HookId::kCellState, closed), 0);
    EXPECT_EQ(closed.flag_b, 1);
    EXPECT_EQ(closed.flag_a, 0);
    // Cell 40 is the first closed one and opens alone; cell 41 would open 40 as well, so its text
    // speaks of all the cells before it.
    EXPECT_EQ(Tooltip(BagCell(40)), "点击此处开启此背包格");
    EXPECT_EQ(Tooltip(BagCell(41)), "点击此处开启此格之前的所有背包格");

    PutInBag(2, potion, ItemRecord().Count(5)).SetAttribute(ItemAttribute::kReservedCount, 2);
    const CellStateRecord filled = CellState(BagCell(2));
    // The state shows the free units: 5 in the stack less 2 reserved.
    EXPECT_EQ(filled.count, 3);
    EXPECT_EQ(filled.item_kind, 1);
    EXPECT_EQ(filled.draggable, 1);
    EXPECT_TRUE(filled.FlagE());
}

TEST_F(CellHooks, DescribesTheCellsOfEachContainer) {
    // With three pet cells open, cell 0 holds an item, cell 2 is open and empty, and cells 3 and 4
    // are closed. The cases below expect three different descriptions.
    item_system.GetContainer(ContainerId::kPets)->Resize(3);
    Put({ContainerId::kPets, 0}, potion);
    PutInBag(5, potion);
    IEquipSuitSystem* presets = client.Find(keys::kEquipSuitSystem);
    // Shortcut cell 1 gets a preset, which makes it draggable, unlike the empty cell 0.
    presets->SetPresetKey(1, 3);
    // The result, then the flags that are set: a, b, draggable, e.
    const std::pair<Cell, std::string> cases[] = {
        {{ContainerId{12}, 0}, "1 ab"},
        {{ContainerId{1682}, 0}, "1 b"},
        {{ContainerId{1033}, 0}, "1 de"},
        {{ContainerId{66}, 0}, "1 abde"},
        {{ContainerId::kShortcutBar, 0}, "1 ae"},
        {{ContainerId::kShortcutBar, 1}, "1 abde"},
        {{ContainerId::kPets, 0}, "1 abe"},
        {{ContainerId::kPets, 2}, "1 b"},
        {{ContainerId::kPets, 3}, "1 abe"},
        {{ContainerId::kPets, 4}, "1 abe"},
        {{ContainerId{9}, 0}, "1 ae"},
        {{ContainerId{81}, 0}, "1 ae"},
        {{ContainerId{10}, 0}, "1 ab"},
        {{ContainerId{1960}, 0}, "1 b"},
        {{ContainerId{50}, 0}, "0 "},
        {BagCell(5), "1 abde"},
        {BagCell(6), "0 "},
        {{ContainerId::kBag, -1}, "0 "},
    };
    for (const auto& [cell, expected] : cases) {
        // Every case starts from a fresh record, so no flag is left over from the cell before.
        CellStateRecord record{.cell = cell};
        // Result and flags are joined into one text, so a failure shows the whole state at once.
        std::string described = std::to_string(ui.Fire(HookId::kCellState, record)) + " ";
        if (record.flag_a) described += 'a';
        if (record.flag_b) described += 'b';
        if (record.draggable) described += 'd';
        if (record.FlagE()) described += 'e';
        EXPECT_EQ(described, expected) << static_cast<int32_t>(cell.container) << ", " << cell.slot;
        EXPECT_EQ(record.flag_d, 0);
    }
}

TEST_F(CellHooks, DescribesCellsWithoutAnItemByTheirContainer) {
    const auto tip = [&](Cell cell) {
        TipRequest request{.cell = cell};
        // The x marks an untouched buffer: where it is still there afterwards, the hook wrote no
        // text.
        request.text[0] = 'x';
        const int result = ui.Fire(HookId::kCellTooltip, request);
        return std::to_string(result) + " " + Utf8(request.text);
    };
    auto& tips = client.Get<host::TipObjects>();
    EXPECT_EQ(tip({ContainerId{1204}, 0}), "1 x") << "no text without the object";
    tips.primary.text = Gbk("主");
    // A text longer than the buffer is cut: of the 5000 letters, 4095 arrive.
    tips.secondary.text = std::string(5000, 'a');
    EXPECT_EQ(tip({ContainerId{1204}, 0}), "1 主");
    // Container 84 reads the secondary object, while 1204 reads the primary one.
    EXPECT_EQ(tip({ContainerId{84}, 0}), "1 " + std::string(4095, 'a'));

    item_system.GetContainer(ContainerId::kPets)->Resize(3);
    EXPECT_EQ(tip({ContainerId::kPets, 3}), "1 此宠物栏尚未开启");
    EXPECT_EQ(tip({ContainerId::kPets, 1}), "1 可放入宠物");
    EXPECT_EQ(tip({ContainerId{9}, 0}), "1 x");
    EXPECT_EQ(tip({ContainerId{116}, 0}), "1 将物品拖放至此");
    // These containers leave the text alone and also return 0, whereas container 9 leaves it alone
    // but counts as handled.
    for (const int32_t silent : {67, 115, 50}) EXPECT_EQ(tip({ContainerId{silent}, 0}), "0 x") << silent;
    EXPECT_NE(tip({ContainerId{86}, 0}), "0 x") << "the sample item describes itself";
}

TEST_F(CellHooks, SplitsAStackByTheKeysHeld) {
    PutInBag(0, potion, ItemRecord().Count(5)).SetAttribute(ItemAttribute::kReservedCount, 2);
    input.keys_down = {kShift};
    EXPECT_EQ(Move(BagCell(0), BagCell(7)), 1);
    // Shift asks for a number instead of sending. The 3 is the free part of the stack of 5, and
    // the numbers after it include the source cell 0 and the target cell 7.
    EXPECT_THAT(Calls("UI.OnOpenNumInput"), ElementsAre("UI.OnOpenNumInput(3, 5, 1, 0, 1, 7, 0, 0)"));

    input.keys_down = {kCtrl};
    Move(BagCell(0), BagCell(7));
    input.keys_down = {};
    Move(BagCell(0), BagCell(7));
    // Ctrl moves a single unit. Without a key all the free units go, 5 less 2 reserved, and the
    // reserved ones stay behind.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 00 00 07 01000000"),
                                      StartsWithBytes("07 01 01 00 00 00 07 03000000")));
}

TEST_F(CellHooks, MergesStacksUpToTheirLimit) {
    PutInBag(0, potion, ItemRecord().Count(10));
    PutInBag(1, potion, ItemRecord().Count(15));
    Move(BagCell(0), BagCell(1));
    // The target holds 15 of at most 20, so only 5 of the 10 units move.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 01 00 00 00 01 05000000")));
}

TEST_F(CellHooks, MovesBetweenThePlayersContainers) {
    PutInBag(3, potion);
    Move(BagCell(3), {kSale, 2}, 1);
    // The third byte is the target container: 13 in hexadecimal is 19, the sale.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("07 01 13 00 03 00 02 01000000")));
}

TEST_F(CellHooks, MovesTheCountGivenLessTheLinkedUnits) {
    struct Case {
        int stack;
        int links;
        int32_t count;
        /// Null when nothing goes out.
        const char* sent;
    };
    // Linked units come off the count, but one unit still goes: 2 less 1 link sends 1, and 1 less
    // 1 link sends 1 as well. A count of 0 sends nothing.
    const Case cases[] = {
        {.stack = 1, .links = 0, .count = CellMoveRecord::kNoCount, .sent = "07 01 13 00 03 00 02 01000000"},
        {.stack = 3, .links = 0, .count = 0, .sent = nullptr},
        {.stack = 3, .links = 0, .count = 3, .sent = "07 01 13 00 03 00 02 03000000"},
        {.stack = 3, .links = 1, .count = 2, .sent = "07 01 13 00 03 00 02 01000000"},
        {.stack = 3, .links = 1, .count = 1, .sent = "07 01 13 00 03 00 02 01000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stack " << c.stack << ", links " << c.links << ", count " << c.count);
        // All the cases use the same cell and the same list of messages, so both are set anew each
        // time.
        net.sent.clear();
        PutInBag(3, potion, ItemRecord().Count(c.stack)).SetAttribute(ItemAttribute::kLinkCount, c.links);
        // The move counts as handled even when nothing is sent.
        EXPECT_EQ(Move(BagCell(3), {kSale, 2}, c.count), 1);
        if (c.sent) {
            EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes(c.sent)));
        } else {
            EXPECT_THAT(net.sent, IsEmpty());
        }
    }
}

TEST_F(CellHooks, CuesAPressWithThePreviewValueOfTheItemsLayout) {
    // The cue lies at 700 in both kinds of consumable and at 788 in equipment, whose 99 at 700
    // must be ignored. A pet gives 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {Define(Consumable(20100011).Set32(700, 11)), 11},
        {Define(Consumable(20100012).Type('G', 221).Set32(700, 12)), 12},
        {Define(Equipment(10100013).Set32(788, 13).Set32(700, 99)), 13},
        {Define(Pet(30100014)), 0},
    };
    for (const auto& [item_id, cue] : cases) {
        PutInBag(6, item_id);
        PressCell(BagCell(6));
        ReleaseCell(BagCell(6));
        // One press and one release are expected, told apart by the 2 and the 3 at the end. Taking
        // the calls clears them for the next item.
        EXPECT_THAT(TakeCalls("Event.Post(4200, 15"),
                    ElementsAre(testing::StartsWith("Event.Post(4200, 15, " + std::to_string(cue) + ", 2"),
                                testing::StartsWith("Event.Post(4200, 15, " + std::to_string(cue) + ", 3")))
            << item_id;
    }
}

TEST_F(CellHooks, ReportsTheEquipmentCellHeldPressedUntilItIsReleased) {
    PutInBag(2, potion);
    PutInBag(4, sword);
    ContainerId container = ContainerId::kNone;
    int32_t slot = 0;
    // With nothing held, the call returns false and also resets both outputs to -1, so old values
    // cannot be mistaken for a cell.
    EXPECT_FALSE(hub->GetPendingCell(&container, &slot));
    EXPECT_EQ(slot, -1);
    PressCell(BagCell(2));
    EXPECT_FALSE(hub->GetPendingCell(&container, &slot)) << "only equipment is held";
    PressCell(BagCell(4));
    EXPECT_TRUE(hub->GetPendingCell(&container, &slot));
    EXPECT_EQ(container, ContainerId::kBag);
    EXPECT_EQ(slot, 4);
    ReleaseCell(BagCell(4));
    EXPECT_FALSE(hub->GetPendingCell(&container, &slot));
    EXPECT_EQ(static_cast<int32_t>(container), -1);
}

TEST_F(CellHooks, AsksBeforeDestroyingABoundItemAndDropsOnYes) {
    PutInBag(4, potion, ItemRecord().Count(3).Bound());
    Move(BagCell(4), {kGround, 0}, 3);
    // The reminder is a question: nothing reaches the lock until its answer arrives.
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(55446, 0)"));
    EXPECT_THAT(safe_lock.guarded, IsEmpty());

    // The answer repeats the number of the question, and 1 stands for yes. The message then names
    // slot 4 and all 3 units.
    client.Send(events::kMessageBoxAnswer, 55446, 1);
    EXPECT_THAT(ByteView(LastGuarded()), StartsWithBytes("01 01 ff 04 03"));
}

TEST_F(CellHooks, DropsGoRoundThePlayerAndStartAgainOnceSheMoves) {
    PutInBag(4, potion, ItemRecord().Count(9));
    player.position = {1000, 1000};
    // The third place around the player is taken.
    client.Get<host::Ground>().is_free = [](Point place) { return place != Point{1055, 1073}; };
    const auto drop = [&] {
        Move(BagCell(4), {kGround, 0}, 1);
        const host::SentMessage sent = LastGuarded();
        // The dropped message holds the place as two 32-bit numbers at offsets 5 and 9.
        return Point{ByteView(sent).I32(5), ByteView(sent).I32(9)};
    };
    // The places lie 55 apart across and 73 down, beginning at one side of the player. The third,
    // at 1055, is taken, so the third drop goes on to the next row.
    EXPECT_EQ(drop(), (Point{945, 1073}));
    EXPECT_EQ(drop(), (Point{1000, 1073}));
    EXPECT_EQ(drop(), (Point{945, 1000}));

    // Every 200 ms a moving player has the places tried from the first again.
    player.states.states[PlayerState{29}];
    client.Frame(200);
    // The frame that completes the 200 ms does not restart the round yet, so this drop takes the
    // next place, the player's own. The following frame starts it again.
    EXPECT_EQ(drop(), (Point{1000, 1000}));
    client.Frame(1);
    EXPECT_EQ(drop(), (Point{945, 1073}));
}

TEST_F(CellHooks, DropsBesideAPlayerAtTheEndOfTheRangeWithinIt) {
    PutInBag(4, potion, ItemRecord().Count(9));
    // The first place would lie 55 below the least x and 73 above the greatest y. Both sums would
    // overflow, so each coordinate has to stop at its limit.
    player.position = {INT32_MIN, INT32_MAX};
    Move(BagCell(4), {kGround, 0}, 1);
    const host::SentMessage sent = LastGuarded();
    EXPECT_EQ((Point{ByteView(sent).I32(5), ByteView(sent).I32(9)}), (Point{INT32_MIN, INT32_MAX}));
}

TEST_F(CellHooks, KeepsAMountThatCannotBeDropped) {
    PutInBag(4, mount);
    Move(BagCell(4), {kGround, 0}, 1);
    // The notice takes the place of the drop, so no question is asked and nothing reaches the
    // lock.
    EXPECT_THAT(Calls("InfoSystem.ShowNotice"), SizeIs(1));
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
}

TEST_F(CellHooks, UsesTheCellOfAnAnsweredQuestion) {
    PutInBag(8, potion);
    // The answer carries the cell that the question was about, and a yes to this dialog code uses
    // the item in it.
    DialogAnswer answer{.style = BoxStyle::kYesNo, .answer = 1, .dialog_code = 29, .cell = BagCell(8)};
    EXPECT_EQ(ui.Fire(HookId::kDialogAnswer, &answer), 1);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 08 00 00 000000 00 00")));
}

TEST_F(CellHooks, SwapsThePresetsOfTwoShortcutCells) {
    IEquipSuitSystem* presets = client.Find(keys::kEquipSuitSystem);
    presets->SetPresetKey(0, 2);
    presets->SetPresetKey(1, 4);
    Move({ContainerId::kShortcutBar, 0}, {ContainerId::kShortcutBar, 1});
    // The first message names key 0 alone; then key 1 gets preset 2 and key 0 gets preset 4. The
    // module's own table is swapped as well, without waiting for a reply.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("06 00"), StartsWithBytes("05 01 29 02000000"),
                                      StartsWithBytes("05 00 29 04000000")));
    EXPECT_EQ(presets->FindPresetByKey(0), 4);
    EXPECT_EQ(presets->FindPresetByKey(1), 2);
}

TEST_F(CellHooks, ReadsNoGroundFlagsOfAKindThatHasNone) {
    // Both bytes are set, yet the drop is refused with a notice, because in this layout they are
    // not the flags that a consumable keeps there.
    const int32_t flying = Define(FlyingMount(60100001).Set8(586, 1).Set8(585, 1));
    PutInBag(5, flying);
    Move(BagCell(5), {kGround, 0}, 1);
    EXPECT_THAT(Calls("InfoSystem.ShowNotice"), SizeIs(1));
    EXPECT_THAT(Calls("RemindSystem"), IsEmpty());
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
}

}  // namespace
}  // namespace orvandel
