#include "support/text/truncation.h"

#include <cstring>
#include <string_view>

#include "framework/log.h"
#include "framework/text.h"

namespace orvandel::support {
namespace {

constexpr char kSource[] = ".\\charstr";
constexpr std::string_view kEllipsis = "...";

}  // namespace

DbcsByteKind GetDbcsByteKind(int32_t position, const char* text) {
    const std::string_view bytes = TextOrEmpty(text);
    if (position < 0 || static_cast<size_t>(position) >= bytes.size())
        ReportAssert("pos < (int)strlen(buffer)", kSource, 15);
    DbcsByteKind kind = kSingleByte;
    for (size_t at = 0; static_cast<int64_t>(at) <= position && at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        switch (kind) {
            case kSingleByte: kind = byte >= 0x81 && byte <= 0xFE ? kLeadByte : kSingleByte; break;
            case kLeadByte: kind = kTrailByte; break;
            case kTrailByte: kind = byte >= 0x80 ? kLeadByte : kSingleByte; break;
        }
    }
    return kind;
}

void CopyTruncated(char* destination, int32_t length, const char* source, bool ellipsis) {
    if (!destination) return;
    const std::string_view text = TextOrEmpty(source);
    if (length >= 0 && text.size() <= static_cast<size_t>(length)) {
        std::memcpy(destination, text.data(), text.size());
        destination[text.size()] = '\0';
        return;
    }
    const bool with_ellipsis = ellipsis && length > static_cast<int32_t>(kEllipsis.size());
    const int32_t budget = with_ellipsis ? length - static_cast<int32_t>(kEllipsis.size()) : length;
    const std::string_view kept = budget > 0 ? CutText(text, static_cast<size_t>(budget)) : std::string_view();
    if (kept.empty()) {
        ReportAssert("len > 0", kSource, 303);
        if (length >= 0) destination[0] = '\0';
        return;
    }
    std::memcpy(destination, kept.data(), kept.size());
    size_t end = kept.size();
    if (with_ellipsis) {
        std::memcpy(destination + end, kEllipsis.data(), kEllipsis.size());
        end += kEllipsis.size();
    }
    destination[end] = '\0';
}

}  // namespace orvandel::support
