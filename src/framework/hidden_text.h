#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orvandel {

/// The stored form of a hidden text: two symbols for each byte, the byte mixed with a cyclic table.
namespace hidden_text {

inline constexpr std::string_view kAlphabet = "!#$&()*+,-.:;<=>";
inline constexpr std::array<uint16_t, 26> kMixingTable = {
    0x3A5C, 0x91E7, 0x0C2B, 0x7F90, 0xD341, 0x58BE, 0xA60D, 0x1EF3, 0xC472, 0x6B19, 0x27A8, 0xE5C6, 0x8D34,
    0x409F, 0xB76A, 0x12D5, 0xFA83, 0x6327, 0x9C4E, 0x05B1, 0xDE78, 0x71EC, 0x2F05, 0xB89A, 0x4C63, 0xE0DF};
inline constexpr size_t kMaxTextSize = 2047;

constexpr uint8_t Mix(uint8_t byte, size_t position) {
    return static_cast<uint8_t>(byte ^ kMixingTable[position % kMixingTable.size()]);
}

/// A literal in its stored form, worked out by the compiler.
template <size_t kLiteralSize>
struct Encoded {
    static_assert(kLiteralSize - 1 <= kMaxTextSize);

    consteval Encoded(const char (&literal)[kLiteralSize]) {
        for (size_t i = 0; i + 1 < kLiteralSize; ++i) {
            const uint8_t mixed = Mix(static_cast<uint8_t>(literal[i]), i);
            symbols[2 * i] = kAlphabet[mixed / 16];
            symbols[2 * i + 1] = kAlphabet[mixed % 16];
        }
    }

    char symbols[2 * kLiteralSize - 1] = {};
};

/// Decodes runs of symbols and keeps every result, for any thread.
class Decoder {
public:
    /// Null when the lock stayed taken: nothing is decoded or remembered then.
    const char* Decode(std::string_view symbols);
    /// As `Decode`, for a UTF-8 literal that is wanted in GBK.
    const char* DecodeToGbk(std::string_view symbols);

    /// Yields to other threads between a bounded number of tries.
    bool TryLock();
    void Unlock() { locked_ = false; }

private:
    using Cache = std::map<std::string, std::string, std::less<>>;

    const char* FindOrAdd(Cache& cache, std::string_view key, std::string (*make)(std::string_view));

    std::atomic<bool> locked_ = false;
    Cache texts_;
    Cache gbk_texts_;
};

Decoder& LibraryDecoder();

/// The GBK text of a literal; empty for now when the decoder is held up. `remembered` saves later calls the lookup.
const char* Reveal(const char* symbols, std::atomic<const char*>& remembered);

}  // namespace hidden_text

/// The text of a run of symbols, valid until the library unloads. Null gives null; a decoder that another thread holds
/// up gives an empty text.
const char* DecodeHiddenText(const char* hidden);

/// A literal that is stored encoded and reads as GBK: `constexpr HiddenText kBagFull = "背包已满"_hidden;`.
/// Its text is decoded on first use and stays valid until the library unloads.
class HiddenText {
public:
    constexpr explicit HiddenText(const char* (*reveal)()) : reveal_(reveal) {}

    const char* c_str() const { return reveal_(); }
    std::string_view View() const { return c_str(); }
    operator const char*() const { return c_str(); }
    operator std::string_view() const { return View(); }

private:
    const char* (*reveal_)();
};

template <hidden_text::Encoded kLiteral>
constexpr HiddenText operator""_hidden() {
    return HiddenText([] {
        static std::atomic<const char*> remembered = nullptr;
        return hidden_text::Reveal(kLiteral.symbols, remembered);
    });
}

}  // namespace orvandel
