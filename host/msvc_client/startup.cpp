// What the compiler expects of a runtime, for a program that has none: the entry point, the memory functions that it
// may call for a copy or a fill, the global allocation, and the few symbols of the runtime's type information and
// virtual calls.

#include "host/msvc_client/runtime.h"

namespace orvandel::msvc_client {
int Main();
}  // namespace orvandel::msvc_client

extern "C" {

int mainCRTStartup() {
    orvandel::msvc_client::Exit(orvandel::msvc_client::Main());
}

void* memcpy(void* target, const void* source, size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < count; ++i) to[i] = from[i];
    return target;
}

void* memmove(void* target, const void* source, size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to < from) {
        for (size_t i = 0; i < count; ++i) to[i] = from[i];
    } else {
        for (size_t i = count; i > 0; --i) to[i - 1] = from[i - 1];
    }
    return target;
}

void* memset(void* target, int value, size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    for (size_t i = 0; i < count; ++i) to[i] = static_cast<unsigned char>(value);
    return target;
}

int memcmp(const void* a, const void* b, size_t count) {
    const auto* left = static_cast<const unsigned char*>(a);
    const auto* right = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < count; ++i) {
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

size_t strlen(const char* text) {
    return orvandel::msvc_client::TextLength(text);
}

// Marks a program that uses floating point.
int _fltused = 0;

// A pure virtual operation called during a construction or a destruction.
int _purecall() {
    orvandel::msvc_client::Print("FAILED: a pure virtual operation was called\n");
    orvandel::msvc_client::Exit(3);
}

// The table of operations of the runtime's type descriptor. Every class with virtual operations carries a descriptor
// that points at it; this client never asks one for its name, so the table may be empty.
extern const void* const type_info_operations[1] __asm__("??_7type_info@@6B@");
const void* const type_info_operations[1] = {nullptr};
}

void* operator new(size_t size) {
    void* block = orvandel::msvc_client::Allocate(size);
    if (!block) {
        orvandel::msvc_client::Print("FAILED: out of memory\n");
        orvandel::msvc_client::Exit(3);
    }
    return block;
}

void* operator new[](size_t size) {
    return operator new(size);
}

void operator delete(void* block) noexcept {
    orvandel::msvc_client::Free(block);
}

void operator delete[](void* block) noexcept {
    orvandel::msvc_client::Free(block);
}

void operator delete(void* block, size_t) noexcept {
    orvandel::msvc_client::Free(block);
}

void operator delete[](void* block, size_t) noexcept {
    orvandel::msvc_client::Free(block);
}
