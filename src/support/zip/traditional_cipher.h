#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/bytes.h"

namespace orvandel::support::zip {

/// The traditional encryption of the ZIP format: three keys, stirred by every plain byte.
class TraditionalCipher {
public:
    explicit TraditionalCipher(std::string_view password);

    void Encrypt(WritableBytes bytes);
    void Decrypt(WritableBytes bytes);

private:
    uint8_t StreamByte() const;
    void Stir(uint8_t plain);

    uint32_t keys_[3] = {0x12345678, 0x23456789, 0x34567890};
};

}  // namespace orvandel::support::zip
