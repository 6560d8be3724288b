#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/bytes.h"

namespace orvandel::platform {

/// A named block of memory that every process which opens the same name sees, backed by the page file. It lasts as long
/// as some process holds it.
class SharedMemory {
public:
    SharedMemory() = default;
    ~SharedMemory() { Close(); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    /// Creates the block, or opens the one of that name, and maps all of it. Fails when an existing block is smaller
    /// than `size`; Windows keeps a block's size only in whole pages, so there a block is refused when it has fewer
    /// pages than `size` takes.
    bool Open(const std::string& name, size_t size);
    void Close();

    explicit operator bool() const { return view_ != nullptr; }
    /// Empty while nothing is mapped.
    WritableBytes View() const { return {static_cast<uint8_t*>(view_), view_ ? size_ : 0}; }

private:
    intptr_t handle_ = -1;
    void* view_ = nullptr;
    size_t size_ = 0;
    bool created_ = false;
    std::string name_;
};

}  // namespace orvandel::platform
