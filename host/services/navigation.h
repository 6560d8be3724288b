/*
 * Lets map changes and navigation run without map files or a network. Loading succeeds unless the
 * map was listed as failing, and the details of a map come from fields that loading does not
 * touch. Requests are traced, so a test can check their order.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/service.h"
#include "sdk/client/navigation.h"
#include "sdk/client/net_monitor.h"
#include "sdk/client/world_map.h"

namespace orvandel::host {

class AutoNavi final : public Service, public IAutoNavi {
public:
    using Service::Service;

    // Keeps the order of arrival and any duplicates.
    void AddAvailableMap(int32_t map_id) override {
        Record("AddAvailableMap", map_id);
        maps.push_back(map_id);
    }

    std::vector<int32_t> maps;
};

class NetMonitor final : public Service, public INetMonitor {
public:
    using Service::Service;

    void SetPingMessage(MessageId id) override { Record("SetPingMessage", id); }
    void SetEnabled(bool enabled) override { Record("SetEnabled", enabled); }
    void Reset() override { Record("Reset"); }
    // Returns the field as it was set; `Reset` does not clear it.
    int32_t GetRoundTripTime() override { return round_trip_ms; }

    int32_t round_trip_ms = 0;
};

/// Loads every map but those in `failing`, and traces `MapLoader.LoadMap("…")`.
class MapLoader final : public Service, public IMapLoader {
public:
    using Service::Service;

    bool LoadMap(const char* path) override {
        Record("LoadMap", path);
        // Set before the result is known, so it names the last map tried, not the last one loaded.
        // With "a" in `failing`, loading "a" returns false and still leaves "a" here. The path
        // must not be null.
        loaded = path;
        return !failing.contains(path);
    }
    void GetMapInfoInto(MapInfo& result) override { result = GetMapInfo(); }
    MapInfo GetMapInfo() { return info; }

    std::set<std::string> failing;
    std::string loaded;
    // The same for every path: loading another map changes neither the id nor the size, so a test
    // that needs them to match sets them itself.
    MapInfo info{.map_id = 0, .width = 6400, .height = 4800};
};

class RegionBlocks final : public Service, public IRegionBlocks {
public:
    using Service::Service;

    // Fails by map id, independently of the paths in `MapLoader`, so one step can fail while the
    // other succeeds.
    bool LoadRegionBlocks(int32_t map_id) override {
        Record("LoadRegionBlocks", map_id);
        return !failing.contains(map_id);
    }

    std::set<int32_t> failing;
};

class MapChangeEffect final : public Service, public IMapChangeEffect {
public:
    using Service::Service;

    void Trigger(int32_t kind, int32_t delay_ms, int32_t duration_ms) override {
        Record("Trigger", kind, delay_ms, duration_ms);
    }
};

class LogicMap final : public Service, public ILogicMap {
public:
    using Service::Service;

    int32_t GetValueA() override { return value_a; }
    int32_t GetValueB() override { return value_b; }

    int32_t value_a = 0;
    int32_t value_b = 0;
};

class MapNameTable final : public Service, public IMapNameTable {
public:
    using Service::Service;

    // Null means an unknown map, while a known map without a name gives an empty text. The pointer
    // stays good until that entry changes.
    const char* GetMapName(int32_t map_id) override {
        const auto found = names.find(map_id);
        return found == names.end() ? nullptr : found->second.c_str();
    }

    std::map<int32_t, std::string> names;
};

}  // namespace orvandel::host
