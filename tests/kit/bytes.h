#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/trace.h"
#include "sdk/bytes.h"

namespace orvandel {

/// A message body or a table row, written field by field: `Bytes().Put16(0).Put8(4)`, `Bytes(64).Set32(12, 7)`.
class Bytes {
public:
    Bytes() = default;
    /// That many zeros.
    explicit Bytes(size_t size) : bytes_(size) {}
    /// From hexadecimal digits, which spaces may group.
    explicit Bytes(std::string_view hex) : bytes_(host::FromHex(hex)) {}

    /// These append.
    Bytes& Put8(int64_t value) { return Set8(size(), value); }
    Bytes& Put16(int64_t value) { return Set16(size(), value); }
    Bytes& Put32(int64_t value) { return Set32(size(), value); }
    Bytes& Put64(uint64_t value) { return Set64(size(), value); }
    Bytes& PutBytes(ByteView bytes) { return SetBytes(size(), bytes); }
    Bytes& PutZeros(size_t count) { return PutBytes(Bytes(count)); }
    /// The text is UTF-8 here and GBK in the bytes.
    Bytes& PutText(size_t field_size, std::string_view text);

    /// These overwrite, and grow the bytes where they must.
    Bytes& Set8(size_t offset, int64_t value) { return SetBytes(offset, {&value, 1}); }
    Bytes& Set16(size_t offset, int64_t value) { return SetBytes(offset, {&value, 2}); }
    Bytes& Set32(size_t offset, int64_t value) { return SetBytes(offset, {&value, 4}); }
    Bytes& Set64(size_t offset, uint64_t value) { return SetBytes(offset, {&value, 8}); }
    Bytes& SetBytes(size_t offset, ByteView bytes);
    Bytes& SetText(size_t offset, std::string_view text);

    size_t size() const { return bytes_.size(); }
    WritableBytes View() { return {bytes_.data(), bytes_.size()}; }
    operator ByteView() const { return {bytes_.data(), bytes_.size()}; }

private:
    std::vector<uint8_t> bytes_;
};

/// Matches anything that converts to a `ByteView` and begins with the given hexadecimal digits.
MATCHER_P(StartsWithBytes, hex, "starts with " + std::string(hex)) {
    const std::string expected = host::Hex(Bytes(std::string_view(hex)));
    const std::string actual = host::Hex(ByteView(arg).Sub(0, expected.size() / 2));
    *result_listener << "which starts with " << actual;
    return actual == expected;
}

/// Between the UTF-8 of a test's source and the GBK of the libraries. Null reads as "(null)".
std::string Gbk(std::string_view utf8);
std::string Utf8(std::string_view gbk);
std::string Utf8(const char* gbk);

}  // namespace orvandel
