// The login manager's UI hooks and Lua functions.

#include <algorithm>
#include <array>
#include <string>

#include "framework/sending.h"
#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "platform/desktop.h"
#include "sdk/client/actors.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/resource_module.h"
#include "sdk/ids/module_keys.h"
#include "support/text/truncation.h"

namespace orvandel::login {
namespace {

/// The state hook of this list tells the UI that its rows may be dragged.
constexpr ContainerId kZoneList{1002};

/// The zone numbers that the scripts offer to jump between.
constexpr int32_t kFirstJumpZone = 1;
constexpr int32_t kLastJumpZone = 5;

/// The requests of message 107.
constexpr uint8_t kJumpQueue = 3;
constexpr uint8_t kJumpCancel = 4;
constexpr uint8_t kJumpConfirm = 6;
constexpr uint8_t kJumpAsk = 1;

/// While the player is in any of these, leaving must wait.
constexpr std::array kStatesThatHoldThePlayer = {PlayerState{10}, PlayerState{7}, PlayerState{1}, PlayerState{38}};
constexpr TextId kCannotLeaveNow{21413};

/// The room that `LuaTruncateText` has for its result.
constexpr size_t kTruncatedSize = 260;

}  // namespace

void CLoginMgr::RegisterWithScriptHost() {
    static constexpr HookEntry kHooks[] = {
        Hook<&CLoginMgr::OnZoneListState>(HookId::kCellState).Only(kZoneList),
        Hook<&CLoginMgr::quit_dialog_, &QuitDialog::OnAnswer>(HookId::kDialogAnswer),
    };
    // Three of them the scripts know by their plain names.
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CLoginMgr::LuaSendLoginMessage>("lua_LoginMgr_SendLoginMessage"_hidden),
        Lua<&CLoginMgr::LuaGetZoneNumbers>("lua_LoginMgr_GetZoneNumbers"_hidden),
        Lua<&CLoginMgr::LuaApplyPendingZone>("lua_LoginMgr_ApplyPendingZone"_hidden),
        Lua<&CLoginMgr::LuaConfirmQuit>("lua_LoginMgr_ConfirmQuit"_hidden),
        Lua<&CLoginMgr::LuaConfirmQuitWithLauncher>("lua_LoginMgr_ConfirmQuitWithLauncher"_hidden),
        Lua<&CLoginMgr::LuaAskMayCreateRole>("lua_LoginMgr_AskMayCreateRole"_hidden),
        Lua<&CLoginMgr::LuaJumpZone<kJumpQueue>>("lua_LoginMgr_JumpZoneQueue"_hidden),
        Lua<&CLoginMgr::LuaJumpZone<kJumpCancel>>("lua_LoginMgr_JumpZoneCancel"_hidden),
        Lua<&CLoginMgr::LuaJumpZone<kJumpConfirm>>("lua_LoginMgr_JumpZoneConfirm"_hidden),
        Lua<&CLoginMgr::LuaJumpZone<kJumpAsk>>("lua_LoginMgr_JumpZoneAsk"_hidden),
        Lua<&CLoginMgr::LuaCanLeaveNow>("lua_LoginMgr_CanLeaveNow"_hidden),
        Lua<&CLoginMgr::LuaGetRsInfoMode>("lua_LoginMgr_GetRsInfoMode"_hidden),
        Lua<&CLoginMgr::LuaSetRsInfoMode>("lua_LoginMgr_SetRsInfoMode"_hidden),
        Lua<&CLoginMgr::LuaQuitGame>("lua_LoginMgr_QuitGame"_hidden),
        Lua<&CLoginMgr::LuaQuitWithLauncher>("lua_LoginMgr_QuitWithLauncher"_hidden),
        Lua<&CLoginMgr::LuaTruncateText>("lua_LoginMgr_TruncateText"_hidden),
        Lua<&CLoginMgr::LuaOpenFile>("lua_LoginMgr_OpenFile"_hidden),
        Lua<&CLoginMgr::LuaGetDriverType>(HiddenText([] { return "lua_LoginMgr_GetDriverType"; })),
        Lua<&CLoginMgr::LuaGetCurZoneId>(HiddenText([] { return "lua_GetCurZoneID"; })),
        Lua<&CLoginMgr::LuaGetCurWorldId>(HiddenText([] { return "lua_GetCurWorldID"; })),
        Lua<&CLoginMgr::LuaDoNothing>("lua_LoginMgr_DoNothing"_hidden),
    };
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);
    RegisterHooks(services_.ui.script_host, GetId(), kHooks);
}

int CLoginMgr::OnZoneListState(CellStateRecord& record) {
    if (record.cell.container != kZoneList) return kPassOn;
    record.flag_b = 1;
    return kHandled;
}

int CLoginMgr::LuaSendLoginMessage(LuaCall& call) {
    session_.SendLoginMessage(LoginMessage{call.Int(1)});
    return 0;
}

int CLoginMgr::LuaGetZoneNumbers(LuaCall& call) {
    const ZoneTable* table = zones_.Table();
    if (!table) return 0;
    int pushed = 0;
    for (const ZoneEntry& zone : table->Rows()) {
        if (zone.number < kFirstJumpZone || zone.number > kLastJumpZone) continue;
        call.Push(zone.number);
        ++pushed;
    }
    return pushed;
}

int CLoginMgr::LuaApplyPendingZone(LuaCall& call) {
    return call.Return(zones_.MoveToPendingZone());
}

int CLoginMgr::LuaConfirmQuit() {
    quit_dialog_.Confirm(Leaving::kGame);
    return 0;
}

int CLoginMgr::LuaConfirmQuitWithLauncher() {
    quit_dialog_.Confirm(Leaving::kToLauncher);
    return 0;
}

int CLoginMgr::LuaAskMayCreateRole() {
    SendToServer(this, messages::kMayCreateRole);
    return 0;
}

template <uint8_t kRequest>
int CLoginMgr::LuaJumpZone(LuaCall& call) {
    SendToServer(this, messages::kZoneJump, [&](ByteWriter& body) { body.Put8(kRequest).Put8(call.Int(1)); });
    return 0;
}

int CLoginMgr::LuaCanLeaveNow(LuaCall& call) {
    IActorMgr* actors = Find(Kernel(), keys::kActorMgr);
    IActor* player = actors ? actors->GetLocalPlayer() : nullptr;
    IActorStateSet* player_states = player ? player->GetStateSet() : nullptr;
    if (!player_states) return call.Return(1);

    const bool held = std::ranges::any_of(kStatesThatHoldThePlayer,
                                          [&](PlayerState state) { return player_states->HasState(state); });
    if (!held && player->IsReady()) return call.Return(1);
    services_.ui.ShowMessage(kCannotLeaveNow);
    return call.Return(0);
}

int CLoginMgr::LuaGetRsInfoMode(LuaCall& call) {
    return call.Return(GetRsInfoMode());
}

int CLoginMgr::LuaSetRsInfoMode(LuaCall& call) {
    SetRsInfoMode(call.Int(1));
    return 0;
}

int CLoginMgr::LuaQuitGame() {
    QuitGame();
    return 0;
}

int CLoginMgr::LuaQuitWithLauncher() {
    peers::NotifyLauncherExit();
    QuitGame();
    return 0;
}

int CLoginMgr::LuaTruncateText(LuaCall& call) {
    if (call.Count() != 2) return call.Return(nullptr);
    // The width must leave room for the terminator.
    std::array<char, kTruncatedSize> text{};
    const int32_t width = std::clamp<int32_t>(call.Int(2), 0, static_cast<int32_t>(text.size()) - 1);
    support::CopyTruncated(text.data(), width, TextOrEmpty(call.Text(1)).data(), true);
    return call.Return(text.data());
}

int CLoginMgr::LuaOpenFile(LuaCall& call) {
    if (const char* path = call.Text(1)) platform::DesktopOf(Kernel()).OpenFile(path);
    return 0;
}

int CLoginMgr::LuaGetDriverType(LuaCall& call) {
    IResourceModule* display = Find(Kernel(), keys::kResourceModule);
    return call.Return(display ? display->GetDriverType() : 0);
}

int CLoginMgr::LuaGetCurZoneId(LuaCall& call) {
    return call.Return(ZoneIdOf(GetCurWorldCode()));
}

int CLoginMgr::LuaGetCurWorldId(LuaCall& call) {
    return call.Return(WorldIdOf(GetCurWorldCode()));
}

}  // namespace orvandel::login
