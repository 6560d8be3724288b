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

/// Gives the record that a test has set, whatever the announcement.
class PlayerRecords final : public Service, public IPlayerRecordService {
public:
    using Service::Service;

    ByteView GetRecord(const void* /*announcement*/) override { return {record.data(), record.size()}; }

    std::vector<uint8_t> record;
};

}  // namespace orvandel::host
