#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The byte stream of a fuzz input, read from the front, and its writer, which makes the seeds. Past the end every read
// gives zeros.
namespace orvandel::fuzz {

class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ >= size_; }
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
    uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double Double() {
        const uint64_t bits = U32() | static_cast<uint64_t>(U32()) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    /// Up to `count` bytes, fewer at the end.
    std::string_view Bytes(size_t count) {
        const size_t taken = at_ < size_ ? std::min(count, size_ - at_) : 0;
        const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), taken);
        at_ += taken;
        return bytes;
    }
    /// A text of up to 255 bytes, led by its length.
    std::string_view Text() { return Bytes(U8()); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class InputWriter {
public:
    InputWriter& U8(uint32_t value) { return Put(value, 1); }
    InputWriter& U16(uint32_t value) { return Put(value, 2); }
    InputWriter& U32(uint32_t value) { return Put(value, 4); }
    InputWriter& Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Put(static_cast<uint32_t>(bits), 4).Put(static_cast<uint32_t>(bits >> 32), 4);
    }
    InputWriter& Bytes(std::string_view bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    InputWriter& Text(std::string_view text) {
        return U8(static_cast<uint32_t>(text.size())).Bytes(text.substr(0, 255));
    }

    const std::vector<uint8_t>& Written() const { return bytes_; }

private:
    InputWriter& Put(uint32_t value, int width) {
        for (int byte = 0; byte < width; ++byte) bytes_.push_back(static_cast<uint8_t>(value >> 8 * byte));
        return *this;
    }

    std::vector<uint8_t> bytes_;
};

}  // namespace orvandel::fuzz
