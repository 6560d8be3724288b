#include "host/module_catalog.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/format.h"
#include "platform/library.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {

std::span<const CatalogEntry> ModuleCatalog() {
    static const std::vector<CatalogEntry> kCatalog = {
        // The item hub comes first: the other item modules and the panels bind what it has bound.
        {"Haversack", "CreateHaversack", keys::kHaversack.text},
        {"Haversack", "CreateCoolDownMgr2", keys::kCoolDownMgr.text},
        {"Haversack", "CreateShortcutMgr", keys::kShortcutMgr.text},
        {"Haversack", "CreateNewArrivalBarLogic", keys::kNewArrivalBar.text},
        {"Haversack", "CreateItemDrawLastLogic", keys::kItemDrawLast.text},

        // The enhancement panels.
        {"Forgeworks", "CreateEquipAttrRepair", keys::kEquipAttrRepair.text},
        {"Forgeworks", "CreateEquipBeset", keys::kEquipBeset.text},
        {"Forgeworks", "CreateEquipRefine", keys::kEquipRefine.text},
        {"Forgeworks", "CreateEquipCardDecompose", keys::kEquipCardDecompose.text},
        {"Forgeworks", "CreateEquipLock", keys::kEquipLock.text},
        {"Forgeworks", "CreateEquipSplit", keys::kEquipSplit.text},
        {"Forgeworks", "CreateStoneSplit", keys::kStoneSplit.text},
        {"Forgeworks", "CreateEquipCardCompose", keys::kEquipCardCompose.text},
        {"Forgeworks", "CreateEquipEmbroider", keys::kEquipEmbroider.text},
        {"Forgeworks", "CreateEquipExchange", keys::kEquipExchange.text},
        {"Forgeworks", "CreateEquipGodBlessCast", keys::kEquipGodBlessCast.text},
        {"Forgeworks", "CreateEquipAttrMerge", keys::kEquipAttrMerge.text},
        {"Forgeworks", "CreateEquipRaise", keys::kEquipRaise.text},
        {"Forgeworks", "CreateEquipUpdateSkill", keys::kEquipUpdateSkill.text},
        {"Forgeworks", "CreateEquipXianli", keys::kEquipXianli.text},

        // The character's upkeep.
        {"Forgeworks", "CreateFightingCapabilitySystem", keys::kFightingCapabilitySystem.text},
        {"Forgeworks", "CreateHpMpContainer", keys::kHpMpContainer.text},
        {"Forgeworks", "CreateReputationSystem", keys::kReputationSystem.text},
        {"Forgeworks", "CreateEquipOther", keys::kEquipOther.text},
        {"Forgeworks", "CreateEquipSuit", keys::kEquipSuitSystem.text},

        // Login.
        {"Gatehouse", "CreateLoginMgr", keys::kLoginMgr.text},
        {"Gatehouse", "CreateAccountLogin", keys::kAccountLogin.text},
        {"Gatehouse", "CreateServerLogin", keys::kServerLogin.text},
        {"Gatehouse", "CreateActorLogin", keys::kActorLogin.text},
        {"Gatehouse", "CreateLoadingMgr", keys::kLoadingMgr.text},
        {"Gatehouse", "CreateVarrelLogin", keys::kVarrelLogin.text},

        // The game itself.
        {"Mainspring", "CreateMainspring", keys::kMainspring.text},
        {"Mainspring", "CreateClientDownload", keys::kClientDownload.text},
    };
    return kCatalog;
}

ModuleFactory FindFactory(std::string_view library, const char* factory) {
    static std::map<std::string, platform::Library> libraries;
    platform::Library& loaded = libraries[std::string(library)];
    if (!loaded) loaded = platform::Library(Format("%s.dll", library));
    if (!loaded) throw std::runtime_error(Format("cannot load the library %s", library));

    const auto function = loaded.Find<ModuleFactory>(factory);
    if (!function) throw std::runtime_error(Format("the library %s has no factory %s", library, factory));
    return function;
}

}  // namespace orvandel::host
