#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_facts.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/sockets.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel::platform {
namespace {

namespace fs = std::filesystem;

// Paths that the system gives, such as the working folder, meet names of our own; a player's folders may have any
// name, and Windows' narrow functions would read these in the ANSI code page.
TEST(UnicodePaths, ReachTheFilesThatTheSystemNames) {
    const TemporaryFolder temporary;
    const std::string folder = *WorkingFolder() + "/游戏 目录";
    ASSERT_TRUE(MakeFolder(folder));
    EXPECT_TRUE(fs::is_directory(PathOf("游戏 目录"))) << "the folder has its own name";

    const std::string dump = folder + "\\崩溃.dmp";
    ASSERT_TRUE(WriteWholeFile(dump, "the dump"));
    EXPECT_EQ(ReadWholeFile(dump), "the dump");
    EXPECT_TRUE(fs::exists(PathOf("游戏 目录/崩溃.dmp")));
    EXPECT_TRUE(PathExists(dump));
    EXPECT_EQ(ReadFileFacts(dump).value_or(FileFacts{}).size, 8U);
    EXPECT_TRUE(SetAttributeBits(dump, kReadOnly));
    EXPECT_TRUE(SetAttributeBits(dump, 0));

    ASSERT_TRUE(RenameFile(dump, folder + "/日志.txt"));
    EXPECT_TRUE(fs::exists(PathOf("游戏 目录/日志.txt")));
    EXPECT_TRUE(RemoveFile(folder + "/日志.txt"));
    EXPECT_FALSE(fs::exists(PathOf("游戏 目录/日志.txt")));

    fs::current_path(PathOf("游戏 目录"));
    EXPECT_THAT(WorkingFolder().value_or(""), testing::EndsWith("游戏 目录"));
    EXPECT_TRUE(PathExists(*WorkingFolder()));
    fs::current_path(PathOf(temporary.Path()));
}

TEST(UnicodePaths, ReachTheProfileInAFolderOfAnyName) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/游戏 目录";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(WriteWholeFile(folder + "/version.ini", "[public]\r\nRevision=1020345\r\n"));
    EXPECT_EQ(ReadProfileInt(folder + "/version.ini", "public", "Revision", 0), 1020345);

    ASSERT_TRUE(WriteProfileInt(folder + "/设置.ini", "SystemConfig", "nWidth", 1024));
    EXPECT_TRUE(fs::exists(PathOf("游戏 目录/设置.ini")));
    EXPECT_EQ(ReadProfileInt(folder + "/设置.ini", "SystemConfig", "nWidth", 0), 1024);
}

TEST(Sockets, ARefusedConnectionSaysWhy) {
    TcpListener listener(0);
    const TcpSocket accepted = TcpSocket::Open();
    ASSERT_TRUE(accepted.Connect({0x7F000001, listener.Port()}, 5000));
    const std::string success = TcpSocket::LastErrorText();

    const uint16_t closed_port = listener.Port();
    listener.Close();
    const TcpSocket refused = TcpSocket::Open();
    ASSERT_TRUE(refused);
    const bool connected = refused.Connect({0x7F000001, closed_port}, 5000);
    // Read at once: the checks below may set the thread's last error.
    const std::string reason = TcpSocket::LastErrorText();
    EXPECT_FALSE(connected);
    EXPECT_NE(reason, success);
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace orvandel::platform
