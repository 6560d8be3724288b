// Drives the loaded libraries with what the outside world may send: server messages, events, the UI's calls of the
// registered Lua functions, hook records and frames. Each input starts afresh from the scene of
// playthroughs/full_bag.lua, in game with a full bag or at the account screen, and is a sequence of such actions.
//
// Building the scene costs far more than most inputs, so a keeper process builds it once for each moment and plays
// every input on a copy of itself, made by fork: the copy plays the input, shuts the system down, looks for leaks and
// hands its coverage counters back. An input thus still meets the system in the very state that the scene leaves.
//
// With ORVANDEL_FUZZ_SEEDS naming a folder, it writes its seeds there instead: the playthrough's steps, so that the
// fuzzing starts past the length checks.

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <lua.hpp>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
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

/// The coverage counters of the program and of each library that it has loaded, found by their sections, and a block
/// of memory that a copy of the process shares, through which the copy hands its counts back.
class CoverageCounters {
public:
    CoverageCounters() {
        dl_iterate_phdr(AddObject, &regions_);
        size_t total = 0;
        for (const std::span<uint8_t> region : regions_) total += region.size();
        void* block =
            mmap(nullptr, std::max<size_t>(total, 1), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (regions_.empty() || block == MAP_FAILED) std::abort();
        shared_ = {static_cast<uint8_t*>(block), total};
    }

    /// In the copy that played an input.
    void Hand() const {
        auto to = shared_.begin();
        for (const std::span<uint8_t> region : regions_) to = std::ranges::copy(region, to).out;
    }

    /// In the fuzzer, once the copy has ended well.
    void Take() const {
        auto from = shared_.begin();
        for (const std::span<uint8_t> region : regions_) {
            std::copy_n(from, region.size(), region.begin());
            from += static_cast<std::ptrdiff_t>(region.size());
        }
    }

private:
    static int AddObject(dl_phdr_info* object, size_t, void* regions) {
        const std::string path = *object->dlpi_name ? object->dlpi_name : "/proc/self/exe";
        std::ifstream file(path, std::ios::binary);
        ElfW(Ehdr) header{};
        if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
            std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG) {
            return 0;
        }
        std::vector<ElfW(Shdr)> sections(header.e_shnum);
        file.seekg(static_cast<std::streamoff>(header.e_shoff));
        file.read(reinterpret_cast<char*>(sections.data()),
                  static_cast<std::streamsize>(sections.size() * sizeof sections[0]));
        if (!file || header.e_shstrndx >= sections.size()) return 0;
        std::string names(sections[header.e_shstrndx].sh_size, '\0');
        file.seekg(static_cast<std::streamoff>(sections[header.e_shstrndx].sh_offset));
        if (!file.read(names.data(), static_cast<std::streamsize>(names.size()))) return 0;
        for (const ElfW(Shdr) & section : sections) {
            if (section.sh_name < names.size() &&
                std::string_view(names.c_str() + section.sh_name) == "__sancov_cntrs") {
                static_cast<std::vector<std::span<uint8_t>>*>(regions)->emplace_back(
                    reinterpret_cast<uint8_t*>(object->dlpi_addr + section.sh_addr), section.sh_size);
            }
        }
        return 0;
    }

    std::vector<std::span<uint8_t>> regions_;
    std::span<uint8_t> shared_;
};

/// Reads or writes all the bytes, through interruptions. False when the other end has gone.
template <auto kMove, class Byte>
bool MoveAll(int end, Byte* at, size_t size) {
    while (size > 0) {
        const ssize_t count = kMove(end, at, size);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        at += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

bool ReadAll(int from, void* bytes, size_t size) {
    return MoveAll<read>(from, static_cast<char*>(bytes), size);
}

bool WriteAll(int to, const void* bytes, size_t size) {
    return MoveAll<write>(to, static_cast<const char*>(bytes), size);
}

/// How a copy ends that is not stopped by a sanitizer.
enum CopyExit : int { kPlayed = 0, kLeaked = 70, kCrashed = 71, kThreaded = 72 };

/// The fuzzer's handlers would report a copy's crash as one of the input that the keeper was made in.
void ReportCrash(int) {
    __sanitizer_print_stack_trace();
    _exit(kCrashed);
}

void EndWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
}

int ThreadCount() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

/// The keeper's side: the scene at one moment, in a folder of its own, and the copies that play on it.
class KeptScene {
public:
    explicit KeptScene(Moment moment) : keeper_(getpid()) {
        // A report of the zone runs on a thread, which a copy would lack when it came to wait for it at shut-down: the
        // scene is built without them, and the inputs have them back.
        const std::filesystem::path folder = moment == Moment::kInGame ? "in_game" : "login_screens";
        std::filesystem::create_directories(folder / "config");
        std::filesystem::current_path(folder);
        std::ofstream("config/systemconfig.ini") << "[SystemConfig]\nnIsSendRSInfo=0\n";
        run_ = std::make_unique<Run>(moment);
        std::filesystem::remove_all("config");
    }

    /// The wait status of the copy that played the input: it plays, shuts the system down, looks for leaks and hands
    /// its counts back.
    int PlayCopy(const std::vector<uint8_t>& input, const CoverageCounters& counters) {
        const pid_t copy = fork();
        if (copy == 0) {
            EndWithParent(keeper_);
            // A copy has the keeper's thread alone: a scene that runs others cannot be copied.
            if (ThreadCount() != 1) _exit(kThreaded);
            InputReader reader(input.data(), input.size());
            reader.U8();
            run_->Play(reader);
            run_.reset();
            if (__lsan_do_recoverable_leak_check() != 0) _exit(kLeaked);
            counters.Hand();
            _exit(kPlayed);
        }
        int status = -1;
        while (copy > 0 && waitpid(copy, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

private:
    std::unique_ptr<Run> run_;
    pid_t keeper_;
};

/// The keeper's life: it plays each input that the fuzzer sends, and answers with the copy's wait status.
[[noreturn]] void Keep(Moment moment, const CoverageCounters& counters, pid_t fuzzer, int requests, int answers) {
    EndWithParent(fuzzer);
    for (const int signal : {SIGALRM, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGXFSZ}) std::signal(signal, SIG_DFL);
    for (const int signal : {SIGABRT, SIGBUS, SIGILL, SIGFPE}) std::signal(signal, ReportCrash);
    KeptScene scene(moment);
    for (std::vector<uint8_t> input;;) {
        uint64_t length = 0;
        if (!ReadAll(requests, &length, sizeof length)) _exit(0);
        input.resize(length);
        if (!ReadAll(requests, input.data(), input.size())) _exit(0);
        const int status = scene.PlayCopy(input, counters);
        if (!WriteAll(answers, &status, sizeof status)) _exit(0);
    }
}

/// The fuzzer's side: a process that holds the scene at one moment and plays each input on a fresh copy of itself.
/// It ends with the fuzzer, and its copy with it.
class SceneKeeper {
public:
    SceneKeeper(Moment moment, const CoverageCounters& counters) {
        int requests[2], answers[2];
        if (pipe(requests) != 0 || pipe(answers) != 0) std::abort();
        const pid_t fuzzer = getpid();
        const pid_t keeper = fork();
        if (keeper < 0) std::abort();
        if (keeper == 0) {
            close(requests[1]);
            close(answers[0]);
            Keep(moment, counters, fuzzer, requests[0], answers[1]);
        }
        close(requests[0]);
        close(answers[1]);
        requests_ = requests[1];
        answers_ = answers[0];
    }

    SceneKeeper(const SceneKeeper&) = delete;
    SceneKeeper& operator=(const SceneKeeper&) = delete;

    /// The wait status of the copy that played the input; -1 when the keeper has gone.
    int Play(const uint8_t* data, size_t size) {
        const uint64_t length = size;
        int status = -1;
        if (!WriteAll(requests_, &length, sizeof length) || !WriteAll(requests_, data, size) ||
            !ReadAll(answers_, &status, sizeof status)) {
            return -1;
        }
        return status;
    }

private:
    int requests_ = -1;
    int answers_ = -1;
};

CoverageCounters* counters = nullptr;
/// Made before the fuzzer starts a thread: a copy of a process whose other thread holds a lock never gets it.
std::array<SceneKeeper*, 2> keepers{};

void Describe(int status) {
    if (status == -1) {
        std::fprintf(stderr, "the keeper of the scene has gone\n");
    } else if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the copy that played the input was killed by signal %d\n", WTERMSIG(status));
    } else if (WEXITSTATUS(status) == kLeaked) {
        std::fprintf(stderr, "the copy that played the input leaked\n");
    } else if (WEXITSTATUS(status) == kCrashed) {
        std::fprintf(stderr, "the copy that played the input crashed where the stack above shows\n");
    } else if (WEXITSTATUS(status) == kThreaded) {
        std::fprintf(stderr, "the scene runs threads, which a copy of the keeper would lack\n");
    } else {
        std::fprintf(stderr, "the copy that played the input ended with %d\n", WEXITSTATUS(status));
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
    counters = new CoverageCounters();
    for (const Moment moment : {Moment::kInGame, Moment::kLoginScreens})
        keepers[static_cast<size_t>(moment)] = new SceneKeeper(moment, *counters);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvandel::fuzz;
    const Moment moment = InputReader(data, size).U8() % 2 ? Moment::kLoginScreens : Moment::kInGame;
    const int status = keepers[static_cast<size_t>(moment)]->Play(data, size);
    if (status != 0) {
        Describe(status);
        std::abort();
    }
    counters->Take();
    return 0;
}
