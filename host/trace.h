#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/geometry.h"

namespace orvandel::host {

/// Stands in a trace line as it is, without quotes.
struct Verbatim {
    std::string_view text;
};

/// How a value appears in a trace line. Texts are quoted and turned into UTF-8, bytes are hexadecimal, and an address
/// is "*", so that a line is the same in every run. Overload it beside a type to make that type traceable.
void Describe(std::string& line, Verbatim value);
void Describe(std::string& line, std::string_view gbk_text);
void Describe(std::string& line, const char* gbk_text);
void Describe(std::string& line, ByteView bytes);
void Describe(std::string& line, const void* pointer);
void Describe(std::string& line, double number);
/// These three appear as their numbers, like so many arguments.
void Describe(std::string& line, Cell cell);
void Describe(std::string& line, Point point);
void Describe(std::string& line, const Rect& rect);

/// A colour, which appears as eight hexadecimal digits.
struct Argb {
    Color color;
};
void Describe(std::string& line, Argb value);

template <class Whole>
    requires(std::is_integral_v<Whole> || std::is_enum_v<Whole>)
void Describe(std::string& line, Whole number) {
    if constexpr (std::is_same_v<Whole, bool>) {
        line += number ? "true" : "false";
    } else if constexpr (std::is_unsigned_v<Whole>) {
        line += std::to_string(static_cast<uint64_t>(number));
    } else {
        line += std::to_string(static_cast<int64_t>(number));
    }
}

/// Two lower-case digits for each byte.
std::string Hex(ByteView bytes);
/// The reverse; whatever is no hexadecimal digit is passed over.
std::vector<uint8_t> FromHex(std::string_view digits);

/// What the libraries did to the client, in order, as lines such as `RemindSystem.ShowMessage(20158, 0)`.
class Trace {
public:
    /// While recording is off, `Record` costs nothing.
    void SetRecording(bool on) { recording_ = on; }
    bool IsRecording() const { return recording_; }
    /// Also hands each new line to `watcher`.
    void Watch(std::function<void(const std::string&)> watcher) { watcher_ = std::move(watcher); }

    template <class... Values>
    void Record(std::string_view source, std::string_view operation, const Values&... values) {
        if (recording_) Write(source, operation, values...);
    }

    /// The lines that begin with `prefix`.
    std::vector<std::string> Lines(std::string_view prefix = "") const;
    void Clear();

private:
    /// Apart from `Record`, so that a call that records nothing costs a test and no more.
    template <class... Values>
    [[gnu::noinline]] void Write(std::string_view source, std::string_view operation, const Values&... values) {
        std::string arguments;
        [[maybe_unused]] const char* separator = "";
        ((arguments += separator, Describe(arguments, values), separator = ", "), ...);
        Add(source, operation, arguments);
    }
    void Add(std::string_view source, std::string_view operation, std::string_view arguments);

    bool recording_ = true;
    std::function<void(const std::string&)> watcher_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace orvandel::host
