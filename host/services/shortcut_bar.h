#pragma once

#include <map>
#include <set>
#include <vector>

#include "host/service.h"
#include "sdk/client/shortcut_bar.h"

namespace orvandel::host {

class ShortcutBar final : public Service, public IShortcutBarService {
public:
    using Service::Service;

    int32_t GetCellMark(int32_t cell) override { return ValueOr(marks, cell, kNoMark); }
    void SetCellMark(int32_t cell, int32_t value) override {
        Record("SetCellMark", cell, value);
        marks[cell] = value;
    }
    bool KnowsItem(uint64_t guid) override { return !unknown_guids.contains(guid); }
    void NoteCellUsed(int32_t cell) override { Record("NoteCellUsed", cell); }
    bool IsBusy() override { return busy; }

    std::map<int32_t, int32_t> marks;
    std::set<uint64_t> unknown_guids;
    bool busy = false;
};

/// Gives the record that a test has set, whatever the announcement; without one, the body of the announcing message,
/// which begins behind its header of size and id.
class PlayerRecords final : public Service, public IPlayerRecordService {
public:
    using Service::Service;

    ByteView GetRecord(const void* announcement) override {
        if (!record.empty() || !announcement) return {record.data(), record.size()};
        constexpr size_t kHeaderSize = 6;
        const auto message_size = ByteView(announcement, 4).U32(0);
        return message_size > kHeaderSize
                   ? ByteView(static_cast<const uint8_t*>(announcement) + kHeaderSize, message_size - kHeaderSize)
                   : ByteView();
    }

    std::vector<uint8_t> record;
};

}  // namespace orvandel::host
