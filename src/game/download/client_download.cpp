/*
 * Fetches the map packages a reduced client lacks through a downloader behind `link_`, and tells
 * the rest of the game whether a map can be entered yet. At start the config fills `catalogue_`,
 * and the list of safe maps goes to the server. From then on `Update` takes in the downloader's
 * frames, sends a heartbeat, finishes opened packages and requests the next one, in that order.
 * `current_package_`, `state_` and `progress_` are shared by these steps and describe the one
 * package in work. Once nothing is missing, downloading is turned off and a marker file keeps it
 * off on later starts.
 */
#include "game/download/client_download.h"

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/sockets.h"
#include "sdk/client/display_device.h"
#include "sdk/client/navigation.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/script_host.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/modules/mainspring.h"

namespace orvandel::game {
namespace {

constexpr char kConfigFile[] = "resdl.cfg";
constexpr char kConfigSection[] = "ClientDown";
// This path is relative to the working directory, whereas `ConfigPath` looks beside the
// executable.
constexpr char kDoneMarker[] = "./mapalready";
constexpr char kPresentList[] = "ResPackage\\ResPackage.cfg";
constexpr char kPackageMapFile[] = "PkgToMap.txt";
constexpr char kTipsControl[] = "UI.gameui.ClientDowntips";
constexpr SourceLine LogSourceAt(const int line) {
    return SourceLine(".\\ClientDownload", line);
}

constexpr uint16_t kDefaultPort = 5150;
constexpr MessageId kSafeMapsMessage{159};
constexpr size_t kMaxSafeMapsSent = 512;
constexpr TableId kMapTable{0};
constexpr TableId kResourceTable{12};
constexpr size_t kResourceMapOffset = 39;
constexpr size_t kMapNameOffset = 2;
/// The map that stands for resource 0.
constexpr int32_t kDefaultResourceMap = 98;

constexpr TextId kPackageArrived{53109};
constexpr TextId kAllPackagesArrived{53112};
constexpr TextId kSlowDownload{53114};

// The wait must exceed this value, so a request without an answer is given up once 30000 ms have
// been counted.
constexpr int32_t kRequestPatienceMs = 29999;
constexpr int32_t kPauseMs = 50000;
constexpr int32_t kHeartbeatPeriodMs = 5000;
// Two minutes between notices to the player about a slow download; the speed report below goes out
// at most every thirty minutes.
constexpr uint32_t kSlowNoticePeriodMs = 120000;
constexpr uint32_t kSpeedReportPeriodMs = 1800000;
constexpr float kWholePackage = 10000;
/// The value of a status field that leaves the last one standing.
constexpr int32_t kUnchanged = -1;

/// What `Notify` tells the other modules about.
enum NoticeKind : int32_t { kInGame = 1, kAllPresent = 2, kMapMissing = 3, kSpeed = 4 };
// These values arrive over the link, so they have to match what the downloader sends. A kind not
// listed here is ignored by `HandleStatus`.
enum StatusKind : int32_t { kProgress = 1, kComplete = 2, kTip = 3, kPause = 4 };

std::string ConfigPath() {
    return platform::ExecutableFolder() + "\\" + kConfigFile;
}

/// Replaces `value` with the key's number, when the key has one.
void ReadCfgInt(const char* key, int32_t& value) {
    if (const auto found = platform::FindProfileInt(ConfigPath(), kConfigSection, key)) value = *found;
}

// `port` carries over from key to key, so a missing key repeats the number before it: Port1 6000
// and Port3 6002 without Port2 give 6000, 6000, 6002. The default replaces the first entry alone
// and is not carried on, so with no keys the result is 5150, 0, 0.
std::array<uint16_t, 3> ReadPorts() {
    int32_t port = 0;
    ReadCfgInt("Port1", port);
    std::array<uint16_t, 3> ports{static_cast<uint16_t>(port < 1 ? kDefaultPort : port)};
    ReadCfgInt("Port2", port);
    ports[1] = static_cast<uint16_t>(port);
    ReadCfgInt("Port3", port);
    ports[2] = static_cast<uint16_t>(port);
    return ports;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
    // The length is compared first, so a text shorter than `start` fails. A state or page name
    // with more text behind the expected start still matches.
    return text.size() >= start.size() && EqualIgnoringCase(text.substr(0, start.size()), start);
}

/// The marker is the number of maps that can be entered, on a line of its own.
void WriteMapAlready(size_t safe_maps) {
    // `LoadDownloadConfig` tests only whether this file exists; the number in it is not read back
    // here.
    platform::WriteWholeFile(kDoneMarker, Format("%d\n", static_cast<int64_t>(safe_maps)));
}

}  // namespace

EventMapDesc CClientDownload::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CClientDownload::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CClientDownload::OnShutdown>(events::kModuleShutdown),
    };
    return {kRows};
}

CClientDownload::~CClientDownload() {
    link_.Stop();
}

void CClientDownload::OnAllModulesCreated() {
    IModuleRegistry* registry = Registry();
    services_.sender = Find(registry, keys::kLoginMgr);
    services_.tables = Find(registry, keys::kResourceMgr);
    services_.files = Find(registry, keys::kVFile);
    services_.remind = Find(registry, keys::kRemindSystem);
    services_.device = Find(registry, keys::kDisplayDevice);
    services_.coordinator = Find(registry, keys::kMainspring);
    services_.script_host = Find(registry, keys::kScriptHost);

    // The services must be found before this call: without the tables it returns at once, and the
    // safe map list goes out through the sender.
    LoadDownloadConfig();
    if (enabled_ && HasMissing()) {
        // If the network cannot be opened, `enabled_` stays true but the link does not run.
        // Missing maps are then still refused, while receiving and requesting return at once.
        if (platform::TcpSocket::Open()) {
            link_.Start();
        } else {
            WriteSystemLog(Kernel(), LogLevel::kTrace, LogSourceAt(1165),
                           "精简版本客户端下载的网络初始化失败，将无法继续下载资源"_hidden);
        }
    }
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CClientDownload::OnIsSafeMap>("lua_ClientDown_IsSafeMapID"_hidden),
    };
    // Registered whether or not anything is to be downloaded; with downloading off, `IsMapReady`
    // answers that every map is ready.
    RegisterLuaFunctions(services_.script_host, GetId(), kFunctions);
}

void CClientDownload::OnShutdown() {
    // The downloader is stopped before the handles of packages still waiting are given back.
    StopDownloader();
    for (PackageHandle* handle : open_packages_) {
        if (services_.files) services_.files->ReleasePackage(handle);
    }
    open_packages_.clear();
}

int CClientDownload::OnIsSafeMap(LuaCall& call) {
    if (call.Count() == 0) return 0;
    // Asking from a script shows no reminder text, but a missing map still posts the kMapMissing
    // notice.
    return call.Return(IsMapReady(call.Int(1), false) ? 1 : 0);
}

void CClientDownload::LoadDownloadConfig() {
    if (!services_.tables) return;
    // Downloading needs RedVersion to be 1 and no marker from an earlier, completed download.
    // `enabled_` is cleared before the list is sent, because `SendSafeMapList` chooses its form by
    // that flag.
    if (!IsRedVersion() || platform::PathExists(kDoneMarker)) {
        enabled_ = false;
        SendSafeMapList();
        return;
    }
    const std::optional<std::string> package_maps = platform::ReadWholeFile(kPackageMapFile);
    if (!package_maps) {
        // Without the list nothing is known to be missing, nor to be there: download nothing, and try again next time.
        enabled_ = false;
        SendSafeMapList();
        return;
    }
    enabled_ = true;
    link_.SetPorts(ReadPorts());
    ReadCfgInt("MinTipsNetSpeed", slow_speed_);
    // A missing key leaves the member's own value, and zero or a negative number is replaced by 5,
    // so the threshold is always positive.
    if (slow_speed_ <= 0) slow_speed_ = 5;
    // A missing list of present packages is read as an empty one, unlike the missing package map
    // above, which turns downloading off.
    catalogue_.ReadPresent(platform::ReadWholeFile(kPresentList).value_or(""));
    catalogue_.ReadPackageMaps(*package_maps);

    SendSafeMapList();
    if (!HasMissing()) {
        enabled_ = false;
        // Everything is there already, so the marker is written now and the next start returns
        // early.
        WriteMapAlready(catalogue_.SafeMaps().size());
        SendSafeMapList();
    } else {
        // Called for its side effect: it looks up the reminder service if that has not been found
        // yet.
        Remind();
    }
}

bool CClientDownload::IsRedVersion() const {
    // Starts at 0 so that a missing key means an ordinary client.
    int32_t red_version = 0;
    ReadCfgInt("RedVersion", red_version);
    return red_version == 1;
}

void CClientDownload::TurnOff() {
    enabled_ = false;
    WriteMapAlready(catalogue_.SafeMaps().size());
}

// The body is a flag byte, a 32-bit count and that many 16-bit map ids. With downloading off or
// nothing missing, flag and count are both 0. At most 512 ids are sent: with 600 safe maps the
// count says 512 and the rest are left out.
bool CClientDownload::SendSafeMapList() {
    return SendToServer(services_.sender, kSafeMapsMessage, [&](ByteWriter& body) {
        if (!enabled_ || !HasMissing()) {
            body.Put8(0).Put32(0);
            return;
        }
        const std::vector<int32_t>& maps = catalogue_.SafeMaps();
        const size_t count = std::min(maps.size(), kMaxSafeMapsSent);
        body.Put8(1).Put32(static_cast<int64_t>(count));
        for (size_t index = 0; index < count; ++index) body.Put16(maps[index]);
    });
}

bool CClientDownload::IsMapReady(int32_t map_id, bool notify) {
    // A map that no package lists counts as ready. This check also has to come before `PackageOf`
    // is dereferenced on the next line, as it ensures that the map is listed.
    if (!enabled_ || !catalogue_.IsListed(map_id)) return true;
    if (catalogue_.IsPresent(*catalogue_.PackageOf(map_id))) return true;
    if (notify && Remind()) {
        const Ui ui{.remind = services_.remind};
        ui.ShowText(RemindMode::kDefault, TextId::kMapNotDownloaded, "%s %.2f", MapName(map_id),
                    static_cast<double>(catalogue_.MapProgress(map_id)));
    }
    // Posted whether or not `notify` is set; that flag governs just the text shown to the player.
    Notify(kMapMissing, map_id);
    return false;
}

bool CClientDownload::IsResourceReady(int32_t resource_id) {
    // Resource 0 is answered before the `enabled_` test and without the table. Other resources
    // name their map in a table row, and one without a row counts as ready.
    if (resource_id == 0) return IsMapReady(kDefaultResourceMap, true);
    if (!enabled_) return true;
    const Table resources(services_.tables, kResourceTable);
    const ByteView row = resources.FindRow(resource_id, 4);
    if (row.empty()) return true;
    return IsMapReady(row.U16(kResourceMapOffset), true);
}

std::string CClientDownload::MapName(int32_t map) const {
    const ByteView row = Table(services_.tables, kMapTable).FindRow(map, 2);
    return std::string(row.Text(kMapNameOffset));
}

bool CClientDownload::RestartDownloader() {
    // Stopping also clears the current package, so after a restart the first missing package is
    // requested afresh.
    StopDownloader();
    link_.Start();
    return true;
}

int CClientDownload::ResetProgress() {
    ResetProgressFields();
    return 1;
}

void CClientDownload::ResetProgressFields() {
    // An empty `current_package_` is what makes `ScheduleDownload` request the next missing
    // package. The state on its own does not.
    current_package_.reset();
    state_ = State::kRequested;
    progress_ = 0;
    speed_ = 0;
}

bool CClientDownload::Command(DownloadCommand command, int32_t value) {
    switch (command) {
        case DownloadCommand::kStop: StopDownloader(); break;
        case DownloadCommand::kRestart: RestartDownloader(); break;
        case DownloadCommand::kResetProgress: ResetProgress(); break;
        case DownloadCommand::kSendSafeMaps: SendSafeMapList(); break;
        case DownloadCommand::kPause:
            state_ = State::kPaused;
            // While paused, `progress_` holds the milliseconds still to wait, so `value` is the
            // length of the pause. With -1 the number already there is kept.
            if (value != -1) progress_ = value;
            break;
        case DownloadCommand::kSetHeartbeatValue:
            heartbeat_value_ = value;
            // The wait is set to a full period so that the call below passes its time check at
            // once, without any elapsed time. A value of 0 or less goes back to sending the
            // coordinator's round trip time.
            heartbeat_wait_ms_ = kHeartbeatPeriodMs;
            SendHeartbeat(0);
            break;
    }
    return true;
}

void CClientDownload::StopDownloader() {
    link_.Stop();
    ResetProgressFields();
}

IRemindSystem* CClientDownload::Remind() {
    // The service is looked up again on each call until it is found. The result can still be null,
    // so callers test it.
    if (!services_.remind) services_.remind = Find(Registry(), keys::kRemindSystem);
    return services_.remind;
}

void CClientDownload::Notify(int32_t kind, int32_t value) {
    PostEvent(events::kDownloadNotice, kind, value);
}

int CClientDownload::Update(int32_t elapsed_ms) {
    if (!enabled_ || !HasMissing() || !StartsWithIgnoringCase(ClientState(Kernel()), states::kInGame)) return 0;
    // Runs once, on the first update that finds the game page current; the flag is not set again
    // here.
    if (first_game_frame_ && services_.script_host &&
        StartsWithIgnoringCase(TextOrEmpty(services_.script_host->GetCurrentPage()), pages::kGame)) {
        first_game_frame_ = false;
        UpdateDownloadTips(Tips::kShown);
        Notify(kInGame, static_cast<int32_t>(catalogue_.SafeMaps().size()));
    }
    // Frames come first so that the steps below work from the latest state. Packages are finished
    // before scheduling, so a package that has just arrived can be followed by a new request in
    // the same update.
    ProcessIncoming();
    SendHeartbeat(elapsed_ms);
    ProcessLoadedPackages();
    ScheduleDownload(elapsed_ms);
    return 0;
}

void CClientDownload::ProcessIncoming() {
    if (!link_.IsRunning()) return;
    DownloaderLink::Incoming& received = link_.Received();
    // What stands behind a connection's outcome came before the downloader had this client's package list, and is
    // dropped; a later outcome still counts.
    bool stale = false;
    for (const IncomingFrame* frame = received.Front(); frame; frame = received.Front()) {
        const FrameId id = frame->id;
        if (id != FrameId::kConnectionOutcome) {
            if (id == FrameId::kPackageStatus && !stale) HandleStatus(frame->Payload());
            received.Pop();
            continue;
        }
        // The outcome is read before `Pop`, since `frame` points at the front entry of the queue.
        const bool connected = frame->Payload().U8(4) != 0;
        received.Pop();
        stale = true;
        // Whatever was in work belongs to the old connection. With the current package cleared,
        // `ScheduleDownload` requests one again.
        ResetProgressFields();
        if (connected) {
            // The whole buffer is sent, not just the part written. It holds a 0, the package count
            // and the package numbers, and the rest stays zero because the vector starts out
            // zeroed.
            std::vector<uint8_t> list(kMaxOutgoingLength);
            ByteWriter writer(WritableBytes(list.data(), list.size()));
            writer.Put32(0).Put32(catalogue_.DistinctPackageCount());
            for (const int32_t package : catalogue_.ListedPackages()) writer.Put32(package);
            link_.Queue(FrameId::kPackageList, ByteView(list.data(), list.size()));
            WriteSystemLog(Kernel(), LogLevel::kTrace, LogSourceAt(632), "重连成功"_hidden);
        } else {
            WriteSystemLog(Kernel(), LogLevel::kTrace, LogSourceAt(635), "重连失败"_hidden);
        }
    }
}

void CClientDownload::HandleStatus(ByteView payload) {
    // The fields are read in the order they lie in the payload: four 32-bit numbers, then the
    // text, which is read for a tip alone. The calls cannot be reordered.
    ByteReader status(payload);
    const int32_t package = status.I32();
    const int32_t kind = status.I32();
    const int32_t progress = status.I32();
    const int32_t speed = status.I32();
    switch (kind) {
        case kProgress: HandleProgress(package, progress, speed); break;
        case kComplete: HandlePackageComplete(package); break;
        case kTip:
            tip_text_ = std::string(status.Text(kTipTextSize - 1));
            UpdateDownloadTips(Tips::kShown);
            break;
        case kPause:
            state_ = State::kPaused;
            // In the paused state this field is a countdown, not a download progress: updates of
            // 16 ms each would end the pause after 3125 of them.
            progress_ = kPauseMs;
            speed_ = 0;
            break;
        default: break;
    }
}

void CClientDownload::HandleProgress(int32_t package, int32_t progress, int32_t speed) {
    state_ = State::kDownloading;
    // A number below 1 keeps the current package, just as -1 keeps the last progress or speed.
    if (package >= 1) current_package_ = package;
    if (progress != kUnchanged) progress_ = progress;
    if (speed != kUnchanged) speed_ = speed;
    if (speed >= 0) {
        const uint32_t now = platform::TickCount();
        // The times of the last notice and report start at 0, so the first of each waits until its period has
        // passed on the machine's clock. Their difference is taken unsigned: it holds across the wrap.
        const auto due = [&](uint32_t& last, uint32_t period) {
            // With `last` at 4294967000 and `now` at 500 the difference is 796, so a wrapped clock
            // does not trigger a notice early.
            if (now - last < period) return false;
            last = now;
            return true;
        };
        // `due` stands last because it restarts its period when it passes; tested earlier, it
        // would use up the period with no notice shown. With a threshold of 5, a speed of 3 gives
        // the notice and a speed of 0 does not.
        if (speed > 0 && speed < slow_speed_ && Remind() && current_package_ &&
            due(last_slow_notice_, kSlowNoticePeriodMs)) {
            const Ui ui{.remind = services_.remind};
            ui.ShowText(RemindMode::kDefault, kSlowDownload, "%d", speed);
        }
        if (due(last_speed_report_, kSpeedReportPeriodMs)) Notify(kSpeed, speed);
    }
    if (services_.remind) UpdateDownloadTips(Tips::kShown);
}

void CClientDownload::HandlePackageComplete(int32_t package) {
    // A report for a package that is already present just clears the work state, so that the next
    // package can be requested.
    if (catalogue_.IsPresent(package)) {
        ResetProgressFields();
        return;
    }
    // The downloader may report a package again while its handle still waits. The tag check keeps
    // it from being opened and listed twice.
    const bool waiting = std::ranges::any_of(open_packages_, [&](PackageHandle* open) { return open->tag == package; });
    if (!waiting && services_.device && services_.files) {
        const std::string path = Format("%s%s%d%s", platform::ExecutableFolder(), "/ResPackage/", package, ".pkg");
        if (PackageHandle* handle = services_.files->OpenPackage(path.c_str())) {
            // The tag carries the package number on to `PackageArrived`, which has nothing but the
            // handle to go by.
            handle->tag = package;
            open_packages_.push_back(handle);
        }
    }
    // `ScheduleDownload` leaves a current package in this state alone; `ProcessLoadedPackages`
    // clears it once the package at the front is ready.
    state_ = State::kOpening;
}

void CClientDownload::SendHeartbeat(int32_t elapsed_ms) {
    // The saturating sum keeps a wait that goes on for a long time from overflowing.
    heartbeat_wait_ms_ = SaturatingSum(heartbeat_wait_ms_, elapsed_ms);
    if (heartbeat_wait_ms_ < kHeartbeatPeriodMs) return;
    if (!services_.coordinator) services_.coordinator = Find(Registry(), keys::kMainspring);
    if (!services_.coordinator) {
        // The wait starts over here, so the coordinator is looked for again after another five
        // seconds and not on every update.
        heartbeat_wait_ms_ = 0;
        return;
    }
    // The wait is kept in this case, so a heartbeat goes out on the first call after the link is
    // running.
    if (!link_.IsRunning()) return;
    uint8_t payload[8];
    const int32_t value = heartbeat_value_ > 0 ? heartbeat_value_ : services_.coordinator->GetRoundTripTime();
    ByteWriter(WritableBytes(payload, sizeof payload)).Put32(platform::TickCount()).Put32(value);
    link_.Queue(FrameId::kHeartbeat, ByteView(payload, sizeof payload));
    heartbeat_wait_ms_ = 0;
}

void CClientDownload::ProcessLoadedPackages() {
    // At most one package is finished per update, in the order they were opened. One that is not
    // ready holds back those behind it.
    if (open_packages_.empty() || !services_.files || !services_.files->IsPackageReady(open_packages_.front())) return;
    // A pause is left alone, because clearing `progress_` would end its countdown early.
    if (state_ != State::kPaused) ResetProgressFields();
    PackageArrived(open_packages_.front());
}

void CClientDownload::PackageArrived(PackageHandle* handle) {
    const int32_t package = handle->tag;
    // False means the catalogue took nothing new; the notices and the list are skipped then, but
    // the handle is still released below.
    if (catalogue_.TakeArrived(package)) {
        const std::vector<int32_t>& maps = catalogue_.MapsOf(package);
        if (Remind() && services_.tables && !maps.empty()) {
            const Ui ui{.remind = services_.remind};
            ui.ShowText(RemindMode::kDefault, kPackageArrived, "%s", MapName(maps.front()));
        }
        if (auto* navigation = Find(Registry(), keys::kAutoNavi)) {
            for (const int32_t map : maps) navigation->AddAvailableMap(map);
        }
        if (HasMissing()) {
            UpdateDownloadTips(Tips::kShown);
        } else {
            // Turning off comes before the list is sent, so after the last package the server gets
            // the short form with flag and count 0.
            TurnOff();
            StopDownloader();
            if (Remind()) {
                Ui{.remind = services_.remind}.ShowMessage(kAllPackagesArrived);
                UpdateDownloadTips(Tips::kHidden);
            }
            Notify(kAllPresent, static_cast<int32_t>(catalogue_.SafeMaps().size()));
        }
        SendSafeMapList();
    }
    // A package that was there already is given back too: nothing else would release it.
    std::erase(open_packages_, handle);
    // The handle is taken off the list before it is released, so `OnShutdown` cannot release it a
    // second time. `files` has been checked by the caller, `ProcessLoadedPackages`.
    services_.files->ReleasePackage(handle);
}

void CClientDownload::ScheduleDownload(int32_t elapsed_ms) {
    if (!enabled_ || !HasMissing() || !link_.IsRunning()) return;
    if (!current_package_) {
        // One package is in work at a time, and the first missing one is next.
        RequestPackage(catalogue_.Missing().front());
        return;
    }
    switch (state_) {
        case State::kRequested:
            request_wait_ms_ = SaturatingSum(request_wait_ms_, elapsed_ms);
            if (request_wait_ms_ > kRequestPatienceMs) {
                // Giving up clears the current package, so the next update makes a new request
                // with a fresh wait.
                ResetProgressFields();
                request_wait_ms_ = 0;
            }
            break;
        case State::kPaused:
            // The time is widened to 64 bits before it is negated, as the smallest 32-bit value
            // has no 32-bit negative.
            progress_ = SaturatingSum(progress_, -int64_t{elapsed_ms});
            if (progress_ <= 0) ResetProgressFields();
            break;
        case State::kDownloading:
        case State::kComplete: request_wait_ms_ = 0; break;
        case State::kOpening: break;
    }
}

void CClientDownload::RequestPackage(int32_t package) {
    if (current_package_) return;
    uint8_t payload[4 + kFolderFieldSize] = {};
    ByteWriter(WritableBytes(payload, sizeof payload))
        .Put32(package)
        .PutText(kFolderFieldSize, platform::Utf8ToGbk(platform::ExecutableFolder()));
    // The package becomes current only when the frame was queued; if not, the next update tries
    // again. The payload is the package number and the folder in a field of fixed width, converted
    // to GBK.
    if (!link_.Queue(FrameId::kPackageStatus, ByteView(payload, sizeof payload))) return;
    current_package_ = package;
    state_ = State::kRequested;
    progress_ = 0;
}

float CClientDownload::CurrentPackageProgress() const {
    if (!current_package_) return 0;
    // Progress is counted in ten-thousandths, so 2500 is a quarter, 0.25. Apart from a complete
    // package, the other states count as nothing.
    if (state_ == State::kDownloading) return static_cast<float>(progress_) / kWholePackage;
    return state_ == State::kComplete ? 1.0F : 0.0F;
}

int CClientDownload::UpdateDownloadTips(Tips tips) {
    const Ui ui{.script_host = services_.script_host};
    IUiControl* control = ui.FindControl(kTipsControl);
    if (!control) return -1;
    if (tips == Tips::kHidden) {
        control->SetValue(MakeNumberValue(0.0, UiValueKind::kVisible));
        return 1;
    }
    // A speed of 0 counts as slow here, unlike in the notice of `HandleProgress`, so the text
    // takes the slow colour after a reset too.
    const bool slow = speed_ >= 0 && speed_ < slow_speed_;
    const std::string text =
        Format("%s%s%.2f%%/C00  %s", slow ? "/C27" : "/C34", "总资源下载进度："_hidden,
               static_cast<double>(catalogue_.OverallProgress(CurrentPackageProgress())), tip_text_);
    control->SetValue(MakeTextValue(text));
    return 1;
}

}  // namespace orvandel::game
