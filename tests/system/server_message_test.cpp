#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/system/workout.h"

// Every server message that a module listens for, in each scene, at every length up to one past the longest that its
// readers read: filled with zeros, with 0xFF and with random bytes. A body too short for its readers changes nothing.
namespace orvandel {
namespace {

/// How much of a message its readers need.
struct ReaderSize {
    int32_t message;
    /// Whatever the body holds, a shorter one changes nothing.
    size_t whole;
    /// A body of zeros, whose codes all say success, needs this much.
    size_t zeroed;
    /// The end of the furthest field that a reader reads.
    size_t longest;
};

/// A message without a row here is swept as far as this for what breaks, but the sweep fails until its row is written.
constexpr ReaderSize kUnlisted{.message = 0, .whole = 0, .zeroed = 0, .longest = 64};

/// From the readers' layouts. A longest read above a few kilobytes is that of a whole record or a full list.
constexpr ReaderSize kReaderSizes[] = {
    // The login's answer: its code, then, when it logged in, the block of the role list.
    {.message = 1, .whole = 2, .zeroed = 2 + 73795, .longest = 2 + 73795},
    {.message = 2, .whole = 2, .zeroed = 2, .longest = 2},
    // Entering the world: the code, then the world entry's record.
    {.message = 3, .whole = 2, .zeroed = 834, .longest = 111181},
    {.message = 4, .whole = 2, .zeroed = 2, .longest = 2},
    // A created role: the code, then the role's record.
    {.message = 5, .whole = 2, .zeroed = 2 + 6146, .longest = 2 + 6146},
    // A deleted role: the code, then its name.
    {.message = 6, .whole = 2, .zeroed = 2 + 32, .longest = 2 + 32},
    // The item replies: the result and the operation, then up to four sections. One too short for its sections or
    // its numbers is not applied, but ends as every reply does, with the notice that the containers may have changed.
    {.message = 8, .whole = 3, .zeroed = 3, .longest = 4 + 4 * 35890},
    {.message = 15, .whole = 1, .zeroed = 1, .longest = 10253},
    {.message = 19, .whole = 14, .zeroed = 14, .longest = 14},
    {.message = 22, .whole = 3, .zeroed = 3, .longest = 4096},
    {.message = 25, .whole = 20, .zeroed = 20, .longest = 20},
    // The skills learnt: a mark and a count, then records of 9 bytes; zeros carry no mark.
    {.message = 28, .whole = 4 + 9, .zeroed = 4 + 80 * 9, .longest = 4 + 80 * 9},
    {.message = 31, .whole = 3, .zeroed = 3, .longest = 3},
    {.message = 38, .whole = 2, .zeroed = 2, .longest = 2},
    // The link's reply: its kind at byte 17, then a count and entries of 276 bytes; zeros are of no kind read.
    {.message = 44, .whole = 18, .zeroed = 19 + 127 * 276, .longest = 19 + 127 * 276},
    // Changes of items' attributes: a count, then records of 30 bytes; zeros count none.
    {.message = 47, .whole = 1 + 30, .zeroed = 1 + 255 * 30, .longest = 1 + 255 * 30},
    {.message = 49, .whole = 3, .zeroed = 3, .longest = 3},
    {.message = 100, .whole = 4, .zeroed = 4, .longest = 4},
    {.message = 102, .whole = 227, .zeroed = 227, .longest = 227},
    {.message = 104, .whole = 1, .zeroed = 1, .longest = 1},
    {.message = 106, .whole = 5, .zeroed = 5, .longest = 5 + 255 * 299},
    {.message = 107, .whole = 8, .zeroed = 8, .longest = 8},
    {.message = 110, .whole = 0, .zeroed = 0, .longest = 111181},
    {.message = 111, .whole = 4, .zeroed = 5, .longest = 28735},
    {.message = 113, .whole = 8, .zeroed = 8, .longest = 8},
    {.message = 115, .whole = 5, .zeroed = 5, .longest = 5 + 20},
    {.message = 116, .whole = 4, .zeroed = 4, .longest = 4},
    {.message = 121, .whole = 4, .zeroed = 4, .longest = 4},
    {.message = 123, .whole = 3, .zeroed = 3, .longest = 3},
    {.message = 124, .whole = 165, .zeroed = 165, .longest = 165},
    // The connection's own notices, made, lost and restored, of which nothing is read.
    {.message = 2701, .whole = 0, .zeroed = 0, .longest = 0},
    {.message = 2703, .whole = 0, .zeroed = 0, .longest = 0},
    {.message = 2708, .whole = 0, .zeroed = 0, .longest = 0},
};

const ReaderSize& SizeOf(int32_t message) {
    const auto* found = std::ranges::find(kReaderSizes, message, &ReaderSize::message);
    return found == std::end(kReaderSizes) ? kUnlisted : *found;
}

/// The server messages that some module listens for now. One that listens for them all, as the character screen
/// does, is given every message that has a row.
std::set<int32_t> ListenedMessages(const host::Dispatcher& dispatcher) {
    std::set<int32_t> messages;
    for (const EventId event : dispatcher.Subscriptions()) {
        if (event.type != events::kServerMessageType) continue;
        if (event.subtype != 0) {
            messages.insert(event.subtype);
        } else {
            for (const ReaderSize& size : kReaderSizes) messages.insert(size.message);
        }
    }
    return messages;
}

/// Every length up to this is swept, and every one that is too short up to the second; above them, the ends of the
/// readers' parts and a few at random.
constexpr size_t kEveryLengthUpTo = 1100;
constexpr size_t kEveryShortLengthUpTo = 8192;

std::vector<size_t> LengthsToSweep(const ReaderSize& size, size_t needed, std::mt19937& random) {
    constexpr int kSampledAbove = 24;
    const size_t last = size.longest + 1;
    const size_t every_up_to = std::min(last, std::max(kEveryLengthUpTo, std::min(needed, kEveryShortLengthUpTo)));
    std::set<size_t> lengths;
    for (size_t length = 0; length <= every_up_to; ++length) lengths.insert(length);
    for (const size_t end : {size.whole, size.zeroed, size.longest}) {
        for (const size_t near : {end - 1, end, end + 1}) {
            if (end > 0 && near <= last) lengths.insert(near);
        }
    }
    if (last > every_up_to) {
        std::uniform_int_distribution<size_t> pick(every_up_to, last);
        for (int sample = 0; sample < kSampledAbove; ++sample) lengths.insert(pick(random));
    }
    return {lengths.begin(), lengths.end()};
}

enum class Fill { kZeros, kOnes, kRandom };

const char* NameOf(Fill fill) {
    switch (fill) {
        case Fill::kZeros: return "zeros";
        case Fill::kOnes: return "0xFF";
        case Fill::kRandom: return "random bytes";
    }
    return "";
}

/// Seeded random bytes enough for the longest body and a little, made once: a random body is a run of them.
const std::vector<uint8_t>& RandomBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> made(2 * 4 * 35890 + 8192);
        std::mt19937 random(20261229);
        std::ranges::generate(made, [&] { return static_cast<uint8_t>(random()); });
        return made;
    }();
    return bytes;
}

std::vector<uint8_t> Body(Fill fill, size_t length, std::mt19937& random) {
    if (fill != Fill::kRandom) return std::vector<uint8_t>(length, fill == Fill::kOnes ? 0xFF : 0);
    const std::vector<uint8_t>& bytes = RandomBytes();
    const size_t from = std::uniform_int_distribution<size_t>(0, bytes.size() - length)(random);
    return {bytes.begin() + static_cast<ptrdiff_t>(from), bytes.begin() + static_cast<ptrdiff_t>(from + length)};
}

class ServerMessages : public SystemTest, public testing::WithParamInterface<SystemTest::Moment> {
protected:
    struct Sweep {
        int32_t message;
        Fill fill;
        std::vector<size_t> lengths;
        /// Shorter ones must change nothing.
        size_t needed;
    };

    /// What a delivery did: the calls that it made, and the client's state after it.
    struct Outcome {
        std::vector<std::string> calls;
        std::string state;

        bool operator==(const Outcome&) const = default;
    };

    Outcome Deliver(int32_t message, const std::vector<uint8_t>& body) {
        client.trace.Clear();
        client.Deliver(message, ByteView(body.data(), body.size()));
        return {client.trace.Lines(), client.registry.GetStateName()};
    }

    /// Delivers every body of the sweeps that is too short for the readers, and gives the first of each sweep that
    /// did more than `unread` says for its message: the client's state as it was and the calls that readers make
    /// who read nothing of the body.
    std::vector<std::string> TooShortThatChanged(const std::vector<Sweep>& sweeps,
                                                 const std::function<Outcome(int32_t message)>& unread) {
        std::vector<std::string> changes;
        for (const Sweep& sweep : sweeps) {
            const Outcome expected = unread(sweep.message);
            for (const size_t length : sweep.lengths) {
                if (length >= sweep.needed) break;
                const Outcome outcome = Deliver(sweep.message, Body(sweep.fill, length, random));
                if (outcome == expected) continue;
                const std::string change =
                    outcome.calls.empty() ? "the client's state became " + outcome.state : outcome.calls.front();
                changes.push_back("message " + std::to_string(sweep.message) + ", " + std::to_string(length) +
                                  " bytes of " + NameOf(sweep.fill) + ": " + change);
                break;
            }
        }
        return changes;
    }

    std::mt19937 random{20261229};
};

TEST_P(ServerMessages, ChangeNothingWhenTooShortForTheirReaders) {
    ASSERT_EQ(PlayScene(GetParam()), "");
    ASSERT_THAT(playthrough.Failures(), IsEmpty());
    client.trace.Clear();

    std::vector<Sweep> sweeps;
    for (const int32_t message : ListenedMessages(client.dispatcher)) {
        const ReaderSize& size = SizeOf(message);
        EXPECT_NE(&size, &kUnlisted) << "message " << message
                                     << " is listened for, but no row says how much of it its readers need";
        for (const Fill fill : {Fill::kZeros, Fill::kOnes, Fill::kRandom}) {
            const size_t needed = fill == Fill::kZeros ? size.zeroed : size.whole;
            sweeps.push_back(
                {.message = message, .fill = fill, .lengths = LengthsToSweep(size, needed, random), .needed = needed});
        }
    }

    // First every body that is too short, in the scene as it was played: a mended reader leaves it so.
    const Outcome as_played{.calls = {}, .state = client.registry.GetStateName()};
    EXPECT_THAT(TooShortThatChanged(sweeps, [&](int32_t) { return as_played; }), IsEmpty());

    // In the world, once more with the panels open and holding items, so that their replies reach panels that wait
    // for them. Zeros name no panel's operation, so the bodies of ones and of random bytes do. An open panel refreshes
    // on every item message, whatever it holds: a short body may do only what an empty one does.
    if (GetParam() == Moment::kInGame) {
        FillEveryPanel();
        client.Frame(16);
        std::vector<Sweep> filled;
        std::ranges::copy_if(sweeps, std::back_inserter(filled),
                             [](const Sweep& sweep) { return sweep.fill != Fill::kZeros; });
        EXPECT_THAT(TooShortThatChanged(filled, [&](int32_t message) { return Deliver(message, {}); }), IsEmpty());
    }

    // Then those that the readers take, which may change the scene as they like, but break nothing. Past the first
    // sixteen of them every thirty-second length stands for its neighbours, beside the ends of the readers' parts and
    // the lengths picked at random.
    constexpr size_t kEveryTakenLengthFor = 16;
    client.trace.SetRecording(false);
    for (const Sweep& sweep : sweeps) {
        for (const size_t length : sweep.lengths) {
            if (length < sweep.needed) continue;
            if (length >= sweep.needed + kEveryTakenLengthFor && length % 32 != 0 && length <= kEveryLengthUpTo) {
                continue;
            }
            const std::vector<uint8_t> body = Body(sweep.fill, length, random);
            client.Deliver(sweep.message, ByteView(body.data(), body.size()));
        }
    }
    client.Frame(16);
    client.Shutdown();
    EXPECT_EQ(CountLiveObjects(client), LiveObjects());
}

std::string MomentName(const testing::TestParamInfo<SystemTest::Moment>& info) {
    switch (info.param) {
        case SystemTest::Moment::kLoginScreens: return "AtTheAccountScreen";
        case SystemTest::Moment::kCharacterScreen: return "AtTheCharacterScreen";
        case SystemTest::Moment::kLoading: return "OnTheLoadingPage";
        case SystemTest::Moment::kInGame: return "InTheWorld";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Each, ServerMessages, testing::ValuesIn(SystemTest::kEveryMoment), MomentName);

}  // namespace
}  // namespace orvandel
