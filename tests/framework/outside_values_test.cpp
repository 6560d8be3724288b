#include <gtest/gtest.h>
#include <lua.hpp>

#include <array>
#include <memory>
#include <string_view>

#include "framework/lua_call.h"
#include "sdk/geometry.h"
#include "tests/kit/bytes.h"

namespace orvandel {
namespace {

struct Pair {
    static constexpr size_t kSize = 2;
    explicit Pair(ByteView bytes) : value(bytes.U16(0)) {}
    int value;
};

TEST(ByteView, NeverReadsPastItsEnd) {
    const Bytes bytes("01 feff 61 62");
    const ByteView view = bytes;
    EXPECT_EQ(view.I16(1), -2);
    EXPECT_EQ(view.I32(2), 0);
    EXPECT_EQ(view.U8(SIZE_MAX), 0);
    EXPECT_EQ(view.Text(3, 32), "ab");
    EXPECT_EQ(view.Text(3, 1), "a");

    EXPECT_EQ(view.Entries<Pair>(0, 100, 100).size(), 2);
    EXPECT_EQ(view.Entries<Pair>(0, 100, 1).size(), 1);
    EXPECT_EQ(view.Entries<Pair>(0, -1, 100).size(), 0);
    EXPECT_EQ(view.Entries<Pair>(1, 2, 2)[1].value, 0x6261);
    EXPECT_EQ(view.Entries<Pair>(1, 1, 2)[1].value, 0);
}

TEST(ByteView, CopiesFromAMissingRecordAsFromAnEmptyOne) {
    // A missing record has no data at all, and the sanitizer holds a copy of no bytes from nowhere against it.
    const Bytes bytes("61 62 63");
    for (const ByteView view : {ByteView(), ByteView(nullptr, 8), ByteView(bytes).Sub(3), ByteView(bytes).Sub(9)}) {
        std::array<char, 4> target{'x', 'x', 'x', 'x'};
        EXPECT_EQ(view.CopyTo(target.data(), target.size()), 0U);
        EXPECT_EQ(std::string_view(target.data(), target.size()), "xxxx");
        const std::string_view text = view.Text(0);
        ASSERT_NE(text.data(), nullptr);
        EXPECT_EQ(text, "");
    }
    std::array<char, 2> target{};
    EXPECT_EQ(ByteView(bytes).CopyTo(target.data(), target.size()), 2U);
    EXPECT_EQ(std::string_view(target.data(), target.size()), "ab");
}

TEST(Rect, HoldsPlacesFromAnyRecordWithinTheScreensRange) {
    constexpr int32_t kMin = INT32_MIN;
    constexpr int32_t kMax = INT32_MAX;
    const struct {
        Rect rect;
        Point inner;
        Point centered;
        Point center;
    } cases[] = {
        {{10, 20, 40, 30}, {20, 10}, {20, 30}, {30, 35}},
        {{0, 0, 5, 5}, {8, 8}, {-1, -1}, {2, 2}},
        {{kMin, kMin, -1, -1}, {32, 32}, {kMin, kMin}, {kMin, kMin}},
        {{kMax, kMax, kMax, kMax}, {-5, kMin}, {kMax, kMax}, {kMax, kMax}},
        {{kMax, kMin, kMin, kMax}, {kMax, kMin}, {0, -1}, {kMax - (kMax / 2 + 1), kMin + kMax / 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rect.Centered(c.inner.x, c.inner.y), c.centered) << c.rect.x << ", " << c.rect.width;
        EXPECT_EQ(c.rect.Center(), c.center) << c.rect.x << ", " << c.rect.width;
    }
    EXPECT_EQ((Point{kMax, kMin} + Point{1, -1}), (Point{kMax, kMin}));
    EXPECT_EQ((Point{kMax, kMin} + Point{kMin, kMax}), (Point{-1, -1}));
    EXPECT_TRUE((Rect{kMax - 1, kMax - 1, 10, 10}.Contains({kMax, kMax})));
    EXPECT_FALSE((Rect{kMin, 0, -1, 0}.Contains({kMin, 0})));
    EXPECT_TRUE((Rect{0, 0, 0, 0}.Contains({0, 0})));
}

TEST(ByteReader, StaysFailedAfterAShortField) {
    const Bytes bytes("01 0203");
    ByteReader reader(bytes);
    EXPECT_EQ(reader.U8(), 1);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.I32(), 0);
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_FALSE(reader.Ok());
}

TEST(ByteWriter, KeepsSkippedBytesAndDropsWhatDoesNotFit) {
    Bytes bytes("aa aa aa aa aa aa");
    ByteWriter(bytes.View()).Put16(-2).Skip(1).PutText(2, "x").Put32(0);
    EXPECT_THAT(bytes, StartsWithBytes("feff aa 7800 aa"));
}

TEST(LuaCall, ReadsWhateverAScriptPasses) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    ASSERT_EQ(luaL_dostring(state.get(), "return 0/0, 1e300, -1/0, -2.9, '12', nil, {}, 4294967295"), 0);
    const LuaCall call(state.get());

    const int32_t expected[] = {0, INT32_MAX, INT32_MIN, -2, 12, 0, 0, INT32_MAX, 0};
    for (int index = 1; index <= 9; ++index) EXPECT_EQ(call.Int(index), expected[index - 1]) << index;
    EXPECT_EQ(call.Bits32(8), 0xFFFFFFFF);
    EXPECT_EQ(call.Text(6), nullptr);
    EXPECT_EQ(call.Text(7), nullptr);
    EXPECT_EQ(call.Text(1000), nullptr);
}

}  // namespace
}  // namespace orvandel
