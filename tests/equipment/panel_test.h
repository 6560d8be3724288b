#pragma once

#include <string>
#include <vector>

#include "equipment/shared/equip_request.h"
#include "sdk/ids/messages.h"
#include "sdk/modules/equip_panels.h"
#include "tests/kit/item_test.h"

namespace orvandel {

/// The item hub and the enhancement panels in the stand-in client.
class PanelTest : public ItemTest {
protected:
    static constexpr Cell PanelCell(int32_t slot, ContainerId panel = ContainerId::kPanel) { return {panel, slot}; }
    static constexpr Cell WornCell(int32_t slot) { return {ContainerId::kEquipped, slot}; }

    /// Starts them; a test that puts items into panels is skipped while the hub makes no item objects.
    void StartPanels() {
        Start({"Forgeworks"});
        IHostItem* probe = hub->CreateItem(ItemKind::kReference, 1);
        const bool has_objects = probe && probe->GetItemObject();
        if (probe) probe->Release();
        if (!has_objects) GTEST_SKIP() << "the item hub makes no item objects yet";
    }

    /// The server's answer to an equipment request.
    int Reply(equipment::EquipOpCode code, int result, ByteView data = {}) {
        return client.Deliver(MessageId::kEquipOp,
                              Bytes().Put16(result).Put8(static_cast<uint8_t>(code)).PutBytes(data));
    }

    /// The hex of a whole request that begins with these bytes and is zero after them.
    static std::string Request(std::string_view hex) {
        Bytes bytes(hex);
        if (bytes.size() < equipment::EquipOpRequest::kSize)
            bytes.PutZeros(equipment::EquipOpRequest::kSize - bytes.size());
        return host::Hex(bytes);
    }

    /// A script call after which the client delivers what the libraries posted meanwhile.
    std::string Script(std::string_view source) {
        return client.Call([&] { return Lua(source); });
    }

    std::vector<std::string> Messages() const { return Calls("RemindSystem.Show"); }
    std::vector<std::string> Notices() const { return Calls("InfoSystem.ShowNotice"); }
    std::vector<std::string> UiCalls() const { return Calls("UI."); }

    /// Whether the cell's draw hook draws an icon.
    bool Drawn(Cell cell) {
        const size_t before = Calls("Display.DrawFrame").size();
        DrawCell(cell);
        return Calls("Display.DrawFrame").size() > before;
    }

    /// The units of a bag item that a panel holds.
    int32_t MarkedUnits(int32_t bag_slot) {
        IHostItem* item = ItemAt(BagCell(bag_slot));
        return item ? item->GetAttribute(ItemAttribute::kReservedCount) : -1;
    }
    int32_t IdAt(Cell cell) {
        IHostItem* item = ItemAt(cell);
        return item ? item->GetId() : 0;
    }
    ItemKind KindAt(Cell cell) {
        IHostItem* item = ItemAt(cell);
        return item ? item->GetKind() : ItemKind{-1};
    }
};

}  // namespace orvandel
