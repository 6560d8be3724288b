// The coordinator's general functions for the UI scripts: time, arithmetic, events, logs, INI values, the position
// reset, and what the scripts ask about the map and the screen.

#include <climits>
#include <ctime>
#include <string>

#include "framework/numbers.h"
#include "framework/sending.h"
#include "game/coordinator/credit_roll.h"
#include "game/coordinator/mainspring.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "sdk/client/actors.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/viewport.h"
#include "sdk/client/world_map.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kPositionResetMessage{12};
constexpr TextId kNoResetWhileMoving{54115};
// Counted in bytes of the game's text encoding, folder and name together, without a terminator; a
// path of exactly this length is still accepted.
constexpr size_t kMaxPathLength = 259;
// Ample for kTimeFormat, which gives 19 characters and a terminator for a year of four digits.
constexpr size_t kTimeTextSize = 260;
/// The line under which a script's own log entries appear, whatever this file's layout.
constexpr int kScriptLogLine = 4479;

constexpr HiddenText kTimeFormat = "%Y-%m-%d %H:%M:%S"_hidden;
constexpr HiddenText kFixedText = "Orvandel"_hidden;
// The scripts read the table of OnGetMapInfo by these three names, so renaming one here breaks the
// scripts that use it.
constexpr HiddenText kMapIdField = "mapid"_hidden;
constexpr HiddenText kLogicValueAField = "logicA"_hidden;
constexpr HiddenText kLogicValueBField = "logicB"_hidden;

/// Flipped by a script; nothing in this library reads it.
bool display_frame_log = false;

/// The angle from which the player's preview is drawn, in degrees.
int32_t preview_angle = 90;

/// The INI file that a script names: a full path as it is, any other name beside the client's program. The script
/// names it in the game's text, by whose length the path is limited.
std::optional<std::string> IniPath(const char* name) {
    // The name must not be null; both callers make sure with IsText(1) before they come here.
    const std::string_view given = name;
    // A colon anywhere or a leading backslash marks a full path. "C:\a.ini" and "\\host\a.ini"
    // stay as they are, while "ui\a.ini" is looked for below the program's folder.
    const bool whole = given.find(':') != std::string_view::npos || given.starts_with('\\');
    const std::string folder = whole ? std::string() : platform::ExecutableFolder() + "\\";
    // The folder is UTF-8 and the name is GBK, so the folder is converted for measuring. A Chinese
    // character takes two bytes in GBK but three in UTF-8, and adding the lengths unconverted
    // would refuse paths that fit.
    if (platform::Utf8ToGbk(folder).size() + given.size() > kMaxPathLength) return std::nullopt;
    return folder + platform::GbkToUtf8(given);
}

/// C division, which gives 0 where it has no answer.
std::pair<int32_t, int32_t> Divide(int32_t a, int32_t b) {
    // INT_MIN / -1 would be 2147483648, which an int32_t cannot hold, so it counts as having no
    // answer, like division by zero.
    if (b == 0 || (a == INT_MIN && b == -1)) return {0, 0};
    // Both parts follow C and round towards zero: -7 by 2 gives -3 and -1.
    return {a / b, a % b};
}

}  // namespace

// The drawing code in ui_hooks.cpp gets the angle through this method, because the variable itself
// is visible in this file alone.
int32_t CMainspring::PreviewAngle() {
    return preview_angle;
}

IActorMgr* CMainspring::Actors() {
    // Looked up on first use and then kept in services_. As long as the result is null, the next
    // call searches again, so calling this early does no lasting harm.
    if (!services_.actors && services_.nested) {
        services_.actors = Find(services_.nested, ModuleKey<IActorMgr>{kActorMgrInNested});
    }
    return services_.actors;
}

// Null while there is no actor manager or it has no player; callers have to check before using the
// result.
IActor* CMainspring::LocalPlayer() {
    IActorMgr* actors = Actors();
    return actors ? actors->GetLocalPlayer() : nullptr;
}

int CMainspring::OnOutputDebugString(LuaCall& call) {
    if (call.Count() != 1 || !call.IsText(1)) return 0;
    IDesktop& desktop = platform::DesktopOf(Kernel());
    desktop.WriteDebugOutput(call.Text(1));
    desktop.WriteDebugOutput("\n");
    return 0;
}

int CMainspring::OnGetCurSyncTime(LuaCall& call) const {
    const std::tm local = platform::LocalCalendar(GetSyncTimeSeconds());
    char text[kTimeTextSize] = {};
    std::strftime(text, sizeof text, kTimeFormat.c_str(), &local);
    return call.Return(static_cast<const char*>(text));
}

int CMainspring::OnSplitNumber(LuaCall& call) {
    // The second result is the remainder, not a decimal fraction: 17 and 5 give 3 and 2.
    const auto [quotient, remainder] = Divide(call.Int(1), call.Int(2));
    return call.Return(quotient, remainder);
}

int CMainspring::OnPostGlobalEvent(LuaCall& call) {
    const EventId event{call.Int(1), call.Int(2)};
    // A script's number never becomes a pointer that a listener would follow.
    const auto param = [&](int index, int parameter) {
        // The event is still posted; just the parameter concerned arrives as an empty EventParam
        // in place of the script's number.
        return events::IsPointerParameter(event, parameter) ? EventParam() : EventParam(call.Int(index));
    };
    PostEvent(event, param(3, 1), param(4, 2));
    return 0;
}

int CMainspring::OnGetCurDate(LuaCall& call) const {
    // The time is cut to its low 32 bits and read as signed. From 2147483648 on it turns negative,
    // and the script then gets no result at all instead of a table.
    const auto seconds = static_cast<int32_t>(static_cast<uint32_t>(GetSyncTimeSeconds()));
    if (seconds < 0) return 0;
    const std::tm local = platform::LocalCalendar(seconds);
    // A real day of the month starts at 1, so 0 marks a conversion that gave no date.
    if (local.tm_mday == 0) return 0;
    call.PushNewTable();
    // The calendar counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The
    // weekday below stays as it is, with 0 for Sunday.
    call.SetField("year", local.tm_year + 1900);
    call.SetField("month", local.tm_mon + 1);
    call.SetField("day", local.tm_mday);
    call.SetField("dayw", local.tm_wday);
    call.SetField("hour", local.tm_hour);
    call.SetField("min", local.tm_min);
    call.SetField("sec", local.tm_sec);
    return 1;
}

int CMainspring::OnEnableDisplayFrameLog() {
    display_frame_log = !display_frame_log;
    return 0;
}

int CMainspring::OnRolePosReset() {
    IActorMgr* actors = Actors();
    IActor* player = LocalPlayer();
    if (!services_.sender || !actors || !player) return 0;
    // A player without a state set passes as standing still, and the request goes out.
    if (IActorStateSet* states = player->GetStateSet(); states && states->HasState(PlayerState::kMoving)) {
        services_.ui.ShowMessage(kNoResetWhileMoving);
        return 0;
    }
    // The message carries the number from before the increase, while the manager already holds the
    // next one; reading it after SetMoveSequence would send a number one too high.
    const int32_t sequence = actors->GetMoveSequence();
    actors->SetMoveSequence(sequence + 1);
    const Point position = player->GetPosition();
    const WritableBytes buffer = services_.sender->GetSendBuffer();
    // The buffer belongs to the sender and may hold an earlier message. The fields below cover the
    // first 17 bytes without gaps, and clearing keeps old data out of the rest.
    buffer.Fill(0);
    buffer.Set32(0, sequence);
    buffer.Set8(4, 3);
    // Only the last four decimal digits of the map id are sent: 120034 goes out as 34. The single
    // byte before it is why this and the following fields start at odd offsets.
    buffer.Set32(5, actors->GetCurrentMapId() % 10000);
    buffer.Set32(9, position.x);
    buffer.Set32(13, position.y);
    // SendToServer is given the sender but no data, so the buffer has to be complete by now.
    SendToServer(services_.sender, kPositionResetMessage);
    return 0;
}

int CMainspring::OnReadIniInt(LuaCall& call) {
    if (!call.IsText(1) || !call.IsText(2) || !call.IsText(3)) return call.Return(0);
    const std::optional<std::string> path = IniPath(call.Text(1));
    if (!path) return call.Return(0);
    // Wrong arguments, a path that is too long and a missing value all give 0, which a script
    // cannot tell from a stored 0.
    return call.Return(platform::FindProfileInt(*path, call.Text(2), call.Text(3)).value_or(0));
}

int CMainspring::OnWriteIniInt(LuaCall& call) {
    // With arguments nothing is pushed, yet one result is announced, so Lua returns the top of the
    // stack, the script's last argument. Without arguments, Return supplies the result itself.
    const int results = call.Count() > 0 ? 1 : call.Return(nullptr);
    if (!call.IsText(1) || !call.IsText(2) || !call.IsText(3)) return results;
    if (const std::optional<std::string> path = IniPath(call.Text(1))) {
        platform::WriteProfileInt(*path, call.Text(2), call.Text(3), call.Int(4));
    }
    return results;
}

int CMainspring::OnPostDialogAnswer(LuaCall& call) {
    // Taken before Return can push its value, so that this value is not counted as an argument and
    // a call without arguments sends no event.
    const int count = call.Count();
    const int results = count > 0 ? 1 : call.Return(nullptr);
    const int32_t dialog = call.Int(1);
    const int32_t answer = call.Int(2);
    const char* text = call.IsText(3) ? call.Text(3) : nullptr;
    // The number of arguments decides how many parameters the event carries, so an omitted
    // argument is left out instead of sent as a zero. With none, or more than four, no event is
    // sent.
    if (count == 4) {
        // Listeners receive the address of this local variable; they must copy the number and not
        // keep the pointer.
        int64_t number = call.Int64(4);
        SendEvent(events::kDialogResult, dialog, answer, text, &number);
    } else if (count == 3) {
        SendEvent(events::kDialogResult, dialog, answer, text);
    } else if (count == 2) {
        SendEvent(events::kDialogResult, dialog, answer);
    } else if (count == 1) {
        SendEvent(events::kDialogResult, dialog);
    }
    return results;
}

int CMainspring::OnWriteSystemLog(LuaCall& call) {
    if (call.Count() != 2 || !call.IsText(2)) return 0;
    if (ISystemLog* log = Kernel() ? Kernel()->GetSystemLog() : nullptr) {
        // The script's text is passed as an argument to "%s", so a percent sign in it is printed
        // and not read as a format.
        log->Write(static_cast<LogLevel>(call.Int(1)), kSourceFile, kScriptLogLine, "%s", call.Text(2));
    }
    return 0;
}

int CMainspring::OnGetFixedText(LuaCall& call) {
    return call.Return(kFixedText);
}

int CMainspring::OnGetRenderSize(LuaCall& call) const {
    if (!services_.display) return call.Return(0, 0);
    return call.Return(services_.display->GetScreenWidth(), services_.display->GetScreenHeight());
}

int CMainspring::OnGetMapInfo(LuaCall& call) {
    // The table has its three fields in any case; without the map module the two logic values are
    // 0.
    ILogicMap* logic = Find(Registry(), keys::kLogicMap);
    call.PushNewTable();
    call.SetField(kMapIdField, GetEnteredMapId());
    call.SetField(kLogicValueAField, logic ? logic->GetValueA() : 0);
    call.SetField(kLogicValueBField, logic ? logic->GetValueB() : 0);
    return 1;
}

int CMainspring::OnGetHeadScreenPos(LuaCall& call) {
    IActor* player = LocalPlayer();
    ISceneObject* figure = player ? player->GetSceneObject() : nullptr;
    if (!figure || !services_.viewport) return call.Return(0, 0);
    const Rect box = figure->GetBounds();
    const Point position = figure->GetPosition();
    const Point origin = services_.viewport->GetOrigin();
    // Subtracting the viewport's origin turns the map position into a screen position. With
    // position.y 1000, box.y -20, top offset 90 and origin.y 600, y becomes 1000 - 20 - 90 - 80 -
    // 600 = 210. The sums run in 64 bits and are clamped at the end, so extreme positions do not
    // overflow.
    return call.Return(Saturate<int32_t>(int64_t{position.x} - origin.x),
                       Saturate<int32_t>(int64_t{position.y} + box.y - figure->GetTopOffset() - 80 - origin.y));
}

int CMainspring::OnSetPreviewAngle(LuaCall& call) {
    const int32_t degrees = call.Int(2);
    // A first argument of 0 sets the angle exactly as given; any other value turns it. Adding 360
    // keeps a turn to the left from going negative: 10 turned by -30 gives 340, and 350 turned by
    // 20 gives 10.
    preview_angle = call.Int(1) == 0 ? degrees : Wrap32(int64_t{preview_angle} + degrees + 360) % 360;
    return 0;
}

void CMainspring::RegisterScriptFunctions() {
    // A handler can be called from scripts only once it is listed here. Lua accepts handlers with
    // or without a LuaCall, as OnRolePosReset shows.
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CMainspring::OnOutputDebugString>("lua_OutputDebugString"_hidden),
        Lua<&CMainspring::OnGetCurSyncTime>("lua_GetCurSyncTime"_hidden),
        Lua<&CMainspring::OnSplitNumber>("lua_SplitNumToIntNDecimal"_hidden),
        Lua<&CMainspring::OnPostGlobalEvent>("lua_PostGlobalEvent"_hidden),
        Lua<&CMainspring::OnGetCurDate>("lua_GetCurDate"_hidden),
        Lua<&CMainspring::OnEnableDisplayFrameLog>("lua_EnableDisplayFrameLog"_hidden),
        Lua<&CMainspring::OnRolePosReset>("lua_Sys_RolePosReset"_hidden),
        Lua<&CMainspring::OnReadIniInt>("lua_Sys_ReadIniInt"_hidden),
        Lua<&CMainspring::OnWriteIniInt>("lua_Sys_WriteIniInt"_hidden),
        Lua<&CMainspring::OnPostDialogAnswer>("lua_Sys_PostDialogAnswer"_hidden),
        Lua<&CMainspring::OnRestartCredits>("lua_Sys_RestartCreditRoll"_hidden),
        Lua<&CMainspring::OnWriteSystemLog>("lua_Sys_WriteSystemLog"_hidden),
        Lua<[](LuaCall& call) { return call.Return(0); }>("lua_Sys_PushZero"_hidden),
        Lua<&CMainspring::OnGetFixedText>("lua_Sys_GetFixedText"_hidden),
        Lua<[] { return 0; }>("lua_Sys_Nop"_hidden),
        Lua<&CMainspring::OnGetRenderSize>("lua_Sys_GetRenderSize"_hidden),
        Lua<&CMainspring::OnGetMapInfo>("lua_Sys_GetMapInfo"_hidden),
        Lua<&CMainspring::OnGetHeadScreenPos>("lua_Sys_GetHeadScreenPos"_hidden),
        Lua<&CMainspring::OnSetPreviewAngle>("lua_Sys_SetPreviewAngle"_hidden),
    };
    // The script host is read from services_ at this moment, so the services must be set before
    // this runs.
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);
}

}  // namespace orvandel::game
