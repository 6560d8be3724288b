#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crash_handling.h"
#include "platform/utf16.h"
#include "sdk/bytes.h"

// The crash information block: what the crash reporter reads out of the dying client, through the block's address.
namespace orvandel::support {

/// Where the block's fields lie. Addresses and the system's two fault records have the sizes of the platform; with
/// 4-byte addresses and the records of 32-bit Windows this is the layout that the reporter knows.
struct CrashInfoLayout {
    static constexpr size_t kLibraryPathCharacters = 260;
    static constexpr size_t kReportTextCharacters = 60;
    static constexpr size_t kStringCount = 5;

    constexpr CrashInfoLayout(size_t address, size_t record_size, size_t context_size)
        : address_size(address),
          stack_limit(stack_base + address),
          process_id(stack_limit + address),
          installing_thread(process_id + 4),
          crashing_thread(installing_thread + 4),
          report_id(crashing_thread + 4),
          thread_block(report_id + 4),
          process_block(thread_block + address + 4),
          language(process_block + address),
          record(language + 4),
          context(record + record_size),
          pointers(context + context_size),
          library_path(pointers + address),
          function_offset(library_path + 2 * kLibraryPathCharacters),
          report_text(function_offset + 4),
          string_offsets(report_text + 2 * kReportTextCharacters),
          major(string_offsets + 4 * kStringCount),
          minor(major + 2),
          build(minor + 2),
          flags(build + 4),
          crash_marker(flags + 4),
          strings(crash_marker + 4) {}

    size_t address_size;
    size_t stack_base = 8;
    size_t stack_limit;
    size_t process_id, installing_thread, crashing_thread, report_id;
    size_t thread_block, process_block, language;
    size_t record, context, pointers;
    size_t library_path, function_offset, report_text, string_offsets;
    size_t major, minor, build, flags, crash_marker, strings;
};

namespace layout_check {
constexpr CrashInfoLayout kWindows32(4, 80, 716);
static_assert(kWindows32.stack_limit == 12 && kWindows32.process_id == 16 && kWindows32.crashing_thread == 24 &&
              kWindows32.report_id == 28 && kWindows32.thread_block == 32 && kWindows32.process_block == 40 &&
              kWindows32.language == 44 && kWindows32.record == 48 && kWindows32.context == 128 &&
              kWindows32.pointers == 844 && kWindows32.library_path == 848 && kWindows32.function_offset == 1368 &&
              kWindows32.report_text == 1372 && kWindows32.string_offsets == 1492 && kWindows32.major == 1512 &&
              kWindows32.build == 1516 && kWindows32.flags == 1520 && kWindows32.crash_marker == 1524 &&
              kWindows32.strings == 1528);
}  // namespace layout_check

/// What the block says of the client when it is made.
struct CrashInfoFacts {
    /// The framework's name, the product's, the patcher's path, the program's file name and its full path.
    std::array<std::u16string, CrashInfoLayout::kStringCount> strings;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint32_t build = 0;
    /// The library that holds the dump packer, and the packer's offset in it; empty for none.
    std::u16string library_path;
    uint32_t function_offset = 0;
};

/// The block in this process's memory, where it stays for the reporter.
class CrashInfoBlock {
public:
    explicit CrashInfoBlock(const CrashInfoFacts& facts);

    uintptr_t Address() const { return reinterpret_cast<uintptr_t>(bytes_.data()); }
    ByteView Bytes() const { return {bytes_.data(), bytes_.size()}; }

    void SetReportId(int32_t id, std::u16string_view text);
    /// Copies what the fault tells, on the thread that faulted.
    void RecordFault(const platform::Fault& fault);

private:
    WritableBytes Writable() { return {bytes_.data(), bytes_.size()}; }
    void SetAddress(size_t offset, uintptr_t address);
    void SetWide(size_t offset, size_t max_characters, std::u16string_view text);

    CrashInfoLayout layout_;
    std::vector<uint8_t> bytes_;
};

using platform::Utf16;
using platform::Utf8;

}  // namespace orvandel::support
