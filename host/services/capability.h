#pragma once

#include <map>
#include <vector>

#include "host/service.h"
#include "sdk/client/capability_sources.h"

namespace orvandel::host {

/// One of the systems whose value counts toward the fighting capability. `kWhich` tells the four apart.
template <int kWhich>
class CapabilitySource final : public Service, public ICapabilitySource {
public:
    using Service::Service;

    int32_t GetCapabilityValue() override { return value; }

    int32_t value = 0;
};

/// Lists the entries that a test has given each category, as many as fit.
class CapabilityCategories final : public Service, public ICapabilityCategorySource {
public:
    using Service::Service;

    int32_t ListEntries(int32_t category, WritableBytes rows, int32_t* extra) override;

    /// The entries' values, by category.
    std::map<int32_t, std::vector<int32_t>> values;
};

}  // namespace orvandel::host
