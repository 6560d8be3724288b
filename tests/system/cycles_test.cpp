/*
 * Plays one script repeatedly in a single process, with a new client each time, and stops at the
 * first cycle whose object count is off.
 */
#include "tests/system/workout.h"

namespace orvandel {
namespace {

TEST(Cycles, AHundredPlaysOfTheDefaultPlaythroughLeaveNothingBehind) {
    for (int cycle = 1; cycle <= 100; ++cycle) {
        const TemporaryFolder folder;
        host::Client client;
        host::Playthrough playthrough(client, {.quiet = true});
        std::string error;
        ASSERT_TRUE(playthrough.Play(PlaythroughFolder() + "default.lua", error)) << error;
        ASSERT_THAT(playthrough.Failures(), IsEmpty()) << "cycle " << cycle;
        // The count follows the shutdown but precedes the destructors, so it cannot lean on them.
        client.Shutdown();
        ASSERT_EQ(CountLiveObjects(client), LiveObjects()) << "cycle " << cycle;
    }
}

}  // namespace
}  // namespace orvandel
