// Entering the world and moving between maps.

#include <algorithm>
#include <optional>
#include <string>

#include "framework/format.h"
#include "framework/sending.h"
#include "game/coordinator/mainspring.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/display_device.h"
#include "sdk/client/net_monitor.h"
#include "sdk/client/scene.h"
#include "sdk/client/viewport.h"
#include "sdk/client/world_map.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kFirstEntryMessage{44};

constexpr EventId kMapVisited{2200, 7};
constexpr EventId kLoadingOpened{2200, 9};
constexpr EventId kWorldSetUp{2200, 10};

constexpr PlayerState kStandingStill{24};
constexpr PlayerState kMounted{35};

// A map id packs two parts as part0 * 10000 + part1, so part0 2 with part1 15 is map 20015, and an
// id below 10000 has part0 0.
constexpr int32_t kMapPartLimit = 10000;
constexpr int32_t kFallbackMap = 1;
constexpr size_t kMaxPathLength = 259;
constexpr HiddenText kMapPathFormat = "maps\\%d\\%d.map"_hidden;

// The lines under which the two handlers report in the system log and the channel log. Tools that read the logs
// know the reports by them, so they stay fixed whatever the layout of this file.
constexpr int kFirstEntryLine = 539;
constexpr int kEntryMapPartLine = 616;
constexpr int kEntryMapFailedLine = 639;
constexpr int kEntryBlocksFailedLine = 673;
constexpr int kChangeMapPartLine = 747;
constexpr int kChangeWithoutActorsLine = 797;
constexpr int kChangeMapFailedLine = 863;
constexpr int kChangeBlocksFailedLine = 889;

/// The first maps of the tutorial share the first map's files.
int32_t LoadIdOf(int32_t map_id) {
    // Only the load id is replaced, and callers keep the real id beside it: map 903 loads
    // maps\1\1.map while `entered_map_id_` still becomes 903.
    return map_id >= 901 && map_id <= 904 ? kFallbackMap : map_id;
}

std::optional<std::string> MapPath(int32_t load_id) {
    // The load id fills both the folder and the file name. An empty result or one longer than 259
    // characters gives no path, which makes both handlers return -1 before they load anything.
    std::string path = Format(kMapPathFormat.View(), load_id, load_id);
    if (path.empty() || path.size() > kMaxPathLength) return std::nullopt;
    return path;
}

/// Whether the player moves between the maps below 10000 and those above it, which are loaded another way.
bool CrossesRealms(int32_t previous_map, int32_t part0) {
    // The old map is judged by its whole id and the new one by its first part. Going from map 5 to
    // part0 2 crosses, as does going from 20015 to part0 0, while 20015 to 30001 does not.
    return (previous_map < kMapPartLimit && part0 != 0) || (previous_map > kMapPartLimit && part0 == 0);
}

struct WorldEntry {
    // The limit ends right behind part1, whose two bytes start at 832, so both map parts are
    // present once the check passes.
    static constexpr size_t kMinSize = 834;

    static std::optional<WorldEntry> Decode(ByteView body) {
        if (!body.Holds(0, kMinSize)) return std::nullopt;
        return WorldEntry{.gm_power = body.U8(6),
                          .part0 = body.U16(830),
                          .part1 = body.U16(832),
                          .opens_credits = body.U8(111180) != 0};
    }

    int32_t MapId() const { return part0 * kMapPartLimit + part1; }

    uint8_t gm_power;
    uint16_t part0;
    uint16_t part1;
    bool opens_credits;
};

struct MapChange {
    // The last field read is the byte at 13, so 14 bytes are enough. The value 3 in that byte asks
    // for a full load even when the map stays the same.
    static constexpr size_t kSize = 14;

    static std::optional<MapChange> Decode(ByteView body) {
        if (!body.Holds(0, kSize)) return std::nullopt;
        return MapChange{.part0 = body.U16(0),
                         .part1 = body.U16(2),
                         .position = {body.I32(4), body.I32(8)},
                         .reload = body.U8(13) == 3};
    }

    // The 16-bit parts are widened to int before the product. The largest result, 65535 * 10000 +
    // 65535 = 655415535, still fits in 32 bits.
    int32_t MapId() const { return part0 * kMapPartLimit + part1; }

    uint16_t part0;
    uint16_t part1;
    Point position;
    bool reload;
};

IActorStateSet* StatesOf(IActor* actor) {
    return actor ? actor->GetStateSet() : nullptr;
}

/// The player stands where the map is looked at from: a little above the feet.
Point LookingPoint(IActor& player, Point position) {
    // Half the figure's height is taken off y: a figure 180 high at (400, 600) is looked at from
    // (400, 510). Without a figure the height is 0 and the position is returned unchanged.
    ISceneObject* figure = player.GetSceneObject();
    const int32_t height = figure ? figure->GetHeight() : 0;
    return position + Point{0, -(height / 2)};
}

}  // namespace

// `map_id` goes in as the wanted map and comes out as the one really entered, while the return
// value is the id whose files were loaded. Map 903 gives 1 and stays 903; if map 20015 fails to
// load and the fallback works, both become 1. When the fallback fails too, the result is empty and
// `map_id` is left as it was.
std::optional<int32_t> CMainspring::LoadMapOrFallback(int32_t& map_id, const std::string& path,
                                                      const char* failure_text, int log_line) {
    IMapLoader* loader = services_.map_loader;
    if (loader && loader->LoadMap(path.c_str())) return LoadIdOf(map_id);
    WriteSystemLog(Kernel(), LogLevel::kTrace, SourceLine(kSourceFile, log_line), failure_text + path);
    const std::optional<std::string> fallback = MapPath(kFallbackMap);
    if (!fallback || !loader || !loader->LoadMap(fallback->c_str())) return std::nullopt;
    map_id = kFallbackMap;
    return kFallbackMap;
}

// A failure here is only logged, so both handlers carry on with the map. The path is built just
// for the log text; a missing module returns without a log line.
void CMainspring::LoadRegionBlocks(int32_t load_id, const char* failure_text, int log_line) {
    IRegionBlocks* blocks = Find(Registry(), keys::kRegionBlocks);
    if (!blocks || blocks->LoadRegionBlocks(load_id)) return;
    const std::optional<std::string> path = MapPath(load_id);
    WriteSystemLog(Kernel(), LogLevel::kTrace, SourceLine(kSourceFile, log_line),
                   std::string(failure_text) + path.value_or(""));
}

void CMainspring::ShowLoadingPage() const {
    IScriptHost* script_host = services_.ui.script_host;
    if (!script_host) return;
    // With the game page up, the page's script is told to go to loading and the page itself is not
    // replaced. Otherwise the loading page is shown in its own right.
    if (script_host->IsPageShown(UiPage::kGame)) {
        services_.ui.Call(UiCallback::kOnGotoLoading, "%d", 1);
    } else {
        script_host->ShowPage(pages::kLoading);
    }
}

Rect CMainspring::WorldRect() const {
    // The size comes from the loader's current map, so this has to be called after the new map is
    // loaded, as both handlers do.
    const MapInfo info = services_.map_loader ? services_.map_loader->GetMapInfo() : MapInfo{};
    return {0, 0, info.width, info.height};
}

// Returns 0 both when the message is passed over and when the entry is complete, and -1 when no
// map could be loaded. The map is loaded before listeners are told of the entry, and the game page
// follows after that.
int CMainspring::OnWorldEntered(const HostEvent& event) {
    if (ClientState(Kernel()) != states::kInGame) return 0;
    ILoginMgr* sender = services_.sender;
    const auto entry = WorldEntry::Decode(event.Body());
    if (!sender || !entry) return 0;
    // This value serves as the count of world entries. It is raised before the monitor and header
    // checks below, so an entry that stops there is counted as well. With 1 stored, the event
    // carries 1, the count becomes 2 and the monitor is reset.
    const int entries_before = sender->GetRsInfoMode();
    if (entries_before > 0) SendEvent(events::kWorldEnteredAgain, entries_before);
    const int entries = entries_before + 1;
    sender->SetRsInfoMode(entries);

    INetMonitor* monitor = Find(Registry(), keys::kNetMonitor);
    // The first parameter is the message's header, which only a message from the server has.
    if (!monitor || !event.p1.As<const uint8_t>()) return 0;
    if (entries > 1) {
        monitor->Reset();
    } else {
        WriteSystemLog(Kernel(), LogLevel::kTrace, SourceLine(kSourceFile, kFirstEntryLine),
                       "首次进入游戏世界"_hidden.View());
    }
    // The higher value wins: with 3 held, an incoming 1 changes nothing and an incoming 5 is taken
    // over.
    sender->SetStateByte3(std::max(sender->GetStateByte3(), entry->gm_power));
    if (entries == 1) {
        SendToServer(sender, kFirstEntryMessage, [](ByteWriter& body) { body.Put8(5).Put8(1).Put32(1); });
    }

    IScriptHost* script_host = services_.ui.script_host;
    if (services_.actors && services_.actors->GetLocalPlayer() && script_host) {
        ShowLoadingPage();
        // Input stays off while the map loads and is turned on again below, once the game page is
        // up.
        script_host->SetGameInput(false);
        SendEvent(kMapVisited, int32_t{entry->part1}, script_host->IsPageShown(UiPage::kGame) ? 1 : 0,
                  int32_t{entry->part0});
    }
    SendToManager(kLoadingOpened, 1, 1);
    // Both parts must stay below 10000 for an id to name one map: (1, 10000) and (2, 0) would both
    // give 20000.
    SoftAssert(Kernel(), entry->part0 < kMapPartLimit && entry->part1 < kMapPartLimit,
               SourceLine(kSourceFile, kEntryMapPartLine));

    int32_t map_id = entry->MapId();
    const std::optional<std::string> path = MapPath(LoadIdOf(map_id));
    if (!path) return -1;
    const std::optional<int32_t> load_id =
        LoadMapOrFallback(map_id, *path, "地图加载失败："_hidden.c_str(), kEntryMapFailedLine);
    if (!load_id) return -1;
    // Taken after the load because the fallback may have changed the id. `OnMapChanged` compares
    // against this to tell a move within the map from a change of map.
    entered_map_id_ = map_id;

    LoadRegionBlocks(*load_id, "区域动态阻挡加载失败："_hidden.c_str(), kEntryBlocksFailedLine);
    SendToKernel(ModuleIdOf(services_.device), events::kMapLoaded, *load_id);
    if (services_.viewport) {
        if (services_.device) {
            services_.viewport->SetScreenRect({0, 0, services_.device->GetWidth(), services_.device->GetHeight()});
        }
        services_.viewport->SetWorldRect(WorldRect());
    }
    // Listeners get a pointer into the event's own body, not a copy, together with the map id as
    // it stands after any fallback.
    SendEvent(events::kWorldEntered, event.Body().Sub(2).data(), map_id);
    if (script_host) {
        script_host->ShowPage(pages::kGame);
        services_.ui.Call(UiCallback::kOnEnterWorld);
        script_host->SetGameInput(true);
        if (entry->opens_credits) services_.ui.Call(UiCallback::kOnOpenCredit, "%d", 1);
    }
    SendEvent(events::kWorldShown, 1);
    if (services_.actors) {
        services_.actors->ResetWorldState(0);
        services_.actors->SetWorldState(0, 1, 0);
    }
    PostEvent(kWorldSetUp);
    // These lines start the settling period over: the flag is cleared, the monitor switched off
    // and the start time taken. The monitor cannot be null here, as the handler has returned
    // earlier without one.
    settle_done_ = false;
    monitor->SetEnabled(false);
    settle_start_ = platform::TickCount();
    sender->SendCommandQuery(1);
    return 0;
}

int CMainspring::OnWorldEntryReplayed(const HostEvent& event) {
    SendEvent(events::kReplayBegins, event.p1, event.p2, event.p3, event.p4);
    // The message goes out again to every listener with its first size and parameters. The events
    // before and after it bracket the replay, so they must stay on either side of this call.
    SendSizedEvent(kEveryListener, events::ServerMessage(MessageId{3}), event.body_size, event.p1, event.p2, event.p3,
                   event.p4);
    SendEvent(events::kReplayEnds);
    return 0;
}

// A change to the map already entered just moves the player, unless a reload is asked for.
// Anything else loads the map first and puts the player on it last.
int CMainspring::OnMapChanged(const HostEvent& event) {
    const auto change = MapChange::Decode(event.Body());
    if (!change) return 0;
    SoftAssert(Kernel(), change->part0 < kMapPartLimit && change->part1 < kMapPartLimit,
               SourceLine(kSourceFile, kChangeMapPartLine));
    int32_t map_id = change->MapId();
    IActorMgr* actors = services_.actors;
    IScriptHost* script_host = services_.ui.script_host;
    if (script_host && actors) services_.ui.Call(UiCallback::kOnChangeMap, "%d,%d", actors->GetCurrentMapId(), map_id);

    IActor* player = actors ? actors->GetLocalPlayer() : nullptr;
    IActorStateSet* states = StatesOf(player);
    if (map_id == entered_map_id_ && !change->reload) {
        MoveWithinMap(player, states, change->position);
        return 0;
    }

    SoftAssert(Kernel(), actors != nullptr, SourceLine(kSourceFile, kChangeWithoutActorsLine));
    // Read before the load, since the crossing test, the script callback and the map effect all
    // need the map being left. It is 0 without an actor manager.
    const int32_t previous = actors ? actors->GetCurrentMapId() : 0;
    const bool changed = previous != map_id;
    const bool crossing = CrossesRealms(previous, change->part0);
    if (crossing) SendEvent(kMapVisited, int32_t{change->part1}, 1, int32_t{change->part0});
    const std::optional<std::string> path = MapPath(LoadIdOf(map_id));
    if (!path) return -1;
    // Comes after the path check, so a change that has no usable path returns with the player's
    // motion and states untouched.
    ReadyForNewMap(player, states);
    const std::optional<int32_t> load_id =
        LoadMapOrFallback(map_id, *path, "地图加载失败: "_hidden.c_str(), kChangeMapFailedLine);
    if (!load_id) return -1;

    LoadRegionBlocks(*load_id, "区域动态阻挡加载失败: "_hidden.c_str(), kChangeBlocksFailedLine);
    SendToKernel(ModuleIdOf(services_.device), events::kMapLoaded, *load_id);
    if (services_.viewport) services_.viewport->SetWorldRect(WorldRect());
    SendEvent(events::kMapChanged, event.p2, map_id);
    ShowGameAfterChange(script_host, crossing);
    entered_map_id_ = map_id;
    // The display device hears of the new map once more, as a message of its own to this module.
    if (IModule* device = services_.device) device->SendToKernel(GetId(), events::kMapLoaded, *load_id);
    services_.ui.Call(UiCallback::kOnEnterMap, "%d,%d", previous, map_id);
    if (changed && services_.map_effect) services_.map_effect->Trigger(1, 0, 3000);
    PlaceOnNewMap(player, states, change->position);
    services_.ui.Call(UiCallback::kOnResetNearTargetDlg);
    return 0;
}

void CMainspring::MoveWithinMap(IActor* player, IActorStateSet* states, Point position) const {
    if (!player || !player->GetSceneObject()) return;
    // The state is left before the position is set. A player without a scene object is not moved
    // at all, and the view stays where it is.
    if (states && states->HasState(kStandingStill)) states->LeaveState(kStandingStill);
    player->SetPosition(position);
    if (services_.viewport) services_.viewport->LookAt(LookingPoint(*player, position));
}

void CMainspring::ReadyForNewMap(IActor* player, IActorStateSet* states) const {
    // `player` needs no check of its own: `states` comes from `StatesOf(player)`, which gives null
    // for a null player. Keep the two paired when calling this.
    if (states && states->HasState(kMounted) && services_.device) {
        player->SetRenderMode(services_.device->GetRenderMode());
    }
    if (states && states->HasState(PlayerState::kMoving)) {
        states->LeaveState(PlayerState::kMoving);
        states->Refresh();
        player->StopMotion(1, 0);
    }
}

void CMainspring::ShowGameAfterChange(IScriptHost* script_host, bool crossing) const {
    // If the game page is current already, neither the page nor the input setting is touched.
    if (!script_host || TextOrEmpty(script_host->GetCurrentPage()) == std::string_view(pages::kGame)) return;
    if (crossing) {
        ShowLoadingPage();
    } else {
        script_host->ShowPage(pages::kGame);
    }
    // After a crossing the loading page is up, so input stays off; otherwise the game page has
    // just been shown and input comes on.
    script_host->SetGameInput(!crossing);
}

void CMainspring::PlaceOnNewMap(IActor* player, IActorStateSet* states, Point position) const {
    if (!player) return;
    player->SetPosition(position);
    if (services_.viewport) {
        // The standing state is left here only when there is a viewport, and after the position is
        // set. Unlike `MoveWithinMap`, this does not ask for a scene object.
        if (states && states->HasState(kStandingStill)) states->LeaveState(kStandingStill);
        services_.viewport->LookAt(LookingPoint(*player, position));
    }
}

}  // namespace orvandel::game
