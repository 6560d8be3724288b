#include "support/variant/variant.h"

#include <lua.hpp>

#include <algorithm>
#include <new>
#include <optional>

#include "framework/format.h"
#include "framework/log.h"
#include "framework/numbers.h"

namespace orvandel::support {
namespace {

constexpr char kSource[] = ".\\variant";
/// Deeper tables are not read. Each level holds a key and a value on the Lua stack.
constexpr size_t kMaxDepth = 100;
constexpr int kSlotsPerLevel = 3;
constexpr size_t kMaxKeyBytes = 255;

/// Null when the kind has no class, or when there is no memory for it.
std::unique_ptr<CVar> MakeVar(ScriptValueKind kind, const char* name) {
    switch (kind) {
        case ScriptValueKind::kNumber: return std::unique_ptr<CVar>(new (std::nothrow) CVarFloat(name));
        case ScriptValueKind::kString: return std::unique_ptr<CVar>(new (std::nothrow) CVarString(name));
        case ScriptValueKind::kArray: return std::unique_ptr<CVar>(new (std::nothrow) CVarArray(name));
        case ScriptValueKind::kTable: return std::unique_ptr<CVar>(new (std::nothrow) CVarTable(name));
        case ScriptValueKind::kFunction: return std::unique_ptr<CVar>(new (std::nothrow) CVarFunc(name));
        default: return nullptr;
    }
}

/// Globals are read and written past any metatable, so that no script's metamethod runs or raises an error here.
void PushGlobal(lua_State* state, const std::string& name) {
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, LUA_GLOBALSINDEX);
}

/// Stores the value on the top of the stack under the name, and pops it.
void PopIntoGlobal(lua_State* state, const std::string& name) {
    lua_pushlstring(state, name.data(), name.size());
    lua_insert(state, -2);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

/// A nested value cannot be written back: it would find no table of its own on the stack.
bool IsWrittenBack(const CVar& child) {
    return child.GetType() == VAR_FLOAT || child.GetType() == VAR_STRING;
}

/// The child's name from the key below the value on the top of the stack; nothing for a key of another type.
std::optional<std::string> KeyName(lua_State* state) {
    if (lua_type(state, -2) == LUA_TNUMBER) return Format("%d", Saturate<int32_t>(lua_tonumber(state, -2)));
    if (lua_type(state, -2) != LUA_TSTRING) return std::nullopt;
    size_t length = 0;
    const char* text = lua_tolstring(state, -2, &length);
    return std::string(text, std::min(length, kMaxKeyBytes));
}

/// Whether the table on the top of the stack can be read below the open ones; if so, it is open now.
bool OpenTable(lua_State* state, std::vector<const void*>& open) {
    if (!lua_istable(state, -1) || open.size() >= kMaxDepth || !lua_checkstack(state, kSlotsPerLevel)) return false;
    const void* table = lua_topointer(state, -1);
    if (std::ranges::find(open, table) != open.end()) return false;
    open.push_back(table);
    return true;
}

}  // namespace

CVar::CVar(const char* name) : name_(name ? name : "") {}

void CVar::LoadGlobal(IScriptTable& script) {
    lua_State* state = script.GetLuaState();
    if (!state || !lua_checkstack(state, kSlotsPerLevel)) {
        SetError(true);
        return;
    }
    PushGlobal(state, name_);
    ReadStack(script);
    lua_pop(state, 1);
}

void CVar::ReadStack(IScriptTable& script) {
    OpenTables open;
    ReadValue(script, open);
}

void CVar::StoreScalar(IScriptTable& script, int (*test)(lua_State*, int)) {
    lua_State* state = script.GetLuaState();
    if (!state || !lua_checkstack(state, kSlotsPerLevel)) {
        SetError(true);
        return;
    }
    PushGlobal(state, name_);
    const bool fits = test(state, -1) != 0;
    lua_pop(state, 1);
    SetError(!fits);
    if (!fits) return;
    PushStack(script);
    PopIntoGlobal(state, name_);
}

void CVar::StoreChildren(IScriptTable& script) {
    lua_State* state = script.GetLuaState();
    if (!state || !lua_checkstack(state, kSlotsPerLevel)) {
        SetError(true);
        return;
    }
    PushGlobal(state, name_);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        SetError(true);
        return;
    }
    // Writing sets the flag where it skips a child, and that is the flag the caller sees.
    SetError(false);
    PushStack(script);
    PopIntoGlobal(state, name_);
}

int32_t CVar::GetInt() const {
    if (GetType() != VAR_FLOAT) {
        ReportAssert("GetType() == VAR_FLOAT", kSource, 27);
        return 0;
    }
    return Saturate<int32_t>(static_cast<const CVarFloat*>(this)->Value());
}

const char* CVar::GetString() const {
    if (GetType() != VAR_STRING) {
        ReportAssert("GetType() == VAR_STRING", kSource, 45);
        return "";
    }
    return static_cast<const CVarString*>(this)->Value().c_str();
}

const CVar* CVar::GetAt(int32_t index) const {
    if (GetType() != VAR_ARRAY) {
        ReportAssert("GetType() == VAR_ARRAY", kSource, 51);
        return nullptr;
    }
    const auto& elements = static_cast<const CVarArray*>(this)->Elements();
    return IsIndexOf(index, elements) ? elements[static_cast<size_t>(index)].get() : nullptr;
}

int32_t CVar::GetCount() const {
    if (GetType() != VAR_ARRAY) return 0;
    return static_cast<int32_t>(static_cast<const CVarArray*>(this)->Elements().size());
}

const CVar* CVar::GetField(std::string_view name) const {
    if (GetType() != VAR_TABLE) ReportAssert("GetType() == VAR_TABLE", kSource, 57);
    return Find(name);
}

const CVar* CVar::Find(std::string_view name) const {
    if (GetType() != VAR_TABLE) return nullptr;
    const auto& fields = static_cast<const CVarTable*>(this)->Fields();
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : found->second.get();
}

void CVarFloat::ReadValue(IScriptTable& script, OpenTables& /*open*/) {
    lua_State* state = script.GetLuaState();
    const bool fits = lua_isnumber(state, -1) != 0;
    if (fits) value_ = lua_tonumber(state, -1);
    SetError(!fits);
}

void CVarFloat::StoreGlobal(IScriptTable& script) {
    StoreScalar(script, lua_isnumber);
}

void CVarFloat::PushStack(IScriptTable& script) {
    lua_pushnumber(script.GetLuaState(), value_);
}

void CVarString::ReadValue(IScriptTable& script, OpenTables& /*open*/) {
    lua_State* state = script.GetLuaState();
    const bool fits = lua_isstring(state, -1) != 0;
    if (fits) {
        // A copy, since converting a number in place would change the script's value under a traversal.
        lua_pushvalue(state, -1);
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        value_.assign(text, length);
        lua_pop(state, 1);
    }
    SetError(!fits);
}

void CVarString::StoreGlobal(IScriptTable& script) {
    StoreScalar(script, lua_isstring);
}

void CVarString::PushStack(IScriptTable& script) {
    lua_pushlstring(script.GetLuaState(), value_.data(), value_.size());
}

void CVarFunc::ReadValue(IScriptTable& /*script*/, OpenTables& /*open*/) {
    SetError(false);
}

void CVarFunc::StoreGlobal(IScriptTable& /*script*/) {
    ReportAssert("0", kSource, 235);
}

void CVarFunc::PushStack(IScriptTable& /*script*/) {
    ReportAssert("0", kSource, 251);
}

void CVarArray::LoadGlobal(IScriptTable& script) {
    elements_.clear();
    CVar::LoadGlobal(script);
}

void CVarArray::ReadValue(IScriptTable& script, OpenTables& open) {
    lua_State* state = script.GetLuaState();
    if (!OpenTable(state, open)) {
        SetError(true);
        return;
    }
    SetError(false);
    for (int32_t number = 1;; ++number) {
        lua_rawgeti(state, -1, number);
        const ScriptValueKind kind = script.GetTopKind();
        if (kind == ScriptValueKind::kNone) break;
        // A kind that no class mirrors is a fault of the element; a failed allocation only loses it.
        if (kind < ScriptValueKind::kNone || kind > ScriptValueKind::kFunction) SetError(true);
        if (std::unique_ptr<CVar> child = MakeVar(kind, Format("%d", number).c_str())) {
            child->ReadValue(script, open);
            if (child->HasError() || kind == ScriptValueKind::kFunction) SetError(true);
            elements_.push_back(std::move(child));
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    open.pop_back();
}

void CVarArray::PushStack(IScriptTable& script) {
    lua_State* state = script.GetLuaState();
    if (!lua_istable(state, -1) || !lua_checkstack(state, kSlotsPerLevel)) {
        SetError(true);
        return;
    }
    for (size_t at = 0; at < elements_.size(); ++at) {
        CVar& child = *elements_[at];
        if (!IsWrittenBack(child)) {
            SetError(true);
            continue;
        }
        child.PushStack(script);
        lua_rawseti(state, -2, static_cast<int>(at + 1));
    }
}

void CVarTable::LoadGlobal(IScriptTable& script) {
    fields_.clear();
    CVar::LoadGlobal(script);
}

void CVarTable::ReadValue(IScriptTable& script, OpenTables& open) {
    lua_State* state = script.GetLuaState();
    if (!OpenTable(state, open)) {
        SetError(true);
        return;
    }
    SetError(false);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        const std::optional<std::string> name = KeyName(state);
        if (!name) {
            SetError(true);
            lua_pop(state, 2);
            break;
        }
        if (std::unique_ptr<CVar> child = MakeVar(script.GetTopKind(), name->c_str())) {
            child->ReadValue(script, open);
            if (child->HasError()) SetError(true);
            fields_.insert_or_assign(*name, std::move(child));
        }
        lua_pop(state, 1);
    }
    open.pop_back();
}

void CVarTable::PushStack(IScriptTable& script) {
    lua_State* state = script.GetLuaState();
    if (!lua_istable(state, -1) || !lua_checkstack(state, kSlotsPerLevel)) {
        SetError(true);
        return;
    }
    for (const auto& [name, child] : fields_) {
        if (!IsWrittenBack(*child)) {
            SetError(true);
            continue;
        }
        lua_pushlstring(state, name.data(), name.size());
        child->PushStack(script);
        lua_rawset(state, -3);
    }
}

bool LoadVarFromScript(CVar& var, const char* script, IScriptTable* script_table) {
    if (!script_table || script_table->RunScript(script) == IScriptTable::kScriptFailed) {
        ReportAssert("0", kSource, 643);
        return false;
    }
    var.LoadGlobal(*script_table);
    return true;
}

}  // namespace orvandel::support
