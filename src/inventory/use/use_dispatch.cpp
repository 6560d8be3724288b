/*
 * Turns the use of a cell into the request, dialog or event that fits the item in it. OnCellUse
 * receives the use and splits it by container: worn items are taken off, shortcut cells are
 * resolved to a skill or to the cell that holds the item, and bag cells go to UseItemDispatch.
 * That method runs the general gates, then IsRefused, and hands what is left to Route, which
 * chooses by kind, category and subtype. The order of these steps matters, because several of them
 * have effects of their own. Questions put to the player leave their cell in a message box, in
 * use_context_ or in the shared hub state, for the answer to find.
 */
#include "inventory/use/use_dispatch.h"

#include <algorithm>
#include <tuple>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "inventory/use/targeted_use.h"
#include "inventory/use/use_checks.h"
#include "inventory/use/use_conditions.h"
#include "inventory/use/use_flows.h"
#include "sdk/client/companions.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/message_box.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

// OnCellUse treats this container just like the shortcut bar.
constexpr ContainerId kSecondBar{68};
constexpr PlayerState kStateTakeover{34};
constexpr PlayerState kStateSeven{7};
constexpr PlayerState kStateFortySeven{47};
constexpr PlayerState kSelecting{33};
constexpr PlayerState kTeleporting{22};
constexpr PlayerState kCastBreakState{18};
/// While the player is in one of them, a teleport is refused without a word.
constexpr PlayerState kQuietTeleportStates[] = {PlayerState{9}, PlayerState{30}};
constexpr int32_t kTakeoverExemptSubtype = 243;
constexpr int32_t kTeleportSubtype = 9;
constexpr int32_t kUnusableSubtype = 219;
constexpr int32_t kPlayerActorKind = 2;
constexpr int32_t kMonsterKind = 5;
// UseShortcutCell acts on these two skill classes; a skill of another class does nothing there.
constexpr int kSkillCastsAtOnce = 1;
constexpr int kSkillIsChosen = 2;
constexpr int32_t kEquipCueKind = 10;
constexpr int32_t kEquipAction = 11;

constexpr TextId kTakeoverText{20319};
constexpr TextId kConsumableInTakeover{20389};
constexpr TextId kStateSevenText{20737};
constexpr TextId kCannotUseFromCell{20701};
constexpr TextId kCooling{20764};
constexpr TextId kUseDispatched{20378};
constexpr TextId kNoFreeBagCell{20801};
constexpr TextId kStateName{53001};
constexpr TextId kConfirmConsumable{51002};
constexpr TextId kReserveActive{55381};
constexpr TextId kTooManyPets{55187};
constexpr HiddenText kTakeoverWords = "变身状态下无法使用"_hidden;
constexpr HiddenText kStateSevenWords = "当前状态无法使用物品"_hidden;
constexpr HiddenText kExpiredWords = "物品已过期，无法使用"_hidden;
constexpr HiddenText kTeleportWords = "传送"_hidden;
constexpr HiddenText kReserveQuestion = "确定要激活此储备物品吗？"_hidden;
constexpr HiddenText kPetQuestion = "确定使用%s开启第%d个宠物栏吗？"_hidden;
constexpr int32_t kReserveDialog = 44;
constexpr int32_t kPetSlotDialog = 31;
constexpr int32_t kMaxPetCells = 5;

// The routes by subtype.
constexpr int32_t kUseTargetSubtype = 186;
constexpr int32_t kFirstDayLuckySubtype = 203;
constexpr int32_t kRenameSubtype = 74;
constexpr int32_t kGenderSubtype = 201;
constexpr int32_t kHeadSubtype = 258;
constexpr int32_t kReserveSubtype = 262;
constexpr int32_t kMonsterValueSubtype = 235;
constexpr int32_t kBagExpansionSubtype = 237;
constexpr int32_t kConfirmedSubtype = 15;
constexpr int32_t kPlayerValueSubtype = 139;
constexpr char kLevelBoundCategory = '8';
constexpr int32_t kLevelRangeSubtype = 208;
constexpr int32_t kBoundToLevelSubtype = 209;
constexpr char kPetCellCategory = 'C';
constexpr int32_t kPetCellSubtype = 220;
// The last argument of SendPlainUse, which tells the ordinary use from the one that subtypes 187,
// 269 and 274 need.
constexpr int32_t kPlainUse = 0;
constexpr int32_t kUseOnTarget = 5;

// May be null, with no manager or no such actor, so callers test the result before they ask for
// its kind.
IActor* CurrentTarget(IActorMgr* actors) {
    return actors ? actors->FindActorById(actors->GetCurrentActorId()) : nullptr;
}

/// The nine panels of the equipment library that a use waits for.
constexpr std::tuple kNestedPanels = {
    keys::kEquipAttrRepair,    keys::kEquipBeset,       keys::kEquipCardCompose,
    keys::kEquipCardDecompose, keys::kEquipEmbroider,   keys::kEquipLock,
    keys::kEquipRefine,        keys::kEquipUpdateSkill, keys::kEquipXianli,
};

// An item without the consumable layout reads subtype 0 and so cannot match 243, even if its kind
// is one of the three.
bool IsExemptFromTakeover(IHostItem& item) {
    const ItemKind kind = item.GetKind();
    const bool may_be = kind == ItemKind::kConsumable || kind == ItemKind::kTrump || kind == ItemKind::kSkillItem;
    return may_be && UseDefinitionOf(item).Subtype() == kTakeoverExemptSubtype;
}

/// A teleport leaves the selection first, and needs the teleport state; a few states refuse it without a word.
bool MayTeleport(const Services& services, IActorStateSet& states) {
    // Must come before the question below, which is asked of the states as they are after the
    // selection has ended. The selection stays ended even when the teleport is then refused.
    if (states.HasState(kSelecting)) states.LeaveState(kSelecting);
    if (states.CanEnterState(kTeleporting)) return true;
    for (const PlayerState quiet : kQuietTeleportStates) {
        if (states.HasState(quiet)) return false;
    }
    // Names the state that stands in the way, so the player knows what to end first; a state
    // without a name is refused silently.
    const PlayerState blocking = states.GetBlockingState(kTeleporting);
    const char* name = services.behavior_states ? services.behavior_states->GetStateName(blocking) : nullptr;
    if (name) services.ui.ShowText(RemindMode::kDefault, kStateName, "%s %s", name, kTeleportWords.c_str());
    return false;
}

/// In state 47 only equipment and cards are used; the skills and the consumables say why not, the others nothing.
void ExplainState47Refusal(const Ui& ui, ItemKind kind) {
    switch (kind) {
        case ItemKind::kSkillItem:
        case ItemKind::kTrumpActiveSkill:
        case ItemKind::kTrumpPassiveSkill:
        case ItemKind::kTrumpAttribute:
        case ItemKind::kPetSkill:
        case ItemKind::kSkill:
        case ItemKind::kTrumpSkill:
            ui.ShowText(RemindMode::kWarning, kTakeoverText, "%s", kTakeoverWords.c_str());
            break;
        case ItemKind::kConsumable:
            ui.ShowText(RemindMode::kHint, kConsumableInTakeover, "%s", kTakeoverWords.c_str());
            break;
        default: break;
    }
}

}  // namespace

// Returns 0 on every path, so the caller cannot tell from the result whether anything was used.
int UseDispatch::OnCellUse(const CellRecord& record) {
    const ContainerId container = record.cell.container;
    const bool served = container == ContainerId::kBag || container == ContainerId::kShortcutBar ||
                        container == ContainerId::kEquipped || container == kSecondBar;
    if (!served) return 0;
    // Saved before the item is looked up, so a use of an empty cell replaces the earlier context
    // too. For a shortcut use this is the bar's cell, not the one that holds the item.
    use_context_ = record;
    IHostItem* item = parts_.hub.GetItemInCell(container, record.cell.slot);
    if (!item) return 0;

    const Services& services = parts_.services;
    IActorStateSet* states = LocalPlayerStates(services.actors);
    // The exemption is checked on the item in the used cell, which for a shortcut is the entry on
    // the bar. Without a state set this test is skipped.
    if (states && states->HasState(kStateTakeover) && !IsExemptFromTakeover(*item)) {
        services.ui.ShowText(RemindMode::kWarning, kTakeoverText, "%s", kTakeoverWords.c_str());
        return 0;
    }
    // Applies to putting on as well as to taking off, and ends the use without a message.
    if (item->GetKind() == ItemKind::kEquipment && services.presets && services.presets->GetOptionFlag()) return 0;
    if (container == ContainerId::kShortcutBar || container == kSecondBar) {
        UseShortcutCell(record);
    } else if (container == ContainerId::kBag) {
        // While a lock cursor is active, a use in the bag is not dispatched from here.
        if (parts_.state.lock_cursor == LockCursorMode::kNone) UseItemDispatch(record);
    } else {
        // Only the equipped container is left at this point, since `served` let in no others.
        TakeOff(record);
    }
    return 0;
}

void UseDispatch::TakeOff(const CellRecord& record) {
    const Services& services = parts_.services;
    IItem* object = services.item_system ? services.item_system->GetItemObject(record.cell) : nullptr;
    if (!object) return;
    IItemContainer* bag = ContainerOf(services.item_system, ContainerId::kBag);
    // A missing bag gives kNoSlot and is reported like a full one. The free slot is chosen here
    // because the request has to name the cell that receives the item.
    const int32_t free_slot = bag ? bag->FindFreeCell(0) : kNoSlot;
    if (free_slot < 0) {
        services.ui.ShowMessage(kNoFreeBagCell);
        return;
    }
    IHostItem* host = object->GetHostItem();
    const int32_t cue = host ? EquipDefinition(host->GetDefinition()).SoundCue() : 0;
    parts_.hub.PostEvent(events::kPlayItemCue, cue, kEquipCueKind);
    parts_.requests.SendUnequip(BagCell(free_slot), record.cell.slot);
}

// The item in a shortcut cell only stands for something else. A skill is cast through its entry;
// anything else is searched by id in the container where it is really kept, and the use goes on
// with the cell found there.
void UseDispatch::UseShortcutCell(const CellRecord& record) {
    const Services& services = parts_.services;
    IHostItem* item = parts_.hub.GetItemInCell(record.cell.container, record.cell.slot);
    if (!item) return;
    IActorStateSet* states = LocalPlayerStates(services.actors);
    const ItemKind kind = item->GetKind();
    if (states && states->HasState(kStateFortySeven) && kind != ItemKind::kEquipment && kind != ItemKind::kCard) return;

    if (kind == ItemKind::kSkill) {
        IActor* player = LocalPlayer(services.actors);
        // Refreshes the shared pointer before it is used. If the player or the skill service is
        // missing, the pointer keeps its earlier value, but without the service no entry is found
        // and the use ends.
        if (player && services.skills)
            parts_.state.player_skills = services.skills->GetPlayerSkills(player->GetPlayerId());
        IPlayerSkills* skills = parts_.state.player_skills;
        ISkillEntry* entry = skills && services.skills ? services.skills->FindSkillEntry(item->GetId(), 1, 0) : nullptr;
        if (!entry) return;
        const SkillRecord data(entry->GetRecord());
        // The id comes from the entry's current index rather than from the item on the bar, so the
        // cast follows what is selected in the entry.
        const int32_t skill_id = entry->GetSkillIdAt(entry->GetCurrentIndex());
        if (data.SkillClass() == kSkillCastsAtOnce) {
            // Set before UseItem so that the id is already in place while the call runs, and taken
            // back when the call returns 0. A nonzero id thus stands for a use that was accepted.
            pending_skill_use_ = skill_id;
            if (parts_.hub.UseItem(skill_id) == 0) pending_skill_use_ = 0;
        } else if (data.SkillClass() == kSkillIsChosen) {
            // A chosen skill is set first and then used, and does not touch pending_skill_use_.
            skills->SetSkill(skill_id, 1);
            parts_.hub.UseItem(skill_id);
        }
        return;
    }
    // Zero means the bag, and another number is itself the container's id. Only the bag and the
    // mounts lead to a use below; an item counted elsewhere does nothing.
    const int32_t counted_in = item->GetAttribute(ItemAttribute::kCountedIn);
    const ContainerId source = counted_in == 0 ? ContainerId::kBag : ContainerId{counted_in};
    IHostItem* found = nullptr;
    int32_t found_slot = kNoSlot;
    // The search goes by id and takes the first match, so with several stacks of one item the
    // shortcut spends from the first one found.
    if (!parts_.hub.FindFirstItemById(item->GetId(), source, &found, &found_slot) || !found) return;
    if (source == ContainerId::kBag) {
        // The new record carries the bag cell, so the checks and requests that follow work on the
        // real item instead of the shortcut.
        UseItemDispatch(CellRecord{BagCell(found_slot)});
    } else if (source == ContainerId::kMounts) {
        Cell mount{ContainerId::kMounts, found_slot};
        parts_.hub.SendEvent(events::kItemUseOffered, found, &mount, found->GetId());
    }
}

// True if one of the panels or modules that block a use is open, busy or active. A module that
// cannot be found counts as closed.
bool UseDispatch::IsPanelOpen() const {
    IModuleManager* manager = parts_.hub.GetManager();
    const auto nested_open = [&](auto key) {
        auto* panel = FindNested(manager, key);
        return panel && panel->IsPanelOpen();
    };
    // The keys have different types, so they sit in a tuple and a generic lambda looks up each
    // one. The fold stops at the first open panel. These are found through the manager, the ones
    // below through the registry.
    if (std::apply([&](auto... key) { return (nested_open(key) || ...); }, kNestedPanels)) return true;
    // The others are asked in this order, each while none before it has said yes.
    IModuleRegistry* registry = RegistryOf(parts_.services.kernel);
    // This lambda and the next three ask the same question of modules that answer it through
    // differently named methods.
    const auto open = [&](auto key) {
        auto* panel = Find(registry, key);
        return panel && panel->IsPanelOpen();
    };
    const auto busy = [&](auto key) {
        auto* module = Find(registry, key);
        return module && module->IsBusy();
    };
    const auto active = [&](auto key) {
        auto* module = Find(registry, key);
        return module && module->IsActive();
    };
    const auto pet_equipment_open = [&] {
        auto* module = Find(registry, keys::kPetEquipLogic);
        return module && module->IsOpen();
    };
    return active(keys::kSkillSoulMgr) || open(keys::kEquipSplit) || busy(keys::kTrumpSystem) ||
           open(keys::kEquipGodBlessCast) || open(keys::kEquipAttrMerge) || open(keys::kEquipRaise) ||
           pet_equipment_open() || active(keys::kVipPanel) || busy(keys::kRideSystem) || busy(keys::kNpcSystem);
}

// True means that Route must not run, either because the use is forbidden or because someone else
// has taken it over. The caller must have found the player's state set, which is used here without
// a test. The checks are not free of effects: a running cast may be broken, a message shown and
// the item tracked.
bool UseDispatch::IsRefused(const CellRecord& record, IHostItem& item) {
    const Services& services = parts_.services;
    IActorStateSet* states = LocalPlayerStates(services.actors);
    IActor* player = LocalPlayer(services.actors);
    const ItemKind kind = item.GetKind();
    const ConsumableDefinition definition = UseDefinitionOf(item);

    if (states->HasState(kStateFortySeven) && kind != ItemKind::kEquipment && kind != ItemKind::kCard) {
        ExplainState47Refusal(services.ui, kind);
        return true;
    }
    IItem* object = item.GetItemObject();
    if (!parts_.checks.CheckStateRestriction(object)) return true;
    // An item with units already put aside for something else cannot start a second use.
    if (item.GetAttribute(ItemAttribute::kReservedCount) != 0) return true;
    // An answer of 1 means that the targeted use has taken charge of the item, so the ordinary
    // route must not send it as well.
    if (parts_.targeted.BeginTargetedUse(&record, item) == 1) return true;
    const bool unusable = kind == ItemKind::kTaskItem || kind == ItemKind::kCard ||
                          (kind == ItemKind::kConsumable && definition.Subtype() == kUnusableSubtype);
    if (unusable) {
        services.ui.ShowMessage(kCannotUseFromCell);
        return true;
    }
    if (parts_.state.items_blocked) return true;
    // The cast is ended both in the local states and by a request. This precedes the teleport,
    // cooldown and requirement checks, so the cast is over even if one of those refuses the item.
    if (states->HasState(PlayerState::kCasting)) {
        states->RequestState(kCastBreakState);
        parts_.requests.SendCastBreak();
    }
    if (definition.Subtype() == kTeleportSubtype && !MayTeleport(services, *states)) return true;
    ICoolDownMgr2* cooldowns = parts_.hub.GetCoolDownMgr();
    // A missing cooldown manager counts as cooling, so no use goes through without one.
    if (!cooldowns || cooldowns->ItemCooldownQuery(item.GetId(), player->GetGuid(), nullptr, nullptr)) {
        services.ui.ShowMessage(kCooling);
        return true;
    }
    if (!parts_.checks.CanUseItem(object, true)) return true;
    // From here on the checks have passed, so the notice and the tracking happen even when a
    // listener takes the use in the last step.
    if (services.use_notices) services.use_notices->Notify(kUseDispatched);
    parts_.flows.TrackItemFromTable(item);
    // Listeners get a pointer to this copy, so the record itself stays as it was. If they answer
    // 1, the use is theirs and Route is skipped.
    Cell offered = record.cell;
    return parts_.hub.SendEvent(events::kItemUseOffered, &item, &offered, item.GetId()) == 1;
}

// The gates run from the general to the particular: open panels, the expiry, trades and states,
// and then the item itself. Both bag cells and resolved shortcut cells arrive here.
int UseDispatch::UseItemDispatch(const CellRecord& record) {
    const Services& services = parts_.services;
    if (IsPanelOpen()) return 0;
    if (parts_.panel.IsOpen()) {
        // While this panel is open, using a cell puts it into the panel instead of using the item.
        parts_.panel.Put(record.cell);
        return 0;
    }
    // Asked with `show` false because the refusal is shown here as a plain text, not as the
    // question about the expired item.
    if (parts_.checks.MarkExpiredItemCell(record.cell, false)) {
        services.ui.ShowLiteral(kExpiredWords);
        return 0;
    }
    if (!CanOperateItems(services)) return 0;
    IActorStateSet* states = LocalPlayerStates(services.actors);
    // IsRefused uses the state set without testing it, so a use without one has to end here.
    if (!states) return 0;
    if (states->HasState(kStateSeven)) {
        services.ui.ShowText(RemindMode::kDefault, kStateSevenText, "%s", kStateSevenWords.c_str());
        return 0;
    }
    IItem* object = services.item_system ? services.item_system->GetItemObject(record.cell) : nullptr;
    IHostItem* item = object ? object->GetHostItem() : nullptr;
    // The checks and the routing read the definition, so an item without one goes no further.
    if (!item || !item->GetDefinition()) return 0;
    if (IsRefused(record, *item)) return 0;
    return Route(record, *item);
}

// The first match wins, so the order of the tests is part of the rules. The result is 1 for a pet
// cell, a reserve item or a bag expansion and 0 otherwise.
int UseDispatch::Route(const CellRecord& record, IHostItem& item) {
    const Cell cell = record.cell;
    const ItemKind kind = item.GetKind();
    const ConsumableDefinition definition = UseDefinitionOf(item);
    const int subtype = definition.Subtype();

    if (subtype == kUseTargetSubtype) {
        parts_.hub.SetUseTargetAndNotify(cell.container, cell.slot);
        return 0;
    }
    // Subtype 203 is left out so that it can reach its own case in RouteFunctionalItem further
    // down.
    if (kind == ItemKind::kSkillItem && subtype != kFirstDayLuckySubtype) {
        parts_.flows.UseSkillItem(item, cell);
        return 0;
    }
    if (kind == ItemKind::kEquipment) {
        PutOn(cell, item);
        return 0;
    }
    // The functional items and the consumables route by subtypes that they do not share.
    if (definition.Category() == ConsumableDefinition::kFunctional) {
        // The condition tests whether there is an answer, not its value: a routed 0 also ends the
        // search, and only nullopt lets the item try the routes below.
        if (const std::optional<int> routed = RouteFunctionalItem(cell, definition)) return *routed;
    }
    if (kind == ItemKind::kConsumable && RouteConsumable(record, item, subtype)) return 0;
    if (definition.Category() == kLevelBoundCategory &&
        (subtype == kLevelRangeSubtype || subtype == kBoundToLevelSubtype)) {
        parts_.flows.UseLevelBoundItem(definition, cell);
        return 0;
    }
    if (definition.Category() == kPetCellCategory && subtype == kPetCellSubtype) {
        AskForPetCell(cell, item);
        return 1;
    }
    // An item with a prompt of its own waits for the player's answer, so nothing is sent for it
    // here.
    if (int32_t text = 0; parts_.flows.FindUsePrompt(item.GetId(), &text)) {
        ShowUsePrompt(cell, item, text);
        return 0;
    }
    // Whatever no route has claimed is sent as an ordinary use with the value 0.
    parts_.requests.SendPlainUse(cell, 0, kPlainUse);
    return 0;
}

void UseDispatch::PutOn(Cell cell, IHostItem& item) {
    // The cast gives null for a missing object or one that is not equipment, and then no equip
    // call is made. The target slot comes from the equipment object.
    auto* equipment = dynamic_cast<IEquipItem*>(item.GetItemObject());
    if (equipment && parts_.equip) parts_.equip(cell, equipment->GetEquipSlot());
    parts_.hub.PostEvent(events::kPlayItemCue, EquipDefinition(item.GetDefinition()).SoundCue(), kEquipCueKind);
    parts_.hub.PostEvent(events::kPlayerAction, kEquipAction);
}

// Gives the result that Route passes on, or nullopt for a subtype without a case here.
std::optional<int> UseDispatch::RouteFunctionalItem(Cell cell, ConsumableDefinition definition) {
    const Services& services = parts_.services;
    switch (definition.Subtype()) {
        case kRenameSubtype: {
            const bool allowed = IsItemUseAllowed(services);
            // Kept only when the dialog may open; a refused attempt leaves the slot of the earlier
            // one. The script learns the outcome from the number: 1 for allowed, 2 for not.
            if (allowed) dialog_slot_ = cell.slot;
            services.ui.Call(UiCallback::kOnOpenPotionDlg, "%d", allowed ? 1 : 2);
            return 0;
        }
        case kGenderSubtype: services.ui.Call(UiCallback::kOnOpenChangeGenderConfirm, "%d", 1); return 0;
        case kHeadSubtype: services.ui.Call(UiCallback::kOnOpenChangeHeadDlg, "%d", 1); return 0;
        case kFirstDayLuckySubtype:
            parts_.hub.SendEvent(events::kFirstDayLucky, cell.slot);
            services.ui.Call(UiCallback::kOnOpenFirstDayLucky, "%d", 1);
            return 0;
        case kReserveSubtype:
            if (!services.reserve) return 1;
            if (services.reserve->IsActive()) {
                services.ui.ShowMessage(kReserveActive);
            } else {
                // Nothing is sent yet. The box carries the cell, so its answer knows which item
                // was meant.
                services.ui.ShowMessageBox({.text = kReserveQuestion,
                                            .style = BoxStyle::kYesNo,
                                            .ui_code = kReserveDialog,
                                            .dialog_code = kReserveDialog,
                                            .cell = cell});
            }
            return 1;
        case kMonsterValueSubtype: {
            IActor* target = CurrentTarget(services.actors);
            // With a monster as target the request carries that target's id. Otherwise the item is
            // still used, as a plain use without a target.
            if (target && target->GetActorKind() == kMonsterKind) {
                parts_.requests.SendUseWithValue(cell, target->GetPlayerId());
            } else {
                parts_.requests.SendPlainUse(cell, 0, kPlainUse);
            }
            return 0;
        }
        case kBagExpansionSubtype: parts_.flows.UseBagExpansionItem(definition, cell); return 1;
        default: return std::nullopt;
    }
}

// True means that the item is dealt with, even when nothing was sent, and keeps Route from falling
// through to the plain use.
bool UseDispatch::RouteConsumable(const CellRecord& record, IHostItem& item, int subtype) {
    const Services& services = parts_.services;
    const Cell cell = record.cell;
    switch (subtype) {
        case kConfirmedSubtype:
            // Needed for a use from the shortcut bar, where OnCellUse saved the bar's cell: this
            // record names the bag cell that holds the item.
            use_context_ = record;
            services.ui.ShowText(RemindMode::kDefault, kConfirmConsumable, "%s", parts_.hub.GetItemName(item.GetId()));
            return true;
        case kPlayerValueSubtype: {
            IActor* target = CurrentTarget(services.actors);
            // Unlike the functional item for monsters, this one has no plain use to fall back on:
            // without a player as target nothing is sent.
            if (target && target->GetActorKind() == kPlayerActorKind) {
                parts_.requests.SendUseWithValue(cell, target->GetPlayerId());
            }
            return true;
        }
        case 187:
        case 269:
        case 274: parts_.requests.SendPlainUse(cell, 0, kUseOnTarget); return true;
        default: return false;
    }
}

void UseDispatch::AskForPetCell(Cell cell, IHostItem& item) {
    const Services& services = parts_.services;
    IItemContainer* pets = ContainerOf(services.item_system, ContainerId::kPets);
    // The count is both the limit and the number in the question: with 3 cells the player is asked
    // about the fourth, and with 5 the use is refused. A missing container counts as 0.
    const int32_t pet_cells = pets ? pets->GetCount() : 0;
    if (pet_cells >= kMaxPetCells) {
        services.ui.ShowMessage(kTooManyPets);
        return;
    }
    // Marks one unit of the item before the question appears, while the full limit has already
    // been ruled out, so a refused use leaves no mark.
    if (IItemContainer* bag = ContainerOf(services.item_system, ContainerId::kBag)) bag->MarkCell(cell.slot, 1);
    char question[256];
    FormatString(question, sizeof question, kPetQuestion, parts_.hub.GetItemName(item.GetId()), pet_cells + 1);
    services.ui.ShowMessageBox({.text = question,
                                .style = BoxStyle::kYesNo,
                                .ui_code = kPetSlotDialog,
                                .dialog_code = kPetSlotDialog,
                                .cell = cell});
}

void UseDispatch::ShowUsePrompt(Cell cell, IHostItem& item, int32_t text) {
    IItemContainer* bag = ContainerOf(parts_.services.item_system, ContainerId::kBag);
    PendingQuestions& question = parts_.state.questions;
    // Only one such question is remembered, so the mark of an earlier one is cleared first. With
    // slot 4 waiting and slot 9 used, 4 is set to 0 and 9 gets its stack count. Clearing must come
    // first, or asking twice for the same slot would leave it unmarked.
    if (bag && question.bag_use_slot != kNoSlot) bag->MarkCell(question.bag_use_slot, 0);
    if (bag) bag->MarkCell(cell.slot, item.GetAttribute(ItemAttribute::kStackCount));
    // Slot and text are stored before the message is shown, so they are in place by the time an
    // answer can arrive.
    question.bag_use_slot = cell.slot;
    question.bag_use_dialog = text;
    parts_.services.ui.ShowMessage(TextId{text});
}

}  // namespace orvandel::inventory
