#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "inventory/hub/hub_parts.h"
#include "sdk/bytes.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/remind_system.h"

namespace orvandel {
class IHaversack;
class IHostItem;
struct HostEvent;
}  // namespace orvandel

namespace orvandel::inventory {

class ItemRequests;
class TrackedItems;
struct HubState;
struct Services;

/// A row of the target rules: which items are used on which cells, under what conditions, and how it looks.
class ItemTargetRule {
public:
    static constexpr size_t kSize = 1227;
    static constexpr int kConditionCount = 6;
    static constexpr size_t kConditionSize = 133;
    static constexpr size_t kWarningsAt = 840;
    static constexpr size_t kWarningsSize = 387;

    explicit ItemTargetRule(ByteView bytes) : bytes_(bytes) {}

    explicit operator bool() const { return static_cast<bool>(bytes_); }
    char SourceCategory() const { return static_cast<char>(bytes_.I8(0)); }
    int SourceSubtype() const { return bytes_.I16(1); }
    int32_t SourceItemId() const { return bytes_.I32(3); }
    int TargetInstanceByte() const { return bytes_.U8(7); }
    int TargetSubtype() const { return bytes_.I16(8); }
    int32_t TargetItemId() const { return bytes_.I32(10); }
    int32_t ConfirmationText() const { return bytes_.I32(14); }
    std::string_view CursorName() const { return bytes_.Text(18, 24); }
    int ConditionKind(int index) const { return bytes_.U8(ConditionAt(index)); }
    int32_t ConditionValue(int index) const { return bytes_.I32(ConditionAt(index) + 1); }
    std::string_view ConditionText(int index) const { return bytes_.Text(ConditionAt(index) + 5, 128); }
    ByteView Warnings() const { return bytes_.Sub(kWarningsAt, kWarningsSize); }

private:
    static size_t ConditionAt(int index) { return 42 + kConditionSize * static_cast<size_t>(index); }

    ByteView bytes_;
};

/// An item that waits on the cursor until the player clicks the cell that it is to be used on.
class TargetedUse {
public:
    struct Parts : HubParts {
        TrackedItems& tracked;
        /// Receives the player's answer to a use that asks first.
        AnswerCallback confirmed;
    };

    explicit TargetedUse(const Parts& parts) : parts_(parts) {}

    /// 1 when the item went onto the cursor; the record may be null.
    int BeginTargetedUse(const CellRecord* record, IHostItem& item);
    /// Drops the item from the cursor, and tells the other modules.
    void EndItemDrag();
    bool IsDragging() const;
    /// The item on the cursor, while it is still in its cell.
    IHostItem* DraggedItem() const;
    /// 1 when a request or a question went out.
    int UseDraggedItemOn(const CellRecord& record);

    /// The rule that lets the item be used on `target`, or without a target the first rule for the item. Shows why no
    /// rule lets it.
    /// The source's category and subtype come only from a definition of the consumable layout.
    ItemTargetRule FindTargetRule(IHostItem* target, IHostItem& source, ContainerId target_container) const;
    /// The text of the first condition that fails, or nothing.
    std::optional<std::string_view> CheckTargetConditions(const ItemTargetRule& rule, IHostItem& target,
                                                          ContainerId container) const;
    bool PassesCondition(int kind, int32_t value, IHostItem& target, ContainerId container) const;

    int OnCellCursor(CursorRecord& record);
    int OnCellCancel();
    int OnItemActionReply(const HostEvent& event);

private:
    Parts parts_;
};

}  // namespace orvandel::inventory
