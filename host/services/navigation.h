#pragma once

#include <vector>

#include "host/service.h"
#include "sdk/client/navigation.h"
#include "sdk/client/net_monitor.h"

namespace orvandel::host {

class AutoNavi final : public Service, public IAutoNavi {
public:
    using Service::Service;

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
    int32_t GetRoundTripTime() override { return round_trip_ms; }

    int32_t round_trip_ms = 0;
};

}  // namespace orvandel::host
