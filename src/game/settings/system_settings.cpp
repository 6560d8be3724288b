/*
 * Keeps the player's display, name, sound, custom-key and hotkey settings and lets Lua scripts
 * read and change them. `Load` fills a set of defaults and a set of current values from two ini
 * files and the display device, then tells other modules. Script calls reach the single instance
 * through free entry functions. Many of them change memory only; a later save writes the player's
 * file and switches the display, and `Apply` also informs the server. A changed resolution stays
 * provisional until a message box is answered, which comes back through a hook.
 */
#include "game/settings/system_settings.h"

#include <algorithm>
#include <optional>

#include "framework/format.h"
#include "framework/log.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "game/coordinator/mainspring.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "sdk/client/display_device.h"
#include "sdk/client/effects.h"
#include "sdk/client/input_state.h"
#include "sdk/client/message_box.h"
#include "sdk/client/network.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_table.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::game {
namespace {

constexpr char kDefaultsFile[] = ".\\config\\systemconfig.ini";
constexpr char kPlayerFile[] = ".\\systemconfig.ini";
constexpr char kSection[] = "SystemConfig";
constexpr char kTaskLimitKey[] = "LimitTask";

// As a script's first argument, these two ask for the current or the default value instead of
// setting one, so neither number can be stored that way.
constexpr int32_t kCurrent = -1;
constexpr int32_t kDefault = -2;
constexpr int32_t kLoginF11Modes = 3;

constexpr EventId kSoundChanged{4200, 18};
constexpr EventId kSoundQuery{4200, 19};
constexpr EventId kSettingsSaved{4200, 20};
constexpr EventId kServerOptionForActors{3500, 127};
constexpr EventId kCustomKeysForActors{3500, 128};
constexpr EventId kCustomUseForActors{3500, 129};
constexpr EventId kLoginF11ModeForActors{3500, 130};
constexpr MessageId kPlayerOptionPacket = MessageId::kActor;
constexpr uint8_t kServerOptionCommand = 43;

constexpr TextId kHotkeyInUse{55160};
constexpr TextId kHotkeyReserved{55159};
constexpr BoxStyle kDisplayChangeStyle{26};

// A hotkey is its key code plus 1000 times its modifier, as `HotkeyText` reads it: 65 is A, 1065
// is Ctrl+A and 1088 is Ctrl+X.
constexpr std::array<int32_t, 6> kDefaultHotkeys = {65, 90, 88, 1065, 1090, 1088};
// Combinations that `CaptureHotkey` refuses, in the same form: 49 is 1, 1049 is Ctrl+1, 2049 is
// Alt+1 and 3049 is Shift+1.
constexpr int32_t kReservedHotkeys[] = {49,   50,   51,   52,   53,   54,   55,   56,   57,   48,   66,
                                        67,   68,   70,   71,   72,   74,   77,   81,   82,   83,   84,
                                        86,   87,   89,   1049, 1050, 1051, 1067, 1069, 1086, 1087, 2049,
                                        2050, 2051, 2069, 2071, 2083, 2084, 3049, 3050, 3051, 3052, 3053};

/// When the player's file gets the key written.
enum class WrittenBy { kSave, kCustomKeySave, kCustomUseSave };

/// A key of the two files: the defaults file gives the fallback of the player's file, 1 when it lacks the key too.
struct FileKey {
    const char* key;
    int32_t SettingValues::*field;
    WrittenBy written_by;
    // A switch is brought to 0 or 1 when it is read, so a 5 in the file becomes 1.
    bool is_switch = false;
};

// `ReadFiles` reads every row from both files, while each save writes just the rows with its own
// `WrittenBy` mark. The hotkeys and the task limit have no row and are read and written apart.
constexpr FileKey kFileKeys[] = {
    {"nSelfNameMode", &SettingValues::self_name_mode, WrittenBy::kSave},
    {"nOthersNameMode", &SettingValues::others_name_mode, WrittenBy::kSave},
    {"nLoginF11Mode", &SettingValues::login_f11_mode, WrittenBy::kSave},
    {"nLoginF11CustomOne", &SettingValues::custom_one, WrittenBy::kCustomKeySave},
    {"nLoginF11CustomTwo", &SettingValues::custom_two, WrittenBy::kCustomKeySave},
    {"nLoginF11CustomOneUse", &SettingValues::custom_one_use, WrittenBy::kCustomUseSave},
    {"nLoginF11CustomTwoUse", &SettingValues::custom_two_use, WrittenBy::kCustomUseSave},
    {"IsShowMonsterName", &SettingValues::show_monster_names, WrittenBy::kSave, true},
    {"IsShowChatPPTips", &SettingValues::show_chat_tips, WrittenBy::kSave, true},
    {"IsShowCover", &SettingValues::show_cover, WrittenBy::kSave, true},
    {"IsShowSkillEffect", &SettingValues::show_skill_effects, WrittenBy::kSave, true},
};

/// How a script's number becomes a plain setting's value.
enum class Store { kAsIs, kSwitch, kIsOne, kLoginF11Mode };

/// A setting whose Lua function reads it with -1, reads its default with -2 and sets it with anything else.
struct PlainSetting {
    int32_t SettingValues::*field;
    Store store;
    /// Posted with the new value, when it has a type.
    EventId posted = {};
    /// Whether setting gives the argument back.
    bool answers_set = true;
};

// The rows must stay in the order of `PlainIndex`. A row without an event posts nothing, because
// `CSystemSettings::PlainSetting` skips a type of 0.
constexpr PlainSetting kPlainSettings[] = {
    {&SettingValues::self_name_mode, Store::kAsIs, {4400, 4}},
    {&SettingValues::others_name_mode, Store::kAsIs, {4400, 5}},
    {&SettingValues::login_f11_mode, Store::kLoginF11Mode},
    {&SettingValues::custom_one_use, Store::kAsIs},
    {&SettingValues::custom_two_use, Store::kAsIs},
    {&SettingValues::show_monster_names, Store::kSwitch, {4400, 6}},
    {&SettingValues::show_chat_tips, Store::kSwitch, {4400, 3}},
    {&SettingValues::show_cover, Store::kSwitch, {4400, 2}},
    {&SettingValues::show_skill_effects, Store::kSwitch},
    {&SettingValues::render_option, Store::kSwitch},
    {&SettingValues::server_option, Store::kIsOne, {}, false},
    {&SettingValues::allow_detail_info, Store::kIsOne, {}, false},
};

// Row numbers of `kPlainSettings`. A row moved there without its name here would make a Lua
// function change a different setting, and no compile-time check ties the two together.
enum PlainIndex : size_t {
    kSelfNameMode,
    kOthersNameMode,
    kLoginF11Mode,
    kCustomOneUse,
    kCustomTwoUse,
    kShowMonsterName,
    kShowChatTips,
    kShowCover,
    kShowSkillEffect,
    kRenderOption,
    kServerOption,
    kAllowDetailInfo,
};

// A mode outside 1 to 3 gives a default-made size, the same answer that `GetWindowSize` gives
// without a display device.
WindowSize SizeOfMode(int32_t mode) {
    switch (mode) {
        case 1: return {1024, 768};
        case 2: return {1280, 800};
        case 3: return {1024, 576};
        default: return {};
    }
}

// Letters count as capitals only: 65 passes, but 97, the code of a small a, does not.
bool IsLetterOrDigit(int32_t key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

/// A write that fails leaves the file as it was.
bool WriteKey(const char* key, int32_t value) {
    return platform::WriteProfileInt(kPlayerFile, kSection, key, value);
}

// Turns a handler into a plain function that Lua can call. The handler is a template argument
// because such a function has no place to keep captured data. The instance is looked up at each
// call, and without one the script gets no results.
template <auto kHandler>
int Entry(lua_State* state) {
    CSystemSettings* settings = CSystemSettings::Instance();
    LuaCall call(state);
    return settings ? AtBoundary([&] { return kHandler(*settings, call); }) : 0;
}

// The same for a row of `kPlainSettings`: the row number is fixed at compile time, so one method
// serves all these Lua functions.
template <size_t kIndex>
int PlainEntry(lua_State* state) {
    CSystemSettings* settings = CSystemSettings::Instance();
    LuaCall call(state);
    return settings ? AtBoundary([&] { return settings->PlainSetting(call, kIndex); }) : 0;
}

// Lets scripts call names that have no effect; they get no results back.
int Nothing(CSystemSettings&, LuaCall&) {
    return 0;
}

constexpr LuaFunctionEntry kFunctions[] = {
    {"lua_Setting_Resolution"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.Resolution(c); }>},
    {"lua_Setting_Windowed"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.Windowed(c); }>},
    {"lua_Setting_SelfNameMode"_hidden, PlainEntry<kSelfNameMode>},
    {"lua_Setting_OthersNameMode"_hidden, PlainEntry<kOthersNameMode>},
    {"lua_Setting_LoginF11Mode"_hidden, PlainEntry<kLoginF11Mode>},
    {"lua_Setting_LoginF11CustomOne"_hidden,
     Entry<[](CSystemSettings& s, LuaCall& c) { return s.LoginF11Custom(c, &SettingValues::custom_one); }>},
    {"lua_Setting_LoginF11CustomTwo"_hidden,
     Entry<[](CSystemSettings& s, LuaCall& c) { return s.LoginF11Custom(c, &SettingValues::custom_two); }>},
    {"lua_Setting_LoginF11CustomOneUse"_hidden, PlainEntry<kCustomOneUse>},
    {"lua_Setting_LoginF11CustomTwoUse"_hidden, PlainEntry<kCustomTwoUse>},
    {"lua_Setting_ShowMonsterName"_hidden, PlainEntry<kShowMonsterName>},
    {"lua_Setting_ShowChatTips"_hidden, PlainEntry<kShowChatTips>},
    {"lua_Setting_ShowCover"_hidden, PlainEntry<kShowCover>},
    {"lua_Setting_ShowSkillEffect"_hidden, PlainEntry<kShowSkillEffect>},
    {"lua_Setting_SoundOne"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.Sound(c, true); }>},
    {"lua_Setting_SoundTwo"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.Sound(c, false); }>},
    {"lua_Setting_RenderOption"_hidden, PlainEntry<kRenderOption>},
    {"lua_Setting_Nop1"_hidden, Entry<Nothing>},
    {"lua_Setting_Apply"_hidden, Entry<[](CSystemSettings& s, LuaCall&) { return s.Apply(); }>},
    {"lua_Setting_SaveLoginF11Custom"_hidden,
     Entry<[](CSystemSettings& s, LuaCall&) { return s.SaveLoginF11Custom(false); }>},
    {"lua_Setting_SaveLoginF11CustomUse"_hidden,
     Entry<[](CSystemSettings& s, LuaCall&) { return s.SaveLoginF11Custom(true); }>},
    {"lua_Setting_Nop2"_hidden, Entry<Nothing>},
    {"lua_Setting_ServerOption"_hidden, PlainEntry<kServerOption>},
    {"AllowDetailInfo"_hidden, PlainEntry<kAllowDetailInfo>},
    {"lua_IsTaskLimit"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.IsTaskLimit(c); }>},
    {"lua_ChangeTaskLimit"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.ChangeTaskLimit(c); }>},
    {"lua_TranslateKeyValueToString"_hidden,
     Entry<[](CSystemSettings&, LuaCall& c) { return c.Return(HotkeyText(c.Int(1))); }>},
    {"lua_LoadCustomHotkey"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.LoadCustomHotkey(c); }>},
    {"lua_SetChangingHotkeyIdx"_hidden,
     Entry<[](CSystemSettings& s, LuaCall& c) { return s.SetChangingHotkeyIdx(c); }>},
    {"lua_GetHotkeyMappingFunc"_hidden,
     Entry<[](CSystemSettings& s, LuaCall& c) { return s.GetHotkeyMappingFunc(c); }>},
    {"lua_ClearHotkey"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.ClearHotkey(c); }>},
    {"lua_SetCurHotkey"_hidden, Entry<[](CSystemSettings& s, LuaCall& c) { return s.SetCurHotkey(c); }>},
};

// Receives the answers of message boxes in general; `OnDisplayAnswer` picks out its own by the
// box's style. Without an instance or a record the answer is simply passed on.
int OnDisplayAnswerHook(void* record, void*) {
    CSystemSettings* settings = CSystemSettings::Instance();
    if (!settings || !record) return kPassOn;
    return AtBoundary([&] { return settings->OnDisplayAnswer(*static_cast<const DialogAnswer*>(record)); });
}

}  // namespace

// Splits the number into a modifier and a key: 1065 gives 1065 / 1000 = 1 for "Ctrl+" and 1065 %
// 1000 = 65 for "A", so "Ctrl+A". A modifier above 3 is left out, so 4065 gives "A". Zero, which a
// cleared slot holds, gives an empty text.
std::string HotkeyText(int32_t value) {
    if (value <= 0) return {};
    static constexpr const char* kModifiers[] = {"", "Ctrl+", "Alt+", "Shift+"};
    const int32_t modifier = value / 1000;
    std::string text = modifier >= 1 && modifier <= 3 ? kModifiers[modifier] : "";
    // A key code of 0 ends the text, as it would a C string.
    if (const int32_t key = value % 1000; key != 0) text += static_cast<char>(key);
    return text;
}

// The task limit is written here and by none of the saves, so a change by `ChangeTaskLimit` lasts
// in memory until then. The test for `loaded_` keeps a value that was not read from overwriting
// the one in the file.
CSystemSettings::~CSystemSettings() {
    if (loaded_) ReportUnsaved(WriteKey(kTaskLimitKey, task_limit_ ? 1 : 0));
}

// Takes the joined result of a whole group of writes, so a save that fails on several keys logs
// one error.
void CSystemSettings::ReportUnsaved(bool saved) const {
    if (saved) return;
    WriteSystemLog(coordinator_.Kernel(), LogLevel::kError, SourceLine(kSourceFile),
                   std::string("系统设置未能保存："_hidden.View()) + kPlayerFile);
}

void CSystemSettings::Load() {
    const CMainspring::Bindings& services = coordinator_.Services();
    IScriptHost* script_host = services.ui.script_host;
    // Without a script host nothing is read and `loaded_` is not set, so `Save` and the destructor
    // leave the player's file alone.
    if (!script_host) return;
    RegisterLuaFunctions(script_host, coordinator_.GetId(), kFunctions);
    script_host->RegisterHook(HookId::kDialogAnswer, OnDisplayAnswerHook, coordinator_.GetId(), 0, 0, 0,
                              HookOrder::kEarly);
    ReadFiles();
    loaded_ = true;
    if (IDisplayDevice* device = services.device) {
        // These three come from the device, not from a file. `resolution_mode` is the confirmed
        // mode and `chosen_resolution_` the one picked last; they start equal, so a save without a
        // new choice asks no question.
        values_.resolution_mode = chosen_resolution_ = device->GetResolutionMode();
        values_.full_screen = device->IsFullScreen();
        values_.render_option = device->GetRenderOption();
    }
    Publish();
}

// For the keys of `kFileKeys` the defaults must be read first, since each is the fallback for the
// player's file. A key that is 0 in the defaults file and absent from the player's gives 0; one
// absent from both gives 1.
void CSystemSettings::ReadFiles() {
    for (const FileKey& key : kFileKeys) {
        const int32_t shipped = platform::ReadProfileInt(kDefaultsFile, kSection, key.key, 1);
        defaults_.*key.field = key.is_switch ? shipped != 0 : shipped;
    }
    // Neither file holds these two, so each load starts them at the same values again.
    values_.server_option = defaults_.server_option = 1;
    values_.allow_detail_info = defaults_.allow_detail_info = 0;
    task_limit_ = platform::ReadProfileInt(kDefaultsFile, kSection, kTaskLimitKey, 1) != 0;

    for (const FileKey& key : kFileKeys) {
        const int32_t chosen = platform::ReadProfileInt(kPlayerFile, kSection, key.key, defaults_.*key.field);
        values_.*key.field = key.is_switch ? chosen != 0 : chosen;
    }
    for (size_t slot = 0; slot < values_.hotkeys.size(); ++slot) {
        // Slots count from 0 but their keys from 1: slot 0 is read from "nSkill_1", with 65 as its
        // fallback.
        values_.hotkeys[slot] = defaults_.hotkeys[slot] = platform::ReadProfileInt(
            kPlayerFile, kSection, Format("nSkill_%d", static_cast<int>(slot + 1)).c_str(), kDefaultHotkeys[slot]);
    }
    task_limit_ = platform::ReadProfileInt(kPlayerFile, kSection, kTaskLimitKey, 1) != 0;
}

void CSystemSettings::Publish() {
    // The sound switches and levels have no key in the files, so they are asked for instead of
    // read.
    coordinator_.PostEvent(kSoundQuery, -1, 0);
    coordinator_.PostEvent(kSoundQuery, -1, -1);
    coordinator_.PostEvent({4400, 4}, values_.self_name_mode);
    coordinator_.PostEvent({4400, 5}, values_.others_name_mode);
    coordinator_.PostEvent({4400, 6}, values_.show_monster_names);
    coordinator_.PostEvent({4400, 3}, values_.show_chat_tips);
    coordinator_.PostEvent({4400, 2}, values_.show_cover);

    IModuleRegistry* registry = coordinator_.Registry();
    effects_ = Find(registry, keys::kEffectModule);
    if (effects_) effects_->SetHidden(values_.show_skill_effects == 0);
    script_table_ = Find(registry, keys::kScriptTable);
    // Without the script table or the input module the method ends early, and neither the render
    // option nor the values for the actors go out. The table is kept because `LoadCustomHotkey`
    // needs it later.
    if (!script_table_) return;
    input_ = Find(registry, keys::kInputMgr);
    if (!input_) return;
    if (IResourceModule* display = coordinator_.Services().display) display->SetRenderOption(values_.render_option);
    AlignRenderFlag();
    coordinator_.SendToActors(kCustomKeysForActors, values_.custom_one, values_.custom_two);
    coordinator_.SendToActors(kCustomUseForActors, values_.custom_one_use, values_.custom_two_use);
    coordinator_.SendToActors(kLoginF11ModeForActors, values_.login_f11_mode);
}

// The kernel's flag is the reverse of the option: 0 goes with the option on and 1 with it off;
// other flag values are left alone. Both tests use the flag as first read, so the second cannot
// undo what the first has set.
void CSystemSettings::AlignRenderFlag() {
    IClientKernel* kernel = coordinator_.Kernel();
    if (!kernel) return;
    const int flag = kernel->GetRenderFlag();
    if (flag == 0 && !values_.render_option) kernel->SetRenderFlag(1);
    if (flag == 1 && values_.render_option) kernel->SetRenderFlag(0);
}

// Switches the display if needed, then writes the keys marked `kSave`. It can run again from
// `OnDisplayAnswer`, so it compares with the device first and leaves a display that already
// matches untouched.
void CSystemSettings::Save() {
    if (!loaded_) return;
    const CMainspring::Bindings& services = coordinator_.Services();
    IDisplayDevice* device = services.device;
    if (device && services.ui.script_host &&
        (device->GetResolutionMode() != chosen_resolution_ || device->IsFullScreen() != (values_.full_screen != 0) ||
         device->GetRenderOption() != (values_.render_option != 0))) {
        device->SetResolutionMode(chosen_resolution_);
        device->SetFullScreen(values_.full_screen);
        device->SetRenderOption(values_.render_option);
        device->ApplySettings();
        device->Commit(true);
        // Read back after the commit, so that the setting shows what the device really did, not
        // what was asked for.
        values_.full_screen = device->IsFullScreen();
        // The width and height are taken from the device after the commit, when they belong to the
        // new mode.
        services.ui.script_host->SetViewSize(device->GetWidth(), device->GetHeight());
        if (services.display) {
            services.display->EndPaint();
            services.display->SetViewport({0, 0, device->GetWidth(), device->GetHeight()});
        }
        // `resolution_mode` still holds the mode confirmed before, which `OnDisplayAnswer` needs
        // in order to go back. After a refusal both are equal, so going back does not ask again.
        if (values_.resolution_mode != chosen_resolution_) {
            services.ui.ShowMessageBox({.text = "分辨率已经改变，是否保留新的设置？"_hidden,
                                        .caption = "系统设置"_hidden,
                                        .style = kDisplayChangeStyle});
        }
        AlignRenderFlag();
    }
    bool saved = true;
    for (const FileKey& key : kFileKeys) {
        // The write stands before `&& saved`, because the other order would skip all remaining
        // keys after the first failure.
        if (key.written_by == WrittenBy::kSave) saved = WriteKey(key.key, values_.*key.field) && saved;
    }
    ReportUnsaved(saved);
    coordinator_.PostEvent(kSettingsSaved);
}

// Say mode 1 was confirmed and 2 was chosen and applied. A nonzero answer makes 2 the confirmed
// mode, and `Save` has just the file left to write. An answer of 0 sets the choice back to 1, and
// `Save` then finds the device on another mode and switches it back.
int CSystemSettings::OnDisplayAnswer(const DialogAnswer& answer) {
    if (answer.style != kDisplayChangeStyle) return kPassOn;
    if (answer.answer != 0) {
        values_.resolution_mode = chosen_resolution_;
    } else {
        chosen_resolution_ = values_.resolution_mode;
    }
    Save();
    return kPassOn;
}

// `use` selects which of the two groups of rows is written. Without a display device nothing is
// written.
void CSystemSettings::SaveCustomKeys(bool use) {
    if (!coordinator_.Services().device) return;
    bool saved = true;
    for (const FileKey& key : kFileKeys) {
        if (key.written_by == (use ? WrittenBy::kCustomUseSave : WrittenBy::kCustomKeySave)) {
            saved = WriteKey(key.key, values_.*key.field) && saved;
        }
    }
    ReportUnsaved(saved);
}

// Every slot is written each time, not just the changed one, so slots emptied by `ClearHotkey`
// reach the file here as well.
void CSystemSettings::SaveHotkeys() {
    bool saved = true;
    for (size_t slot = 0; slot < values_.hotkeys.size(); ++slot) {
        saved = WriteKey(Format("nSkill_%d", static_cast<int>(slot + 1)).c_str(), values_.hotkeys[slot]) && saved;
    }
    ReportUnsaved(saved);
}

// Follows the device's present mode, so a resolution that is chosen but not yet applied does not
// show here.
WindowSize CSystemSettings::GetWindowSize() const {
    IDisplayDevice* device = coordinator_.Services().device;
    return device ? SizeOfMode(device->GetResolutionMode()) : WindowSize{};
}

// The arguments mix the groups: the second group's switch, the first group's level and switch,
// then the second group's level. A level above 100 leaves the old one in place; so does a negative
// number, since -1 arrives as 4294967295.
void CSystemSettings::TakeSoundAnswer(bool current, int32_t group2_on, uint32_t group1_level, int32_t group1_on,
                                      uint32_t group2_level) {
    SettingValues& values = current ? values_ : defaults_;
    values.sound2_on = group2_on != 0;
    if (group1_level <= 100) values.sound1_level = static_cast<int32_t>(group1_level);
    values.sound1_on = group1_on != 0;
    if (group2_level <= 100) values.sound2_level = static_cast<int32_t>(group2_level);
}

int CSystemSettings::PlainSetting(LuaCall& call, size_t index) {
    // The type needs its full name, because inside the class the plain name means this method.
    const ::orvandel::game::PlainSetting& setting = kPlainSettings[index];
    const int32_t v = call.Int(1);
    if (v == kCurrent) return call.Return(values_.*setting.field);
    // Both server options answer 1 for their default, whatever the load set.
    if (v == kDefault) return call.Return(setting.store == Store::kIsOne ? 1 : defaults_.*setting.field);
    switch (setting.store) {
        case Store::kAsIs: values_.*setting.field = v; break;
        case Store::kSwitch: values_.*setting.field = v != 0; break;
        // Unlike a switch, this takes exactly 1 as on: an argument of 2 stores 0 here but 1 under
        // `kSwitch`.
        case Store::kIsOne: values_.*setting.field = v == 1; break;
        case Store::kLoginF11Mode:
            // A mode outside 0 to 2 leaves the stored one unchanged, while the script still gets
            // its argument back.
            if (v >= 0 && v < kLoginF11Modes) values_.*setting.field = v;
            break;
    }
    // The event carries the script's own number, not the stored one: a switch set with 5 stores 1
    // and posts 5.
    if (setting.posted.type != 0) coordinator_.PostEvent(setting.posted, v);
    // Skill effects change at once, without waiting for a save. The call takes the opposite sense,
    // so a setting of 0 hides them.
    if (setting.field == &SettingValues::show_skill_effects && effects_) effects_->SetHidden(v == 0);
    return setting.answers_set ? call.Return(v) : 0;
}

// Setting only notes the choice; the display changes at the next `Save`. Until the message box is
// answered, reading with -1 still gives the mode confirmed before.
int CSystemSettings::Resolution(LuaCall& call) {
    const int32_t v = call.Int(1);
    if (v == kCurrent) return call.Return(values_.resolution_mode);
    if (v == kDefault) return call.Return(defaults_.resolution_mode);
    chosen_resolution_ = v;
    return call.Return(v);
}

// Scripts speak of windowed and the settings of full screen, so the value is turned round both
// ways: an argument of 0 stores `full_screen` as 1, and reading then gives 0.
int CSystemSettings::Windowed(LuaCall& call) {
    const int32_t v = call.Int(1);
    if (v == kCurrent) return call.Return(values_.full_screen ? 0 : 1);
    if (v == kDefault) return call.Return(defaults_.full_screen ? 0 : 1);
    values_.full_screen = v == 0;
    const CMainspring::Bindings& services = coordinator_.Services();
    IDisplayDevice* device = services.device;
    // A valid host window means that the client runs inside another program's window, where full
    // screen is refused with a notice. The script still gets its argument back and has to read the
    // setting to learn of the refusal.
    if (values_.full_screen && device && platform::DesktopOf(coordinator_.Kernel()).IsWindow(device->GetHostWindow())) {
        values_.full_screen = 0;
        services.ui.ShowText(RemindMode::kDefault, TextId::kLiteral, "%s", "WEB模式下不支持全屏"_hidden);
    }
    return call.Return(v);
}

// Packs five flags into one number, the first argument as the highest bit. Arguments 1, 0, 1, 1, 0
// build up 1, 2, 5, 11, 22, and reading 22 gives them back by testing 16, 8, 4, 2 and 1. The first
// is read as a number because it can also be -1 or -2.
int CSystemSettings::LoginF11Custom(LuaCall& call, int32_t SettingValues::*field) {
    const int32_t v = call.Int(1);
    if (v == kCurrent || v == kDefault) {
        const int32_t bits = (v == kCurrent ? values_ : defaults_).*field;
        return call.Return((bits & 16) != 0, (bits & 8) != 0, (bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0);
    }
    int32_t value = v;
    // The sum is made in 64 bits and wrapped, since a large first argument would overflow a signed
    // 32-bit number, which C++ leaves undefined.
    for (int argument = 2; argument <= 5; ++argument)
        value = Wrap32(int64_t{value} * 2 + (call.Bool(argument) ? 1 : 0));
    values_.*field = value;
    return call.Return(v);
}

// `on` and `level` refer straight into the current values, so the events below already carry the
// new level. Nothing is written to a file.
int CSystemSettings::Sound(LuaCall& call, bool first_group) {
    int32_t& on = first_group ? values_.sound1_on : values_.sound2_on;
    int32_t& level = first_group ? values_.sound1_level : values_.sound2_level;
    const int32_t v = call.Int(1);
    if (v == kCurrent) return call.Return(on, level);
    if (v == kDefault) {
        return call.Return(first_group ? defaults_.sound1_on : defaults_.sound2_on,
                           first_group ? defaults_.sound1_level : defaults_.sound2_level);
    }
    on = v != 0;
    // A second argument of -1 changes the switch alone and keeps the level.
    if (call.Int(2) != -1) level = call.Int(2);
    // Both events list the first group's switch and level, then the second's. The group being set
    // sends the script's number as it came; the other sends its stored switch.
    if (first_group) {
        coordinator_.PostEvent(kSoundChanged, v, values_.sound1_level, values_.sound2_on, values_.sound2_level);
    } else {
        coordinator_.PostEvent(kSoundChanged, values_.sound1_on, values_.sound1_level, v, values_.sound2_level);
    }
    return call.Return(on, level);
}

// Saves first, then passes on the options that others act on. The locked command gets the reverse
// of `allow_detail_info`: true when the details are not allowed.
int CSystemSettings::Apply() {
    Save();
    SendServerOption();
    const CMainspring::Bindings& services = coordinator_.Services();
    if (services.sender) services.sender->SendLockedCommand(1, values_.allow_detail_info == 0, kUnguardedCommand);
    coordinator_.SendToActors(kServerOptionForActors, values_.server_option ? 1 : 0);
    return 0;
}

// Gives false when the network engine or the clock source is absent, or when the send returns
// anything but 0. `Apply` does not look at the result.
bool CSystemSettings::SendServerOption() {
    INetEngine* net = Find(coordinator_.Registry(), keys::kNetEngine);
    ISync* sync = coordinator_.Services().sync;
    if (!net || !sync) return false;
    // Zeroed because the whole buffer is handed over, though only its first two bytes are filled
    // in.
    std::array<uint8_t, kSendBufferSize> record{};
    record[0] = kServerOptionCommand;
    record[1] = values_.server_option == 1;
    const Packet packet{kPlayerOptionPacket, ByteView(record.data(), record.size()), kMaxMessageLength,
                        sync->GetTime(true)};
    return net->SendPacket(0, packet) == 0;
}

// The actors get the new values even when `SaveCustomKeys` wrote nothing. The trailing 1 sets
// these events apart from those that `Publish` sends after loading.
int CSystemSettings::SaveLoginF11Custom(bool use) {
    SaveCustomKeys(use);
    if (use) {
        coordinator_.SendToActors(kCustomUseForActors, values_.custom_one_use, values_.custom_two_use, 1);
    } else {
        coordinator_.SendToActors(kCustomKeysForActors, values_.custom_one, values_.custom_two, 1);
    }
    return 0;
}

// Changes memory only; the destructor writes it.
int CSystemSettings::ChangeTaskLimit(LuaCall& call) {
    task_limit_ = call.Int(1) != 0;
    return 0;
}

// The table counts from 0, not from Lua's usual 1, so that its indices are the slot numbers that
// `ClearHotkey` and `SetChangingHotkeyIdx` take. Without the script table object the script gets a
// null instead.
int CSystemSettings::LoadCustomHotkey(LuaCall& call) {
    if (!script_table_) return call.Return(nullptr);
    call.PushNewTable();
    for (size_t slot = 0; slot < values_.hotkeys.size(); ++slot) {
        script_table_->SetIndexNumber(call.State(), static_cast<int32_t>(slot), values_.hotkeys[slot]);
    }
    return 1;
}

// Takes any number; the range is tested where the index is used. The index stays in force after a
// hotkey is stored, until a script sets another.
int CSystemSettings::SetChangingHotkeyIdx(LuaCall& call) {
    capture_index_ = call.Int(1);
    return 0;
}

// Gives the first slot that holds the value, or -1: with the default hotkeys, 88 gives 2. Asking
// for 0 finds the first cleared slot.
int CSystemSettings::GetHotkeyMappingFunc(LuaCall& call) const {
    const auto& hotkeys = values_.hotkeys;
    const auto index = std::ranges::find(hotkeys, call.Int(1)) - hotkeys.begin();
    return call.Return(index == std::ssize(hotkeys) ? -1 : static_cast<int>(index));
}

// A slot number out of range is ignored. The change stays in memory until the next `SaveHotkeys`.
int CSystemSettings::ClearHotkey(LuaCall& call) {
    const int32_t slot = call.Int(1);
    if (slot >= 0 && slot < static_cast<int32_t>(values_.hotkeys.size()))
        values_.hotkeys[static_cast<size_t>(slot)] = 0;
    return 0;
}

// Stores the script's value as it is, without the letter, duplicate and reserved tests that
// `CaptureHotkey` makes.
int CSystemSettings::SetCurHotkey(LuaCall& call) {
    if (capture_index_ >= 0 && capture_index_ < static_cast<int32_t>(values_.hotkeys.size())) StoreHotkey(call.Int(1));
    return 0;
}

// With an index outside the slots no hotkey changes, but the file is still written and the
// interface still called.
void CSystemSettings::StoreHotkey(int32_t value) {
    if (capture_index_ >= 0 && capture_index_ < static_cast<int32_t>(values_.hotkeys.size())) {
        values_.hotkeys[static_cast<size_t>(capture_index_)] = value;
    }
    SaveHotkeys();
    coordinator_.Services().ui.Call(UiCallback::kOnUpdateCustomHotkey);
}

// With the default hotkeys, 1065 is refused as in use, 1049 as reserved, and 1070, Ctrl+F, is
// stored. The value that the slot itself already holds counts as in use too.
void CSystemSettings::CaptureHotkey(int32_t value) {
    // The remainder takes off the modifier, so that 1065 is tested as 65. Other keys are ignored
    // without a message.
    if (!IsLetterOrDigit(value % 1000)) return;
    const Ui& ui = coordinator_.Services().ui;
    if (std::ranges::find(values_.hotkeys, value) != values_.hotkeys.end()) {
        ui.ShowMessage(kHotkeyInUse);
        return;
    }
    if (std::ranges::find(kReservedHotkeys, value) != std::end(kReservedHotkeys)) {
        ui.ShowMessage(kHotkeyReserved);
        return;
    }
    StoreHotkey(value);
}

}  // namespace orvandel::game
