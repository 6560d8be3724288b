#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/client.h"

namespace orvandel::host {

/// Plays a Lua script in the stand-in client. The script runs in the client's own Lua state, so the functions that the
/// modules register are its globals, and a global function named after a UI callback is called with it. The table
/// `game` drives the client:
///
///     game.load("Haversack")  game.load()              a library, one factory, or every module of the game
///     game.start()  game.frame(ms [, count])  game.stop()  game.shutdown()
///     game.message(id, body)  game.event(type, subtype, p1, ..., p5)          both give the result of the delivery
///     game.click(container, slot)  game.use(...)  game.press(...)  game.release(...)  game.draw(...)
///     game.drag(container, slot, to_container, to_slot)  game.answer(answer)  game.tooltip(container, slot)
///     game.row(path, bytes)  game.resource_row(table, bytes)       a row of a loaded table or of a resource table
///     game.calls(prefix)  game.clear()                              the trace since it was last cleared
///     game.say(text)  game.check(condition, what)
///
/// Texts in the script are UTF-8, as is what it prints; the modules see them in GBK.
class Playthrough {
public:
    struct Options {
        /// Prints every call that the libraries make of the client, as it happens.
        bool full_trace = false;
        /// Prints nothing, failed checks included: `Failures` still lists them.
        bool quiet = false;
    };

    Playthrough(Client& client, Options options);
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    /// Runs the script. False, with the reason in `error`, when it cannot be read or stops with an error.
    bool Play(std::string_view path, std::string& error);

    /// What `game.check` found wrong, in order.
    const std::vector<std::string>& Failures() const { return failures_; }

    // What the script's functions do.
    void Say(std::string_view text) const;
    void Check(bool condition, std::string_view what);

    Client& client;

private:
    Options options_;
    std::vector<std::string> failures_;
};

}  // namespace orvandel::host
