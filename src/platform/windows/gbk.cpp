#include "platform/gbk.h"

#include <windows.h>

namespace orvandel::platform {
namespace {

constexpr UINT kGbkCodePage = 936;

std::string Convert(std::string_view text, UINT from, UINT to) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int wide_size = MultiByteToWideChar(from, 0, text.data(), size, wide.data(), size);
    std::string result(text.size() * 3, '\0');
    result.resize(WideCharToMultiByte(to, 0, wide.data(), wide_size, result.data(), size * 3, nullptr, nullptr));
    return result;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(utf8, CP_UTF8, kGbkCodePage);
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, kGbkCodePage, CP_UTF8);
}

}  // namespace orvandel::platform
