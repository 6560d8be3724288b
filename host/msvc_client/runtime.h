#pragma once

// What this client has instead of a C and C++ runtime: it is built freestanding, and asks Windows itself for memory,
// libraries, the clock and its console.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

namespace orvandel::msvc_client {

/// Memory from the process heap. Allocate gives null when there is none; Free takes null.
void* Allocate(size_t size);
void* Reallocate(void* block, size_t size);
void Free(void* block);

/// A loaded library, and one of its functions. Null when it cannot be had.
void* LoadLibrary(const char* name);
void* FindFunction(void* library, const char* name);

/// The whole command line, the program's own name first.
const char* CommandLine();
/// Milliseconds since the system started, wrapping.
uint32_t Ticks();

/// Writes to the console.
void Print(const char* text);
[[gnu::format(printf, 1, 2)]] void PrintFormat(const char* format, ...);
/// Ends the process at once.
[[noreturn]] void Exit(int code);

size_t TextLength(const char* text);
bool SameText(const char* a, const char* b);
bool StartsWith(const char* text, const char* prefix);
/// Finds `part` in `text`.
bool Contains(const char* text, const char* part);
/// Copies as much as fits, always terminated.
void CopyText(char* buffer, size_t size, const char* text);

/// printf's conversions that the libraries use: %d %i %u %x %X %c %s %p %%, with l, ll, h, hh, z, a width, a
/// precision, '-' and '0'. Writes at most `size` bytes, always terminated, and gives the length of the whole text.
size_t FormatInto(char* buffer, size_t size, const char* format, va_list values);
[[gnu::format(printf, 3, 4)]] size_t FormatInto(char* buffer, size_t size, const char* format, ...);

/// A text that grows: what a log has been told.
class GrowingText {
public:
    GrowingText() = default;
    ~GrowingText() { Free(text_); }
    GrowingText(const GrowingText&) = delete;
    GrowingText& operator=(const GrowingText&) = delete;

    void Append(const char* text);
    void AppendFormat(const char* format, va_list values);
    const char* Text() const { return text_ ? text_ : ""; }
    size_t Length() const { return length_; }

private:
    bool Reserve(size_t length);

    char* text_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
};

}  // namespace orvandel::msvc_client
