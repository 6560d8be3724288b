#include "login/launcher/varrel_login.h"

#include <array>
#include <cstddef>
#include <new>

#include "framework/text.h"
#include "login/fields.h"
#include "login/manager/login_mgr.h"
#include "login/screen.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "sdk/client/login_partners.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "support/text/server_address.h"

namespace orvandel::login {
namespace {

/// The kit ends its own work this long after it hears that the game ends.
constexpr uint32_t kKitExitMs = 3000;

constexpr HiddenText kLauncherRefused = "启动器登录信息无效，请重新启动游戏"_hidden;

/// The sink that every kit is given. A kit may call it from its own thread at any time, and need not stop when it is
/// told to forget it, so the sink outlives the modules, forwards only to the one that is bound, and a module is not
/// unbound while a call to it is under way.
class KitEvents final : public Varrel::IQuorlProxyEvent {
public:
    void Bind(CVarrelLogin* module) {
        const std::lock_guard lock(mutex_);
        module_ = module;
    }
    /// Once this has returned, no call of the kit reaches the module.
    void Unbind(const CVarrelLogin* module) {
        const std::lock_guard lock(mutex_);
        if (module_ == module) module_ = nullptr;
    }

    void OnEvent0() override {}
    void OnEvent1(int32_t /*value*/) override {}
    void OnReady() override {
        const std::lock_guard lock(mutex_);
        if (module_) module_->OnKitReady();
    }
    void OnExitRequest() override {
        const std::lock_guard lock(mutex_);
        if (module_) module_->OnKitExitRequest();
    }

private:
    std::mutex mutex_;
    CVarrelLogin* module_ = nullptr;
};

/// Never destroyed: a kit may call it for as long as the library is loaded, while the process ends too.
KitEvents& Events() {
    alignas(KitEvents) static std::array<std::byte, sizeof(KitEvents)> storage;
    static KitEvents* const events = new (storage.data()) KitEvents;
    return *events;
}

/// The kit of a library, which stays loaded once it is: a kit may have threads of its own.
ILauncherKit* KitFrom(const char* library_path) {
    platform::Library library(library_path);
    library.KeepLoaded();
    const auto invoke = library.Find<KitEntry>("Invoke");
    ILauncherKit* kit = nullptr;
    if (invoke) invoke(kKitGameId, &kit);
    return kit;
}

}  // namespace

EventMapDesc CVarrelLogin::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CVarrelLogin::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CVarrelLogin::ReleaseKit>(events::kModuleShutdown),
        On<&CVarrelLogin::OnGameExit>(events::kGameExit),
    };
    return {kRows};
}

CVarrelLogin::CVarrelLogin() {
    Events().Bind(this);
}

CVarrelLogin::~CVarrelLogin() {
    Events().Unbind(this);
    // The worker uses the kit and this object.
    {
        const std::lock_guard lock(worker_mutex_);
        closing_ = true;
    }
    if (worker_.joinable()) worker_.join();
    ReleaseKit();
}

bool CVarrelLogin::NotifyLauncherExit() {
    std::unique_lock lock(kit_mutex_);
    if (kit_) {
        kit_->NotifyGameExit();
        lock.unlock();
        platform::Sleep(kKitExitMs);
        lock.lock();
        if (kit_) kit_->Stop();
    }
    return data_->launcher_active != 0;
}

void CVarrelLogin::ReleaseKit() {
    const std::lock_guard lock(kit_mutex_);
    if (!kit_) return;
    kit_->SetEventSink(nullptr);
    kit_->Shutdown();
    kit_->Release();
    kit_ = nullptr;
}

int CVarrelLogin::OnGameExit() {
    const std::lock_guard lock(kit_mutex_);
    if (kit_) kit_->NotifyGameExit();
    return kHandled;
}

bool CVarrelLogin::StartLauncherWorker() {
    const std::lock_guard lock(worker_mutex_);
    if (working_ || closing_) return true;
    if (worker_.joinable()) worker_.join();
    // The worker cannot end before the lock is let go, and a thread that cannot start leaves the next reading free.
    worker_ = std::thread([this] { WorkerMain(); });
    working_ = true;
    return true;
}

void CVarrelLogin::WorkerMain() {
    Reading reading{.data = std::make_unique<LauncherLoginData>()};
    if (Instance() && LoadKit()) {
        reading.had_kit = true;
        const std::lock_guard lock(kit_mutex_);
        reading.code = kit_ ? ReadLoginData(*kit_, *reading.data) : 0;
        reading.had_kit = kit_ != nullptr;
    }
    const std::lock_guard lock(worker_mutex_);
    finished_ = std::move(reading);
    working_ = false;
}

bool CVarrelLogin::LoadKit() {
    ReleaseKit();
    const bool proxy = ProxyKitInstalled();
    ILauncherKit* kit = KitFrom(proxy ? kProxyKit : kFolderKit);
    if (kit && proxy) kit->Start();
    if (kit) kit->SetEventSink(&Events());

    const std::lock_guard lock(kit_mutex_);
    kit_ = kit;
    return kit != nullptr;
}

std::optional<LauncherResult> CVarrelLogin::TakeResult() {
    std::optional<Reading> reading;
    {
        const std::lock_guard lock(worker_mutex_);
        reading = std::exchange(finished_, std::nullopt);
    }
    if (!reading) return std::nullopt;
    if (!reading->had_kit || reading->code != 0) return LauncherResult{.success = false, .code = reading->code};

    {
        const std::lock_guard lock(kit_mutex_);
        if (kit_) kit_->SetEventSink(&Events());
    }
    // Into the block that the client's link was given before: it may still hold on to it.
    *data_ = *reading->data;
    if (!UseLauncherData()) {
        ReleaseKit();
        if (const CLoginMgr* manager = CLoginMgr::Instance())
            ShowBox(manager->GetUi(), kLauncherRefused, BoxStyle::kRestartLauncher);
        return LauncherResult{.success = false, .code = reading->code};
    }
    return LauncherResult{.success = true, .code = 0};
}

bool CVarrelLogin::UseLauncherData() {
    IGameServerLink* link = Find(Kernel(), keys::kGameServerLink);
    if (!link || !link->IsLauncherLogin()) return false;

    const int32_t chosen = data_->chosen_server;
    CLoginMgr* manager = CLoginMgr::Instance();
    if (manager && chosen >= 1 && chosen <= data_->server_count) {
        const LauncherServer& server = data_->servers[chosen - 1];
        const std::string list(FieldText(server.address_list));
        std::array<char, sizeof server.address> picked{};
        int32_t port = 0;
        const bool has_pick = support::PickServerAddress(list.c_str(), picked.data(), picked.size(), &port);
        manager->SetLauncherServerAddress(has_pick ? std::string_view(picked.data()) : FieldText(server.address));
    }
    return link->SetLauncherData(data_.get());
}

void CVarrelLogin::OnFrame() {
    if (!exit_requested_.exchange(false)) return;
    if (CLoginMgr* manager = CLoginMgr::Instance()) manager->QuitGame();
}

}  // namespace orvandel::login
