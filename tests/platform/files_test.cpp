#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel::platform {
namespace {

TEST(Files, TakeBackslashesAndIgnoreCase) {
    const TemporaryFolder folder;
    ASSERT_TRUE(MakeFolder("Config"));
    ASSERT_TRUE(WriteWholeFile(".\\config\\System.INI", "old\r\n"));
    EXPECT_EQ(ReadWholeFile("CONFIG/system.ini"), "old\r\n");

    ASSERT_TRUE(WriteWholeFile("new.txt", "new"));
    EXPECT_TRUE(RenameFile("NEW.TXT", "config\\system.ini"));
    EXPECT_EQ(ReadWholeFile("Config/System.INI"), "new");
    EXPECT_FALSE(PathExists("new.txt"));

    EXPECT_EQ(ReadWholeFile("missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile("Config"), std::nullopt);
    EXPECT_FALSE(WriteWholeFile("missing\\file", "text"));
}

TEST(Clock, TicksSurviveTheWrap) {
    EXPECT_EQ(TicksBetween(0xFFFFFFF0, 0x10), 32);
    EXPECT_EQ(TicksBetween(0x10, 0xFFFFFFF0), -32);
}

}  // namespace
}  // namespace orvandel::platform
