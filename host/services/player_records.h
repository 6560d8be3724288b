#pragma once

#include <vector>

#include "host/service.h"
#include "sdk/client/player_records.h"

namespace orvandel::host {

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
