#include "support/system_server/padded_tea.h"

#include <array>

#include "platform/environment.h"
#include "support/wire/network_order.h"

namespace orvandel::support {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr int kCycles = 16;
constexpr uint32_t kDecryptStart = kDelta * kCycles;
constexpr size_t kBlock = 8;
constexpr size_t kRandomTail = 2;
constexpr size_t kZeroTail = 7;
constexpr size_t kOverhead = 1 + kRandomTail + kZeroTail;

std::array<uint32_t, 4> Words(const Key16& key) {
    const ByteView bytes(key.data(), key.size());
    return {BigEndian32(bytes, 0), BigEndian32(bytes, 4), BigEndian32(bytes, 8), BigEndian32(bytes, 12)};
}

uint8_t RandomByte() {
    return static_cast<uint8_t>(platform::Environment().Random());
}

void XorInto(WritableBytes target, ByteView other) {
    for (size_t at = 0; at < kBlock; ++at) target.Set8(at, target.U8(at) ^ other.U8(at));
}

}  // namespace

void TeaEncryptBlock(WritableBytes block, const Key16& key) {
    const auto [k0, k1, k2, k3] = Words(key);
    uint32_t y = BigEndian32(block, 0);
    uint32_t z = BigEndian32(block, 4);
    uint32_t sum = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        sum += kDelta;
        y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    }
    SetBigEndian32(block, 0, y);
    SetBigEndian32(block, 4, z);
}

void TeaDecryptBlock(WritableBytes block, const Key16& key) {
    const auto [k0, k1, k2, k3] = Words(key);
    uint32_t y = BigEndian32(block, 0);
    uint32_t z = BigEndian32(block, 4);
    uint32_t sum = kDecryptStart;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        sum -= kDelta;
    }
    SetBigEndian32(block, 0, y);
    SetBigEndian32(block, 4, z);
}

std::vector<uint8_t> EncryptTeaPadded(ByteView plain, const Key16& key) {
    const size_t pad = (kBlock - (plain.size() + kOverhead) % kBlock) % kBlock;
    std::vector<uint8_t> text;
    text.reserve(plain.size() + kOverhead + pad);
    text.push_back(static_cast<uint8_t>((RandomByte() & ~7U) | pad));
    for (size_t at = 0; at < pad + kRandomTail; ++at) text.push_back(RandomByte());
    text.insert(text.end(), plain.begin(), plain.end());
    text.resize(text.size() + kZeroTail, 0);

    std::array<uint8_t, kBlock> previous_cipher{};
    std::array<uint8_t, kBlock> previous_x{};
    for (size_t at = 0; at < text.size(); at += kBlock) {
        const WritableBytes block(text.data() + at, kBlock);
        XorInto(block, {previous_cipher.data(), kBlock});
        std::array<uint8_t, kBlock> x{};
        std::copy_n(block.data(), kBlock, x.begin());
        TeaEncryptBlock(block, key);
        XorInto(block, {previous_x.data(), kBlock});
        std::copy_n(block.data(), kBlock, previous_cipher.begin());
        previous_x = x;
    }
    return text;
}

std::optional<std::vector<uint8_t>> DecryptTeaPadded(ByteView cipher, const Key16& key, size_t capacity) {
    if (cipher.size() % kBlock != 0 || cipher.size() < 2 * kBlock) return std::nullopt;
    std::vector<uint8_t> text(cipher.begin(), cipher.end());
    std::array<uint8_t, kBlock> previous_cipher{};
    std::array<uint8_t, kBlock> previous_x{};
    for (size_t at = 0; at < text.size(); at += kBlock) {
        const WritableBytes block(text.data() + at, kBlock);
        const std::array<uint8_t, kBlock> this_cipher = {block.U8(0), block.U8(1), block.U8(2), block.U8(3),
                                                         block.U8(4), block.U8(5), block.U8(6), block.U8(7)};
        XorInto(block, {previous_x.data(), kBlock});
        TeaDecryptBlock(block, key);
        std::copy_n(block.data(), kBlock, previous_x.begin());
        XorInto(block, {previous_cipher.data(), kBlock});
        previous_cipher = this_cipher;
    }
    const size_t pad = text[0] & 7;
    if (text.size() < pad + kOverhead) return std::nullopt;
    const size_t length = text.size() - pad - kOverhead;
    if (length > capacity) return std::nullopt;
    const size_t start = 1 + pad + kRandomTail;
    for (size_t at = start + length; at < text.size(); ++at) {
        if (text[at] != 0) return std::nullopt;
    }
    return std::vector<uint8_t>(text.begin() + static_cast<ptrdiff_t>(start),
                                text.begin() + static_cast<ptrdiff_t>(start + length));
}

size_t HexToBytes(std::string_view hex, WritableBytes output) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    size_t count = 0;
    for (size_t at = 0; at < hex.size() && count < output.size(); at += 2, ++count) {
        // Each pair is read as a number, which stops at the first character that is no digit.
        int value = 0;
        for (size_t part = at; part < std::min(at + 2, hex.size()) && digit(hex[part]) >= 0; ++part)
            value = value * 16 + digit(hex[part]);
        output.Set8(count, value);
    }
    return count;
}

}  // namespace orvandel::support
