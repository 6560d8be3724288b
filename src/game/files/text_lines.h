#pragma once

#include <cstddef>
#include <string_view>

namespace orvandel::game {

/// Calls `visit` with each line of a text file's content, without its line end, and cut to `max_length`: the rest of
/// an over-long line is dropped, and the next line is read as usual.
template <class Visit>
void ForEachLine(std::string_view content, size_t max_length, Visit&& visit) {
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        visit(line.substr(0, max_length));
    }
}

}  // namespace orvandel::game
