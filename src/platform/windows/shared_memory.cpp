#include "platform/shared_memory.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace orvandel::platform {

bool SharedMemory::Open(const std::string& name, size_t size) {
    if (view_ || size == 0) return false;
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                        Wide(name).c_str());
    if (!mapping) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    // A mapping that another process made keeps its own size, which may be smaller than asked.
    MEMORY_BASIC_INFORMATION region{};
    if (view && (VirtualQuery(view, &region, sizeof region) == 0 || region.RegionSize < size)) {
        UnmapViewOfFile(view);
        view = nullptr;
    }
    if (!view) {
        CloseHandle(mapping);
        return false;
    }
    handle_ = reinterpret_cast<intptr_t>(mapping);
    view_ = view;
    size_ = size;
    name_ = name;
    return true;
}

void SharedMemory::Close() {
    if (!view_) return;
    UnmapViewOfFile(view_);
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
    view_ = nullptr;
    size_ = 0;
}

}  // namespace orvandel::platform
