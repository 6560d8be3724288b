// A stand-in for the launcher's login kit: it answers from a script, and keeps a list of the calls it was given.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "host/launcher_kit/kit_script.h"

namespace orvandel::host {
namespace {

std::u16string Wide(const char* text, size_t size) {
    std::u16string wide;
    for (size_t at = 0; at < size && text[at]; ++at)
        wide += static_cast<char16_t>(static_cast<unsigned char>(text[at]));
    return wide;
}

class Kit final : public ILauncherKit {
public:
    void SetScript(const KitScript& script) {
        const std::lock_guard lock(mutex_);
        script_ = script;
    }

    KitScript Script() {
        const std::lock_guard lock(mutex_);
        return script_;
    }

    std::string Calls() {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

    void Raise(int32_t which) {
        std::thread([this, which] { CallSink(which); }).join();
    }

    bool FillLoginData(LauncherLoginData* data) override {
        Note("FillLoginData");
        const std::lock_guard lock(mutex_);
        if (script_.fills) *data = script_.data;
        return script_.fills;
    }
    void Start() override { Note("Start"); }
    void Stop() override { Note("Stop"); }
    void Shutdown() override { Note("Shutdown"); }
    /// Waits for a call to the last sink that is under way.
    void SetEventSink(Varrel::IQuorlProxyEvent* sink) override {
        Note(sink ? "SetEventSink" : "SetEventSink(null)");
        const std::lock_guard calling(sink_mutex_);
        sink_ = sink;
    }
    void Release() override { Note("Release"); }
    void NotifyGameExit() override { Note("NotifyGameExit"); }
    void EndQuery() override { Note("EndQuery"); }
    void Reserved() override {}

    bool GetInt(KitProperty id, int32_t* out) override {
        const std::lock_guard lock(mutex_);
        if (Refused(id)) return false;
        const LauncherLoginData& data = script_.data;
        switch (id) {
            case KitProperty::kAccountNumber: *out = data.account_number; return true;
            case KitProperty::kServerCount: *out = data.server_count; return true;
            case KitProperty::kChosenServer: *out = data.chosen_server; return true;
            default: return false;
        }
    }

    bool GetBytes(KitProperty id, void* out, int32_t* length) override {
        const std::lock_guard lock(mutex_);
        if (Refused(id)) return false;
        const LauncherLoginData& data = script_.data;
        switch (id) {
            case KitProperty::kTicketLength: return Give(data.ticket_length, out, length);
            case KitProperty::kTicket: return Give(data.ticket, out, length);
            case KitProperty::kSessionKey: return Give(data.session_key, out, length);
            case KitProperty::kSignatureLength: return Give(data.signature_length, out, length);
            case KitProperty::kSignature: return Give(data.signature, out, length);
            default: return false;
        }
    }

    bool GetText(KitProperty id, char16_t* out, int32_t* length) override {
        const std::lock_guard lock(mutex_);
        if (Refused(id) || id != KitProperty::kZoneKeys) return false;
        return GiveText(script_.data.zone_keys, sizeof script_.data.zone_keys, out, length);
    }

    bool GetItemBytes(KitServerProperty id, void* out, int32_t* length, int32_t server) override {
        const std::lock_guard lock(mutex_);
        const LauncherServer* entry = Server(id, server);
        if (!entry || id != KitServerProperty::kAddressList) return false;
        const auto available = static_cast<int32_t>(strnlen(entry->address_list, sizeof entry->address_list));
        if (!out) {
            *length = available;
            return true;
        }
        *length = std::min(*length, available);
        std::memcpy(out, entry->address_list, *length);
        return true;
    }

    bool GetItemText(KitServerProperty id, char16_t* out, int32_t* length, int32_t server) override {
        const std::lock_guard lock(mutex_);
        const LauncherServer* entry = Server(id, server);
        if (!entry) return false;
        switch (id) {
            case KitServerProperty::kAddressChoice:
                return GiveText(entry->address_list, sizeof entry->address_list, out, length);
            case KitServerProperty::kAddress: return GiveText(entry->address, sizeof entry->address, out, length);
            case KitServerProperty::kName: return GiveText(entry->name, sizeof entry->name, out, length);
            default: return false;
        }
    }

    bool GetItemInt(KitServerProperty id, int32_t* out, int32_t server) override {
        const std::lock_guard lock(mutex_);
        const LauncherServer* entry = Server(id, server);
        if (!entry) return false;
        switch (id) {
            case KitServerProperty::kPort: *out = entry->port; return true;
            case KitServerProperty::kWorldCode: *out = entry->world_code; return true;
            case KitServerProperty::kAddressListLength: *out = entry->address_list_length; return true;
            default: return false;
        }
    }

private:
    void CallSink(int32_t which) {
        const KitScript script = Script();
        if (script.calls_forgotten_sink) {
            Varrel::IQuorlProxyEvent* sink = nullptr;
            {
                const std::lock_guard calling(sink_mutex_);
                sink = sink_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(script.sink_delay_ms));
            Deliver(sink, which);
            return;
        }
        // The sink is called under its lock, so that once the game has told the kit to forget it, no call is left.
        const std::lock_guard calling(sink_mutex_);
        std::this_thread::sleep_for(std::chrono::milliseconds(script.sink_delay_ms));
        Deliver(sink_, which);
    }

    static void Deliver(Varrel::IQuorlProxyEvent* sink, int32_t which) {
        if (!sink) return;
        if (which == 0) sink->OnReady();
        if (which == 1) sink->OnExitRequest();
    }

    void Note(const char* call) {
        const std::lock_guard lock(mutex_);
        calls_ += call;
        calls_ += '\n';
    }

    bool Refused(KitProperty id) const { return static_cast<int32_t>(id) == script_.refused_property; }

    const LauncherServer* Server(KitServerProperty id, int32_t server) const {
        if (server < 1 || server > LauncherLoginData::kMaxServers) return nullptr;
        if (server == script_.refused_at_server && static_cast<int32_t>(id) == script_.refused_server_property) {
            return nullptr;
        }
        return &script_.data.servers[server - 1];
    }

    template <class Field>
    static bool Give(const Field& field, void* out, int32_t* length) {
        *length = std::min<int32_t>(*length, sizeof field);
        std::memcpy(out, &field, *length);
        return true;
    }

    static bool GiveText(const char* text, size_t size, char16_t* out, int32_t* length) {
        const std::u16string wide = Wide(text, size);
        if (static_cast<int32_t>(wide.size()) >= *length) return false;
        std::copy(wide.begin(), wide.end(), out);
        out[wide.size()] = u'\0';
        *length = static_cast<int32_t>(wide.size());
        return true;
    }

    std::mutex mutex_;
    KitScript script_;
    std::string calls_;
    /// A sink may call the kit back on the thread that calls it.
    std::recursive_mutex sink_mutex_;
    Varrel::IQuorlProxyEvent* sink_ = nullptr;
};

Kit& TheKit() {
    static Kit kit;
    return kit;
}

}  // namespace
}  // namespace orvandel::host

using orvandel::host::TheKit;

extern "C" ORVANDEL_EXPORT int Invoke(int32_t game_id, orvandel::ILauncherKit** kit) {
    if (!kit) return -1;
    *kit = game_id == orvandel::kKitGameId && !TheKit().Script().gives_no_kit ? &TheKit() : nullptr;
    return 0;
}

extern "C" ORVANDEL_EXPORT void ScriptKit(const orvandel::host::KitScript* script) {
    if (script) TheKit().SetScript(*script);
}

extern "C" ORVANDEL_EXPORT int32_t KitCalls(char* out, int32_t size) {
    const std::string calls = TheKit().Calls();
    if (!out || size <= 0) return 0;
    const auto length = std::min<int32_t>(calls.size(), size - 1);
    std::memcpy(out, calls.data(), length);
    out[length] = '\0';
    return length;
}

extern "C" ORVANDEL_EXPORT void RaiseKitEvent(int32_t which) {
    TheKit().Raise(which);
}
