#include "host/services/capability.h"

#include <algorithm>

namespace orvandel::host {

int32_t CapabilityCategories::ListEntries(int32_t category, WritableBytes rows, int32_t* extra) {
    Record("ListEntries", category);
    if (extra) *extra = -1;
    const auto found = values.find(category);
    if (found == values.end()) return 0;
    const size_t room = rows.size() / kRowSize;
    const size_t count = std::min(found->second.size(), room);
    for (size_t row = 0; row < count; ++row) rows.Set32(row * kRowSize, found->second[row]);
    // A source says how many entries the player has, even where they do not all fit.
    return static_cast<int32_t>(found->second.size());
}

}  // namespace orvandel::host
