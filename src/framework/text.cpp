/*
 * Cuts, copies, compares and edits byte strings in place. CopyText relies on CutText for a length
 * that ends on a whole character.
 */
#include "framework/text.h"

#include <algorithm>
#include <cstring>

#include "platform/gbk.h"

namespace orvandel {

std::string_view CutText(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // Second bytes can look like first ones, but whatever is no first byte ends a character: count back to one.
    size_t run_start = max_bytes;
    while (run_start > 0 && platform::IsGbkLeadByte(text[run_start - 1])) --run_start;
    // An odd run means that its last byte begins a character whose second byte lies past the cut.
    // For a letter and one double-byte character with a limit of 2, the run is 1 long, so 1 byte
    // stays.
    return text.substr(0, max_bytes - (max_bytes - run_start) % 2);
}

void CopyText(char* buffer, int size, std::string_view text) {
    if (!buffer || size <= 0) return;
    const std::string_view fitting = CutText(text, static_cast<size_t>(size) - 1);
    // A move rather than a copy, as text may overlap buffer.
    if (!fitting.empty()) std::memmove(buffer, fitting.data(), fitting.size());
    buffer[fitting.size()] = '\0';
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

char* ReplaceChar(char* text, char from, char to) {
    for (char* at = text; at && *at != '\0'; ++at) {
        if (*at != from) continue;
        *at = to;
        if (to == '\0') break;
    }
    return text;
}

}  // namespace orvandel
