#include "tests/system/workout.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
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
        -- A table with a metatable that raises on every look, and a function that raises if it is ever called.
        local trap = setmetatable({}, { __index = error, __newindex = error, __len = error })
        local raise = function() error("called") end
        local big, wide = string.rep("y", 102400), string.rep("\214\208", 51200)
        local zeros, not_gbk = "a\0b\0\0c", { "\255\255\255", "\129\127\129\48", "\128", "\129" }
        for _, value in ipairs({ { 1, 2, x = "y" }, trap, raise, true, false, big, wide, zeros }) do
            lists[#lists + 1] = six(value)
        end
        for _, value in ipairs(not_gbk) do lists[#lists + 1] = six(value) end
        lists[#lists + 1] = { n = 8, true, big, trap, zeros, 2 ^ 31 - 1, not_gbk[2], raise, -2 ^ 31 }
        lists[#lists + 1] = { n = 8, 7, false, 1, not_gbk[1], 0, wide, 3, {} }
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

/// The moment as the scene's script names it; the world is its default.
std::string_view MomentName(SystemTest::Moment moment) {
    switch (moment) {
        case SystemTest::Moment::kLoginScreens: return "login_screens";
        case SystemTest::Moment::kCharacterScreen: return "character_screen";
        case SystemTest::Moment::kLoading: return "loading";
        case SystemTest::Moment::kInGame: break;
    }
    return {};
}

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

/// The texts that a client hands to a hook end within their field.
template <class Record>
void EndTexts(Record& record) {
    if constexpr (requires { record.text; }) record.text[sizeof record.text - 1] = 0;
}

/// Puts the cell that a record is about into the container that the hook waits for, so that the rest of it is read.
template <class Record>
void AimAt(Record& record, int32_t subject) {
    if constexpr (requires { record.cell.container; }) record.cell.container = ContainerId{subject};
    if constexpr (requires { record.source.container; }) record.source.container = ContainerId{subject};
}

/// Fires a record of the hook's kind whose every 32-bit field holds `word`: once as it is, and once with the cell that
/// it is about in the hook's container.
template <class Record>
void FireFilled(host::ScriptHost& ui, HookId id, int32_t subject, uint32_t word, void* extra = nullptr) {
    static_assert(sizeof(Record) % sizeof word == 0);
    for (const bool aimed : {false, true}) {
        Record record;
        for (size_t offset = 0; offset < sizeof record; offset += sizeof word) {
            std::memcpy(reinterpret_cast<char*>(&record) + offset, &word, sizeof word);
        }
        EndTexts(record);
        if (aimed) AimAt(record, subject);
        ui.Fire(id, &record, subject, extra);
    }
}

/// What the client passes to hooks of an id that has no record of its own here.
struct UnknownRecord {
    alignas(8) uint8_t bytes[4096];
};

/// Fires a record of the hook's kind whose every 32-bit field holds `word`. Records that carry a pointer or a Lua state
/// are fired as the client makes them, whatever the word.
void FireOne(host::ScriptHost& ui, HookId id, int32_t subject, IUiControl& control, uint32_t word) {
    lua_State* state = ui.State();
    switch (id) {
        case HookId::kCellCursor: return FireFilled<CursorRecord>(ui, id, subject, word);
        case HookId::kLinkParse:
        case HookId::kLinkClick: return FireFilled<TextToken>(ui, id, subject, word);
        case HookId::kCellState:
        case HookId::kCellTooltip: return FireFilled<TipRequest>(ui, id, subject, word);
        case HookId::kCellClick:
        case HookId::kCellPick:
        case HookId::kCellUse:
        case HookId::kCellPress:
        case HookId::kCellRelease: return FireFilled<CellRecord>(ui, id, subject, word);
        case HookId::kCellMove: return FireFilled<CellMoveRecord>(ui, id, subject, word);
        case HookId::kCellDraw: return FireFilled<CellDrawRecord>(ui, id, subject, word);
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
        case HookId::kRowLayout: return FireFilled<RowLayoutRecord>(ui, id, subject, word, &control);
        case HookId::kRowPath: return FireFilled<RowPathRecord>(ui, id, subject, word, &control);
        case HookId::kDialogAnswer: return FireFilled<DialogAnswer>(ui, id, subject, word);
        case HookId::kCellMoveCount: return FireFilled<CountedMoveRecord>(ui, id, subject, word);
        case HookId::kUiCommand: return FireFilled<UiCommandRecord>(ui, id, subject, word);
        case HookId::kCellCancel: return FireFilled<CancelRecord>(ui, id, subject, word);
        case HookId::kKeyDown:
        case HookId::kKeyUp: return FireFilled<KeyRecord>(ui, id, subject, word);
    }
    FireFilled<UnknownRecord>(ui, id, subject, word);
}

/// Opens the panel that the named function of the scripts opens, if it is one. Gives whether it was.
constexpr const char* kOpenPanel = R"lua(
    local name = ...
    if name:find("SetOpen$") or name:find("OpenUI$") or name:find("^lua_Open.*UI$") or name:find("ToggleStatus$") then
        pcall(_G[name], 1)
        return true
    end
    return false
)lua";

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
    PushTextOrNil(state, MomentName(moment));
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

void SystemTest::FireEveryHook(Arguments arguments) {
    host::UiControl& control = ui.Control("Workout.Control");
    std::vector<uint32_t> words = {0};
    if (arguments == Arguments::kAll) words.insert(words.end(), {0xFFFF'FFFF, 0x7FFF'FFFF, 0x8000'0000});
    for (const uint32_t word : words) {
        for (const auto& [id, subjects] : ui.HookFilters()) {
            for (const int32_t subject : subjects) FireOne(ui, id, subject, control, word);
        }
    }
}

void SystemTest::FillEveryPanel() {
    std::set<int32_t> containers;
    for (const auto& [id, subjects] : ui.HookFilters()) containers.insert(subjects.begin(), subjects.end());
    containers.erase(static_cast<int32_t>(ContainerId::kBag));
    // The sword, a charm that runs out and a potion that cools down, from the full bag.
    constexpr int32_t kBagSlots[] = {119, 0, 60};

    lua_State* state = ui.State();
    for (const std::string& name : ui.FunctionNames()) {
        lua_pushstring(state, name.c_str());
        RunChunk(state, kOpenPanel, 1);
        const bool opened = lua_toboolean(state, -1) != 0;
        lua_pop(state, 1);
        if (!opened) continue;
        // Each panel takes the items while it is the one open; it keeps them when the next one opens, if it may.
        for (const int32_t container : containers) {
            for (int32_t slot = 0; slot < static_cast<int32_t>(std::size(kBagSlots)); ++slot) {
                const Cell target{ContainerId{container}, slot};
                ui.Move({.source = {ContainerId::kBag, kBagSlots[slot]}, .target = target});
                ui.Fire(HookId::kCellClick, CellRecord{target});
            }
        }
    }
}

void SystemTest::WorkOut(Arguments arguments) {
    client.trace.SetRecording(false);
    if (arguments == Arguments::kAll) FillEveryPanel();
    EXPECT_THAT(CallEveryFunction(arguments), IsEmpty());
    FireEveryHook(arguments);
    for (const int32_t elapsed_ms : {16, 16, 60'000, 16}) client.Frame(elapsed_ms);
    if (arguments == Arguments::kAll) {
        for (const int32_t elapsed_ms : {0, 1, std::numeric_limits<int32_t>::max(), 0, 16}) client.Frame(elapsed_ms);
        client.kernel.SetTickCount(0xFFFF'FF00);
        for (int frame = 0; frame < 40; ++frame) client.Frame(16);
        client.Frame(std::numeric_limits<int32_t>::max());
    }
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
