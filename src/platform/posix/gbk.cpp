#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

namespace orvandel::platform {
namespace {

std::string Convert(std::string_view text, const char* from, const char* to) {
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) return std::string(text);
    iconv_t converter = iconv_open(to, from);
    if (reinterpret_cast<intptr_t>(converter) == -1) return std::string(text);

    std::string result(text.size() * 3, '\0');
    char* in = const_cast<char*>(text.data());
    char* out = result.data();
    size_t in_left = text.size();
    size_t out_left = result.size();
    while (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1) && in_left > 0 && out_left > 0) {
        *out++ = '?';
        --out_left;
        ++in;
        --in_left;
    }
    iconv_close(converter);
    result.resize(result.size() - out_left);
    return result;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(utf8, "UTF-8", "GBK");
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, "GBK", "UTF-8");
}

}  // namespace orvandel::platform
