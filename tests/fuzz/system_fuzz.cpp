// Drives the loaded libraries with what the outside world may send: server messages, events, the UI's calls of the
// registered Lua functions, hook records and frames. Each input starts afresh from the scene of
// playthroughs/full_bag.lua, in game with a full bag, at the account screen or at the character screen, and is a
// sequence of such actions. Messages, events and hooks are mostly drawn from those that the modules listen for, so
// that an input spends its bytes on what some module reads; numbers, texts and Lua values come from their whole range.
//
// Building the scene costs far more than most inputs, so a keeper process builds it once for each moment and plays
// every input on a copy of itself, made by fork: the copy plays the input and hands its coverage counters back. An
// input thus still meets the system in the very state that the scene leaves.
//
// Shutting the system down and looking for leaks cost several times what an input does, so while fuzzing the copy does
// both for a fixed share of the inputs, chosen by their bytes: an input that leaks is kept as a finding, and leaks
// again when it is replayed. Inputs named as files, as the kept corpus is replayed, are all shut down and checked.
//
// With ORVANDEL_FUZZ_SEEDS naming a folder, it writes its seeds there instead: the playthrough's steps, so that the
// fuzzing starts past the length checks, and for each moment a sweep over every function, hook, message and event
// that the scene offers.

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <lua.hpp>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/client.h"
#include "host/program/playthrough.h"
#include "host/services/script_host.h"
#include "host/services/ui_control.h"
#include "login/messages.h"
#include "sdk/client/hook_records.h"
#include "sdk/ids/containers.h"
#include "sdk/ids/events.h"
#include "support/variant/variant.h"
#include "tests/fuzz/fuzz_input.h"

namespace orvandel::fuzz {
namespace {

enum class Action : uint8_t { kMessage, kEvent, kLuaCall, kHook, kFrames, kAnswer, kCount };
enum class Argument : uint8_t {
    kNil,
    kInteger,
    kNumber,
    kText,
    kBoolean,
    kEdgeNumber,
    kLongText,
    kTable,
    kFunction,
    kSmallInteger,
    kCount
};
enum class Moment : uint8_t { kInGame, kLoginScreens, kCharacterScreen, kCount };
/// How long a message body is: a few bytes, where most length checks lie, up to 64 KB, or up to the largest.
enum class BodyLength : uint8_t { kShort, kMedium, kLong, kCount };

constexpr size_t kMostMessageBytes = size_t{1} << 17;
constexpr int kMostArguments = 6;
constexpr int kMostTableFields = 4;
constexpr int kMostFrames = 4;
constexpr int kMostPatches = 8;
/// A long text grows in steps of this many bytes, to some 100 KB and more.
constexpr size_t kLongTextStep = 1024;
/// A pick at or past the number of choices that the scene offers names its choice in the bytes that follow.
constexpr uint8_t kNamedPick = 255;
/// One input in this many is shut down and checked for leaks while fuzzing.
constexpr uint32_t kCheckedShare = 32;
/// The actions of one seed of a sweep.
constexpr int kSweptActions = 24;
/// The numbers where conversions and sums break.
constexpr std::array kEdgeNumbers = {
    0.0,
    -0.0,
    0.5,
    -1.0,
    32767.0,
    32768.0,
    65535.0,
    65536.0,
    2147483647.0,
    2147483648.0,
    -2147483648.0,
    -2147483649.0,
    4294967295.0,
    4294967296.0,
    9007199254740993.0,
    1e300,
    -1e300,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};
constexpr std::array kContainers = {
    ContainerId::kBag,     ContainerId::kShortcutBar,      ContainerId::kEquipped, ContainerId::kPanel,
    ContainerId::kPets,    ContainerId::kStorageFirstPage, ContainerId::kMounts,   ContainerId::kNewArrivals,
    ContainerId::kReserve, ContainerId::kGodSkillBag,      ContainerId::kPresets,  ContainerId::kCursor,
};
/// The messages of the login, which its stages take through the catch-all of every server message.
constexpr std::array kLoginMessages = {
    login::messages::kAccountLogin,      login::messages::kLogout,     login::messages::kEnterGame,
    login::messages::kLeaveZone,         login::messages::kCreateRole, login::messages::kDeleteRole,
    login::messages::kGmNotice,          login::messages::kCheckName,  login::messages::kHpSync,
    login::messages::kGameServerAddress, login::messages::kZoneJump,   login::messages::kQueue,
    login::messages::kMayCreateRole,     login::messages::kConnected,
};

std::string scene_path;

/// Copies the input's bytes over `bytes`: a head from the front, then patches at any offset. The rest is kept.
void Fill(std::span<uint8_t> bytes, InputReader& input) {
    const std::string_view head = input.Bytes(input.U16());
    std::copy_n(head.begin(), std::min(head.size(), bytes.size()), bytes.begin());
    for (int patches = input.U8() % (kMostPatches + 1); patches > 0 && !bytes.empty(); --patches) {
        const size_t at = input.U32() % bytes.size();
        const std::string_view patch = input.Text();
        std::copy_n(patch.begin(), std::min(patch.size(), bytes.size() - at), bytes.begin() + at);
    }
}

/// A message body: its length, then its bytes over zeros.
std::vector<uint8_t> ReadBody(InputReader& input) {
    size_t length = 0;
    switch (BodyLength{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(BodyLength::kCount))}) {
        case BodyLength::kShort: length = input.U8(); break;
        case BodyLength::kMedium: length = input.U16(); break;
        case BodyLength::kLong:
        case BodyLength::kCount: length = input.U32() % kMostMessageBytes; break;
    }
    std::vector<uint8_t> body(length);
    Fill(body, input);
    return body;
}

/// A record of the client's, over zeros.
template <class Record>
Record ReadRecord(InputReader& input) {
    Record record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    Fill(std::span(reinterpret_cast<uint8_t*>(&record), sizeof record), input);
    return record;
}

int DoNothing(lua_State*) {
    return 0;
}

/// A container: mostly the one that the hook listens for, else one of those that the scene fills, or any.
ContainerId ReadContainer(InputReader& input, int32_t subject) {
    const uint8_t pick = input.U8();
    if (pick < 128) return ContainerId{static_cast<int16_t>(subject)};
    if (pick - 128u < kContainers.size()) return kContainers[pick - 128u];
    return ContainerId{static_cast<int16_t>(input.U16())};
}

/// Writes what `FireHook` reads after a hook's id and subject for the emptiest record of its kind, so that the action
/// after it is read from its own bytes: no drawing data and no table fields, or an empty fill and, for a record that
/// names a cell, the hook's own container. A hook that the fuzzer does not fire reads nothing.
void WriteEmptyRecord(InputWriter& seed, HookId id) {
    switch (id) {
        case HookId::kWindowMessage:
        case HookId::kDrawRecordFromLua: seed.U8(0); break;
        case HookId::kDrawRecordToLua:
        case HookId::kDrawRecordFromVariant: break;
        case HookId::kCellCursor:
        case HookId::kLinkParse:
        case HookId::kLinkClick:
        case HookId::kRowLayout:
        case HookId::kRowPath:
        case HookId::kUiCommand:
        case HookId::kCellCancel:
        case HookId::kKeyDown:
        case HookId::kKeyUp: seed.U16(0).U8(0); break;
        case HookId::kCellState:
        case HookId::kCellTooltip:
        case HookId::kCellClick:
        case HookId::kCellPick:
        case HookId::kCellUse:
        case HookId::kCellPress:
        case HookId::kCellRelease:
        case HookId::kCellMove:
        case HookId::kCellDraw:
        case HookId::kCellMoveCount:
        case HookId::kDialogAnswer: seed.U16(0).U8(0).U8(0); break;
    }
}

class Run {
public:
    explicit Run(Moment moment) {
        host::ScriptHost& ui = client_.Get<host::ScriptHost>();
        if (moment == Moment::kLoginScreens) ui.Run("scene_moment = 'login_screens'");
        if (moment == Moment::kCharacterScreen) ui.Run("scene_moment = 'character_screen'");
        std::string error;
        playable_ = playthrough_.Play(scene_path, error);
        if (!playable_) std::fprintf(stderr, "the scene cannot be played: %s\n", error.c_str());
        client_.trace.SetRecording(false);
        client_.trace.Clear();
        functions_ = ui.FunctionNames();
        std::ranges::sort(functions_);
        functions_.erase(std::ranges::unique(functions_).begin(), functions_.end());
        for (const EventId event : client_.dispatcher.Subscriptions()) {
            if (event.type == events::kServerMessageType && event.subtype != 0) {
                messages_.push_back(static_cast<uint16_t>(event.subtype));
            } else if (event.type != events::kServerMessageType && event != events::kAllModulesCreated &&
                       event != events::kModuleShutdown) {
                // The client tells of the modules' start and end once; they would only be told again here.
                events_.push_back(event);
            }
        }
        for (const MessageId id : kLoginMessages) messages_.push_back(static_cast<uint16_t>(id));
        std::ranges::sort(events_, {}, [](EventId event) { return std::pair(event.type, event.subtype); });
        std::ranges::sort(messages_);
        messages_.erase(std::ranges::unique(messages_).begin(), messages_.end());
        for (const auto& [id, subjects] : ui.HookFilters()) {
            for (const int32_t subject : subjects) hooks_.emplace_back(id, subject);
        }
    }

    ~Run() { client_.Shutdown(); }

    /// Seeds that together call each function, fire each hook, deliver each message and send each event once, with
    /// small numbers and short bodies of zeros, so that the fuzzing starts where every module has been reached. Each
    /// holds a few actions, as the fuzzer's inputs do, so that it stays quick to play and to change.
    std::vector<InputWriter> Sweep(Moment moment) const {
        std::vector<InputWriter> seeds;
        int actions = 0;
        const auto next = [&]() -> InputWriter& {
            if (actions++ % kSweptActions == 0) seeds.emplace_back().U8(static_cast<uint8_t>(moment));
            return seeds.back();
        };
        for (const std::string& name : functions_) {
            for (const std::initializer_list<int> numbers : {std::initializer_list<int>{}, {1}, {0, 0}}) {
                InputWriter& seed = next();
                seed.U8(static_cast<uint8_t>(Action::kLuaCall)).Text(name).U8(static_cast<uint32_t>(numbers.size()));
                for (const int number : numbers) seed.U8(static_cast<uint8_t>(Argument::kSmallInteger)).U8(number);
            }
        }
        for (const auto& [id, subject] : hooks_) {
            InputWriter& seed = next();
            seed.U8(static_cast<uint8_t>(Action::kHook)).U8(kNamedPick).U8(static_cast<uint32_t>(id)).U32(subject);
            WriteEmptyRecord(seed, id);
        }
        for (const uint16_t id : messages_) {
            for (const uint32_t length : {0u, 16u, 1024u}) {
                next()
                    .U8(static_cast<uint8_t>(Action::kMessage))
                    .U8(kNamedPick)
                    .U16(id)
                    .U8(static_cast<uint8_t>(BodyLength::kMedium))
                    .U16(length)
                    .U16(0)
                    .U8(0);
            }
        }
        for (const EventId event : events_) {
            InputWriter& seed = next();
            seed.U8(static_cast<uint8_t>(Action::kEvent))
                .U8(kNamedPick)
                .U16(static_cast<uint32_t>(event.type))
                .U16(static_cast<uint32_t>(event.subtype));
            for (int parameter = 1; parameter <= 5; ++parameter) {
                seed.U8(0);
                if (!events::IsPointerParameter(event, parameter)) seed.U8(1);
            }
        }
        return seeds;
    }

    void Play(InputReader& input) {
        if (!playable_) std::abort();
        while (!input.AtEnd()) {
            switch (Action{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Action::kCount))}) {
                case Action::kMessage: {
                    const uint8_t pick = input.U8();
                    const uint16_t id = pick < messages_.size() ? messages_[pick] : input.U16();
                    const std::vector<uint8_t> body = ReadBody(input);
                    client_.Deliver(id, ByteView(body.data(), body.size()));
                    break;
                }
                case Action::kEvent: SendEvent(input); break;
                case Action::kLuaCall: CallLua(input); break;
                case Action::kHook: FireHook(input); break;
                case Action::kFrames: {
                    // Up to a minute most of the time; else any frame that the client's clock can give.
                    const uint8_t range = input.U8();
                    const int32_t ms = range % 2 == 0 ? input.U16() : static_cast<int32_t>(input.U32() & 0x7fffffff);
                    for (int frame = range / 2 % kMostFrames; frame >= 0; --frame) client_.Frame(ms);
                    break;
                }
                case Action::kAnswer: Ui().Answer(input.I32()); break;
                case Action::kCount: break;
            }
        }
    }

private:
    host::ScriptHost& Ui() { return client_.Get<host::ScriptHost>(); }

    /// An event with numbers of the input's. Its pointers stay null: the client points them at its own objects, which
    /// no input can stand for.
    void SendEvent(InputReader& input) {
        const uint8_t pick = input.U8();
        const EventId id = pick < events_.size() ? events_[pick] : EventId{input.U16(), input.U16()};
        std::array<EventParam, 5> params{};
        for (int parameter = 1; parameter <= static_cast<int>(params.size()); ++parameter) {
            const uint8_t range = input.U8();
            if (events::IsPointerParameter(id, parameter)) continue;
            params[parameter - 1] = EventParam(range % 2 == 0 ? int32_t{static_cast<int8_t>(input.U8())} : input.I32());
        }
        client_.Send(id, params[0], params[1], params[2], params[3], params[4]);
    }

    /// Pushes one Lua value of any kind; tables hold values of their own, to `depth` levels.
    void PushValue(lua_State* state, InputReader& input, int depth) {
        switch (Argument{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Argument::kCount))}) {
            case Argument::kNil: lua_pushnil(state); break;
            case Argument::kInteger: lua_pushinteger(state, input.I32()); break;
            case Argument::kSmallInteger: lua_pushinteger(state, static_cast<int8_t>(input.U8())); break;
            case Argument::kNumber: lua_pushnumber(state, input.Double()); break;
            case Argument::kText: {
                const std::string_view text = input.Text();
                lua_pushlstring(state, text.data(), text.size());
                break;
            }
            case Argument::kBoolean: lua_pushboolean(state, input.U8() & 1); break;
            case Argument::kEdgeNumber: lua_pushnumber(state, kEdgeNumbers[input.U8() % kEdgeNumbers.size()]); break;
            case Argument::kLongText: {
                const size_t length = (input.U8() + 1) * kLongTextStep;
                std::string_view unit = input.Text();
                if (unit.empty()) unit = "x";
                std::string text;
                text.reserve(length + unit.size());
                while (text.size() < length) text += unit;
                lua_pushlstring(state, text.data(), length);
                break;
            }
            case Argument::kTable: {
                lua_newtable(state);
                for (int field = input.U8() % (kMostTableFields + 1); field > 0 && depth > 0; --field) {
                    if (input.U8() % 2 == 0) {
                        const std::string_view key = input.Text();
                        lua_pushlstring(state, key.data(), key.size());
                    } else {
                        lua_pushinteger(state, static_cast<int8_t>(input.U8()));
                    }
                    PushValue(state, input, depth - 1);
                    if (lua_isnil(state, -2)) {
                        lua_pop(state, 2);
                    } else {
                        lua_rawset(state, -3);
                    }
                }
                break;
            }
            case Argument::kFunction: lua_pushcfunction(state, DoNothing); break;
            case Argument::kCount: lua_pushnil(state); break;
        }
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
        for (int argument = 0; argument < count; ++argument) PushValue(state, input, 1);
        client_.Call([&] { return lua_pcall(state, count, LUA_MULTRET, 0); });
        lua_settop(state, base);
    }

    template <class Record>
    void FireRecord(HookId id, int32_t subject, InputReader& input, void* extra = nullptr) {
        Record record = ReadRecord<Record>(input);
        if constexpr (requires { record.cell; }) record.cell.container = ReadContainer(input, subject);
        if constexpr (requires { record.source; }) record.source.container = ReadContainer(input, subject);
        Ui().Fire(id, &record, subject, extra);
    }

    /// Fires a hook that some module has registered, or any hook for any subject, with a record of the input's.
    void FireHook(InputReader& input) {
        const uint8_t pick = input.U8();
        HookId id{};
        int32_t subject = 0;
        if (pick < hooks_.size()) {
            std::tie(id, subject) = hooks_[pick];
        } else {
            id = HookId{input.U8()};
            subject = input.I32();
        }
        host::ScriptHost& ui = Ui();
        host::UiControl& control = ui.Control("Fuzz.Control");
        lua_State* state = ui.State();
        switch (id) {
            case HookId::kCellCursor: return FireRecord<CursorRecord>(id, subject, input);
            case HookId::kLinkParse:
            case HookId::kLinkClick: return FireRecord<TextToken>(id, subject, input);
            case HookId::kCellState:
            case HookId::kCellTooltip: return FireRecord<TipRequest>(id, subject, input);
            case HookId::kCellClick:
            case HookId::kCellPick:
            case HookId::kCellUse:
            case HookId::kCellPress:
            case HookId::kCellRelease: return FireRecord<CellRecord>(id, subject, input);
            case HookId::kCellMove: return FireRecord<CellMoveRecord>(id, subject, input);
            case HookId::kCellDraw: return FireRecord<CellDrawRecord>(id, subject, input);
            case HookId::kWindowMessage: {
                // The client owns the record's data, which comes from malloc and which a hook may have grown.
                const uint8_t form = input.U8();
                DrawRecord record{.kind = DrawKind{subject}};
                if (form & 2) {
                    record.size = input.U16() % 4096;
                    record.data = std::calloc(static_cast<size_t>(record.size) + 1, 1);
                }
                ui.Fire(id, &record, subject, form & 1 ? nullptr : static_cast<IUiControl*>(&control));
                std::free(record.data);
                return;
            }
            case HookId::kDrawRecordFromLua: {
                const int base = lua_gettop(state);
                lua_newtable(state);
                for (int field = input.U8() % (kMostTableFields + 1); field > 0; --field) {
                    const std::string_view key = input.Text();
                    lua_pushlstring(state, key.data(), key.size());
                    PushValue(state, input, 1);
                    lua_rawset(state, -3);
                }
                client_.Call([&] { return ui.Fire(id, state, subject, &control); });
                lua_settop(state, base);
                return;
            }
            case HookId::kDrawRecordToLua: {
                const int base = lua_gettop(state);
                client_.Call([&] { return ui.Fire(id, state, subject, &control); });
                lua_settop(state, base);
                return;
            }
            case HookId::kDrawRecordFromVariant: {
                support::CVarTable values("");
                ui.Fire(id, &values, subject, &control);
                return;
            }
            case HookId::kRowLayout: return FireRecord<RowLayoutRecord>(id, subject, input, &control);
            case HookId::kRowPath: return FireRecord<RowPathRecord>(id, subject, input, &control);
            case HookId::kDialogAnswer: return FireRecord<DialogAnswer>(id, subject, input);
            case HookId::kCellMoveCount: return FireRecord<CountedMoveRecord>(id, subject, input);
            case HookId::kUiCommand: return FireRecord<UiCommandRecord>(id, subject, input);
            case HookId::kCellCancel: return FireRecord<CancelRecord>(id, subject, input);
            case HookId::kKeyDown:
            case HookId::kKeyUp: return FireRecord<KeyRecord>(id, subject, input);
        }
    }

    host::Client client_;
    host::Playthrough playthrough_{client_, {}};
    bool playable_ = false;
    std::vector<std::string> functions_;
    std::vector<uint16_t> messages_;
    std::vector<EventId> events_;
    std::vector<std::pair<HookId, int32_t>> hooks_;
};

// The seeds: the steps of the playthroughs, written as actions.
std::string Le(uint32_t value, int width) {
    std::string bytes;
    for (int byte = 0; byte < width; ++byte) bytes += static_cast<char>(value >> 8 * byte);
    return bytes;
}

/// The bytes of a record or body: a head, and patches over it.
InputWriter& Filled(InputWriter& seed, std::string_view head,
                    std::initializer_list<std::pair<uint32_t, std::string>> patches = {}) {
    seed.U16(static_cast<uint32_t>(head.size())).Bytes(head).U8(static_cast<uint32_t>(patches.size()));
    for (const auto& [at, bytes] : patches) seed.U32(at).Text(bytes);
    return seed;
}

InputWriter& Message(InputWriter& seed, MessageId id, uint32_t length,
                     std::initializer_list<std::pair<uint32_t, std::string>> patches = {}) {
    seed.U8(static_cast<uint8_t>(Action::kMessage))
        .U8(kNamedPick)
        .U16(static_cast<uint32_t>(id))
        .U8(static_cast<uint8_t>(BodyLength::kLong))
        .U32(length);
    return Filled(seed, "", patches);
}

InputWriter& Lua(InputWriter& seed, std::string_view name, std::initializer_list<std::string_view> texts = {},
                 std::initializer_list<int32_t> numbers = {}) {
    seed.U8(static_cast<uint8_t>(Action::kLuaCall)).Text(name).U8(static_cast<uint32_t>(texts.size() + numbers.size()));
    for (const std::string_view text : texts) seed.U8(static_cast<uint8_t>(Argument::kText)).Text(text);
    for (const int32_t number : numbers) seed.U8(static_cast<uint8_t>(Argument::kInteger)).U32(number);
    return seed;
}

std::string CellBytes(ContainerId container, int32_t slot) {
    return Le(static_cast<uint16_t>(container), 2) + Le(0, 2) + Le(static_cast<uint32_t>(slot), 4);
}

/// A hook of a bag cell, its record led by `head`; the record's container is the hook's.
InputWriter& BagHook(InputWriter& seed, HookId hook, std::string_view head) {
    seed.U8(static_cast<uint8_t>(Action::kHook))
        .U8(kNamedPick)
        .U8(static_cast<uint32_t>(hook))
        .U32(static_cast<uint32_t>(ContainerId::kBag));
    return Filled(seed, head).U8(0);
}

InputWriter& Frames(InputWriter& seed, uint16_t ms, uint8_t more) {
    return seed.U8(static_cast<uint8_t>(Action::kFrames)).U8(2 * more).U16(ms);
}

void WriteSeeds(const std::string& folder) {
    std::vector<std::pair<std::string, InputWriter>> seeds;

    InputWriter login;
    login.U8(static_cast<uint8_t>(Moment::kLoginScreens));
    Lua(login, "lua_AccountLogin_Login", {"player", "12345"});
    Message(login, login::messages::kConnected, 0);
    Message(login, login::messages::kAccountLogin, 2 + 73795,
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
    Message(login, login::messages::kEnterGame, 842, {{832, Le(12, 2)}});
    Frames(login, 16, 0);
    seeds.emplace_back("login", login);

    InputWriter choose;
    choose.U8(static_cast<uint8_t>(Moment::kCharacterScreen));
    Lua(choose, "lua_ActorLogin_EnterGame", {}, {0});
    Message(choose, login::messages::kEnterGame, 842, {{832, Le(12, 2)}});
    Frames(choose, 16, 0);
    seeds.emplace_back("choose", choose);

    const std::string bag_rect = Le(100, 4) + Le(200, 4) + Le(36, 4) + Le(36, 4);
    InputWriter play;
    play.U8(static_cast<uint8_t>(Moment::kInGame));
    BagHook(play, HookId::kCellUse, CellBytes(ContainerId::kBag, 60));
    Message(play, MessageId::kActor, 10253, {{0, Le(59, 1) + Le(1, 1) + Le(31000101, 4) + Le(30, 4)}});
    Frames(play, 16, 1);
    BagHook(play, HookId::kCellDraw, bag_rect + CellBytes(ContainerId::kBag, 60));
    BagHook(play, HookId::kCellTooltip, CellBytes(ContainerId::kBag, 119));
    BagHook(play, HookId::kCellUse, CellBytes(ContainerId::kBag, 0));
    BagHook(play, HookId::kCellClick, CellBytes(ContainerId::kBag, 119));
    Lua(play, "lua_Beset_Send", {}, {0, 0});
    Message(play, MessageId::kEquipOp, 3, {{2, Le(4, 1)}});
    Lua(play, "lua_Refine_SetOpen", {}, {1});
    BagHook(play, HookId::kCellUse, CellBytes(ContainerId::kBag, 119));
    Lua(play, "lua_Refine_GetCostInfo");
    Lua(play, "lua_AutoRefine_SetParam", {}, {6, 3});
    Lua(play, "lua_AutoRefine_SetSwitch", {}, {1});
    Lua(play, "lua_AutoRefine_OpenOneCycle");
    Frames(play, 16, 3);
    Lua(play, "lua_Setting_ShowMonsterName", {}, {0});
    BagHook(play, HookId::kCellMove,
            CellBytes(ContainerId::kBag, 5) + std::string(8, '\0') + CellBytes(ContainerId::kShortcutBar, 3) +
                std::string(8, '\0') + Le(static_cast<uint32_t>(CellMoveRecord::kNoCount), 4));
    Frames(play, 60'000, 2);
    seeds.emplace_back("play", play);

    for (const Moment moment : {Moment::kInGame, Moment::kLoginScreens, Moment::kCharacterScreen}) {
        const std::filesystem::path place = std::filesystem::temp_directory_path() / "orvandel-fuzz-seeds";
        std::filesystem::create_directories(place / "config");
        std::filesystem::current_path(place);
        std::ofstream("config/systemconfig.ini") << "[SystemConfig]\nnIsSendRSInfo=0\n";
        const Run run(moment);
        int index = 0;
        for (InputWriter& sweep : run.Sweep(moment)) {
            seeds.emplace_back("sweep_" + std::to_string(static_cast<int>(moment)) + "_" + std::to_string(index++),
                               std::move(sweep));
        }
    }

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
        constexpr std::array<const char*, static_cast<size_t>(Moment::kCount)> kFolders = {"in_game", "login_screens",
                                                                                           "character_screen"};
        const std::filesystem::path folder = kFolders[static_cast<size_t>(moment)];
        std::filesystem::create_directories(folder / "config");
        std::filesystem::current_path(folder);
        std::ofstream("config/systemconfig.ini") << "[SystemConfig]\nnIsSendRSInfo=0\n";
        run_ = std::make_unique<Run>(moment);
        std::filesystem::remove_all("config");
        // What the scene has freed waits in the sanitizer's quarantine; a copy would inherit those pages, and copying
        // and dropping them costs more than most inputs.
        __sanitizer_purge_allocator();
    }

    /// The wait status of the copy that played the input: it plays, shuts the system down and looks for leaks if the
    /// input is to be checked, and hands its counts back.
    int PlayCopy(const std::vector<uint8_t>& input, bool checked, const CoverageCounters& counters) {
        // A copy has the keeper's thread alone, so a scene that runs others cannot be copied. The copy itself always
        // has one thread: the keeper is where to count them.
        if (ThreadCount() != 1) return W_EXITCODE(kThreaded, 0);
        const pid_t copy = fork();
        if (copy == 0) {
            EndWithParent(keeper_);
            InputReader reader(input.data(), input.size());
            reader.U8();
            run_->Play(reader);
            if (checked) {
                run_.reset();
                if (__lsan_do_recoverable_leak_check() != 0) _exit(kLeaked);
            }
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

/// What the fuzzer sends the keeper ahead of an input's bytes.
struct Request {
    uint64_t length = 0;
    uint64_t checked = 0;
};

/// The keeper's life: it plays each input that the fuzzer sends, and answers with the copy's wait status.
[[noreturn]] void Keep(Moment moment, const CoverageCounters& counters, pid_t fuzzer, int requests, int answers) {
    EndWithParent(fuzzer);
    for (const int signal : {SIGALRM, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGXFSZ}) std::signal(signal, SIG_DFL);
    for (const int signal : {SIGABRT, SIGBUS, SIGILL, SIGFPE}) std::signal(signal, ReportCrash);
    KeptScene scene(moment);
    for (std::vector<uint8_t> input;;) {
        Request request;
        if (!ReadAll(requests, &request, sizeof request)) _exit(0);
        input.resize(request.length);
        if (!ReadAll(requests, input.data(), input.size())) _exit(0);
        const int status = scene.PlayCopy(input, request.checked != 0, counters);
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
    int Play(const uint8_t* data, size_t size, bool checked) {
        const Request request{.length = size, .checked = checked};
        int status = -1;
        if (!WriteAll(requests_, &request, sizeof request) || !WriteAll(requests_, data, size) ||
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
std::array<SceneKeeper*, static_cast<size_t>(Moment::kCount)> keepers{};
/// Whether every input is shut down and checked, as when the inputs are named as files.
bool checking_all = false;

/// Whether the input is one of the share that is shut down and checked: a hash of its bytes decides, so that a
/// finding is checked again when it is replayed.
bool IsChecked(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t at = 0; at < size; ++at) hash = (hash ^ data[at]) * 16777619u;
    return checking_all || hash % kCheckedShare == 0;
}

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace orvandel::fuzz;
    for (int argument = 1; argument < *argc; ++argument) {
        std::error_code error;
        if ((*argv)[argument][0] != '-' && std::filesystem::is_regular_file((*argv)[argument], error))
            checking_all = true;
    }
    const char* playthroughs = std::getenv("ORVANDEL_PLAYTHROUGHS");
    scene_path = std::string(playthroughs ? playthroughs : ORVANDEL_PLAYTHROUGHS) + "/full_bag.lua";
    // The libraries stay loaded from one input to the next, as they do in the game, which saves most of each run.
    const std::filesystem::path folder_of_libraries = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const char* library : {"Coffer2", "Haversack", "Forgeworks", "Gatehouse", "Mainspring"}) {
        if (!dlopen((folder_of_libraries / (std::string(library) + ".so")).c_str(), RTLD_NOW | RTLD_LOCAL))
            std::abort();
    }
    if (const char* seeds = std::getenv("ORVANDEL_FUZZ_SEEDS")) {
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
        WriteSeeds(std::filesystem::absolute(seeds));
        std::exit(0);
    }
    // The modules write their files into the working folder, and the scene tells its story on standard output.
    char folder[] = "/tmp/orvandel-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    counters = new CoverageCounters();
    for (const Moment moment : {Moment::kInGame, Moment::kLoginScreens, Moment::kCharacterScreen})
        keepers[static_cast<size_t>(moment)] = new SceneKeeper(moment, *counters);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvandel::fuzz;
    const auto moment = static_cast<size_t>(InputReader(data, size).U8() % static_cast<uint8_t>(Moment::kCount));
    const int status = keepers[moment]->Play(data, size, IsChecked(data, size));
    if (status != 0) {
        Describe(status);
        std::abort();
    }
    counters->Take();
    return 0;
}
