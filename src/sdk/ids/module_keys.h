/*
 * Pairs module names with interface types as compile-time constants. The interface sits in a key's
 * type and the name in its value, so a template that takes a `ModuleKey` can deduce the one and
 * read the other. The interfaces are merely declared first, which spares every user of a key their
 * full headers; the keys follow in `keys`, grouped by area. Nothing here checks that the module
 * behind a name implements the interface beside it, so the two must be kept in step by hand. The
 * keys are `inline constexpr`: all source files share one object per key, and it is ready before
 * any dynamic initialization runs.
 */
#pragma once

#include "sdk/module.h"

// The one key of each service and module, with the interface that it answers to.
namespace orvandel {

// A declaration is enough for a key, which uses the interface just as a template argument. A
// source file that calls a method or converts the pointer to a base class must include the
// interface's own header, because the type is incomplete here. The definition has to stand in
// `orvandel` as well: a class of the same name in another namespace would be a different type, and
// the key would still mean this one.
class IAccountLogin;
class IAchieveSystem;
// Six keys share this interface: `kStall`, `kAuction`, `kMail`, `kSkillSoulMgr`, `kVipPanel` and
// `kItemUseGuard`. A change to its virtual methods therefore touches six modules at once.
class IActivity;
class IActorLogin;
class IActorMgr;
class IAutoNavi;
class IAvatarView;
class IBattleRideSystem;
class IBehaviorStateMgr;
class IClientDownload;
class IContainerManager;
class ICoolDownMgr2;
class ICooldownOverride;
class IDesktop;
class IDisplayDevice;
class IDownloadLogic;
class IEffectMgr;
class IEffectPlacement;
class ICapabilityCategorySource;
// Shared by four keys, `kMeridians`, `kTitles`, `kEnclave` and `kPulses`. It is unrelated to
// `ICapabilityCategorySource` as far as these declarations tell, so a pointer to one cannot stand
// in for the other.
class ICapabilitySource;
class ICursorService;
class IEngagedItem;
class IEnterGameSink;
class IEnvironment;
class IEquipAttrMerge;
class IEquipAttrRepair;
class IEquipBeset;
class IEquipCardCompose;
class IEquipCardDecompose;
class IEquipEmbroider;
class IEquipExchange;
class IEquipGodBlessCast;
class IEquipLock;
class IEquipOther;
class IEquipRaise;
class IEquipRefine;
class IEquipScoreService;
class IEquipSplit;
class IEquipSuitSystem;
class IEquipUpdateSkill;
class IEquipXianli;
class IFightingCapabilitySystem;
class IGameServerLink;
class IGatherService;
class IGroundService;
class IHaversack;
class IHpMpContainer;
class IImageCatalog;
class IInfoSystem;
// Reached under two names, "Input" through `kInputState` and "InputMgr" through `kInputMgr`. Both
// keys have the same type, so either compiles where the other is meant.
class IInputState;
class IItemCountService;
class IItemCounters;
class IItemImage;
class IItemPropertyService;
class IFrameOffset;
class ISpriteService;
class ILoadPump;
class ILoadingMgr;
class ILoginMgr;
class IMainspring;
class IMentorUILogic;
class INPCSystem;
class INetEngine;
class INetMonitor;
class IPKLogic;
class IPetEquipLogic;
class IPetRebirth;
class IPetSystem;
class IPortableStorage;
class IQosReporter;
class IRecordLoader;
class IRelatedEntryService;
class IRemindSystem;
class IReputationSystem;
class IResourceMgr;
class IResourceModule;
class IRideSystem;
class IRoleModel;
class ISafeLock;
class ISceneObject;
class IScriptHost;
class IScriptTable;
class IServerLogin;
// Spelled with a capital C, unlike `kShortcutMgr` and its string "Haversack.ShortcutMgr". A
// case-sensitive search for one spelling misses the other.
class IShortCutMgr;
class ISkillCaster;
class ISkillEngine;
class ISkillService;
class IStoneSplit;
class ISync;
class ITerritoryAnimal;
class ITextIdService;
class ITimeSource;
class IWindowService;
class INewArrivalBarLogic;
class IItemDrawLastLogic;
class ITipObjectService;
class ITradeNPCSystem;
class ITradeP2PSystem;
class ITrumpSystem;
class IUseNoticeService;
class IVFile;
class IVarrelLogin;
class IViewport;
class IMapLoader;
class IEffectModule;
class IStatusService;
class IAttributeRules;
class ISecondNestedService;
class IAreaService;
class ITerritory;
class ILookupService;
class IFamily;
class IStartupHook;
class IDiagnosticsModule;
class IOverlayModule;
class IEffectView;
class IRegionBlocks;
class IMapChangeEffect;
class ILogicMap;
class IMapNameTable;
class IPlayerRecordService;
class IFamilyValueSource;
class IFamilySkillValues;
class IFamilySkillRecords;
// A new key needs its interface declared in this list first, unless sdk/module.h supplies it, as
// it does for `IModule` and `IUpdateAble`.
class IExchangePageQuery;

namespace keys {

// The client's user interface and drawing.
inline constexpr ModuleKey<IScriptHost> kScriptHost{"GameUI"};
inline constexpr ModuleKey<IScriptTable> kScriptTable{"Script"};
inline constexpr ModuleKey<IRemindSystem> kRemindSystem{"RemindSystem"};
inline constexpr ModuleKey<IInfoSystem> kInfoSystem{"InfoSystem"};
inline constexpr ModuleKey<IEffectMgr> kEffectMgr{"EffectMgr"};
// The string does not follow from the constant's name: `kEffectPlacement` asks for
// "Cohort.EntityMgr". Renaming a constant is a local matter, but the string has to stay exactly
// what the module is registered under.
inline constexpr ModuleKey<IEffectPlacement> kEffectPlacement{"Cohort.EntityMgr"};
inline constexpr ModuleKey<IResourceModule> kResourceModule{"Display"};
inline constexpr ModuleKey<IDisplayDevice> kDisplayDevice{"Device"};
inline constexpr ModuleKey<IImageCatalog> kImageCatalog{"ImageCatalog"};
inline constexpr ModuleKey<IInputState> kInputState{"Input"};
inline constexpr ModuleKey<ICursorService> kCursor{"Cursor"};
inline constexpr ModuleKey<ITimeSource> kTimeSource{"Timer"};
// Three names are in play here: the constant says WindowService, the interface `IWindowService`
// and the registry "GameWindow". Search for the string when looking for the module's registration,
// and for the constant when looking for its users.
inline constexpr ModuleKey<IWindowService> kWindowService{"GameWindow"};
/// Not a service, but a type that the module manager creates.
inline constexpr ModuleKey<IItemImage> kItemImage{"ItemImage"};

// The client's items, data, actors and network.
inline constexpr ModuleKey<IContainerManager> kItemSystem{"ItemSystem"};
inline constexpr ModuleKey<IRecordLoader> kRecordLoader{"RecordLoader"};
inline constexpr ModuleKey<IResourceMgr> kResourceMgr{"ResourceMgr"};
inline constexpr ModuleKey<IActorMgr> kActorMgr{"Cohort.ActorMgr"};
inline constexpr ModuleKey<INetEngine> kNetEngine{"NetEngine"};
inline constexpr ModuleKey<ISync> kSync{"Sync"};
inline constexpr ModuleKey<ISafeLock> kSafeLock{"SafeLock"};
inline constexpr ModuleKey<INPCSystem> kNpcSystem{"NPCSystem"};
inline constexpr ModuleKey<IDownloadLogic> kDownloadLogic{"DownloadLogic"};
inline constexpr ModuleKey<IAutoNavi> kAutoNavi{"AutoNavi"};
inline constexpr ModuleKey<INetMonitor> kNetMonitor{"NetMonitor"};

// The client's scene, files and login.
inline constexpr ModuleKey<IAvatarView> kAvatarView{"AvatarView"};
inline constexpr ModuleKey<ISceneObject> kRoleScene{"Avatar.Scene"};
/// A type that the module manager creates.
inline constexpr ModuleKey<IRoleModel> kRoleModel{"Avatar.RoleModel"};
inline constexpr ModuleKey<ILoadPump> kLoadPump{"LoadPump"};
// Typed as plain `IModule`, so a caller gets no more than that base interface offers through this
// key. Using anything further would take an interface of its own, declared above and named here.
inline constexpr ModuleKey<IModule> kImageLib{"ImageLib"};
inline constexpr ModuleKey<IVFile> kVFile{"VFile"};
inline constexpr ModuleKey<IGameServerLink> kGameServerLink{"GameServerLink"};
inline constexpr ModuleKey<IEnterGameSink> kEnterGameSink{"EnterGameSink"};
// The string shares no word with the constant, so it cannot be worked out from the key's name and
// must be copied as it stands.
inline constexpr ModuleKey<IQosReporter> kQosReporter{"Tarnwick"};
/// A service of the client that wants a frame of its own while the account screen is up.
inline constexpr ModuleKey<IUpdateAble> kLoginPump{"LoginPump"};

// The client's other game modules.
inline constexpr ModuleKey<ISkillService> kSkillService{"SkillSystem"};
inline constexpr ModuleKey<ISkillEngine> kSkillEngine{"SkillEngine"};
inline constexpr ModuleKey<ISkillCaster> kSkillCaster{"Cohort.SkillCaster"};
inline constexpr ModuleKey<ICooldownOverride> kCooldownOverride{"SkillOverride"};
inline constexpr ModuleKey<ITradeNPCSystem> kTradeNpcSystem{"TradeNPCSystem"};
inline constexpr ModuleKey<ITradeP2PSystem> kTradeP2PSystem{"TradeP2PSystem"};
inline constexpr ModuleKey<IPortableStorage> kPortableStorage{"StorageSystem"};
// The digit belongs to the name. The prefix is written out in this key and the next two rather
// than built from a shared constant, so a change of prefix has to be made in all three.
inline constexpr ModuleKey<IPetSystem> kPetSystem{"Menagerie2.PetSystemLogic"};
inline constexpr ModuleKey<IPetRebirth> kPetRebirth{"Menagerie2.PetRebirth"};
inline constexpr ModuleKey<IPetEquipLogic> kPetEquipLogic{"Menagerie2.PetEquipLogic"};
inline constexpr ModuleKey<IRideSystem> kRideSystem{"RideSystem"};
inline constexpr ModuleKey<IEngagedItem> kEngagedItem{"RideState"};
inline constexpr ModuleKey<IBattleRideSystem> kBattleRideSystem{"BattleRideSystem"};
inline constexpr ModuleKey<ITrumpSystem> kTrumpSystem{"TrumpSystem"};
inline constexpr ModuleKey<ITerritoryAnimal> kTerritoryAnimal{"Demesne.TerritoryAnimal"};
inline constexpr ModuleKey<IAchieveSystem> kAchieveSystem{"AchieveSystem"};
inline constexpr ModuleKey<IMentorUILogic> kMentorUiLogic{"Tallowick.MentorUILogic"};
inline constexpr ModuleKey<IPKLogic> kPkLogic{"Cohort.PKLogic"};
inline constexpr ModuleKey<IBehaviorStateMgr> kBehaviorStateMgr{"Cohort.BehaviorStateMgr"};
inline constexpr ModuleKey<IRelatedEntryService> kRelatedEntries{"RelatedEntries"};
// Easily confused with `kItemCounters` on the next line. The interfaces differ, so using the wrong
// key where an `IItemCountService` is expected can be caught by the compiler, but exchanging the
// two strings would still compile.
inline constexpr ModuleKey<IItemCountService> kItemCounts{"ItemCounts"};
inline constexpr ModuleKey<IItemCounters> kItemCounters{"ItemCounters"};
inline constexpr ModuleKey<IGroundService> kGround{"Ground"};
inline constexpr ModuleKey<ITextIdService> kTextIds{"TextIds"};
inline constexpr ModuleKey<ITipObjectService> kTipObjects{"TipObjects"};
inline constexpr ModuleKey<IUseNoticeService> kUseNotices{"UseNotices"};
inline constexpr ModuleKey<IEquipScoreService> kEquipScore{"EquipScore"};
inline constexpr ModuleKey<IViewport> kViewport{"Viewport"};
/// What counts toward the fighting capability besides the player's level and items.
inline constexpr ModuleKey<ICapabilitySource> kMeridians{"Cohort.Meridians"};
// This key and its neighbours `kMeridians`, `kEnclave` and `kPulses` have one and the same type,
// so they can stand in one array and be walked in a loop. For the same reason the compiler cannot
// notice when one is given in place of another; the string alone tells them apart.
inline constexpr ModuleKey<ICapabilitySource> kTitles{"Cohort.Titles"};
inline constexpr ModuleKey<ICapabilitySource> kEnclave{"Enclave.Enclave"};
inline constexpr ModuleKey<ICapabilitySource> kPulses{"Cohort.Pulses"};
// Has a type of its own, since `ModuleKey` of two different interfaces gives two unrelated types.
// It cannot join an array of the four `ICapabilitySource` keys above and has to be handled
// separately.
inline constexpr ModuleKey<ICapabilityCategorySource> kCapabilityCategories{"Cohort.CapabilityCategories"};
inline constexpr ModuleKey<IActivity> kStall{"Bazaar.Stall"};
inline constexpr ModuleKey<IActivity> kAuction{"Bazaar.Auction"};
inline constexpr ModuleKey<IActivity> kMail{"Bazaar.Mail"};
inline constexpr ModuleKey<IPlayerRecordService> kPlayerRecords{"PlayerRecords"};
inline constexpr ModuleKey<IGatherService> kGatherService{"Cohort.GatherLogic"};
inline constexpr ModuleKey<IActivity> kSkillSoulMgr{"SkillSoulMgr"};
inline constexpr ModuleKey<IActivity> kVipPanel{"Enclave.DRAVVIP"};
/// While it is active, items are not used through their dialogs.
inline constexpr ModuleKey<IActivity> kItemUseGuard{"Cohort.ActionGuard"};
inline constexpr ModuleKey<IItemPropertyService> kItemProperties{"ItemProperties"};
inline constexpr ModuleKey<ISpriteService> kSprites{"SpriteMgr"};
inline constexpr ModuleKey<IFrameOffset> kFrameOffset{"FrameOffset"};
inline constexpr ModuleKey<IFamilyValueSource> kFamilyValue{"Cohort.FamilyValue"};
inline constexpr ModuleKey<IFamilySkillValues> kFamilySkillValues{"Cohort.FamilySkillValues"};
inline constexpr ModuleKey<IFamilySkillRecords> kFamilySkillRecords{"Cohort.FamilySkillRecords"};
// The name differs from that of `kTradeNpcSystem`, "TradeNPCSystem", in its last word alone, yet
// the two keys lead to different interfaces.
inline constexpr ModuleKey<IExchangePageQuery> kExchangePage{"TradeNPCPage"};

// Haversack.
inline constexpr ModuleKey<IHaversack> kHaversack{"Haversack"};
inline constexpr ModuleKey<ICoolDownMgr2> kCoolDownMgr{"Haversack.CoolDownMgr2"};
inline constexpr ModuleKey<IShortCutMgr> kShortcutMgr{"Haversack.ShortcutMgr"};
// The interface ends in Logic while the constant and the string do not; `kItemDrawLast` below
// follows the same pattern.
inline constexpr ModuleKey<INewArrivalBarLogic> kNewArrivalBar{"Haversack.NewArrivalBar"};
inline constexpr ModuleKey<IItemDrawLastLogic> kItemDrawLast{"Haversack.ItemDrawLast"};

// Forgeworks.
inline constexpr ModuleKey<IEquipAttrRepair> kEquipAttrRepair{"Forgeworks.EquipAttrRepair"};
inline constexpr ModuleKey<IEquipBeset> kEquipBeset{"Forgeworks.EquipBeset"};
inline constexpr ModuleKey<IEquipCardCompose> kEquipCardCompose{"Forgeworks.EquipCardCompose"};
inline constexpr ModuleKey<IEquipCardDecompose> kEquipCardDecompose{"Forgeworks.EquipCardDecompose"};
inline constexpr ModuleKey<IEquipEmbroider> kEquipEmbroider{"Forgeworks.EquipEmbroider"};
inline constexpr ModuleKey<IEquipExchange> kEquipExchange{"Forgeworks.EquipExchange"};
inline constexpr ModuleKey<IEquipGodBlessCast> kEquipGodBlessCast{"Forgeworks.EquipGodBlessCast"};
inline constexpr ModuleKey<IEquipLock> kEquipLock{"Forgeworks.EquipLock"};
inline constexpr ModuleKey<IEquipAttrMerge> kEquipAttrMerge{"Forgeworks.EquipAttrMerge"};
inline constexpr ModuleKey<IEquipRaise> kEquipRaise{"Forgeworks.EquipRaise"};
inline constexpr ModuleKey<IEquipRefine> kEquipRefine{"Forgeworks.EquipRefine"};
inline constexpr ModuleKey<IEquipSplit> kEquipSplit{"Forgeworks.EquipSplit"};
inline constexpr ModuleKey<IEquipUpdateSkill> kEquipUpdateSkill{"Forgeworks.EquipUpdateSkill"};
inline constexpr ModuleKey<IEquipXianli> kEquipXianli{"Forgeworks.EquipXianli"};
inline constexpr ModuleKey<IStoneSplit> kStoneSplit{"Forgeworks.StoneSplit"};
inline constexpr ModuleKey<IFightingCapabilitySystem> kFightingCapabilitySystem{"Forgeworks.FightingCapabilitySystem"};
inline constexpr ModuleKey<IHpMpContainer> kHpMpContainer{"Forgeworks.HpMpContainer"};
inline constexpr ModuleKey<IReputationSystem> kReputationSystem{"Forgeworks.ReputationSystem"};
inline constexpr ModuleKey<IEquipSuitSystem> kEquipSuitSystem{"Forgeworks.EquipSuitSystem"};
inline constexpr ModuleKey<IEquipOther> kEquipOther{"Forgeworks.EquipOther"};

// Gatehouse.
inline constexpr ModuleKey<ILoginMgr> kLoginMgr{"LoginMgr"};
// From here to the end of the group the names carry the "Gatehouse." prefix, but "LoginMgr" above
// has none. Adding it there for symmetry would ask for a different name.
inline constexpr ModuleKey<IVarrelLogin> kVarrelLogin{"Gatehouse.VarrelLogin"};
inline constexpr ModuleKey<ILoadingMgr> kLoadingMgr{"Gatehouse.LoadingMgr"};
inline constexpr ModuleKey<IServerLogin> kServerLogin{"Gatehouse.ServerLogin"};
inline constexpr ModuleKey<IAccountLogin> kAccountLogin{"Gatehouse.AccountLogin"};
inline constexpr ModuleKey<IActorLogin> kActorLogin{"Gatehouse.ActorLogin"};

// Mainspring.
inline constexpr ModuleKey<IMainspring> kMainspring{"Mainspring"};
inline constexpr ModuleKey<IClientDownload> kClientDownload{"ClientDownload"};

// The client's maps.
inline constexpr ModuleKey<IMapLoader> kMapLoader{"MapLoader"};
inline constexpr ModuleKey<IRegionBlocks> kRegionBlocks{"RegionBlocks"};
inline constexpr ModuleKey<IMapChangeEffect> kMapChangeEffect{"MapChangeEffect"};
inline constexpr ModuleKey<ILogicMap> kLogicMap{"LogicMap"};
inline constexpr ModuleKey<IMapNameTable> kMapNameTable{"MapNameTable"};
inline constexpr ModuleKey<IEffectView> kEffectView{"EffectView"};
inline constexpr ModuleKey<IDiagnosticsModule> kDiagnostics{"Diagnostics"};
inline constexpr ModuleKey<IStartupHook> kStartupHook{"StartupHook"};

// The player's standing and surroundings.
inline constexpr ModuleKey<IAttributeRules> kAttributeRules{"AttributeRules"};
// The interface's name gives no hint of this key: `ISecondNestedService` is what "Kinfold.Social"
// answers to, while `kFamily`, with the same prefix, has the separate interface `IFamily`.
inline constexpr ModuleKey<ISecondNestedService> kSocial{"Kinfold.Social"};
inline constexpr ModuleKey<IAreaService> kAreaService{"AreaService"};
inline constexpr ModuleKey<ITerritory> kMyTerritory{"Demesne.MyTerritory"};
inline constexpr ModuleKey<ILookupService> kLookupService{"Lookup"};
inline constexpr ModuleKey<IFamily> kFamily{"Kinfold.Family"};
inline constexpr ModuleKey<IStatusService> kStatusService{"StatusService"};

// What the player's settings switch.
inline constexpr ModuleKey<IEffectModule> kEffectModule{"SkillEffects"};
/// The key stroke service once more, under the name that the settings know it by.
inline constexpr ModuleKey<IInputState> kInputMgr{"InputMgr"};
/// In the nested registry of the actor manager.
inline constexpr ModuleKey<IOverlayModule> kOverlay{"Cohort.Overlay"};

// What a client without a window may answer, to replace the system's clock and desktop. A game client answers neither.
inline constexpr ModuleKey<IEnvironment> kEnvironment{"Environment"};
// As a game client has no module under this name, a caller must be ready to find none and then
// turn to the system's own desktop. The same holds for `kEnvironment` and the system's clock.
inline constexpr ModuleKey<IDesktop> kDesktop{"Desktop"};

}  // namespace keys
}  // namespace orvandel
