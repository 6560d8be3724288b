#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvandel {
class IItem;
}

namespace orvandel::inventory {

/// The item objects that count down a time limit, in the order in which they joined.
class TimedItemList {
public:
    /// Both ignore null. Leaving only compares the pointer, so the item may be gone already.
    void RegisterTimedItem(IItem* item);
    void UnregisterTimedItem(const IItem* item);
    void Clear();

    /// Items may join and leave meanwhile.
    void Tick(int32_t elapsed_ms);

private:
    /// An item that has left is null here until the next `Tick`.
    std::vector<IItem*> items_;
    std::unordered_map<const IItem*, size_t> positions_;
};

}  // namespace orvandel::inventory
