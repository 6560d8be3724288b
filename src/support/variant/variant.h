#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/client/script_table.h"

struct lua_State;

// A snapshot of one Lua global of the UI scripts, with everything below it, as a tree of typed values.
//
//     support::CVarTable zones("ZoneList");
//     if (support::LoadVarFromScript(zones, script, script_table))
//         for (int i = 0; const support::CVar* zone = zones.GetField("zones")->GetAt(i); ++i) ...
//
// Reading never stops on a value of the wrong kind: it sets the error flag (a child's flag reaches its parents) and
// goes on. Writing back changes existing globals only, and only their numbers and texts.
namespace orvandel::support {

/// The kinds keep the names that the scripts' authors know them by.
// NOLINTNEXTLINE(readability-identifier-naming)
enum VarType : int32_t { VAR_FLOAT = 1, VAR_STRING = 2, VAR_ARRAY = 3, VAR_TABLE = 4, VAR_FUNC = 5 };

class CVar {
public:
    /// A null name is an empty one.
    explicit CVar(const char* name);
    virtual ~CVar() = default;
    CVar(const CVar&) = delete;
    CVar& operator=(const CVar&) = delete;

    virtual VarType GetType() const = 0;
    /// Reads the global of this variant's name.
    virtual void LoadGlobal(IScriptTable& script);
    /// Writes this value into the existing global of its name, which must be of the same kind.
    virtual void StoreGlobal(IScriptTable& script) = 0;
    /// Reads the value on the top of the stack, and leaves it there.
    void ReadStack(IScriptTable& script);
    /// Pushes a number or a text; writes a table's or an array's children into the table on the top of the stack.
    virtual void PushStack(IScriptTable& script) = 0;

    const std::string& GetName() const { return name_; }
    /// Whether the last read or write met a value of the wrong kind.
    bool HasError() const { return error_; }

    // What a variant of another kind is asked reports the broken assumption and gives 0, "" or null.
    int32_t GetInt() const;
    const char* GetString() const;
    /// Null for an index outside the elements. Counted from 0.
    const CVar* GetAt(int32_t index) const;
    int32_t GetCount() const;
    const CVar* GetField(std::string_view name) const;
    /// The child of exactly that name, or null.
    const CVar* Find(std::string_view name) const;

protected:
    friend class CVarArray;
    friend class CVarTable;

    /// The tables that are being read above the value: one of them again is a cycle, and too many of them a nesting
    /// that would exhaust a stack.
    using OpenTables = std::vector<const void*>;
    virtual void ReadValue(IScriptTable& script, OpenTables& open) = 0;
    /// For scalars: `test` is what the global must pass before it is replaced.
    void StoreScalar(IScriptTable& script, int (*test)(lua_State*, int));
    /// For tables and arrays: writes the children into the global's own table.
    void StoreChildren(IScriptTable& script);
    void SetError(bool error) { error_ = error; }

private:
    std::string name_;
    bool error_ = false;
};

class CVarFloat final : public CVar {
public:
    using CVar::CVar;

    VarType GetType() const override { return VAR_FLOAT; }
    void StoreGlobal(IScriptTable& script) override;
    void PushStack(IScriptTable& script) override;
    double Value() const { return value_; }

private:
    void ReadValue(IScriptTable& script, OpenTables& open) override;

    double value_ = 0;
};

class CVarString final : public CVar {
public:
    using CVar::CVar;

    VarType GetType() const override { return VAR_STRING; }
    void StoreGlobal(IScriptTable& script) override;
    void PushStack(IScriptTable& script) override;
    const std::string& Value() const { return value_; }

private:
    void ReadValue(IScriptTable& script, OpenTables& open) override;

    std::string value_;
};

/// Records only that a function was there.
class CVarFunc final : public CVar {
public:
    using CVar::CVar;

    VarType GetType() const override { return VAR_FUNC; }
    void StoreGlobal(IScriptTable& script) override;
    void PushStack(IScriptTable& script) override;

private:
    void ReadValue(IScriptTable& script, OpenTables& open) override;
};

/// The elements 1, 2, ... of a Lua table, up to the first nil; each named with its number.
class CVarArray final : public CVar {
public:
    using CVar::CVar;

    VarType GetType() const override { return VAR_ARRAY; }
    void LoadGlobal(IScriptTable& script) override;
    void StoreGlobal(IScriptTable& script) override { StoreChildren(script); }
    void PushStack(IScriptTable& script) override;
    const std::vector<std::unique_ptr<CVar>>& Elements() const { return elements_; }

private:
    void ReadValue(IScriptTable& script, OpenTables& open) override;

    std::vector<std::unique_ptr<CVar>> elements_;
};

/// The fields of a Lua table with a number or text key, ordered by their names byte by byte.
class CVarTable final : public CVar {
public:
    using CVar::CVar;

    VarType GetType() const override { return VAR_TABLE; }
    void LoadGlobal(IScriptTable& script) override;
    void StoreGlobal(IScriptTable& script) override { StoreChildren(script); }
    void PushStack(IScriptTable& script) override;
    const std::map<std::string, std::unique_ptr<CVar>, std::less<>>& Fields() const { return fields_; }

private:
    void ReadValue(IScriptTable& script, OpenTables& open) override;

    std::map<std::string, std::unique_ptr<CVar>, std::less<>> fields_;
};

/// Runs the script and reads the variant's global. False only when the script fails.
bool LoadVarFromScript(CVar& var, const char* script, IScriptTable* script_table);

}  // namespace orvandel::support
