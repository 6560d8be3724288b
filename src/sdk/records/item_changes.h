#pragma once

#include <algorithm>
#include <cstddef>

#include "sdk/cell.h"
#include "sdk/records/record_view.h"

// The changes of an item's values that message 47 brings. The item hub applies them, and passes each cell's record on
// with event (3300, 27) to the modules that watch an item, such as the HP/MP reserve.
namespace orvandel {

/// One cell's changes: the cell {int8 container; byte; int8 slot; byte}, then up to five {uint8 code; int32 value}.
/// Event (3300, 27) points at such a record; what a module reads of it there is the cell alone.
class ItemChangeRecord : public RecordView {
public:
    static constexpr size_t kSize = 30;
    /// The cell at the head, all that a reader of the event may rely on.
    static constexpr size_t kCellSize = 3;
    static constexpr int kMaxChanges = 5;

    using RecordView::RecordView;

    Cell GetCell() const { return {ContainerId{bytes_.I8(0)}, bytes_.I8(2)}; }
    int ChangeCount() const { return std::clamp<int>(bytes_.U8(4), 0, kMaxChanges); }
    int Code(int change) const { return bytes_.U8(5 + 5 * static_cast<size_t>(change)); }
    int32_t Value(int change) const { return bytes_.I32(6 + 5 * static_cast<size_t>(change)); }
};

}  // namespace orvandel
