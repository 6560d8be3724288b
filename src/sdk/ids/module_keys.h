#pragma once

#include "sdk/module.h"

// The one key of each service and module, with the interface that it answers to.
namespace orvandel {

class IActorMgr;
class IClientDownload;
class IContainerManager;
class IDisplayDevice;
class IDownloadLogic;
class IEffectMgr;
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
class IEquipSplit;
class IEquipSuitSystem;
class IEquipUpdateSkill;
class IEquipXianli;
class IFightingCapabilitySystem;
class IHpMpContainer;
class IImageCatalog;
class IInfoSystem;
class IInputState;
class IItemImage;
class ILoginMgr;
class IMainspring;
class INPCSystem;
class INetEngine;
class IRecordLoader;
class IRemindSystem;
class IReputationSystem;
class IResourceMgr;
class IResourceModule;
class ISafeLock;
class IScriptHost;
class IScriptTable;
class IStoneSplit;
class ISync;
class ITimeSource;

namespace keys {

// The client's user interface and drawing.
inline constexpr ModuleKey<IScriptHost> kScriptHost{"GameUI"};
inline constexpr ModuleKey<IScriptTable> kScriptTable{"Script"};
inline constexpr ModuleKey<IRemindSystem> kRemindSystem{"RemindSystem"};
inline constexpr ModuleKey<IInfoSystem> kInfoSystem{"InfoSystem"};
inline constexpr ModuleKey<IEffectMgr> kEffectMgr{"EffectMgr"};
inline constexpr ModuleKey<IResourceModule> kResourceModule{"Display"};
inline constexpr ModuleKey<IDisplayDevice> kDisplayDevice{"Device"};
inline constexpr ModuleKey<IImageCatalog> kImageCatalog{"ImageCatalog"};
inline constexpr ModuleKey<IInputState> kInputState{"Input"};
inline constexpr ModuleKey<ITimeSource> kTimeSource{"Timer"};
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

// The client's other game modules.

// Haversack.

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

// Mainspring.
inline constexpr ModuleKey<IMainspring> kMainspring{"Mainspring"};
inline constexpr ModuleKey<IClientDownload> kClientDownload{"ClientDownload"};

}  // namespace keys
}  // namespace orvandel
