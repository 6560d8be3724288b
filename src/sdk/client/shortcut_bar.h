#pragma once

#include <cstdint>

#include "sdk/bytes.h"

namespace orvandel {

/// The client's side of the shortcut bar: the special cells that it keeps, and what it knows of items.
class IShortcutBarService {
public:
    static constexpr int32_t kNoMark = -1;

    /// `kNoMark` for a cell without one.
    virtual int32_t GetCellMark(int32_t cell) = 0;
    virtual void SetCellMark(int32_t cell, int32_t value) = 0;
    /// Whether the player may wear the item of that guid.
    virtual bool KnowsItem(uint64_t guid) = 0;
    /// A hotkey has used the cell.
    virtual void NoteCellUsed(int32_t cell) = 0;
    /// While it rearranges the bar, no equipment is used from a cell.
    virtual bool IsBusy() = 0;

protected:
    ~IShortcutBarService() = default;
};

/// Gives the main player record that a message (2700, 3) announces.
class IPlayerRecordService {
public:
    /// A missing view when there is none.
    virtual ByteView GetRecord(const void* announcement) = 0;

protected:
    ~IPlayerRecordService() = default;
};

}  // namespace orvandel
