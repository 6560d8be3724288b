#pragma once

#include "sdk/module.h"

// The one key of each service and module, with the interface that it answers to.
namespace orvandel {

class IClientDownload;
class IMainspring;
class IScriptHost;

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
class IReputationSystem;
class IStoneSplit;

namespace keys {

// The client's user interface and drawing.
inline constexpr ModuleKey<IScriptHost> kScriptHost{"GameUI"};

// The client's items, data, actors and network.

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

// Mainspring.
inline constexpr ModuleKey<IMainspring> kMainspring{"Mainspring"};
inline constexpr ModuleKey<IClientDownload> kClientDownload{"ClientDownload"};

}  // namespace keys
}  // namespace orvandel
