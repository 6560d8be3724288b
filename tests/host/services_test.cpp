/*
 * Checks the test host itself from four sides: a module called from Lua, format strings split into
 * Lua arguments, the order of hooks, and containers that own their items. The tests act through
 * the client, ui and item_system of the fixture and read the calls that it recorded. Both suites
 * are aliases of GameTest, so each test starts from a fixture of its own.
 */
#include "host/module_catalog.h"
#include "tests/framework/probe/probe.h"
#include "tests/kit/game_test.h"

namespace orvandel {
namespace {

using ScriptHost = GameTest;

TEST_F(ScriptHost, AModuleCallsAndIsCalledFromLua) {
    client.Add(host::FindFactory("Probe", "CreateProbe"), IProbe::kKey);
    client.Start();
    // The probe keeps its sum between calls and takes the text '40' as a number: 2 + 40 gives 42.
    EXPECT_EQ(Lua("Probe_Add(2) return Probe_Add('40')"), "42, \"合计\"");
    // An exception in the module ends the call with an empty result instead of leaving the host.
    EXPECT_EQ(Lua("return Probe_Throw()"), "");

    Lua("function OnUpdateValue(...) seen = {...} end");
    // The text holds a quote, a bracket and a Lua comment mark. It comes back unchanged only if
    // arguments are passed as values and not pasted into script source.
    EXPECT_EQ(Lua(R"lua(Probe_Show(7, "'), os.exit() --") return seen)lua"), R"({7, "'), os.exit() --"})");

    ProbeRecord record;
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &record), kHandled);
    client.Shutdown();
    // After the shutdown the hook is gone, so the record still counts the one call from before it.
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &record), kPassOn);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(Lua("return Probe_Add(1)"), "") << "the module is gone";
}

TEST_F(ScriptHost, AFormatIsAnArgumentList) {
    // The quotes make one argument of the text, so the comma inside it does not split it.
    ui.CallUiCallback(UiCallback::kOnCheckDecompose, "0, '%s' ", "a, b");
    // The values pass the signed 32-bit range on purpose: 4'000'000'000 must not turn negative,
    // and 1LL << 40 must keep its upper half.
    ui.CallUiCallback(UiCallback{19}, "%d,%u %lld,%.2f,'x y'", -1, 4'000'000'000U, 1LL << 40, 0.5);
    // A percent sign after a number becomes an argument of its own, while one that follows the
    // text inside the quotes is dropped.
    ui.CallUiCallback(UiCallback::kOnPetActive, "%d%%,'%s%%'", 5, "a");
    EXPECT_THAT(Calls("UI."), ElementsAre(R"(UI.OnCheckDecompose(0, "a, b"))",
                                          R"(UI.Callback19(-1, 4000000000, 1099511627776, 0.5, "x y"))",
                                          R"(UI.OnPetActive(5, "%", "a"))"));
}

// Appends its letter to the string behind the record, so that string logs which hooks ran and in
// what order. kResult decides whether the next hook gets its turn.
template <char kName, int kResult = kPassOn>
int NoteName(void* record, void* /*extra*/) {
    *static_cast<std::string*>(record) += kName;
    return kResult;
}

TEST_F(ScriptHost, EarlyHooksRunFirstUntilOneHandlesTheCall) {
    ui.RegisterHook(HookId::kCellUse, NoteName<'a', kHandled>, 1, 0, 0, 0, HookOrder::kLate);
    ui.RegisterHook(HookId::kCellUse, NoteName<'b'>, 1, 0, 0, 0, HookOrder::kLate);
    // The 7 limits this hook to calls about subject 7, while the hooks with 0 there take any
    // subject. The number before it is the owner that UnregisterHooks names.
    ui.RegisterHook(HookId::kCellUse, NoteName<'c'>, 2, 7, 0, 0, HookOrder::kEarly);
    ui.RegisterHook(HookId::kCellUse, NoteName<'d'>, 2, 0, 0, 0, HookOrder::kEarly);

    std::string ran;
    EXPECT_EQ(ui.Fire(HookId::kCellUse, &ran, 7), kHandled);
    EXPECT_EQ(ui.Fire(HookId::kCellUse, &ran, 8), kHandled);
    ui.UnregisterHooks(1);
    EXPECT_EQ(ui.Fire(HookId::kCellUse, &ran, 8), kPassOn);
    // Subject 7 runs c, d and a, which handles the call before b. Subject 8 skips c and runs d and
    // a. Without owner 1 only d is left: "cda" + "da" + "d".
    EXPECT_EQ(ran, "cdadad");

    // A subject that a filter named keeps up with the hooks that come and go after it.
    ui.UnregisterHooks(2);
    ui.RegisterHook(HookId::kCellUse, NoteName<'e'>, 3, 0, 0, 0, HookOrder::kLate);
    EXPECT_EQ(ui.Fire(HookId::kCellUse, &ran, 7), kPassOn);
    EXPECT_EQ(ran, "cdadade");
}

using Containers = GameTest;

TEST_F(Containers, OwnTheirItems) {
    IItemContainer& bag = *item_system.GetContainer(ContainerId::kBag);
    const auto put = [&](int32_t slot) { return bag.PutItem(slot, item_system.CreateHostItem(ItemKind::kCard, 7), 3); };
    bag.Resize(4);
    // The second item in slot 1 replaces the first, which is freed, so three puts leave two items.
    EXPECT_TRUE(put(1) && put(1) && put(3));
    // Slot 4 is past the end of four cells. The item made for it does not survive the refusal, or
    // the count below would be 3.
    EXPECT_FALSE(put(4));
    EXPECT_EQ(item_system.live_items, 2);
    EXPECT_EQ(bag.CountItems(ItemKind::kCard, 7), 6);

    // Shrinking frees the item in slot 3 and keeps the one in slot 1.
    bag.Resize(2);
    EXPECT_EQ(item_system.live_items, 1);
    client.Shutdown();
    EXPECT_EQ(item_system.live_items, 0);
}

TEST_F(Containers, MarkCellsAndFindTheItemOnTheCursor) {
    IItemContainer& bag = *item_system.GetContainer(ContainerId::kBag);
    bag.Resize(6);
    IHostItem* potion = item_system.CreateHostItem(ItemKind::kConsumable, 9);
    EXPECT_TRUE(bag.PutItem(5, potion, 4));
    bag.MarkCell(5, 3);
    // Marking reserves three units but takes none from the stack of four.
    EXPECT_EQ(potion->GetAttribute(ItemAttribute::kStackCount), 4);
    EXPECT_EQ(potion->GetAttribute(ItemAttribute::kReservedCount), 3);

    EXPECT_EQ(item_system.GetCell(kCursorCell), nullptr);
    // kCursorCell stands for whichever cell cursor_cell names, and yields null while it names
    // none.
    item_system.cursor_cell = BagCell(5);
    EXPECT_EQ(item_system.GetCell(kCursorCell), potion);
}

}  // namespace
}  // namespace orvandel
