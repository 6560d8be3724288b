#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/module.h"
#include "sdk/client/launcher_kit.h"
#include "sdk/modules/login_stages.h"

namespace orvandel::login {

/// The kit that the launcher's proxy brings, and the one of the launcher's folder.
inline constexpr char kProxyKit[] = "Skelder.dll";
inline constexpr char kFolderKit[] = "varrel\\Dovrin.dll";

/// How the last reading of the launcher's login data went. `code` tells which property the kit refused, or -1 when
/// the kit could not fill the data; 0 when there was no kit.
struct LauncherResult {
    bool success = false;
    int32_t code = 0;
};

/// The bridge to the launcher's login kit. The kit is loaded and read on a worker thread; the main thread takes the
/// result with `TakeResult`, and only it hands the data to the client's link and talks to the UI. What the kit tells
/// the game, on its own thread, reaches the module through a sink that outlives it.
class CVarrelLogin final : public TModule<CVarrelLogin, IVarrelLogin> {
public:
    static EventMapDesc EventMap();

    CVarrelLogin();
    /// Waits for a call of the kit that is under way, and for the worker.
    ~CVarrelLogin() override;

    bool NotifyLauncherExit() override;

    /// Reads the kit's data again, on a thread of its own, unless a reading is still under way. Always true.
    bool StartLauncherWorker();
    /// The finished reading, once. Call it every frame on the main thread.
    std::optional<LauncherResult> TakeResult();
    /// Does what the kit asked for from its own thread. Call it every frame on the main thread.
    void OnFrame();

    /// The data of the last successful reading. Main thread only.
    const LauncherLoginData& LoginData() const { return *data_; }
    bool HasServers() const { return data_->server_count > 0; }
    void ClearServers() { data_->server_count = 0; }

    // What the kit tells us, on any thread.
    /// Nothing may be thrown back into the kit's thread.
    void OnKitReady() {
        AtBoundary([this] { return StartLauncherWorker() ? 1 : 0; });
    }
    void OnKitExitRequest() { exit_requested_ = true; }

private:
    struct Reading {
        int32_t code = 0;
        bool had_kit = false;
        std::unique_ptr<LauncherLoginData> data;
    };

    void OnAllModulesCreated() {}
    void ReleaseKit();
    int OnGameExit();
    void WorkerMain();
    /// Gives whether a kit is there to read.
    bool LoadKit();
    bool UseLauncherData();

    std::mutex kit_mutex_;
    ILauncherKit* kit_ = nullptr;

    std::mutex worker_mutex_;
    std::thread worker_;
    std::optional<Reading> finished_;
    bool working_ = false;
    bool closing_ = false;
    std::atomic<bool> exit_requested_ = false;

    /// The one block that the client's link is given, whatever reading filled it last.
    std::unique_ptr<LauncherLoginData> data_ = std::make_unique<LauncherLoginData>();
};

/// Whether the launcher's proxy has installed its kit in the working folder. Its kit is read property by property, the
/// other one fills the data itself.
bool ProxyKitInstalled();

/// Reads the kit's login data into `data`. Gives 0, or the code of the first property that the kit refused.
int32_t ReadLoginData(ILauncherKit& kit, LauncherLoginData& data);

}  // namespace orvandel::login
