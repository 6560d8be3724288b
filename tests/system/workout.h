#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "host/program/playthrough.h"
#include "host/services/script_host.h"
#include "tests/kit/client_test.h"

// The whole game, driven the way a careless UI and a client with parts missing would drive it.
namespace orvandel {

/// The objects of the stand-in client that the libraries have made and not yet given back.
struct LiveObjects {
    int items = 0;
    int images = 0;
    int sprites = 0;
    int effects = 0;

    bool operator==(const LiveObjects&) const = default;
};

void PrintTo(const LiveObjects& live, std::ostream* out);
LiveObjects CountLiveObjects(host::Client& client);

/// The playthroughs that lie beside the test program, with a separator at the end.
std::string PlaythroughFolder();

class SystemTest : public ClientTest {
protected:
    /// Where the scene is played to: the account screen, or the world with a full bag.
    enum class Moment { kLoginScreens, kInGame };

    /// Plays `playthroughs/full_bag.lua` to the moment, without loading the modules of `skipped_library` if one is
    /// named. A function of the scripts that nobody has registered does nothing, so that the scene gets as far as
    /// the missing partners let it. Gives the error that stopped the scene, or nothing.
    std::string PlayScene(Moment moment, std::string_view skipped_library = {});

    /// A few: nothing, small numbers, and two lists that mix the kinds of value. All: also NaN, huge numbers, long
    /// texts, texts cut inside a character, nil and numbers written as texts.
    enum class Arguments { kFew, kAll };

    /// Calls every function that the modules have registered with the UI with each argument list. Gives the calls that
    /// raised a script error.
    std::vector<std::string> CallEveryFunction(Arguments arguments);

    /// Fires every hook that the modules have registered, for each subject that one waits for, with a zeroed record of
    /// the hook's kind.
    void FireEveryHook();

    /// Both of the above, with the trace off, and time passing; then the shutdown, after which the libraries hold
    /// nothing of the client's.
    void WorkOut(Arguments arguments);

    host::ScriptHost& ui = client.Get<host::ScriptHost>();
    host::Playthrough playthrough{client, {.quiet = true}};
};

}  // namespace orvandel
