#pragma once

#include "items/item_hub.h"

namespace orvandel {
class IEquipSuitSystem;
}

namespace orvandel::inventory {

/// What the hub binds at start-up: what the items use, and what only the hub and the other modules do. may be null.
struct Services : items::ItemServices {
    /// Binds them all, and reports those that the library cannot do without.
    static Services Bind(IClientKernel* kernel);

    /// For the modules that are looked up at the moment of use.
    IClientKernel* kernel = nullptr;

    // The user interface and drawing.
    IScriptTable* script_table = nullptr;
    IResourceModule* display = nullptr;
    IEffectMgr* effects = nullptr;
    IInputState* input = nullptr;
    ITimeSource* frame_clock = nullptr;
    IViewport* viewport = nullptr;

    // The world.
    IDownloadLogic* icon_downloader = nullptr;
    IGroundService* ground = nullptr;

    // The ways to the server.
    ISafeLock* safe_lock = nullptr;
    INetEngine* net = nullptr;

    // Skills.
    ISkillEngine* skill_engine = nullptr;
    ISkillCaster* skill_caster = nullptr;

    // The client's other game modules.
    IPetEquipLogic* pet_equipment = nullptr;
    IRideSystem* rides = nullptr;
    ITradeP2PSystem* player_trade = nullptr;
    IPortableStorage* portable_storage = nullptr;
    INPCSystem* npcs = nullptr;
    IPKLogic* pk = nullptr;
    IEquipScoreService* equip_score = nullptr;
    ITextIdService* text_ids = nullptr;
    ITipObjectService* tip_objects = nullptr;
    IUseNoticeService* use_notices = nullptr;

    // Forgeworks.
    IEquipOther* equip_other = nullptr;
    IEquipSuitSystem* presets = nullptr;
};

}  // namespace orvandel::inventory
