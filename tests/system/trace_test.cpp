#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/kit/temporary_folder.h"
#include "tests/system/workout.h"

namespace orvandel {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Every build, on every platform, makes the same calls of the client in the default playthrough, and these are the
// ones kept beside it. When they differ, the calls made are written beside the copy of the playthrough in the build
// folder; after a change that is meant to alter them, that file becomes the kept one.
TEST(Trace, TheDefaultPlaythroughMakesTheKeptCalls) {
    std::vector<std::string> calls;
    {
        const TemporaryFolder folder;
        host::Client client;
        host::Playthrough playthrough(client, {.quiet = true});
        client.trace.Watch([&](const std::string& line) { calls.push_back(line); });
        std::string error;
        ASSERT_TRUE(playthrough.Play(PlaythroughFolder() + "default.lua", error)) << error;
        client.Shutdown();
    }

    const std::vector<std::string> kept = Lines(PlaythroughFolder() + "default.trace");
    if (calls == kept) return;
    const std::string made = PlaythroughFolder() + "default.trace.made";
    std::ofstream file(made);
    for (const std::string& call : calls) file << call << '\n';
    const auto differs = std::ranges::mismatch(calls, kept);
    FAIL() << "the calls differ from playthroughs/default.trace on its line " << (differs.in1 - calls.begin()) + 1
           << ":\n  made " << (differs.in1 == calls.end() ? "(nothing)" : *differs.in1) << "\n  kept "
           << (differs.in2 == kept.end() ? "(nothing)" : *differs.in2) << "\nall the calls made are in " << made;
}

}  // namespace
}  // namespace orvandel
