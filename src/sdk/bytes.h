#pragma once

#include "sdk/plain_types.h"

// A client without a standard library sees only what the contracts pass: the views' bytes and sizes. Reading and
// writing fields is for the libraries, and for clients that have the standard library.
#if __STDC_HOSTED__
#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>
#endif

namespace orvandel {

#if __STDC_HOSTED__
static_assert(std::endian::native == std::endian::little, "records and messages are little-endian");
#endif

template <class Entry>
class Entries;

/// Bytes that someone else owns, with their size. Fields are little-endian and may be unaligned. A field that does not
/// lie wholly inside the view reads as 0, so no offset or count from outside can lead past its end.
class ByteView {
public:
    constexpr ByteView() = default;
    ByteView(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

    /// False for the view of a missing record or body.
    explicit operator bool() const { return data_ != nullptr; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }

    bool Holds(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }

#if __STDC_HOSTED__
    ByteView(std::span<const uint8_t> bytes) : ByteView(bytes.data(), bytes.size()) {}

    uint8_t U8(size_t offset) const { return Read<uint8_t>(offset); }
    int8_t I8(size_t offset) const { return Read<int8_t>(offset); }
    uint16_t U16(size_t offset) const { return Read<uint16_t>(offset); }
    int16_t I16(size_t offset) const { return Read<int16_t>(offset); }
    uint32_t U32(size_t offset) const { return Read<uint32_t>(offset); }
    int32_t I32(size_t offset) const { return Read<int32_t>(offset); }
    uint64_t U64(size_t offset) const { return Read<uint64_t>(offset); }
    int64_t I64(size_t offset) const { return Read<int64_t>(offset); }
    float F32(size_t offset) const { return Read<float>(offset); }

    /// A text field, up to its terminator or its end. The result is not itself terminated, and its data is never
    /// null, so that it may be copied even when it is empty.
    std::string_view Text(size_t offset, size_t field_size = SIZE_MAX) const {
        const ByteView field = Sub(offset, field_size);
        if (field.empty()) return std::string_view("", 0);
        const std::string_view text(reinterpret_cast<const char*>(field.data_), field.size_);
        return text.substr(0, text.find('\0'));
    }

    /// Copies as much of the view as fits into the `room` bytes at `target`, and returns how much that was. An empty
    /// view copies nothing, whatever its data.
    size_t CopyTo(void* target, size_t room) const {
        const size_t count = std::min(size_, room);
        if (count != 0) std::memcpy(target, data_, count);
        return count;
    }

    /// As much of the given range as exists.
    ByteView Sub(size_t offset, size_t count = SIZE_MAX) const {
        if (offset > size_) return {};
        return {data_ + offset, std::min(count, size_ - offset)};
    }

    /// The `count` entries from `offset`, but never more than `limit` or than fit.
    template <class Entry>
    orvandel::Entries<Entry> Entries(size_t offset, int64_t count, int limit) const {
        const auto wanted = static_cast<size_t>(std::clamp<int64_t>(count, 0, limit));
        return orvandel::Entries<Entry>(Sub(offset, wanted * Entry::kSize));
    }

private:
    template <class Field>
    Field Read(size_t offset) const {
        Field value{};
        if (Holds(offset, sizeof value)) std::memcpy(&value, data_ + offset, sizeof value);
        return value;
    }
#endif

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

/// A view whose bytes may be written. A field that does not lie wholly inside it is not written.
class WritableBytes : public ByteView {
public:
    constexpr WritableBytes() = default;
    WritableBytes(void* data, size_t size) : ByteView(data, size) {}

    uint8_t* data() const { return const_cast<uint8_t*>(ByteView::data()); }

#if __STDC_HOSTED__
    WritableBytes(std::span<uint8_t> bytes) : ByteView(bytes.data(), bytes.size()) {}

    WritableBytes Sub(size_t offset, size_t count = SIZE_MAX) const {
        const ByteView part = ByteView::Sub(offset, count);
        return {const_cast<uint8_t*>(part.data()), part.size()};
    }

    /// Each keeps the low bits of the value, signed or not.
    void Set8(size_t offset, int64_t value) const { Write(offset, static_cast<uint8_t>(value)); }
    void Set16(size_t offset, int64_t value) const { Write(offset, static_cast<uint16_t>(value)); }
    void Set32(size_t offset, int64_t value) const { Write(offset, static_cast<uint32_t>(value)); }
    void Set64(size_t offset, uint64_t value) const { Write(offset, value); }
    void SetF32(size_t offset, float value) const { Write(offset, value); }

    /// Copies as much of `bytes` as fits.
    void SetBytes(size_t offset, ByteView bytes) const {
        const WritableBytes target = Sub(offset, bytes.size());
        if (!target.empty()) std::memmove(target.data(), bytes.data(), target.size());
    }

    /// Fills a text field with as much of `text` as fits, and the rest of it with zeros.
    void SetText(size_t offset, size_t field_size, std::string_view text) const {
        const WritableBytes field = Sub(offset, field_size);
        field.Fill(0);
        field.SetBytes(0, {text.data(), text.size()});
    }

    void Fill(uint8_t value) const { std::fill_n(data(), size(), value); }

private:
    template <class Field>
    void Write(size_t offset, Field value) const {
        if (Holds(offset, sizeof value)) std::memcpy(data() + offset, &value, sizeof value);
    }
#endif
};

#if __STDC_HOSTED__

/// A run of equal entries. `Entry` has a `kSize` and is made from a `ByteView`.
template <class Entry>
class Entries {
public:
    class Iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(ByteView bytes, int index) : bytes_(bytes), index_(index) {}
        Entry operator*() const { return Entries(bytes_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) { return {bytes_, index_++}; }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        ByteView bytes_;
        int index_ = 0;
    };

    Entries() = default;
    explicit Entries(ByteView bytes) : bytes_(bytes) {}

    int size() const { return static_cast<int>(bytes_.size() / Entry::kSize); }
    bool empty() const { return size() == 0; }
    ByteView Bytes() const { return bytes_; }
    Iterator begin() const { return {bytes_, 0}; }
    Iterator end() const { return {bytes_, size()}; }

    /// An index outside the run gives an entry without bytes, all of whose fields read as 0.
    Entry operator[](int index) const {
        if (index < 0 || index >= size()) return Entry(ByteView());
        return Entry(bytes_.Sub(static_cast<size_t>(index) * Entry::kSize, Entry::kSize));
    }

private:
    ByteView bytes_;
};

/// Reads a message field by field. Past the end every field is 0 and `Ok` is false, so a decoder tests once, last.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes), ok_(bytes) {}

    bool Ok() const { return ok_; }
    ByteView Rest() const { return rest_; }

    uint8_t U8() { return Bytes(1).U8(0); }
    int8_t I8() { return Bytes(1).I8(0); }
    uint16_t U16() { return Bytes(2).U16(0); }
    int16_t I16() { return Bytes(2).I16(0); }
    uint32_t U32() { return Bytes(4).U32(0); }
    int32_t I32() { return Bytes(4).I32(0); }
    uint64_t U64() { return Bytes(8).U64(0); }
    int64_t I64() { return Bytes(8).I64(0); }
    std::string_view Text(size_t field_size) { return Bytes(field_size).Text(0); }
    void Skip(size_t count) { Bytes(count); }

    ByteView Bytes(size_t count) {
        if (!rest_.Holds(0, count)) {
            ok_ = false;
            rest_ = {};
        }
        const ByteView taken = rest_.Sub(0, count);
        rest_ = rest_.Sub(count);
        return taken;
    }

private:
    ByteView rest_;
    bool ok_;
};

/// Writes a message field by field. Skipped bytes keep what they held.
class ByteWriter {
public:
    explicit ByteWriter(WritableBytes bytes) : bytes_(bytes) {}

    /// What has been written or skipped so far.
    ByteView Written() const { return bytes_.Sub(0, position_); }

    ByteWriter& Put8(int64_t value) {
        Next(1).Set8(0, value);
        return *this;
    }
    ByteWriter& Put16(int64_t value) {
        Next(2).Set16(0, value);
        return *this;
    }
    ByteWriter& Put32(int64_t value) {
        Next(4).Set32(0, value);
        return *this;
    }
    ByteWriter& Put64(uint64_t value) {
        Next(8).Set64(0, value);
        return *this;
    }
    ByteWriter& PutBytes(ByteView bytes) {
        Next(bytes.size()).SetBytes(0, bytes);
        return *this;
    }
    ByteWriter& PutText(size_t field_size, std::string_view text) {
        Next(field_size).SetText(0, field_size, text);
        return *this;
    }
    ByteWriter& Skip(size_t count) {
        Next(count);
        return *this;
    }

private:
    WritableBytes Next(size_t count) {
        const WritableBytes field = bytes_.Sub(position_, count);
        position_ += count;
        return field;
    }

    WritableBytes bytes_;
    size_t position_ = 0;
};
#endif

}  // namespace orvandel
