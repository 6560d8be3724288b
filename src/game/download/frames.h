#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sdk/bytes.h"

// The frames that the client and the downloader exchange over the loopback link: int32 id, int32 length, then that many
// bytes, little-endian.
namespace orvandel::game {

enum class FrameId : int32_t {
    /// Both ways: the other side is alive.
    kHeartbeat = 9527,
    /// To the downloader: every package that the client knows of.
    kPackageList = 9528,
    /// To the downloader: fetch a package. From it: how a package is getting on.
    kPackageStatus = 9529,
    /// Never on the wire: the link tells the client how a connection attempt went.
    kConnectionOutcome = 9530,
};

inline constexpr size_t kFrameHeaderSize = 8;
inline constexpr int32_t kMaxIncomingLength = 528;
inline constexpr size_t kMaxOutgoingLength = 4104;
inline constexpr size_t kMaxListedPackages = 1024;
inline constexpr size_t kFolderFieldSize = 260;
inline constexpr size_t kTipTextSize = 512;

/// The payload length that each outgoing frame has; 0 for an id that does not go out.
constexpr int32_t OutgoingLength(FrameId id) {
    switch (id) {
        case FrameId::kHeartbeat: return 8;
        case FrameId::kPackageList: return 4104;
        case FrameId::kPackageStatus: return 264;
        default: return 0;
    }
}

template <size_t kPayloadSize>
struct Frame {
    FrameId id{};
    int32_t length = 0;
    uint8_t payload[kPayloadSize] = {};

    WritableBytes Payload() { return {payload, sizeof payload}; }
    ByteView Payload() const { return {payload, sizeof payload}; }
};

using OutgoingFrame = Frame<kMaxOutgoingLength>;
using IncomingFrame = Frame<kMaxIncomingLength>;

/// Reads the whole frames at the front of the bytes that the downloader has sent so far.
class FrameReader {
public:
    explicit FrameReader(ByteView received) : received_(received) {}

    /// The next frame; none when the bytes end inside it, or when its length is one that no frame has.
    std::optional<IncomingFrame> Next();
    /// Whether a frame had a length that none has: nothing after it can be trusted to start where a frame starts.
    bool Broken() const { return broken_; }
    /// The bytes of the frames read so far.
    size_t Used() const { return used_; }

private:
    ByteView received_;
    size_t used_ = 0;
    bool broken_ = false;
};

}  // namespace orvandel::game
