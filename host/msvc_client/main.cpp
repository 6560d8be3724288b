// A second stand-in client, built for Microsoft's binary interface, that drives the libraries the way a game client
// built with that compiler does. It prints what it does, and "FAILED: ..." for each check that fails; its exit status
// is the number of failed checks.
//
//     msvc_client             makes the modules without a kernel, then runs them in the client
//     msvc_client factories   only makes them without a kernel

#include "host/msvc_client/client.h"
#include "sdk/client/hook_records.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"

extern "C" {
#include "lua.h"
}

namespace orvandel::msvc_client {
namespace {

/// A module of the libraries: where its factory is, its key, and where its object keeps the listener and the frame
/// interface. A position counts the interface pointers from the start of the object, the module's own interface at 0;
/// 0 stands for none.
struct CatalogEntry {
    const char* library;
    const char* factory;
    const char* key;
    int listener_at;
    int updated_at;
};

// The order of creation, which is also the order in which the modules get events: the item hub first, since the other
// item modules and the panels bind what it has bound.
constexpr CatalogEntry kCatalog[] = {
    {"Haversack.dll", "CreateHaversack", keys::kHaversack.text, 2, 1},
    {"Haversack.dll", "CreateCoolDownMgr2", keys::kCoolDownMgr.text, 2, 1},
    {"Haversack.dll", "CreateShortcutMgr", keys::kShortcutMgr.text, 1, 0},
    {"Haversack.dll", "CreateNewArrivalBarLogic", keys::kNewArrivalBar.text, 1, 2},
    {"Haversack.dll", "CreateItemDrawLastLogic", keys::kItemDrawLast.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipAttrRepair", keys::kEquipAttrRepair.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipBeset", keys::kEquipBeset.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipRefine", keys::kEquipRefine.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipCardDecompose", keys::kEquipCardDecompose.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipLock", keys::kEquipLock.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipSplit", keys::kEquipSplit.text, 1, 0},
    {"Forgeworks.dll", "CreateStoneSplit", keys::kStoneSplit.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipCardCompose", keys::kEquipCardCompose.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipEmbroider", keys::kEquipEmbroider.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipExchange", keys::kEquipExchange.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipGodBlessCast", keys::kEquipGodBlessCast.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipAttrMerge", keys::kEquipAttrMerge.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipRaise", keys::kEquipRaise.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipUpdateSkill", keys::kEquipUpdateSkill.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipXianli", keys::kEquipXianli.text, 1, 0},
    {"Forgeworks.dll", "CreateFightingCapabilitySystem", keys::kFightingCapabilitySystem.text, 1, 0},
    {"Forgeworks.dll", "CreateHpMpContainer", keys::kHpMpContainer.text, 1, 2},
    {"Forgeworks.dll", "CreateReputationSystem", keys::kReputationSystem.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipOther", keys::kEquipOther.text, 1, 0},
    {"Forgeworks.dll", "CreateEquipSuit", keys::kEquipSuitSystem.text, 1, 0},
    {"Gatehouse.dll", "CreateLoginMgr", keys::kLoginMgr.text, 1, 2},
    {"Gatehouse.dll", "CreateAccountLogin", keys::kAccountLogin.text, 1, 2},
    {"Gatehouse.dll", "CreateServerLogin", keys::kServerLogin.text, 1, 2},
    {"Gatehouse.dll", "CreateActorLogin", keys::kActorLogin.text, 1, 2},
    {"Gatehouse.dll", "CreateLoadingMgr", keys::kLoadingMgr.text, 1, 2},
    {"Gatehouse.dll", "CreateVarrelLogin", keys::kVarrelLogin.text, 1, 0},
    {"Mainspring.dll", "CreateMainspring", keys::kMainspring.text, 1, 2},
    {"Mainspring.dll", "CreateClientDownload", keys::kClientDownload.text, 1, 2},
};
constexpr int kModules = sizeof kCatalog / sizeof kCatalog[0];

/// What message 15 says when a reputation changes: its kind, then the reputation and its new value.
constexpr uint8_t kReputationKind = 20;
constexpr int16_t kReputation = 5;
constexpr int32_t kReputationValue = 1200;
/// The control of the HP and MP reserve's five gauges.
constexpr auto kReserveGauges = static_cast<ContainerId>(1810);

/// A server message as the client receives it: a header of six bytes (the whole length in 32 bits, then the id in
/// 16), and the body.
template <size_t kBodySize>
class ServerMessage {
public:
    ServerMessage(MessageId id, const uint8_t (&body)[kBodySize]) : id_(id) {
        constexpr size_t kLength = kHeaderSize + kBodySize;
        const uint8_t header[kHeaderSize] = {kLength & 0xff,
                                             (kLength >> 8) & 0xff,
                                             (kLength >> 16) & 0xff,
                                             0,
                                             static_cast<uint8_t>(static_cast<int32_t>(id) & 0xff),
                                             static_cast<uint8_t>((static_cast<int32_t>(id) >> 8) & 0xff)};
        for (size_t i = 0; i < kHeaderSize; ++i) bytes_[i] = header[i];
        for (size_t i = 0; i < kBodySize; ++i) bytes_[kHeaderSize + i] = body[i];
    }

    HostEvent Event() const {
        return {.body_size = kBodySize, .id = events::ServerMessage(id_), .p1 = bytes_, .p2 = bytes_ + kHeaderSize};
    }

private:
    static constexpr size_t kHeaderSize = 6;

    MessageId id_;
    uint8_t bytes_[kHeaderSize + kBodySize] = {};
};

class Checks {
public:
    [[gnu::format(printf, 3, 4)]] void That(bool holds, const char* format, ...) {
        if (holds) return;
        ++failed_;
        GrowingText text;
        va_list values;
        va_start(values, format);
        text.AppendFormat(format, values);
        va_end(values);
        PrintFormat("FAILED: %s\n", text.Text());
    }
    int Failed() const { return failed_; }

private:
    int failed_ = 0;
};

/// The libraries, each loaded once.
class Libraries {
public:
    ModuleFactory Factory(const char* library, const char* factory) {
        void* loaded = nullptr;
        for (int i = 0; i < count_ && !loaded; ++i) {
            if (SameText(names_[i], library)) loaded = handles_[i];
        }
        if (!loaded && count_ < kMax) {
            loaded = LoadLibrary(library);
            names_[count_] = library;
            handles_[count_++] = loaded;
        }
        return reinterpret_cast<ModuleFactory>(FindFunction(loaded, factory));
    }

private:
    static constexpr int kMax = 8;
    const char* names_[kMax] = {};
    void* handles_[kMax] = {};
    int count_ = 0;
};

template <class Part>
Part* PartAt(IModule* module, int position) {
    if (position == 0) return nullptr;
    return reinterpret_cast<Part*>(reinterpret_cast<void**>(module) + position);
}

/// Each module without a kernel or a manager: it is made, named and given an id, its forwarding operations tell that
/// the host is missing, and its release ends it at once.
void MakeWithoutKernel(Libraries& libraries, Checks& check) {
    for (const CatalogEntry& entry : kCatalog) {
        const ModuleFactory factory = libraries.Factory(entry.library, entry.factory);
        check.That(factory != nullptr, "%s has no %s", entry.library, entry.factory);
        if (!factory) continue;
        IModule* module = factory(nullptr, nullptr, entry.key);
        check.That(module != nullptr, "%s made no module without a kernel", entry.factory);
        if (!module) continue;

        check.That(SameText(module->GetName(), entry.key), "%s is called '%s'", entry.key, module->GetName());
        check.That(module->GetId() == kNoModuleId, "%s starts with the id %d", entry.key, module->GetId());
        check.That(module->GetManager() == nullptr, "%s has a manager", entry.key);
        check.That(module->IsEnabled() == 1 && module->GetVersion() == 0x100, "%s gives %d and version %d", entry.key,
                   module->IsEnabled(), module->GetVersion());
        module->SetId(41);
        check.That(module->GetId() == 41, "%s keeps the id 41 as %d", entry.key, module->GetId());
        const int posted = module->PostEvent(events::kAllModulesCreated, 1, 2, 3, 4, 5);
        const int sent = module->SendToManager(events::kAllModulesCreated, 1, 2, 3, 4);
        const int to_kernel = module->PostToKernel(7, events::kAllModulesCreated, 1, 2, 3, 4, 5);
        check.That(posted == kNoHost && sent == kNoHost && to_kernel == kNoHost,
                   "%s forwards without a host: %d, %d, %d", entry.key, posted, sent, to_kernel);
        check.That(module->Invoke(1, 2, 3, 4, 5, 6) == 0, "%s answers Invoke", entry.key);
        check.That(module->Release() == 0, "%s is not released without a manager", entry.key);
    }
    PrintFormat("The %d modules of the four libraries were made, named and released without a kernel.\n", kModules);
}

/// The number that Lua holds in a field of the table on the top of the stack.
int FieldOf(lua_State* state, const char* key) {
    lua_getfield(state, -1, key);
    const int value = lua_isnumber(state, -1) ? static_cast<int>(lua_tointeger(state, -1)) : -1;
    lua_settop(state, -2);
    return value;
}

const SentEvent* FindPosted(const Dispatcher& dispatcher, EventId id) {
    for (int i = 0; i < dispatcher.PostedCount(); ++i) {
        if (dispatcher.Posted(i)->event.id == id) return dispatcher.Posted(i);
    }
    return nullptr;
}

/// The whole life of the modules in this client: creation, start, frames, a server message, a Lua function and a
/// hook, shutdown and release.
void RunInClient(Libraries& libraries, Checks& check) {
    // The client's objects are larger than a stack frame may be without the runtime's stack probes.
    Dispatcher& dispatcher = *new Dispatcher;
    Registry& registry = *new Registry(dispatcher);
    ModuleManager& manager = *new ModuleManager(registry, dispatcher);
    Kernel& kernel = *new Kernel(registry);
    ScriptHost& script_host = *new ScriptHost(dispatcher);
    check.That(script_host.Open(), "the Lua state cannot be had");
    if (!script_host.State()) return;
    script_host.SetName(keys::kScriptHost.text);
    script_host.SetId(1);
    // The registry answers a key with the object as the interface that the key names.
    registry.Add(keys::kScriptHost.text, AsKeyAnswer<IScriptHost>(&script_host));
    registry.Add(keys::kScriptTable.text, AsKeyAnswer(script_host.GetScriptTable()));

    int ids[kModules] = {};
    for (const CatalogEntry& entry : kCatalog) {
        const ModuleFactory factory = libraries.Factory(entry.library, entry.factory);
        IModule* module = factory ? factory(&kernel, &manager, entry.key) : nullptr;
        check.That(module != nullptr, "%s made no module", entry.factory);
        if (!module) continue;
        check.That(SameText(module->GetName(), entry.key), "%s is called '%s'", entry.key, module->GetName());
        check.That(module->GetManager() == &manager, "%s does not know its manager", entry.key);
        manager.Adopt({module, PartAt<IEventListener>(module, entry.listener_at),
                       PartAt<IUpdateAble>(module, entry.updated_at), entry.key});
        ids[manager.Count() - 1] = module->GetId();
        check.That(dispatcher.RowsOf(module->GetId()) > 0, "%s subscribed to no event", entry.key);
    }
    PrintFormat("The client made %d modules; they subscribed to %d events.\n", manager.Count(), dispatcher.RowCount());
    if (manager.Count() != kModules) return;

    dispatcher.Send({.id = events::kAllModulesCreated}, kNoModuleId);
    PrintFormat("They started, and registered %d Lua functions and %d hooks.\n", script_host.LuaFunctionCount(),
                script_host.HookCount());
    check.That(script_host.LuaFunctionCount() > 0 && script_host.HookCount() > 0, "the modules registered nothing");
    // This client has no actors, and the reputations say so in the channel log when they start.
    check.That(Contains(kernel.Channels().GetText(), "MirewoodLog: Assert File:ReputationSystem Line:113\n"),
               "the channel log does not tell of the reputations' missing actors:\n%s", kernel.Channels().GetText());

    // The item hub and the cooldown manager answer a frame with 0, the new-arrival bar with 1.
    int results[kModules];
    for (int frame = 0; frame < 3; ++frame) {
        for (int& result : results) result = -1;
        kernel.Advance(50);
        manager.Update(50, results);
    }
    check.That(results[0] == 0 && results[1] == 0 && results[3] == 1,
               "the frames gave %d, %d and %d for the hub, the cooldowns and the new-arrival bar", results[0],
               results[1], results[3]);
    Print("Three frames were played.\n");

    const uint8_t change[] = {kReputationKind, kReputation, 0, kReputationValue & 0xff, kReputationValue >> 8, 0, 0};
    const ServerMessage<sizeof change> message(MessageId::kActor, change);
    dispatcher.Send(message.Event(), kNoModuleId);
    const SentEvent* changed = FindPosted(dispatcher, events::kReputationChanged);
    const int reputations_id = ids[22];
    check.That(changed && changed->sender == reputations_id && changed->event.p1.Int() == kReputation &&
                   changed->event.p2.Int() == kReputationValue && changed->event.p3.Int() == 0,
               "the reputation change of message 15 was not announced by the reputations");
    Print("The server sent message 15: a reputation changed.\n");

    lua_State* state = script_host.State();
    const bool called = script_host.CallLua("lua_Item_MakeCountTable", 7);
    check.That(called && lua_type(state, -1) == LUA_TTABLE, "lua_Item_MakeCountTable(7) gave no table");
    if (called) {
        check.That(FieldOf(state, "count") == 7 && FieldOf(state, "extra") == 0,
                   "lua_Item_MakeCountTable(7) gave {count = %d, extra = %d}", FieldOf(state, "count"),
                   FieldOf(state, "extra"));
        lua_settop(state, 0);
    }
    Print("A script called lua_Item_MakeCountTable(7).\n");

    // Without a bead the reserve's five gauges tell what one would do; the cell after them is not theirs.
    constexpr const char* kWithoutBead =
        "/F01/T01/C01\xd7\xd4\xb6\xaf\xb2\xb9\xb8\xf8/C00/F00/T00\n\n\xd7\xb0\xb1\xb8\xd0\xf8\xc3\xfc\xd6\xe9"
        "\xba\xf3\xbf\xc9\xd2\xd4\xd7\xd4\xb6\xaf\xce\xaa\xbd\xc7\xc9\xab\xba\xcd\xb3\xe8\xce\xef\xb2\xb9\xb3\xe4"
        "\xc9\xfa\xc3\xfc\xd6\xb5\xba\xcd\xb7\xa8\xc1\xa6\xd6\xb5";
    constexpr struct {
        int32_t slot;
        int answer;
        const char* text;
    } kGaugeTips[] = {{0, kHandled, kWithoutBead}, {4, kHandled, kWithoutBead}, {5, kPassOn, "untouched"}};
    for (const auto& tip : kGaugeTips) {
        // A record is larger than a stack frame may be without the runtime's stack probes.
        auto* request = new TipRequest;
        request->cell = {kReserveGauges, tip.slot};
        CopyText(request->text, sizeof request->text, "untouched");
        const int answer =
            script_host.RunHooks(HookId::kCellTooltip, static_cast<int32_t>(kReserveGauges), request, nullptr);
        check.That(answer == tip.answer && SameText(request->text, tip.text),
                   "the reserve's gauge %d gave the tooltip '%s' (%d)", tip.slot, request->text, answer);
        delete request;
    }
    Print("The tooltip hook was asked about the reserve's gauges.\n");

    dispatcher.Send({.id = events::kModuleShutdown}, kNoModuleId);
    check.That(script_host.HookCount() == 0, "%d hooks were kept after the shutdown", script_host.HookCount());
    Print("They shut down.\n");

    // The youngest first: each hands itself back to the manager, which ends it.
    for (int i = kModules - 1; i >= 0; --i) {
        const ModuleRecord* record = manager.At(i);
        check.That(record->module->Release() == 0, "%s was not released", record->key);
    }
    check.That(manager.ReleasedCount() == kModules && manager.MisnamedCount() == 0,
               "%d modules were released, %d of them under another name", manager.ReleasedCount(),
               manager.MisnamedCount());
    for (int i = 0; i < manager.ReleasedCount(); ++i) {
        check.That(SameText(manager.ReleasedKey(i), kCatalog[kModules - 1 - i].key), "%s was released as number %d",
                   manager.ReleasedKey(i), i + 1);
    }
    check.That(registry.Count() == 2 && dispatcher.RowCount() == 0, "%d keys and %d listeners are left",
               registry.Count(), dispatcher.RowCount());
    Print("They were released, the youngest first.\n");
}

}  // namespace

int Main() {
    Checks check;
    Libraries libraries;
    MakeWithoutKernel(libraries, check);
    if (!Contains(CommandLine(), " factories")) RunInClient(libraries, check);
    Print(check.Failed() == 0 ? "Done.\n" : "Failed.\n");
    return check.Failed();
}

}  // namespace orvandel::msvc_client
