#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/bytes.h"

// Numbers as the update servers, the proxies and the system servers send them: the highest byte first. A field that
// does not lie wholly inside the bytes reads as 0 and is not written, as with the little-endian fields.
namespace orvandel::support {

inline uint32_t BigEndian32(ByteView bytes, size_t offset) {
    if (!bytes.Holds(offset, 4)) return 0;
    return uint32_t{bytes.U8(offset)} << 24 | uint32_t{bytes.U8(offset + 1)} << 16 |
           uint32_t{bytes.U8(offset + 2)} << 8 | bytes.U8(offset + 3);
}

inline void SetBigEndian32(WritableBytes bytes, size_t offset, uint32_t value) {
    if (!bytes.Holds(offset, 4)) return;
    for (size_t at = 0; at < 4; ++at) bytes.Set8(offset + at, value >> (24 - 8 * at));
}

inline void AppendBigEndian32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

inline void AppendBigEndian16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

}  // namespace orvandel::support
