#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "equipment/shared/services.h"
#include "framework/owned.h"
#include "sdk/client/effects.h"

namespace orvandel {
class IHostItem;
struct CellDrawRecord;
struct TipRequest;
}  // namespace orvandel

namespace orvandel::equipment {

/// The items of a panel that keeps them itself and draws them, its container carrying only the cells: a reference to
/// a bag cell, or an item of the panel's own, in each cell.
class HeldItems {
public:
    HeldItems(const PanelServices& services, size_t cells)
        : services_(services), items_(cells), slots_(cells, kNoSlot) {}

    size_t Size() const { return items_.size(); }
    IHostItem* At(int32_t cell) const;
    bool IsFilled(int32_t cell) const { return At(cell) != nullptr; }
    /// The bag slot that the cell's reference points at; -1 when it holds none.
    int32_t SlotOf(int32_t cell) const;
    /// The equipment that the cell's reference points at, or null.
    IHostItem* TargetOf(int32_t cell) const;

    /// Releases what the cell held and puts a reference to that bag cell into it. False when none could be made.
    bool PutReference(int32_t cell, int32_t bag_slot);
    /// Takes over an item of the panel's own.
    void Put(int32_t cell, IHostItem* item);
    void Release(int32_t cell);
    void ReleaseAll();

    /// The draw hook and the tooltip of a cell. Both do nothing for an empty cell or one outside the panel.
    void Draw(const CellDrawRecord& record) const;
    void CopyTooltip(TipRequest& record, size_t max_bytes) const;

private:
    bool IsCell(int32_t cell) const { return cell >= 0 && static_cast<size_t>(cell) < items_.size(); }

    const PanelServices& services_;
    std::vector<Owned<IHostItem>> items_;
    std::vector<int32_t> slots_;
};

/// The effect that plays over a panel's cell after a cast, and the second after which its result shows.
class CastEffect {
public:
    static constexpr uint32_t kResultDelay = 1000;

    explicit CastEffect(const PanelServices& services) : services_(services) {}

    /// Plays the effect from its start, in place of the one before, and waits for the result.
    void Start();
    void Stop();
    /// Keeps the effect over the cell that is drawn.
    void MoveTo(const CellDrawRecord& record) const;
    /// True once, when the result's second has passed.
    bool TakeResult();
    /// Forgets the result that waits, as when the item changes.
    void Forget() { pending_ = false; }

private:
    const PanelServices& services_;
    EffectHandle handle_ = kNoEffect;
    uint32_t started_ = 0;
    bool pending_ = false;
};

}  // namespace orvandel::equipment
