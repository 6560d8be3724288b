// The free attribute points that the player places on the four base attributes before sending them to the server.

#include <array>

#include "framework/sending.h"
#include "game/coordinator/mainspring.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kCommitMessage{11};
constexpr ActorAttribute kFreePoints{107};
constexpr TableId kLevelTable{13};
constexpr int kBaseAttributes = 4;

/// How much one point of each base attribute adds to the attribute that it feeds.
constexpr std::array<float, kBaseAttributes> kPointScale = {30.0F, 20.0F, 1.0F, 1.0F};

/// The points that the player has placed, for the life of the library.
struct AttributePoints {
    std::array<int32_t, kBaseAttributes> pending{};
    // The values the attributes would have with the placed points: the player's own at the last
    // reload plus what was staged since.
    std::array<int32_t, kBaseAttributes> staged{};
    int32_t free = 0;
};
AttributePoints points;

ActorAttribute BaseAttribute(int index) {
    // Index 0 to 3 stands for attribute 1 to 4.
    return ActorAttribute{index + 1};
}

}  // namespace

int32_t CMainspring::PendingAttributePoints(int index) {
    return index >= 0 && index < kBaseAttributes ? points.pending[static_cast<size_t>(index)] : 0;
}

int32_t CMainspring::FreeAttributePoints() {
    return points.free;
}

void CMainspring::ReloadAttributePoints() {
    IActor* player = LocalPlayer();
    // Without a player the previous figures stay.
    if (!player) return;
    for (int i = 0; i < kBaseAttributes; ++i) {
        points.staged[static_cast<size_t>(i)] = player->GetAttribute(BaseAttribute(i));
        points.pending[static_cast<size_t>(i)] = 0;
    }
    points.free = player->GetAttribute(kFreePoints);
}

void CMainspring::OnAttributePointsReset() {
    ReloadAttributePoints();
}

// Moves points between the free ones and one attribute. The parameter counts attributes from 1,
// and the script's number may be negative, which takes points back.
int CMainspring::StageAttributePoints(LuaCall& call, int attribute) {
    const int32_t added = call.Int(1);
    IActor* player = LocalPlayer();
    const auto index = static_cast<size_t>(attribute - 1);
    // With a present value of 10, 13 staged and 5 free, adding 6 exceeds the free points and -4
    // would lead to 9, so both are refused, while -3 is accepted. The sum is taken in 64 bits so
    // that it cannot overflow.
    const int32_t current = player ? player->GetAttribute(BaseAttribute(attribute - 1)) : 0;
    // Taking points back may go down to the attribute's present value, never below it.
    if (points.free < added || int64_t{added} + points.staged[index] < current) return call.Return(0);
    // All three move together: an accepted -3 puts 3 points back into free.
    points.pending[index] += added;
    points.free -= added;
    points.staged[index] += added;
    call.Push(1);
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    return 1;
}

int CMainspring::OnCommitAttributePoints() {
    ILoginMgr* sender = Find(Registry(), keys::kLoginMgr);
    IActor* player = LocalPlayer();
    if (sender && player) {
        const WritableBytes buffer = sender->GetSendBuffer();
        int count = 0;
        for (int i = 0; i < kBaseAttributes; ++i) {
            // The gain is measured against the player's attribute as it is now, not taken from
            // pending.
            const int32_t gained = points.staged[static_cast<size_t>(i)] - player->GetAttribute(BaseAttribute(i));
            if (gained <= 0) continue;
            // Records of 6 bytes follow the 16-bit count: the attribute number, then the gain.
            // Gains in attributes 1 and 3 alone land at bytes 2 and 8, without a gap.
            const size_t at = 2 + static_cast<size_t>(count) * 6;
            buffer.Set16(at, i + 1);
            buffer.Set32(at + 2, gained);
            ++count;
        }
        buffer.Set16(0, count);
        if (count > 0) SendToServer(sender, kCommitMessage);
    }
    // Clears pending alone; staged and free keep their values here.
    points.pending.fill(0);
    return 0;
}

int CMainspring::OnGetPendingAttrPoints(LuaCall& call) {
    return call.Return(PendingAttributePoints(call.Int(1)));
}

int CMainspring::OnGetPendingAttrBonus(LuaCall& call) {
    const int32_t index = call.Int(1);
    if (index < 0 || index >= kBaseAttributes) return call.Return(0);
    const auto i = static_cast<size_t>(index);
    // 3 points on index 0 give 90, on index 2 they give 3.
    return call.Return(static_cast<int32_t>(static_cast<float>(points.pending[i]) * kPointScale[i]));
}

int CMainspring::OnGetLevelTableValue(LuaCall& call) {
    IActor* player = LocalPlayer();
    if (!player || !services_.tables) return call.Return(0);
    const ByteView row = services_.tables->FindRow(kLevelTable, player->GetAttribute(ActorAttribute::kLevel), 1);
    if (row.empty()) return call.Return(0);
    const int32_t which = call.Int(1);
    // 1 picks the number at byte 1 of the level's row, 2 the one at byte 5; other choices give 0.
    return call.Return(which == 2 ? row.I32(5) : which == 1 ? row.I32(1) : 0);
}

}  // namespace orvandel::game
