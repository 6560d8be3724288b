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
public:
    /// Where the scene is played to: the account screen, the character screen with one character listed, the loading
    /// page after it was chosen, or the world with a full bag.
    enum class Moment { kLoginScreens, kCharacterScreen, kLoading, kInGame };
    static constexpr Moment kEveryMoment[] = {Moment::kLoginScreens, Moment::kCharacterScreen, Moment::kLoading,
                                              Moment::kInGame};

protected:
    /// Plays `playthroughs/full_bag.lua` to the moment, without loading the modules of `skipped_library` if one is
    /// named. A function of the scripts that nobody has registered does nothing, so that the scene gets as far as
    /// the missing partners let it. Gives the error that stopped the scene, or nothing.
    std::string PlayScene(Moment moment, std::string_view skipped_library = {});

    /// A few: nothing, small numbers, and two lists that mix the kinds of value. All: also NaN, huge numbers, long
    /// texts, texts cut inside a character, nil and numbers written as texts, tables, functions, booleans, texts of
    /// 100 KB, texts with zero bytes and texts that are not GBK.
    enum class Arguments { kFew, kAll };

    /// Calls every function that the modules have registered with the UI with each argument list. Gives the calls that
    /// raised a script error.
    std::vector<std::string> CallEveryFunction(Arguments arguments);

    /// Fires every hook that the modules have registered, for each subject that one waits for, with a zeroed record of
    /// the hook's kind. With all arguments, also with records whose every 32-bit field is -1, the largest or the
    /// smallest number.
    void FireEveryHook(Arguments arguments = Arguments::kFew);

    /// Opens every panel whose script opens it, and moves bag items into the first cells of every container that a
    /// cell hook waits for.
    void FillEveryPanel();

    /// Both of the above, with the trace off, and time passing; then the shutdown, after which the libraries hold
    /// nothing of the client's. With all arguments, the panels are filled first, and the frames run from 0 ms to the
    /// longest one and across the wrap of the 32-bit clock.
    void WorkOut(Arguments arguments);

    host::ScriptHost& ui = client.Get<host::ScriptHost>();
    host::Playthrough playthrough{client, {.quiet = true}};
};

}  // namespace orvandel
