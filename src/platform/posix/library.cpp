#include "platform/library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

#include "platform/files.h"

namespace orvandel::platform {
namespace {

std::string SharedObjectName(std::string_view path) {
    constexpr std::string_view kWindowsEnding = ".dll";
    std::string name(path);
    if (name.ends_with(kWindowsEnding)) name.replace(name.size() - kWindowsEnding.size(), kWindowsEnding.size(), ".so");
    return NativePath(name);
}

std::string SharedObjectPath(std::string_view path) {
    std::string name = SharedObjectName(path);
    if (name.starts_with('/')) return name;

    // Windows looks beside the program first, then in the working folder.
    const std::string beside_program = NativePath(ProgramFolder() + "/" + name);
    return PathExists(beside_program) ? beside_program : "./" + name;
}

}  // namespace

Library::Library(std::string_view path) : handle_(dlopen(SharedObjectPath(path).c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void Library::Unloader::operator()(void* handle) const {
    if (!keep) dlclose(handle);
}

void* Library::FindAddress(const char* name) const {
    return handle_ ? dlsym(handle_.get(), name) : nullptr;
}

uintptr_t Library::Base() const {
    link_map* map = nullptr;
    if (!handle_ || dlinfo(handle_.get(), RTLD_DI_LINKMAP, &map) != 0 || !map) return 0;
    // The library's first byte in memory, as the system tells it for any address inside the library.
    Dl_info found{};
    return dladdr(map->l_ld, &found) != 0 ? reinterpret_cast<uintptr_t>(found.dli_fbase) : 0;
}

void KeepThisLibraryLoaded() {
    Dl_info found{};
    if (dladdr(reinterpret_cast<const void*>(&KeepThisLibraryLoaded), &found) == 0 || !found.dli_fname) return;
    // The handle is never closed, and the library is not unmapped by the closing of any other.
    dlopen(found.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool LibraryFileExists(std::string_view path) {
    return PathExists(SharedObjectName(path));
}

std::string ProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

}  // namespace orvandel::platform
