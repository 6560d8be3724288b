/*
 * Carries out the state changes and lookups behind the actor classes. The setters write a trace
 * line and then store the value in a plain field, so a caller can check both the calls made and
 * the state they left. ActorMgr owns its actors in one list whose first entry is the local player,
 * and its searches by id, by guid and for the second actor share FindActor.
 */
#include "host/services/actors.h"

#include <algorithm>

#include "host/client.h"

namespace orvandel::host {

PlayerState ActorStateSet::GetBlockingState(PlayerState wanted) {
    const auto found = blocked_by.find(wanted);
    // A default-constructed state is the answer when nothing blocks the wanted one.
    return found == blocked_by.end() ? PlayerState{} : found->second;
}

void ActorStateSet::Enter(PlayerState state) {
    trace_.Record("States", "Enter", state);
    // Entering a state again keeps the values it already holds; plain assignment would wipe them.
    states.try_emplace(state);
}

void ActorStateSet::LeaveState(PlayerState state) {
    trace_.Record("States", "LeaveState", state);
    // The state's values go with it, so a pointer from GetState must not be used afterwards.
    states.erase(state);
}

void Actor::SetName(const char* new_name) {
    trace_.Record("Actor", "SetName", new_name);
    name = TextOrEmpty(new_name);
}

int32_t Actor::GetAttribute(ActorAttribute attribute) {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? 0 : found->second;
}

void Actor::SetAttribute(ActorAttribute attribute, int32_t value) {
    trace_.Record("Actor", "SetAttribute", attribute, value);
    attributes[attribute] = value;
}

void Actor::SetRecord(ByteView item_section) {
    trace_.Record("Actor", "SetRecord", item_section.size());
    // The bytes are copied and replace the old ones, so views taken earlier through GetRecord may
    // no longer be valid.
    record.assign(item_section.data(), item_section.data() + item_section.size());
}

void Actor::SetActivePreset(int32_t index) {
    trace_.Record("Actor", "SetActivePreset", index);
    preset = index;
}

void Actor::SetPresetValue(int32_t value) {
    trace_.Record("Actor", "SetPresetValue", value);
    preset_value = value;
}

void Actor::NoteEquipItem(int32_t item_id) {
    trace_.Record("Actor", "NoteEquipItem", item_id);
}

void Actor::SetPosition(Point new_position) {
    trace_.Record("Actor", "SetPosition", new_position);
    position = new_position;
}

ActorMgr::ActorMgr(Client& client) : TService(client) {
    // This must stay the first AddActor call, because Player() takes the front of the list.
    Actor& player = AddActor(kPlayerId, kPlayerGuid);
    player.is_player = true;
    player.name = "Aldric";
    player.attributes[ActorAttribute::kLevel] = 50;
}

IActor* ActorMgr::CreateActor(int32_t id, int32_t kind, int32_t template_id, int32_t look, int32_t body) {
    // Traced before the check, so a refused creation shows up as well.
    Record("CreateActor", id, kind, template_id, look, body);
    if (!can_create_actors) return nullptr;
    Actor& actor = AddActor(id, 0);
    actor.actor_kind = kind;
    actor.class_id = look;
    actor.body_type = body;
    return &actor;
}

Actor& ActorMgr::AddActor(int32_t id, uint64_t guid) {
    Actor& actor = actors_.emplace_back(client_.trace);
    actor.id = id;
    actor.guid = guid;
    return actor;
}

template <class Field>
Actor* ActorMgr::FindActor(Field Actor::*field, Field value) {
    const auto found = std::ranges::find(actors_, value, field);
    // Only the first match counts. With has_player false, a search for id 1 gives null, although
    // the player is still in the list.
    return found == actors_.end() || (found->is_player && !has_player) ? nullptr : &*found;
}

const char* ActorMgr::GetNameById(uint64_t guid) {
    const auto found = names_by_guid.find(guid);
    return found == names_by_guid.end() ? "" : found->second.c_str();
}

IActor* ActorMgr::GetSecondActor() {
    return FindActor(&Actor::is_second_actor, true);
}

IActor* ActorMgr::FindActorById(int32_t id) {
    return FindActor(&Actor::id, id);
}

IActor* ActorMgr::FindActorByGuid(uint64_t guid) {
    return FindActor(&Actor::guid, guid);
}

int32_t ActorMgr::QueryValue(int32_t which) {
    Record("QueryValue", which);
    // Asking for an unset key stores a 0 under it and returns that.
    return values[which];
}

void ActorMgr::SetTarget(int32_t actor_id) {
    Record("SetTarget", actor_id);
    target_id = actor_id;
}

void ActorModel::CopyBaseLook(IActor* actor) {
    trace_.Record("Model", "CopyBaseLook", actor ? actor->GetPlayerId() : 0);
}

}  // namespace orvandel::host
