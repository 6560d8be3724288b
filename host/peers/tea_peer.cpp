#include "host/peers/tea_peer.h"

namespace orvandel::host {

std::string BigEndianWords(std::initializer_list<uint32_t> words) {
    std::string bytes;
    for (const uint32_t word : words) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(word >> shift & 0xFF);
    }
    return bytes;
}

uint32_t BigEndianWordAt(std::string_view bytes, size_t offset) {
    uint32_t word = 0;
    for (size_t at = offset; at < offset + 4; ++at)
        word = word << 8 | static_cast<uint8_t>(at < bytes.size() ? bytes[at] : 0);
    return word;
}

TeaPeer::TeaPeer(std::string_view key16) {
    for (size_t word = 0; word < 4; ++word) key_[word] = BigEndianWordAt(key16, word * 4);
}

void TeaPeer::Encipher(uint32_t& y, uint32_t& z) const {
    uint32_t sum = 0;
    for (int round = 0; round < 16; ++round) {
        sum += 0x9E3779B9;
        y += ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
        z += ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
    }
}

void TeaPeer::Decipher(uint32_t& y, uint32_t& z) const {
    uint32_t sum = 0xE3779B90;
    for (int round = 0; round < 16; ++round) {
        z -= ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
        y -= ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
        sum -= 0x9E3779B9;
    }
}

std::string TeaPeer::Seal(std::string_view plain, uint8_t noise) const {
    const size_t pad = (8 - (plain.size() + 10) % 8) % 8;
    std::string text(1, static_cast<char>((noise & 0xF8) | pad));
    text.append(pad + 2, static_cast<char>(noise));
    text.append(plain);
    text.append(7, '\0');
    std::string sealed;
    uint32_t last_cipher[2] = {0, 0};
    uint32_t last_mixed[2] = {0, 0};
    for (size_t at = 0; at < text.size(); at += 8) {
        uint32_t mixed[2] = {BigEndianWordAt(text, at) ^ last_cipher[0],
                             BigEndianWordAt(text, at + 4) ^ last_cipher[1]};
        uint32_t y = mixed[0];
        uint32_t z = mixed[1];
        Encipher(y, z);
        last_cipher[0] = y ^ last_mixed[0];
        last_cipher[1] = z ^ last_mixed[1];
        last_mixed[0] = mixed[0];
        last_mixed[1] = mixed[1];
        sealed += BigEndianWords({last_cipher[0], last_cipher[1]});
    }
    return sealed;
}

std::optional<std::string> TeaPeer::Open(std::string_view sealed) const {
    if (sealed.size() % 8 != 0 || sealed.size() < 16) return std::nullopt;
    std::string text;
    uint32_t last_cipher[2] = {0, 0};
    uint32_t last_mixed[2] = {0, 0};
    for (size_t at = 0; at < sealed.size(); at += 8) {
        const uint32_t cipher[2] = {BigEndianWordAt(sealed, at), BigEndianWordAt(sealed, at + 4)};
        uint32_t y = cipher[0] ^ last_mixed[0];
        uint32_t z = cipher[1] ^ last_mixed[1];
        Decipher(y, z);
        last_mixed[0] = y;
        last_mixed[1] = z;
        text += BigEndianWords({y ^ last_cipher[0], z ^ last_cipher[1]});
        last_cipher[0] = cipher[0];
        last_cipher[1] = cipher[1];
    }
    const size_t pad = static_cast<uint8_t>(text[0]) & 7;
    if (text.size() < pad + 10 || text.find_first_not_of('\0', text.size() - 7) != std::string::npos)
        return std::nullopt;
    return text.substr(1 + pad + 2, text.size() - pad - 10);
}

}  // namespace orvandel::host
