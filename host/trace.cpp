/*
 * Turns calls and their arguments into lines of text and keeps them. An argument is appended to a
 * line by the Describe overload for its type; Add joins the result with the names of source and
 * operation, stores the line under the mutex and then hands it to the watcher. Hex and FromHex
 * turn bytes into digits and back.
 */
#include "host/trace.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "framework/format.h"
#include "platform/gbk.h"

namespace orvandel::host {

void Describe(std::string& line, Verbatim value) {
    line += value.text;
}

void Describe(std::string& line, std::string_view gbk_text) {
    line += '"';
    for (const char character : platform::GbkToUtf8(gbk_text)) {
        // A line break is written as a backslash and an n, which keeps one call on one line.
        line += character == '\n' ? std::string_view("\\n") : std::string_view(&character, 1);
    }
    line += '"';
}

void Describe(std::string& line, const char* gbk_text) {
    gbk_text ? Describe(line, std::string_view(gbk_text)) : Describe(line, Verbatim{"null"});
}

void Describe(std::string& line, ByteView bytes) {
    line += bytes ? Hex(bytes) : "null";
}

void Describe(std::string& line, const void* pointer) {
    line += pointer ? "*" : "null";
}

void Describe(std::string& line, double number) {
    // Fourteen digits hide the rounding of binary fractions: 0.1 + 0.2 appears as 0.3.
    AppendFormat(line, "%.14g", number);
}

void Describe(std::string& line, Cell cell) {
    AppendFormat(line, "%d, %d", cell.container, cell.slot);
}

void Describe(std::string& line, Point point) {
    AppendFormat(line, "%d, %d", point.x, point.y);
}

void Describe(std::string& line, const Rect& rect) {
    AppendFormat(line, "%d, %d, %d, %d", rect.x, rect.y, rect.width, rect.height);
}

void Describe(std::string& line, Argb value) {
    AppendFormat(line, "%08x", value.color);
}

std::string Hex(ByteView bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string digits;
    for (const uint8_t byte : bytes) digits += {kDigits[byte / 16], kDigits[byte % 16]};
    return digits;
}

std::vector<uint8_t> FromHex(std::string_view digits) {
    std::vector<uint8_t> bytes;
    bool high_half = true;
    for (const char& digit : digits) {
        uint8_t value = 0;
        // A character that is no digit leaves high_half alone, so digits pair up across blanks:
        // "a1 b" gives a1 and 0b. The 0 of a prefix counts as a digit, so "0x1f" gives 01 and 0f.
        if (std::from_chars(&digit, &digit + 1, value, 16).ec != std::errc()) continue;
        if (high_half) bytes.push_back(0);
        bytes.back() = static_cast<uint8_t>(bytes.back() * 16 + value);
        high_half = !high_half;
    }
    return bytes;
}

std::vector<std::string> Trace::Lines(std::string_view prefix) const {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> found;
    std::ranges::copy_if(lines_, std::back_inserter(found), [&](const auto& line) { return line.starts_with(prefix); });
    return found;
}

void Trace::Clear() {
    const std::scoped_lock lock(mutex_);
    lines_.clear();
}

void Trace::Add(std::string_view source, std::string_view operation, std::string_view arguments) {
    const std::string line = Format("%s.%s(%s)", source, operation, arguments);
    {
        const std::scoped_lock lock(mutex_);
        lines_.push_back(line);
    }
    // Called after the lock is given up, so a watcher may call Lines or Clear; one thread cannot
    // lock this mutex twice.
    if (watcher_) watcher_(line);
}

}  // namespace orvandel::host
