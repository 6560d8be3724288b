// The casts, and the messages of the hub besides message 8.

#include <array>

#include "framework/numbers.h"
#include "framework/sending.h"
#include "framework/text.h"
#include "inventory/hub/services.h"
#include "inventory/requests/cast_notice.h"
#include "inventory/requests/item_requests.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/module.h"

namespace orvandel::inventory {
namespace {

// First byte of the item form of a cast. The cast mode follows at offset 8, and the stamp starts
// at offset 9.
constexpr uint8_t kUse = 2;
// `SendCast` also reads the mode to decide whether the cast is announced to the other modules.
enum CastMode : uint8_t { kCast = 3, kCastWithNotice = 7 };

/// The first byte of message 15.
enum ActorRequest : uint8_t { kCastBreak = 1, kRename = 25, kLevelBoundUse = 44 };
/// The first bytes of message 31 for the service of the small panel.
constexpr uint8_t kNpcService = 100;
constexpr uint8_t kServicePanel = 123;
constexpr uint8_t kServiceItem = 9;

// Passed to `SendGuarded` with the rename; the name check goes out without a guard.
constexpr GuardCode kRenameGuard{22};
constexpr size_t kNameSize = 32;
// Fills the page byte of the bag cell in a service request.
constexpr int32_t kNoPageByte = 255;
/// The counter notice's last value for a cast of the player's own.
constexpr int32_t kOwnCast = 1;

/// The 28 bytes of a cast that say who casts what, from where and facing where.
void PutCastStamp(ByteWriter& body, int32_t sequence, int32_t skill_id, IActor& player) {
    IActorAppearance* appearance = player.GetAppearance();
    // Half the facing is sent, so that 300 travels as 150 and fits in one byte. A player without
    // an appearance faces 0.
    const double facing = appearance ? appearance->GetFacing() * 0.5 : 0;
    const Point position = player.GetPosition();
    // Offsets within the stamp: sequence 0, skill 4, facing 14, position 16 and 20, player id 24.
    // The other bytes are constants.
    body.Put32(sequence).Put32(skill_id).Put32(0);
    body.Put8(0).Put8(1).Put8(Saturate<int32_t>(facing)).Put8(1);
    body.Put32(position.x).Put32(position.y).Put32(player.GetPlayerId());
}

}  // namespace

// Uses the actor manager without a null check, so the senders call it only after they have found
// the local player through the same pointer. It returns the sequence that the message must carry.
int32_t ItemRequests::AdvanceCastCounters(int32_t skill_id, bool announce) const {
    IActorMgr& actors = *services_.actors;
    // The sum is made in 64 bits because adding 1 to 2147483647 in 32 bits would be signed
    // overflow, which is undefined.
    const int32_t sequence = Wrap32(int64_t{actors.GetCastSequence()} + 1);
    actors.SetCastSequence(sequence);
    // A quiet cast moves only the sequence; the second counter and the event belong to announced
    // casts.
    if (!announce) return sequence;

    const int32_t counter = Wrap32(int64_t{actors.GetCastCounter()} + 1);
    actors.SetCastCounter(counter);
    actors.NoteCastCounters(sequence, counter, kOwnCast);
    // The record lives in this stack frame, so the pointer handed to the event is good only until
    // this method returns.
    std::array<uint8_t, SkillCastNotice::kSize> notice{};
    IActor* player = LocalPlayer(services_.actors);
    SkillCastNotice::Write({notice.data(), notice.size()}, sequence, player ? player->GetPlayerId() : 0, skill_id);
    // Raised after both counters are stored, so a listener that reads them sees the new values.
    // The senders write their message after this, so the event comes before the send.
    hub_.SendEvent(events::kSkillCast, notice.data());
    return sequence;
}

void ItemRequests::SendCast(const CastArguments& cast, uint8_t mode) const {
    IActor* player = LocalPlayer(services_.actors);
    // Checked before the counters advance, so a cast that has no sender or no player uses up no
    // sequence number and raises no event.
    if (!services_.sender || !player) return;
    const int32_t sequence = AdvanceCastCounters(cast.skill_id, mode == kCastWithNotice);
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        // The value takes the two bytes at offsets 6 and 7, which the plain uses of an item skip.
        body.Put8(kUse).Put8(cast.container).Put8(cast.slot).Put8(cast.page).Put8(0);
        body.Skip(1).Put16(cast.value).Put8(mode);
        PutCastStamp(body, sequence, cast.skill_id, *player);
    });
}

void ItemRequests::SendItemCastWithNotice(const CastArguments& cast) const {
    SendCast(cast, kCastWithNotice);
}

void ItemRequests::SendItemCast(const CastArguments& cast) const {
    SendCast(cast, kCast);
}

// A cast without an item sends the stamp alone. The announced form travels as `kSkill` and the
// quiet one as `kItemCast`, so the message id takes the place of a mode byte.
void ItemRequests::SendSkillCastWithNotice(int32_t skill_id) const {
    IActor* player = LocalPlayer(services_.actors);
    if (!services_.sender || !player) return;
    const int32_t sequence = AdvanceCastCounters(skill_id, true);
    SendToServer(services_.sender, MessageId::kSkill,
                 [&](ByteWriter& body) { PutCastStamp(body, sequence, skill_id, *player); });
}

void ItemRequests::SendSkillCast(int32_t skill_id) const {
    IActor* player = LocalPlayer(services_.actors);
    if (!services_.sender || !player) return;
    const int32_t sequence = AdvanceCastCounters(skill_id, false);
    SendToServer(services_.sender, MessageId::kItemCast,
                 [&](ByteWriter& body) { PutCastStamp(body, sequence, skill_id, *player); });
}

void ItemRequests::SendCastBreak() const {
    IActor* player = LocalPlayer(services_.actors);
    const int32_t player_id = player ? player->GetPlayerId() : 0;
    SendToServer(services_.sender, MessageId::kActor, [&](ByteWriter& body) { body.Put8(kCastBreak).Put8(player_id); });
}

void ItemRequests::SendNameCheck(std::string_view name) const {
    SendToServer(services_.sender, MessageId::kRename,
                 [&](ByteWriter& body) { body.PutText(kNameSize, CutText(name, kNameSize)); });
}

void ItemRequests::SendRename(int32_t bag_slot, std::string_view name) const {
    // The body names the item's bag cell first, with the slot at offset 3, and then the new name,
    // cut to the same size as in the name check.
    SendGuarded(services_.sender, services_.safe_lock, kRenameGuard, MessageId::kActor, ISafeLock::kAnyLock,
                [&](ByteWriter& body) {
                    body.Put8(kRename).Put8(ToNumber(ContainerId::kBag)).Put8(0).Put8(bag_slot).Put8(0);
                    body.PutText(kNameSize, CutText(name, kNameSize));
                });
}

void ItemRequests::SendLevelBoundUse() const {
    // Goes through the net and sync services instead of the sender, and the sub-command is its
    // whole body.
    SendDirect(services_.net, services_.sync, MessageId::kActor, [](ByteWriter& body) { body.Put8(kLevelBoundUse); });
}

void ItemRequests::SendServiceItem(int32_t npc_id, int32_t bag_slot) const {
    // -1 means no slot and has no place in the slot byte, so nothing is sent.
    if (bag_slot < 0) return;
    SendToServer(services_.sender, MessageId::kNpcService, [&](ByteWriter& body) {
        // The NPC id takes the four bytes after the service code; the bag cell starts at offset 7,
        // with its page before its slot.
        body.Put8(kNpcService).Put32(npc_id).Put8(kServicePanel).Put8(kServiceItem);
        body.Put8(ToNumber(ContainerId::kBag)).Put8(kNoPageByte).Put8(bag_slot).Put8(1);
    });
}

}  // namespace orvandel::inventory
