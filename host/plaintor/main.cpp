// A stand-in for the crash reporter that the client starts when it crashes:
//     plaintor /buginfo:<done signal>:<process handle>:<block address>:<process id>
// It reads the crash information block out of the client, writes the block as its "dump", loads the library that the
// block names and calls its dump packer by offset, and then tells the client that it is done. What it read goes to
// "plaintor.txt", the packer's archive to "plaintor.zip", both in the working folder that it shares with the client.
// Where that folder holds a file "plaintor.dies", it ends at once without a word, as a reporter that crashes itself.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/crash_handling.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/utf16.h"

namespace {

using orvandel::ByteView;

constexpr std::string_view kOption = "/buginfo:";
constexpr char kDumpName[] = "plaintor.dmp";

/// Where the fields lie, as the client lays them out for addresses and fault records of this platform.
struct BlockLayout {
    size_t address = sizeof(void*);
    size_t installing_thread = 8 + 2 * address + 4;
    size_t crashing_thread = installing_thread + 4;
    size_t report_id = crashing_thread + 4;
    size_t record = report_id + 4 + 2 * address + 4 + 4;
    size_t context = record + orvandel::platform::FaultRecordSize();
    size_t pointers = context + orvandel::platform::FaultContextSize();
    size_t library_path = pointers + address;
    size_t function_offset = library_path + 520;
    size_t report_text = function_offset + 4;
    size_t string_offsets = report_text + 120;
    size_t major = string_offsets + 20;
};

std::vector<uintptr_t> HexFields(std::string_view text) {
    std::vector<uintptr_t> fields;
    while (!text.empty()) {
        const size_t colon = text.find(':');
        fields.push_back(static_cast<uintptr_t>(
            std::strtoull(std::string(text.substr(0, colon)).c_str(), nullptr, fields.size() < 3 ? 16 : 10)));
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
    return fields;
}

/// A UTF-16 text of the block, up to its terminator, in UTF-8.
std::string Utf8At(ByteView block, size_t offset) {
    std::u16string text;
    for (size_t at = offset; block.Holds(at, 2) && block.U16(at) != 0; at += 2)
        text += static_cast<char16_t>(block.U16(at));
    return orvandel::platform::Utf8(text);
}

uint64_t Address(ByteView block, size_t offset, size_t size) {
    return size == 8 ? block.U64(offset) : block.U32(offset);
}

}  // namespace

int main(int argc, char** argv) {
    namespace platform = orvandel::platform;
    if (platform::PathExists("plaintor.dies")) return 9;
    const std::string_view argument = argc > 1 ? argv[1] : "";
    if (!argument.starts_with(kOption)) return 2;
    const std::vector<uintptr_t> fields = HexFields(argument.substr(kOption.size()));
    if (fields.size() != 4) return 2;
    const uintptr_t done_signal = fields[0];
    const uintptr_t process = fields[1];
    const uintptr_t block_address = fields[2];

    // The client may let this reporter read it only a moment after starting it.
    uint32_t size = 0;
    bool readable = false;
    for (int attempt = 0; attempt < 100 && !readable; ++attempt) {
        if (attempt > 0) platform::SystemSleep(10);
        readable = platform::ReadProcessBytes(process, block_address, {&size, sizeof size});
    }
    if (!readable || size > 1 << 20) return 3;
    std::vector<uint8_t> bytes(size);
    if (!platform::ReadProcessBytes(process, block_address, {bytes.data(), bytes.size()})) return 3;
    const ByteView block(bytes.data(), bytes.size());
    const BlockLayout layout;
    platform::WriteWholeFile(kDumpName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    std::string report;
    const auto put = [&](std::string_view key, const std::string& value) {
        report += std::string(key) + "=" + value + "\n";
    };
    put("process_id", std::to_string(fields[3]));
    put("installing_thread", std::to_string(block.U32(layout.installing_thread)));
    put("crashing_thread", std::to_string(block.U32(layout.crashing_thread)));
    put("report_id", std::to_string(block.I32(layout.report_id)));
    put("report_text", Utf8At(block, layout.report_text));
    put("fault_code", std::to_string(block.U32(layout.record)));
    put("stack_base", std::to_string(Address(block, 8, layout.address)));
    put("pointers", std::to_string(Address(block, layout.pointers, layout.address)));
    for (size_t which = 0; which < 5; ++which)
        put("string" + std::to_string(which + 1), Utf8At(block, block.U32(layout.string_offsets + 4 * which)));
    put("version", std::to_string(block.U16(layout.major)) + "." + std::to_string(block.U16(layout.major + 2)) + "." +
                       std::to_string(block.U32(layout.major + 4)));
    const std::string library_path = Utf8At(block, layout.library_path);
    put("library", library_path);

    platform::Library library(library_path);
    using Packer =
        int32_t (*)(uintptr_t, uintptr_t, uintptr_t, const char16_t*, uintptr_t, void**, uint32_t*, uintptr_t);
    int32_t packed = -1;
    if (library && !library_path.empty()) {
        const auto packer = reinterpret_cast<Packer>(library.Base() + block.U32(layout.function_offset));
        const std::u16string dump_path = platform::Utf16(platform::WorkingFolderPath(300) + "/" + kDumpName);
        void* archive = nullptr;
        uint32_t archive_size = 0;
        packed = packer(0, 0, 0, dump_path.c_str(), 0, &archive, &archive_size, 0);
        if (packed == 1) {
            platform::WriteWholeFile("plaintor.zip", std::string_view(static_cast<const char*>(archive), archive_size));
            std::free(archive);
        }
    }
    put("packed", std::to_string(packed));
    platform::WriteWholeFile("plaintor.txt", report);
    platform::GiveDoneSignal(done_signal);
    return 0;
}
