#pragma once

#include <cstdint>

#include "sdk/client/hook_records.h"
#include "sdk/client/item_system.h"

namespace orvandel {

/// The object that gives a host item its icon, its time limit and its description. The host item owns it. Each
/// interface of the family follows these nine operations with its own, and ends with its `DeletingDestructor`.
class IItem {
public:
    /// Bits of `draw_flags`.
    static constexpr int32_t kDrawPressed = 1;
    static constexpr int32_t kDrawSmall = 2;

    virtual void Release() = 0;
    virtual void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags = 0, int32_t cell_state = 0,
                          ContainerId container = ContainerId::kNone, bool quick_draw = false, Color tint = 0) = 0;
    virtual void Tick(int32_t elapsed_ms) = 0;
    /// Null when there is nothing to show; else valid until the next tooltip of the same class. The request may be
    /// null.
    virtual const char* GetTipText(TipRequest* request, bool single_line, int32_t mode = 0) = 0;
    virtual IHostItem* GetHostItem() = 0;
    virtual void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) = 0;
    virtual IItemImage* MakeStateImage(ItemImageState state) = 0;
    virtual bool BindsOnUse() = 0;
    virtual void GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) = 0;

protected:
    ~IItem() = default;
};

}  // namespace orvandel
