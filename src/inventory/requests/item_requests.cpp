#include "inventory/requests/item_requests.h"

#include "framework/sending.h"
#include "inventory/hub/services.h"
#include "inventory/requests/container_codes.h"
#include "sdk/ids/messages.h"

namespace orvandel::inventory {
namespace {

enum SubCommand : uint8_t { kZero = 0, kSetShortcut = 5, kMove = 7 };

}  // namespace

void ItemRequests::SendZero(int32_t value) const {
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) { body.Put8(kZero).Put32(value); });
}

void ItemRequests::SendMove(Cell source, Cell target, int32_t count) const {
    const ServerCell from = ByPagingRule(source, 0);
    const ServerCell to = ByPagingRule(target, 0);
    if (from == to || !from.IsValid() || !to.IsValid() || count < 1) return;
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        body.Put8(kMove).Put8(from.code).Put8(to.code);
        body.Put8(from.page).Put8(from.slot).Put8(to.page).Put8(to.slot).Put32(count);
    });
}

void ItemRequests::SendSetShortcut(ShortcutSource source, int32_t bar_slot, int32_t id) const {
    SendToServer(services_.sender, MessageId::kItem, [&](ByteWriter& body) {
        body.Put8(kSetShortcut).Put8(bar_slot).Put8(static_cast<uint8_t>(source)).Put32(id);
    });
}

}  // namespace orvandel::inventory
