#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/format.h"
#include "framework/numbers.h"
#include "sdk/bytes.h"

namespace orvandel::login {

/// The text in a fixed field, which need not be terminated.
template <size_t kSize>
std::string_view FieldText(const char (&field)[kSize]) {
    return ByteView(field, kSize).Text(0);
}

/// The decimal number that a text starts with, or 0. It keeps the low 32 bits, as an account number may use them all.
inline int32_t LeadingNumber(std::string_view text) {
    return Wrap32(std::strtoll(std::string(text).c_str(), nullptr, 10));
}

/// An IPv4 address in network order, as a number with its first part in the highest byte.
inline uint32_t AddressAt(ByteView bytes, size_t offset) {
    uint32_t address = 0;
    for (size_t part = 0; part < sizeof address; ++part) address = address << 8 | bytes.U8(offset + part);
    return address;
}

inline std::string Dotted(uint32_t address) {
    return Format("%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

}  // namespace orvandel::login
