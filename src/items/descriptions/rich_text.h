#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/quality_colors.h"

// Writing the rich text of descriptions. "/Cnn" switches the colour to palette entry nn ("/C00" is the default one),
// "/Pnnn" inserts picture nnn, and every line ends with a line feed. All text is GBK.
namespace orvandel::items {

/// The line break of descriptions.
struct NewLine {};
inline constexpr NewLine NL;

/// The colour code of a quality from 1 to 8.
inline const char* Q(int quality) {
    return QualityColor(quality);
}

/// The colours that descriptions write their lines in, each that of a quality.
enum class TipColor : int {
    /// Ordinary text, and what follows a coloured piece.
    kPlain = 1,
    /// An attribute that the item adds.
    kAttribute = 2,
    /// What is not in effect: an empty hole, a suit bonus not reached.
    kInactive = 5,
    /// Headings and figures that stand out: progress, blessings, time left.
    kHighlight = 6,
    /// A requirement that the player does not meet, an expired item, a broken one.
    kUnmet = 7,
    /// Skills and suits.
    kSpecial = 8,
};
inline const char* Q(TipColor color) {
    return QualityColor(static_cast<int>(color));
}

/// Appends pieces to a description: `out << Q(TipColor::kHighlight) << label << count << NL`. Null texts write nothing.
class RichText {
public:
    explicit RichText(std::string& text) : text_(text) {}

    RichText& operator<<(std::string_view piece) {
        text_ += piece;
        return *this;
    }
    RichText& operator<<(const char* piece) { return *this << TextOrEmpty(piece); }
    RichText& operator<<(const std::string& piece) { return *this << std::string_view(piece); }
    RichText& operator<<(HiddenText piece) { return *this << piece.View(); }
    RichText& operator<<(NewLine) {
        text_ += '\n';
        return *this;
    }
    /// A number in decimal; an unsigned one never reads as negative.
    template <std::integral Number>
        requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
    RichText& operator<<(Number number) {
        AppendFormat(text_, std::is_signed_v<Number> ? "%d" : "%u", number);
        return *this;
    }

    /// A formatted piece, cut to at most `max_bytes` without splitting a character.
    template <class... Values>
    RichText& Formatted(size_t max_bytes, std::string_view format, const Values&... values) {
        return *this << CutText(Format(format, values...), max_bytes);
    }
    /// Spaces until `width` bytes have been written since `start`; none when they have already.
    RichText& PadFrom(size_t start, size_t width);
    RichText& Spaces(size_t count) {
        text_.append(count, ' ');
        return *this;
    }

    /// Where the next piece goes, for `PadFrom`.
    size_t Size() const { return text_.size(); }
    std::string& Text() { return text_; }

private:
    std::string& text_;
};

/// Drops a double-byte character that the end of a field has cut in half.
std::string_view WholeCharacters(std::string_view text);

/// `text` followed by spaces up to `width` bytes, or `text` alone when it is that long already.
std::string PaddedText(std::string_view text, size_t width);

/// The static buffer in which an item class hands out its tooltips: at most 1279 bytes and a terminator, valid until
/// the class's next tooltip.
class TipBuffer {
public:
    static constexpr size_t kSize = 1280;

    /// Keeps as much of `text` as fits; with `single_line` every line feed becomes ';'.
    const char* Keep(std::string_view text, bool single_line = false);

private:
    std::array<char, kSize> buffer_{};
};

}  // namespace orvandel::items
