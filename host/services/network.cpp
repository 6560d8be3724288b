/*
 * Catches outgoing messages before they reach a network and keeps copies of them, with a shortened
 * form in the trace. It also supplies the server time and answers some events through the client's
 * dispatcher.
 */
#include "host/services/network.h"

#include "host/client.h"
#include "sdk/ids/events.h"

namespace orvandel::host {
namespace {

constexpr size_t kEquipRequestSize = 138;
constexpr size_t kTracedBytes = 48;
constexpr int32_t kMicrosecondsPerSecond = 1'000'000;

// Cuts to the limit first, then drops zeros from the end: 01 00 05 00 00 is traced as 01 00 05. A
// buffer of zeros keeps one byte, and an empty one stays empty.
ByteView TracedPart(ByteView buffer) {
    size_t size = std::min(buffer.size(), kTracedBytes);
    while (size > 1 && buffer.U8(size - 1) == 0) --size;
    return buffer.Sub(0, size);
}

}  // namespace

int NetEngine::SendPacket(int32_t connection, const Packet& packet) {
    Record("SendPacket", packet.id, TracedPart(packet.buffer));
    last_connection = connection;
    return Keep(packet);
}

// Leaves `last_connection` alone, which only `SendPacket` sets.
int NetEngine::SendVariant(bool alternate_path, const int32_t* connection, const Packet& packet) {
    Record("SendVariant", alternate_path, connection, packet.id, TracedPart(packet.buffer));
    return Keep(packet);
}

int NetEngine::Keep(const Packet& packet) {
    if (client_.trace.IsRecording()) sent.push_back({packet.id, {packet.buffer.begin(), packet.buffer.end()}});
    // The time and the result do not depend on recording, unlike the list of sent messages.
    last_time = packet.time;
    return result;
}

ServerTime Sync::GetTime(bool /*for_sending*/) {
    return {static_cast<int32_t>(client_.kernel.UnixTime()), microseconds};
}

void Sync::Normalize(ServerTime& time) {
    // Must come before the remainder is taken, which discards the whole seconds: 5 s and 2,500,000
    // µs become 7 s and 500,000 µs.
    time.seconds += time.microseconds / kMicrosecondsPerSecond;
    time.microseconds %= kMicrosecondsPerSecond;
}

int SafeLock::GuardedSend(GuardCode guard, MessageId id, ByteView buffer, int32_t count, int32_t lock_kind,
                          int32_t value) {
    Record("GuardedSend", guard, id, TracedPart(buffer), count, lock_kind, value);
    // A refused call is already in the trace, but is not kept and grants nothing.
    if (!accepts) return 0;
    if (buffer) {
        guarded.push_back({id, {buffer.begin(), buffer.end()}});
    } else {
        // A call without a buffer only asks for permission, so there is no message to keep.
        client_.dispatcher.Post({.id = events::kSafeLockPermitted, .p1 = guard});
    }
    return 1;
}

void DownloadLogic::OnServicesCreated() {
    client_.dispatcher.Answer(events::kLoginMoment, GetId(), [this](const HostEvent& event) {
        // The asker passes a place for the answer; without one nothing is written.
        if (auto* holds = event.p1.As<int32_t>()) *holds = holds_login ? 1 : 0;
    });
}

EquipRequests::EquipRequests(Client& client) : Service(client) {
    client.dispatcher.Observe(events::kEquipOpRequest, [this](const HostEvent& event) {
        // The event carries a bare pointer without a length, so the sender must provide this many
        // bytes.
        const ByteView request(event.p2.As<const uint8_t>(), kEquipRequestSize);
        client_.trace.Record("Server", "EquipRequest", event.p1.Int(), TracedPart(request));
        sent.push_back({{MessageId::kEquipOp, {request.begin(), request.end()}}, event.p1.Int()});
    });
}

}  // namespace orvandel::host
