#pragma once

#include "sdk/event.h"
#include "sdk/ids/messages.h"

// The events of the client and the modules, by type. Parameters that are not mentioned are 0.
namespace orvandel::events {

// The life of the modules.

/// Every module exists: bind now.
inline constexpr EventId kAllModulesCreated{2, 1};
/// The drawing device is back after a loss: what was on the screen must be made again.
inline constexpr EventId kDeviceRestored{2, 2};
inline constexpr EventId kModuleShutdown{2, 4};

// The client's window.

/// p2 height << 16 | width.
inline constexpr EventId kWindowResized{3, 5};
inline constexpr EventId kQuitRequested{3, 16};

// Input.

inline constexpr EventId kAnyInput{501, 0};
/// p1 the virtual key.
inline constexpr EventId kKeyPressed{501, 501};
/// p2 y << 16 | x.
inline constexpr EventId kPlayerMoved{501, 505};
/// p2 y << 16 | x.
inline constexpr EventId kGroundClicked{501, 509};

// Login and loading.

inline constexpr EventId kServerStageStarted{2200, 2};
/// p1 the role list block, sent with its size.
inline constexpr EventId kRoleListArrived{2200, 3};
/// p1 the step that the login has reached.
inline constexpr EventId kLoginMoment{2200, 4};
/// p1 the login message to send.
inline constexpr EventId kSendLoginMessage{2200, 5};
/// p1 the role record, sent with its size.
inline constexpr EventId kRoleCreated{2200, 6};
/// p1 the map's low part, p2 the mode, p3 its high part.
inline constexpr EventId kLoadingBegins{2200, 7};
inline constexpr EventId kLoadingStageChanged{2200, 8};
inline constexpr EventId kLoadingProgress{2200, 9};
inline constexpr EventId kLoadingEnds{2200, 10};
inline constexpr EventId kCreditsOpened{2200, 11};
inline constexpr EventId kStageCooldownReset{2200, 12};
inline constexpr EventId kLeaveAtOnce{2200, 13};
/// p1 how often the world has been entered.
inline constexpr EventId kWorldEnteredAgain{2200, 17};

/// p1 the map id.
inline constexpr EventId kMapLoaded{2400, 6};

// Actors, skills and dialogs.

inline constexpr EventId kActorAttributesChanged{2600, 1132};
/// p1 the actor's record.
inline constexpr EventId kActorNotice{2600, 1153};
inline constexpr EventId kActorCommand{2600, 1205};
/// p1 the dialog id, p2 the answer, p3 a text or null, p4 a pointer to a 64-bit value or null.
inline constexpr EventId kDialogResult{2600, 1301};
/// p1 the skill id, p2 whether the second actor casts it.
inline constexpr EventId kCastQueuedSkill{2600, 1501};
inline constexpr EventId kSkillNotice{2600, 1504};
inline constexpr EventId kEquipmentPressed{2600, 1804};
/// p1 the state's value, p2 1.
inline constexpr EventId kStateStep{2600, 1806};
/// p1 the cast record.
inline constexpr EventId kSkillCast{2600, 1814};
/// p1 the failure record.
inline constexpr EventId kAttackFailed{2600, 1815};
/// p2 the status id.
inline constexpr EventId kStatusNotice{2600, 1816};

/// The subtype is the message id. p1 points at the header and p2 at the body.
inline constexpr int32_t kServerMessageType = 2700;

constexpr EventId ServerMessage(MessageId id) {
    return {kServerMessageType, static_cast<int32_t>(id)};
}

inline constexpr EventId kAnyServerMessage{kServerMessageType, 0};

/// p1 what the player has done, for the tutorial.
inline constexpr EventId kPlayerAction{2900, 8};
inline constexpr EventId kItemsRefilled{2900, 9};

/// p1 0 for yes.
inline constexpr EventId kEquipConfirmed{3000, 2};

// NPC services, and the steps of a two-choice dialog, whose id is in p1.

/// p1 the function group, p2 the entry.
inline constexpr EventId kNpcMenuChosen{3100, 2};
inline constexpr EventId kNpcServiceQuery{3100, 5};
/// The answer to a query: p1 1 when the step is allowed.
inline constexpr EventId kNpcServiceReply{3100, 6};
/// p2 1 for the first choice.
inline constexpr EventId kNpcServiceResult{3100, 7};
inline constexpr EventId kNpcServiceClosed{3100, 8};
/// p2 the service number.
inline constexpr EventId kNpcServiceOpen{3100, 9};
inline constexpr EventId kNpcServiceLeft{3100, 21};

// Items.

/// p1 the `IItem`.
inline constexpr EventId kItemExpired{3300, 3};
/// p1 the `IHostItem`, p2 its `Cell`, p3 its id. A result of 1 takes the use over.
inline constexpr EventId kItemUseOffered{3300, 5};
/// p1 the item id.
inline constexpr EventId kUseItem{3300, 6};
inline constexpr EventId kItemsLoaded{3300, 7};
/// p1 the `IHostItem` or null.
inline constexpr EventId kEquipmentChanged{3300, 8};
/// p1 the `IItem`, which may be gone by the time the event arrives: compare it, never follow it.
inline constexpr EventId kItemTimerEnded{3300, 9};
/// p1 the `IHostItem`.
inline constexpr EventId kEquipmentBroken{3300, 10};
/// As `kItemMoved`, once the move has passed the checks.
inline constexpr EventId kItemMoveAccepted{3300, 11};
inline constexpr EventId kContainerChanged{3300, 12};
inline constexpr EventId kItemNotice{3300, 13};
inline constexpr EventId kPetsLoaded{3300, 14};
inline constexpr EventId kTeleportAnswered{3300, 15};
/// Starts a pick: p1 the `IHostItem`, p2 its `Cell`, p3 its category, p4 its subtype.
inline constexpr EventId kItemUsedOn{3300, 17};
/// p1 the picked `IHostItem`, p2 its `Cell`, p3 the clicked `IHostItem`, p4 its `Cell`.
inline constexpr EventId kPickTargetChosen{3300, 18};
/// p1 the picked `IHostItem` or null, p2 its `Cell`, p3 its category, p4 its subtype.
inline constexpr EventId kPickEnded{3300, 19};
/// p1 source container, p2 source slot, p3 target container, p4 target slot. Delivered at once even when posted.
inline constexpr EventId kItemMoved{3300, 20};
/// p1 the section's bytes.
inline constexpr EventId kBagSectionLoaded{3300, 21};
/// p1 the item id, p2 the guid's high half, p3 its low half, p4 the number gained.
inline constexpr EventId kItemObtained{3300, 22};
/// Both: p1 0 for a skill and 1 for a group, p2 its id, p3 the owner's high half, p4 its low half.
inline constexpr EventId kCooldownStarted{3300, 23};
inline constexpr EventId kCooldownRemoved{3300, 24};
inline constexpr EventId kWornItemsChanged{3300, 25};
/// p1 a pointer to the preset index.
inline constexpr EventId kPresetSwitched{3300, 26};
/// p1 the 30-byte change record, p2 the definition, p3 a `ReserveCode`, p4 the difference.
inline constexpr EventId kItemValueChanged{3300, 27};

// The game as a whole.

inline constexpr EventId kWorldShown{3500, 5};
inline constexpr EventId kDisplayModeChanged{3500, 6};
/// p1 the player's position in the message, p2 the map id.
inline constexpr EventId kWorldEntered{3500, 101};
/// p1 the message's body, p2 the map id.
inline constexpr EventId kMapChanged{3500, 103};
/// Around the replay of the main player record; the first has the message's parameters.
inline constexpr EventId kReplayBegins{3500, 104};
inline constexpr EventId kReplayEnds{3500, 105};
/// p1 milliseconds.
inline constexpr EventId kRoundTripMeasured{3500, 121};
inline constexpr EventId kEnteringGame{3500, 122};
inline constexpr EventId kZoneSwitched{3500, 123};
inline constexpr EventId kLoginTimedOut{3500, 124};
/// p1 the step.
inline constexpr EventId kLoginProgress{3500, 125};
/// p1 what has happened, p2 a map or a count.
inline constexpr EventId kDownloadNotice{3500, 126};

/// p1 the reply's body.
inline constexpr EventId kMountItemReply{3700, 2};
/// p1 the `IHostItem`.
inline constexpr EventId kMountExpired{3700, 4};

/// p1 the NPC service, p2 the request's 138 bytes. Always sent, never posted.
inline constexpr EventId kEquipOpRequest{3800, 4};

/// p1 the text id, p2 1 for yes; p3 and p4 the cell that the question was about.
inline constexpr EventId kMessageBoxAnswer{3900, 2};

// The player.

inline constexpr EventId kPlayerCreated{4100, 2};
inline constexpr EventId kPlayerRemoved{4100, 3};
inline constexpr EventId kPlayerIdChanged{4100, 4};
inline constexpr EventId kPlayerSkillsChanged{4100, 7};
/// p1 1, p2 the skill id, p3 whether it was gained.
inline constexpr EventId kEquipmentSkill{4100, 8};

// Sound.

/// p1 the item's cue, p2 what was done with the item.
inline constexpr EventId kPlayItemCue{4200, 15};
/// The first day's lucky draw is opened by an item, from the bag slot in p1.
inline constexpr EventId kFirstDayLucky{4300, 9};
/// p1 the sound's id.
inline constexpr EventId kPlaySound{4200, 16};

/// p1 the index, p2 the new value.
inline constexpr EventId kReputationLevelChanged{4600, 2};
/// p1 the index, p2 the new value, p3 the old one.
inline constexpr EventId kReputationChanged{4600, 3};

inline constexpr EventId kSceneNotice{4700, 2};

// The player's item lock. p1 is the `GuardCode`.

/// p2 the state. Reaches every listener, whatever their results.
inline constexpr EventId kSafeLockState{5400, 2};
inline constexpr EventId kSafeLockPassed{5400, 3};
/// The answer to a `GuardedSend` without a buffer.
inline constexpr EventId kSafeLockPermitted{5400, 4};

inline constexpr EventId kGameExit{5700, 5704};
inline constexpr EventId kDownloadRequest{6200, 2};

/// The parameters of an event that are pointers.
struct PointerParameters {
    EventId event;
    bool p1 = false, p2 = false, p3 = false, p4 = false;
};

inline constexpr PointerParameters kPointerParameters[] = {
    {.event = kRoleListArrived, .p1 = true},
    {.event = kRoleCreated, .p1 = true},
    {.event = kActorNotice, .p1 = true},
    {.event = kDialogResult, .p3 = true, .p4 = true},
    {.event = kSkillCast, .p1 = true},
    {.event = kAttackFailed, .p1 = true},
    {.event = kAnyServerMessage, .p1 = true, .p2 = true},
    {.event = kItemExpired, .p1 = true},
    {.event = kItemUseOffered, .p1 = true, .p2 = true},
    {.event = kEquipmentChanged, .p1 = true},
    {.event = kItemTimerEnded, .p1 = true},
    {.event = kEquipmentBroken, .p1 = true},
    {.event = kItemUsedOn, .p1 = true, .p2 = true},
    {.event = kPickTargetChosen, .p1 = true, .p2 = true, .p3 = true, .p4 = true},
    {.event = kPickEnded, .p1 = true, .p2 = true},
    {.event = kBagSectionLoaded, .p1 = true},
    {.event = kPresetSwitched, .p1 = true},
    {.event = kItemValueChanged, .p1 = true, .p2 = true},
    {.event = kWorldEntered, .p1 = true},
    {.event = kMapChanged, .p1 = true},
    {.event = kReplayBegins, .p1 = true, .p2 = true},
    {.event = kMountItemReply, .p1 = true},
    {.event = kMountExpired, .p1 = true},
    {.event = kEquipOpRequest, .p2 = true},
};

/// Whether parameter 1 to 5 of an event is a pointer.
constexpr bool IsPointerParameter(EventId event, int parameter) {
    for (const PointerParameters& row : kPointerParameters) {
        const bool pointers[] = {row.p1, row.p2, row.p3, row.p4};
        if (row.event.Matches(event)) return parameter >= 1 && parameter <= 4 && pointers[parameter - 1];
    }
    return false;
}

}  // namespace orvandel::events
