#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/module.h"
#include "game/download/downloader_link.h"
#include "game/download/packages.h"
#include "sdk/client/vfile.h"
#include "sdk/modules/client_download.h"

namespace orvandel {
class IDisplayDevice;
class ILoginMgr;
class IMainspring;
class IRemindSystem;
class IResourceMgr;
class IScriptHost;
}  // namespace orvandel

namespace orvandel::game {

/// Lets a reduced client run while it fetches, one at a time and through the downloader program, the resource packages
/// that it was shipped without. It tells the server which maps can be entered, answers whether a map or a resource is
/// there, and shows the download's progress. Once every package is there it leaves a marker file and stays off.
class CClientDownload final : public TModule<CClientDownload, IClientDownload> {
public:
    static EventMapDesc EventMap();

    CClientDownload() = default;
    ~CClientDownload() override;

    int Update(int32_t elapsed_ms) override;

    bool IsDownloadEnabled() const override { return enabled_; }
    bool IsMapReady(int32_t map_id, bool notify) override;
    bool IsResourceReady(int32_t resource_id) override;
    bool RestartDownloader() override;
    int ResetProgress() override;
    bool IsRedVersion() const override;
    bool Command(DownloadCommand command, int32_t value) override;

    /// For the tests: the link to the downloader.
    const DownloaderLink& Link() const { return link_; }

private:
    enum class State : int32_t { kRequested = 0, kDownloading = 1, kComplete = 2, kPaused = 3, kOpening = 4 };
    enum class Tips : bool { kHidden, kShown };

    struct Services {
        ILoginMgr* sender = nullptr;
        IResourceMgr* tables = nullptr;
        IVFile* files = nullptr;
        IRemindSystem* remind = nullptr;
        IDisplayDevice* device = nullptr;
        IMainspring* coordinator = nullptr;
        IScriptHost* script_host = nullptr;
    };

    void OnAllModulesCreated();
    void OnShutdown();
    int OnIsSafeMap(LuaCall& call);

    void LoadDownloadConfig();
    bool HasMissing() const { return !catalogue_.Missing().empty(); }
    void TurnOff();
    bool SendSafeMapList();
    void StopDownloader();
    void ResetProgressFields();
    IRemindSystem* Remind();

    void ProcessIncoming();
    void HandleStatus(ByteView payload);
    void HandleProgress(int32_t package, int32_t progress, int32_t speed);
    void HandlePackageComplete(int32_t package);
    void SendHeartbeat(int32_t elapsed_ms);
    void ProcessLoadedPackages();
    void PackageArrived(PackageHandle* handle);
    void ScheduleDownload(int32_t elapsed_ms);
    void RequestPackage(int32_t package);

    int UpdateDownloadTips(Tips tips);
    float CurrentPackageProgress() const;
    std::string MapName(int32_t map) const;
    void Notify(int32_t kind, int32_t value);

    Services services_;
    PackageCatalogue catalogue_;
    DownloaderLink link_;
    std::vector<PackageHandle*> open_packages_;

    bool enabled_ = false;
    std::optional<int32_t> current_package_;
    State state_ = State::kRequested;
    /// In ten-thousandths of the current package; in `kPaused` the milliseconds left.
    int32_t progress_ = 0;
    int32_t speed_ = 0;
    int32_t heartbeat_value_ = 0;
    int32_t slow_speed_ = 5;
    std::string tip_text_;
    bool first_game_frame_ = true;
    int32_t request_wait_ms_ = 0;
    int32_t heartbeat_wait_ms_ = 0;
    uint32_t last_slow_notice_ = 0;
    uint32_t last_speed_report_ = 0;
};

}  // namespace orvandel::game
