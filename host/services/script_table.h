/*
 * Offers Lua table access as a service of the host, by text key for fields and by 32-bit index for
 * array elements. The table functions take the Lua state to work in from the caller, while
 * GetLuaState, RunScript and GetTopKind are given none.
 */
#pragma once

#include "host/service.h"
#include "sdk/client/script_table.h"

namespace orvandel::host {

/// Reads and writes real Lua tables, past their metatables. What is no table is left alone.
class ScriptTable final : public Service, public IScriptTable {
public:
    using Service::Service;

    void SetIntField(lua_State* state, const char* key, int32_t value, int table) override;
    void SetBoolField(lua_State* state, const char* key, bool value, int table) override;
    void SetStringField(lua_State* state, const char* key, const char* value, int table) override;
    void SetFunctionField(lua_State* state, const char* key, int (*function)(lua_State*), int table) override;
    void SetIndexNumber(lua_State* state, int32_t index, double value, int table) override;
    void SetArrayText(lua_State* state, int32_t index, const char* value, int table) override;
    void FillFromGlobal(lua_State* state, const char* name, const char* key_prefix, int table) override;
    int32_t GetIntField(lua_State* state, const char* key, int table) override;
    // The text goes into the caller's buffer, and nothing is returned to tell of a missing field.
    void GetStringField(lua_State* state, const char* key, char* buffer, int size, int table) override;
    lua_State* GetLuaState() override;
    int RunScript(const char* script) override;
    ScriptValueKind GetTopKind() override;
};

}  // namespace orvandel::host
