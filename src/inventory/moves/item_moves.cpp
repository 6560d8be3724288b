/*
 * Turns the dragging of an item from one cell to another into a request to the server, a question
 * to the player or a refusal. `MoveItemBetweenCells` reads the meaning from the pair of containers
 * and hands equipping to `PutOn` and dropping to `DropOnGround`. Where the player has to agree
 * first, the cell is kept in `state_.questions` and the call ends without a request.
 * `EquipFromCell` repeats neither the kind check nor the binding question, so whoever calls it
 * directly must have settled both.
 */
#include "inventory/moves/item_moves.h"

#include <array>
#include <string>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "inventory/cells/arrangement.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/companions.h"
#include "sdk/ids/messages.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

constexpr ContainerId kSmallPanel{101};
constexpr TextId kNotEquipment{20008};
constexpr TextId kBindsOnEquip{20150};
constexpr TextId kDestroyPrecious{55447};
constexpr TextId kDestroy{55446};
constexpr HiddenText kCannotDrop = "该物品无法丢弃"_hidden;

/// It binds the one who first puts it on.
constexpr int kBindsOnEquipMode = 2;
constexpr int kPreciousQuality = 3;
constexpr uint8_t kUnequipCommand = 4;
constexpr uint8_t kNoPageByte = 255;

/// Where a kind's definition says that it is destroyed, not dropped, and that it may be dropped at all. 0 where the
/// kind has no such flag.
struct GroundFlags {
    size_t destroy_at = 0;
    size_t drop_at = 0;
};

// The numbers are byte offsets into the definition of that one kind and mean nothing for another.
// A mount has a destroy flag but no drop flag, so `DropOnGround` either asks about destroying it
// or refuses. A kind not listed can only be destroyed when it is bound.
GroundFlags GroundFlagsOf(ItemKind kind) {
    using enum ItemKind;
    switch (kind) {
        case kEquipment: return {764, 763};
        case kCard: return {571, 570};
        case kPet: return {565, 564};
        case kMount: return {586, 0};
        case kConsumable:
        case kTaskItem:
        case kMaterial:
        case kSkillItem:
        case kTrump:
        case kSpirit: return {586, 585};
        default: return {};
    }
}

// Offset 0 means that the kind has no such flag, so the first byte of a definition is never taken
// for one.
bool IsFlagSet(ByteView definition, size_t at) {
    return at != 0 && definition.U8(at) != 0;
}

// Equipment answers through its own object; an item that gives no such object is judged by its
// instance record.
bool IsBound(IHostItem& item) {
    if (auto* equipment = ObjectOf<IEquipItem>(&item)) return equipment->IsBound();
    return RecordOf(&item).IsBound();
}

}  // namespace

bool IsPlayerItemContainer(ContainerId id) {
    return id == ContainerId::kBag || id == containers::kSale || IsStoragePage(id) || IsRentedStoragePage(id);
}

int ItemMoves::MoveItemBetweenCells(ContainerId target, ContainerId source, int32_t source_slot, int32_t target_slot,
                                    const DropPosition& position, int32_t count) const {
    IHostItem* item = hub_.GetItemInCell(source, source_slot);
    if (!item) return kHandled;
    // A cell that the rides hold locked swallows the move: it counts as handled, but nothing is
    // sent.
    if (services_.rides && services_.rides->IsCellLocked({source, source_slot})) return kHandled;

    const bool from_player = IsPlayerItemContainer(source);
    if (source == ContainerId::kBag && target == kSmallPanel && flows_.IsSmallPanelDoing()) {
        flows_.PutBagItemIntoSmallPanel(source_slot);
        return kHandled;
    }
    if (from_player && target == ContainerId::kEquipped) return PutOn(*item, {source, source_slot}, target_slot);
    if (IsPlayerItemContainer(target) && source == ContainerId::kEquipped) {
        requests_.SendUnequip({target, target_slot}, source_slot);
        return kHandled;
    }
    if (from_player && IsPlayerItemContainer(target)) {
        requests_.SendMove({source, source_slot}, {target, target_slot}, count);
        return kHandled;
    }
    // Only the ground is left as a target, and it takes items from the player's own containers
    // alone. Every other pair goes back to the caller as not handled.
    if (target != kGround || !from_player) return kPassOn;
    return DropOnGround(*item, {source, source_slot}, position, count);
}

int ItemMoves::PutOn(IHostItem& item, Cell source, int32_t position) const {
    if (item.GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(kNotEquipment);
        return kHandled;
    }
    // Noted before the checks below, so it names this attempt even when one of them ends it.
    state_.questions.equip = {source, position};
    auto* equipment = ObjectOf<IEquipItem>(&item);
    if (hub_.CheckItemExpired(&item, false) || !equipment || !equipment->CanEquip(true, false)) return kHandled;

    const ItemInstanceRecord record = RecordOf(&item);
    // The question comes only while the item is still unbound. An item whose bound byte is already
    // set skips it and goes straight to `EquipFromCell`.
    if (record.BoundByte() == 0 && record.Bytes().U8(90) == kBindsOnEquipMode) {
        state_.questions.bind = {source, position};
        services_.ui.ShowText(RemindMode::kQuestion, kBindsOnEquip, "%d", item.GetId());
        return kHandled;
    }
    EquipFromCell(source.slot, position, source.container);
    return kHandled;
}

void ItemMoves::EquipFromCell(int32_t source_slot, int32_t position, ContainerId source) const {
    if (services_.item_system && services_.item_system->GetItemObject({ContainerId::kEquipped, position})) {
        // An expired item in the worn cell stops the exchange before either request goes out.
        if (hub_.MarkExpiredItemCell(ContainerId::kEquipped, position, false)) {
            services_.ui.ShowMessage(TextId{51026});
            return;
        }
        IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
        const int32_t free = bag ? bag->FindFreeCell(0, -1) : kNoSlot;
        // The worn item is sent to the free bag cell only if that lies before the source cell, and
        // ahead of the equip request. With the new item in cell 12 and cell 3 free, the old one
        // goes to 3; with 20 as the free cell, only the equip request is sent.
        if (free != kNoSlot && free < source_slot) {
            SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
                body.Put8(kUnequipCommand).Put8(ToNumber(ContainerId::kBag)).Put8(free).Put8(kNoPageByte);
                body.Put8(position).Put8(0);
            });
        }
    }
    requests_.SendEquip({source, source_slot}, position);
}

int ItemMoves::DropOnGround(IHostItem& item, Cell source, const DropPosition& position, int32_t count) const {
    if (item.GetKind() == ItemKind::kMount && IsEngagedItem(hub_.GetManager(), item)) {
        services_.ui.ShowNotice(kCannotDrop);
        return kHandled;
    }
    if (hub_.MarkExpiredItemCell(source.container, source.slot, true)) {
        services_.ui.ResetCursor();
        return kHandled;
    }

    int32_t code = ToNumber(source.container);
    int32_t slot = source.slot;
    int32_t page = ItemRequests::kNoPage;
    hub_.MapContainerCodeInPlace(&code, &slot, &page);
    const PendingDrop drop{.cell = {ContainerId{code}, source.slot}, .page = page, .count = count};

    const ItemKind kind = item.GetKind();
    const ByteView definition = item.GetDefinition();
    const GroundFlags flags = GroundFlagsOf(kind);
    // Destroying is tested before dropping, so a bound item is never dropped, even if its
    // definition allows it. The drop is kept for the player's answer; quality 3 and above gets the
    // stronger question, which names the item.
    if (IsFlagSet(definition, flags.destroy_at) || IsBound(item)) {
        if (hub_.GetCellItemQuality(&item) >= kPreciousQuality) {
            services_.ui.ShowText(RemindMode::kDefault, kDestroyPrecious, "%s", std::to_string(item.GetId()).c_str());
        } else {
            services_.ui.ShowMessage(kDestroy);
        }
        state_.questions.destroy = drop;
        state_.questions.destroy_position = position;
        return kHandled;
    }
    if (IsFlagSet(definition, flags.drop_at)) {
        requests_.SendDrop(drop.cell, drop.page, drop.count, flows_.FindDropPosition());
        return kHandled;
    }
    services_.ui.ShowNotice(kCannotDrop);
    return kHandled;
}

}  // namespace orvandel::inventory
