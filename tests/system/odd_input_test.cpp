/*
 * Brings the game to four moments in turn, a fresh fixture for each, and has WorkOut exercise it
 * there with the kAll arguments.
 */
#include "tests/system/workout.h"

// The whole game, given what no UI should give it.
namespace orvandel {
namespace {

class OddInput : public SystemTest {};

TEST_F(OddInput, AtTheLoginScreens) {
    // This is an expectation, not an assertion, so WorkOut still runs when the scene reports an
    // error.
    EXPECT_EQ(PlayScene(Moment::kLoginScreens), "");
    WorkOut(Arguments::kAll);
}

TEST_F(OddInput, AtTheCharacterScreen) {
    EXPECT_EQ(PlayScene(Moment::kCharacterScreen), "");
    EXPECT_THAT(playthrough.Failures(), IsEmpty());
    WorkOut(Arguments::kAll);
}

TEST_F(OddInput, OnTheLoadingPage) {
    EXPECT_EQ(PlayScene(Moment::kLoading), "");
    EXPECT_THAT(playthrough.Failures(), IsEmpty());
    WorkOut(Arguments::kAll);
}

TEST_F(OddInput, InTheWorld) {
    EXPECT_EQ(PlayScene(Moment::kInGame), "");
    EXPECT_THAT(playthrough.Failures(), IsEmpty());
    WorkOut(Arguments::kAll);
}

}  // namespace
}  // namespace orvandel
