#include "support/variant/variant.h"

#include <lua.hpp>

#include "host/services/script_table.h"
#include "tests/kit/client_test.h"

namespace orvandel::support {
namespace {

/// The client's script table on a real Lua state.
class Variant : public ClientTest {
protected:
    void Run(const char* script) { ASSERT_EQ(scripts.RunScript(script), 0) << script; }

    /// The global as Lua itself writes it, for what the variant has stored back.
    std::string Eval(const char* expression) {
        lua_State* state = scripts.GetLuaState();
        luaL_dostring(state, (std::string("return tostring(") + expression + ")").c_str());
        std::string value = lua_tostring(state, -1);
        lua_pop(state, 1);
        return value;
    }

    host::ScriptTable& scripts = client.Get<host::ScriptTable>();
};

std::vector<std::string> NamesOf(const CVar& var) {
    std::vector<std::string> names;
    if (var.GetType() == VAR_ARRAY) {
        for (const auto& child : static_cast<const CVarArray&>(var).Elements()) names.push_back(child->GetName());
    } else {
        for (const auto& [name, child] : static_cast<const CVarTable&>(var).Fields()) names.push_back(name);
    }
    return names;
}

TEST_F(Variant, ReadsANestedTableByNameAndIndex) {
    CVarTable zones("Zones");
    ASSERT_TRUE(LoadVarFromScript(zones,
                                  "Zones = { title = '\xD6\xD0', count = 2.9, list = { {id = 7}, {id = -3.5} },"
                                  " on_click = function() end }",
                                  &scripts));

    EXPECT_FALSE(zones.HasError());
    EXPECT_THAT(NamesOf(zones), ElementsAre("count", "list", "on_click", "title"));
    EXPECT_STREQ(zones.GetField("title")->GetString(), "\xD6\xD0");
    EXPECT_EQ(zones.GetField("count")->GetInt(), 2);
    const CVar* list = zones.GetField("list");
    ASSERT_EQ(list->GetType(), VAR_ARRAY);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetAt(1)->GetField("id")->GetInt(), -3) << "truncated toward zero";
    EXPECT_EQ(list->GetAt(-1), nullptr);
    EXPECT_EQ(list->GetAt(2), nullptr);
    EXPECT_EQ(zones.GetField("on_click")->GetType(), VAR_FUNC);
    EXPECT_EQ(zones.GetField("missing"), nullptr);
    EXPECT_EQ(lua_gettop(scripts.GetLuaState()), 0);
}

TEST_F(Variant, AskedForTheWrongKindGivesNothing) {
    CVarTable table("T");
    ASSERT_TRUE(LoadVarFromScript(table, "T = { n = 5, s = 'x' }", &scripts));
    const CVar& number = *table.GetField("n");
    EXPECT_STREQ(number.GetString(), "");
    EXPECT_EQ(number.GetAt(0), nullptr);
    EXPECT_EQ(number.GetCount(), 0);
    EXPECT_EQ(number.GetField("n"), nullptr);
    EXPECT_EQ(table.GetField("s")->GetInt(), 0);
    EXPECT_EQ(table.GetInt(), 0);
}

TEST_F(Variant, AnArrayEndsAtTheFirstNil) {
    CVarArray array("A");
    ASSERT_TRUE(LoadVarFromScript(array, "A = { 10, 'a', {}, nil, 5 }", &scripts));
    EXPECT_THAT(NamesOf(array), ElementsAre("1", "2", "3"));
    EXPECT_EQ(array.GetAt(0)->GetInt(), 10);
    EXPECT_STREQ(array.GetAt(1)->GetString(), "a");
    EXPECT_EQ(array.GetAt(2)->GetType(), VAR_TABLE) << "the script table calls an empty table no array";
    EXPECT_FALSE(array.HasError());

    ASSERT_TRUE(LoadVarFromScript(array, "A = { 1, print, 3 }", &scripts));
    EXPECT_EQ(array.GetCount(), 3) << "the old children are gone";
    EXPECT_EQ(array.GetAt(1)->GetType(), VAR_FUNC);
    EXPECT_TRUE(array.HasError()) << "a function in an array is a fault";
}

/// A script host that has a kind of value more than the tree mirrors: it calls a boolean kind 6.
class HostWithMoreKinds final : public IScriptTable {
public:
    explicit HostWithMoreKinds(IScriptTable& inner) : inner_(inner) {}
    ScriptValueKind GetTopKind() override {
        return lua_isboolean(GetLuaState(), -1) ? static_cast<ScriptValueKind>(6) : inner_.GetTopKind();
    }
    lua_State* GetLuaState() override { return inner_.GetLuaState(); }
    int RunScript(const char* script) override { return inner_.RunScript(script); }
    void SetIntField(lua_State*, const char*, int32_t, int) override {}
    void SetBoolField(lua_State*, const char*, bool, int) override {}
    void SetStringField(lua_State*, const char*, const char*, int) override {}
    void SetFunctionField(lua_State*, const char*, int (*)(lua_State*), int) override {}
    void SetIndexNumber(lua_State*, int32_t, double, int) override {}
    void SetArrayText(lua_State*, int32_t, const char*, int) override {}
    void FillFromGlobal(lua_State*, const char*, const char*, int) override {}
    int32_t GetIntField(lua_State*, const char*, int) override { return 0; }
    void GetStringField(lua_State*, const char*, char*, int, int) override {}

private:
    IScriptTable& inner_;
};

TEST_F(Variant, AKindWithoutAClassIsSkippedWithTheFlagInAnArrayAndSilentlyInATable) {
    HostWithMoreKinds host(scripts);
    CVarArray array("A");
    ASSERT_TRUE(LoadVarFromScript(array, "A = { 1, true, 'c' }", &host));
    EXPECT_THAT(NamesOf(array), ElementsAre("1", "3"));
    EXPECT_TRUE(array.HasError());

    CVarTable table("T");
    ASSERT_TRUE(LoadVarFromScript(table, "T = { a = 1, b = true }", &host));
    EXPECT_THAT(NamesOf(table), ElementsAre("a"));
    EXPECT_FALSE(table.HasError());
}

TEST_F(Variant, KeysBecomeNamesInByteOrder) {
    CVarTable table("T");
    ASSERT_TRUE(LoadVarFromScript(table, "T = { x = 1, [2] = 'b', [-7.9] = 3, ['\xB0\xA1'] = 4 }", &scripts));
    EXPECT_THAT(NamesOf(table), ElementsAre("-7", "2", "x", "\xB0\xA1"));
    EXPECT_FALSE(table.HasError());

    ASSERT_TRUE(LoadVarFromScript(table, ("T = { ['" + std::string(300, 'k') + "'] = 1 }").c_str(), &scripts));
    EXPECT_THAT(NamesOf(table), ElementsAre(std::string(255, 'k')));

    // Both keys have the name "1": one child is kept.
    ASSERT_TRUE(LoadVarFromScript(table, "T = { [1] = 'number', ['1'] = 'text' }", &scripts));
    ASSERT_THAT(NamesOf(table), ElementsAre("1"));
}

TEST_F(Variant, ABooleanKeyEndsTheTraversal) {
    CVarTable table("T");
    ASSERT_TRUE(LoadVarFromScript(table, "T = { [true] = 1 }", &scripts));
    EXPECT_TRUE(table.HasError());
    EXPECT_THAT(NamesOf(table), IsEmpty());
    EXPECT_EQ(lua_gettop(scripts.GetLuaState()), 0);
}

TEST_F(Variant, WrongKindsSetTheFlagAndKeepTheOldValue) {
    Run("N = 42 S = 'text' T = { 1 }");
    CVarFloat number("N");
    number.LoadGlobal(scripts);
    Run("N = 'not a number'");
    number.LoadGlobal(scripts);
    EXPECT_TRUE(number.HasError());
    EXPECT_EQ(number.GetInt(), 42);
    Run("N = '17'");
    number.LoadGlobal(scripts);
    EXPECT_FALSE(number.HasError()) << "a text that spells a number is one";
    EXPECT_EQ(number.GetInt(), 17);

    CVarString text("S");
    Run("S = {}");
    text.LoadGlobal(scripts);
    EXPECT_TRUE(text.HasError());

    CVarTable missing("Nothing");
    missing.LoadGlobal(scripts);
    EXPECT_TRUE(missing.HasError());
    CVarFloat missing_number("Nothing");
    missing_number.LoadGlobal(scripts);
    EXPECT_TRUE(missing_number.HasError());
    EXPECT_EQ(missing_number.GetInt(), 0);
}

TEST_F(Variant, ACycleOrADeepNestingIsAFaultNotACrash) {
    CVarTable table("T");
    ASSERT_TRUE(LoadVarFromScript(table, "T = { name = 'loop' } T.a = T T.b = T", &scripts));
    EXPECT_TRUE(table.HasError());
    EXPECT_STREQ(table.GetField("name")->GetString(), "loop");
    ASSERT_NE(table.GetField("a"), nullptr);
    EXPECT_EQ(table.GetField("a")->Find("name"), nullptr) << "the cycle is not followed";

    CVarTable shared("U");
    ASSERT_TRUE(LoadVarFromScript(shared, "local s = { x = 1 } U = { p = s, q = { s } }", &scripts));
    EXPECT_FALSE(shared.HasError()) << "a table met twice, but not inside itself, is no cycle";
    EXPECT_EQ(shared.GetField("q")->GetAt(0)->GetField("x")->GetInt(), 1);

    CVarArray deep("D");
    ASSERT_TRUE(LoadVarFromScript(deep, "D = {} local t = D for i = 1, 100000 do t[1] = {} t = t[1] end", &scripts));
    EXPECT_TRUE(deep.HasError());
    EXPECT_EQ(lua_gettop(scripts.GetLuaState()), 0);
}

TEST_F(Variant, AFailingScriptIsTheOnlyFalse) {
    CVarTable table("T");
    EXPECT_FALSE(LoadVarFromScript(table, "this is no Lua", &scripts));
    EXPECT_FALSE(LoadVarFromScript(table, "T = 1", nullptr));
    EXPECT_TRUE(LoadVarFromScript(table, "T = 1", &scripts));
    EXPECT_TRUE(table.HasError());
}

TEST_F(Variant, WritesNumbersAndTextsBackIntoExistingGlobals) {
    Run("N = 1 S = 'old' T = { a = 1, keep = 'k', sub = { 9 } } A = { 'x', 'y', 'z' }");
    CVarFloat number("N");
    number.LoadGlobal(scripts);
    Run("N = 2.5");
    number.StoreGlobal(scripts);
    EXPECT_EQ(Eval("N"), "1");

    CVarString text("S");
    text.LoadGlobal(scripts);
    Run("S = 'changed'");
    text.StoreGlobal(scripts);
    EXPECT_EQ(Eval("S"), "old");

    CVarTable table("T");
    table.LoadGlobal(scripts);
    Run("T.a = 5 T.sub = 'replaced' T.extra = true");
    table.StoreGlobal(scripts);
    EXPECT_EQ(Eval("T.a"), "1");
    EXPECT_EQ(Eval("T.keep"), "k");
    EXPECT_EQ(Eval("T.sub"), "replaced") << "a nested child is not written";
    EXPECT_EQ(Eval("T.extra"), "true");
    EXPECT_TRUE(table.HasError());

    CVarArray array("A");
    array.LoadGlobal(scripts);
    Run("A = { 'p' }");
    array.StoreGlobal(scripts);
    EXPECT_EQ(Eval("table.concat(A, ',')"), "x,y,z");
    EXPECT_FALSE(array.HasError());
    EXPECT_EQ(lua_gettop(scripts.GetLuaState()), 0);
}

TEST_F(Variant, NamesFromNumbersAreWrittenAsTextKeys) {
    Run("T = { [1] = 10 }");
    CVarTable table("T");
    table.LoadGlobal(scripts);
    Run("T = {}");
    table.StoreGlobal(scripts);
    EXPECT_EQ(Eval("T['1']"), "10");
    EXPECT_EQ(Eval("T[1]"), "nil");
}

TEST_F(Variant, NeverCreatesOrReplacesAGlobalOfAnotherKind) {
    Run("N = 3 T = { 1 }");
    CVarFloat number("N");
    number.LoadGlobal(scripts);
    Run("N = { 'table' }");
    number.StoreGlobal(scripts);
    EXPECT_TRUE(number.HasError());
    EXPECT_EQ(Eval("N[1]"), "table");

    CVarTable table("T");
    table.LoadGlobal(scripts);
    Run("T = nil");
    table.StoreGlobal(scripts);
    EXPECT_TRUE(table.HasError());
    EXPECT_EQ(Eval("T"), "nil");

    CVarFunc function("print");
    function.LoadGlobal(scripts);
    function.StoreGlobal(scripts);
    EXPECT_EQ(Eval("type(print)"), "function");
}

}  // namespace
}  // namespace orvandel::support
