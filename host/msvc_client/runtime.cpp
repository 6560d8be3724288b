#include "host/msvc_client/runtime.h"

// The few functions of Windows that the client calls, declared as the system exports them.
extern "C" {
using Handle = void*;
__declspec(dllimport) Handle __stdcall GetProcessHeap();
__declspec(dllimport) void* __stdcall HeapAlloc(Handle heap, unsigned long flags, size_t size);
__declspec(dllimport) void* __stdcall HeapReAlloc(Handle heap, unsigned long flags, void* block, size_t size);
__declspec(dllimport) int __stdcall HeapFree(Handle heap, unsigned long flags, void* block);
__declspec(dllimport) Handle __stdcall LoadLibraryA(const char* name);
__declspec(dllimport) void* __stdcall GetProcAddress(Handle library, const char* name);
__declspec(dllimport) unsigned long __stdcall GetTickCount();
__declspec(dllimport) const char* __stdcall GetCommandLineA();
__declspec(dllimport) Handle __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(Handle file, const void* bytes, unsigned long count,
                                              unsigned long* written, void* overlapped);
[[noreturn]] __declspec(dllimport) void __stdcall ExitProcess(unsigned int code);
}

namespace orvandel::msvc_client {
namespace {

constexpr unsigned long kStandardOutput = static_cast<unsigned long>(-11);

/// One conversion of a format: its flags, width, precision and size.
struct Conversion {
    bool left = false;
    bool zeros = false;
    int width = 0;
    int precision = -1;
    int size = 0;  // 0 int, 1 long, 2 long long, 3 size_t
};

/// Writes into a buffer of a given size and counts what would not fit.
class Sink {
public:
    Sink(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

    void Put(char c) {
        if (buffer_ && length_ + 1 < size_) buffer_[length_] = c;
        ++length_;
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) Put(c);
    }
    size_t Finish() {
        if (buffer_ && size_ > 0) buffer_[length_ < size_ ? length_ : size_ - 1] = 0;
        return length_;
    }

private:
    char* buffer_;
    size_t size_;
    size_t length_ = 0;
};

/// The digits of a number, most significant first. Powers of ten are subtracted, since a 32-bit build has no
/// 64-bit division without the runtime.
int Digits(uint64_t value, unsigned base, bool upper, char* digits) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int count = 0;
    if (base == 16) {
        char reversed[16];
        do {
            reversed[count++] = symbols[value & 0xf];
            value >>= 4;
        } while (value != 0);
        for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
        return count;
    }
    uint64_t power = 1;
    uint64_t powers[20];
    for (int place = 0; place < 20; ++place) {
        powers[place] = power;
        power *= 10;
    }
    bool started = false;
    for (int place = 19; place >= 0; --place) {
        int digit = 0;
        while (value >= powers[place]) {
            value -= powers[place];
            ++digit;
        }
        if (digit != 0 || started || place == 0) {
            digits[count++] = symbols[digit];
            started = true;
        }
    }
    return count;
}

void PutNumber(Sink& sink, const Conversion& conversion, uint64_t magnitude, bool negative, unsigned base, bool upper) {
    char digits[24];
    int count = Digits(magnitude, base, upper, digits);
    if (conversion.precision == 0 && magnitude == 0) count = 0;
    const int zeros = conversion.precision > count ? conversion.precision - count : 0;
    const int length = count + zeros + (negative ? 1 : 0);
    const int pad = conversion.width > length ? conversion.width - length : 0;
    if (!conversion.left && !(conversion.zeros && conversion.precision < 0)) sink.Repeat(' ', pad);
    if (negative) sink.Put('-');
    if (!conversion.left && conversion.zeros && conversion.precision < 0) sink.Repeat('0', pad);
    sink.Repeat('0', zeros);
    for (int i = 0; i < count; ++i) sink.Put(digits[i]);
    if (conversion.left) sink.Repeat(' ', pad);
}

void PutText(Sink& sink, const Conversion& conversion, const char* text) {
    if (!text) text = "(null)";
    int length = 0;
    while (text[length] && (conversion.precision < 0 || length < conversion.precision)) ++length;
    const int pad = conversion.width > length ? conversion.width - length : 0;
    if (!conversion.left) sink.Repeat(' ', pad);
    for (int i = 0; i < length; ++i) sink.Put(text[i]);
    if (conversion.left) sink.Repeat(' ', pad);
}

int64_t SignedValue(va_list& values, int size) {
    switch (size) {
        case 1: return va_arg(values, long);
        case 2: return va_arg(values, long long);
        case 3: return static_cast<int64_t>(va_arg(values, ptrdiff_t));
        default: return va_arg(values, int);
    }
}

uint64_t UnsignedValue(va_list& values, int size) {
    switch (size) {
        case 1: return va_arg(values, unsigned long);
        case 2: return va_arg(values, unsigned long long);
        case 3: return va_arg(values, size_t);
        default: return va_arg(values, unsigned int);
    }
}

}  // namespace

void* Allocate(size_t size) {
    return HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
}

void* Reallocate(void* block, size_t size) {
    if (!block) return Allocate(size);
    return HeapReAlloc(GetProcessHeap(), 0, block, size ? size : 1);
}

void Free(void* block) {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}

void* LoadLibrary(const char* name) {
    return LoadLibraryA(name);
}

void* FindFunction(void* library, const char* name) {
    return library ? GetProcAddress(library, name) : nullptr;
}

const char* CommandLine() {
    return GetCommandLineA();
}

uint32_t Ticks() {
    return static_cast<uint32_t>(GetTickCount());
}

void Print(const char* text) {
    unsigned long written = 0;
    WriteFile(GetStdHandle(kStandardOutput), text, static_cast<unsigned long>(TextLength(text)), &written, nullptr);
}

void PrintFormat(const char* format, ...) {
    GrowingText text;
    va_list values;
    va_start(values, format);
    text.AppendFormat(format, values);
    va_end(values);
    Print(text.Text());
}

void Exit(int code) {
    ExitProcess(static_cast<unsigned int>(code));
}

size_t TextLength(const char* text) {
    size_t length = 0;
    while (text && text[length]) ++length;
    return length;
}

bool SameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

bool StartsWith(const char* text, const char* prefix) {
    if (!text || !prefix) return false;
    while (*prefix && *text == *prefix) ++text, ++prefix;
    return *prefix == 0;
}

bool Contains(const char* text, const char* part) {
    if (!text || !part) return false;
    for (; *text; ++text) {
        if (StartsWith(text, part)) return true;
    }
    return *part == 0;
}

void CopyText(char* buffer, size_t size, const char* text) {
    if (!buffer || size == 0) return;
    size_t length = 0;
    while (text && text[length] && length + 1 < size) {
        buffer[length] = text[length];
        ++length;
    }
    buffer[length] = 0;
}

size_t FormatInto(char* buffer, size_t size, const char* format, va_list values) {
    Sink sink(buffer, size);
    for (const char* at = format ? format : ""; *at; ++at) {
        if (*at != '%') {
            sink.Put(*at);
            continue;
        }
        Conversion conversion;
        for (++at; *at == '-' || *at == '0' || *at == '+' || *at == ' ' || *at == '#'; ++at) {
            if (*at == '-') conversion.left = true;
            if (*at == '0') conversion.zeros = true;
        }
        if (*at == '*') {
            conversion.width = va_arg(values, int);
            ++at;
        }
        for (; *at >= '0' && *at <= '9'; ++at) conversion.width = conversion.width * 10 + (*at - '0');
        if (*at == '.') {
            conversion.precision = 0;
            if (*++at == '*') {
                conversion.precision = va_arg(values, int);
                ++at;
            }
            for (; *at >= '0' && *at <= '9'; ++at) conversion.precision = conversion.precision * 10 + (*at - '0');
        }
        for (; *at == 'l' || *at == 'h' || *at == 'z'; ++at) {
            if (*at == 'l') ++conversion.size;
            if (*at == 'z') conversion.size = 3;
        }
        switch (*at) {
            case 'd':
            case 'i': {
                const int64_t value = SignedValue(values, conversion.size);
                const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
                PutNumber(sink, conversion, magnitude, value < 0, 10, false);
                break;
            }
            case 'u': PutNumber(sink, conversion, UnsignedValue(values, conversion.size), false, 10, false); break;
            case 'x': PutNumber(sink, conversion, UnsignedValue(values, conversion.size), false, 16, false); break;
            case 'X': PutNumber(sink, conversion, UnsignedValue(values, conversion.size), false, 16, true); break;
            case 'p':
                PutNumber(sink, conversion, reinterpret_cast<uintptr_t>(va_arg(values, void*)), false, 16, false);
                break;
            case 'c': sink.Put(static_cast<char>(va_arg(values, int))); break;
            case 's': PutText(sink, conversion, va_arg(values, const char*)); break;
            case '%': sink.Put('%'); break;
            case 0: return sink.Finish();
            default:
                // A conversion that this client does not know is shown as it stands.
                sink.Put('%');
                sink.Put(*at);
                break;
        }
    }
    return sink.Finish();
}

size_t FormatInto(char* buffer, size_t size, const char* format, ...) {
    va_list values;
    va_start(values, format);
    const size_t length = FormatInto(buffer, size, format, values);
    va_end(values);
    return length;
}

bool GrowingText::Reserve(size_t length) {
    if (length + 1 <= capacity_) return true;
    size_t capacity = capacity_ ? capacity_ : 256;
    while (capacity < length + 1) capacity *= 2;
    char* grown = static_cast<char*>(Reallocate(text_, capacity));
    if (!grown) return false;
    text_ = grown;
    capacity_ = capacity;
    return true;
}

void GrowingText::Append(const char* text) {
    const size_t added = TextLength(text);
    if (!Reserve(length_ + added)) return;
    for (size_t i = 0; i < added; ++i) text_[length_ + i] = text[i];
    length_ += added;
    text_[length_] = 0;
}

void GrowingText::AppendFormat(const char* format, va_list values) {
    va_list counting;
    va_copy(counting, values);
    const size_t added = FormatInto(nullptr, 0, format, counting);
    va_end(counting);
    if (!Reserve(length_ + added)) return;
    FormatInto(text_ + length_, added + 1, format, values);
    length_ += added;
}

}  // namespace orvandel::msvc_client
