#include "inventory/hub/services.h"

#include "framework/log.h"
#include "framework/lookup.h"
#include "sdk/client/actors.h"
#include "sdk/client/companions.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/display_device.h"
#include "sdk/client/effects.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/item_image.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/item_system.h"
#include "sdk/client/network.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_table.h"
#include "sdk/client/skills.h"
#include "sdk/client/time_source.h"
#include "sdk/client/trade.h"
#include "sdk/client/viewport.h"
#include "sdk/modules/equip_other.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::inventory {
namespace {

constexpr const char* kSource = "Haversack";

void BindCore(Services& s, IClientKernel* kernel) {
    s.ui.script_host = Find(kernel, keys::kScriptHost);
    s.item_system = Find(kernel, keys::kItemSystem);
    s.image_catalog = Find(kernel, keys::kImageCatalog);
    s.sender = Find(kernel, keys::kLoginMgr);
    s.ui.info = Find(kernel, keys::kInfoSystem);
    s.display = Find(kernel, keys::kResourceModule);
    s.equip_other = Find(kernel, keys::kEquipOther);
    s.script_table = Find(kernel, keys::kScriptTable);
    s.pets = Find(kernel, keys::kPetSystem);
    s.skills = Find(kernel, keys::kSkillService);
    s.ui.remind = Find(kernel, keys::kRemindSystem);
    s.use_notices = Find(kernel, keys::kUseNotices);
    s.input = Find(kernel, keys::kInputState);
    s.skill_caster = FindNested(RegistryOf(kernel), keys::kSkillCaster);
    s.actors = FindNested(RegistryOf(kernel), keys::kActorMgr);
    s.frame_clock = Find(kernel, keys::kTimeSource);
    s.resources = Find(kernel, keys::kResourceMgr);
    s.portable_storage = Find(kernel, keys::kPortableStorage);
    s.viewport = Find(kernel, keys::kViewport);
}

/// The absence of each of these has a report of its own.
void BindReported(Services& s, IClientKernel* kernel) {
    const auto require = [kernel](auto key, int line) {
        auto* service = Find(kernel, key);
        SoftAssert(kernel, service != nullptr, {kSource, line});
        return service;
    };
    s.ground = require(keys::kGround, 2696);
    s.related_entries = require(keys::kRelatedEntries, 2699);
    s.tip_objects = require(keys::kTipObjects, 2702);
    s.equip_score = require(keys::kEquipScore, 2705);
    s.sync = require(keys::kSync, 2708);
    s.text_ids = require(keys::kTextIds, 2711);
    s.presets = require(keys::kEquipSuitSystem, 2714);
    s.item_counts = require(keys::kItemCounts, 2717);
}

void BindFeatures(Services& s, IClientKernel* kernel) {
    s.icon_downloader = Find(kernel, keys::kDownloadLogic);
    s.skill_engine = Find(kernel, keys::kSkillEngine);
    s.effects = Find(kernel, keys::kEffectMgr);
    const IDisplayDevice* device = Find(kernel, keys::kDisplayDevice);
    s.safe_lock = Find(kernel, keys::kSafeLock);
    s.rides = Find(kernel, keys::kRideSystem);
    s.achievements = Find(kernel, keys::kAchieveSystem);
    s.pet_equipment = Find(kernel, keys::kPetEquipLogic);
    s.reserve = Find(kernel, keys::kHpMpContainer);
    s.territory_animals = Find(kernel, keys::kTerritoryAnimal);
    s.pet_rebirth = Find(kernel, keys::kPetRebirth);
    s.battle_rides = Find(kernel, keys::kBattleRideSystem);

    const bool complete = s.safe_lock && device && s.skill_engine && s.achievements && s.pet_equipment && s.reserve &&
                          s.territory_animals;
    SoftAssert(kernel, complete, {kSource, 2739});
}

void BindWorld(Services& s, IClientKernel* kernel) {
    s.npc_trade = Find(kernel, keys::kTradeNpcSystem);
    s.player_trade = Find(kernel, keys::kTradeP2PSystem);
    s.record_loader = Find(kernel, keys::kRecordLoader);
    s.pk = Find(kernel, keys::kPkLogic);
    s.behavior_states = Find(kernel, keys::kBehaviorStateMgr);
    s.mentor = Find(kernel, keys::kMentorUiLogic);
    s.trumps = Find(kernel, keys::kTrumpSystem);
    s.net = Find(kernel, keys::kNetEngine);
    s.npcs = Find(kernel, keys::kNpcSystem);
}

bool HasEssentials(const Services& s) {
    const bool shows = s.ui.script_host && s.ui.info && s.ui.remind && s.image_catalog && s.display && s.input &&
                       s.frame_clock && s.viewport;
    const bool knows = s.item_system && s.resources && s.record_loader && s.actors && s.behavior_states;
    const bool plays =
        s.equip_other && s.use_notices && s.skill_caster && s.npc_trade && s.player_trade && s.pk && s.mentor && s.npcs;
    return shows && knows && plays && s.sender && s.net;
}

}  // namespace

Services Services::Bind(IClientKernel* kernel) {
    Services services;
    services.kernel = kernel;
    BindCore(services, kernel);
    BindReported(services, kernel);
    BindFeatures(services, kernel);
    BindWorld(services, kernel);
    SoftAssert(kernel, HasEssentials(services), {kSource, 2761});
    return services;
}

}  // namespace orvandel::inventory
