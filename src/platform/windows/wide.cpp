#include "platform/windows/wide.h"

#include "platform/files.h"
#include "platform/utf16.h"

namespace orvandel::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Wide(std::string_view utf8) {
    const std::u16string text = Utf16(utf8);
    return {text.begin(), text.end()};
}

std::string Utf8(std::wstring_view wide) {
    return Utf8(std::u16string(wide.begin(), wide.end()));
}

std::wstring WidePath(std::string_view path) {
    return Wide(NativePath(path));
}

}  // namespace orvandel::platform
