#include "host/program/playthrough.h"

#include "host/module_catalog.h"
#include "platform/files.h"
#include "tests/framework/probe/probe.h"
#include "tests/kit/client_test.h"

namespace orvandel {
namespace {

class Playthrough : public ClientTest {
protected:
    Playthrough() { client.Add(host::FindFactory("Probe", "CreateProbe"), IProbe::kKey); }

    /// Plays the script, and gives the error that stopped it, or nothing.
    std::string Play(std::string_view script) {
        EXPECT_TRUE(platform::WriteWholeFile("play.lua", script));
        std::string error;
        playthrough.Play("play.lua", error);
        return error;
    }

    host::Playthrough playthrough{client, {}};
};

TEST_F(Playthrough, DrivesTheModulesAndChecksWhatTheyDid) {
    EXPECT_EQ(Play(R"lua(
        game.start()
        game.frame(10, 3)
        game.check(game.event(9000, 1, 1) == 1, "a handled event gives its result")
        game.check(game.event(9000, 1, 7) == 7, "a check that fails")
        game.check(#game.calls("GameUI.RegisterLuaFunction") == 3, "the probe registers three functions")
        game.check(Probe_Add(2) == 2, "its functions are globals")
        game.shutdown()
    )lua"),
              "");
    EXPECT_THAT(playthrough.Failures(), ElementsAre("a check that fails"));
    EXPECT_EQ(client.Find(IProbe::kKey), nullptr);
}

TEST_F(Playthrough, StopsWithTheLineOfAScriptError) {
    EXPECT_EQ(Play("game.start()\ngame.load('NoSuchLibrary')\n"),
              "play.lua:2: NoSuchLibrary is no library or factory of this game");
    EXPECT_EQ(Play("game.start(\n"), "play.lua:2: unexpected symbol near '<eof>'");
    std::string error;
    EXPECT_FALSE(playthrough.Play("missing.lua", error));
    EXPECT_EQ(error, "cannot read the playthrough missing.lua");
}

TEST_F(Playthrough, TakesBinaryBodiesAndUtf8Texts) {
    EXPECT_EQ(Play(R"lua(
        game.start()
        game.row("Tables\\rows.bin", "\1\0\0\0\255")
        local answer = game.message(123, "\0\1\2")
        game.check(answer == 0, "nobody takes message 123")
        game.check(("合计"):len() == 4, "texts reach the modules in GBK")
    )lua"),
              "");
    EXPECT_THAT(playthrough.Failures(), IsEmpty());
}

TEST_F(Playthrough, FindsCallsByAPrefixWithChineseText) {
    EXPECT_EQ(Play(R"lua(
        game.start()
        game.clear()
        Probe_Show(1, "商会")
        local shown = game.calls("UI.OnUpdateValue")
        game.check(#shown == 1 and shown[1]:find("商会", 1, true) ~= nil, "the calls come back in GBK")
        game.check(#game.calls(shown[1]) == 1, "a whole line finds itself")
        game.check(#game.calls('UI.OnUpdateValue(1, "商') == 1, "a prefix with a Chinese character")
        game.check(#game.calls('UI.OnUpdateValue(1, "商场') == 0, "a prefix that the line does not begin with")
    )lua"),
              "");
    EXPECT_THAT(playthrough.Failures(), IsEmpty());
}

}  // namespace
}  // namespace orvandel
