// The events that the hub listens to.

#include "inventory/hub/haversack.h"
#include "sdk/ids/events.h"

namespace orvandel::inventory {
namespace {

using events::ServerMessage;

void Ignore() {}

}  // namespace

EventMapDesc CHaversack::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CHaversack::item_replies_, &ItemReplies::OnItemOpReply>(ServerMessage(MessageId::kItem)),
        On<&CHaversack::player_data_, &PlayerData::OnMainPlayerInfo>(ServerMessage(MessageId::kMainPlayer)),
        On<&CHaversack::player_data_, &PlayerData::OnPortableStorageGrant>(ServerMessage(MessageId::kMainPlayerReload)),
        On<&CHaversack::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CHaversack::OnModuleShutdown>(events::kModuleShutdown),
        On<&CHaversack::player_data_, &PlayerData::OnMoneyChanged>(ServerMessage(MessageId::kMoney)),
        On<&CHaversack::OnItemTimerEnded>(events::kItemTimerEnded),
        On<&CHaversack::teleport_, &TeleportUse::OnAnswered>(events::kTeleportAnswered),
        On<&CHaversack::targeted_use_, &TargetedUse::OnItemActionReply>(ServerMessage(MessageId::kNpcService)),
        On<&Ignore>(events::kSceneNotice),
        On<&CHaversack::player_data_, &PlayerData::OnAttributeChanges>(ServerMessage(MessageId::kItemAttributes)),
    };
    return {kRows};
}

}  // namespace orvandel::inventory
