#pragma once

// A small game client for the libraries, built with a compiler of Microsoft's binary interface: a kernel, a module
// manager, a registry, an event dispatcher, the two logs and a script host over the shared Lua. It gives no other
// service, so the modules run without the features that need one. Nothing of it is freed before the process ends.

#include "host/msvc_client/runtime.h"
#include "sdk/client/kernel.h"
#include "sdk/client/script_host.h"
#include "sdk/client/script_table.h"
#include "sdk/module.h"

namespace orvandel::msvc_client {

/// An event as the client keeps it: who sent it, to whom, and what.
struct SentEvent {
    int32_t sender = kNoModuleId;
    int32_t target = kEveryListener;
    HostEvent event;
};

/// Carries events to the modules in the order of their ids, and holds back what is posted until the outermost call
/// from the client into the libraries has returned.
class Dispatcher final : public IEventDispatcher {
public:
    static constexpr int kMaxRows = 2048;
    static constexpr int kMaxQueued = 256;
    static constexpr int kMaxSeen = 512;

    void AddListener(EventId event, int32_t module_id, IEventListener* listener) override;
    void RemoveListener(EventId event, int32_t module_id) override;

    /// Delivers to each module with a matching row once, or to `target` alone, until one ends the delivery. Gives
    /// the result that ended it, else 0.
    int Send(const HostEvent& event, int32_t sender, int32_t target = kEveryListener);
    int Post(const HostEvent& event, int32_t sender, int32_t target = kEveryListener);

    /// Brackets a call from the client into the libraries.
    void EnterCall() { ++depth_; }
    void LeaveCall();

    int RowCount() const;
    int RowsOf(int32_t module_id) const;
    /// Every event that a module posted, in order.
    const SentEvent* Posted(int index) const { return index < posted_count_ ? &posted_[index] : nullptr; }
    int PostedCount() const { return posted_count_; }

private:
    struct Row {
        EventId event;
        int32_t module_id = kNoModuleId;
        IEventListener* listener = nullptr;
    };

    /// The listener of the module with the smallest id above `after` that has a row for the event.
    const Row* NextListener(EventId event, int32_t after, int32_t target) const;

    Row rows_[kMaxRows];
    int row_count_ = 0;
    SentEvent queued_[kMaxQueued];
    int queued_count_ = 0;
    SentEvent posted_[kMaxSeen];
    int posted_count_ = 0;
    int depth_ = 0;
};

/// The part of `IModule` that every service of this client shares: a name, an id and nothing to do.
class ServiceModule : public IModule {
public:
    int Init(IClientKernel*, IModuleManager*) override { return 0; }
    int Release() override { return 0; }
    void Destroy() override {}
    IModuleManager* GetManager() const override { return nullptr; }
    void SetName(const char* name) override { name_ = name; }
    const char* GetName() const override { return name_ ? name_ : ""; }
    void SetId(int32_t id) override { id_ = id; }
    int32_t GetId() const override { return id_; }
    int IsEnabled() const override { return 1; }
    int GetVersion() const override { return 0x100; }
    int PostToManager(EventId, EventParam, EventParam, EventParam, EventParam, EventParam) override { return kNoHost; }
    int SendToManager(EventId, EventParam, EventParam, EventParam, EventParam) override { return kNoHost; }
    int PostEvent(EventId, EventParam, EventParam, EventParam, EventParam, EventParam) override { return kNoHost; }
    int SendEvent(EventId, EventParam, EventParam, EventParam, EventParam) override { return kNoHost; }
    int PostToKernel(int32_t, EventId, EventParam, EventParam, EventParam, EventParam, EventParam) override {
        return kNoHost;
    }
    int SendToKernel(int32_t, EventId, EventParam, EventParam, EventParam, EventParam) override { return kNoHost; }
    int Invoke(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) override { return 0; }

protected:
    ~ServiceModule() = default;

private:
    const char* name_ = nullptr;
    int32_t id_ = kNoModuleId;
};

/// Finds what has been registered under a key.
class Registry final : public IModuleRegistry {
public:
    static constexpr int kMaxEntries = 64;

    explicit Registry(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

    void Add(const char* key, IModule* module);
    void Remove(IModule* module);
    int Count() const { return count_; }

    IModule* FindModule(const char* key) override;
    /// This client has no nested registries.
    IModuleRegistry* FindContainer(const char*) override { return nullptr; }
    int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                  EventParam p5) override;
    int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override;
    int PostEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                    EventParam p4, EventParam p5) override;
    int SendEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                    EventParam p4) override;
    int SendSizedEvent(int32_t sender, int32_t target, EventId event, uint32_t body_size, EventParam p1, EventParam p2,
                       EventParam p3, EventParam p4) override;
    /// Nothing here changes state later, so nothing is kept to be delivered again.
    int ForwardEvent(const HostEvent*, int) override { return kNoHost; }
    const char* GetStateName() override { return state_; }
    void SetState(const char* name) override { ChangeState(name); }
    int ChangeState(const char* name) override;

private:
    struct Entry {
        const char* key = nullptr;
        IModule* module = nullptr;
    };

    Dispatcher& dispatcher_;
    Entry entries_[kMaxEntries];
    int count_ = 0;
    char state_[64] = "stateGame";
};

/// A module that the client made, with the parts of it that it calls.
struct ModuleRecord {
    IModule* module = nullptr;
    IEventListener* listener = nullptr;
    IUpdateAble* updated = nullptr;
    const char* key = nullptr;
};

/// Owns the modules: it gives them their ids, subscribes them, and ends them when they are released.
class ModuleManager final : public IModuleManager {
public:
    static constexpr int kMaxModules = 64;
    /// The ids below are the services'.
    static constexpr int32_t kFirstModuleId = 100;

    ModuleManager(Registry& registry, Dispatcher& dispatcher) : registry_(registry), dispatcher_(dispatcher) {}

    /// Gives the module its id, registers it under its key and subscribes its listener.
    void Adopt(const ModuleRecord& record);
    int Count() const { return count_; }
    const ModuleRecord* At(int index) const { return index < count_ ? &modules_[index] : nullptr; }
    /// Calls each module that wants frames, in the order of their ids.
    void Update(int32_t elapsed_ms, int* results);
    int ReleasedCount() const { return released_; }
    /// How many modules were released under a name other than their key.
    int MisnamedCount() const { return misnamed_; }
    /// The key of each module that `ReleaseModule` ended, in order.
    const char* ReleasedKey(int index) const { return index < released_ ? released_keys_[index] : nullptr; }

    IModule* FindModule(const char* key) override { return registry_.FindModule(key); }
    IModuleRegistry* FindContainer(const char* key) override { return registry_.FindContainer(key); }
    /// This client makes no objects of its own types.
    IModule* CreateModule(const char*) override { return nullptr; }
    int ReleaseModule(const char* name, int32_t module_id) override;
    int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                  EventParam p5) override {
        return registry_.PostEvent(sender, event, p1, p2, p3, p4, p5);
    }
    int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override {
        return registry_.SendEvent(sender, event, p1, p2, p3, p4);
    }

private:
    Registry& registry_;
    Dispatcher& dispatcher_;
    ModuleRecord modules_[kMaxModules];
    int count_ = 0;
    const char* released_keys_[kMaxModules] = {};
    int released_ = 0;
    int misnamed_ = 0;
};

/// The log by channel: every line that it is given.
class ChannelLog final : public IChannelLog {
public:
    void Write(const char* channel, const char* format, ...) override;
    const char* GetText() override { return text_.Text(); }

private:
    GrowingText text_;
};

/// The log by level.
class SystemLog final : public ISystemLog {
public:
    void Write(LogLevel level, const char* file, int line, const char* format, ...) override;
    const char* Text() const { return text_.Text(); }

private:
    GrowingText text_;
};

/// Reads and writes the tables of the shared Lua state. A `table` index that holds no table is written to a new table
/// that is thrown away, and read as an empty one.
class ScriptTable final : public IScriptTable {
public:
    void SetState(lua_State* state) { state_ = state; }

    void SetIntField(lua_State* state, const char* key, int32_t value, int table) override;
    void SetBoolField(lua_State* state, const char* key, bool value, int table) override;
    void SetStringField(lua_State* state, const char* key, const char* value, int table) override;
    void SetFunctionField(lua_State* state, const char* key, int (*function)(lua_State*), int table) override;
    void SetIndexNumber(lua_State* state, int32_t index, double value, int table) override;
    void SetArrayText(lua_State* state, int32_t index, const char* value, int table) override;
    void FillFromGlobal(lua_State* state, const char* name, const char* key_prefix, int table) override;
    int32_t GetIntField(lua_State* state, const char* key, int table) override;
    void GetStringField(lua_State* state, const char* key, char* buffer, int size, int table) override;
    lua_State* GetLuaState() override { return state_; }
    int RunScript(const char* script) override;
    ScriptValueKind GetTopKind() override;

private:
    lua_State* state_ = nullptr;
};

/// The UI and its scripts: hooks, Lua functions on the shared state, and UI callbacks, which it counts.
class ScriptHost final : public ServiceModule, public IScriptHost {
public:
    static constexpr int kMaxHooks = 512;

    explicit ScriptHost(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    /// Opens the shared Lua state. False when it cannot be had.
    bool Open();
    lua_State* State() const { return state_; }
    ScriptTable& Tables() { return table_; }

    /// Runs the hooks of an id for a record, early ones first, until one handles it: those without a filter and those
    /// whose filter is `subject` (a container or a window message). Gives `kHandled` when one handled it, else 0.
    int RunHooks(HookId id, int32_t subject, void* record, void* extra);
    int HookCount() const { return hook_count_; }
    int HookCountOf(HookId id) const;
    int LuaFunctionCount() const { return lua_function_count_; }
    int UiCallbackCount() const { return ui_callback_count_; }
    /// Calls a global Lua function with one number, as a call into the libraries. Leaves its first result on the
    /// stack and gives true, or gives false and leaves nothing.
    bool CallLua(const char* name, int argument);

    void CallUiCallback(UiCallback id, const char* format, ...) override;
    void RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                      HookOrder order) override;
    void UnregisterHooks(int32_t module_id) override;
    void RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t module_id) override;
    IScriptTable* GetScriptTable() override { return &table_; }
    void ShowMessageBox(const MessageBoxRequest&) override {}
    void CloseDialogs() override {}
    void InvokeByName(const char*) override {}
    void CallPanelFunction(const char*, int32_t, int32_t, int32_t) override {}
    void SetCursorMode(const char*) override {}
    void ResetCursor() override {}
    bool QueryDragCell(Cell*) override { return false; }
    IUiControl* FindControl(const char*) override { return nullptr; }
    IUiControl* GetFocusControl() override { return nullptr; }
    void ShowPage(const char*) override {}
    const char* GetCurrentPage() override { return ""; }
    bool IsPageShown(UiPage) override { return false; }
    void SetGameInput(bool) override {}
    void SetInterfaceShown(bool) override {}
    void GetScreenRectInto(Rect& result) override { result = {0, 0, 1024, 768}; }
    void SetViewSize(int32_t, int32_t) override {}
    void DumpImages(IImageDump&) override {}

private:
    struct Hook {
        HookId id{};
        HookFunction function = nullptr;
        int32_t module_id = kNoModuleId;
        int32_t filter = 0;
        HookOrder order = HookOrder::kEarly;
    };

    static int CallModuleFunction(lua_State* state);

    Dispatcher& dispatcher_;
    lua_State* state_ = nullptr;
    ScriptTable table_;
    Hook hooks_[kMaxHooks];
    int hook_count_ = 0;
    int lua_function_count_ = 0;
    int ui_callback_count_ = 0;
};

/// The client itself, which the factories get first.
class Kernel final : public IClientKernel {
public:
    explicit Kernel(Registry& registry) : registry_(registry) {}

    ChannelLog& Channels() { return channel_log_; }
    SystemLog& System() { return system_log_; }
    void Advance(int32_t elapsed_ms) { time_ += static_cast<uint32_t>(elapsed_ms); }

    IModuleRegistry* GetRegistry() override { return &registry_; }
    IChannelLog* GetChannelLog() override { return &channel_log_; }
    ISystemLog* GetSystemLog() override { return &system_log_; }
    uint32_t GetTime() override { return time_; }
    WindowHandle GetMainWindow() override { return nullptr; }
    int GetRenderFlag() override { return render_flag_; }
    void SetRenderFlag(int flag) override { render_flag_ = flag; }
    int PostEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                  EventParam p4, EventParam p5) override {
        return registry_.PostEventTo(sender, target, event, p1, p2, p3, p4, p5);
    }
    int SendEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                  EventParam p4) override {
        return registry_.SendEventTo(sender, target, event, p1, p2, p3, p4);
    }

private:
    Registry& registry_;
    ChannelLog channel_log_;
    SystemLog system_log_;
    uint32_t time_ = 1000000;
    int render_flag_ = 0;
};

}  // namespace orvandel::msvc_client
