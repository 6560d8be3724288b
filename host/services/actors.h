/*
 * Models a world of actors in memory, with public fields that host code sets directly and
 * interface methods through which modules read and change them. ActorMgr owns the actors, and each
 * Actor owns its state set, appearance, model and scene object, handing out pointers to them. Many
 * calls only leave a trace line and change no field, so their effect has to be looked for in the
 * trace. The trace is shared by reference from the client down to each part, and must outlive them
 * all. Switches such as has_model make a getter return null without destroying what it hides.
 */
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/service.h"
#include "host/services/scene.h"
#include "sdk/client/actors.h"

namespace orvandel::host {

// The numbers attached to one entered state. They live as long as the state stays in
// ActorStateSet::states.
class ActorState final : public IActorState {
public:
    // Reading an unset key returns 0 and also adds that key to `values`, so the map can hold keys
    // that were never set.
    int32_t GetValue(int32_t key) override { return values[key]; }
    void SetValue(int32_t key, int32_t value) override { values[key] = value; }

    std::map<int32_t, int32_t> values;
};

/// Traces its changes as `States.Enter(5)`.
class ActorStateSet final : public IActorStateSet {
public:
    // The trace is kept by reference and is the same one the owning actor uses, so lines from the
    // parts and the actor appear in call order.
    explicit ActorStateSet(Trace& trace) : trace_(trace) {}

    bool HasState(PlayerState state) override { return states.contains(state); }
    // The HasState check comes first because indexing the map with an absent state would add it,
    // and a mere query would then enter the state.
    IActorState* GetState(PlayerState state) override { return HasState(state) ? &states[state] : nullptr; }
    // The value plays no part: the answer depends on `blocked_by` alone.
    bool CanEnterState(PlayerState state, int32_t /*value*/) override { return IsAllowed(state); }
    // The presence of the key decides, not the state it maps to. Enter does not ask this, so a
    // blocked state can still be entered by a direct call.
    bool IsAllowed(PlayerState state) override { return !blocked_by.contains(state); }
    PlayerState GetBlockingState(PlayerState wanted) override;
    void Enter(PlayerState state) override;
    // A request is traced but enters nothing: HasState stays as it was until Enter is called or
    // `states` is filled.
    void RequestState(PlayerState state, int32_t a, int32_t b, int32_t c, int32_t d) override {
        trace_.Record("States", "RequestState", state, a, b, c, d);
    }
    void LeaveState(PlayerState state) override;
    void Refresh() override { trace_.Record("States", "Refresh"); }
    bool HasStatus(int32_t status_id) override { return statuses.contains(status_id); }
    bool HasCondition(int32_t condition_id) override { return conditions.contains(condition_id); }

    // The keys are the states the actor is in now; there is no separate flag. Adding an entry
    // directly has the effect of Enter without the trace line.
    std::map<PlayerState, ActorState> states;
    /// For each state that may not be entered, the one that blocks it.
    std::map<PlayerState, PlayerState> blocked_by;
    // No method here changes the statuses or conditions; host code fills both sets. They are
    // independent of `states`, so entering a state adds nothing to them.
    std::set<int32_t> statuses;
    std::set<int32_t> conditions;

private:
    Trace& trace_;
};

/// Traces what is done to it as `Looks.PutOn(20100001, 2, 1, 3)`, with the row's id.
class ActorAppearance final : public IActorAppearance {
public:
    explicit ActorAppearance(Trace& trace) : trace_(trace) {}

    float GetFacing() override { return facing; }
    // Only the number at offset 0 of the row is read, and the row itself is not kept.
    void PutOn(ByteView equipment_row, int32_t look, int32_t body, int32_t refine_level) override {
        trace_.Record("Looks", "PutOn", equipment_row.I32(0), look, body, refine_level);
    }
    void TakeOff(int32_t position, int32_t look) override { trace_.Record("Looks", "TakeOff", position, look); }
    void RefreshPart(int32_t position, int32_t look) override { trace_.Record("Looks", "RefreshPart", position, look); }

    // No call in this class changes the facing, so putting on or taking off equipment leaves it as
    // the host set it.
    float facing = 0;

private:
    Trace& trace_;
};

/// Traces what is done to it as `Model.PutOn(10100001, 3)`, with the row's id.
class ActorModel final : public IActorModel {
public:
    explicit ActorModel(Trace& trace) : trace_(trace) {}

    void CopyBaseLook(IActor* actor) override;
    void TakeOff(int32_t position) override { trace_.Record("Model", "TakeOff", position); }
    void PutOn(ByteView equipment_row, int32_t refine_level) override {
        trace_.Record("Model", "PutOn", equipment_row.I32(0), refine_level);
    }
    // The interface gives the place back through a reference, while GetPlace returns it by value
    // for host code. Both read the same field.
    void GetPlaceInto(Point& result) override { result = GetPlace(); }
    Point GetPlace() { return place; }
    void SetPlace(Point new_place) override {
        trace_.Record("Model", "SetPlace", new_place);
        place = new_place;
    }
    float GetTurn() override { return turn; }
    void SetTurn(float degrees) override {
        trace_.Record("Model", "SetTurn", degrees);
        turn = degrees;
    }
    void Render(float degrees) override { trace_.Record("Model", "Render", degrees); }

    // Separate from Actor::position: SetPlace does not move the actor, and Actor::SetPosition does
    // not move its model.
    Point place;
    float turn = 0;

private:
    Trace& trace_;
};

/// Traces what is done to it as `Actor.SetName("…")`.
class Actor final : public IActor {
public:
    // The parts are built from the parameter and not from trace_. Members are initialized in the
    // order they are declared, and trace_ comes last, so it is not yet bound when the parts are
    // made.
    explicit Actor(Trace& trace) : states(trace), appearance(trace), model(trace), scene_object(trace), trace_(trace) {}

    uint64_t GetGuid() override { return guid; }
    int32_t GetPlayerId() override { return id; }
    const char* GetName() override { return name.c_str(); }
    void SetName(const char* new_name) override;
    bool IsPlayer() override { return is_player; }
    bool IsSecondActor() override { return is_second_actor; }
    int32_t GetClass() override { return class_id; }
    int32_t GetBodyType() override { return body_type; }
    int32_t GetClassCode() override { return class_code; }
    int32_t GetContainerOwner() override { return container_owner; }
    int32_t GetAttribute(ActorAttribute attribute) override;
    void SetAttribute(ActorAttribute attribute, int32_t value) override;
    void GetPositionInto(Point& result) override { result = GetPosition(); }
    Point GetPosition() { return position; }
    void SetPosition(Point new_position) override;
    // The pointer leads into this actor, which keeps ownership. It stays valid while the actor
    // exists, even if has_state_set is cleared later.
    IActorStateSet* GetStateSet() override { return has_state_set ? &states : nullptr; }
    void SetRecord(ByteView item_section) override;
    // The result is a view of `record`, not a copy: writing through it changes the actor's own
    // bytes. It lasts until SetRecord or other code resizes the vector. Before a record is set,
    // the view has size 0.
    void GetRecordInto(WritableBytes& result) override { result = GetRecord(); }
    WritableBytes GetRecord() { return {record.data(), record.size()}; }
    IActorAppearance* GetAppearance() override { return has_appearance ? &appearance : nullptr; }
    void SetActivePreset(int32_t index) override;
    void SetPresetValue(int32_t value) override;
    int32_t GetPresetEventValue() override { return preset_event_value; }
    void NoteEquipItem(int32_t item_id) override;
    int32_t GetStorageRight() override { return storage_right; }
    bool IsReady() override { return ready; }
    int32_t GetActorKind() override { return actor_kind; }
    int32_t GetActorSubKind() override { return actor_sub_kind; }
    const char* GetGuildName() override { return guild_name.c_str(); }
    bool HasExtraPermission() override { return extra_permission; }
    uint64_t GetMoneyValue() override { return money; }
    IActorModel* GetModel() override { return has_model ? &model : nullptr; }
    ISceneObject* GetSceneObject() override { return has_scene_object ? &scene_object : nullptr; }
    void SetRenderMode(int32_t mode) override { trace_.Record("Actor", "SetRenderMode", mode); }
    void StopMotion(int32_t mode, int32_t flags) override { trace_.Record("Actor", "StopMotion", mode, flags); }
    int32_t GetZoneNumber() override { return zone_number; }
    uint64_t GetLevelProgress() override { return level_progress; }
    // ValueOr takes the map's key type, so the text is compared by content and not by pointer. A
    // name that was not set gives 0, and the lookup adds nothing to the map.
    int32_t GetNamedValue(const char* key) override { return ValueOr(named_values, key); }
    int32_t GetNamedBaseValue(const char* key) override { return ValueOr(named_base_values, key); }
    int32_t GetStatusValue() override { return status_value; }
    uint8_t GetRideState() override { return ride_state; }
    void UpdateState() override { trace_.Record("Actor", "UpdateState"); }
    int32_t GetBadgeId() override { return badge_id; }
    // The form is ignored, so each form gets the same icon.
    int32_t GetIconId(int32_t /*form*/) override { return icon_id; }
    bool IsSpecial() override { return special; }
    int32_t GetProperty(int32_t which) override { return ValueOr(properties, which); }

    int32_t id = 0;
    uint64_t guid = 0;
    std::string name;
    bool is_player = false;
    bool is_second_actor = false;
    int32_t class_id = 0;
    int32_t body_type = 0;
    int32_t class_code = 0;
    int32_t container_owner = 0;
    std::map<ActorAttribute, int32_t> attributes;
    Point position;
    // Set to false to make GetStateSet return null; `states` keeps its contents and can still be
    // reached directly.
    bool has_state_set = true;
    bool ready = true;
    ActorStateSet states;
    /// The item section of the main player record, once it has been handed over.
    std::vector<uint8_t> record;
    bool has_appearance = true;
    ActorAppearance appearance;
    // Stored by SetActivePreset but not checked against a range. The preset's value is a separate
    // field, so changing the index leaves preset_value alone.
    int32_t preset = 0;
    int32_t preset_value = 0;
    int32_t preset_event_value = 0;
    int32_t storage_right = 0;
    int32_t actor_kind = 0;
    int32_t actor_sub_kind = 0;
    std::string guild_name;
    bool extra_permission = false;
    uint64_t money = 0;
    bool has_model = true;
    ActorModel model;
    bool has_scene_object = true;
    SceneObject scene_object;
    int32_t zone_number = 0;
    uint64_t level_progress = 0;
    std::map<std::string, int32_t, std::less<>> named_values;
    std::map<std::string, int32_t, std::less<>> named_base_values;
    int32_t status_value = 0;
    uint8_t ride_state = 0;
    int32_t badge_id = 0;
    int32_t icon_id = 0;
    bool special = false;
    std::map<int32_t, int32_t> properties;

private:
    Trace& trace_;
};

/// A world that holds the local player, and whatever actors are added.
class ActorMgr final : public TService<IActorMgr> {
public:
    static constexpr int32_t kPlayerId = 1;
    // Needs more than 32 bits, so a guid cut to 32 bits on its way becomes 0x80000001 and no
    // longer finds the player.
    static constexpr uint64_t kPlayerGuid = 0x1'8000'0001;

    explicit ActorMgr(Client& client);

    // Does not check for duplicates; with two actors of one id, a search returns the one added
    // first. The reference stays valid as more actors are added.
    Actor& AddActor(int32_t id, uint64_t guid);
    // Works even when has_player is false, so host code can prepare the player while modules get
    // null from GetLocalPlayer.
    Actor& Player() { return actors_.front(); }

    IActor* GetLocalPlayer() override { return has_player ? &Player() : nullptr; }
    IActor* GetSecondActor() override;
    IActor* FindActorById(int32_t id) override;
    IActor* FindActorByGuid(uint64_t guid) override;
    // Returns what SetTarget stored, without checking that such an actor exists. It is 0 until a
    // target is set.
    int32_t GetCurrentActorId() override { return target_id; }
    void SetTarget(int32_t actor_id) override;
    int32_t GetCurrentMapId() override { return map_id; }
    bool CanAct() override { return can_act; }
    bool IsActionBlocked() override { return action_blocked; }
    bool IsUnderAttack() override { return under_attack; }
    // The whole struct is overwritten with the prepared answer, so whatever the caller had put in
    // it is lost. The serial has no influence.
    void CheckPlayerCast(int32_t /*cast_serial*/, CastCheck& check) override { check = player_cast; }
    void CheckSecondActorCast(int32_t /*cast_serial*/, CastCheck& check) override { check = second_actor_cast; }
    int32_t GetCastSequence() override { return cast_sequence; }
    // Stored without a trace line, like the cast counter and the move sequence, so a change shows
    // only when the value is read back.
    void SetCastSequence(int32_t sequence) override { cast_sequence = sequence; }
    int32_t GetCastCounter() override { return cast_counter; }
    void SetCastCounter(int32_t counter) override { cast_counter = counter; }
    void NoteCastCounters(int32_t sequence, int32_t counter, int32_t flag) override {
        Record("NoteCastCounters", sequence, counter, flag);
    }
    /// Answers from `values`.
    int32_t QueryValue(int32_t which) override;
    bool NeedsQuitCountdown() override { return needs_quit_countdown; }
    // Gives 9001, then 9002, and so on. Taking an id creates no actor: FindActorById(9001) stays
    // null until an actor is added with that id.
    int32_t NewActorId() override { return next_actor_id++; }
    /// Traces `CreateActor(id, kind, template, look, body)`, and adds the actor to the world.
    IActor* CreateActor(int32_t id, int32_t kind, int32_t template_id, int32_t look, int32_t body) override;
    void ResetWorldState(int32_t flags) override { Record("ResetWorldState", flags); }
    int32_t GetMoveSequence() override { return move_sequence; }
    void SetMoveSequence(int32_t sequence) override { move_sequence = sequence; }
    const char* GetNameById(uint64_t guid) override;
    // Only traced; the arguments are not stored, so map_id and `values` keep what they had.
    void SetWorldState(int32_t which, int32_t value, int32_t flags) override {
        Record("SetWorldState", which, value, flags);
    }

    bool has_player = true;
    int32_t target_id = 0;
    int32_t map_id = 1;
    bool can_act = true;
    bool action_blocked = false;
    bool under_attack = false;
    bool needs_quit_countdown = false;
    CastCheck player_cast{.start_tick = CastCheck::kNow};
    CastCheck second_actor_cast{.start_tick = CastCheck::kNow};
    int32_t cast_sequence = 0;
    int32_t cast_counter = 0;
    int32_t move_sequence = 0;
    std::map<uint64_t, std::string> names_by_guid;
    std::map<int32_t, int32_t> values;
    int32_t next_actor_id = 9001;
    // When false, CreateActor returns null and adds nothing, which lets host code exercise a
    // module's failure path. AddActor is not affected.
    bool can_create_actors = true;

private:
    template <class Field>
    Actor* FindActor(Field Actor::*field, Field value);

    // A list and not a vector, because modules and host code hold pointers to actors, and growing
    // a vector would move them.
    std::list<Actor> actors_;
};

}  // namespace orvandel::host
