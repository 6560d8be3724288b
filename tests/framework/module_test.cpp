#include "framework/module.h"

#include <sstream>

#include "framework/factory.h"
#include "framework/format.h"
#include "tests/kit/client_test.h"

namespace orvandel {
namespace {

class ISample : public IModule, public IEventListener {};

/// Each handler notes its letter and gives the event's parameter of the same place.
class CSample : public TModule<CSample, ISample> {
public:
    static EventMapDesc BaseMap() {
        static constexpr EventMapEntry kRows[] = {On<&CSample::Third>({8, 8})};
        return {kRows};
    }

    static EventMapDesc EventMap() {
        static constexpr EventMapEntry kRows[] = {
            On<&CSample::First>({7, 1}),
            On<&CSample::Second>({7, 1}),
            On<&CSample::Third>({7, 0}),
            On<&CSample::Third>({0, 9}),
        };
        return {kRows, BaseMap};
    }

    static HookEntry CountingHook() { return Hook<&CSample::part_, &Part::Count>(HookId::kCellCursor); }

    int Init(IClientKernel* kernel, IModuleManager* manager) override {
        return refuses_to_start ? -1 : TModule::Init(kernel, manager);
    }

    struct Part {
        int Count(int& record, const int* step) const { return record += *step; }
    };

    static inline bool refuses_to_start = false;
    std::string ran;
    std::unique_ptr<Part> part_;

private:
    int First(const HostEvent& event) { return ran += 'a', event.p1.Int(); }
    int Second(const HostEvent& event) { return ran += 'b', event.p2.Int(); }
    int Third(const HostEvent& event) { return ran += 'c', event.p3.Int(); }
};

class RecordingDispatcher final : public IEventDispatcher {
public:
    void AddListener(EventId event, int32_t module_id, IEventListener* /*listener*/) override {
        calls += Format("+%d,%d:%d ", event.type, event.subtype, module_id);
    }
    void RemoveListener(EventId event, int32_t module_id) override {
        calls += Format("-%d,%d:%d ", event.type, event.subtype, module_id);
    }

    std::string calls;
};

TEST(EventMap, RunsMatchingRowsUntilOneEndsTheDelivery) {
    struct Case {
        HostEvent event;
        const char* ran;
        int result;
    };
    const Case cases[] = {
        {{.id = {7, 1}, .p3 = 5}, "abc", 5},
        {{.id = {7, 1}, .p1 = 5}, "abc", 0},
        {{.id = {7, 1}, .p1 = 2, .p2 = 1}, "a", 2},
        {{.id = {7, 1}, .p2 = 1}, "ab", 1},
        {{.id = {7, 2}}, "c", 0},
        {{.id = {3, 9}}, "c", 0},
        {{.id = {3, 1}}, "", 0},
        {{.id = {8, 8}, .p3 = 1}, "", 0},
    };
    for (const Case& test : cases) {
        CSample sample;
        EXPECT_EQ(sample.OnEvent(&test.event), test.result);
        EXPECT_EQ(sample.ran, test.ran);
    }
}

TEST(EventMap, SubscribesEveryRowAndThenTheBaseMap) {
    CSample sample;
    RecordingDispatcher dispatcher;
    EXPECT_EQ(sample.Subscribe(&dispatcher), 0);
    sample.SetId(4);
    EXPECT_EQ(sample.Unsubscribe(&dispatcher), 0);
    EXPECT_EQ(dispatcher.calls, "+7,1:-1 +7,1:-1 +7,0:-1 +0,9:-1 +8,8:-1 -7,1:4 -7,1:4 -7,0:4 -0,9:4 -8,8:4 ");
    EXPECT_EQ(sample.Subscribe(nullptr), -1);
    EXPECT_EQ(sample.Unsubscribe(nullptr), -1);
}

TEST(Hook, DoesNothingWithoutItsModulePartOrRecord) {
    const HookFunction hook = CSample::CountingHook().function;
    int record = 1;
    int step = 2;
    EXPECT_EQ(hook(&record, &step), 0);
    CSample sample;
    EXPECT_EQ(hook(&record, &step), 0);
    sample.part_ = std::make_unique<CSample::Part>();
    EXPECT_EQ(hook(nullptr, &step), 0);
    EXPECT_EQ(hook(&record, &step), 3);
}

using Module = ClientTest;

TEST_F(Module, WithoutAnIdIsDestroyedByItsRelease) {
    IModule* module = CreateModule<CSample>(&client.kernel, &client.manager, nullptr);
    EXPECT_EQ(module, CSample::Instance());
    EXPECT_STREQ(module->GetName(), "");
    EXPECT_EQ(module->GetId(), -1);
    EXPECT_EQ(module->GetVersion(), 256);
    module->Release();
    EXPECT_EQ(CSample::Instance(), nullptr);
}

TEST_F(Module, ThatRefusesToStartIsDestroyed) {
    CSample::refuses_to_start = true;
    EXPECT_EQ(CreateModule<CSample>(&client.kernel, &client.manager, "Sample"), nullptr);
    EXPECT_EQ(CSample::Instance(), nullptr);
    CSample::refuses_to_start = false;
}

TEST_F(Module, ReportsAMissingHostObject) {
    CSample sample;
    EXPECT_EQ(sample.PostToKernel(1, {7, 1}), -1);
    EXPECT_EQ(sample.SendToKernel(1, {7, 1}), -1);

    sample.Init(&client.kernel, nullptr);
    client.kernel.has_registry = false;
    EXPECT_EQ(sample.PostToManager({7, 1}), -1);
    EXPECT_EQ(sample.SendToManager({7, 1}), -1);
    EXPECT_EQ(sample.PostEvent({7, 1}), -1);
    EXPECT_EQ(sample.SendEvent({7, 1}), -1);
    EXPECT_EQ(sample.SendSizedEvent(kEveryListener, {7, 1}, 0), -1);
    EXPECT_THAT(Calls("Event."), IsEmpty());
}

TEST(Singleton, ReportsTheSecondOfTwoDestructions) {
    std::stringbuf report;
    AssertionStream().rdbuf(&report);
    {
        const CSample first;
        const CSample second;
        EXPECT_EQ(CSample::Instance(), &second);
    }
    AssertionStream().rdbuf(nullptr);
    EXPECT_EQ(report.str(), "ASSERT Detected:\n  expression is: m_pSingleton\n  file = kernel\n  line=1208\n\n");
}

}  // namespace
}  // namespace orvandel
