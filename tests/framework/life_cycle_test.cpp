#include "framework/format.h"
#include "host/module_catalog.h"
#include "platform/files.h"
#include "platform/library.h"
#include "tests/framework/probe/probe.h"
#include "tests/kit/client_test.h"

namespace orvandel {
namespace {

class LifeCycle : public ClientTest {
protected:
    std::vector<EventId> Seen() const { return {probe.Seen().begin(), probe.Seen().end()}; }

    IProbe& probe = dynamic_cast<IProbe&>(client.Add(host::FindFactory("Probe", "CreateProbe"), IProbe::kKey));
};

TEST_F(LifeCycle, RunsFromFactoryToRelease) {
    EXPECT_EQ(client.Find(IProbe::kKey), &probe);
    EXPECT_EQ(FindNested(&client.manager, IProbe::kKey), &probe);

    client.Start();
    client.Frame(16);
    client.Frame(17);
    client.Stop();
    EXPECT_THAT(Seen(), ElementsAre(events::kAllModulesCreated, events::kModuleShutdown));
    EXPECT_EQ(probe.Elapsed(), 33);

    EXPECT_EQ(probe.Release(), 0);
    EXPECT_EQ(client.Find(IProbe::kKey), nullptr);
    EXPECT_EQ(client.Send(IProbe::kEcho, kHandled), kPassOn);
}

TEST_F(LifeCycle, TheLibraryReadsTheClientsClock) {
    client.kernel.SetTickCount(0xFFFFFFF0);
    client.Frame(20);
    EXPECT_EQ(probe.TickCount(), 4U);
}

TEST_F(LifeCycle, APostedEventWaitsForTheOutermostCall) {
    client.Call([&] {
        client.Send(IProbe::kRelay, 5);
        EXPECT_THAT(Seen(), ElementsAre(IProbe::kRelay));
    });
    EXPECT_THAT(Seen(), ElementsAre(IProbe::kRelay, IProbe::kEcho));
    EXPECT_THAT(Calls("Event."), ElementsAre("Event.Post(9000, 1, 5)"));
}

TEST_F(LifeCycle, TheSenderGetsOnlyAResultThatEndsTheDelivery) {
    EXPECT_EQ(probe.SendEvent(IProbe::kEcho, 2), 2);
    EXPECT_EQ(probe.SendToManager(IProbe::kEcho, 5), 0);
    EXPECT_EQ(probe.SendToKernel(probe.GetId(), IProbe::kEcho, 1), 1);
    EXPECT_EQ(probe.SendToKernel(probe.GetId() + 1, IProbe::kEcho, 1), 0);
    EXPECT_EQ(probe.SendEvent(IProbe::kEcho, -1), 0) << "the handler's exception stays in the library";
}

TEST_F(LifeCycle, AMissingPartnerIsASoftAssertion) {
    client.LeaveOut(keys::kScriptHost);
    client.Start();
    EXPECT_THAT(TakeCalls("ChannelLog."),
                ElementsAre(R"(ChannelLog.Write("MirewoodLog", "Assert File:Probe Line:7"))"));

    client.kernel.has_logs = false;
    client.Start();
    EXPECT_THAT(Calls("ChannelLog."), IsEmpty());
}

TEST(Loading, NamesWhatIsMissing) {
    EXPECT_THAT([] { host::FindFactory("Absent", "CreateProbe"); },
                testing::ThrowsMessage<std::runtime_error>("cannot load the library Absent"));
    EXPECT_THAT([] { host::FindFactory("Probe", "CreateAbsent"); },
                testing::ThrowsMessage<std::runtime_error>("the library Probe has no factory CreateAbsent"));
}

TEST(Loading, EachLibraryDeletesAnOversizedClientLog) {
    const TemporaryFolder folder;
    for (const char* name : {"Haversack", "Forgeworks", "Gatehouse", "Mainspring"}) {
        platform::WriteWholeFile("client.log", std::string(1'048'577, 'x'));
        const platform::Library library(Format("%s.dll", name));
        EXPECT_TRUE(library) << name;
        EXPECT_FALSE(platform::PathExists("client.log")) << name;
    }

    platform::WriteWholeFile("client.log", std::string(1'048'576, 'x'));
    LogInit();
    EXPECT_TRUE(platform::PathExists("client.log"));
}

}  // namespace
}  // namespace orvandel
