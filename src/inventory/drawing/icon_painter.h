#pragma once

#include "sdk/client/hook_records.h"

namespace orvandel {
class IActor;
class IHaversack;
class IHostItem;
}  // namespace orvandel

namespace orvandel::inventory {

class CellArt;
class CellEffects;
class ItemDefinitions;
struct Services;

/// Draws an item's icon in the state that it is in: as it is, grey while it is taken or has expired, or red when the
/// player has no use for it.
class IconPainter {
public:
    IconPainter(IHaversack& hub, const Services& services, const ItemDefinitions& definitions, const CellArt& art,
                CellEffects& effects)
        : hub_(hub), services_(services), definitions_(definitions), art_(art), effects_(effects) {}

    /// Nudges the record of a drag image while the button is down. False when the state cannot be told for want of a
    /// player.
    bool Draw(CellDrawRecord& record, IHostItem& item) const;
    /// The backing and the icon only. The item may be null.
    void DrawPlain(const CellDrawRecord& record, IHostItem* item, Color tint = 0) const;

private:
    Color TintOf(IHostItem& item) const;
    bool IsRed(ContainerId container, IHostItem& item, IActor& player) const;
    bool CannotBeWorn(IHostItem& item) const;
    bool IsUsable(IHostItem& item) const;

    IHaversack& hub_;
    const Services& services_;
    const ItemDefinitions& definitions_;
    const CellArt& art_;
    CellEffects& effects_;
};

}  // namespace orvandel::inventory
