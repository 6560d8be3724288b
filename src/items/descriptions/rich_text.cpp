#include "items/descriptions/rich_text.h"

#include <algorithm>

#include "framework/text.h"
#include "platform/gbk.h"

namespace orvandel::items {

RichText& RichText::PadFrom(size_t start, size_t width) {
    const size_t written = text_.size() - std::min(start, text_.size());
    if (written < width) text_.append(width - written, ' ');
    return *this;
}

std::string_view WholeCharacters(std::string_view text) {
    size_t trailing_leads = 0;
    while (trailing_leads < text.size() && platform::IsGbkLeadByte(text[text.size() - 1 - trailing_leads])) {
        ++trailing_leads;
    }
    return trailing_leads % 2 == 1 ? text.substr(0, text.size() - 1) : text;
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
