#pragma once

#include "sdk/cell.h"
#include "sdk/client/message_box.h"
#include "sdk/geometry.h"
#include "sdk/ids/hooks.h"
#include "sdk/plain_types.h"

// The records that the client passes to UI hooks. Lists and gauges use them too: their control id stands where an item
// cell has its container.
namespace orvandel {

/// A cell that was clicked, picked, used, pressed or released.
struct CellRecord {
    Cell cell = {};
    int32_t extra[2] = {};
};

struct CursorRecord {
    /// Set to 1 by the hook that has chosen the cursor.
    uint8_t chosen = 0;
    uint8_t reserved[15] = {};
};

struct CancelRecord {
    /// Set to 1 by the hook that had something to cancel.
    int32_t cancelled = 0;
    int32_t reserved[3] = {};
};

/// The client's question about a cell. The state hook and the tooltip hook share it, and read some fields differently.
struct TipRequest {
    Cell cell = {};
    int32_t reserved[2] = {};
    /// The state hook's answers.
    int32_t count = 0;
    int32_t item_kind = 0;
    uint8_t flag_a = 0;
    uint8_t flag_b = 0;
    uint8_t draggable = 0;
    uint8_t flag_d = 0;
    /// The tooltip hook's answer.
    char text[4096] = {};

    /// The state hook's fifth flag lies in the first byte of the text.
    bool FlagE() const { return text[0] != 0; }
    void SetFlagE(bool set) { text[0] = set ? 1 : 0; }

    /// For the tooltip hook, the count and the kind hold the position of the mouse ...
    Point Mouse() const { return {count, item_kind}; }
    void SetMouse(Point position) {
        count = position.x;
        item_kind = position.y;
    }

    /// ... and the four flags one number, which a tooltip may set.
    int32_t OutputWord() const {
        const uint32_t word = flag_a | (flag_b << 8) | (draggable << 16) | (static_cast<uint32_t>(flag_d) << 24);
        return static_cast<int32_t>(word);
    }
    void SetOutputWord(int32_t word) {
        const auto bits = static_cast<uint32_t>(word);
        flag_a = static_cast<uint8_t>(bits);
        flag_b = static_cast<uint8_t>(bits >> 8);
        draggable = static_cast<uint8_t>(bits >> 16);
        flag_d = static_cast<uint8_t>(bits >> 24);
    }
};
using CellStateRecord = TipRequest;

/// Where on the screen a dragged item was let go.
struct DropPosition {
    Point point = {};
    int32_t extra[2] = {};
};

struct CellMoveRecord {
    static constexpr int32_t kNoCount = -1;

    Cell source = {};
    int32_t source_extra[2] = {};
    Cell target = {};
    int32_t target_extra[2] = {};
    int32_t count = kNoCount;
    DropPosition drop = {};
};

/// A move whose count the player has entered.
struct CountedMoveRecord {
    int32_t count = 0;
    Cell source = {};
    Cell target = {};
    Point drop = {};
};

struct CellDrawRecord {
    static constexpr int32_t kDragImage = 1;
    static constexpr int32_t kSelected = 4;

    Rect rect = {};
    Cell cell = {};
    int32_t reserved[3] = {};
    int32_t flags = 0;

    /// The icon under the cursor is being drawn, not the cell itself.
    bool IsDragImage() const { return (flags & kDragImage) != 0; }
    bool IsSelected() const { return (flags & kSelected) != 0; }
    bool WantsPlainIcon() const { return flags < 0; }
};

/// What a control wants drawn, and the data that modules keep with it. The client owns the block, which comes from
/// `malloc`; a module may enlarge it (`GrowDrawData`).
struct DrawRecord {
    DrawKind kind = {};
    int32_t size = 0;
    void* data = nullptr;
};

/// The place of a row in a tree list, and the rows below it.
struct RowLayoutRecord {
    int32_t row_id = 0;
    Rect rect = {};
    int32_t reserved[4] = {};
    int32_t child_count = 0;
    int32_t children[8] = {};
};

/// The way from a row of a tree list up to its top row.
struct RowPathRecord {
    static constexpr int32_t kEnd = -1;

    int32_t row_id = 0;
    /// The end mark included.
    int32_t count = 0;
    int32_t path[64] = {};
};

/// A piece of rich text that may be a link.
struct TextToken {
    int32_t kind = 0;
    int32_t valid = 0;
    int32_t style = 0;
    int32_t reserved = 0;
    int32_t length = 0;
    int32_t client_data[2] = {};
    char text[4096] = {};
};

struct UiCommandRecord {
    /// A hook allows the command by giving `kHandled` to `kQuery`.
    enum class Step : int32_t { kQuery = 0, kRun = 1 };

    Step step = Step::kQuery;
    int32_t value = 0;
};

struct KeyRecord {
    int32_t reserved = 0;
    int32_t key_code = 0;

    /// Only the lowest byte of the code is the virtual key.
    uint8_t Key() const { return static_cast<uint8_t>(key_code); }
};

static_assert(sizeof(CellRecord) == 16 && sizeof(CursorRecord) == 16 && sizeof(CancelRecord) == 16);
static_assert(offsetof(TipRequest, count) == 16 && offsetof(TipRequest, flag_a) == 24);
static_assert(offsetof(TipRequest, draggable) == 26 && offsetof(TipRequest, text) == 28);
static_assert(offsetof(CellMoveRecord, target) == 16 && offsetof(CellMoveRecord, count) == 32);
static_assert(offsetof(CellMoveRecord, drop) == 36 && sizeof(CellMoveRecord) == 52);
static_assert(offsetof(CountedMoveRecord, target) == 12 && offsetof(CountedMoveRecord, drop) == 20);
static_assert(offsetof(CellDrawRecord, cell) == 16 && offsetof(CellDrawRecord, flags) == 36);
static_assert(offsetof(DrawRecord, data) == 8);
static_assert(offsetof(RowLayoutRecord, child_count) == 36 && offsetof(RowLayoutRecord, children) == 40);
static_assert(offsetof(RowPathRecord, path) == 8);
static_assert(offsetof(TextToken, length) == 16 && offsetof(TextToken, text) == 28);
static_assert(offsetof(DialogAnswer, dialog_code) == 8 && offsetof(DialogAnswer, value) == 20);
static_assert(offsetof(KeyRecord, key_code) == 4);

}  // namespace orvandel
