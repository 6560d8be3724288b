#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "framework/images.h"

namespace orvandel::inventory {

class ItemDefinitions;
struct Services;

/// Small pictures by type and key, each loaded once. One that is missing is not looked for again.
class IconCache {
public:
    IconCache(const Services& services, const ItemDefinitions& definitions)
        : services_(services), definitions_(definitions) {}

    /// The key is that of a table row which holds the picture's number, for the types that have such a table.
    IImage* ByRowKey(int32_t type, int32_t key, bool grey);
    /// The key is the picture's number itself.
    IImage* ByNumber(int32_t type, int32_t number, bool grey);
    void Clear();

private:
    using Images = std::map<std::tuple<int32_t, int32_t, bool>, OwnedImage>;

    /// Empty when there is none.
    std::string PathByRowKey(int32_t type, int32_t key) const;
    OwnedImage Load(const std::string& path, bool grey) const;

    const Services& services_;
    const ItemDefinitions& definitions_;
    Images by_row_key_;
    Images by_number_;
};

}  // namespace orvandel::inventory
