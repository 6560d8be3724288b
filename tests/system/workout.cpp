#include "tests/system/workout.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "host/services/drawing.h"
#include "host/services/effects.h"
#include "host/services/item_system.h"
#include "platform/process.h"
#include "sdk/client/hook_records.h"
#include "support/variant/variant.h"

namespace orvandel {
namespace {

/// Makes the scene's `game.load()` leave a library out, and the scripts' calls of functions that nobody has registered
/// do nothing. Takes the name of the library, or nil.
constexpr const char* kPrepareScene = R"lua(
    local skipped = ...
    local load = game.load
    function game.load(what)
        if what then return load(what) end
        for _, library in ipairs({ "Haversack", "Forgeworks", "Gatehouse", "Mainspring" }) do
            if library ~= skipped then load(library) end
        end
    end
    -- The login screens' states would make their modules all the same.
    if skipped == "Gatehouse" then game.use_states = function() end end
    setmetatable(_G, { __index = function(_, name)
        if type(name) == "string" and name:find("^lua_") then return function() end end
    end })
)lua";

/// Takes the names of the functions and whether to pass only the few lists that a UI might, and gives the calls that
/// failed as "name: message".
constexpr const char* kCallEach = R"lua(
    local names, few = ...
    local nan, huge = 0 / 0, 1e300
    local long, cut = string.rep("x", 70000), string.rep("\176", 4097)
    local function six(value) return { n = 6, value, value, value, value, value, value } end
    local lists = {
        { n = 0 }, six(0), six(1), six(3), six(-1),
        { n = 8, 1, long, nan, -1, {}, true, "x", 2 ^ 31 },
        { n = 8, {}, true, "x", 2 ^ 31, 1, long, nan, -1 },
    }
    if not few then
        for _, value in ipairs({ nan, huge, -huge, long, cut }) do lists[#lists + 1] = six(value) end
        lists[#lists + 1] = six(nil)
        lists[#lists + 1] = { n = 8, "1", "-1", "1e300", "nan", "0x7fffffff", " ", "\0", "%s%n" }
    end
    local failures = {}
    for _, name in ipairs(names) do
        for index, list in ipairs(lists) do
            local done, message = pcall(_G[name], unpack(list, 1, list.n))
            if not done then failures[#failures + 1] = name .. " with list " .. index .. ": " .. tostring(message) end
        end
    end
    return failures
)lua";

/// Runs a chunk with the arguments on the stack, and leaves its one result there.
void RunChunk(lua_State* state, const char* source, int arguments) {
    if (luaL_loadstring(state, source) != 0) throw std::runtime_error(lua_tostring(state, -1));
    lua_insert(state, -1 - arguments);
    if (lua_pcall(state, arguments, 1, 0) != 0) throw std::runtime_error(lua_tostring(state, -1));
}

void PushTextOrNil(lua_State* state, std::string_view text) {
    if (text.empty()) {
        lua_pushnil(state);
    } else {
        lua_pushlstring(state, text.data(), text.size());
    }
}

template <class Record>
void FireZeroed(host::ScriptHost& ui, HookId id, int32_t subject, void* extra = nullptr) {
    Record record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    ui.Fire(id, &record, subject, extra);
}

/// What the client passes to hooks of an id that has no record of its own here.
struct UnknownRecord {
    alignas(8) uint8_t bytes[4096];
};

void FireOne(host::ScriptHost& ui, HookId id, int32_t subject, IUiControl& control) {
    lua_State* state = ui.State();
    switch (id) {
        case HookId::kCellCursor: return FireZeroed<CursorRecord>(ui, id, subject);
        case HookId::kLinkParse:
        case HookId::kLinkClick: return FireZeroed<TextToken>(ui, id, subject);
        case HookId::kCellState:
        case HookId::kCellTooltip: return FireZeroed<TipRequest>(ui, id, subject);
        case HookId::kCellClick:
        case HookId::kCellPick:
        case HookId::kCellUse:
        case HookId::kCellPress:
        case HookId::kCellRelease: return FireZeroed<CellRecord>(ui, id, subject);
        case HookId::kCellMove: return FireZeroed<CellMoveRecord>(ui, id, subject);
        case HookId::kCellDraw: return FireZeroed<CellDrawRecord>(ui, id, subject);
        case HookId::kWindowMessage:
            // The control may be missing. The client owns the record's data, which a hook may have grown.
            for (IUiControl* into : {&control, static_cast<IUiControl*>(nullptr)}) {
                DrawRecord record{.kind = DrawKind{subject}};
                ui.Fire(id, &record, subject, into);
                std::free(record.data);
            }
            return;
        case HookId::kDrawRecordFromLua: {
            const int base = lua_gettop(state);
            lua_newtable(state);
            ui.Fire(id, state, subject, &control);
            lua_settop(state, base);
            return;
        }
        case HookId::kDrawRecordToLua: {
            const int base = lua_gettop(state);
            ui.Fire(id, state, subject, &control);
            lua_settop(state, base);
            return;
        }
        case HookId::kDrawRecordFromVariant: {
            support::CVarTable values("");
            ui.Fire(id, &values, subject, &control);
            return;
        }
        case HookId::kRowLayout: return FireZeroed<RowLayoutRecord>(ui, id, subject, &control);
        case HookId::kRowPath: return FireZeroed<RowPathRecord>(ui, id, subject, &control);
        case HookId::kDialogAnswer: return FireZeroed<DialogAnswer>(ui, id, subject);
        case HookId::kCellMoveCount: return FireZeroed<CountedMoveRecord>(ui, id, subject);
        case HookId::kUiCommand: return FireZeroed<UiCommandRecord>(ui, id, subject);
        case HookId::kCellCancel: return FireZeroed<CancelRecord>(ui, id, subject);
        case HookId::kKeyDown:
        case HookId::kKeyUp: return FireZeroed<KeyRecord>(ui, id, subject);
    }
    FireZeroed<UnknownRecord>(ui, id, subject);
}

}  // namespace

void PrintTo(const LiveObjects& live, std::ostream* out) {
    *out << live.items << " items, " << live.images << " images, " << live.sprites << " sprites, " << live.effects
         << " effects";
}

std::string PlaythroughFolder() {
    const std::string program = platform::ProgramPath();
    return program.substr(0, program.find_last_of("/\\") + 1) + "playthroughs/";
}

std::string SystemTest::PlayScene(Moment moment, std::string_view skipped_library) {
    lua_State* state = ui.State();
    PushTextOrNil(state, skipped_library);
    RunChunk(state, kPrepareScene, 1);
    lua_pop(state, 1);
    PushTextOrNil(state, moment == Moment::kLoginScreens ? "login_screens" : "");
    lua_setglobal(state, "scene_moment");

    std::string error;
    playthrough.Play(PlaythroughFolder() + "full_bag.lua", error);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    lua_pushnil(state);
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
    return error;
}

std::vector<std::string> SystemTest::CallEveryFunction(Arguments arguments) {
    lua_State* state = ui.State();
    const int base = lua_gettop(state);
    lua_newtable(state);
    int index = 0;
    for (const std::string& name : ui.FunctionNames()) {
        lua_pushstring(state, name.c_str());
        lua_rawseti(state, -2, ++index);
    }
    lua_pushboolean(state, arguments == Arguments::kFew ? 1 : 0);
    RunChunk(state, kCallEach, 2);
    std::vector<std::string> failures;
    for (int failure = 1; failure <= static_cast<int>(lua_objlen(state, -1)); ++failure) {
        lua_rawgeti(state, -1, failure);
        failures.push_back(Utf8(lua_tostring(state, -1)));
        lua_pop(state, 1);
    }
    lua_settop(state, base);
    return failures;
}

void SystemTest::FireEveryHook() {
    host::UiControl& control = ui.Control("Workout.Control");
    for (const auto& [id, subjects] : ui.HookFilters()) {
        for (const int32_t subject : subjects) FireOne(ui, id, subject, control);
    }
}

void SystemTest::WorkOut(Arguments arguments) {
    client.trace.SetRecording(false);
    EXPECT_THAT(CallEveryFunction(arguments), IsEmpty());
    FireEveryHook();
    for (const int32_t elapsed_ms : {16, 16, 60'000, 16}) client.Frame(elapsed_ms);
    client.Shutdown();
    EXPECT_EQ(CountLiveObjects(client), LiveObjects());
}

LiveObjects CountLiveObjects(host::Client& client) {
    return {.items = client.Get<host::ItemSystem>().live_items,
            .images = client.Get<host::Display>().live_images,
            .sprites = client.Get<host::SpriteService>().live_sprites,
            .effects = client.Get<host::EffectMgr>().live_objects};
}

}  // namespace orvandel
