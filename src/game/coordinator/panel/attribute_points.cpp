/*
 * Stages free points on the four base attributes and sends them to the server in one message.
 * Reload copies the player's present values into staged_ and free_points_, StagePoints moves
 * points between free_points_, staged_ and pending_, and OnCommit sends what staged_ holds above
 * the player's values. Reload has to run first, since the other two work from what it copied.
 * StagePoints counts the attributes from 1, while the arrays and the script getters count from 0.
 */
#include <array>
#include <vector>

#include "framework/sending.h"
#include "game/coordinator/mainspring.h"
#include "game/coordinator/panel/character_panel.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kCommitMessage{11};
constexpr ActorAttribute kFreePoints{107};
constexpr TableId kLevelTable{13};
constexpr int kBaseAttributes = CharacterPanel::kBaseAttributes;

/// How much one point of each base attribute adds to the attribute that it feeds.
constexpr std::array<float, kBaseAttributes> kPointScale = {30.0F, 20.0F, 1.0F, 1.0F};

ActorAttribute BaseAttribute(int index) {
    return ActorAttribute{index + 1};
}

/// The points that the player adds to one base attribute.
struct PointsGained {
    int attribute;
    int32_t points;
};

/// The commit of the staged points: their count, then each attribute's number and what it gains.
void WritePointsCommit(WritableBytes buffer, const std::vector<PointsGained>& gains) {
    constexpr size_t kEntriesAt = 2;
    constexpr size_t kEntrySize = 6;
    // Two gains take bytes 2 to 7 and 8 to 13, behind the count in bytes 0 and 1.
    for (size_t i = 0; i < gains.size(); ++i) {
        const size_t at = kEntriesAt + i * kEntrySize;
        buffer.Set16(at, gains[i].attribute);
        buffer.Set32(at + 2, gains[i].points);
    }
    buffer.Set16(0, static_cast<int64_t>(gains.size()));
}

}  // namespace

// An index outside 0 to 3 gives 0, so a script's number can be passed straight in.
int32_t CharacterPanel::PendingPoints(int index) const {
    return index >= 0 && index < kBaseAttributes ? pending_[static_cast<size_t>(index)] : 0;
}

void CharacterPanel::Reload() {
    IActor* player = coordinator_.LocalPlayer();
    if (!player) return;
    for (int i = 0; i < kBaseAttributes; ++i) {
        staged_[static_cast<size_t>(i)] = player->GetAttribute(BaseAttribute(i));
        pending_[static_cast<size_t>(i)] = 0;
    }
    free_points_ = player->GetAttribute(kFreePoints);
}

// A negative amount takes points back. With a present value of 10, 12 staged and 3 free, -2 is
// accepted and leaves 10 staged and 5 free, while -3 is refused because 9 lies below 10. A refusal
// returns 0 and changes nothing.
int CharacterPanel::StagePoints(LuaCall& call, int attribute) {
    const CMainspring::Bindings& services = coordinator_.Services();
    const int32_t added = call.Int(1);
    IActor* player = coordinator_.LocalPlayer();
    const auto index = static_cast<size_t>(attribute - 1);
    const int32_t current = player ? player->GetAttribute(BaseAttribute(attribute - 1)) : 0;
    // Taking points back may go down to the attribute's present value, never below it.
    if (free_points_ < added || int64_t{added} + staged_[index] < current) return call.Return(0);
    pending_[index] += added;
    free_points_ -= added;
    staged_[index] += added;
    call.Push(1);
    services.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    return 1;
}

int CharacterPanel::OnCommit() {
    ILoginMgr* sender = Find(coordinator_.Registry(), keys::kLoginMgr);
    IActor* player = coordinator_.LocalPlayer();
    if (sender && player) {
        const WritableBytes buffer = sender->GetSendBuffer();
        std::vector<PointsGained> gains;
        for (int i = 0; i < kBaseAttributes; ++i) {
            // The gain is measured against the player's value at this moment, not taken from
            // pending_.
            const int32_t gained = staged_[static_cast<size_t>(i)] - player->GetAttribute(BaseAttribute(i));
            if (gained > 0) gains.push_back({.attribute = i + 1, .points = gained});
        }
        WritePointsCommit(buffer, gains);
        if (!gains.empty()) SendToServer(sender, kCommitMessage);
    }
    // This also happens when nothing was sent; staged_ and free_points_ keep their values.
    pending_.fill(0);
    return 0;
}

int CharacterPanel::OnGetPendingPoints(LuaCall& call) const {
    return call.Return(PendingPoints(call.Int(1)));
}

int CharacterPanel::OnGetPendingBonus(LuaCall& call) {
    const int32_t index = call.Int(1);
    if (index < 0 || index >= kBaseAttributes) return call.Return(0);
    const auto i = static_cast<size_t>(index);
    // Three points at index 0 give 90. PendingBonus repeats these factors for the colours, so both
    // must change together.
    return call.Return(static_cast<int32_t>(static_cast<float>(pending_[i]) * kPointScale[i]));
}

int CharacterPanel::OnGetLevelTableValue(LuaCall& call) {
    const CMainspring::Bindings& services = coordinator_.Services();
    IActor* player = coordinator_.LocalPlayer();
    if (!player || !services.tables) return call.Return(0);
    const ByteView row = services.tables->FindRow(kLevelTable, player->GetAttribute(ActorAttribute::kLevel), 1);
    if (row.empty()) return call.Return(0);
    const int32_t which = call.Int(1);
    // Selector 1 reads the value at byte 1 of the level's row and 2 the one at byte 5; others give
    // 0.
    return call.Return(which == 2 ? row.I32(5) : which == 1 ? row.I32(1) : 0);
}

}  // namespace orvandel::game
