/*
 * Decides whether the player's surroundings permit item handling, and carries out three small jobs
 * that depend on the same services: finding a drop place, finishing a teleport and scoring a
 * dragged item. The plain functions keep nothing between calls and read what they need from
 * Services, where a partner may be null. TeleportUse does keep state: a use is stored with Arm,
 * and OnAnswered later completes it with the chosen place. Until a use has gone out, the stored
 * one stays armed, so another answer can try it again.
 */
#include "inventory/use/use_conditions.h"

#include "framework/hidden_text.h"
#include "framework/log.h"
#include "framework/lookup.h"
#include "framework/lua_call.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/ui.h"
#include "inventory/hub/services.h"
#include "inventory/use/use_checks.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/script_host.h"
#include "sdk/client/trade.h"
#include "sdk/event.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/client_download.h"
#include "sdk/modules/haversack.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

// The order of the search around the player, in which index 4 is the player's own place.
// FindDropPosition negates y, so {0, -73} at index 1 becomes a candidate 73 above the player's y
// value.
constexpr Point kDropOffsets[] = {
    {-55, -73},  {0, -73},   {55, -73},  {-55, 0},    {0, 0},      {55, 0},    {-55, 73},  {0, 73},
    {55, 73},    {110, -73}, {110, 0},   {110, 73},   {-55, 146},  {0, 146},   {55, 146},  {110, 146},
    {-110, -73}, {-110, 0},  {-110, 73}, {-110, 146}, {-165, 0},   {165, 0},   {-165, 73}, {165, 73},
    {0, 219},    {0, -146},  {-55, 219}, {55, 219},   {-55, -146}, {55, -146}, {0, 292},   {0, -219},
};
constexpr int32_t kDropOffsetCount = static_cast<int32_t>(std::size(kDropOffsets));
constexpr int32_t kDropRadius = 160;

constexpr PlayerState kTeleporting{22};
/// The states in which no dialog of an item opens.
constexpr PlayerState kDialogBlockingStates[] = {PlayerState{7}, PlayerState{1}, PlayerState{2}, PlayerState{10}};
constexpr int32_t kRuneGroupKey = 31;
constexpr TextId kStateName{53001};
constexpr HiddenText kTeleportText = "传送"_hidden;
constexpr HiddenText kNoRune = "没有有效符文，无法传送"_hidden;

/// The levels of an actor that may be missing.
bool IsLevelInRange(IActor* actor, int32_t max, int32_t min) {
    // Both bounds are inclusive: with min 10 and max 20, levels 10 and 20 pass while 9 and 21
    // fail. With min 30 and max 0, level 30 and everything higher passes.
    if (!actor) return false;
    const int32_t level = actor->GetAttribute(ActorAttribute::kLevel);
    return !(min > 0 && level < min) && !(max > 0 && level > max);
}

}  // namespace

// A partner that is null counts as not busy, so with none of the three present the answer is true.
bool CanOperateItems(const Services& services) {
    if (services.portable_storage && services.portable_storage->IsBusy()) return false;
    if (services.npc_trade && services.npc_trade->IsTradeActive()) return false;
    return !(services.player_trade && services.player_trade->IsBusy());
}

bool IsItemUseAllowed(const Services& services) {
    IActivity* guard = FindNested(RegistryOf(services.kernel), keys::kItemUseGuard);
    if (guard && guard->IsActive()) return false;
    // Without an actor manager there is no state to forbid the dialog, so the answer is yes. With
    // a manager but no state set, CanAct alone decides.
    if (!services.actors) return true;
    if (IActorStateSet* states = LocalPlayerStates(services.actors)) {
        for (const PlayerState state : kDialogBlockingStates) {
            if (states->HasState(state)) return false;
        }
    }
    return services.actors->CanAct();
}

bool IsPlayerLevelInRange(const Services& services, int32_t max, int32_t min) {
    return IsLevelInRange(LocalPlayer(services.actors), max, min);
}

bool IsSecondActorLevelInRange(const Services& services, int32_t max, int32_t min) {
    return IsLevelInRange(services.actors ? services.actors->GetSecondActor() : nullptr, max, min);
}

Point FindDropPosition(const Services& services, int32_t& cursor) {
    IActor* player = LocalPlayer(services.actors);
    if (!player) {
        SoftAssert(services.kernel, false);
        return {0, 0};
    }
    const Point position = player->GetPosition();
    // One search visits each of the 32 offsets at most once. If none fits, or there is no ground
    // to ask, the cursor has gone full circle and the player's own position is returned without a
    // check.
    for (int32_t tries = 0; tries < kDropOffsetCount; ++tries) {
        // Steps before trying, so a cursor of 31 goes on at 0 and one of -1 also starts at 0. The
        // remainder of a negative number is negative in C++: -5 gives -4, and adding 32 turns that
        // into the valid index 28.
        cursor = (cursor + 1) % kDropOffsetCount;
        if (cursor < 0) cursor += kDropOffsetCount;
        const Point offset = kDropOffsets[cursor];
        const Point candidate = position + Point{offset.x, -offset.y};
        if (services.ground && services.ground->CanDropAt(candidate, kDropRadius)) return candidate;
    }
    return position;
}

// Every path returns kHandled, whether or not a teleport went out; `armed` tells the difference,
// since it is cleared only after UseItem.
int TeleportUse::OnAnswered(const HostEvent& event) {
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    if (!states || !RegistryOf(services_.kernel)) return kHandled;
    if (!states->CanEnterState(kTeleporting) || !states->CanEnterState(PlayerState::kUsingItem)) {
        // The teleport state is asked first, so when both states are refused the player reads what
        // blocks the teleport. A blocking state without a name gives no message.
        const PlayerState wanted = states->CanEnterState(kTeleporting) ? PlayerState::kUsingItem : kTeleporting;
        const PlayerState blocking = states->GetBlockingState(wanted);
        const char* name = services_.behavior_states ? services_.behavior_states->GetStateName(blocking) : nullptr;
        if (name) services_.ui.ShowText(RemindMode::kDefault, kStateName, "%s %s", name, kTeleportText);
        return kHandled;
    }
    if (pending_.armed == 0) return kHandled;

    // Works on a copy because a rune may replace the skill, the value and the cell below. The
    // stored use keeps its own item, so a later answer without a rune still spends that one.
    PendingTeleport use = pending_;
    // A p2 other than 0 pays with a rune from the bag instead of the item that asked. Without a
    // valid rune the use stays armed.
    if (event.p2.Int() != 0) {
        int32_t rune_slot = hub_.FindValidItemSlot(ContainerId::kBag, ItemKeyKind::kGroupKey, kRuneGroupKey, true);
        if (rune_slot < 0) {
            services_.ui.ShowLiteral(kNoRune);
            return kHandled;
        }
        IHostItem* rune = hub_.GetItemInCell(ContainerId::kBag, rune_slot);
        const ConsumableDefinition definition = rune ? UseDefinitionOf(*rune) : ConsumableDefinition(ByteView());
        if (!definition) return kHandled;
        use.skill_id = definition.LinkedSkillId();
        use.value = definition.SoundCue();
        use.cell = BagCell(rune_slot);
        use.extra = 0;
    }
    pending_.target = event.p1.Int();
    auto* download = Find(services_.kernel, keys::kClientDownload);
    // The target's resources must be ready before the use is sent. If they are not, `armed` is
    // left as it is and the player can answer again.
    if (download && !download->IsResourceReady(pending_.target)) return kHandled;
    hub_.UseItem(use.skill_id, use.value, use.cell.container, use.cell.slot, use.extra, pending_.target, 0);
    pending_.armed = 0;
    return kHandled;
}

int EquipScoreChange(const Services& services, LuaCall& call) {
    int32_t score = 0;
    Cell dragged;
    IActor* player = LocalPlayer(services.actors);
    if (player && services.ui.script_host && services.ui.script_host->QueryDragCell(&dragged)) {
        IHostItem* item = services.item_system ? services.item_system->GetCell(dragged) : nullptr;
        const ItemInstanceRecord record(item ? item->GetInstanceRecord() : ByteView());
        // The item must be equipment and its instance record must have a nonzero number at offset
        // 16 before it is scored. In the other cases the script gets 0.
        if (item && item->GetKind() == ItemKind::kEquipment && record.Bytes().I32(16) != 0 && services.equip_score) {
            score =
                services.equip_score->ScoreItem(player, record.Bytes().Sub(ItemInstanceRecord::kDataAt), call.Int(1));
            // Taking off a worn item loses its score: an item worth 120 gives -120 when it is
            // dragged from the equipped cells.
            if (dragged.container == ContainerId::kEquipped) score = -score;
        }
    }
    return call.Return(score);
}

}  // namespace orvandel::inventory
