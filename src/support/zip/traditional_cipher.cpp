#include "support/zip/traditional_cipher.h"

#include <zlib.h>

namespace orvandel::support::zip {
namespace {

uint32_t Crc32Step(uint32_t crc, uint8_t byte) {
    return static_cast<uint32_t>(get_crc_table()[(crc ^ byte) & 0xFF]) ^ crc >> 8;
}

}  // namespace

TraditionalCipher::TraditionalCipher(std::string_view password) {
    for (const char byte : password) Stir(static_cast<uint8_t>(byte));
}

uint8_t TraditionalCipher::StreamByte() const {
    const uint32_t temp = (keys_[2] | 2) & 0xFFFF;
    return static_cast<uint8_t>(temp * (temp ^ 1) >> 8);
}

void TraditionalCipher::Stir(uint8_t plain) {
    keys_[0] = Crc32Step(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813 + 1;
    keys_[2] = Crc32Step(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

void TraditionalCipher::Encrypt(WritableBytes bytes) {
    for (uint8_t& byte : std::span(bytes.data(), bytes.size())) {
        const uint8_t plain = byte;
        byte = plain ^ StreamByte();
        Stir(plain);
    }
}

void TraditionalCipher::Decrypt(WritableBytes bytes) {
    for (uint8_t& byte : std::span(bytes.data(), bytes.size())) {
        byte ^= StreamByte();
        Stir(byte);
    }
}

}  // namespace orvandel::support::zip
