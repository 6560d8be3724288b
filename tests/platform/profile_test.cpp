#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_facts.h"
#include "platform/files.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel::platform {
namespace {

constexpr char kPath[] = ".\\settings.ini";

class Profile : public testing::Test {
protected:
    TemporaryFolder folder;
};

/// "1234567890123..." to the length.
std::string Cycle(size_t length) {
    std::string digits(length, '0');
    for (size_t i = 0; i < length; ++i) digits[i] = static_cast<char>('0' + (i + 1) % 10);
    return digits;
}

// The expected numbers are what Windows' own profile functions answer for these values.
TEST_F(Profile, ReadsNumbersAsWindowsDoes) {
    const struct {
        std::string value;
        int32_t read;
    } rows[] = {
        {std::string(5000, '1'), 1729917383},  // 29 characters are read, and the number wraps
        {"-" + Cycle(5000), 1103563954},
        {Cycle(5000), 1849262357},
        {"0x" + std::string(60, 'f'), -1},
        {"4294967296", 0},
        {"2147483648", -2147483648},
        {"-2147483649", 2147483647},
        {"+0x1F", 31},
        {"-0x1F", -31},
        {"0X1F", 0},
        {"0x1g", 1},
        {"0b101", 5},
        {"0o17", 15},
        {"017", 17},
        {"12ab", 12},
        {"\"42\"", 42},
        {"'-3'", -3},
        {"\"5", 0},
        {"+-5", 0},
        {"-", 0},
        {"abc", 0},
        {"1 2", 1},
    };
    std::string content = "[S]\r\n";
    for (size_t i = 0; i < std::size(rows); ++i) content += "k" + std::to_string(i) + "=" + rows[i].value + "\r\n";
    ASSERT_TRUE(WriteWholeFile(kPath, content));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(ReadProfileInt(kPath, "S", ("k" + std::to_string(i)).c_str(), 7), rows[i].read)
            << rows[i].value.substr(0, 40);
    }
}

TEST_F(Profile, TakesALineWithoutEqualsForAKeyWithoutValue) {
    ASSERT_TRUE(WriteWholeFile(kPath, "[S]\r\nlone\r\nlone=5\r\nempty=\r\n[T]\r\nx=1\r\n"));
    EXPECT_EQ(ReadProfileInt(kPath, "S", "lone", 7), 7) << "the first match counts, and it has no value";
    EXPECT_EQ(ReadProfileInt(kPath, "S", "empty", 8), 8);
    EXPECT_EQ(FindProfileInt(kPath, "S", "lone"), std::nullopt);

    ASSERT_TRUE(WriteProfileInt(kPath, "S", "lone", 3));
    EXPECT_EQ(ReadWholeFile(kPath), "[S]\r\nlone=3\r\nlone=5\r\nempty=\r\n[T]\r\nx=1\r\n") << "written where it stood";
}

/// Writes that stop part of the way, as a full disk or a killed process leaves them, and renames that fail.
TEST_F(Profile, AWriteThatFailsLeavesTheFileAsItWas) {
    std::string kept = "[S]\r\n";
    for (int i = 0; i < 400; ++i) kept += "key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(WriteWholeFile(kPath, kept));
    const FileFaults rows[] = {
        {.room = 0}, {.room = 1}, {.room = kept.size() / 2}, {.room = kept.size() - 1}, {.renames_fail = true}};
    for (const FileFaults& faults : rows) {
        {
            const ScopedFileFaults in_force(faults);
            EXPECT_FALSE(WriteProfileInt(kPath, "S", "key7", 70)) << faults.room.value_or(-1);
        }
        EXPECT_EQ(ReadWholeFile(kPath), kept) << faults.room.value_or(-1);
        EXPECT_FALSE(PathExists(std::string(kPath) + ".new"));
    }
    ASSERT_TRUE(WriteProfileInt(kPath, "S", "key7", 70));
    EXPECT_EQ(ReadProfileInt(kPath, "S", "key7", 0), 70);
    EXPECT_EQ(ReadProfileInt(kPath, "S", "key399", 0), 399);
}

TEST_F(Profile, AReadOnlyFileIsNotWritten) {
    const std::string kept = "[S]\r\na=1\r\n";
    ASSERT_TRUE(WriteWholeFile(kPath, kept));
    ASSERT_TRUE(SetAttributeBits(kPath, kReadOnly));
    EXPECT_FALSE(WriteProfileInt(kPath, "S", "a", 2));
    EXPECT_FALSE(WriteProfileInt(kPath, "S", "b", 3));
    ASSERT_TRUE(SetAttributeBits(kPath, 0));
    EXPECT_EQ(ReadWholeFile(kPath), kept);
    EXPECT_FALSE(PathExists(std::string(kPath) + ".new"));
}

TEST_F(Profile, WhatAKilledSaveLeftBesideTheFileIsNotRead) {
    ASSERT_TRUE(WriteWholeFile(kPath, "[S]\r\na=1\r\nb=2\r\n"));
    ASSERT_TRUE(WriteWholeFile(std::string(kPath) + ".new", "[S]\r\na="));
    EXPECT_EQ(ReadProfileInt(kPath, "S", "b", 0), 2);
    ASSERT_TRUE(WriteProfileInt(kPath, "S", "a", 5));
    EXPECT_EQ(ReadProfileInt(kPath, "S", "a", 0), 5);
    EXPECT_EQ(ReadProfileInt(kPath, "S", "b", 0), 2);
    EXPECT_FALSE(PathExists(std::string(kPath) + ".new"));

    ASSERT_TRUE(RemoveFile(kPath));
    ASSERT_TRUE(WriteWholeFile(std::string(kPath) + ".new", "[S]\r\nz=9\r\n"));
    ASSERT_TRUE(WriteProfileInt(kPath, "S", "a", 6));
    EXPECT_EQ(ReadProfileInt(kPath, "S", "a", 0), 6);
    EXPECT_EQ(ReadProfileInt(kPath, "S", "z", 0), 0) << "a new file holds only what was written";
}

}  // namespace
}  // namespace orvandel::platform
