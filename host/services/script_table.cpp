/*
 * Reads and writes fields of Lua tables for modules, and runs scripts in the state that
 * `ScriptHost` owns. The field methods work through `TableOnTop`, which brings the wanted table to
 * the top and cuts the stack back when it goes out of scope. Callers can therefore keep using
 * their own stack indices across these calls.
 */
#include "host/services/script_table.h"

#include <lua.hpp>

#include "framework/lua_call.h"
#include "host/client.h"
#include "host/services/script_host.h"

namespace orvandel::host {
namespace {

/// Puts a table of the stack on top for as long as it lives, and then leaves the stack as it was.
class TableOnTop : public LuaCall {
public:
    // The height is taken before anything is pushed, since it is what the destructor goes back to.
    TableOnTop(lua_State* state, int table) : LuaCall(state), base_(Count()) {
        lua_checkstack(state, 8);
        // Resolves a relative index such as -1 while the caller's stack is still unchanged. If
        // there is no table at the index, an empty one takes its place: writes to it are lost with
        // it, and reads find nil.
        IsTable(table) ? lua_pushvalue(state, table) : lua_newtable(state);
    }
    ~TableOnTop() { lua_settop(State(), base_); }
    // A copy would cut the stack back a second time.
    TableOnTop(const TableOnTop&) = delete;
    TableOnTop& operator=(const TableOnTop&) = delete;

    void PushField(const char* key) {
        Push(key);
        // The pushed key is on top, so the table is at -2. The value replaces the key, and no
        // metamethod runs.
        lua_rawget(State(), -2);
    }

private:
    int base_;
};

bool IsArrayOnTop(lua_State* state) {
    size_t entries = 0;
    // `lua_next` needs the previous key on top, so each round pops just the value. At the end it
    // removes the key itself, which leaves the table on top again.
    for (lua_pushnil(state); lua_next(state, -2) != 0; lua_pop(state, 1)) ++entries;
    // A table of three list items has 3 entries and length 3, so it is an array. Two items and a
    // named field give 3 against 2, so it is not, and neither is an empty table.
    return entries > 0 && entries == lua_objlen(state, -1);
}

}  // namespace

void ScriptTable::SetIntField(lua_State* state, const char* key, int32_t value, int table) {
    // The temporary lives until the end of the statement, so the stack is restored only after the
    // field is set.
    TableOnTop(state, table).SetField(key, value);
}

void ScriptTable::SetBoolField(lua_State* state, const char* key, bool value, int table) {
    TableOnTop(state, table).SetField(key, value);
}

void ScriptTable::SetStringField(lua_State* state, const char* key, const char* value, int table) {
    TableOnTop(state, table).SetField(key, value);
}

void ScriptTable::SetFunctionField(lua_State* state, const char* key, int (*function)(lua_State*), int table) {
    const TableOnTop target(state, table);
    lua_pushstring(state, key);
    lua_pushcfunction(state, function);
    // Key and function lie above the table, which puts it at -3. Both are popped.
    lua_rawset(state, -3);
}

void ScriptTable::SetIndexNumber(lua_State* state, int32_t index, double value, int table) {
    TableOnTop(state, table).SetField(index, value);
}

void ScriptTable::SetArrayText(lua_State* state, int32_t index, const char* value, int table) {
    TableOnTop(state, table).SetField(index, value);
}

void ScriptTable::FillFromGlobal(lua_State* state, const char* name, const char* key_prefix, int table) {
    TableOnTop target(state, table);
    // An absolute index, because the pushes below shift what a relative one means.
    const int target_index = target.Count();
    target.Push(name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    // A global that is missing or not a table adds nothing; the destructor clears the stack.
    if (!target.IsTable(-1)) return;
    for (lua_pushnil(state); lua_next(state, -2) != 0; lua_pop(state, 1)) {
        // Takes string keys only: `lua_tostring` would turn a number key into a string in place
        // and so confuse `lua_next`. `continue` still pops the value, as that is the loop's step.
        if (lua_type(state, -2) != LUA_TSTRING) continue;
        // The prefix "Item" and the key "Count" give "ItemCount". The original key stays on the
        // stack for the next round.
        target.Push(std::string(TextOrEmpty(key_prefix)) + lua_tostring(state, -2));
        lua_pushvalue(state, -2);
        lua_rawset(state, target_index);
    }
}

int32_t ScriptTable::GetIntField(lua_State* state, const char* key, int table) {
    TableOnTop source(state, table);
    source.PushField(key);
    // The number is read before the destructor drops the value from the stack.
    return source.Int(-1);
}

void ScriptTable::GetStringField(lua_State* state, const char* key, char* buffer, int size, int table) {
    TableOnTop source(state, table);
    source.PushField(key);
    // Lua owns the text, so it is copied out while the value is still on the stack.
    CopyText(buffer, size, TextOrEmpty(source.Text(-1)));
}

lua_State* ScriptTable::GetLuaState() {
    return client_.Get<ScriptHost>().State();
}

int ScriptTable::RunScript(const char* script) {
    lua_State* state = GetLuaState();
    if (!script) return kScriptFailed;
    if (luaL_loadstring(state, script) == 0 && lua_pcall(state, 0, 0, 0) == 0) return 0;
    // Loading and running both leave exactly one error message when they fail, so one pop is
    // enough for either. A run that succeeds leaves nothing, as no results are asked for.
    lua_pop(state, 1);
    return kScriptFailed;
}

ScriptValueKind ScriptTable::GetTopKind() {
    lua_State* state = GetLuaState();
    // The two slots are for the key and value that `IsArrayOnTop` has on the stack while it
    // counts.
    if (lua_gettop(state) == 0 || lua_checkstack(state, 2) == 0) return ScriptValueKind::kNone;
    switch (lua_type(state, -1)) {
        case LUA_TNUMBER: return ScriptValueKind::kNumber;
        case LUA_TSTRING: return ScriptValueKind::kString;
        case LUA_TFUNCTION: return ScriptValueKind::kFunction;
        case LUA_TTABLE: return IsArrayOnTop(state) ? ScriptValueKind::kArray : ScriptValueKind::kTable;
        // Also covers nil, booleans and userdata, which therefore look the same as an empty stack.
        default: return ScriptValueKind::kNone;
    }
}

}  // namespace orvandel::host
