#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The points at which the client's UI asks the modules first. Each names its record (sdk/client/hook_records.h) and,
/// after "with", its extra argument.
enum class HookId : int32_t {
    kCellCursor = 1,              ///< `CursorRecord`
    kLinkParse = 5,               ///< `TextToken`
    kLinkClick = 8,               ///< `TextToken`
    kCellState = 10,              ///< `CellStateRecord`
    kCellClick = 13,              ///< `CellRecord`
    kCellPick = 14,               ///< `CellRecord`
    kCellUse = 15,                ///< `CellRecord`
    kCellMove = 16,               ///< `CellMoveRecord`
    kCellDraw = 17,               ///< `CellDrawRecord`
    kCellPress = 18,              ///< `CellRecord`
    kCellRelease = 19,            ///< `CellRecord`
    kWindowMessage = 22,          ///< `DrawRecord`, with the `IUiControl` to draw into, which may be null
    kDrawRecordFromLua = 23,      ///< `lua_State` with a table on top, with an `IUiControl`
    kDrawRecordToLua = 24,        ///< `lua_State` that is left with a new table on top, with an `IUiControl`
    kDrawRecordFromVariant = 25,  ///< a variant table, with an `IUiControl`
    kRowLayout = 26,              ///< `RowLayoutRecord`, with the list's `IUiControl`
    kRowPath = 27,                ///< `RowPathRecord`, with the list's `IUiControl`
    kCellTooltip = 31,            ///< `TipRequest`
    kDialogAnswer = 33,           ///< `DialogAnswer`
    kCellMoveCount = 34,          ///< `CountedMoveRecord`
    kUiCommand = 35,              ///< `UiCommandRecord`
    kCellCancel = 36,             ///< `CancelRecord`
    kKeyDown = 38,                ///< `KeyRecord`
    kKeyUp = 39,                  ///< `KeyRecord`
};

/// What a control wants drawn: the code of a window message, and the filter of that hook.
enum class DrawKind : int32_t {
    kRoleModel = 0,
    kFlagAndValue = 1,
    kPlayerBadge = 2,
    kPlayerPreview = 3,
    kAppearanceIcon = 4,
    kWorldOverlay = 8,
    kTeamMember = 9,
    kTargetPortrait = 13,
    kTargetModel = 14,
    kLocationText = 17,
    kLoadingScreen = 26,
    kFirstRoleButton = 32,
    kSecondRoleButton = 33,
    kThirdRoleButton = 34,
    kFade = 35,
    kPresetPreview = 39,
    kBlank = 42,
    kSoundGroup1Bar = 55,
    kSoundGroup2Bar = 56,
    kPanelAnimation = 57,
    kPanelResultAnimation = 58,
    kQuestion = 75,
    kQuestionTimeLeft = 76,
    kTargetOfTarget = 84,
    kBagPageMarkers = 101,
};

/// Early hooks run before late ones; within each group the order is that of registration.
enum class HookOrder : int32_t { kEarly = 0, kLate = 1 };

/// Gives `kHandled` when the client is to skip its own handling. Only a few hooks have an `extra`.
using HookFunction = int (*)(void* record, void* extra);

}  // namespace orvandel
