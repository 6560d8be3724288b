#include "host/module_catalog.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/format.h"
#include "platform/library.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/client_download.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/equip_other.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/fighting_capability.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/item.h"
#include "sdk/modules/item_draw_last.h"
#include "sdk/modules/items.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/modules/login_stages.h"
#include "sdk/modules/mainspring.h"
#include "sdk/modules/new_arrival_bar.h"
#include "sdk/modules/reputation_system.h"
#include "sdk/modules/shortcut_mgr.h"

namespace orvandel::host {

std::span<const CatalogEntry> ModuleCatalog() {
    static const std::vector<CatalogEntry> kCatalog = {
        // The item hub comes first: the other item modules and the panels bind what it has bound.
        CatalogEntry::Of("Haversack", "CreateHaversack", keys::kHaversack),
        CatalogEntry::Of("Haversack", "CreateCoolDownMgr2", keys::kCoolDownMgr),
        CatalogEntry::Of("Haversack", "CreateShortcutMgr", keys::kShortcutMgr),
        CatalogEntry::Of("Haversack", "CreateNewArrivalBarLogic", keys::kNewArrivalBar),
        CatalogEntry::Of("Haversack", "CreateItemDrawLastLogic", keys::kItemDrawLast),

        // The enhancement panels.
        CatalogEntry::Of("Forgeworks", "CreateEquipAttrRepair", keys::kEquipAttrRepair),
        CatalogEntry::Of("Forgeworks", "CreateEquipBeset", keys::kEquipBeset),
        CatalogEntry::Of("Forgeworks", "CreateEquipRefine", keys::kEquipRefine),
        CatalogEntry::Of("Forgeworks", "CreateEquipCardDecompose", keys::kEquipCardDecompose),
        CatalogEntry::Of("Forgeworks", "CreateEquipLock", keys::kEquipLock),
        CatalogEntry::Of("Forgeworks", "CreateEquipSplit", keys::kEquipSplit),
        CatalogEntry::Of("Forgeworks", "CreateStoneSplit", keys::kStoneSplit),
        CatalogEntry::Of("Forgeworks", "CreateEquipCardCompose", keys::kEquipCardCompose),
        CatalogEntry::Of("Forgeworks", "CreateEquipEmbroider", keys::kEquipEmbroider),
        CatalogEntry::Of("Forgeworks", "CreateEquipExchange", keys::kEquipExchange),
        CatalogEntry::Of("Forgeworks", "CreateEquipGodBlessCast", keys::kEquipGodBlessCast),
        CatalogEntry::Of("Forgeworks", "CreateEquipAttrMerge", keys::kEquipAttrMerge),
        CatalogEntry::Of("Forgeworks", "CreateEquipRaise", keys::kEquipRaise),
        CatalogEntry::Of("Forgeworks", "CreateEquipUpdateSkill", keys::kEquipUpdateSkill),
        CatalogEntry::Of("Forgeworks", "CreateEquipXianli", keys::kEquipXianli),

        // The character's upkeep.
        CatalogEntry::Of("Forgeworks", "CreateFightingCapabilitySystem", keys::kFightingCapabilitySystem),
        CatalogEntry::Of("Forgeworks", "CreateHpMpContainer", keys::kHpMpContainer),
        CatalogEntry::Of("Forgeworks", "CreateReputationSystem", keys::kReputationSystem),
        CatalogEntry::Of("Forgeworks", "CreateEquipOther", keys::kEquipOther),
        CatalogEntry::Of("Forgeworks", "CreateEquipSuit", keys::kEquipSuitSystem),

        // Login.
        CatalogEntry::Of("Gatehouse", "CreateLoginMgr", keys::kLoginMgr),
        CatalogEntry::Of("Gatehouse", "CreateAccountLogin", keys::kAccountLogin),
        CatalogEntry::Of("Gatehouse", "CreateServerLogin", keys::kServerLogin),
        CatalogEntry::Of("Gatehouse", "CreateActorLogin", keys::kActorLogin),
        CatalogEntry::Of("Gatehouse", "CreateLoadingMgr", keys::kLoadingMgr),
        CatalogEntry::Of("Gatehouse", "CreateVarrelLogin", keys::kVarrelLogin),

        // The game itself.
        CatalogEntry::Of("Mainspring", "CreateMainspring", keys::kMainspring),
        CatalogEntry::Of("Mainspring", "CreateClientDownload", keys::kClientDownload),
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
