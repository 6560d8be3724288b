/*
 * Runs scripts in a real Lua state and connects them with the modules' hooks and functions. Hooks
 * are kept in one list per id, sorted when they are registered, and `Fire` runs those for a
 * subject until one handles the record. Module functions become Lua globals through a closure that
 * enters the client first, while `CallUiCallback` goes the other way and runs a script's global
 * function. Code that uses the Lua stack here puts it back to its former height, also after an
 * error.
 */
#include "host/services/script_host.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/ui_callback_table.h"
#include "host/client.h"
#include "host/script_value.h"
#include "sdk/client/script_table.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

// Fixes the size of `hooks_`, which does not change afterwards, so references to its lists stay
// valid while hooks run. An id outside it is passed on by `Fire` and dropped by `RegisterHook`.
constexpr size_t kHookIdCount = 64;

/// Calls a module's function as a call of the client, so that what it posts is delivered before the script goes on.
int CallModuleFunction(lua_State* state) {
    // `RegisterLuaFunction` pushes these upvalues in this order: first the client, then the
    // module's function.
    auto& client = *static_cast<Client*>(lua_touserdata(state, lua_upvalueindex(1)));
    const lua_CFunction function = lua_tocfunction(state, lua_upvalueindex(2));
    const int results = client.Call([&] { return function(state); });
    // Lua must not be told of more results than the stack holds. A function that returns 3 with
    // one value on the stack gives 1, and a negative count gives 0.
    return std::clamp(results, 0, lua_gettop(state));
}

}  // namespace

ScriptHost::ScriptHost(Client& client) : Service(client), state_(luaL_newstate(), lua_close), hooks_(kHookIdCount) {
    luaL_openlibs(State());
}

std::string ScriptHost::Run(std::string_view source) const {
    const int base = lua_gettop(State());
    // Either way, what is left above `base` is what to describe: the script's results, or the one
    // error message. If loading fails, nothing is run.
    const bool failed = luaL_loadbuffer(State(), source.data(), source.size(), "=script") != 0 ||
                        lua_pcall(State(), 0, LUA_MULTRET, 0) != 0;
    std::string results;
    // `return 1, 2` on an empty stack leaves values at 1 and 2, and the separator goes before the
    // second only.
    for (int index = base + 1; index <= lua_gettop(State()); ++index) {
        results += (index > base + 1 ? ", " : "") + DescribeLuaValue(State(), index);
    }
    // Comes before the throw, so that a failed script leaves nothing on the stack either.
    lua_settop(State(), base);
    if (failed) throw std::runtime_error(results);
    return results;
}

int ScriptHost::Fire(HookId id, void* record, int32_t subject, void* extra) {
    if (!IsIndexOf(ToNumber(id), hooks_)) return kPassOn;
    const Dispatcher::CallScope call(client_.dispatcher);
    // Stays valid if a hook registers for a new subject, because an unordered map does not move
    // its elements. Hooks added to this same list meanwhile are seen, as the size is read anew
    // each round.
    const std::vector<Hook>& hooks = hooks_[ToNumber(id)].For(subject);
    // A hook may register or remove hooks, so no iterator is held across it.
    for (size_t i = 0; i < hooks.size(); ++i) {  // NOLINT(modernize-loop-convert)
        const Hook& hook = hooks[i];
        // `hook` must not be read after its function has been called: a registration inside it may
        // have moved the vector's storage.
        if ((hook.filter == 0 || hook.filter == subject) && hook.function(record, extra) == kHandled) return kHandled;
    }
    return kPassOn;
}

std::map<HookId, std::set<int32_t>> ScriptHost::HookFilters() const {
    std::map<HookId, std::set<int32_t>> filters;
    for (size_t id = 0; id < hooks_.size(); ++id) {
        // Goes through `all`, the one list that has the hooks of every filter. An id without hooks
        // gets no entry.
        for (const Hook& hook : hooks_[id].all) filters[HookId{static_cast<int32_t>(id)}].insert(hook.filter);
    }
    return filters;
}

int ScriptHost::DrawWindow(DrawKind kind, UiControl& control) {
    control.draw_record.kind = kind;
    // The kind serves as the subject, so a filter here picks a kind of drawing. The cast comes
    // before the pointer turns into `void*`, which forgets the type, as the interface part may lie
    // at another address than the control.
    return Fire(HookId::kWindowMessage, &control.draw_record, ToNumber(kind), static_cast<IUiControl*>(&control));
}

int ScriptHost::Answer(int32_t answer) {
    // A copy, so hooks that change the record do not alter the stored box, which can be answered
    // again. No subject is passed, so only hooks without a filter run.
    DialogAnswer record = last_box_;
    record.answer = answer;
    return Fire(HookId::kDialogAnswer, &record);
}

UiControl& ScriptHost::Control(std::string_view path) {
    // Looks the path up without building a string, which the map's transparent comparison allows.
    // The reference given back stays valid as more controls are made.
    if (const auto found = controls_.find(path); found != controls_.end()) return found->second;
    return controls_.try_emplace(std::string(path), client_.trace, std::string(path)).first->second;
}

void ScriptHost::CallUiCallback(UiCallback id, const char* format, ...) {
    va_list values;
    va_start(values, format);
    const std::vector<ScriptValue> arguments = TakeArguments(format, values);
    va_end(values);

    const char* listed_name = FindUiCallbackName(id);
    // An id 12 without a listed name becomes `Callback12`, and a script can define a global
    // function of that name.
    const std::string name = listed_name ? listed_name : Format("Callback%d", id);
    // The call is traced even if no script defines the function. The arguments are described only
    // while recording.
    if (client_.trace.IsRecording()) client_.trace.Record("UI", name, Verbatim{DescribeArguments(arguments)});

    const int base = lua_gettop(State());
    // One slot more than the arguments, for the function itself: three arguments need four.
    if (lua_checkstack(State(), static_cast<int>(arguments.size()) + 1) == 0) return;
    lua_pushstring(State(), name.c_str());
    // A raw read, so that a metatable on the globals cannot run code or raise an error outside the
    // protected call.
    lua_rawget(State(), LUA_GLOBALSINDEX);
    if (lua_isfunction(State(), -1)) {
        for (const ScriptValue& argument : arguments) PushValue(State(), argument);
        if (lua_pcall(State(), static_cast<int>(arguments.size()), 0, 0) != 0) {
            // A script's error ends up in the trace and is not passed to the module that made the
            // call.
            client_.trace.Record("Script", "Error", lua_tostring(State(), -1));
        }
    }
    lua_settop(State(), base);
}

void ScriptHost::RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                              HookOrder order) {
    Record("RegisterHook", id, filter, order);
    // The request is traced above even when a null function or an unknown id means that it is not
    // kept.
    if (function && IsIndexOf(ToNumber(id), hooks_)) hooks_[ToNumber(id)].Add({function, module_id, filter, order});
}

void ScriptHost::UnregisterHooks(int32_t module_id) {
    Record("UnregisterHooks");
    for (HookList& hooks : hooks_) hooks.Remove(module_id);
}

const std::vector<ScriptHost::Hook>& ScriptHost::HookList::For(int32_t subject) const {
    const auto found = by_subject.find(subject);
    // Subject 0 ends here as well, since `Add` makes no list for filter 0.
    return found != by_subject.end() ? found->second : unfiltered;
}

void ScriptHost::HookList::Add(const Hook& hook) {
    // A new subject starts from the hooks that take any subject, or it would miss those registered
    // earlier. With A unfiltered and B added for subject 5, the list of 5 starts as A and becomes
    // A, B, while `unfiltered` stays A.
    if (hook.filter != 0 && !by_subject.contains(hook.filter)) by_subject.emplace(hook.filter, unfiltered);
    const auto insert = [&](std::vector<Hook>& hooks) {
        // Inserts after hooks of equal order, so those run in the order of their registration.
        hooks.insert(std::ranges::upper_bound(hooks, hook.order, {}, &Hook::order), hook);
    };
    insert(all);
    if (hook.filter == 0) insert(unfiltered);
    for (auto& [subject, hooks] : by_subject) {
        if (hook.filter == 0 || hook.filter == subject) insert(hooks);
    }
}

void ScriptHost::HookList::Remove(int32_t module_id) {
    const auto of_module = [&](const Hook& hook) { return hook.module_id == module_id; };
    std::erase_if(all, of_module);
    std::erase_if(unfiltered, of_module);
    // A list may become empty here but keeps its entry.
    for (auto& [subject, hooks] : by_subject) std::erase_if(hooks, of_module);
}

void ScriptHost::RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t /*module_id*/) {
    Record("RegisterLuaFunction", name);
    if (!name || !function) return;
    // Registering a name again replaces the global function below but lists the name once.
    if (std::ranges::count(function_names_, name) == 0) function_names_.emplace_back(name);
    lua_pushlightuserdata(State(), &client_);
    lua_pushcfunction(State(), function);
    lua_pushcclosure(State(), CallModuleFunction, 2);
    lua_setglobal(State(), name);
}

IScriptTable* ScriptHost::GetScriptTable() {
    return client_.Find(keys::kScriptTable);
}

void ScriptHost::ShowMessageBox(const MessageBoxRequest& box) {
    Record("ShowMessageBox", box.text, box.caption, box.style, box.ui_code, box.dialog_code, box.cell, box.value);
    // Starts a fresh record, from which `Answer` makes its copy and fills in the answer.
    last_box_ = {.style = box.style, .dialog_code = box.dialog_code, .cell = box.cell, .value = box.value};
}

void ScriptHost::CallPanelFunction(const char* name, int32_t first, int32_t second, int32_t third) {
    Record("CallPanelFunction", name, first, second, third);
}

bool ScriptHost::QueryDragCell(Cell* cell) {
    // Leaves `*cell` as it was when nothing is dragged.
    if (dragged_cell) *cell = *dragged_cell;
    return dragged_cell.has_value();
}

IUiControl* ScriptHost::FindControl(const char* path) {
    // Unless `only_known_controls` is set, asking for an unknown path creates the control, and so
    // makes it known from then on.
    return !path || (only_known_controls && !controls_.contains(path)) ? nullptr : &Control(path);
}

void ScriptHost::ShowPage(const char* name) {
    Record("ShowPage", name);
    current_page = TextOrEmpty(name);
}

}  // namespace orvandel::host
