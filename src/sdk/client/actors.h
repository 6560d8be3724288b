#pragma once

#include "sdk/bytes.h"
#include "sdk/geometry.h"
#include "sdk/ids/player_states.h"
#include "sdk/module.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IActor;
class ISceneObject;

/// The numbers that an actor carries. One that only one module reads is named there.
enum class ActorAttribute : int32_t { kAttackInterval = 11, kLevel = 103, kHp = 105, kMp = 106 };

/// The values of a state that an actor is in.
class IActorState {
public:
    virtual int32_t GetValue(int32_t key) = 0;
    virtual void SetValue(int32_t key, int32_t value) = 0;

protected:
    ~IActorState() = default;
};

/// What an actor is busy with, and what has been cast on it.
class IActorStateSet {
public:
    virtual bool HasState(PlayerState state) = 0;
    /// Null while the actor is not in that state.
    virtual IActorState* GetState(PlayerState state) = 0;
    virtual bool CanEnterState(PlayerState state, int32_t value = 0) = 0;
    virtual bool IsAllowed(PlayerState state) = 0;
    /// The state that keeps the actor from entering `wanted`.
    virtual PlayerState GetBlockingState(PlayerState wanted) = 0;
    virtual void Enter(PlayerState state) = 0;
    /// Asks for a state, with the values that it starts with.
    virtual void RequestState(PlayerState state, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0) = 0;
    virtual void LeaveState(PlayerState state) = 0;
    virtual void Refresh() = 0;

    virtual bool HasStatus(int32_t status_id) = 0;
    virtual bool HasCondition(int32_t condition_id) = 0;

protected:
    ~IActorStateSet() = default;
};

/// How an actor's model is shown. `look` is the actor's class, and `body` its body type.
class IActorAppearance {
public:
    /// The direction that the model faces.
    virtual float GetFacing() = 0;
    /// Puts on the equipment of a definition row, refined to a level.
    virtual void PutOn(ByteView equipment_row, int32_t look, int32_t body, int32_t refine_level) = 0;
    virtual void TakeOff(int32_t position, int32_t look) = 0;
    /// Shows an equipment position once more, as it now is.
    virtual void RefreshPart(int32_t position, int32_t look) = 0;

protected:
    ~IActorAppearance() = default;
};

/// A figure of an actor that a panel draws apart from the world, such as a preview of other equipment.
class IActorModel {
public:
    /// Takes another actor's figure, without its equipment.
    virtual void CopyBaseLook(IActor* actor) = 0;
    /// Empties an equipment position.
    virtual void TakeOff(int32_t position) = 0;
    /// Puts on the equipment of a definition row, refined to a level.
    virtual void PutOn(ByteView equipment_row, int32_t refine_level) = 0;
    Point GetPlace() {
        Point result;
        GetPlaceInto(result);
        return result;
    }
    virtual void GetPlaceInto(Point& result) = 0;
    virtual void SetPlace(Point place) = 0;
    /// In degrees.
    virtual float GetTurn() = 0;
    virtual void SetTurn(float degrees) = 0;
    virtual void Render(float degrees) = 0;

protected:
    ~IActorModel() = default;
};

/// A player, companion, NPC or monster in the world.
class IActor {
public:
    virtual uint64_t GetGuid() = 0;
    virtual int32_t GetPlayerId() = 0;
    virtual const char* GetName() = 0;
    virtual void SetName(const char* name) = 0;
    virtual bool IsPlayer() = 0;
    virtual bool IsSecondActor() = 0;
    virtual int32_t GetClass() = 0;
    virtual int32_t GetBodyType() = 0;
    /// What kind of monster or NPC it is.
    virtual int32_t GetClassCode() = 0;
    /// The index of the player's chosen pet, which owns some containers.
    virtual int32_t GetContainerOwner() = 0;

    virtual int32_t GetAttribute(ActorAttribute attribute) = 0;
    virtual void SetAttribute(ActorAttribute attribute, int32_t value) = 0;
    Point GetPosition() {
        Point result;
        GetPositionInto(result);
        return result;
    }
    virtual void GetPositionInto(Point& result) = 0;
    virtual void SetPosition(Point position) = 0;
    /// May be null.
    virtual IActorStateSet* GetStateSet() = 0;
    /// The model's parts; may be null.
    virtual IActorAppearance* GetAppearance() = 0;
    /// Takes the item section of the main player record.
    virtual void SetRecord(ByteView item_section) = 0;
    /// The item section that it keeps; a missing view without one.
    WritableBytes GetRecord() {
        WritableBytes result;
        GetRecordInto(result);
        return result;
    }
    virtual void GetRecordInto(WritableBytes& result) = 0;
    /// The equipment preset that it wears, and the value that goes with it.
    virtual void SetActivePreset(int32_t index) = 0;
    virtual void SetPresetValue(int32_t value) = 0;
    virtual int32_t GetPresetEventValue() = 0;
    /// A head decoration of a grown spirit has been put on.
    virtual void NoteEquipItem(int32_t item_id) = 0;
    /// Above 0 while it may open the rented storage without paying.
    virtual int32_t GetStorageRight() = 0;
    /// False while the actor is still being set up, or is being taken down.
    virtual bool IsReady() = 0;
    /// What sort of actor it is, and within that sort what it does (a monster that can be gathered, ...).
    virtual int32_t GetActorKind() = 0;
    virtual int32_t GetActorSubKind() = 0;
    /// Empty when it has none.
    virtual const char* GetGuildName() = 0;
    /// Whether the player may cast the skills that need more than the usual.
    virtual bool HasExtraPermission() = 0;
    virtual uint64_t GetMoneyValue() = 0;
    /// Null for an actor that is not drawn.
    virtual IActorModel* GetModel() = 0;
    /// The figure in the scene; may be null.
    virtual ISceneObject* GetSceneObject() = 0;
    /// As the display device's render mode.
    virtual void SetRenderMode(int32_t mode) = 0;
    virtual void StopMotion(int32_t mode, int32_t flags) = 0;
    /// The number of the zone that the actor comes from.
    virtual int32_t GetZoneNumber() = 0;
    /// The experience gathered towards the next level.
    virtual uint64_t GetLevelProgress() = 0;
    /// A value that the server keeps under a name, and the part of it that the actor was born with.
    virtual int32_t GetNamedValue(const char* name) = 0;
    virtual int32_t GetNamedBaseValue(const char* name) = 0;
    virtual int32_t GetStatusValue() = 0;
    virtual uint8_t GetRideState() = 0;
    /// Brings the values below up to date.
    virtual void UpdateState() = 0;
    /// The head picture of a player, above 0 when it has one.
    virtual int32_t GetBadgeId() = 0;
    /// The icon of a monster or an NPC, in one of its forms.
    virtual int32_t GetIconId(int32_t form) = 0;
    /// A monster of the special kind, which shows another icon.
    virtual bool IsSpecial() = 0;
    /// One of the actor's properties by number; 11 is the id of its target.
    virtual int32_t GetProperty(int32_t which) = 0;

protected:
    ~IActor() = default;
};

/// Whether a cast starts cooldowns, and from when.
struct CastCheck {
    static constexpr int32_t kNow = -1;

    bool starts_cooldowns = true;
    int32_t start_tick = 0;
};

/// The actors around the player. Each one that it hands out may be null, and is not to be kept.
class IActorMgr : public IModule {
public:
    virtual IActor* GetLocalPlayer() = 0;
    /// The companion that the player controls.
    virtual IActor* GetSecondActor() = 0;
    virtual IActor* FindActorById(int32_t id) = 0;
    virtual IActor* FindActorByGuid(uint64_t guid) = 0;
    /// The player's target.
    virtual int32_t GetCurrentActorId() = 0;
    virtual void SetTarget(int32_t actor_id) = 0;
    virtual int32_t GetCurrentMapId() = 0;

    virtual bool CanAct() = 0;
    virtual bool IsActionBlocked() = 0;
    virtual bool IsUnderAttack() = 0;
    virtual void CheckPlayerCast(int32_t cast_serial, CastCheck& check) = 0;
    virtual void CheckSecondActorCast(int32_t cast_serial, CastCheck& check) = 0;
    /// Whether leaving the game now must wait for a countdown, as it must during a fight.
    virtual bool NeedsQuitCountdown() = 0;

    /// The numbers that the player's casts carry. A caster advances them and stores them back.
    virtual int32_t GetCastSequence() = 0;
    virtual void SetCastSequence(int32_t sequence) = 0;
    virtual int32_t GetCastCounter() = 0;
    virtual void SetCastCounter(int32_t counter) = 0;
    /// Told of both numbers of a cast that announces itself.
    virtual void NoteCastCounters(int32_t sequence, int32_t counter, int32_t flag) = 0;
    /// One of the manager's own numbers, by what it is.
    virtual int32_t QueryValue(int32_t which) = 0;

    /// An id that no actor has.
    virtual int32_t NewActorId() = 0;
    /// An actor of the manager's own, outside the world, with the figure of the class `look` and the body type
    /// `body`. Null when it cannot be made.
    virtual IActor* CreateActor(int32_t id, int32_t kind, int32_t template_id, int32_t look, int32_t body) = 0;
    /// Forgets the world, and begins a new one, when the player enters it.
    virtual void ResetWorldState(int32_t flags) = 0;
    virtual void SetWorldState(int32_t which, int32_t value, int32_t flags) = 0;
    /// The number of the player's next move request, which the sender advances.
    virtual int32_t GetMoveSequence() = 0;
    virtual void SetMoveSequence(int32_t sequence) = 0;
    /// What the manager calls the actor with that id; empty when it knows none.
    virtual const char* GetNameById(uint64_t guid) = 0;

protected:
    ~IActorMgr() = default;
};

}  // namespace orvandel
