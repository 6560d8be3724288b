#pragma once

#include <vector>

#include "host/services/devices.h"
#include "host/services/item_partners.h"
#include "host/services/navigation.h"
#include "sdk/modules/mainspring.h"
#include "tests/kit/game_test.h"

namespace orvandel {

/// The coordinator with the login manager as its sender.
class Coordinator : public GameTest {
protected:
    void Begin() {
        client.Load("CreateLoginMgr");
        client.Load("CreateMainspring");
        client.Start();
        coordinator = client.Find(keys::kMainspring);
        ASSERT_NE(coordinator, nullptr);
        client.trace.Clear();
    }

    std::vector<host::SentMessage> SentWithId(int32_t id) const {
        std::vector<host::SentMessage> found = net.sent;
        std::erase_if(found, [&](const host::SentMessage& sent) { return sent.id != MessageId{id}; });
        return found;
    }

    /// Sends the world entry message with the map's two parts.
    int EnterWorld(int32_t part0, int32_t part1, bool opens_credits = false) {
        Bytes body(opens_credits ? 111181 : 834);
        body.Set16(830, part0).Set16(832, part1).Set8(6, 2);
        if (opens_credits) body.Set8(111180, 1);
        return client.Deliver(3, body);
    }

    /// Sends the map change message; a reload marker of 3 loads the map even when it is the same.
    int ChangeMap(int32_t part0, int32_t part1, Point position, int reload_marker = 0) {
        return client.Deliver(
            19, Bytes().Put16(part0).Put16(part1).Put32(position.x).Put32(position.y).Put8(0).Put8(reload_marker));
    }

    IMainspring* coordinator = nullptr;
    host::NetMonitor& monitor = client.Get<host::NetMonitor>();
    host::DisplayDevice& device = client.Get<host::DisplayDevice>();
    host::MapLoader& maps = client.Get<host::MapLoader>();
    host::RegionBlocks& blocks = client.Get<host::RegionBlocks>();
    host::Viewport& viewport = client.Get<host::Viewport>();
};

}  // namespace orvandel
