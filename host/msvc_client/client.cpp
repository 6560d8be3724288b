#include "host/msvc_client/client.h"

#include "sdk/ids/events.h"

extern "C" {
#include "lua.h"
}

namespace orvandel::msvc_client {
namespace {

bool Matches(EventId row, EventId event) {
    return (row.type == 0 || row.type == event.type) && (row.subtype == 0 || row.subtype == event.subtype);
}

HostEvent EventOf(EventId id, EventParam p1, EventParam p2, EventParam p3, EventParam p4, EventParam p5 = {}) {
    HostEvent event;
    event.id = id;
    event.p1 = p1;
    event.p2 = p2;
    event.p3 = p3;
    event.p4 = p4;
    event.p5 = p5;
    return event;
}

void* LuaAllocate(void*, void* block, size_t, size_t size) {
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    return Reallocate(block, size);
}

/// Puts the table at a stack index on top, or a new one when there is none, and leaves the stack as it was when it
/// ends.
class TableOnTop {
public:
    TableOnTop(lua_State* state, int table) : state_(state), base_(lua_gettop(state)) {
        lua_checkstack(state, 8);
        if (lua_type(state, table) == LUA_TTABLE) {
            lua_pushvalue(state, table);
        } else {
            lua_createtable(state, 0, 0);
        }
    }
    ~TableOnTop() { lua_settop(state_, base_); }
    TableOnTop(const TableOnTop&) = delete;
    TableOnTop& operator=(const TableOnTop&) = delete;

    /// Sets the field to the value on top of the stack, which it takes.
    void SetField(const char* key) {
        lua_pushstring(state_, key ? key : "");
        lua_insert(state_, -2);
        lua_rawset(state_, -3);
    }
    void SetIndex(int32_t index) {
        lua_pushinteger(state_, index);
        lua_insert(state_, -2);
        lua_rawset(state_, -3);
    }
    /// Pushes the field's value.
    void PushField(const char* key) {
        lua_pushstring(state_, key ? key : "");
        lua_rawget(state_, -2);
    }

private:
    lua_State* state_;
    int base_;
};

/// A number of a script as an int32: 0 for what is not a number or is NaN, and the nearest end for what lies beyond.
int32_t IntOf(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TNUMBER) return 0;
    const lua_Number number = lua_tonumber(state, index);
    if (!(number == number)) return 0;
    if (number <= -2147483648.0) return INT32_MIN;
    if (number >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(number);
}

/// Gives Lua the text of a script in one piece.
struct ScriptReader {
    const char* text;
    size_t length;

    static const char* Read(lua_State*, void* data, size_t* size) {
        auto* reader = static_cast<ScriptReader*>(data);
        *size = reader->length;
        reader->length = 0;
        return *size ? reader->text : nullptr;
    }
};

}  // namespace

void Dispatcher::AddListener(EventId event, int32_t module_id, IEventListener* listener) {
    if (!listener || row_count_ == kMaxRows) return;
    rows_[row_count_++] = {event, module_id, listener};
}

void Dispatcher::RemoveListener(EventId event, int32_t module_id) {
    for (int i = 0; i < row_count_; ++i) {
        if (rows_[i].module_id != module_id || !(rows_[i].event == event)) continue;
        for (int j = i + 1; j < row_count_; ++j) rows_[j - 1] = rows_[j];
        --row_count_;
        return;
    }
}

const Dispatcher::Row* Dispatcher::NextListener(EventId event, int32_t after, int32_t target) const {
    const Row* next = nullptr;
    for (int i = 0; i < row_count_; ++i) {
        const Row& row = rows_[i];
        if (row.module_id <= after || !Matches(row.event, event)) continue;
        if (target != kEveryListener && row.module_id != target) continue;
        if (!next || row.module_id < next->module_id) next = &row;
    }
    return next;
}

int Dispatcher::Send(const HostEvent& event, int32_t /*sender*/, int32_t target) {
    EnterCall();
    int result = 0;
    // A handler may add or remove listeners, so the next one is looked up afresh each time.
    for (const Row* row = NextListener(event.id, kNoModuleId, target); row;) {
        const int32_t module_id = row->module_id;
        const int answer = row->listener->OnEvent(&event);
        if (EndsDelivery(answer)) result = answer;
        // Both card panels claim the safe lock's state, and both need it.
        if (EndsDelivery(answer) && !(event.id == events::kSafeLockState)) break;
        row = NextListener(event.id, module_id, target);
    }
    LeaveCall();
    return result;
}

int Dispatcher::Post(const HostEvent& event, int32_t sender, int32_t target) {
    if (posted_count_ < kMaxSeen) posted_[posted_count_++] = {sender, target, event};
    if (queued_count_ == kMaxQueued) return kNoHost;
    queued_[queued_count_++] = {sender, target, event};
    if (depth_ == 0) {
        EnterCall();
        LeaveCall();
    }
    return 0;
}

void Dispatcher::LeaveCall() {
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // What is delivered here may post again: that is delivered in the same round.
    for (int next = 0; next < queued_count_; ++next) {
        const SentEvent queued = queued_[next];
        Send(queued.event, queued.sender, queued.target);
    }
    queued_count_ = 0;
    --depth_;
}

int Dispatcher::RowCount() const {
    return row_count_;
}

int Dispatcher::RowsOf(int32_t module_id) const {
    int count = 0;
    for (int i = 0; i < row_count_; ++i) count += rows_[i].module_id == module_id ? 1 : 0;
    return count;
}

void Registry::Add(const char* key, IModule* module) {
    if (count_ < kMaxEntries) entries_[count_++] = {key, module};
}

void Registry::Remove(IModule* module) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].module != module) entries_[kept++] = entries_[i];
    }
    count_ = kept;
}

IModule* Registry::FindModule(const char* key) {
    for (int i = 0; i < count_; ++i) {
        if (SameText(entries_[i].key, key)) return entries_[i].module;
    }
    return nullptr;
}

int Registry::PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                        EventParam p5) {
    return dispatcher_.Post(EventOf(event, p1, p2, p3, p4, p5), sender);
}

int Registry::SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
    return dispatcher_.Send(EventOf(event, p1, p2, p3, p4), sender);
}

int Registry::PostEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4, EventParam p5) {
    return dispatcher_.Post(EventOf(event, p1, p2, p3, p4, p5), sender, target);
}

int Registry::SendEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) {
    return dispatcher_.Send(EventOf(event, p1, p2, p3, p4), sender, target);
}

int Registry::SendSizedEvent(int32_t sender, int32_t target, EventId event, uint32_t body_size, EventParam p1,
                             EventParam p2, EventParam p3, EventParam p4) {
    HostEvent sized = EventOf(event, p1, p2, p3, p4);
    sized.body_size = body_size;
    return dispatcher_.Send(sized, sender, target);
}

int Registry::ChangeState(const char* name) {
    if (!name) return -1;
    CopyText(state_, sizeof state_, name);
    return 0;
}

void ModuleManager::Adopt(const ModuleRecord& record) {
    if (count_ == kMaxModules) return;
    ModuleRecord& adopted = modules_[count_];
    adopted = record;
    adopted.module->SetId(kFirstModuleId + count_);
    ++count_;
    registry_.Add(adopted.key, adopted.module);
    if (adopted.listener) adopted.listener->Subscribe(&dispatcher_);
}

void ModuleManager::Update(int32_t elapsed_ms, int* results) {
    for (int i = 0; i < count_; ++i) {
        if (!modules_[i].updated) continue;
        dispatcher_.EnterCall();
        results[i] = modules_[i].updated->Update(elapsed_ms);
        dispatcher_.LeaveCall();
    }
}

int ModuleManager::ReleaseModule(const char* name, int32_t module_id) {
    for (int i = 0; i < count_; ++i) {
        ModuleRecord& record = modules_[i];
        if (!record.module || record.module->GetId() != module_id) continue;
        if (!SameText(name, record.key)) ++misnamed_;
        if (record.listener) record.listener->Unsubscribe(&dispatcher_);
        registry_.Remove(record.module);
        if (released_ < kMaxModules) released_keys_[released_++] = record.key;
        IModule* module = record.module;
        record = {};
        module->Destroy();
        return 0;
    }
    return -1;
}

void ChannelLog::Write(const char* channel, const char* format, ...) {
    text_.Append(channel ? channel : "");
    text_.Append(": ");
    va_list values;
    va_start(values, format);
    text_.AppendFormat(format, values);
    va_end(values);
    text_.Append("\n");
}

void SystemLog::Write(LogLevel level, const char* file, int line, const char* format, ...) {
    char place[300];
    FormatInto(place, sizeof place, "%d %s:%d: ", static_cast<int>(level), file ? file : "", line);
    text_.Append(place);
    va_list values;
    va_start(values, format);
    text_.AppendFormat(format, values);
    va_end(values);
    text_.Append("\n");
}

void ScriptTable::SetIntField(lua_State* state, const char* key, int32_t value, int table) {
    TableOnTop target(state, table);
    lua_pushinteger(state, value);
    target.SetField(key);
}

void ScriptTable::SetBoolField(lua_State* state, const char* key, bool value, int table) {
    TableOnTop target(state, table);
    lua_pushboolean(state, value ? 1 : 0);
    target.SetField(key);
}

void ScriptTable::SetStringField(lua_State* state, const char* key, const char* value, int table) {
    TableOnTop target(state, table);
    lua_pushstring(state, value ? value : "");
    target.SetField(key);
}

void ScriptTable::SetFunctionField(lua_State* state, const char* key, int (*function)(lua_State*), int table) {
    TableOnTop target(state, table);
    lua_pushcclosure(state, function, 0);
    target.SetField(key);
}

void ScriptTable::SetIndexNumber(lua_State* state, int32_t index, double value, int table) {
    TableOnTop target(state, table);
    lua_pushnumber(state, value);
    target.SetIndex(index);
}

void ScriptTable::SetArrayText(lua_State* state, int32_t index, const char* value, int table) {
    TableOnTop target(state, table);
    lua_pushstring(state, value ? value : "");
    target.SetIndex(index);
}

void ScriptTable::FillFromGlobal(lua_State* state, const char* name, const char* key_prefix, int table) {
    TableOnTop target(state, table);
    const int target_at = lua_gettop(state);
    lua_getfield(state, LUA_GLOBALSINDEX, name ? name : "");
    if (lua_type(state, -1) != LUA_TTABLE) return;
    for (lua_pushnil(state); lua_next(state, -2) != 0; lua_settop(state, -2)) {
        if (lua_type(state, -2) != LUA_TSTRING) continue;
        lua_pushstring(state, key_prefix ? key_prefix : "");
        lua_pushvalue(state, -3);
        lua_concat(state, 2);
        lua_pushvalue(state, -2);
        lua_rawset(state, target_at);
    }
}

int32_t ScriptTable::GetIntField(lua_State* state, const char* key, int table) {
    TableOnTop source(state, table);
    source.PushField(key);
    return IntOf(state, -1);
}

void ScriptTable::GetStringField(lua_State* state, const char* key, char* buffer, int size, int table) {
    TableOnTop source(state, table);
    source.PushField(key);
    const char* text = lua_type(state, -1) == LUA_TSTRING ? lua_tolstring(state, -1, nullptr) : "";
    if (size > 0) CopyText(buffer, static_cast<size_t>(size), text);
}

int ScriptTable::RunScript(const char* script) {
    if (!script || !state_) return kScriptFailed;
    ScriptReader reader{script, TextLength(script)};
    if (lua_load(state_, ScriptReader::Read, &reader, "script") == 0 && lua_pcall(state_, 0, 0, 0) == 0) return 0;
    lua_settop(state_, -2);
    return kScriptFailed;
}

ScriptValueKind ScriptTable::GetTopKind() {
    if (!state_ || lua_gettop(state_) == 0 || lua_checkstack(state_, 2) == 0) return ScriptValueKind::kNone;
    switch (lua_type(state_, -1)) {
        case LUA_TNUMBER: return ScriptValueKind::kNumber;
        case LUA_TSTRING: return ScriptValueKind::kString;
        case LUA_TFUNCTION: return ScriptValueKind::kFunction;
        case LUA_TTABLE: {
            size_t entries = 0;
            for (lua_pushnil(state_); lua_next(state_, -2) != 0; lua_settop(state_, -2)) ++entries;
            return entries > 0 && entries == lua_objlen(state_, -1) ? ScriptValueKind::kArray : ScriptValueKind::kTable;
        }
        default: return ScriptValueKind::kNone;
    }
}

bool ScriptHost::Open() {
    state_ = lua_newstate(LuaAllocate, nullptr);
    table_.SetState(state_);
    return state_ != nullptr;
}

int ScriptHost::RunHooks(HookId id, int32_t subject, void* record, void* extra) {
    dispatcher_.EnterCall();
    int result = 0;
    constexpr HookOrder kOrders[] = {HookOrder::kEarly, HookOrder::kLate};
    for (const HookOrder order : kOrders) {
        for (int i = 0; i < hook_count_ && result != kHandled; ++i) {
            const Hook& hook = hooks_[i];
            if (hook.id != id || hook.order != order || (hook.filter != 0 && hook.filter != subject)) continue;
            result = hook.function(record, extra) == kHandled ? kHandled : 0;
        }
    }
    dispatcher_.LeaveCall();
    return result;
}

int ScriptHost::HookCountOf(HookId id) const {
    int count = 0;
    for (int i = 0; i < hook_count_; ++i) count += hooks_[i].id == id ? 1 : 0;
    return count;
}

bool ScriptHost::CallLua(const char* name, int argument) {
    lua_getfield(state_, LUA_GLOBALSINDEX, name);
    if (lua_type(state_, -1) != LUA_TFUNCTION) {
        lua_settop(state_, -2);
        return false;
    }
    lua_pushinteger(state_, argument);
    if (lua_pcall(state_, 1, 1, 0) != 0) {
        lua_settop(state_, -2);
        return false;
    }
    return true;
}

void ScriptHost::CallUiCallback(UiCallback, const char*, ...) {
    ++ui_callback_count_;
}

void ScriptHost::RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                              HookOrder order) {
    if (!function || hook_count_ == kMaxHooks) return;
    hooks_[hook_count_++] = {id, function, module_id, filter, order};
}

void ScriptHost::UnregisterHooks(int32_t module_id) {
    int kept = 0;
    for (int i = 0; i < hook_count_; ++i) {
        if (hooks_[i].module_id != module_id) hooks_[kept++] = hooks_[i];
    }
    hook_count_ = kept;
}

void ScriptHost::RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t /*module_id*/) {
    if (!name || !function || !state_) return;
    lua_pushlightuserdata(state_, this);
    lua_pushcclosure(state_, function, 0);
    lua_pushcclosure(state_, CallModuleFunction, 2);
    lua_setfield(state_, LUA_GLOBALSINDEX, name);
    ++lua_function_count_;
}

/// A module's function, called as a call into the libraries: what it posts is delivered when it returns.
int ScriptHost::CallModuleFunction(lua_State* state) {
    auto* host = static_cast<ScriptHost*>(lua_touserdata(state, lua_upvalueindex(1)));
    const lua_CFunction function = lua_tocfunction(state, lua_upvalueindex(2));
    host->dispatcher_.EnterCall();
    const int results = function(state);
    host->dispatcher_.LeaveCall();
    return results;
}

}  // namespace orvandel::msvc_client
