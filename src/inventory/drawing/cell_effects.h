#pragma once

#include <cstdint>
#include <map>

#include "framework/owned.h"
#include "sdk/client/effects.h"

namespace orvandel {
class IHostItem;
}

namespace orvandel::inventory {

struct Services;

/// The hub's effects: those that loop over some items' cells, the cursor of a ground use, and the flash of a gain.
class CellEffects {
public:
    explicit CellEffects(const Services& services) : services_(services) {}

    void CreateCursorEffects();
    /// Reads which items have an effect.
    void LoadItemEffectTable();
    void StopItemEffects();

    /// Starts the item's effect on its first drawing, and keeps it over the cell.
    void ShowItemEffect(IHostItem& item, const Rect& cell);
    /// Plays an effect once, beside the middle of the screen.
    void PlayGainEffect(int32_t effect_id) const;

    void AdvanceTargetingCursor(int32_t elapsed_ms) const;
    void DrawTargetingCursor() const;

private:
    struct ItemEffect {
        int32_t effect_id = 0;
        EffectHandle handle = kNoEffect;
    };

    EffectHandle StartItemEffect(int32_t item_id);
    EffectHandle StartAtScreenCenter(int32_t effect_id, EffectPlay play, Point offset) const;

    const Services& services_;
    /// By item id.
    std::map<int32_t, ItemEffect> item_effects_;
    Owned<IEffectObject> targeting_cursor_;
};

}  // namespace orvandel::inventory
