#include "items/descriptions/rich_text.h"

#include <algorithm>

#include "framework/text.h"

namespace orvandel::items {

RichText& RichText::PadFrom(size_t start, size_t width) {
    const size_t written = text_.size() - std::min(start, text_.size());
    if (written < width) text_.append(width - written, ' ');
    return *this;
}

std::string PaddedText(std::string_view text, size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

const char* TipBuffer::Keep(std::string_view text, bool single_line) {
    CopyText(buffer_, text);
    if (single_line) ReplaceChar(buffer_.data(), '\n', ';');
    return buffer_.data();
}

}  // namespace orvandel::items
