#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/module.h"

namespace orvandel {

using ReputationValues = std::array<int32_t, 100>;

/// The player's standing with each faction.
class IReputationSystem : public IModule, public IEventListener {
public:
    virtual void SetValues(ReputationValues values) = 0;
    virtual const ReputationValues* GetValues() const = 0;
    /// Valid until the next call.
    virtual const char* GetLevelText(int index, int32_t value) = 0;
    virtual int32_t GetValue(int index) const = 0;
    /// -1 when no row has that key.
    virtual int32_t GetRowValueByKey(int32_t key) const = 0;
    /// Appends every row of the reputation table, and gives their number less 1.
    virtual int32_t CollectRows(std::vector<ByteView>& rows) const = 0;
    virtual ByteView FindRow(int32_t key) const = 0;

protected:
    ~IReputationSystem() = default;
};

}  // namespace orvandel
