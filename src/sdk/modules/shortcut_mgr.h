#pragma once

#include <cstdint>
#include <vector>

#include "sdk/ids/containers.h"
#include "sdk/module.h"

namespace orvandel {

/// What one cell of the shortcut bar holds.
struct ShortcutEntry {
    enum class Kind : int32_t { kEmpty = 0, kSkill = 1, kItem = 2 };

    Kind kind = Kind::kEmpty;
    int32_t id = 0;
    /// Where an item's units are counted.
    ContainerId source = ContainerId::kNone;

    constexpr bool operator==(const ShortcutEntry&) const = default;
};

using ShortcutSet = std::vector<ShortcutEntry>;

/// Puts another set of skills and items on the shortcut bar for a while.
class IShortCutMgr : public IModule, public IEventListener {
public:
    /// Gives the new set's index. An id of -1 makes an empty set.
    virtual int32_t LoadSet(int32_t set_id) = 0;
    /// Null for an index that there is no set for.
    virtual const ShortcutSet* GetSet(int32_t index) = 0;
    virtual void RestoreShortcutBar() = 0;
    virtual void ApplyShortcutSet(int32_t index) = 0;
    /// True while a set has taken the place of the player's own bar.
    virtual bool IsBarSaved() = 0;

protected:
    ~IShortCutMgr() = default;
};

}  // namespace orvandel
