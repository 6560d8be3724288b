#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sockets.h"
#include "support/text/server_address.h"
#include "support/text/truncation.h"
#include "tests/kit/client_test.h"

namespace orvandel::support {
namespace {

// 中 in GBK: a lead byte and its second byte.
constexpr char kZhong[] = "\xD6\xD0";

TEST(DbcsByteKind, WalksFromTheFirstByte) {
    const std::string text = std::string("a") + kZhong + "\xB0" + "A";
    EXPECT_EQ(GetDbcsByteKind(0, text.c_str()), kSingleByte);
    EXPECT_EQ(GetDbcsByteKind(1, text.c_str()), kLeadByte);
    EXPECT_EQ(GetDbcsByteKind(2, text.c_str()), kTrailByte);
    EXPECT_EQ(GetDbcsByteKind(3, text.c_str()), kLeadByte);
    EXPECT_EQ(GetDbcsByteKind(4, text.c_str()), kTrailByte) << "a second byte may be plain ASCII";
    EXPECT_EQ(GetDbcsByteKind(99, text.c_str()), kTrailByte) << "outside the text the walk ends at its end";
    EXPECT_EQ(GetDbcsByteKind(0, nullptr), kSingleByte);
}

struct TruncationCase {
    std::string source;
    int length;
    bool ellipsis;
    std::string expected;
};

TEST(CopyTruncated, CutsAtACharacterBoundary) {
    const std::string chinese_at_2 = std::string("ab") + kZhong + "cdefg";
    const TruncationCase cases[] = {
        {"0123456789", 10, true, "0123456789"},
        {"0123456789", 9, true, "012345..."},
        {"0123456789", 9, false, "012345678"},
        {chinese_at_2, 6, true, "ab..."},
        {chinese_at_2, 5, false, "ab" + std::string(kZhong) + "c"},
        {chinese_at_2, 3, false, "ab"},
        {"0123456789", 3, true, "012"},
        {kZhong, 1, false, ""},
        {"abc", 0, false, ""},
    };
    for (const TruncationCase& each : cases) {
        char destination[32];
        std::fill(std::begin(destination), std::end(destination), 'x');
        CopyTruncated(destination, each.length, each.source.c_str(), each.ellipsis);
        EXPECT_EQ(destination, each.expected) << each.source << " into " << each.length;
    }
}

TEST(PickServerAddress, TakesTheOnlyAddressWithoutALookUp) {
    const platform::ScopedHostNames names({{"srv", std::nullopt}});
    char output[32];
    int32_t port = 0;
    ASSERT_TRUE(PickServerAddress("srv:8000|10.0.0.1", output, sizeof output, &port));
    EXPECT_STREQ(output, "10.0.0.1");
    EXPECT_EQ(port, 8000);

    port = 5;
    ASSERT_TRUE(PickServerAddress("srv:|10.0.0.1", output, 6, &port));
    EXPECT_STREQ(output, "10.0.");
    EXPECT_EQ(port, 5) << "no port given";

    EXPECT_FALSE(PickServerAddress("srv:8000", output, sizeof output, &port));
    EXPECT_FALSE(PickServerAddress(nullptr, output, sizeof output, &port));
}

class PickBetweenTwo : public ClientTest {};

TEST_F(PickBetweenTwo, PrefersTheAddressThatTheNameResolvesTo) {
    const platform::ScopedHostNames names({{"both", 0x0A000001}, {"first", 0x0A000002}, {"none", std::nullopt}});
    char output[32];
    int32_t port = 0;
    ASSERT_TRUE(PickServerAddress("both|10.0.0.1|10.0.0.1", output, sizeof output, &port));
    EXPECT_STREQ(output, "10.0.0.1");
    ASSERT_TRUE(PickServerAddress("first:1|10.0.0.2|10.0.0.1", output, sizeof output, &port));
    EXPECT_STREQ(output, "10.0.0.2");

    // Even picks the first, odd the second.
    const platform::ScopedEnvironment environment(&client.kernel);
    client.kernel.QueueRandom(4);
    client.kernel.QueueRandom(7);
    ASSERT_TRUE(PickServerAddress("none|1.1.1.1|2.2.2.2", output, sizeof output, &port));
    EXPECT_STREQ(output, "1.1.1.1");
    ASSERT_TRUE(PickServerAddress("first|1.1.1.1|2.2.2.2", output, sizeof output, &port));
    EXPECT_STREQ(output, "2.2.2.2") << "neither matches";
}

TEST(ExtractHost, DropsTheSchemeAndThePort) {
    char host[16] = "unchanged";
    ExtractHost("TCP://gamehost:80", host, sizeof host);
    EXPECT_STREQ(host, "gamehost");
    ExtractHost("plainhost", host, sizeof host);
    EXPECT_STREQ(host, "plainhost");
    ExtractHost("tcp://a-host-too-long-for-it:1", host, sizeof host);
    EXPECT_STREQ(host, "");
    std::ranges::copy("unchanged", host);
    ExtractHost("", host, sizeof host);
    EXPECT_STREQ(host, "");
    // The terminator takes the last byte.
    ExtractHost("tcp://0123456789abcdef:1", host, sizeof host);
    EXPECT_STREQ(host, "");
    ExtractHost("tcp://0123456789abcde:1", host, sizeof host);
    EXPECT_STREQ(host, "0123456789abcde");
}

}  // namespace
}  // namespace orvandel::support
