#include "host/client.h"
#include "host/service.h"
#include "host/services/actors.h"
#include "host/services/capability.h"
#include "host/services/companions.h"
#include "host/services/data_tables.h"
#include "host/services/devices.h"
#include "host/services/drawing.h"
#include "host/services/effects.h"
#include "host/services/game_partners.h"
#include "host/services/item_partners.h"
#include "host/services/item_system.h"
#include "host/services/login_partners.h"
#include "host/services/navigation.h"
#include "host/services/network.h"
#include "host/services/notices.h"
#include "host/services/panel_partners.h"
#include "host/services/player_records.h"
#include "host/services/scene.h"
#include "host/services/script_host.h"
#include "host/services/script_table.h"
#include "host/services/skills.h"
#include "host/services/trade.h"
#include "host/services/vfile.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

// These come first, so their constructors run before the world, its actors or its items have been
// added.
void AddInterfaceServices(Client& client) {
    client.AddService<ScriptHost>(keys::kScriptHost);
    client.AddService<ScriptTable>(keys::kScriptTable);
    client.AddService<RemindSystem>(keys::kRemindSystem);
    client.AddService<InfoSystem>(keys::kInfoSystem);
    // One service listed under two keys. The trace names a service by its first key, so swapping
    // the two would change the trace lines that host code compares.
    client.AddService<Display>(keys::kResourceModule, keys::kImageCatalog);
    client.AddService<EffectMgr>(keys::kEffectMgr);
    client.AddService<EffectPlacement>(keys::kEffectPlacement);
    client.AddService<SpriteService>(keys::kSprites);
    client.AddService<FrameOffset>(keys::kFrameOffset);
    client.AddService<DisplayDevice>(keys::kDisplayDevice);
    // Both keys lead to one service, so input state and input management cannot drift apart as two
    // objects could.
    client.AddService<InputState>(keys::kInputState, keys::kInputMgr);
    client.AddService<Cursor>(keys::kCursor);
    client.AddService<TimeSource>(keys::kTimeSource);
    client.AddService<GameWindow>(keys::kWindowService);
}

// Holds the data loaders, the actors, the network and the maps. It runs before the item group,
// whose services are therefore constructed later than the actor manager.
void AddWorldServices(Client& client) {
    client.AddService<RecordLoader>(keys::kRecordLoader);
    client.AddService<ResourceMgr>(keys::kResourceMgr);
    client.AddService<ItemSystem>(keys::kItemSystem);
    // The constructor adds the local player, so the world already has one actor when this call is
    // done.
    client.AddService<ActorMgr>(keys::kActorMgr);
    client.AddService<NetEngine>(keys::kNetEngine);
    client.AddService<Sync>(keys::kSync);
    client.AddService<SafeLock>(keys::kSafeLock);
    // The one entry in this list without a key, so it cannot be asked for by a key given here.
    client.AddService<EquipRequests>();
    client.AddService<DownloadLogic>(keys::kDownloadLogic);
    client.AddService<NpcSystem>(keys::kNpcSystem);
    // The four sources share one template, and the index makes each a distinct type with its own
    // object. The index and the key belong together: swapping two keys would still compile, but
    // would give each key the other's source.
    client.AddService<CapabilitySource<0>>(keys::kMeridians);
    client.AddService<CapabilitySource<1>>(keys::kTitles);
    client.AddService<CapabilitySource<2>>(keys::kEnclave);
    client.AddService<CapabilitySource<3>>(keys::kPulses);
    client.AddService<CapabilityCategories>(keys::kCapabilityCategories);
    client.AddService<AutoNavi>(keys::kAutoNavi);
    client.AddService<NetMonitor>(keys::kNetMonitor);
    client.AddService<MapLoader>(keys::kMapLoader);
    client.AddService<RegionBlocks>(keys::kRegionBlocks);
    client.AddService<MapChangeEffect>(keys::kMapChangeEffect);
    client.AddService<LogicMap>(keys::kLogicMap);
    client.AddService<MapNameTable>(keys::kMapNameTable);
    client.AddService<AttributeRules>(keys::kAttributeRules);
    client.AddService<Social>(keys::kSocial);
    client.AddService<AreaService>(keys::kAreaService);
    client.AddService<Territory>(keys::kMyTerritory);
    client.AddService<LookupService>(keys::kLookupService);
    client.AddService<Family>(keys::kFamily);
    client.AddService<StatusService>(keys::kStatusService);
    client.AddService<EffectView>(keys::kEffectView);
    client.AddService<EffectModule>(keys::kEffectModule);
    client.AddService<Diagnostics>(keys::kDiagnostics);
    client.AddService<Overlay>(keys::kOverlay);
    client.AddService<StartupHook>(keys::kStartupHook);
}

// Covers skills, trade, pets and rides as well as items proper. A new service for one of these
// belongs here, with its header included above and its key taken from the key list.
void AddItemServices(Client& client) {
    client.AddService<SkillService>(keys::kSkillService);
    client.AddService<SkillEngine>(keys::kSkillEngine);
    client.AddService<SkillCaster>(keys::kSkillCaster);
    client.AddService<CooldownOverride>(keys::kCooldownOverride);
    client.AddService<TradeNpcSystem>(keys::kTradeNpcSystem);
    client.AddService<TradeP2PSystem>(keys::kTradeP2PSystem);
    client.AddService<PortableStorage>(keys::kPortableStorage);
    client.AddService<PetSystem>(keys::kPetSystem);
    client.AddService<PetRebirth>(keys::kPetRebirth);
    client.AddService<PetEquipLogic>(keys::kPetEquipLogic);
    // The engaged item is answered by the ride service itself, so both keys see the same state.
    client.AddService<RideSystem>(keys::kRideSystem, keys::kEngagedItem);
    client.AddService<BattleRideSystem>(keys::kBattleRideSystem);
    client.AddService<TrumpSystem>(keys::kTrumpSystem);
    client.AddService<TerritoryAnimal>(keys::kTerritoryAnimal);
    client.AddService<AchieveSystem>(keys::kAchieveSystem);
    client.AddService<MentorUiLogic>(keys::kMentorUiLogic);
    client.AddService<PkLogic>(keys::kPkLogic);
    client.AddService<GatherService>(keys::kGatherService);
    client.AddService<BehaviorStateMgr>(keys::kBehaviorStateMgr);
    client.AddService<RelatedEntries>(keys::kRelatedEntries);
    client.AddService<ItemCounts>(keys::kItemCounts);
    client.AddService<ItemCounters>(keys::kItemCounters);
    client.AddService<Ground>(keys::kGround);
    client.AddService<TextIds>(keys::kTextIds);
    client.AddService<ItemProperties>(keys::kItemProperties);
    client.AddService<TipObjects>(keys::kTipObjects);
    client.AddService<UseNotices>(keys::kUseNotices);
    client.AddService<EquipScore>(keys::kEquipScore);
    client.AddService<Viewport>(keys::kViewport);
    // One service answers for stall, auction and mail. The first key, the stall's, is the name in
    // the trace, even for a call that came in through one of the others.
    client.AddService<Bazaar>(keys::kStall, keys::kAuction, keys::kMail);
    client.AddService<PlayerRecords>(keys::kPlayerRecords);
}

// The family service itself is in the world group and so is constructed before these, which deal
// with its values and skills.
void AddEquipmentServices(Client& client) {
    client.AddService<FamilyValue>(keys::kFamilyValue);
    client.AddService<FamilySkillValues>(keys::kFamilySkillValues);
    client.AddService<FamilySkillRecords>(keys::kFamilySkillRecords);
    client.AddService<ExchangePage>(keys::kExchangePage);
}

// Added even for a client that never goes through a login, because the groups are not optional.
void AddLoginServices(Client& client) {
    client.AddService<AvatarView>(keys::kAvatarView);
    client.AddService<RoleScene>(keys::kRoleScene);
    client.AddService<LoadPump>(keys::kLoadPump);
    client.AddService<LoginPump>(keys::kLoginPump);
    client.AddService<ImageLib>(keys::kImageLib);
    client.AddService<VFile>(keys::kVFile);
    client.AddService<GameServerLink>(keys::kGameServerLink);
    client.AddService<EnterGameSink>(keys::kEnterGameSink);
    client.AddService<QosReporter>(keys::kQosReporter);
}

void AddGameServices([[maybe_unused]] Client& client) {}

}  // namespace

// The order of these calls is the order of construction. Moving a group changes which services
// exist while another's constructor runs, but not what OnServicesCreated can find.
void AddAllServices(Client& client) {
    AddInterfaceServices(client);
    AddWorldServices(client);
    AddItemServices(client);
    AddEquipmentServices(client);
    AddLoginServices(client);
    AddGameServices(client);
}

}  // namespace orvandel::host
