/*
 * Checks that file calls take Windows-style paths in any case, and that errors surface when a disk
 * fills or a rename is refused. ScopedFileFaults brings such faults about for as long as the
 * object lives, so the inner blocks mark where they end. The clock test covers tick differences
 * across the 32-bit wrap.
 */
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
    // The target exists already and is replaced.
    EXPECT_TRUE(RenameFile("NEW.TXT", "config\\system.ini"));
    EXPECT_EQ(ReadWholeFile("Config/System.INI"), "new");
    EXPECT_FALSE(PathExists("new.txt"));

    EXPECT_EQ(ReadWholeFile("missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile("Config"), std::nullopt);
    EXPECT_FALSE(WriteWholeFile("missing\\file", "text"));
}

TEST(FileFaults, AFullDiskTakesWhatFitsAndRefusesTheRest) {
    const TemporaryFolder folder;
    {
        // Room for five bytes: abc leaves two, so defg writes de and fails, which gives abcde.
        const ScopedFileFaults full({.room = 5});
        File file("out.txt", File::Mode::kWrite);
        EXPECT_TRUE(file.Write(std::string_view("abc")));
        EXPECT_FALSE(file.Write(std::string_view("defg")));
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.Close());
        EXPECT_FALSE(WriteWholeFile("other.txt", "x")) << "the disk stays full";
    }
    EXPECT_EQ(ReadWholeFile("out.txt"), "abcde");
    EXPECT_TRUE(WriteWholeFile("other.txt", "x"));
    {
        const ScopedFileFaults refused({.renames_fail = true});
        EXPECT_FALSE(RenameFile("other.txt", "moved.txt"));
    }
    EXPECT_TRUE(RenameFile("other.txt", "moved.txt"));
}

TEST(Clock, TicksSurviveTheWrap) {
    // The difference wraps to 0x20 and is read as signed, hence -32 the other way round.
    EXPECT_EQ(TicksBetween(0xFFFFFFF0, 0x10), 32);
    EXPECT_EQ(TicksBetween(0x10, 0xFFFFFFF0), -32);
}

}  // namespace
}  // namespace orvandel::platform
