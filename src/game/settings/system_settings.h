#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/module.h"

namespace orvandel {
class IEffectModule;
class IInputState;
class IScriptTable;
struct DialogAnswer;
}  // namespace orvandel

namespace orvandel::game {

class CMainspring;

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
};

/// The values that a player can choose and that have shipped defaults. Switches are 0 or 1.
struct SettingValues {
    int32_t resolution_mode = 0;
    int32_t full_screen = 0;
    int32_t render_option = 0;
    int32_t self_name_mode = 0;
    int32_t others_name_mode = 0;
    int32_t login_f11_mode = 0;
    /// Five switches in bits 4 to 0.
    int32_t custom_one = 0;
    int32_t custom_two = 0;
    int32_t custom_one_use = 0;
    int32_t custom_two_use = 0;
    int32_t show_monster_names = 0;
    int32_t show_chat_tips = 0;
    int32_t show_cover = 0;
    int32_t show_skill_effects = 0;
    /// Modifier × 1000 + key, the modifier being 1 Ctrl, 2 Alt or 3 Shift.
    std::array<int32_t, 6> hotkeys{};
    int32_t sound1_on = 0;
    int32_t sound1_level = 0;
    int32_t sound2_on = 0;
    int32_t sound2_level = 0;
    int32_t server_option = 0;
    int32_t allow_detail_info = 0;
};

/// The player's display, name, key, sound and server settings: read from the shipped defaults and the player's own
/// file, handed to the client as events, read and changed by the UI scripts, and written back. The coordinator owns
/// it. Hotkeys are captured from the keyboard while a slot is chosen.
class CSystemSettings : public CSingleton<CSystemSettings> {
public:
    explicit CSystemSettings(CMainspring& coordinator) : coordinator_(coordinator) {}
    ~CSystemSettings();

    void Load();
    /// Applies a changed display mode, and writes the general settings. Writes nothing unless they have been loaded.
    /// Each key is written whole or not at all; a failure goes to the client's system log.
    void Save();

    WindowSize GetWindowSize() const;
    int32_t CaptureIndex() const { return capture_index_; }
    /// A key that the player pressed while a slot waits for one.
    void CaptureHotkey(int32_t value);

    void TakeSoundAnswer(bool current, int32_t group2_on, uint32_t group1_level, int32_t group1_on,
                         uint32_t group2_level);
    void SetServerOption(bool on) { values_.server_option = on; }
    bool ServerOption() const { return values_.server_option != 0; }
    void SetAllowDetailInfo(bool allowed) { values_.allow_detail_info = allowed; }
    void SetChosenResolution(int32_t mode) { chosen_resolution_ = mode; }
    const SettingValues& Values() const { return values_; }

    // What the Lua functions do, which are named after them.
    int Resolution(LuaCall& call);
    int Windowed(LuaCall& call);
    int LoginF11Custom(LuaCall& call, int32_t SettingValues::*field);
    int Sound(LuaCall& call, bool first_group);
    int Apply();
    int SaveLoginF11Custom(bool use);
    int PlainSetting(LuaCall& call, size_t index);
    int IsTaskLimit(LuaCall& call) const { return call.Return(task_limit_ ? 1 : 0); }
    int ChangeTaskLimit(LuaCall& call);
    int LoadCustomHotkey(LuaCall& call);
    int SetChangingHotkeyIdx(LuaCall& call);
    int GetHotkeyMappingFunc(LuaCall& call) const;
    int ClearHotkey(LuaCall& call);
    int SetCurHotkey(LuaCall& call);
    int OnDisplayAnswer(const DialogAnswer& answer);

private:
    void ReadFiles();
    void Publish();
    void SaveCustomKeys(bool use);
    void SaveHotkeys();
    /// A save that did not reach the player's file, which keeps what it held, is written to the client's system log.
    void ReportUnsaved(bool saved) const;
    bool SendServerOption();
    void AlignRenderFlag();
    void StoreHotkey(int32_t value);

    CMainspring& coordinator_;
    int32_t capture_index_ = -1;
    IEffectModule* effects_ = nullptr;
    IScriptTable* script_table_ = nullptr;
    IInputState* input_ = nullptr;
    bool loaded_ = false;
    SettingValues values_;
    SettingValues defaults_;
    bool task_limit_ = false;
    int32_t chosen_resolution_ = 0;
};

/// The hotkey as the player reads it: "Ctrl+A", "5"; empty for 0 and below.
std::string HotkeyText(int32_t value);

}  // namespace orvandel::game
