#include "host/services/network.h"
#include "tests/kit/game_test.h"

namespace orvandel {
namespace {

constexpr EventId kSample{7, 1};

/// A listener that notes its name in a shared log and gives the result that it has been told.
class Listener final : public IEventListener {
public:
    Listener(std::string& log, char name) : log_(log), name_(name) {}

    int Subscribe(IEventDispatcher* /*dispatcher*/) override { return 0; }
    int Unsubscribe(IEventDispatcher* /*dispatcher*/) override { return 0; }
    int OnEvent(const HostEvent* event) override {
        log_ += name_;
        last = *event;
        return result;
    }

    int result = kPassOn;
    HostEvent last;

private:
    std::string& log_;
    char name_;
};

class Delivery : public GameTest {
protected:
    /// Listeners a to d, created in that order, each listening to `event`; b has a second row that matches it.
    void Listen(EventId event) {
        for (Listener& listener : listeners)
            client.dispatcher.AddListener(event, ids[&listener - listeners], &listener);
        client.dispatcher.AddListener({event.type, 0}, ids[1], &listeners[1]);
    }

    std::string log;
    Listener listeners[4] = {{log, 'a'}, {log, 'b'}, {log, 'c'}, {log, 'd'}};
    const int32_t ids[4] = {client.manager.NewId(), client.manager.NewId(), client.manager.NewId(),
                            client.manager.NewId()};
};

TEST_F(Delivery, ReachesEachListenerOnceInCreationOrderUntilOneEndsIt) {
    struct Case {
        EventId event;
        int results[4];
        const char* reached;
        int result;
    };
    const Case cases[] = {
        {{7, 1}, {0, 5, 0, 0}, "abcd", 0},
        {{8, 1}, {0, 2, 1, 0}, "ab", 2},
        {{9, 1}, {0, 0, 1, 0}, "abc", 1},
        // Both card panels claim the item lock's state, and both need it.
        {events::kSafeLockState, {1, 0, 2, 0}, "abcd", 2},
    };
    for (const Case& test : cases) {
        log.clear();
        for (int i = 0; i < 4; ++i) listeners[i].result = test.results[i];
        Listen(test.event);
        // The sender is one of the listeners, and hears its own event.
        EXPECT_EQ(client.registry.SendEvent(ids[0], test.event, 1, 2, 3, 4), test.result);
        EXPECT_EQ(log, test.reached) << test.event.type;
    }
}

TEST_F(Delivery, APostedEventWaitsForTheOutermostCallUnlessItsPosterNeedsItNow) {
    Listen(kSample);
    Listen(events::kItemMoved);
    Listen(events::kEquipOpRequest);
    listeners[0].result = 2;
    client.Call([&] {
        client.Call([&] { EXPECT_EQ(client.registry.PostEvent(ids[3], kSample, 1, 2, 3, 4, 5), 0); });
        EXPECT_EQ(log, "");
        // The item hub's move check reads the answer, and an equipment request points into the poster's stack.
        EXPECT_EQ(client.registry.PostEvent(ids[3], events::kItemMoved, 1, 2, 3, 4, 0), 2);
        EXPECT_EQ(client.registry.PostEvent(ids[3], events::kEquipOpRequest, 11, &log, 0, 0, 0), 2);
        EXPECT_EQ(log, "aa");
    });
    EXPECT_EQ(log, "aaa");
    EXPECT_EQ(listeners[0].last.id, kSample);
    EXPECT_EQ(listeners[0].last.p5.Int(), 5);
}

TEST_F(Delivery, TheItemLockCopiesARequestAndAnswersAQuestionWithAnEvent) {
    Listen(events::kSafeLockPermitted);
    std::vector<uint8_t> buffer = {1, 2, 3};
    EXPECT_NE(safe_lock.GuardedSend(GuardCode{7}, MessageId{22}, {buffer.data(), buffer.size()}, 1, -1, -1), 0);
    buffer[0] = 9;
    EXPECT_EQ(host::Hex(LastGuarded()), "010203");

    client.Call([&] { EXPECT_NE(safe_lock.GuardedSend(GuardCode{24}, MessageId{0}, {}, 0, 0, -1), 0); });
    EXPECT_EQ(log, "abcd");
    EXPECT_EQ(listeners[0].last.p1.Int(), 24);

    safe_lock.accepts = false;
    EXPECT_EQ(safe_lock.GuardedSend(GuardCode{7}, MessageId{22}, {buffer.data(), buffer.size()}, 1, -1, -1), 0);
    EXPECT_EQ(safe_lock.guarded.size(), 1U);
}

TEST_F(Delivery, AMessageBoxComesBackWithItsValuesAroundTheAnswer) {
    static DialogAnswer seen;
    ui.RegisterHook(
        HookId::kDialogAnswer,
        [](void* record, void* /*extra*/) {
            seen = *static_cast<DialogAnswer*>(record);
            return kHandled;
        },
        1, 0, 0, 0, HookOrder::kEarly);
    ui.ShowMessageBox(
        {.style = BoxStyle::kYesNo, .ui_code = 24, .dialog_code = 24, .cell = {ContainerId{1}, 5}, .value = 9});
    EXPECT_EQ(ui.Answer(DialogAnswer::kYes), kHandled);
    EXPECT_EQ(seen.style, BoxStyle::kYesNo);
    EXPECT_EQ(seen.answer, DialogAnswer::kYes);
    EXPECT_EQ(seen.dialog_code, 24);
    EXPECT_EQ(seen.cell, (Cell{ContainerId{1}, 5}));
    EXPECT_EQ(seen.value, 9);
}

}  // namespace
}  // namespace orvandel
