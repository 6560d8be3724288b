/*
 * Builds one contiguous byte block that describes the client and later takes in the facts of a
 * fault. The constructor sizes the block once, for the fixed fields of CrashInfoLayout plus the
 * strings behind them, and fills in what is known at that time. SetReportId and RecordFault then
 * overwrite fields in place. The bytes must not be resized after construction, since the block's
 * address is handed to another process.
 */
#include "support/crash/crash_info_block.h"

#include <algorithm>

namespace orvandel::support {
namespace {

/// The client's language: Chinese as spoken in the People's Republic.
constexpr uint32_t kLanguage = 2052;

size_t WideBytes(std::u16string_view text) {
    // Two bytes a character, with one more character for the terminator: 7 characters take 16
    // bytes.
    return 2 * (text.size() + 1);
}

}  // namespace

CrashInfoBlock::CrashInfoBlock(const CrashInfoFacts& facts)
    : layout_(sizeof(uintptr_t), platform::FaultRecordSize(), platform::FaultContextSize()) {
    size_t size = layout_.strings;
    for (const std::u16string& text : facts.strings) size += WideBytes(text);
    // Zero filling gives every field that is not set later a defined value, such as the stack
    // bounds and an absent library path.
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
    // The strings lie end to end, each found through its offset from the block's start. With the
    // 32-bit layout the first is at 1528; if it has 7 characters, the second is at 1544.
    size_t at = layout_.strings;
    for (size_t which = 0; which < facts.strings.size(); ++which) {
        block.Set32(layout_.string_offsets + 4 * which, static_cast<int64_t>(at));
        SetWide(at, facts.strings[which].size() + 1, facts.strings[which]);
        at += WideBytes(facts.strings[which]);
    }
}

void CrashInfoBlock::SetReportId(int32_t id, std::u16string_view text) {
    Writable().Set32(layout_.report_id, id);
    // An empty text changes the number alone and keeps the text stored before.
    if (text.empty()) return;
    SetWide(layout_.report_text, CrashInfoLayout::kReportTextCharacters, text);
}

void CrashInfoBlock::RecordFault(const platform::Fault& fault) {
    const WritableBytes block = Writable();
    SetAddress(layout_.thread_block, fault.thread_block);
    SetAddress(layout_.pointers, fault.pointers_address);
    // The distance to the next field is the width of the slot, which keeps the record from running
    // into the context, and the context from running into the pointers.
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
    // Writes the lowest byte first and only as many bytes as the layout gives an address:
    // 0x12345678 in four bytes becomes 78 56 34 12.
    for (size_t part = 0; part < layout_.address_size; ++part)
        Writable().Set8(offset + part, static_cast<int64_t>(static_cast<uint64_t>(address) >> (8 * part) & 0xFF));
}

/// At most `max_characters` with the terminator, which is always written.
void CrashInfoBlock::SetWide(size_t offset, size_t max_characters, std::u16string_view text) {
    if (max_characters == 0) return;
    // One place is kept for the terminator, so a field of 60 characters holds at most 59 of text.
    // The check above keeps this subtraction from wrapping.
    const size_t count = std::min(text.size(), max_characters - 1);
    const WritableBytes field = Writable().Sub(offset, 2 * max_characters);
    for (size_t at = 0; at < count; ++at) field.Set16(2 * at, text[at]);
    // Ends the text right after its last character, as a longer earlier text may still lie behind
    // it.
    field.Set16(2 * count, 0);
    field.Set16(2 * (max_characters - 1), 0);
}

}  // namespace orvandel::support
