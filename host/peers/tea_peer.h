#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvandel::host {

/// The system servers' side of their cipher, written apart from the client's: 16 TEA cycles on big-endian words,
/// chained, with the random head and the zero tail.
class TeaPeer {
public:
    explicit TeaPeer(std::string_view key16);

    std::string Seal(std::string_view plain, uint8_t noise = 0x5A) const;
    std::optional<std::string> Open(std::string_view sealed) const;

private:
    void Encipher(uint32_t& y, uint32_t& z) const;
    void Decipher(uint32_t& y, uint32_t& z) const;

    std::array<uint32_t, 4> key_{};
};

/// Big-endian words, as the servers write their headers.
std::string BigEndianWords(std::initializer_list<uint32_t> words);
uint32_t BigEndianWordAt(std::string_view bytes, size_t offset);

}  // namespace orvandel::host
