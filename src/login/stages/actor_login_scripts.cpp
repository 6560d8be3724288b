// The character screen's Lua functions, and the tables that they hand to the scripts.

#include <algorithm>

#include "framework/sending.h"
#include "login/fields.h"
#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "login/stages/actor_login.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/network.h"
#include "sdk/client/script_table.h"

namespace orvandel::login {
namespace {

/// The keys of the scripts' tables. The same value has the same key in every table.
namespace key {
constexpr char kName[] = "name";
constexpr char kLine[] = "line";
constexpr char kProfession[] = "prof";
constexpr char kGender[] = "sex";
constexpr char kWeaponSet[] = "weapon";
constexpr char kAppearance[] = "face";
constexpr char kExtra[] = "extra";
constexpr char kProfessionName[] = "profname";
constexpr char kDescription[] = "desc";
constexpr char kScore[] = "score";
constexpr char kLocation[] = "location";
constexpr char kGmPower[] = "gmpower";
constexpr char kMaxHp[] = "hp";
constexpr char kMaxMp[] = "mp";
constexpr char kMaxHpAgain[] = "maxhp";
constexpr char kMaxMpAgain[] = "maxmp";
constexpr char kAgility[] = "agi";
constexpr char kStrength[] = "str";
constexpr char kConstitution[] = "con";
constexpr char kAttack[] = "atk";
constexpr char kDefence[] = "def";
constexpr char kLevel[] = "level";
constexpr std::array kMarks = {"t1", "t2", "t3", "t4"};
constexpr char kDescText[] = "DESC";
constexpr char kRegionChanged[] = "regionchanged";
constexpr char kLastLogin[] = "lastlogin";
}  // namespace key

/// What stands in the stat fields that have no number.
constexpr char kStatMark[] = "-";

/// The line that a character's home zone names; the first for any other zone.
constexpr std::array<HiddenText, 6> kLineTexts = {"未知线"_hidden, "一线"_hidden, "二线"_hidden,
                                                  "三线"_hidden,   "四线"_hidden, "五线"_hidden};

constexpr HiddenText kNameTooLong = "名字太长，请重新输入"_hidden;
constexpr HiddenText kStageCaption = "角色"_hidden;
constexpr GuardCode kDeleteGuard{3};
constexpr size_t kMaxNameInput = 63;
constexpr int kLastCreateOption = 3;

const char* LineText(int32_t home_zone) {
    return kLineTexts[home_zone >= 1 && home_zone <= 5 ? static_cast<size_t>(home_zone) : 0];
}

}  // namespace

void CActorLogin::RegisterWithScriptHost(IScriptHost& script_host) {
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CActorLogin::LuaSetListTop>("lua_ActorLogin_SetListTop"_hidden),
        Lua<&CActorLogin::LuaGetListTop>("lua_ActorLogin_GetListTop"_hidden),
        Lua<&CActorLogin::LuaGetRoleCount>("lua_ActorLogin_GetRoleCount"_hidden),
        Lua<&CActorLogin::LuaGetLoginInfo>("lua_ActorLogin_GetLoginInfo"_hidden),
        Lua<&CActorLogin::LuaGetRoleInfo>("lua_ActorLogin_GetRoleInfo"_hidden),
        Lua<&CActorLogin::LuaEnterGame>("lua_ActorLogin_EnterGame"_hidden),
        Lua<&CActorLogin::LuaSetNewRole>("lua_ActorLogin_SetNewRole"_hidden),
        Lua<&CActorLogin::LuaClearNewRole>("lua_ActorLogin_ClearNewRole"_hidden),
        Lua<&CActorLogin::LuaGetNewRole>("lua_ActorLogin_GetNewRole"_hidden),
        Lua<&CActorLogin::LuaCreateRole>("lua_ActorLogin_CreateRole"_hidden),
        Lua<&CActorLogin::LuaDeleteRole>("lua_ActorLogin_DeleteRole"_hidden),
        Lua<&CActorLogin::LuaGetProfessionInfo>("lua_ActorLogin_GetProfessionInfo"_hidden),
        Lua<&CActorLogin::LuaReturnToLogin>("lua_ActorLogin_ReturnToLogin"_hidden),
        Lua<&CActorLogin::LuaQuitLogin>("lua_ActorLogin_QuitLogin"_hidden),
        Lua<&CActorLogin::LuaShowPage>("lua_ActorLogin_ShowPage"_hidden),
        Lua<&CActorLogin::LuaGetLookCount>("lua_ActorLogin_GetLookCount"_hidden),
        Lua<&CActorLogin::LuaGetCurRoleIndex>("lua_ActorLogin_GetCurRoleIndex"_hidden),
        Lua<&CActorLogin::LuaAcceptQueue>("lua_ActorLogin_AcceptQueue"_hidden),
        Lua<&CActorLogin::LuaDeclineQueue>("lua_ActorLogin_DeclineQueue"_hidden),
        Lua<&CActorLogin::LuaGetPreviewProfession>("lua_ActorLogin_GetPreviewProfession"_hidden),
        Lua<&CActorLogin::LuaSetPreviewProfession>("lua_ActorLogin_SetPreviewProfession"_hidden),
        Lua<&CActorLogin::LuaSetCreateOption>("lua_ActorLogin_SetCreateOption"_hidden),
        Lua<&CActorLogin::LuaGetCreateOption>("lua_ActorLogin_GetCreateOption"_hidden),
        Lua<&CActorLogin::LuaGetPreviewGender>("lua_ActorLogin_GetPreviewGender"_hidden),
        Lua<&CActorLogin::LuaSetPreviewGender>("lua_ActorLogin_SetPreviewGender"_hidden),
        Lua<&CActorLogin::LuaSetCardAngle<0>>("lua_ActorLogin_SetCardAngle1"_hidden),
        Lua<&CActorLogin::LuaSetCardAngle<1>>("lua_ActorLogin_SetCardAngle2"_hidden),
        Lua<&CActorLogin::LuaSetCardAngle<2>>("lua_ActorLogin_SetCardAngle3"_hidden),
        Lua<&CActorLogin::LuaCheckRoleName>("lua_ActorLogin_CheckRoleName"_hidden),
        Lua<&CActorLogin::LuaSetAutoCreate>("lua_ActorLogin_SetAutoCreate"_hidden),
        Lua<&CActorLogin::LuaDoNothing>("lua_ActorLogin_Nop"_hidden),
    };
    static constexpr HookEntry kHooks[] = {
        Hook<&CActorLogin::OnAppearanceCell>(HookId::kCellDraw).Only(ContainerId{1027}),
        Hook<&CActorLogin::OnPreviewDraw>(HookId::kWindowMessage).Only(DrawKind::kRoleModel),
        Hook<&CActorLogin::OnPreviewDraw>(HookId::kWindowMessage).Only(DrawKind::kAppearanceIcon),
        Hook<&CActorLogin::OnPreviewDraw>(HookId::kWindowMessage).Only(DrawKind::kSecondRoleButton),
        Hook<&CActorLogin::OnPreviewDraw>(HookId::kWindowMessage).Only(DrawKind::kFirstRoleButton),
        Hook<&CActorLogin::OnPreviewDraw>(HookId::kWindowMessage).Only(DrawKind::kThirdRoleButton),
        Hook<&CActorLogin::OnTableToRecord>(HookId::kDrawRecordFromLua),
        Hook<&CActorLogin::OnRecordToTable>(HookId::kDrawRecordToLua),
        Hook<&CActorLogin::OnVariantToRecord>(HookId::kDrawRecordFromVariant),
        Hook<&CActorLogin::OnLinkParse>(HookId::kLinkParse),
        Hook<&CActorLogin::OnLinkClick>(HookId::kLinkClick),
    };
    RegisterLuaFunctions(&script_host, GetId(), kFunctions);
    RegisterHooks(&script_host, GetId(), kHooks);
}

int CActorLogin::LuaSetListTop(LuaCall& call) {
    if (ILoginMgr* manager = Manager()) manager->SetRoleListScroll(call.Int(1));
    return 0;
}

int CActorLogin::LuaGetListTop(LuaCall& call) {
    ILoginMgr* manager = Manager();
    return call.Return(manager ? manager->GetRoleListScroll() : 0);
}

int CActorLogin::LuaGetRoleCount(LuaCall& call) {
    ILoginMgr* manager = Manager();
    return call.Return(manager ? manager->GetRoleCount() : 0);
}

int CActorLogin::LuaGetCurRoleIndex(LuaCall& call) {
    if (!GetScriptTable()) return 0;
    ILoginMgr* manager = Manager();
    return call.Return(manager ? manager->GetCurRoleIndex() : 0);
}

int CActorLogin::LuaGetLoginInfo(LuaCall& call) {
    IScriptTable* table = GetScriptTable();
    if (!table) return call.Return(nullptr);
    call.PushNewTable();
    ILoginMgr* manager = Manager();
    if (manager) {
        table->SetBoolField(call.State(), key::kRegionChanged, manager->IsLoginRegionChanged());
        table->SetStringField(call.State(), key::kLastLogin, manager->GetLastLoginText());
    }
    return 1;
}

int CActorLogin::LuaGetRoleInfo(LuaCall& call) {
    IScriptTable* table = GetScriptTable();
    if (!table) return call.Return(nullptr);
    lua_State* state = call.State();
    call.PushNewTable();
    for (const char* text_key : {key::kName, key::kLine, key::kProfession, key::kGender, key::kWeaponSet,
                                 key::kProfessionName, key::kDescription, key::kLocation}) {
        table->SetStringField(state, text_key, "");
    }
    for (const char* number_key : {key::kExtra, key::kAppearance, key::kScore, key::kGmPower}) {
        table->SetIntField(state, number_key, 0);
    }

    ILoginMgr* manager = Manager();
    const RoleEntry* role = manager ? manager->GetRoleAt(call.Int(1)) : nullptr;
    if (!role) return 1;
    const ProfessionRecord record = manager->FindProfessionRecord(role->profession, role->level);

    table->SetStringField(state, key::kName, std::string(FieldText(role->name)).c_str());
    table->SetStringField(state, key::kLine, LineText(role->home_zone));
    table->SetIntField(state, key::kProfession, role->profession);
    table->SetIntField(state, key::kGender, role->gender);
    table->SetIntField(state, key::kWeaponSet, role->weapon_set);
    table->SetIntField(state, key::kAppearance, role->appearance);
    table->SetIntField(state, key::kExtra, 0);
    table->SetStringField(state, key::kProfessionName, manager->GetProfessionName(role->profession));
    table->SetStringField(state, key::kDescription, std::string(FieldText(role->description)).c_str());
    table->SetIntField(state, key::kScore, role->score);
    const int32_t zone = role->current_zone == role->home_zone ? 0 : role->current_zone;
    table->SetStringField(state, key::kLocation, LocationText(role->map_id, zone).c_str());
    table->SetIntField(state, key::kGmPower, std::max<int32_t>(role->gm_power, manager->GetStateByte3()));
    if (record) {
        table->SetIntField(state, key::kMaxHp, record.MaxHp());
        table->SetIntField(state, key::kMaxMp, record.MaxMp());
        table->SetIntField(state, key::kMaxHpAgain, record.MaxHp());
        table->SetIntField(state, key::kMaxMpAgain, record.MaxMp());
        table->SetIntField(state, key::kAgility, record.Agility());
        table->SetIntField(state, key::kStrength, record.Strength());
        table->SetIntField(state, key::kConstitution, record.Constitution());
        table->SetIntField(state, key::kLevel, role->level);
        for (const char* mark : key::kMarks) table->SetStringField(state, mark, kStatMark);
    }
    return 1;
}

int CActorLogin::LuaGetProfessionInfo(LuaCall& call) {
    IScriptTable* table = GetScriptTable();
    ILoginMgr* manager = Manager();
    if (!table || !manager) return call.Return(nullptr);
    lua_State* state = call.State();
    const int profession = call.Int(1);
    const ProfessionRecord record = manager->FindProfessionRecord(profession, 1);
    call.PushNewTable();
    table->SetIntField(state, key::kMaxHp, record.MaxHp());
    table->SetIntField(state, key::kMaxMp, record.MaxMp());
    table->SetIntField(state, key::kAgility, record.Agility());
    table->SetIntField(state, key::kStrength, record.Strength());
    table->SetIntField(state, key::kConstitution, record.Constitution());
    table->SetIntField(state, key::kAttack, record.Attack());
    table->SetIntField(state, key::kDefence, record ? record.Constitution() * 10 + 500 : 0);
    for (size_t mark = 0; mark < 3; ++mark) table->SetStringField(state, key::kMarks[mark], kStatMark);
    table->SetStringField(state, key::kDescText, manager->GetProfessionName(profession));
    return 1;
}

int CActorLogin::LuaGetNewRole(LuaCall& call) {
    IScriptTable* table = GetScriptTable();
    if (!table) return call.Return(nullptr);
    lua_State* state = call.State();
    call.PushNewTable();
    for (const char* text_key : {key::kName, key::kProfessionName, key::kDescription}) {
        table->SetStringField(state, text_key, "");
    }
    for (const char* number_key : {key::kProfession, key::kGender, key::kWeaponSet, key::kAppearance, key::kExtra}) {
        table->SetIntField(state, number_key, 0);
    }
    ILoginMgr* manager = Manager();
    if (!manager) return 1;
    table->SetStringField(state, key::kName, std::string(FieldText(new_role_.name)).c_str());
    table->SetIntField(state, key::kProfession, new_role_.profession);
    table->SetIntField(state, key::kGender, new_role_.gender);
    table->SetIntField(state, key::kWeaponSet, new_role_.weapon_set);
    table->SetIntField(state, key::kAppearance, new_role_.appearance);
    table->SetIntField(state, key::kExtra, 0);
    table->SetStringField(state, key::kProfessionName, manager->GetProfessionName(new_role_.profession));
    table->SetStringField(state, key::kDescription, std::string(FieldText(new_role_.description)).c_str());
    return 1;
}

int CActorLogin::LuaSetNewRole(LuaCall& call) {
    IScriptTable* table = GetScriptTable();
    if (!table || !ScriptHost()) return 0;
    lua_State* state = call.State();
    char name[kMaxNameInput + 1] = {};
    table->GetStringField(state, key::kName, name, sizeof name);
    // A name of 32 bytes fills the field; the server's own limit is what decides.
    if (std::string_view(name).size() > sizeof new_role_.name) {
        Ui{ScriptHost()}.ShowMessageBox({.text = kNameTooLong, .caption = kStageCaption, .style = BoxStyle::kOk});
        return call.Return(false);
    }
    std::ranges::fill(new_role_.name, '\0');
    std::ranges::copy(std::string_view(name), new_role_.name);
    new_role_.profession = static_cast<int8_t>(table->GetIntField(state, key::kProfession));
    new_role_.gender = static_cast<int8_t>(table->GetIntField(state, key::kGender));
    new_role_.appearance = table->GetIntField(state, key::kAppearance);
    new_role_.weapon_set = static_cast<uint8_t>(table->GetIntField(state, key::kWeaponSet));
    return call.Return(true);
}

int CActorLogin::LuaClearNewRole() {
    new_role_ = RoleEntry();
    new_role_option_ = 0;
    return 0;
}

int CActorLogin::LuaCreateRole() {
    SendCreateRole();
    return 0;
}

int CActorLogin::LuaEnterGame(LuaCall& call) {
    EnterGame(call.Int(1));
    return 0;
}

int CActorLogin::LuaDeleteRole(LuaCall& call) {
    ILoginMgr* manager = Manager();
    const RoleEntry* role = Link() && manager ? manager->GetRoleAt(call.Int(1)) : nullptr;
    if (!role) return 0;
    ByteWriter(manager->GetSendBuffer()).Put32(role->id_low).Put32(role->id_high);
    if (ISafeLock* lock = Find(Kernel(), keys::kSafeLock)) {
        lock->GuardedSend(kDeleteGuard, messages::kDeleteRole, manager->GetSendBuffer(), 1, -1, -1);
    }
    return 0;
}

int CActorLogin::LuaCheckRoleName(LuaCall& call) {
    if (create_pending_ || !Link()) return 0;
    const std::string_view name = CutText(TextOrEmpty(call.Text(1)), static_cast<size_t>(sizeof new_role_.name) - 1);
    SendToServer(Manager(), messages::kCheckName,
                 [&](ByteWriter& body) { body.PutText(static_cast<size_t>(sizeof new_role_.name), name); });
    return 0;
}

int CActorLogin::LuaSetAutoCreate(LuaCall& call) {
    auto_create_ = call.Bool(1);
    return 0;
}

int CActorLogin::LuaReturnToLogin() {
    if (ILoginMgr* manager = Manager()) {
        SendToKernel(manager->GetId(), events::kSendLoginMessage, static_cast<int32_t>(LoginMessage::kBackToLogin));
    }
    return 0;
}

int CActorLogin::LuaQuitLogin() {
    ILoginMgr* manager = Manager();
    if (!manager) return 0;
    SendToKernel(manager->GetId(), events::kSendLoginMessage, static_cast<int32_t>(LoginMessage::kQuit));
    if (peers::NotifyLauncherExit()) manager->QuitGame();
    return 0;
}

int CActorLogin::LuaShowPage(LuaCall& call) {
    ShowPage(Ui{ScriptHost()}, call.Text(1));
    return 0;
}

int CActorLogin::LuaGetLookCount(LuaCall& call) {
    const CLoginMgr* manager = CLoginMgr::Instance();
    return call.Return(manager ? manager->Tables().CountAppearances({call.Int(1), call.Int(2)}) : 0);
}

int CActorLogin::LuaSetPreviewProfession(LuaCall& call) {
    preview_profession_ = call.Int(1);
    return 0;
}

int CActorLogin::LuaSetPreviewGender(LuaCall& call) {
    preview_gender_ = call.Int(1);
    return 0;
}

int CActorLogin::LuaSetCreateOption(LuaCall& call) {
    create_option_ = std::clamp(call.Int(1), 0, kLastCreateOption);
    new_role_option_ = create_option_;
    return 0;
}

template <int kCard>
int CActorLogin::LuaSetCardAngle(LuaCall& call) {
    card_angles_[kCard] = call.Int(1);
    return 0;
}

}  // namespace orvandel::login
