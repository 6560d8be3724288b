// The requests of message 8.

#include "inventory/requests/item_requests.h"

#include <algorithm>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "inventory/hub/services.h"
#include "inventory/requests/container_codes.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_system.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/player_states.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

// The first byte of the body, which decides the layout of the rest. The order of page and slot
// depends on it: use, equip and unequip put the slot first, while drop, move, the time locks and
// the expiry report put the page first.
enum SubCommand : uint8_t {
    kZero = 0,
    kDrop = 1,
    kUse = 2,
    kEquip = 3,
    kUnequip = 4,
    kSetShortcut = 5,
    kClearShortcut = 6,
    kMove = 7,
    kReportExpired = 25,
    kMoveShortcut = 32,
    kBuyPortableStorage = 38,
    kBuySlots = 39,
    kTimeLock = 41,
    kTimeUnlock = 43,
    kUseOnMount = 58,
    kBuyGodSkillBagCells = 66,
};

// Stands at offset 8 of a use and tells what follows: a cell reference for a target, or 32 bits
// for a value.
enum UseMode : uint8_t { kUseOnTarget = 5, kUseWithValue = 6 };

/// What `kBuySlots` buys.
enum SlotPurchase : uint8_t { kBagSlots = 1, kSecondSlots = 2 };

constexpr GuardCode kDropGuard{16};
constexpr GuardCode kPurchaseGuard{6};
constexpr GuardCode kTimeLockGuard{30};
// The two purchases below name a particular lock to `SendGuarded`, where the other guarded
// requests pass `kAnyLock`.
constexpr int32_t kPortableStorageLock = 3;
constexpr int32_t kBagSlotLock = 4;

/// The page of a cell without one, which some forms put in place of the caller's.
constexpr int32_t kUnpagedByte = 255;
// Only a default: `ByPagingRule` replaces it for the pages of a storage.
constexpr int32_t kSinglePage = 0;
/// Of `SendSetShortcut`: send the source container as it is.
constexpr int32_t kRawContainer = 100;
constexpr int32_t kCellRefCount = 1;

/// Two items whose use first asks the actor manager about the player.
constexpr int32_t kCheckedItems[] = {20504500, 20504501};
constexpr int32_t kCheckedValueQuery = 2;
constexpr int32_t kCheckedValueLimit = 9572;
constexpr int32_t kCheckedValueRefresh = 0;

constexpr HiddenText kCannotUseItemsNow = "现在不能使用物品"_hidden;

// Drops and moves of 0 or fewer units are not sent.
bool IsUnits(int32_t count) {
    return count >= 1;
}

// Four bytes, with the page before the slot.
void PutCellRef(ByteWriter& body, ServerCell cell) {
    body.Put8(cell.code).Put8(cell.page).Put8(cell.slot).Put8(kCellRefCount);
}

/// The head of every form of `kUse`; its page follows its slot, unlike a cell reference.
void PutUseHead(ByteWriter& body, ServerCell cell) {
    body.Put8(kUse).Put8(cell.code).Put8(cell.slot).Put8(cell.page).Put8(0);
}

/// Bytes 5 to 7 of the head, which only the casts fill.
void SkipToUseMode(ByteWriter& body) {
    body.Skip(3);
}

}  // namespace

void NoteCheckedItemUse(IActorMgr* actors, int32_t item_id) {
    if (!actors || std::ranges::find(kCheckedItems, item_id) == std::end(kCheckedItems)) return;
    // The second query is made only below the limit, and its result is dropped: a value of 9571
    // leads to it, 9572 does not.
    if (actors->QueryValue(kCheckedValueQuery) < kCheckedValueLimit) actors->QueryValue(kCheckedValueRefresh);
}

void ItemRequests::SendZero(int32_t value) const {
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) { body.Put8(kZero).Put32(value); });
}

// Has effects of its own, a notice on refusal and queries for the checked items, so callers run it
// after their other checks.
bool ItemRequests::PassesUsePreamble(Cell cell) const {
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    // Without a state set nothing can refuse the use, so it goes ahead.
    if (states && !states->CanEnterState(PlayerState::kUsingItem)) {
        if (services_.ui.info) services_.ui.info->ShowNotice(kCannotUseItemsNow);
        return false;
    }
    // Looks the item up by the client's cell, not by the translated one. An empty cell skips the
    // note but still passes.
    IHostItem* item = services_.item_system ? services_.item_system->GetCell(cell) : nullptr;
    if (item) NoteCheckedItemUse(services_.actors, item->GetId());
    return true;
}

bool ItemRequests::SendPlainUse(Cell cell, int32_t page, int32_t mode) const {
    const ServerCell at = ByPagingRule(cell, page);
    // The order matters: an invalid cell or a missing sender ends here silently, before the
    // preamble can show its notice or make its queries.
    if (!at.IsValid() || !services_.sender || !PassesUsePreamble(cell)) return false;
    return SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        PutUseHead(body, at);
        SkipToUseMode(body);
        // The mode is the caller's, at offset 8, and a zero byte closes the ten-byte body.
        body.Put8(mode).Put8(0);
    });
}

void ItemRequests::SendUseWithValue(Cell cell, int32_t value) const {
    const ServerCell at = ByPagingRule(cell, kSinglePage);
    if (!at.IsValid() || !services_.sender || !PassesUsePreamble(cell)) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        PutUseHead(body, at);
        SkipToUseMode(body);
        // The same head as a plain use, but the value follows the mode, which makes 13 bytes.
        body.Put8(kUseWithValue).Put32(value);
    });
}

void ItemRequests::SendUseOnCell(Cell source, Cell target, int32_t target_page) const {
    SendUseOnTarget(kUse, source, target, target_page);
}

void ItemRequests::SendUseOnMount(Cell source, Cell target, int32_t target_page) const {
    SendUseOnTarget(kUseOnMount, source, target, target_page);
}

// Serves both uses on a target. It names cells by the server-code rule, so an equipped target goes
// out with code 30, and it does not run the use preamble.
void ItemRequests::SendUseOnTarget(uint8_t sub_command, Cell source, Cell target, int32_t target_page) const {
    const ServerCell from = ByServerCodeRule(source, kUnpagedByte);
    // The caller's `kNoPage` becomes 255 on the wire; any other page is sent as given.
    const ServerCell to = ByServerCodeRule(target, target_page == kNoPage ? kUnpagedByte : target_page);
    if (!from.IsValid() || !to.IsValid()) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        // The mount form has neither head nor mode, and names the target before the source. The
        // `return` leaves only the lambda that fills the body, so the message is still sent.
        if (sub_command == kUseOnMount) {
            body.Put8(kUseOnMount);
            PutCellRef(body, to);
            PutCellRef(body, from);
            return;
        }
        PutUseHead(body, from);
        SkipToUseMode(body);
        body.Put8(kUseOnTarget);
        PutCellRef(body, to);
    });
}

void ItemRequests::SendDrop(Cell cell, int32_t page, int32_t count, Point place) const {
    const ServerCell at = ByPagingRule(cell, page);
    if (!at.IsValid() || !IsUnits(count)) return;
    SendGuarded(services_.sender, services_.safe_lock, kDropGuard, MessageId::kItem, ISafeLock::kAnyLock,
                [&](ByteWriter& body) {
                    // The cell and count come first, then the place on the ground as two 32-bit
                    // coordinates, 13 bytes in all.
                    body.Put8(kDrop).Put8(at.code).Put8(at.page).Put8(at.slot).Put8(count);
                    body.Put32(place.x).Put32(place.y);
                });
}

void ItemRequests::SendEquip(Cell cell, int32_t position) const {
    const ServerCell at = ByPagingRule(cell, kUnpagedByte);
    if (!at.IsValid()) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        // The slot precedes the page here, unlike in a drop. The equipment position follows the
        // cell.
        body.Put8(kEquip).Put8(at.code).Put8(at.slot).Put8(at.page).Put8(position).Put8(0);
    });
}

// The cell is where the item goes; `position` tells which piece comes off.
void ItemRequests::SendUnequip(Cell destination, int32_t position) const {
    const ServerCell to = ByPagingRule(destination, kUnpagedByte);
    if (!to.IsValid()) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        body.Put8(kUnequip).Put8(to.code).Put8(to.slot).Put8(to.page).Put8(position).Put8(0);
    });
}

void ItemRequests::SendMove(Cell source, Cell target, int32_t count) const {
    const ServerCell from = ByPagingRule(source, kSinglePage);
    const ServerCell to = ByPagingRule(target, kSinglePage);
    // Compared after translation, so a move of a cell onto itself sends nothing.
    if (from == to || !from.IsValid() || !to.IsValid() || !IsUnits(count)) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        // Both codes come first, then page and slot of the source and of the target, then the
        // count in 32 bits.
        body.Put8(kMove).Put8(from.code).Put8(to.code);
        body.Put8(from.page).Put8(from.slot).Put8(to.page).Put8(to.slot).Put32(count);
    });
}

void ItemRequests::SendSetShortcut(int32_t page_argument, ContainerId source, int32_t bar_slot, int32_t id) const {
    // The starting value for other sources: a storage page counts as 42 unless `kRawContainer`
    // asks for its own id.
    int32_t kind = ByPagingRule({source}, kSinglePage).code;
    // The order of the tests sets the precedence. A skill id wins over its source, and
    // `kRawContainer` comes last, so a bag item stays `kBagItem` even with it.
    if (IsSkillId(id)) {
        kind = ToNumber(ShortcutSource::kSkill);
    } else if (source == ContainerId::kBag) {
        kind = ToNumber(ShortcutSource::kBagItem);
    } else if (source == ContainerId::kMounts) {
        // The page is folded into the kind, so each page of mounts gets a number of its own.
        kind = ToNumber(source) + page_argument;
    } else if (page_argument == kRawContainer) {
        kind = ToNumber(source);
    }
    // Checked before the cast below, since the kind travels as one byte and the sum for mounts
    // depends on the caller's argument.
    if (kind < 0 || kind > UINT8_MAX) return;
    SendSetShortcut(static_cast<ShortcutSource>(kind), bar_slot, id);
}

void ItemRequests::SendSetShortcut(ShortcutSource source, int32_t bar_slot, int32_t id) const {
    // The other overload relies on this check, as it passes its bar slot on untested.
    if (bar_slot < 0) return;
    SendToServer(services_.sender, MessageId::kItem,
                 [&](ByteWriter& body) { body.Put8(kSetShortcut).Put8(bar_slot).Put8(ToNumber(source)).Put32(id); });
}

void ItemRequests::SendClearShortcut(int32_t bar_slot) const {
    if (bar_slot < 0) return;
    SendToServer(services_.sender, MessageId::kItem,
                 [&](ByteWriter& body) { body.Put8(kClearShortcut).Put8(bar_slot); });
}

void ItemRequests::SendMoveShortcut(int32_t from_slot, int32_t to_slot) const {
    // Both slots must be real ones; an empty target is not told apart here.
    if (from_slot < 0 || to_slot < 0) return;
    SendToServer(services_.sender, MessageId::kItem,
                 [&](ByteWriter& body) { body.Put8(kMoveShortcut).Put8(from_slot).Put8(to_slot); });
}

void ItemRequests::SendReportExpired(Cell cell, int32_t page) const {
    // Uses the server-code rule, so an expired equipped item is reported under code 30, whereas
    // the time locks keep the container's own id.
    const ServerCell at = ByServerCodeRule(cell, page);
    if (!at.IsValid()) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        body.Put8(kReportExpired).Put8(at.code).Put8(at.page).Put8(at.slot).Put8(1);
    });
}

void ItemRequests::SendTimeLock(Cell cell) const {
    SendLockRequest(kTimeLock, cell);
}

void ItemRequests::SendTimeUnlock(Cell cell) const {
    SendLockRequest(kTimeUnlock, cell);
}

// Locking and unlocking share one body and one guard, and differ only in the first byte.
void ItemRequests::SendLockRequest(uint8_t sub_command, Cell cell) const {
    const ServerCell at = ByPagingRule(cell, kSinglePage);
    if (!at.IsValid()) return;
    SendGuarded(services_.sender, services_.safe_lock, kTimeLockGuard, MessageId::kItem, ISafeLock::kAnyLock,
                [&](ByteWriter& body) { body.Put8(sub_command).Put8(at.code).Put8(at.page).Put8(at.slot).Put8(1); });
}

void ItemRequests::SendBuyGodSkillBagCells(int32_t count) const {
    SendToServer(services_.sender, MessageId::kItem,
                 [&](ByteWriter& body) { body.Put8(kBuyGodSkillBagCells).Put8(count); });
}

void ItemRequests::SendBuyBagSlots(int32_t count) const {
    // The byte after the sub-command tells bag slots from second slots. This purchase is guarded
    // and names the bag slot lock.
    SendGuarded(services_.sender, services_.safe_lock, kPurchaseGuard, MessageId::kItem, kBagSlotLock,
                [&](ByteWriter& body) { body.Put8(kBuySlots).Put8(kBagSlots).Put8(count); });
}

void ItemRequests::SendBuySecondSlots(int32_t count) const {
    // Shares the sub-command with the bag slots but goes straight to the sender, without a guard
    // code.
    SendToServer(services_.sender, MessageId::kItem,
                 [&](ByteWriter& body) { body.Put8(kBuySlots).Put8(kSecondSlots).Put8(count); });
}

void ItemRequests::SendBuyPortableStorage(int32_t amount) const {
    // An amount of 0 or less is dropped before the guard is involved. The amount travels in 32
    // bits, while the slot purchases send their count in one byte.
    if (amount <= 0) return;
    SendGuarded(services_.sender, services_.safe_lock, kPurchaseGuard, MessageId::kItem, kPortableStorageLock,
                [&](ByteWriter& body) { body.Put8(kBuyPortableStorage).Put32(amount); });
}

}  // namespace orvandel::inventory
