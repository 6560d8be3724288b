/*
 * Writes test data into bytes that grow as needed, and converts text between UTF-8 and GBK through
 * the platform's functions.
 */
#include "tests/kit/bytes.h"

#include "platform/gbk.h"

namespace orvandel {

Bytes& Bytes::PutText(size_t field_size, std::string_view text) {
    // Read before `PutZeros` moves the end.
    const size_t offset = size();
    PutZeros(field_size).View().SetText(offset, field_size, Gbk(text));
    return *this;
}

Bytes& Bytes::SetBytes(size_t offset, ByteView bytes) {
    // Only grows: a write inside the bytes keeps their size.
    if (size() < offset + bytes.size()) bytes_.resize(offset + bytes.size());
    View().SetBytes(offset, bytes);
    return *this;
}

Bytes& Bytes::SetText(size_t offset, std::string_view text) {
    const std::string gbk = Gbk(text);
    // No terminating zero is added, and old bytes after a shorter text stay.
    return SetBytes(offset, {gbk.data(), gbk.size()});
}

std::string Gbk(std::string_view utf8) {
    return platform::Utf8ToGbk(utf8);
}

std::string Utf8(std::string_view gbk) {
    return platform::GbkToUtf8(gbk);
}

std::string Utf8(const char* gbk) {
    return gbk ? Utf8(std::string_view(gbk)) : "(null)";
}

}  // namespace orvandel
