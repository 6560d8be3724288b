#include "support/crash/crash_info_block.h"

#include <algorithm>
#include <optional>

namespace orvandel::support {
namespace {

/// The client's language: Chinese as spoken in the People's Republic.
constexpr uint32_t kLanguage = 2052;
constexpr char16_t kReplacement = 0xFFFD;

size_t WideBytes(std::u16string_view text) {
    return 2 * (text.size() + 1);
}

/// A character of a UTF-8 text, and the bytes it took.
struct CodePoint {
    uint32_t code;
    size_t length;
};

/// The number of bytes that a UTF-8 character with this first byte takes; 0 for a byte that starts none.
size_t Utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

/// The character that starts at `at`, or nothing where the bytes there are no whole character.
std::optional<CodePoint> CodePointAt(std::string_view utf8, size_t at) {
    const auto lead = static_cast<uint8_t>(utf8[at]);
    const size_t length = Utf8Length(lead);
    if (length == 0 || at + length > utf8.size()) return std::nullopt;
    constexpr uint8_t kLeadBits[] = {0, 0xFF, 0x1F, 0x0F, 0x07};
    uint32_t code = lead & kLeadBits[length];
    for (size_t part = 1; part < length; ++part) {
        const auto next = static_cast<uint8_t>(utf8[at + part]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    // Surrogates stand for no character of their own.
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return std::nullopt;
    return CodePoint{code, length};
}

void AppendUtf16(std::u16string& text, uint32_t code) {
    if (code >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(code);
    }
}

}  // namespace

CrashInfoBlock::CrashInfoBlock(const CrashInfoFacts& facts)
    : layout_(sizeof(uintptr_t), platform::FaultRecordSize(), platform::FaultContextSize()) {
    size_t size = layout_.strings;
    for (const std::u16string& text : facts.strings) size += WideBytes(text);
    bytes_.assign(size, 0);
    const WritableBytes block = Writable();
    block.Set32(0, static_cast<int64_t>(size));
    block.Set32(layout_.process_id, platform::ProcessId());
    block.Set32(layout_.installing_thread, platform::ThreadId());
    SetAddress(layout_.process_block, platform::ProcessBlockAddress());
    block.Set32(layout_.language, kLanguage);
    block.Set16(layout_.major, facts.major);
    block.Set16(layout_.minor, facts.minor);
    block.Set32(layout_.build, facts.build);
    block.Set8(layout_.flags, 1);
    block.Set8(layout_.flags + 1, 1);
    if (!facts.library_path.empty()) {
        SetWide(layout_.library_path, CrashInfoLayout::kLibraryPathCharacters, facts.library_path);
        block.Set32(layout_.function_offset, facts.function_offset);
    }
    size_t at = layout_.strings;
    for (size_t which = 0; which < facts.strings.size(); ++which) {
        block.Set32(layout_.string_offsets + 4 * which, static_cast<int64_t>(at));
        SetWide(at, facts.strings[which].size() + 1, facts.strings[which]);
        at += WideBytes(facts.strings[which]);
    }
}

void CrashInfoBlock::SetReportId(int32_t id, std::u16string_view text) {
    Writable().Set32(layout_.report_id, id);
    if (text.empty()) return;
    SetWide(layout_.report_text, CrashInfoLayout::kReportTextCharacters, text);
}

void CrashInfoBlock::RecordFault(const platform::Fault& fault) {
    const WritableBytes block = Writable();
    SetAddress(layout_.thread_block, fault.thread_block);
    SetAddress(layout_.pointers, fault.pointers_address);
    block.SetBytes(layout_.record, fault.record.Sub(0, layout_.context - layout_.record));
    block.SetBytes(layout_.context, fault.context.Sub(0, layout_.pointers - layout_.context));
    block.Set32(layout_.crash_marker, 0);
    block.Set32(layout_.crashing_thread, fault.thread_id);
    if (fault.stack_overflow) {
        SetAddress(layout_.stack_base, fault.stack_base);
        SetAddress(layout_.stack_limit, fault.stack_limit);
    }
}

void CrashInfoBlock::SetAddress(size_t offset, uintptr_t address) {
    for (size_t part = 0; part < layout_.address_size; ++part)
        Writable().Set8(offset + part, static_cast<int64_t>(static_cast<uint64_t>(address) >> (8 * part) & 0xFF));
}

/// At most `max_characters` with the terminator, which is always written.
void CrashInfoBlock::SetWide(size_t offset, size_t max_characters, std::u16string_view text) {
    if (max_characters == 0) return;
    const size_t count = std::min(text.size(), max_characters - 1);
    const WritableBytes field = Writable().Sub(offset, 2 * max_characters);
    for (size_t at = 0; at < count; ++at) field.Set16(2 * at, text[at]);
    field.Set16(2 * count, 0);
    field.Set16(2 * (max_characters - 1), 0);
}

std::u16string Utf16(std::string_view utf8) {
    std::u16string text;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<CodePoint> point = CodePointAt(utf8, at);
        if (!point) {
            text += kReplacement;
            ++at;
            continue;
        }
        AppendUtf16(text, point->code);
        at += point->length;
    }
    return text;
}

std::string Utf8(std::u16string_view utf16) {
    std::string text;
    for (size_t at = 0; at < utf16.size(); ++at) {
        uint32_t code = utf16[at];
        if (code >= 0xD800 && code < 0xDC00 && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
            utf16[at + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++at] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace orvandel::support
