// The diagnostic keys, the notices about the connection, and the display's change of mode.

#include <string>
#include <vector>

#include "framework/format.h"
#include "game/coordinator/mainspring.h"
#include "game/settings/system_settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "sdk/client/display_device.h"
#include "sdk/client/effects.h"
#include "sdk/client/image_dump.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

// The values are key codes as the host event and the input state use them. The modifiers are
// listed because OnKeyPressed must tell them from ordinary keys.
enum Key : int32_t {
    kShift = 16,
    kCtrl = 17,
    kAlt = 18,
    kF1 = 112,
    kF2 = 113,
    kF3 = 114,
    kF9 = 120,
    kF10 = 121,
    kF12 = 123,
};

constexpr int32_t kConnectionReplaced = 3;
// A relative path: ToggleDisplay does nothing unless something with this name exists.
constexpr const char* kTesterMarker = "#qa70968";
constexpr const char* kDumpFolder = "DumpLog";
// One less than a path buffer of 260 characters, which leaves room for the terminator.
constexpr size_t kMaxPathLength = 259;

constexpr HiddenText kDisconnectCaption = "网络提示"_hidden;
constexpr HiddenText kReplacedText = "您的账号已在别处登录，连接已断开。"_hidden;
constexpr HiddenText kReconnecting = ":断线重连【网络遇到问题，正在重新连接】"_hidden;
constexpr HiddenText kDisconnectedText = "与服务器的连接已断开，正在尝试重新连接……"_hidden;

/// Whether the interface shows, for the life of the library: Ctrl+Shift+F10 flips it.
bool interface_shown = true;

/// What the dumps have collected, for the life of the library: the dumpers decide what stays in them.
std::vector<ImageDumpRecord> dumped_images;
// Both lists outlive a single ImageDump, so a dump also writes out the entries that an earlier one
// left in them.
std::vector<TextureDumpRecord> dumped_textures;

const char* YesNo(bool value) {
    return value ? "true" : "false";
}

// The length is bounded by the array, so a path that fills all 260 characters without a terminator
// is still read within its limits.
std::string PathText(const char (&path)[260]) {
    return std::string(path, strnlen(path, sizeof path));
}

/// Collects what the dumpers add, and writes their lines into the dump's file.
class ImageDump final : public IImageDump {
public:
    // Keeps a reference to the file, which must stay open for as long as dumpers write through
    // this object.
    explicit ImageDump(platform::File& file) : file_(file) {}

    void AddImage(const ImageDumpRecord& image) override { dumped_images.push_back(image); }
    void AddTexture(const TextureDumpRecord& texture) override { dumped_textures.push_back(texture); }
    void WriteLine(const char* text) override { WriteText(TextOrEmpty(text)); }

    /// The log is text as the client's own system writes it, whatever system this runs on.
    void WriteText(std::string_view line) { file_.Write(std::string(line) + "\r\n"); }

private:
    platform::File& file_;
};

// The format gets six numbers, from the year down to the second. "%d%02d%02d%02d%02d%02d" turns 5
// March 2024, 14:07:09 into 20240305140709. The calendar counts years from 1900 and months from 0,
// hence the two additions.
std::string LocalStamp(std::string_view format) {
    const std::tm now = platform::LocalCalendar(platform::UnixTime());
    return Format(format, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
}

}  // namespace

// True when every listed key is down. Without an input state the answer is false, so callers may
// pass on a null one unchecked.
bool CMainspring::IsHeld(IInputState* input, std::initializer_list<int32_t> keys) {
    if (!input) return false;
    for (const int32_t key : keys) {
        if (!input->IsKeyDown(key)) return false;
    }
    return true;
}

void CMainspring::OnKeyPressed(const HostEvent& event) {
    const int32_t key = event.p1.Int();
    IInputState* input = Find(Registry(), keys::kInputState);
    // While the settings wait for a hotkey, a modifier pressed alone is passed over, so that the
    // player can hold it and then press the key it belongs to.
    if (settings_ && settings_->CaptureIndex() >= 0 && input && key != kShift && key != kCtrl && key != kAlt) {
        // One modifier counts, with Ctrl before Alt before Shift. Ctrl+F9 is captured as 120 +
        // 1000 = 1120, and Ctrl+Shift+F9 gives the same number.
        const int32_t modifier = input->IsKeyDown(kCtrl)    ? 1000
                                 : input->IsKeyDown(kAlt)   ? 2000
                                 : input->IsKeyDown(kShift) ? 3000
                                                            : 0;
        settings_->CaptureHotkey(key + modifier);
    }
    // This runs after a capture too, so a function key that was just captured still has its
    // diagnostic effect here.
    switch (key) {
        case kF1:
        case kF2:
        case kF3: ToggleDisplay(key, input); break;
        case kF9:
            if (IsHeld(input, {kShift})) DumpImages();
            break;
        case kF10: ToggleInterface(input); break;
        case kF12:
            if (IDiagnosticsModule* diagnostics = Find(Registry(), keys::kDiagnostics)) diagnostics->OnDebugKey();
            break;
        default: break;
    }
}

void CMainspring::ToggleDisplay(int32_t key, IInputState* input) const {
    // The keys are tested first, so the file system is asked just when Ctrl and Shift are both
    // down. The last branch below stands for F3, the one other key that OnKeyPressed sends here.
    if (!IsHeld(input, {kCtrl, kShift}) || !platform::PathExists(kTesterMarker)) return;
    if (key == kF1) {
        if (services_.effects) services_.effects->ToggleEffects();
        services_.ui.ShowNotice("切换特效显示！"_hidden.c_str());
    } else if (key == kF2) {
        if (services_.avatars) services_.avatars->ToggleAvatars();
        services_.ui.ShowNotice("切换Avatar显示！"_hidden.c_str());
    } else {
        if (services_.avatars) services_.avatars->ToggleEquipment();
        services_.ui.ShowNotice("切换装备显示！"_hidden.c_str());
    }
}

void CMainspring::DumpImages() {
    // The parent folder is not created here: its presence is what switches the dump on.
    if (!platform::PathExists(kDumpFolder)) return;
    const std::string folder = LocalStamp("DumpLog\\%d-%.2d-%.2d_%.2d-%.2d-%.2d");
    // One dump a second at most: the folder is named after it.
    if (folder.size() > kMaxPathLength || platform::PathExists(folder) || !platform::MakeFolder(folder)) return;
    platform::File file(folder + "\\ImageInfo.log", platform::File::Mode::kWrite);
    if (!file) return;
    // The dumpers below must all run before the two lists are written, since they fill them
    // through this object. Lines that they write directly therefore come first in the file.
    ImageDump dump(file);
    if (IDiagnosticsModule* diagnostics = Find(Registry(), keys::kDiagnostics)) diagnostics->DumpImages(dump);
    if (services_.ui.script_host) services_.ui.script_host->DumpImages(dump);
    if (services_.avatars) services_.avatars->DumpImages(dump);
    if (services_.effects) services_.effects->DumpImages(dump);

    dump.WriteText("Display HIMG LIST---------------------------------------------------");
    for (size_t i = 0; i < dumped_images.size(); ++i) {
        const ImageDumpRecord& image = dumped_images[i];
        // The number in front is the record's place in the collected list, which goes on across
        // dumps.
        dump.WriteText(
            Format("%d  hImg=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsDelayLoaded=%s  ResType=%d  ResID=%08x  "
                   "ResPath=%s",
                   i, image.handle_block[0], YesNo(image.is_free_handle), YesNo(image.has_valid_res),
                   YesNo(image.is_delay_loaded), image.res_type, image.res_id, PathText(image.res_path)));
    }
    dump.WriteText("Display HTEX LIST---------------------------------------------------");
    for (size_t i = 0; i < dumped_textures.size(); ++i) {
        const TextureDumpRecord& texture = dumped_textures[i];
        dump.WriteText(
            Format("%d  hTex=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsUsed=%s  hImg=%d  pVideoMemTex=%08x  "
                   "ResType=%d  ResID=%08x  ResPath=%s",
                   i, texture.texture, YesNo(texture.is_free_handle), YesNo(texture.has_valid_res),
                   YesNo(texture.is_used), texture.image_block[0], texture.video_memory, texture.res_type,
                   texture.res_id, PathText(texture.res_path)));
    }
    file.Close();
}

void CMainspring::ToggleInterface(IInputState* input) {
    // Everything is checked before the flag is flipped. If a missing part were found later, the
    // flag would no longer agree with what is on the screen. The sender is tested but not used.
    if (!IsHeld(input, {kCtrl, kShift}) || !services_.sender || !services_.ui.script_host || !services_.ui.remind ||
        !services_.nested) {
        return;
    }
    interface_shown = !interface_shown;
    services_.ui.script_host->SetInterfaceShown(interface_shown);
    services_.ui.remind->SetShown(interface_shown);
    // The overlay may be absent, and the rest of the interface is switched all the same.
    if (IOverlayModule* overlay = FindNested(Registry(), keys::kOverlay)) {
        overlay->SetShown(interface_shown);
    }
}

void CMainspring::OnConnectionLost(const HostEvent& event) {
    // At the account login there is no message and no log.
    if (ClientState(Kernel()) == states::kAccountLogin) return;
    IScriptHost* script_host = Find(Registry(), keys::kScriptHost);
    if (!script_host) return;
    // A login elsewhere gets its own message and returns before the logs, which belong to the case
    // where a reconnection is under way.
    if (event.p1.Int() == kConnectionReplaced) {
        script_host->ShowMessageBox(
            {.text = kReplacedText.c_str(), .caption = kDisconnectCaption.c_str(), .style = BoxStyle::kDisconnected});
        return;
    }
    // This test also guards the call: WriteDisconnectionLogs uses the sender without checking it.
    if (services_.sender && services_.sender->GetDebugLevel(false) >= 1) WriteDisconnectionLogs();
    script_host->ShowMessageBox(
        {.text = kDisconnectedText.c_str(), .caption = kDisconnectCaption.c_str(), .style = BoxStyle::kOk});
}

// Appends one line to a shared notes file, then writes a separate log with the channel's text. The
// second file's name holds the time stamp and the account, so losses in different seconds go to
// different files. A file that cannot be opened is skipped, and the other is still written.
void CMainspring::WriteDisconnectionLogs() {
    const std::string stamp = LocalStamp("%d%02d%02d%02d%02d%02d");
    const auto account = static_cast<uint32_t>(services_.sender->GetDebugOverrideValue());
    const std::string line = stamp + std::string("(内)|帐号："_hidden.View()) + std::to_string(account);
    if (platform::File notes(".\\Log\\NetOnDisconnect.txt", platform::File::Mode::kAppend); notes) {
        notes.Write(line + std::string(kReconnecting.View()) + "\n");
    }
    IChannelLog* channel = Kernel() ? Kernel()->GetChannelLog() : nullptr;
    // Without a channel log, a fixed sentence takes the place of its text, so the log shows why it
    // holds nothing more.
    const std::string memory =
        channel ? std::string(TextOrEmpty(channel->GetText())) : "CLoginMgr Singleton not exist, No Log...";
    // Stamp and name together stay within 259 characters. With a stamp of 14 characters the name
    // may have 245.
    const std::string name = Format("-Zeph%u_MemLog.log", account).substr(0, 260 - 1 - stamp.size());
    if (platform::File log(".\\Log\\" + stamp + name, platform::File::Mode::kAppend); log) {
        log.Write(line + std::string(kReconnecting.View()) + std::string(", MemLog如下："_hidden.View()) + "\n" +
                  memory + "\n");
    }
}

void CMainspring::OnConnectionRestored() {
    if (IScriptHost* script_host = Find(Registry(), keys::kScriptHost)) {
        script_host->ShowMessageBox(
            {.text = "断线自动重连成功"_hidden.c_str(), .caption = "Message", .style = BoxStyle::kOk});
    }
}

void CMainspring::OnDisplayModeChanged() {
    IDisplayDevice* device = Find(Registry(), keys::kDisplayDevice);
    if (!device) return;
    // The device commits first, and the view, the viewport and the settings then take their values
    // from it.
    device->Commit(false);
    if (services_.ui.script_host) services_.ui.script_host->SetViewSize(device->GetWidth(), device->GetHeight());
    if (IResourceModule* display = Find(Registry(), keys::kResourceModule)) {
        display->EndPaint();
        display->SetViewport({0, 0, device->GetWidth(), device->GetHeight()});
    }
    // Hands the device's mode to the settings, so that the resolution they hold as chosen follows
    // the change.
    if (settings_) settings_->SetChosenResolution(device->GetResolutionMode());
}

}  // namespace orvandel::game
