#include "game/download/downloader_link.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/sockets.h"

namespace orvandel::game {
namespace {

constexpr uint32_t kSilenceLimitMs = 60000;
constexpr uint32_t kSocketTimeoutMs = 10000;
constexpr platform::Ipv4 kLoopback = 0x7F000001;
/// How long one pass waits for bytes. Short, so that a stop is noticed at once.
constexpr uint32_t kReceiveWaitMs = 20;
constexpr uint32_t kIdleMs = 5;
constexpr size_t kReceiveBufferSize = 32768;

/// 10000, 12000, 14000 ... ms after so many attempts.
uint32_t ReconnectPause(int attempts) {
    return static_cast<uint32_t>((attempts * 0.2 + 1) * 10000);
}

IncomingFrame ConnectionOutcome(std::optional<uint32_t> connected_at) {
    IncomingFrame outcome;
    outcome.id = FrameId::kConnectionOutcome;
    outcome.length = 8;
    WritableBytes(outcome.payload, sizeof outcome.payload).Set32(0, connected_at.value_or(0));
    outcome.payload[4] = connected_at ? 1 : 0;
    return outcome;
}

}  // namespace

/// The thread's side: the socket, the bytes received and the times that decide when to reconnect.
class DownloaderLink::Connection {
public:
    explicit Connection(DownloaderLink& link) : link_(link), buffer_(kReceiveBufferSize) {}

    /// One pass of the thread.
    void Pass() {
        const uint32_t now = platform::TickCount();
        if (last_heard_ && platform::TicksBetween(*last_heard_, now) > static_cast<int32_t>(kSilenceLimitMs)) Close();
        const bool delivered = DeliverReceived();
        DeliverOutcome();
        if (!socket_ && !TryToConnect(now)) {
            if (!delivered) platform::SystemSleep(kIdleMs);
            return;
        }
        const bool sent = SendOne();
        const bool received = socket_ && ReceiveSome();
        if (!received && !sent && !delivered) platform::SystemSleep(kIdleMs);
    }

    void Close() {
        socket_.Close();
        last_heard_.reset();
        // The rest of a frame that the connection cut short will never come; the next connection starts afresh.
        filled_ = whole_;
    }

private:
    /// Gives whether a connection has just been made.
    bool TryToConnect(uint32_t now) {
        last_heard_.reset();
        if (!wait_start_) wait_start_ = now;
        if (platform::TicksBetween(*wait_start_, now) < static_cast<int32_t>(ReconnectPause(link_.attempts_))) {
            return false;
        }
        if (Connect()) last_heard_ = now;
        // What was queued for the last connection would confuse the downloader on this one.
        link_.outgoing_.DiscardAll();
        pending_outcome_ = ConnectionOutcome(last_heard_);
        DeliverOutcome();
        ++link_.attempts_;
        wait_start_.reset();
        return static_cast<bool>(socket_);
    }

    bool Connect() {
        for (int index = 0; index < static_cast<int>(link_.ports_.size()) && !link_.stop_; ++index) {
            socket_ = platform::TcpSocket::Open();
            // A downloader that listens without taking the connection must not hold up a stop.
            if (socket_.Connect({kLoopback, link_.ports_[static_cast<size_t>(index)]}, kSocketTimeoutMs,
                                &link_.stop_)) {
                link_.connected_port_ = index;
                return true;
            }
            socket_.Close();
        }
        return false;
    }

    /// The client must learn of every attempt's outcome, so a full buffer keeps the latest until there is room. It
    /// comes after every frame of the connection before it.
    void DeliverOutcome() {
        if (pending_outcome_ && whole_ == 0 && link_.incoming_.Push(*pending_outcome_) >= 0) pending_outcome_.reset();
    }

    bool SendOne() {
        const OutgoingFrame* frame = link_.outgoing_.Front();
        if (!frame) return false;
        uint8_t wire[kFrameHeaderSize + kMaxOutgoingLength];
        const auto length = static_cast<size_t>(std::clamp<int32_t>(frame->length, 0, kMaxOutgoingLength));
        ByteWriter(WritableBytes(wire, sizeof wire)).Put32(static_cast<int32_t>(frame->id)).Put32(frame->length);
        std::memcpy(wire + kFrameHeaderSize, frame->payload, length);
        link_.outgoing_.Pop();
        // Half a frame would leave the downloader reading the rest of the stream wrongly.
        if (!socket_.SendAll(ByteView(wire, kFrameHeaderSize + length), kSocketTimeoutMs, &link_.stop_)) Close();
        return true;
    }

    /// Gives whether bytes arrived. They are taken in while the client's buffer is full too, so that a heartbeat
    /// counts when it comes.
    bool ReceiveSome() {
        // The frames of a new connection wait until the client has heard of it.
        if (pending_outcome_ || filled_ == buffer_.size()) return false;
        // A connection that the downloader has closed answers at once with nothing, like one that is silent; the
        // minute without a heartbeat ends both.
        const int count =
            socket_.ReceiveSome(WritableBytes(buffer_.data() + filled_, buffer_.size() - filled_), kReceiveWaitMs);
        if (count <= 0) return false;
        filled_ += static_cast<size_t>(count);
        TakeWholeFrames();
        DeliverReceived();
        return true;
    }

    /// Looks at each frame once it has all arrived.
    void TakeWholeFrames() {
        FrameReader frames(ByteView(buffer_.data() + whole_, filled_ - whole_));
        while (const std::optional<IncomingFrame> frame = frames.Next()) {
            if (frame->id == FrameId::kHeartbeat) last_heard_ = platform::TickCount();
        }
        whole_ += frames.Used();
        // Nothing after a length that no frame has can be trusted to start where a frame starts.
        if (frames.Broken()) Close();
    }

    /// Hands the client the whole frames in the order they came, as far as its buffer has room. Gives whether any
    /// went.
    bool DeliverReceived() {
        FrameReader frames(ByteView(buffer_.data(), whole_));
        while (!link_.incoming_.IsFull()) {
            const std::optional<IncomingFrame> frame = frames.Next();
            if (!frame) break;
            // Only this thread reports connections: a downloader's word on them would be taken for the truth.
            if (frame->id != FrameId::kConnectionOutcome) link_.incoming_.Push(*frame);
        }
        const size_t used = frames.Used();
        if (used == 0) return false;
        std::memmove(buffer_.data(), buffer_.data() + used, filled_ - used);
        filled_ -= used;
        whole_ -= used;
        return true;
    }

    DownloaderLink& link_;
    platform::TcpSocket socket_;
    std::optional<uint32_t> last_heard_;
    std::optional<uint32_t> wait_start_;
    std::optional<IncomingFrame> pending_outcome_;
    std::vector<uint8_t> buffer_;
    size_t filled_ = 0;
    /// The bytes at the front of the buffer that make whole frames, which the client has yet to be given.
    size_t whole_ = 0;
};

void DownloaderLink::Start() {
    Stop();
    thread_ = std::thread([this] { Run(); });
}

void DownloaderLink::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    stop_ = false;
    outgoing_.Reset();
    incoming_.Reset();
}

bool DownloaderLink::Queue(FrameId id, ByteView payload) {
    const int32_t length = OutgoingLength(id);
    if (length == 0 || outgoing_.IsFull()) return false;
    auto frame = std::make_unique<OutgoingFrame>();
    frame->id = id;
    frame->length = length;
    WritableBytes(frame->payload, static_cast<size_t>(length)).SetBytes(0, payload.Sub(0, static_cast<size_t>(length)));
    return outgoing_.Push(*frame) >= 0;
}

void DownloaderLink::Run() {
    Connection connection(*this);
    while (!stop_) connection.Pass();
    connection.Close();
}

}  // namespace orvandel::game
