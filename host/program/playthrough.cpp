#include "host/program/playthrough.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "framework/lua_call.h"
#include "host/services/data_tables.h"
#include "host/services/script_host.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "sdk/client/hook_records.h"

namespace orvandel::host {
namespace {

/// Where `game.draw` draws a cell.
constexpr Rect kCellRect{100, 200, 36, 36};
/// More frames than this in one call are a slip of the script.
constexpr int32_t kMostFrames = 1'000'000;

Playthrough& Self(lua_State* state) {
    return *static_cast<Playthrough*>(lua_touserdata(state, lua_upvalueindex(1)));
}

ScriptHost& Ui(Playthrough& self) {
    return self.client.Get<ScriptHost>();
}

Cell CellAt(const LuaCall& call, int index) {
    return {static_cast<ContainerId>(call.Int(index)), call.Int(index + 1)};
}

/// The bytes of a text argument, which may hold zeros.
ByteView BytesAt(lua_State* state, int index) {
    size_t size = 0;
    const char* bytes = lua_type(state, index) == LUA_TSTRING ? lua_tolstring(state, index, &size) : nullptr;
    return {reinterpret_cast<const uint8_t*>(bytes), bytes ? size : 0};
}

/// Runs one of the script's functions. What it throws becomes a Lua error, raised once no C++ object is left to unwind.
template <class Body>
int Guarded(lua_State* state, Body&& body) {
    char message[512] = {};
    int results = 0;
    try {
        LuaCall call(state);
        results = body(Self(state), call);
    } catch (const std::exception& error) {
        std::snprintf(message, sizeof message, "%s", error.what());
    }
    if (message[0] != 0) {
        luaL_where(state, 1);
        lua_pushstring(state, message);
        lua_concat(state, 2);
        return lua_error(state);
    }
    return results;
}

template <HookId kHook>
int FireCellHook(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        return call.Return(Ui(self).Fire(kHook, CellRecord{CellAt(call, 1)}));
    });
}

int Load(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        if (call.IsText(1)) {
            self.client.Load(call.Text(1));
        } else {
            self.client.LoadAll();
        }
        return 0;
    });
}

int UseStates(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall&) {
        self.client.UseStates();
        return 0;
    });
}

int State(lua_State* state) {
    return Guarded(state,
                   [](Playthrough& self, LuaCall& call) { return call.Return(self.client.registry.GetStateName()); });
}

int Start(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall&) {
        self.client.Start();
        return 0;
    });
}

int Frame(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        const int32_t count = call.IsNil(2) ? 1 : std::clamp(call.Int(2), 0, kMostFrames);
        for (int32_t frame = 0; frame < count; ++frame) self.client.Frame(call.Int(1));
        return 0;
    });
}

int Stop(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall&) {
        self.client.Stop();
        return 0;
    });
}

int Shutdown(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall&) {
        self.client.Shutdown();
        return 0;
    });
}

int Message(lua_State* state) {
    return Guarded(state, [state](Playthrough& self, LuaCall& call) {
        return call.Return(self.client.Deliver(call.Int(1), BytesAt(state, 2)));
    });
}

int Event(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        const EventId id{call.Int(1), call.Int(2)};
        return call.Return(self.client.Send(id, call.Int(3), call.Int(4), call.Int(5), call.Int(6), call.Int(7)));
    });
}

int Draw(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        return call.Return(Ui(self).Draw({.rect = kCellRect, .cell = CellAt(call, 1), .flags = call.Int(3)}));
    });
}

int Drag(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        return call.Return(Ui(self).Move({.source = CellAt(call, 1), .target = CellAt(call, 3)}));
    });
}

/// One draw of a window that plays an animation: the draw code and the control's path.
int Window(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        ScriptHost& ui = Ui(self);
        return call.Return(ui.DrawWindow(DrawKind{call.Int(1)}, ui.Control(call.Text(2) ? call.Text(2) : "")));
    });
}

int Answer(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) { return call.Return(Ui(self).Answer(call.Int(1))); });
}

int Tooltip(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        TipRequest request;
        request.cell = CellAt(call, 1);
        Ui(self).Fire(HookId::kCellTooltip, request);
        return call.Return(std::string_view(request.text, strnlen(request.text, sizeof request.text)));
    });
}

int Row(lua_State* state) {
    return Guarded(state, [state](Playthrough& self, LuaCall& call) {
        self.client.Get<RecordLoader>().TableAt(call.Text(1) ? call.Text(1) : "").AddRow(BytesAt(state, 2));
        return 0;
    });
}

int ResourceRow(lua_State* state) {
    return Guarded(state, [state](Playthrough& self, LuaCall& call) {
        self.client.Get<ResourceMgr>().TableAt(call.Int(1)).AddRow(BytesAt(state, 2));
        return 0;
    });
}

int Calls(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        // The script writes GBK, as every text of the game; the trace keeps UTF-8.
        const std::vector<std::string> lines =
            self.client.trace.Lines(platform::GbkToUtf8(call.Text(1) ? call.Text(1) : ""));
        call.PushNewTable();
        for (size_t i = 0; i < lines.size(); ++i) call.SetField(i + 1, platform::Utf8ToGbk(lines[i]));
        return 1;
    });
}

int Clear(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall&) {
        self.client.trace.Clear();
        return 0;
    });
}

/// Also stands in for Lua's `print`.
int Say(lua_State* state) {
    return Guarded(state, [state](Playthrough& self, LuaCall& call) {
        std::string line;
        for (int index = 1; index <= call.Count(); ++index) {
            if (index > 1) line += ' ';
            const char* text = lua_tostring(state, index);
            line += text ? text : lua_typename(state, lua_type(state, index));
        }
        self.Say(platform::GbkToUtf8(line));
        return 0;
    });
}

int Check(lua_State* state) {
    return Guarded(state, [](Playthrough& self, LuaCall& call) {
        self.Check(call.Bool(1), platform::GbkToUtf8(call.Text(2) ? call.Text(2) : "a check"));
        return call.Return(call.Bool(1));
    });
}

constexpr luaL_Reg kFunctions[] = {
    {"load", Load},
    {"use_states", UseStates},
    {"state", State},
    {"start", Start},
    {"frame", Frame},
    {"stop", Stop},
    {"shutdown", Shutdown},
    {"message", Message},
    {"event", Event},
    {"click", FireCellHook<HookId::kCellClick>},
    {"use", FireCellHook<HookId::kCellUse>},
    {"press", FireCellHook<HookId::kCellPress>},
    {"release", FireCellHook<HookId::kCellRelease>},
    {"draw", Draw},
    {"drag", Drag},
    {"answer", Answer},
    {"window", Window},
    {"tooltip", Tooltip},
    {"row", Row},
    {"resource_row", ResourceRow},
    {"calls", Calls},
    {"clear", Clear},
    {"say", Say},
    {"check", Check},
};

/// The folder of a path, with its separator, or nothing.
std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

}  // namespace

Playthrough::Playthrough(Client& host_client, Options options) : client(host_client), options_(options) {
    lua_State* state = Ui(*this).State();
    lua_newtable(state);
    for (const luaL_Reg& function : kFunctions) {
        lua_pushlightuserdata(state, this);
        lua_pushcclosure(state, function.func, 1);
        lua_setfield(state, -2, function.name);
    }
    lua_setglobal(state, "game");
    lua_pushlightuserdata(state, this);
    lua_pushcclosure(state, orvandel::host::Say, 1);
    lua_setglobal(state, "print");

    if (options_.full_trace) {
        client.trace.Watch([](const std::string& line) { std::printf("    | %s\n", line.c_str()); });
    }
}

bool Playthrough::Play(std::string_view path, std::string& error) {
    const std::optional<std::string> source = platform::ReadWholeFile(path);
    if (!source) {
        error = "cannot read the playthrough " + std::string(path);
        return false;
    }

    lua_State* state = Ui(*this).State();
    // A script may keep its helpers beside it.
    lua_getglobal(state, "package");
    lua_pushstring(state, (std::string(FolderOf(path)) + "?.lua;" + LUA_PATH_DEFAULT).c_str());
    lua_setfield(state, -2, "path");
    lua_pop(state, 1);

    const std::string gbk_source = platform::Utf8ToGbk(*source);
    const std::string name = "@" + std::string(path);
    const int base = lua_gettop(state);
    const bool failed = luaL_loadbuffer(state, gbk_source.data(), gbk_source.size(), name.c_str()) != 0 ||
                        lua_pcall(state, 0, 0, 0) != 0;
    if (failed) {
        const char* message = lua_tostring(state, -1);
        error = platform::GbkToUtf8(message ? message : "the playthrough failed");
    }
    lua_settop(state, base);
    return !failed;
}

void Playthrough::Say(std::string_view text) const {
    if (options_.quiet) return;
    std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
}

void Playthrough::Check(bool condition, std::string_view what) {
    if (condition) return;
    failures_.emplace_back(what);
    Say("FAILED: " + std::string(what));
}

}  // namespace orvandel::host
