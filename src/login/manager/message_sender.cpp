#include "login/manager/message_sender.h"

#include "framework/lookup.h"
#include "login/messages.h"
#include "platform/clock.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

constexpr int kSent = 0;
constexpr int kNotSent = -1;

constexpr uint8_t kPlayerOption = 55;
constexpr uint8_t kQueryOption = 1;
constexpr uint8_t kSetOption = 2;

}  // namespace

int MessageSender::Send(MessageId id, int max_length, bool alternate_path, bool without_connection) {
    INetEngine* engine = Find(services_.kernel, keys::kNetEngine);
    if (!engine) return kNotSent;

    ISync* sync = services_.sync;
    if (sync && id == messages::kEnterGame) sync->OnLoginMessage();
    const Packet packet{id, Buffer(), max_length, sync ? sync->GetTime(true) : ServerTime()};
    const int result = alternate_path || without_connection
                           ? engine->SendVariant(alternate_path, without_connection ? nullptr : &connection_id_, packet)
                           : engine->SendPacket(connection_id_, packet);
    if (sync) sync->SetLastSendTick(platform::TickCount());
    return result >= 0 ? kSent : kNotSent;
}

int MessageSender::SetNetOption(int option, int value) const {
    INetEngine* engine = Find(services_.kernel, keys::kNetEngine);
    if (!engine) return kNotSent;
    engine->SetOption(option, value);
    return kSent;
}

int MessageSender::SendLockedCommand(int index, int value, int mode) {
    ByteWriter(Buffer()).Put8(kPlayerOption).Put8(kSetOption).Put8(index).Put8(value);
    if (mode == kUnguardedCommand) return Send(MessageId::kActor);

    if (!safe_lock_) safe_lock_ = Find(services_.kernel, keys::kSafeLock);
    return safe_lock_ && safe_lock_->GuardedSend(GuardCode{mode}, MessageId::kActor, Buffer()) != 0 ? kSent : kNotSent;
}

int MessageSender::SendCommandQuery(int index) {
    ByteWriter(Buffer()).Put8(kPlayerOption).Put8(kQueryOption).Put8(index);
    return Send(MessageId::kActor);
}

}  // namespace orvandel::login
