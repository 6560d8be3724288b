/*
 * Checks equipment presets: filling the preview, saving, renaming, loading from the server's list,
 * equipping, and binding to shortcut keys. Tests act through Lua calls, drags and cell uses, and
 * PresetList plays the server's side. A preset stores guids, so an item has to be in the bag or
 * worn before a listed preset can show or equip it. Outgoing messages are compared as hex through
 * PresetRequests; their first byte is the operation, 22 to save, 23 to equip and 24 to rename, and
 * the list arrives under 25.
 */
#include "host/services/effects.h"
#include "host/services/ui_control.h"
#include "sdk/modules/equip_suit_system.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr ContainerId kPreview{67};
constexpr ContainerId kPresetBar{69};
constexpr int32_t kSword = 10100001;
constexpr int32_t kHelmet = 10300001;

/// The server's list of presets: each entry an index, a name and the items.
Bytes PresetList(
    std::initializer_list<std::tuple<int, std::string_view, std::vector<std::pair<int, uint64_t>>>> presets,
    int count = -1) {
    // The count normally follows from the entries; a value of 0 or more replaces it, so a test can
    // announce more than the body holds.
    Bytes body = Bytes().Put16(0).Put8(8).Put32(0x25).Put8(count >= 0 ? count : static_cast<int>(presets.size()));
    for (const auto& [index, name, items] : presets) {
        // Entries have a fixed size whatever they hold: the name from byte 1, the item count at
        // 33, then 13 bytes an item for position, id and guid. The 281 bytes have room for 34 + 19
        // * 13, nineteen items.
        Bytes record(281);
        record.Set8(0, index).SetText(1, name).Set8(33, static_cast<int>(items.size()));
        size_t at = 34;
        for (const auto& [position, guid] : items) {
            record.Set8(at, position).Set32(at + 1, position == 0 ? kSword : kHelmet).Set64(at + 5, guid);
            at += 13;
        }
        body.PutBytes(record);
    }
    return body;
}

class Presets : public ItemTest {
protected:
    void SetUp() override {
        Define(Equipment(kSword).Name("剑").Position(0));
        Define(Equipment(kHelmet).Name("盔").Position(2));
        Start({"CreateEquipSuit", "CreateEquipOther"});
        presets = client.Find(keys::kEquipSuitSystem);
    }

    /// The preset messages sent so far, without the zeros at their end.
    std::vector<std::string> PresetRequests() const {
        // Cutting the zeros keeps the expected strings short, but it also means that a message's
        // full length is not compared here.
        std::vector<std::string> sent;
        for (const auto& message : net.sent) {
            size_t size = message.bytes.size();
            while (size > 0 && message.bytes[size - 1] == 0) --size;
            sent.push_back(host::Hex(ByteView(message.bytes.data(), size)));
        }
        return sent;
    }

    IEquipSuitSystem* presets = nullptr;
};

TEST_F(Presets, SavesWhatThePreviewShows) {
    IHostItem& sword = Put({ContainerId::kEquipped, 0}, kSword, EquipRecord().Guid(0x11));
    PutInBag(4, kHelmet, EquipRecord().Guid(0x22));
    Lua("lua_Suit_CopyEquipmentToPreview()");
    ASSERT_NE(ItemAt({kPreview, 0}), nullptr);
    EXPECT_EQ(ItemAt({kPreview, 0})->GetGuid(), sword.GetGuid());
    DragCell(BagCell(4), {kPreview, 2});
    ASSERT_NE(ItemAt({kPreview, 2}), nullptr) << "a bag item in its own position";

    net.sent.clear();
    Lua("lua_Suit_SavePreset()");
    // After 22 and the preset's index 00 come 32 zero bytes for the empty name and the count 02.
    // Each item is position, id and guid, lowest byte first: 211d9a00 is 10100001. The last guid
    // shows as a bare 22 because its zeros are cut.
    EXPECT_THAT(PresetRequests(), ElementsAre("2200" + std::string(64, '0') +
                                              "02"
                                              "00"
                                              "211d9a00"
                                              "1100000000000000"
                                              "02"
                                              "612a9d00"
                                              "22"));
}

TEST_F(Presets, AnEmptyPresetIsSavedWithoutItems) {
    Lua("lua_Suit_SelectPreset(3) lua_Suit_SavePreset()");
    EXPECT_THAT(PresetRequests(), ElementsAre("2203"));
}

TEST_F(Presets, RenamesAPresetSavingItFirstWhenItWasNeverSaved) {
    Lua("lua_Suit_RenamePreset('12345678901234567')");
    EXPECT_THAT(net.sent, IsEmpty()) << "17 bytes are too many";
    Lua("lua_Suit_SelectPreset(1) lua_Suit_RenamePreset('1234567890123456')");
    // Preset 1 was never saved, so a save goes out before the rename. Sixteen bytes just fit the
    // name.
    EXPECT_THAT(PresetRequests(), ElementsAre("2201", "2401" + host::Hex(Bytes().PutText(16, "1234567890123456"))));
    net.sent.clear();
    Lua("lua_Suit_RenamePreset('abc')");
    EXPECT_THAT(PresetRequests(), ElementsAre("2401616263")) << "saved by now";

    Lua("lua_Suit_SelectPreset(4)");
    // Another preset is selected when the reply comes, to show that the new name goes to preset 1
    // and not to the current selection. The save that follows then carries abc.
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(8).Put32(0x24));
    Lua("lua_Suit_SelectPreset(1) lua_Suit_SavePreset()");
    EXPECT_THAT(PresetRequests().back(), StartsWith("2201616263")) << "the reply names the preset that was renamed";
}

TEST_F(Presets, TakesThePresetsFromTheServersList) {
    PutInBag(0, kSword, EquipRecord().Guid(0x11));
    PutInBag(1, kHelmet, EquipRecord().Guid(0x22));
    client.Deliver(MessageId::kItem,
                   PresetList({{0, "猎装", {{0, 0x11}, {2, 0x22}}}, {7, "x", {}}, {2, "", {{0, 0x11}}}}));
    Lua("lua_Suit_SelectPreset(0)");
    ASSERT_NE(ItemAt({kPreview, 2}), nullptr);
    EXPECT_EQ(ItemAt({kPreview, 2})->GetGuid(), 0x22u);
    // The label counts from 1, so index 0 reads 套装1; without a name, as for index 2 below, the
    // colon is dropped too.
    EXPECT_EQ(Tooltip({kPresetBar, 0}), "/C03套装1：猎装/C00\n点击切换到套装1");

    // Leaves out the sword that preset 0 had before, which would stay in the preview if the lists
    // were merged.
    client.Deliver(MessageId::kItem, PresetList({{0, "猎装", {{2, 0x22}}}}));
    Lua("lua_Suit_SelectPreset(0)");
    EXPECT_EQ(ItemAt({kPreview, 0}), nullptr) << "a listed preset replaces its items";
    EXPECT_EQ(Tooltip({kPresetBar, 2}), "/C03套装3/C00\n点击切换到套装3");

    client.Deliver(MessageId::kItem, PresetList({{1, "y", {{0, 0x11}}}}, 9));
    Lua("lua_Suit_SelectPreset(1)");
    EXPECT_NE(ItemAt({kPreview, 0}), nullptr) << "a count beyond the body reads what is there";
}

TEST_F(Presets, ATooltipCallWithoutARecordIsTaken) {
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, nullptr), kHandled);
}

TEST_F(Presets, FindsAnItemByItsIdAmongTheWornItemsAndInTheBag) {
    Put({ContainerId::kEquipped, 4}, kSword, EquipRecord().Guid(0x11));
    PutInBag(9, kSword, EquipRecord().Guid(0x11));
    PutInBag(3, kHelmet, EquipRecord().Guid(0x22));
    ContainerId container{};
    int32_t owner = -1;
    int32_t slot = -1;
    // The same guid lies in both places, so the last argument decides: true looks at worn items
    // before the bag, false at the bag alone.
    EXPECT_TRUE(presets->FindItemById(0x11, &container, &owner, &slot, true));
    EXPECT_EQ(container, ContainerId::kEquipped) << "what is worn comes first";
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(owner, 0);
    EXPECT_TRUE(presets->FindItemById(0x11, &container, &owner, &slot, false));
    EXPECT_EQ(container, ContainerId::kBag);
    EXPECT_EQ(slot, 9);
    EXPECT_TRUE(presets->HasItemById(0x22));
    slot = -1;
    EXPECT_FALSE(presets->FindItemById(0x33, &container, &owner, &slot, true));
    EXPECT_EQ(slot, -1) << "a miss writes nothing";
    EXPECT_FALSE(presets->HasItemById(0x33));
}

TEST_F(Presets, EquipsOnlyWhatTheBagHoldsAndCanBeWorn) {
    PutInBag(5, kSword, EquipRecord().Guid(0x11));
    IHostItem& linked = PutInBag(6, kHelmet, EquipRecord().Guid(0x22));
    client.Deliver(MessageId::kItem, PresetList({{3, "", {{0, 0x11}, {2, 0x22}, {2, 0x33}}}}));
    // Of the three items, 0x22 is linked and so cannot be worn, and 0x33 is nowhere. The request
    // therefore names slot 5 alone and ends with the preset's index 3.
    linked.SetAttribute(ItemAttribute::kLinkCount, 1);
    Lua("lua_Suit_SelectAndEquipPreset(3)");
    EXPECT_THAT(PresetRequests(), ElementsAre("2301050000"
                                              "03"));
}

TEST_F(Presets, BindsPresetsToShortcutsAndEquipsThemByKey) {
    PutInBag(5, kSword, EquipRecord().Guid(0x11));
    client.Deliver(MessageId::kItem, PresetList({{2, "", {{0, 0x11}}}, {3, "", {}}}));
    presets->SetPresetKey(7, 3);
    // Two presets may share a key; a second binding does not push out the first, and kNoPreset
    // later frees them both.
    presets->SetPresetKey(7, 2);
    EXPECT_EQ(presets->FindPresetByKey(7), 2) << "the lower index";
    EXPECT_EQ(presets->FindPresetByKey(-1), -1) << "a negative key is no key";
    EXPECT_EQ(presets->FindPresetByKey(32), -1);

    // Key 8 has no preset, so nothing is sent.
    EXPECT_EQ(presets->EquipPresetByKey(8), 1);
    EXPECT_THAT(net.sent, IsEmpty());
    UseCell({ContainerId::kShortcutBar, 7});
    EXPECT_THAT(PresetRequests(), ElementsAre("2301050000"
                                              "02"));

    presets->SetPresetKey(7, IEquipSuitSystem::kNoPreset);
    EXPECT_EQ(presets->FindPresetByKey(7), -1) << "both are free";
    presets->SetPresetKey(9, 2);
    DragCell(BagCell(5), {ContainerId::kShortcutBar, 9});
    EXPECT_EQ(presets->FindPresetByKey(9), -1) << "whatever is dropped onto its cell unbinds it";
}

TEST_F(Presets, WhileThePresetPanelTakesItemsNoEquipmentIsTakenOff) {
    Put({ContainerId::kEquipped, 0}, kSword, EquipRecord().Guid(0x11));
    // Option 1 is the panel taking items; using a worn item then sends no request to take it off.
    Lua("lua_Suit_SetOption(1)");
    UseCell({ContainerId::kEquipped, 0});
    EXPECT_THAT(net.sent, IsEmpty());
    Lua("lua_Suit_SetOption(0)");
    UseCell({ContainerId::kEquipped, 0});
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("04 01 00 ff 00")));
}

TEST_F(Presets, AnUnboundItemWaitsForTheServerToBindIt) {
    // Byte 90 is the mark that made the bind question appear in the equipment tests; the item is
    // not bound yet, so the panel asks before it places it.
    PutInBag(3, kSword, EquipRecord().Guid(0x11).Set8(90, 1));
    Lua("lua_Suit_SetOption(1)");
    EXPECT_EQ(UseCell(BagCell(3)), kHandled);
    EXPECT_EQ(presets->GetItemCheckResult(), 1);
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowText(1, 20150, 10100001)"));
    EXPECT_EQ(ItemAt({kPreview, 0}), nullptr);

    client.Send(events::kMessageBoxAnswer, 20150, 1);
    EXPECT_THAT(LastRequest(), StartsWithBytes("08 01ff0301 00")) << "the hub's yes asks the server to bind it";
    // A refusal, 51000, is shown as a message, and the item goes on waiting: the success below
    // still places it.
    client.Deliver(MessageId::kEquipOp, Bytes().Put16(51000).Put8(8));
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(51000, 0)"));

    // The reply does not change the item, so the test marks it bound itself before the second
    // answer arrives.
    ItemAt(BagCell(3))->GetInstanceRecord().Set8(15, 1);
    client.Deliver(MessageId::kEquipOp, Bytes().Put16(0).Put8(8));
    ASSERT_NE(ItemAt({kPreview, 0}), nullptr) << "bound by now, it is placed";
    EXPECT_EQ(presets->GetItemCheckResult(), 0);
}

TEST_F(Presets, TurnsThePreviewFigure) {
    PutInBag(3, kSword, EquipRecord().Guid(0x11).Grade(1));
    DragCell(BagCell(3), {kPreview, 0});
    EXPECT_THAT(Calls("Model.PutOn"), ElementsAre("Model.PutOn(10100001, 0)"));
    EXPECT_THAT(Calls("Cohort.ActorMgr.CreateActor"), ElementsAre("Cohort.ActorMgr.CreateActor(9001, 2, 1001, 0, 0)"));

    auto& control = ui.Control("suit avatar");
    control.rect = {100, 200, 80, 120};
    DrawRecord draw{.kind = DrawKind::kPresetPreview};
    const auto turns = [&] {
        client.trace.Clear();
        ui.Fire(HookId::kWindowMessage, &draw, static_cast<int32_t>(DrawKind::kPresetPreview),
                static_cast<IUiControl*>(&control));
        return Calls("Model.");
    };
    // The figure stands at the middle of the control's lower edge: 100 + 80 / 2 = 140 and 200 +
    // 120 = 320. Place and turn go back to 0 after the render.
    EXPECT_THAT(turns(), ElementsAre("Model.SetPlace(140, 320)", "Model.SetTurn(90)", "Model.Render(90)",
                                     "Model.SetPlace(0, 0)", "Model.SetTurn(0)"));
    // Mode 0 sets the angle and mode 1 adds to it: 10 - 30 = -20, which is drawn as 340.
    Lua("lua_Suit_SetPreviewAngle(0, 10) lua_Suit_SetPreviewAngle(1, -30)");
    EXPECT_THAT(turns(), Contains("Model.Render(340)"));
    Lua("lua_Suit_SetPreviewAngle(0, 45)");
    EXPECT_THAT(turns(), Contains("Model.Render(45)"));
    // The sum wraps at 32 bits rather than overflowing.
    Lua("lua_Suit_SetPreviewAngle(0, 2147483647) lua_Suit_SetPreviewAngle(1, 360)");
    // 2147483647 + 360 wraps to -2147483289, and its remainder by 360 keeps the sign: -129.
    EXPECT_THAT(turns(), Contains("Model.Render(-129)"));
}

TEST_F(Presets, LabelsItsCellsWithTheNameOrTheNumber) {
    client.Deliver(MessageId::kItem, PresetList({{0, "ab", {}}, {1, "", {}}}));
    const auto label = [&](int preset) {
        client.trace.Clear();
        DrawCell({kPresetBar, preset});
        return Calls("Display.DrawText");
    };
    // Centred on the name, two pixels left; a number half a digit further.
    EXPECT_THAT(label(0), ElementsAre(StartsWith("Display.DrawText(110, 219, 24, 12, \"ab\"")));
    // One character instead of two moves the start from 110 to 113.
    EXPECT_THAT(label(1), ElementsAre(StartsWith("Display.DrawText(113, 219, 24, 12, \"2\"")));
}

TEST_F(Presets, LabelsACellAtTheEdgesOfTheCoordinatesThere) {
    client.Deliver(MessageId::kItem, PresetList({{0, "ab", {}}}));
    client.trace.Clear();
    // The label starts left of the cell's middle, which here would fall below the smallest
    // coordinate, so it stays at that value. At the other edge it lands 7 below the largest.
    ui.Draw({.rect = {INT32_MIN, INT32_MIN, -1, -1}, .cell = {kPresetBar, 0}});
    ui.Draw({.rect = {INT32_MAX, INT32_MAX, 1, 1}, .cell = {kPresetBar, 0}});
    EXPECT_THAT(Calls("Display.DrawText"),
                ElementsAre(StartsWith("Display.DrawText(-2147483648, -2147483648, 24, 12, \"ab\""),
                            StartsWith("Display.DrawText(2147483640, ")));
}

TEST_F(Presets, APresetDraggedToTheShortcutBarIsEquippedByItsHotkey) {
    PutInBag(5, kSword, EquipRecord().Guid(0x11));
    client.Deliver(MessageId::kItem, PresetList({{2, "", {{0, 0x11}}}}));
    DragCell({kPresetBar, 2}, {ContainerId::kShortcutBar, 5});
    EXPECT_EQ(presets->FindPresetByKey(5), 2);

    net.sent.clear();
    // Cells count from 0 and keys from 1, so the key 6 uses cell 5.
    client.Send(events::kKeyPressed, '6', 0);
    EXPECT_THAT(PresetRequests(), Contains("2301050000"
                                           "02"));
}

}  // namespace
}  // namespace orvandel
