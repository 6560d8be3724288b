#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

/// The coordinator's player table reads the class's name and its level steps from the login manager.
class PlayerTableOfTheLoginManager : public ItemTest {};

TEST_F(PlayerTableOfTheLoginManager, NamesTheClassAndTakesTheStepOfItsLevel) {
    constexpr int kWarrior = 1;
    constexpr int kLevel = 30;
    // A class's row holds one 52-byte record per level behind a leading byte; the step is the int32 at 4.
    Bytes row = Bytes().Put8(0);
    for (int level = 1; level <= kLevel; ++level) row.PutBytes(Bytes(52).Set16(0, level).Set32(4, level * 100));
    record_loader.TableAt("resbin\\vorn\\drav_profession.bin").AddRow(row);
    player.class_id = kWarrior;
    player.attributes[ActorAttribute::kLevel] = kLevel;
    player.level_progress = 750;
    Start({"CreateMainspring"});
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return t.jobName, t.expStep, t.expPercent"),
              "\"战士\", 3000, 25");
}

}  // namespace
}  // namespace orvandel
