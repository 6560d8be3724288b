#include "support/text/server_address.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "framework/text.h"
#include "platform/environment.h"
#include "platform/sockets.h"

namespace orvandel::support {
namespace {

constexpr std::string_view kSchemePrefix = "tcp://";
/// The longest dotted address, with its terminator.
constexpr size_t kComparedBytes = 16;

/// The decimal number that the text starts with, as the C library reads it.
int32_t LeadingNumber(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    int32_t value = 0;
    std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(), value);
    return value;
}

bool SameAddress(std::string_view resolved, std::string_view candidate) {
    return resolved.substr(0, kComparedBytes) == candidate.substr(0, kComparedBytes);
}

}  // namespace

bool PickServerAddress(const char* address_text, char* output, int32_t output_size, int32_t* port) {
    if (!address_text) return false;
    const std::string_view text = address_text;
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return false;

    std::string_view host = text.substr(0, bar);
    if (const size_t colon = host.find(':'); colon != std::string_view::npos && colon + 1 < host.size()) {
        if (port) *port = LeadingNumber(host.substr(colon + 1));
        host = host.substr(0, colon);
    }

    const std::string_view addresses = text.substr(bar + 1);
    const size_t second_bar = addresses.find('|');
    std::string_view chosen = addresses;
    if (second_bar != std::string_view::npos) {
        const std::string_view first = addresses.substr(0, second_bar);
        const std::string_view second = addresses.substr(second_bar + 1);
        const auto resolved = platform::LookUpHost(host);
        const std::string dotted = resolved ? platform::Dotted(*resolved) : std::string();
        if (resolved && SameAddress(dotted, second)) {
            chosen = second;
        } else if (resolved && SameAddress(dotted, first)) {
            chosen = first;
        } else {
            chosen = platform::Environment().Random() % 2 == 0 ? first : second;
        }
    }
    if (output && output_size > 0) {
        const size_t count = std::min(chosen.size(), static_cast<size_t>(output_size) - 1);
        std::memcpy(output, chosen.data(), count);
        output[count] = '\0';
    }
    return true;
}

void ExtractHost(const char* address_text, char* destination, int32_t destination_size) {
    if (!destination || destination_size <= 0) return;
    // What does not fit leaves an empty text, never the buffer's old bytes.
    destination[0] = '\0';
    const std::string_view text = TextOrEmpty(address_text);
    if (text.empty()) return;
    const size_t start =
        EqualIgnoringCase(text.substr(0, kSchemePrefix.size()), kSchemePrefix) ? kSchemePrefix.size() : 0;
    const size_t colon = text.rfind(':');
    const size_t end = colon != std::string_view::npos && colon >= start ? colon : text.size();
    const std::string_view host = text.substr(start, end - start);
    if (std::cmp_less(host.size(), destination_size)) {
        std::memcpy(destination, host.data(), host.size());
        destination[host.size()] = '\0';
    }
}

}  // namespace orvandel::support
