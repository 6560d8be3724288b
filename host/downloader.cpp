/*
 * Runs a small TCP server on its own thread, which serves one connection after another. Callers
 * never touch the socket: they append bytes to a shared buffer or set atomic flags, and Serve
 * picks these up on its next round. Incoming bytes are cut into frames and stored for Received.
 * The mutex guards both the outgoing bytes and the stored frames.
 */
#include "host/downloader.h"

#include <chrono>
#include <functional>

#include "platform/clock.h"

namespace orvandel::host {
namespace {

// Bounds each wait for a connection or for data, so that the loops get to look at their flags.
constexpr uint32_t kWaitMs = 10;
constexpr int32_t kHeartbeat = 9527;
constexpr int32_t kStatus = 9529;
constexpr size_t kHeaderSize = 8;

// A frame is the id, the payload's length and the payload. The length leaves out the header: 3
// bytes of payload make a frame of 11 with a length of 3.
std::vector<uint8_t> FrameBytes(int32_t id, ByteView payload) {
    std::vector<uint8_t> bytes(kHeaderSize + payload.size());
    ByteWriter(WritableBytes(bytes.data(), bytes.size()))
        .Put32(id)
        .Put32(static_cast<int64_t>(payload.size()))
        .PutBytes(payload);
    return bytes;
}

bool WaitUntil(const std::function<bool()>& condition) {
    const uint32_t start = platform::SystemTickCount();
    while (!condition()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32.
        if (platform::SystemTickCount() - start > 2000) return false;
        platform::SystemSleep(1);
    }
    return true;
}

}  // namespace

// The thread is the last member declared, so everything that Run uses is constructed before it
// starts.
Downloader::Downloader(uint16_t port) : listener_(port), thread_([this] { Run(); }) {}

Downloader::~Downloader() {
    stop_ = true;
    // The thread uses the other members, so it must end before they are destroyed.
    thread_.join();
}

void Downloader::Send(int32_t id, ByteView payload) {
    SendRaw(ByteView(FrameBytes(id, payload)));
}

void Downloader::SendStatus(int32_t package, int32_t kind, int32_t progress, int32_t speed, std::string_view tip) {
    // Four 32-bit fields and a text field of fixed size: the payload has 528 bytes even without a
    // tip.
    std::vector<uint8_t> payload(16 + 512);
    ByteWriter(WritableBytes(payload.data(), payload.size()))
        .Put32(package)
        .Put32(kind)
        .Put32(progress)
        .Put32(speed)
        .PutText(512, tip);
    Send(kStatus, ByteView(payload));
}

void Downloader::SendRaw(ByteView bytes) {
    const std::scoped_lock lock(mutex_);
    to_send_.insert(to_send_.end(), bytes.begin(), bytes.end());
}

void Downloader::Disconnect() {
    disconnect_ = true;
    // Run clears the flag once the connection is closed, or after a wait that brought none. The
    // caller gives up after about two seconds.
    WaitUntil([&] { return !disconnect_; });
}

std::vector<WireFrame> Downloader::Received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

std::vector<WireFrame> Downloader::Received(int32_t id) const {
    // The other overload takes the lock itself; holding it here as well would deadlock.
    std::vector<WireFrame> frames = Received();
    std::erase_if(frames, [&](const WireFrame& frame) { return frame.id != id; });
    return frames;
}

void Downloader::ClearReceived() {
    const std::scoped_lock lock(mutex_);
    received_.clear();
}

void Downloader::Run() {
    while (!stop_) {
        platform::TcpSocket connection = listener_.Accept(kWaitMs);
        if (connection) {
            ++connections_;
            connected_ = true;
            Serve(connection);
            connection.Close();
            connected_ = false;
        }
        disconnect_ = false;
    }
}

void Downloader::Serve(platform::TcpSocket& connection) {
    std::vector<uint8_t> buffer;
    uint8_t chunk[4096];
    while (!stop_) {
        // What was to be sent before the disconnection goes first.
        const bool ending = disconnect_;
        std::vector<uint8_t> outgoing;
        {
            const std::scoped_lock lock(mutex_);
            // Swapping keeps the lock short, so a slow send does not hold up callers.
            outgoing.swap(to_send_);
        }
        if (!outgoing.empty() && !connection.SendAll(ByteView(outgoing), 1000)) return;
        if (ending) return;

        const int count = connection.ReceiveSome(WritableBytes(chunk, sizeof chunk), kWaitMs);
        // Zero means that the peer has closed; a negative count just starts another round. An
        // unfinished frame is dropped with the local buffer.
        if (count == 0) return;
        if (count < 0) continue;
        buffer.insert(buffer.end(), chunk, chunk + count);
        // One read may bring several frames or part of one. With 12 bytes buffered and a length of
        // 10, the frame needs 18, so it waits for more.
        while (buffer.size() >= kHeaderSize) {
            const ByteView header(buffer.data(), kHeaderSize);
            const auto length = static_cast<size_t>(header.U32(4));
            if (buffer.size() < kHeaderSize + length) break;
            WireFrame frame{header.I32(0), {buffer.begin() + kHeaderSize, buffer.begin() + kHeaderSize + length}};
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(kHeaderSize + length));
            // Send locks the mutex, so the echo must be queued before the lock below is taken.
            if (frame.id == kHeartbeat && !silent_) Send(kHeartbeat, ByteView(frame.payload));
            const std::scoped_lock lock(mutex_);
            received_.push_back(std::move(frame));
        }
    }
}

}  // namespace orvandel::host
