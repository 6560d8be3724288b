#include "platform/library.h"

#include <windows.h>

#include <array>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace orvandel::platform {

Library::Library(std::string_view path) : handle_(LoadLibraryW(WidePath(path).c_str())) {}

void Library::Unloader::operator()(void* handle) const {
    if (!keep) FreeLibrary(static_cast<HMODULE>(handle));
}

void* Library::FindAddress(const char* name) const {
    return handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_.get()), name)) : nullptr;
}

uintptr_t Library::Base() const {
    return reinterpret_cast<uintptr_t>(handle_.get());
}

void KeepThisLibraryLoaded() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&KeepThisLibraryLoaded), &module);
}

bool LibraryFileExists(std::string_view path) {
    return PathExists(path);
}

std::string ProgramFolder() {
    std::array<wchar_t, MAX_PATH> buffer{};
    const std::string path =
        Utf8(std::wstring_view(buffer.data(), GetModuleFileNameW(nullptr, buffer.data(), buffer.size())));
    return path.substr(0, path.rfind('\\'));
}

}  // namespace orvandel::platform
