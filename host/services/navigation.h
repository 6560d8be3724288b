#pragma once

#include <vector>

#include "host/service.h"
#include "sdk/client/navigation.h"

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

}  // namespace orvandel::host
