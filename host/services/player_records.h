#pragma once

#include <vector>

#include "host/service.h"
#include "sdk/client/player_records.h"

namespace orvandel::host {

/// Gives the record that a test has set, whatever the announcement.
class PlayerRecords final : public Service, public IPlayerRecordService {
public:
    using Service::Service;

    void GetRecordInto(const void* a0, ByteView& result) override { result = GetRecord(a0); }
    ByteView GetRecord(const void* /*announcement*/) { return {record.data(), record.size()}; }

    std::vector<uint8_t> record;
};

}  // namespace orvandel::host
