#pragma once

#include "host/services/actors.h"
#include "host/services/data_tables.h"
#include "host/services/item_system.h"
#include "host/services/network.h"
#include "host/services/notices.h"
#include "host/services/script_host.h"
#include "tests/kit/client_test.h"

namespace orvandel {

/// A client with its most used stand-ins at hand, and the things that a player does with the mouse.
class GameTest : public ClientTest {
protected:
    /// Where `DrawCell` draws.
    static constexpr Rect kCellRect{100, 200, 36, 36};

    /// Runs a script, written in UTF-8, and gives what it returns as text: `Lua("return 1, 'a'")` is `1, "a"`.
    std::string Lua(std::string_view source) { return ui.Run(Gbk(source)); }

    /// Each gives the hooks' result.
    int ClickCell(Cell cell) { return ui.Fire(HookId::kCellClick, CellRecord{cell}); }
    int UseCell(Cell cell) { return ui.Fire(HookId::kCellUse, CellRecord{cell}); }
    int PressCell(Cell cell) { return ui.Fire(HookId::kCellPress, CellRecord{cell}); }
    int ReleaseCell(Cell cell) { return ui.Fire(HookId::kCellRelease, CellRecord{cell}); }
    int DragCell(Cell source, Cell target) { return ui.Move({.source = source, .target = target}); }
    int DrawCell(Cell cell, int32_t flags = 0) { return ui.Draw({.rect = kCellRect, .cell = cell, .flags = flags}); }
    /// In UTF-8.
    std::string Tooltip(Cell cell);
    CellStateRecord CellState(Cell cell);

    /// The last message that went to the network engine, through the item lock, or out as an equipment request.
    /// Without one the test fails, and gets an empty message.
    host::SentMessage LastSent() const { return LastOf(net.sent); }
    host::SentMessage LastGuarded() const { return LastOf(safe_lock.guarded); }
    host::EquipRequests::Request LastRequest() const { return LastOf(requests.sent); }

    host::ScriptHost& ui = client.Get<host::ScriptHost>();
    host::RemindSystem& remind = client.Get<host::RemindSystem>();
    host::ItemSystem& item_system = client.Get<host::ItemSystem>();
    host::RecordLoader& record_loader = client.Get<host::RecordLoader>();
    host::ResourceMgr& resource_tables = client.Get<host::ResourceMgr>();
    host::ActorMgr& actors = client.Get<host::ActorMgr>();
    host::Actor& player = actors.Player();
    host::NetEngine& net = client.Get<host::NetEngine>();
    host::SafeLock& safe_lock = client.Get<host::SafeLock>();
    host::EquipRequests& requests = client.Get<host::EquipRequests>();

private:
    template <class Message>
    static Message LastOf(const std::vector<Message>& messages) {
        if (messages.empty()) ADD_FAILURE() << "nothing has been sent that way";
        return messages.empty() ? Message() : messages.back();
    }
};

}  // namespace orvandel
