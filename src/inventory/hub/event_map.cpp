// The events that the hub listens to.

#include "inventory/hub/haversack.h"
#include "sdk/ids/events.h"

namespace orvandel::inventory {
namespace {

using events::ServerMessage;

// `ServerMessage` takes a `MessageId`, so the number is wrapped here to be usable in a row like
// the named messages. Its row leads to `HubEvents::OnMessage123`.
constexpr MessageId kOperationNotice{123};

}  // namespace

// Lists which handler gets which event. A row with two names gives a member of the hub and the
// method to call on it; a row with one `CHaversack` method calls the hub itself. Messages from the
// server pass through `ServerMessage` to become event ids, while client events are used as they
// are. `kMessageBoxAnswer` stands in two rows, for `OnMessageBoxAnswer` and `OnLockConfirmAnswer`,
// so a change to how one of them treats an answer has to take the other into account.
EventMapDesc CHaversack::EventMap() {
    // Static, so the rows outlive the call and the returned description can refer to them. As they
    // are `constexpr`, a row can name only handlers and ids known at compile time. Rows with
    // `Ignore` name an event but no hub method.
    static constexpr EventMapEntry kRows[] = {
        On<&CHaversack::item_replies_, &ItemReplies::OnItemOpReply>(ServerMessage(MessageId::kItem)),
        On<&CHaversack::player_data_, &PlayerData::OnMainPlayerInfo>(ServerMessage(MessageId::kMainPlayer)),
        On<&CHaversack::player_data_, &PlayerData::OnPortableStorageGrant>(ServerMessage(MessageId::kMainPlayerReload)),
        On<&CHaversack::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CHaversack::OnModuleShutdown>(events::kModuleShutdown),
        On<&CHaversack::player_data_, &PlayerData::OnMoneyChanged>(ServerMessage(MessageId::kMoney)),
        On<&CHaversack::hub_events_, &HubEvents::OnDialogNotice>(events::kDialogResult),
        On<&Ignore>(events::kSkillNotice),
        On<&CHaversack::hub_events_, &HubEvents::OnEquipConfirmed>(events::kEquipConfirmed),
        On<&CHaversack::hub_events_, &HubEvents::OnGroundClick>(events::kGroundClicked),
        On<&CHaversack::hub_events_, &HubEvents::OnKeyDown>(events::kKeyPressed),
        On<&CHaversack::hub_events_, &HubEvents::OnItemExpired>(events::kItemExpired),
        On<&CHaversack::hub_events_, &HubEvents::OnUseItemEvent>(events::kUseItem),
        On<&CHaversack::hub_events_, &HubEvents::OnPlayerDataReady>(events::kPlayerCreated),
        On<&CHaversack::OnItemTimerEnded>(events::kItemTimerEnded),
        On<&Ignore>(events::kPlayerRemoved),
        On<&Ignore>(events::kPlayerIdChanged),
        On<&CHaversack::hub_events_, &HubEvents::OnMessageBoxAnswer>(events::kMessageBoxAnswer),
        On<&CHaversack::hub_events_, &HubEvents::OnItemValuesChanged>(events::kItemNotice),
        On<&Ignore>(events::kSceneNotice),
        On<&CHaversack::actor_messages_, &ActorMessages::OnNameCheckAnswer>(ServerMessage(MessageId::kRename)),
        On<&CHaversack::actor_messages_, &ActorMessages::OnActorItemMessage>(ServerMessage(MessageId::kActor)),
        On<&CHaversack::hub_events_, &HubEvents::OnMessage123>(ServerMessage(kOperationNotice)),
        On<&CHaversack::teleport_, &TeleportUse::OnAnswered>(events::kTeleportAnswered),
        On<&CHaversack::targeted_use_, &TargetedUse::OnItemActionReply>(ServerMessage(MessageId::kNpcService)),
        On<&CHaversack::hub_events_, &HubEvents::OnSafeLockEvent>(events::kSafeLockPassed),
        On<&CHaversack::hub_events_, &HubEvents::OnLockConfirmAnswer>(events::kMessageBoxAnswer),
        On<&CHaversack::hub_events_, &HubEvents::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CHaversack::hub_events_, &HubEvents::OnUiNotice1816>(events::kStatusNotice),
        On<&CHaversack::player_data_, &PlayerData::OnAttributeChanges>(ServerMessage(MessageId::kItemAttributes)),
    };
    // The array's length comes from its rows, so a new row needs no count to be updated.
    return {kRows};
}

}  // namespace orvandel::inventory
