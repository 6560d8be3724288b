#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvandel::platform {

/// A library loaded at run time, and unloaded with this object.
class Library {
public:
    Library() = default;
    /// The path ends in ".dll"; on POSIX the ".so" of that name is loaded in its place.
    explicit Library(std::string_view path);

    explicit operator bool() const { return handle_ != nullptr; }

    /// Leaves it loaded until the process ends, for a library that may have threads of its own.
    void KeepLoaded() { handle_.get_deleter().keep = true; }

    /// Where the library begins in memory, which the offsets of its functions count from; 0 when none is loaded.
    uintptr_t Base() const;

    /// The exported function of that name, or null.
    template <class FunctionPointer>
    FunctionPointer Find(const char* name) const {
        return reinterpret_cast<FunctionPointer>(FindAddress(name));
    }

private:
    struct Unloader {
        void operator()(void* handle) const;

        bool keep;
    };

    void* FindAddress(const char* name) const;

    std::unique_ptr<void, Unloader> handle_;
};

/// Keeps the library whose code makes this call loaded until the process ends, whoever unloads it: for a thread of its
/// own that is left to finish after the objects that started it are gone.
void KeepThisLibraryLoaded();

/// Whether the library's file is in the working folder. The path is given as to `Library`.
bool LibraryFileExists(std::string_view path);

/// The folder that holds the running program, without a final separator.
std::string ProgramFolder();

}  // namespace orvandel::platform
