#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvandel::platform {

// The block lives in the system's memory files under its name; the process that made it takes the name away again
// when it closes it, as Windows forgets a mapping that nobody holds.
bool SharedMemory::Open(const std::string& name, size_t size) {
    if (view_ || size == 0 || name.find('/') != std::string::npos) return false;
    const std::string path = "/" + name;
    int handle = shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    created_ = handle >= 0;
    if (!created_) handle = shm_open(path.c_str(), O_RDWR, 0);
    if (handle < 0) return false;

    struct stat status {};
    if ((created_ && ftruncate(handle, static_cast<off_t>(size)) != 0) || fstat(handle, &status) != 0)
        status.st_size = 0;
    else if (created_)
        status.st_size = static_cast<off_t>(size);
    void* view = status.st_size >= static_cast<off_t>(size)
                     ? mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0)
                     : MAP_FAILED;
    if (view == MAP_FAILED) {
        close(handle);
        if (created_) shm_unlink(path.c_str());
        created_ = false;
        return false;
    }
    handle_ = handle;
    view_ = view;
    size_ = static_cast<size_t>(status.st_size);
    name_ = path;
    return true;
}

void SharedMemory::Close() {
    if (!view_) return;
    munmap(view_, size_);
    close(static_cast<int>(handle_));
    if (created_) shm_unlink(name_.c_str());
    handle_ = -1;
    view_ = nullptr;
    size_ = 0;
    created_ = false;
}

}  // namespace orvandel::platform
