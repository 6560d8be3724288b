#include "support/share/shared_block.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/library.h"
#include "platform/process.h"
#include "platform/shared_memory.h"

namespace orvandel::support {
namespace {

/// A name of its own for each test, so that runs side by side do not meet.
std::string UniqueName(const char* test) {
    return std::string("orvandel-test-") + test + "-" + std::to_string(platform::SystemTickCount());
}

/// What another holder of the mapping sees.
class Observer {
public:
    Observer(const std::string& name, size_t size) { opened_ = memory_.Open(name, size); }
    bool Opened() const { return opened_; }
    ByteView Bytes() const { return memory_.View(); }

private:
    platform::SharedMemory memory_;
    bool opened_ = false;
};

TEST(SigShare, PutsTheReplyBlockWhereTheLayoutSays) {
    struct Layout {
        int version;
        size_t size;
        size_t reply_at;
    };
    for (const Layout layout : {Layout{150, 2278, 1038}, Layout{149, 2194, 954}}) {
        const std::string name = UniqueName("layout") + std::to_string(layout.version);
        CSigShare share;
        ASSERT_TRUE(share.Open(layout.version, name.c_str()));
        uint8_t reply[CSigShare::kReplyBlockSize];
        for (size_t at = 0; at < sizeof reply; ++at) reply[at] = static_cast<uint8_t>(at * 7 + 1);
        ASSERT_TRUE(share.WriteReplyBlock(reply));
        ASSERT_TRUE(share.SetState(CSigShare::kReplyInPlace));

        const Observer patcher(name, layout.size);
        ASSERT_TRUE(patcher.Opened());
        EXPECT_EQ(patcher.Bytes().I32(0), 1);
        EXPECT_EQ(patcher.Bytes().U8(layout.reply_at - 1), 0);
        EXPECT_EQ(patcher.Bytes().U8(layout.reply_at), 1);
        EXPECT_EQ(patcher.Bytes().U8(layout.reply_at + 1239), static_cast<uint8_t>(1239 * 7 + 1));
        EXPECT_FALSE(Observer(name, layout.size + 8192).Opened()) << "a mapping too small for the layout";
    }
}

TEST(SigShare, SeesThePatchersStateAndKeepsItsFirstLayout) {
    const std::string name = UniqueName("state");
    CSigShare share;
    EXPECT_FALSE(share.SetState(3));
    EXPECT_FALSE(share.WriteReplyBlock("x"));
    EXPECT_EQ(share.GetState(), 0);

    ASSERT_TRUE(share.Open(150, name.c_str()));
    EXPECT_FALSE(share.WriteReplyBlock(nullptr));
    ASSERT_TRUE(share.Open(100, name.c_str())) << "already open";
    const uint8_t reply[CSigShare::kReplyBlockSize] = {9};
    ASSERT_TRUE(share.WriteReplyBlock(reply));
    Observer patcher(name, 2278);
    EXPECT_EQ(patcher.Bytes().U8(1038), 9) << "still the new layout";

    WritableBytes(const_cast<uint8_t*>(patcher.Bytes().data()), 4).Set32(0, CSigShare::kPatcherTookOver);
    EXPECT_EQ(share.GetState(), 2);
    share.Close();
    EXPECT_EQ(share.GetState(), 0);
}

TEST(SigShareOutOfProcess, IsSeenByThePatcher) {
    const std::string name = UniqueName("process");
    CSigShare share;
    ASSERT_TRUE(share.Open(150, name.c_str()));
    const uint8_t reply[CSigShare::kReplyBlockSize] = {42};
    ASSERT_TRUE(share.WriteReplyBlock(reply));
    ASSERT_TRUE(share.SetState(CSigShare::kReplyInPlace));

    platform::ChildProcess patcher =
        platform::ChildProcess::Start(platform::ProgramFolder() + "/support_child", {"shared-memory", name});
    ASSERT_TRUE(patcher);
    EXPECT_EQ(patcher.Wait(60'000), 42) << "the patcher read the reply block";
    EXPECT_EQ(share.GetState(), CSigShare::kPatcherTookOver);
}

}  // namespace
}  // namespace orvandel::support
