// Drives the loaded libraries with what the outside world may send: server messages, events, the UI's calls of the
// registered Lua functions, hook records and frames. Each input starts afresh from the scene of
// playthroughs/full_bag.lua, in game with a full bag or at the account screen, and is a sequence of such actions.
//
// With ORVANDEL_FUZZ_SEEDS naming a folder, it writes its seeds there instead: the playthrough's steps, so that the
// fuzzing starts past the length checks.

#include <dlfcn.h>
#include <lua.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/client.h"
#include "host/program/playthrough.h"
#include "host/services/script_host.h"
#include "sdk/client/hook_records.h"
#include "sdk/ids/containers.h"
#include "tests/fuzz/fuzz_input.h"

namespace orvandel::fuzz {
namespace {

enum class Action : uint8_t { kMessage, kEvent, kLuaCall, kHook, kFrames, kAnswer, kCount };
enum class Hook : uint8_t { kClick, kUse, kPress, kRelease, kDraw, kMove, kTooltip, kState, kCount };
enum class Argument : uint8_t { kNil, kInteger, kNumber, kText, kBoolean, kCount };
enum class Moment : uint8_t { kInGame, kLoginScreens };

constexpr size_t kMostMessageBytes = size_t{1} << 17;
constexpr int kMostArguments = 5;
constexpr int kMostFrames = 4;
constexpr uint32_t kMostFrameMs = 100'000;
/// Events whose parameters are numbers; others may carry pointers, and get only null or a buffer of the input's.
constexpr int32_t kLoadingEvent = 2200;
constexpr std::array kContainers = {
    ContainerId::kBag,     ContainerId::kShortcutBar,      ContainerId::kEquipped, ContainerId::kPanel,
    ContainerId::kPets,    ContainerId::kStorageFirstPage, ContainerId::kMounts,   ContainerId::kNewArrivals,
    ContainerId::kReserve, ContainerId::kGodSkillBag,      ContainerId::kPresets,  ContainerId::kCursor,
};

std::string scene_path;

/// A message body: its length, then its first bytes, then patches at any offset within it; the rest is zeros.
std::vector<uint8_t> ReadBody(InputReader& input) {
    std::vector<uint8_t> body(input.U32() % kMostMessageBytes);
    const std::string_view head = input.Bytes(input.U16());
    std::copy_n(head.begin(), std::min(head.size(), body.size()), body.begin());
    for (int patches = input.U8(); patches > 0 && !body.empty(); --patches) {
        const size_t at = input.U32() % body.size();
        const std::string_view bytes = input.Text();
        std::copy_n(bytes.begin(), std::min(bytes.size(), body.size() - at), body.begin() + at);
    }
    return body;
}

Cell ReadCell(InputReader& input) {
    const uint8_t pick = input.U8();
    const ContainerId container =
        pick < kContainers.size() ? kContainers[pick] : ContainerId{static_cast<int16_t>(input.U16())};
    return {container, static_cast<int16_t>(input.U16())};
}

class Run {
public:
    explicit Run(Moment moment) {
        host::ScriptHost& ui = client_.Get<host::ScriptHost>();
        if (moment == Moment::kLoginScreens) ui.Run("scene_moment = 'login_screens'");
        std::string error;
        playable_ = playthrough_.Play(scene_path, error);
        if (!playable_) std::fprintf(stderr, "the scene cannot be played: %s\n", error.c_str());
        client_.trace.SetRecording(false);
        client_.trace.Clear();
        lua_State* state = ui.State();
        lua_pushnil(state);
        while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
            if (lua_type(state, -2) == LUA_TSTRING && lua_isfunction(state, -1) &&
                std::string_view(lua_tostring(state, -2)).starts_with("lua_")) {
                functions_.emplace_back(lua_tostring(state, -2));
            }
            lua_pop(state, 1);
        }
        std::ranges::sort(functions_);
    }

    ~Run() { client_.Shutdown(); }

    void Play(InputReader& input) {
        if (!playable_) std::abort();
        while (!input.AtEnd()) {
            switch (Action{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Action::kCount))}) {
                case Action::kMessage: {
                    const uint16_t id = input.U16();
                    const std::vector<uint8_t> body = ReadBody(input);
                    client_.Deliver(id, ByteView(body.data(), body.size()));
                    break;
                }
                case Action::kEvent: SendEvent(input); break;
                case Action::kLuaCall: CallLua(input); break;
                case Action::kHook: FireHook(input); break;
                case Action::kFrames: {
                    const uint32_t ms = input.U32() % kMostFrameMs;
                    for (int frame = input.U8() % kMostFrames; frame >= 0; --frame) client_.Frame(ms);
                    break;
                }
                case Action::kAnswer: Ui().Answer(input.I32()); break;
                case Action::kCount: break;
            }
        }
    }

private:
    host::ScriptHost& Ui() { return client_.Get<host::ScriptHost>(); }

    void SendEvent(InputReader& input) {
        const EventId id{input.U16(), input.U16()};
        std::array<EventParam, 5> params{};
        for (EventParam& param : params) {
            const uint8_t kind = input.U8();
            if (id.type == kLoadingEvent) {
                param = EventParam(input.I32());
            } else if (kind % 2 == 1) {
                buffers_.push_back(ReadBody(input));
                buffers_.back().resize(std::max<size_t>(buffers_.back().size(), 4096));
                param = EventParam(buffers_.back().data());
            }
        }
        client_.Send(id, params[0], params[1], params[2], params[3], params[4]);
    }

    void CallLua(InputReader& input) {
        if (functions_.empty()) return;
        const std::string_view asked = input.Text();
        const auto found = std::ranges::find(functions_, asked);
        const std::string& name =
            found != functions_.end() ? *found : functions_[std::hash<std::string_view>{}(asked) % functions_.size()];
        lua_State* state = Ui().State();
        const int base = lua_gettop(state);
        lua_getglobal(state, name.c_str());
        const int count = input.U8() % (kMostArguments + 1);
        for (int argument = 0; argument < count; ++argument) {
            switch (Argument{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Argument::kCount))}) {
                case Argument::kNil: lua_pushnil(state); break;
                case Argument::kInteger: lua_pushinteger(state, input.I32()); break;
                case Argument::kNumber: lua_pushnumber(state, input.Double()); break;
                case Argument::kText: {
                    const std::string_view text = input.Text();
                    lua_pushlstring(state, text.data(), text.size());
                    break;
                }
                case Argument::kBoolean: lua_pushboolean(state, input.U8() & 1); break;
                case Argument::kCount: break;
            }
        }
        client_.Call([&] { return lua_pcall(state, count, LUA_MULTRET, 0); });
        lua_settop(state, base);
    }

    void FireHook(InputReader& input) {
        const auto hook = Hook{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Hook::kCount))};
        const Cell cell = ReadCell(input);
        host::ScriptHost& ui = Ui();
        switch (hook) {
            case Hook::kClick: ui.Fire(HookId::kCellClick, CellRecord{cell}); break;
            case Hook::kUse: ui.Fire(HookId::kCellUse, CellRecord{cell}); break;
            case Hook::kPress: ui.Fire(HookId::kCellPress, CellRecord{cell}); break;
            case Hook::kRelease: ui.Fire(HookId::kCellRelease, CellRecord{cell}); break;
            case Hook::kDraw: ui.Draw({.rect = {100, 200, 36, 36}, .cell = cell, .flags = input.U8()}); break;
            case Hook::kMove: ui.Move({.source = cell, .target = ReadCell(input)}); break;
            case Hook::kTooltip: {
                TipRequest request;
                request.cell = cell;
                ui.Fire(HookId::kCellTooltip, request);
                break;
            }
            case Hook::kState: {
                CellStateRecord record{.cell = cell};
                ui.Fire(HookId::kCellState, record);
                break;
            }
            case Hook::kCount: break;
        }
    }

    host::Client client_;
    host::Playthrough playthrough_{client_, {}};
    bool playable_ = false;
    std::vector<std::string> functions_;
    std::vector<std::vector<uint8_t>> buffers_;
};

// The seeds: the steps of the playthroughs, written as actions.
InputWriter& Message(InputWriter& seed, uint16_t id, uint32_t length,
                     std::initializer_list<std::pair<uint32_t, std::string>> patches = {}) {
    seed.U8(static_cast<uint8_t>(Action::kMessage))
        .U16(id)
        .U32(length)
        .U16(0)
        .U8(static_cast<uint32_t>(patches.size()));
    for (const auto& [at, bytes] : patches) seed.U32(at).Text(bytes);
    return seed;
}

std::string Le(uint32_t value, int width) {
    std::string bytes;
    for (int byte = 0; byte < width; ++byte) bytes += static_cast<char>(value >> 8 * byte);
    return bytes;
}

InputWriter& Lua(InputWriter& seed, std::string_view name, std::initializer_list<std::string_view> texts = {},
                 std::initializer_list<int32_t> numbers = {}) {
    seed.U8(static_cast<uint8_t>(Action::kLuaCall)).Text(name).U8(static_cast<uint32_t>(texts.size() + numbers.size()));
    for (const std::string_view text : texts) seed.U8(static_cast<uint8_t>(Argument::kText)).Text(text);
    for (const int32_t number : numbers) seed.U8(static_cast<uint8_t>(Argument::kInteger)).U32(number);
    return seed;
}

InputWriter& HookOn(InputWriter& seed, Hook hook, uint8_t container_pick, int16_t slot) {
    return seed.U8(static_cast<uint8_t>(Action::kHook)).U8(static_cast<uint8_t>(hook)).U8(container_pick).U16(slot);
}

InputWriter& Frames(InputWriter& seed, uint32_t ms, uint8_t more) {
    return seed.U8(static_cast<uint8_t>(Action::kFrames)).U32(ms).U8(more);
}

void WriteSeeds(const std::string& folder) {
    std::vector<std::pair<std::string, InputWriter>> seeds;

    InputWriter login;
    login.U8(1);  // an odd first byte: at the account screen
    Lua(login, "lua_AccountLogin_Login", {"player", "12345"});
    Message(login, 2701, 0);
    Message(login, 1, 2 + 73795,
            {{2, Le(1, 2)},
             {4, "Aldric"},
             {36, Le(0x11, 4)},
             {40, Le(0x22, 4)},
             {48, Le(1, 1)},
             {50, Le(30, 2)},
             {52, Le(2, 1) + Le(1, 1)},
             {6128, Le(1, 4)},
             {6146, Le(101, 2) + Le(1, 1)}});
    Lua(login, "lua_ActorLogin_EnterGame", {}, {0});
    Message(login, 3, 842, {{832, Le(12, 2)}});
    Frames(login, 16, 0);
    seeds.emplace_back("login", login);

    InputWriter play;
    play.U8(0);
    HookOn(play, Hook::kUse, 0, 60);
    Message(play, 15, 10253, {{0, Le(59, 1) + Le(1, 1) + Le(31000101, 4) + Le(30, 4)}});
    Frames(play, 16, 1);
    HookOn(play, Hook::kDraw, 0, 60).U8(0);
    HookOn(play, Hook::kTooltip, 0, 119);
    HookOn(play, Hook::kUse, 0, 0);
    HookOn(play, Hook::kClick, 0, 119);
    Lua(play, "lua_Beset_Send", {}, {0, 0});
    Message(play, 22, 3, {{2, Le(4, 1)}});
    Lua(play, "lua_Refine_SetOpen", {}, {1});
    HookOn(play, Hook::kUse, 0, 119);
    Lua(play, "lua_Refine_GetCostInfo");
    Lua(play, "lua_AutoRefine_SetParam", {}, {6, 3});
    Lua(play, "lua_AutoRefine_SetSwitch", {}, {1});
    Lua(play, "lua_AutoRefine_OpenOneCycle");
    Frames(play, 16, 3);
    Lua(play, "lua_Setting_ShowMonsterName", {}, {0});
    HookOn(play, Hook::kMove, 0, 5).U8(1).U16(3);
    Frames(play, 60'000, 2);
    seeds.emplace_back("play", play);

    for (const auto& [name, seed] : seeds) {
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(seed.Written().data()),
                   static_cast<std::streamsize>(seed.Written().size()));
    }
}

}  // namespace
}  // namespace orvandel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace orvandel::fuzz;
    const char* playthroughs = std::getenv("ORVANDEL_PLAYTHROUGHS");
    scene_path = std::string(playthroughs ? playthroughs : ORVANDEL_PLAYTHROUGHS) + "/full_bag.lua";
    if (const char* seeds = std::getenv("ORVANDEL_FUZZ_SEEDS")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    // The libraries stay loaded from one input to the next, as they do in the game, which saves most of each run.
    const std::filesystem::path folder_of_libraries = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const char* library : {"Coffer2", "Haversack", "Forgeworks", "Gatehouse", "Mainspring"}) {
        if (!dlopen((folder_of_libraries / (std::string(library) + ".so")).c_str(), RTLD_NOW | RTLD_LOCAL))
            std::abort();
    }
    // The modules write their files into the working folder, and the scene tells its story on standard output.
    char folder[] = "/tmp/orvandel-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvandel::fuzz;
    InputReader input(data, size);
    Run run(input.U8() % 2 ? Moment::kLoginScreens : Moment::kInGame);
    run.Play(input);
    return 0;
}
