/*
 * Keeps the server's award list, sends the player's answers to it and draws the award names.
 * OnAwardList replaces awards_, which declining, answering all and the name cells then read, so an
 * index is good only until the next list arrives. The answers go through SendAnswer, which writes
 * into the sender's shared buffer. The link is a separate exchange: OnClickedLink sends the time
 * of the click, and OnLinkReply reads such a time back and may set link_reminder_.
 */
#include "game/coordinator/awards/award_desk.h"

#include <string>

#include "framework/sending.h"
#include "game/coordinator/mainspring.h"
#include "platform/gbk.h"
#include "sdk/client/actors.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/ids/containers.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kAwardMessage{106};
constexpr MessageId kAwardRequestMessage{31};
constexpr MessageId kLinkMessage{44};
constexpr TextId kMoreAwards{22802};

// The link reply's length is counted without these bytes, though its record starts with them.
constexpr size_t kMessageHeaderSize = 6;
constexpr size_t kLinkClickSize = 30;
constexpr int64_t kLinkReminderAfterS = 7 * 24 * 3600;
constexpr int32_t kLinkReminderLevel = 40;
constexpr size_t kShownNameBytes = 100;
constexpr size_t kLongNameBytes = 20;
constexpr size_t kShortNameBytes = 16;

enum class AwardAnswer : uint8_t { kTaken = 0, kPending = 1, kDeclined = 2 };

/// The award list message, decoded before it changes anything.
struct AwardList {
    // The 16-bit result is at byte 0, the mark for more awards at 2, the count at 4 and the
    // records from 5 on. With a result other than 0 no record is read.
    static std::optional<AwardList> Decode(ByteView body) {
        if (!body.Holds(0, 5)) return std::nullopt;
        AwardList list{.result = body.I16(0), .more = body.U8(2) == 2};
        if (list.result != 0) return list;
        const size_t count = body.U8(4);
        for (size_t i = 0; i < count; ++i) {
            const ByteView record = body.Sub(5 + i * AwardDesk::Award::kSize, AwardDesk::Award::kSize);
            // A record that is cut off ends the list, and the whole ones before it stay, so count
            // is an upper limit.
            if (record.size() < AwardDesk::Award::kSize) break;
            list.awards.emplace_back();
            std::copy(record.begin(), record.end(), list.awards.back().bytes.begin());
        }
        return list;
    }

    int16_t result;
    bool more;
    std::vector<AwardDesk::Award> awards;
};

/// The time of the player's last click on the link, from the reply's first entry of kind 1; 0 without one.
int64_t LinkTime(ByteView record) {
    constexpr size_t kEntriesAt = 25;
    constexpr size_t kEntrySize = 276;
    constexpr size_t kValueAreaAt = 20;
    const int count = record.I8(24);
    for (int i = 0; i < count; ++i) {
        const ByteView entry = record.Sub(kEntriesAt + static_cast<size_t>(i) * kEntrySize, kEntrySize);
        if (entry.size() < kEntrySize) break;
        if (entry.I32(0) != 1) continue;
        const ByteView area = entry.Sub(kValueAreaAt);
        const int32_t offset = entry.I32(12);
        const int32_t length = std::min(entry.I32(16), 8);
        // The first entry of kind 1 decides alone: later ones are not tried when its offset or
        // length is unusable.
        if (offset < 0 || length <= 0) return 0;
        const ByteView value = area.Sub(static_cast<size_t>(offset), static_cast<size_t>(length));
        // A value shorter than 8 bytes is filled up with zeros.
        uint8_t bytes[8] = {};
        std::copy(value.begin(), value.end(), bytes);
        return ByteView(bytes, sizeof bytes).I64(0);
    }
    return 0;
}

/// A long name shows its first 16 bytes or so, and dots; no double-byte character is split.
std::string ShortName(std::string_view name) {
    if (name.size() <= kLongNameBytes) return std::string(name);
    // Steps over whole characters, so 15 single bytes followed by a double-byte character give 17
    // bytes.
    size_t end = 0;
    while (end < kShortNameBytes && end < name.size()) end += platform::IsGbkLeadByte(name[end]) ? 2 : 1;
    return std::string(name.substr(0, std::min(end, name.size()))) + "...";
}

}  // namespace

int AwardDesk::OnAwardList(const HostEvent& event) {
    const CMainspring::Bindings& services = coordinator_.Services();
    const auto list = AwardList::Decode(event.Body());
    if (!list) return 0;
    if (list->result != 0) {
        // The result doubles as the id of the text to show, and the old list stays.
        services.ui.ShowMessage(TextId{list->result});
        return 0;
    }
    awards_ = list->awards;
    if (!awards_.empty()) {
        const Award& first = awards_.front();
        const uint8_t kind = first.Kind();
        if (kind == 0 || kind == 1) {
            // The id goes to the script as text, which keeps all 64 bits, and OnAnswerAward parses
            // it from text again. Kind 0 passes the number at byte 81, kind 1 the one at 85.
            services.ui.Call(UiCallback::kOnUpdateAward, "'%s', %d", std::to_string(first.Id()),
                             first.View().I32(kind == 0 ? 81 : 85));
        } else {
            services.ui.Call(UiCallback::kOnOpenGiftDrawing, "%d", static_cast<int32_t>(awards_.size()));
        }
    }
    if (list->more) services.ui.ShowMessage(kMoreAwards);
    return 0;
}

void AwardDesk::SendAnswer(int64_t award_id, uint8_t code, int32_t a, int32_t b) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!services.sender) return;
    const WritableBytes buffer = services.sender->GetSendBuffer();
    // The buffer may still hold an earlier message, and the fields below leave gaps, as between
    // bytes 9 and 82.
    buffer.Sub(0, 300).Fill(0);
    buffer.Set8(0, 2);
    buffer.Set64(1, static_cast<uint64_t>(award_id));
    buffer.Set8(9, code);
    buffer.Set32(82, a);
    buffer.Set32(86, b);
    SendToServer(services.sender, kAwardMessage);
}

int AwardDesk::RequestAwardsOf(int32_t which) {
    const CMainspring::Bindings& services = coordinator_.Services();
    const int32_t npc = services.npcs ? services.npcs->GetCurrentNpcId() : 0;
    SendToServer(services.sender, kAwardRequestMessage,
                 [&](ByteWriter& body) { body.Put8(100).Put32(npc).Put8(106).Put8(1).Put8(which); });
    return 0;
}

int AwardDesk::OnAnswerAward(LuaCall& call) {
    if (!call.IsText(1)) return 0;
    const int64_t id = std::strtoll(call.Text(1), nullptr, 10);
    const int32_t a = call.Int(2);
    const int32_t b = call.Int(3);
    // A nonzero a means taken, whatever b is. With a at 0, b decides: 0 declines, and anything
    // else, such as 5, leaves the award pending.
    const AwardAnswer code = a != 0 ? AwardAnswer::kTaken : b == 0 ? AwardAnswer::kDeclined : AwardAnswer::kPending;
    SendAnswer(id, static_cast<uint8_t>(code), a, b);
    return 0;
}

int AwardDesk::OnDeclineAward(LuaCall& call) {
    const int32_t index = call.Int(1);
    if (index < 0 || static_cast<size_t>(index) >= awards_.size()) return 0;
    SendAnswer(awards_[static_cast<size_t>(index)].Id(), static_cast<uint8_t>(AwardAnswer::kDeclined), 0, 0);
    return 0;
}

int AwardDesk::OnAnswerAllAwards() {
    // The answers go out one by one; copy the ids first, as a reply may replace the list meanwhile.
    const std::vector<Award> awards = awards_;
    for (const Award& award : awards) {
        const uint8_t kind = award.Kind();
        // The kind itself is sent as the code; awards of kind 0 or 1 are passed over.
        if (kind >= 2 && kind <= 5) SendAnswer(award.Id(), kind, 0, 0);
    }
    return 0;
}

int AwardDesk::OnClickedLink() {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!services.sender) return 0;
    const int64_t now = coordinator_.GetSyncTimeSeconds();
    const WritableBytes buffer = services.sender->GetSendBuffer();
    // What the click does not say is zero, not what the last message left in the buffer.
    buffer.Sub(0, kLinkClickSize).Fill(0);
    buffer.Set8(0, 2);
    buffer.Set8(1, 1);
    // One entry in the layout that LinkTime reads begins here: kind at 2, offset at 14, length at
    // 18 and value area at 22, which are 0, 12, 16 and 20 counted from byte 2.
    buffer.Set32(2, 1);
    buffer.Set32(14, 0);
    buffer.Set32(18, 8);
    buffer.Set64(22, static_cast<uint64_t>(now));
    SendToServer(services.sender, kLinkMessage);
    return 0;
}

int AwardDesk::OnLinkReply(const HostEvent& event) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!event.p1.As<const uint8_t>() || !services.sync) return 0;
    const ByteView record(event.p1.As<const uint8_t>(), event.body_size + kMessageHeaderSize);
    if (record.I32(18) != 0 || record.U8(23) != 5) return 0;
    const int64_t clicked = LinkTime(record);
    IActor* player = coordinator_.LocalPlayer();
    const int32_t level = player ? player->GetAttribute(ActorAttribute::kLevel) : 0;
    // A reply without a click gives 0, which counts as long ago. With the time at 1000000 the
    // limit is 395200: a click at 395199 brings the reminder, one at 395200 does not. Without a
    // player the level is 0, too low for it.
    if (coordinator_.GetSyncTimeSeconds() - kLinkReminderAfterS > clicked && level >= kLinkReminderLevel)
        link_reminder_ = true;
    return 0;
}

int AwardDesk::OnAwardNameCell(const CellDrawRecord& record) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (record.cell.container != ContainerId{kListContainer} || !services.second_display) return 0;
    // A slot past the end of the list is drawn with empty text, not skipped.
    std::string text;
    const int32_t index = record.cell.slot;
    if (index >= 0 && static_cast<size_t>(index) < awards_.size()) {
        text = ShortName(awards_[static_cast<size_t>(index)].View().Text(9, kShownNameBytes));
    }
    const Point at = record.rect.Origin() + Point{2, -3};
    services.second_display->DrawText({at.x, at.y, 50, 20}, text.c_str(),
                                      {.size = 5, .color = colors::kWhite, .align = TextAlign::kLeft});
    return 0;
}

}  // namespace orvandel::game
