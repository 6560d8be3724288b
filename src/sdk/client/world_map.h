#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// What the map loader knows of the map that it holds.
struct MapInfo {
    int32_t map_id = 0;
    int32_t width = 0;
    int32_t height = 0;
};

/// Loads the world's maps.
class IMapLoader {
public:
    /// False when the map could not be loaded; the map that was there before is gone either way.
    virtual bool LoadMap(const char* path) = 0;
    MapInfo GetMapInfo() {
        MapInfo result;
        GetMapInfoInto(result);
        return result;
    }
    virtual void GetMapInfoInto(MapInfo& result) = 0;

protected:
    ~IMapLoader() = default;
};

/// The parts of a map that open and close while the game runs.
class IRegionBlocks {
public:
    virtual bool LoadRegionBlocks(int32_t map_id) = 0;

protected:
    ~IRegionBlocks() = default;
};

/// The screen's fade when the player arrives on another map.
class IMapChangeEffect {
public:
    virtual void Trigger(int32_t kind, int32_t delay_ms, int32_t duration_ms) = 0;

protected:
    ~IMapChangeEffect() = default;
};

/// The map's own numbers, which scripts read.
class ILogicMap {
public:
    virtual int32_t GetValueA() = 0;
    virtual int32_t GetValueB() = 0;

protected:
    ~ILogicMap() = default;
};

/// The display names of the maps.
class IMapNameTable {
public:
    /// Null for an unknown map.
    virtual const char* GetMapName(int32_t map_id) = 0;

protected:
    ~IMapNameTable() = default;
};

/// Told once that the game-level coordinator has started.
class IStartupHook {
public:
    virtual void Notify(const char* text) = 0;

protected:
    ~IStartupHook() = default;
};

}  // namespace orvandel
