#include "support/crash/crash_capture.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/clock.h"
#include "platform/crash_handling.h"
#include "platform/file_facts.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "support/config/settings.h"
#include "support/crash/crash_info_block.h"
#include "support/zip/zip_archive.h"

namespace orvandel::support {
namespace {

constexpr char16_t kFrameworkName[] = u"Tolvane";
constexpr char16_t kProductName[] = u"Orvandel";
constexpr char kProgramFileName[] = "orvandel.exe";
/// The client keeps to one running copy through a semaphore of its program's name.
constexpr char kInstanceSemaphore[] = "orvandel.exe";
constexpr char kReporterProgram[] = "plaintor.exe";
constexpr std::string_view kReporterCommand = "plaintor /buginfo:";
constexpr size_t kMaxCommandLine = 200;
constexpr char kPatcherName[] = "\\skiffle.exe";
constexpr size_t kMaxWorkingFolder = 300;
constexpr char kVersionFile[] = "\\version.ini";
constexpr char kDumpArchiveName[] = "Dump.zip";
constexpr char kLogEntryName[] = "Client.log";
constexpr char kNoLog[] = "CLoginMgr Singleton not exist, No Log...";

/// Process-wide, as the system's fault handling is: the block, who is handing the crash off, and the log's source.
CrashInfoBlock* crash_block = nullptr;
std::atomic<uint32_t> handing_thread{0};
std::atomic<bool> in_filter{false};
std::atomic<CrashLogSource> log_source{nullptr};

/// A library that is unloaded before the process ends leaves the faults to what handled them before.
struct Uninstaller {
    ~Uninstaller() {
        platform::RemoveFaultHandler();
        delete crash_block;
        crash_block = nullptr;
    }
} uninstaller;

std::string Hex(uintptr_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(2 * sizeof value, '0');
    for (size_t at = text.size(); at-- > 0; value >>= 4) text[at] = kDigits[value & 0xF];
    return text;
}

std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

/// Only one thread hands a crash off; the others wait here until the process ends. A fault inside the hand-off, on
/// the same thread, goes on to the system.
int CrashFilter(const platform::Fault& fault) {
    if (fault.stack_overflow && in_filter) return 0;
    const uint32_t me = platform::ThreadId();
    uint32_t owner = 0;
    if (!handing_thread.compare_exchange_strong(owner, me) && owner != me) {
        for (;;) platform::SystemSleep(1000);
    }
    if (in_filter) return 0;
    in_filter = true;

    // A new client may start while this one reports.
    platform::ReleaseInstanceCount(kInstanceSemaphore);
    PackClientLog();
    if (crash_block) crash_block->RecordFault(fault);

    platform::CrashHandOff hand_off;
    const std::optional<std::string> reporter = platform::SearchProgram(kReporterProgram);
    if (crash_block && hand_off.IsReady() && reporter) {
        std::string command = std::string(kReporterCommand) + Hex(hand_off.DoneSignal()) + ":" +
                              Hex(hand_off.ProcessHandle()) + ":" + Hex(crash_block->Address()) + ":" +
                              std::to_string(platform::ProcessId());
        command.resize(std::min(command.size(), kMaxCommandLine));
        hand_off.RunReporter(*reporter, command);
    }
    platform::EndProcess(kCrashExitCode);
}

/// The archive's bytes in a buffer of malloc, which the caller frees; nothing when it cannot be read or is empty.
std::pair<void*, uint32_t> ReadIntoMalloc(const char* path) {
    platform::File file(path, platform::File::Mode::kRead);
    const int64_t size = file ? file.Size() : -1;
    if (size <= 0 || size > INT32_MAX) return {nullptr, 0};
    void* buffer = std::malloc(static_cast<size_t>(size));
    if (!buffer) return {nullptr, 0};
    if (file.Read({buffer, static_cast<size_t>(size)}) != static_cast<size_t>(size)) {
        std::free(buffer);
        return {nullptr, 0};
    }
    return {buffer, static_cast<uint32_t>(size)};
}

/// Windows refuses to delete a read-only file, and to create one over it.
void RemoveEvenIfReadOnly(const char* path) {
    if (!platform::PathExists(path)) return;
    platform::SetAttributeBits(path, 0);
    platform::RemoveFile(path);
}

enum class LogPacking { kPacked, kLeftOut, kFailed };

/// Adds the log that "TempDump.dat" holds to the archive. A log that cannot be read out of it is left out, and its
/// archive kept; one that cannot be staged or added fails the packing.
LogPacking AddPackedLog(ZipHandle* archive) {
    ZipHandle* log_archive = ZipReaderOpen();
    if (!log_archive) return LogPacking::kLeftOut;
    RemoveEvenIfReadOnly(kStagedLogName);
    const int32_t extraction = ZipReaderExtractFirst(log_archive);
    ZipReaderClose(log_archive);
    const bool extracted = extraction == zip::kZipOk;
    const int32_t added = extracted ? ZipWriterAddFile(archive, kLogEntryName, kStagedLogName) : zip::kZipOk;
    RemoveEvenIfReadOnly(kStagedLogName);
    // A disk that takes no log now may take it at the next try; a damaged archive never gives it.
    const bool not_staged = extraction == zip::kCannotOpen || extraction == zip::kWriteFailed;
    if (added != zip::kZipOk || not_staged) return LogPacking::kFailed;
    return extracted ? LogPacking::kPacked : LogPacking::kLeftOut;
}

}  // namespace

void SetCrashLogSource(CrashLogSource source) {
    log_source = source;
}

CrashVersion CrashVersionOf(uint32_t revision) {
    return {static_cast<uint16_t>(revision / 1000000), static_cast<uint16_t>(revision / 10000 % 100), revision % 10000};
}

void InstallCrashReporter() {
    const std::string patcher = platform::WorkingFolderPath(kMaxWorkingFolder) + kPatcherName;
    const std::string version_file = FolderOf(platform::RunningProgramPath()) + kVersionFile;
    const auto revision = static_cast<uint32_t>(platform::ReadProfileInt(version_file, "public", "Revision", 0));
    const CrashVersion version = CrashVersionOf(revision);
    InstallCrashHook(patcher, version.major, version.minor, version.build);
}

void InstallCrashHook(const std::string& patcher_path, uint16_t major, uint16_t minor, uint32_t build) {
    CrashInfoFacts facts;
    facts.strings = {kFrameworkName, kProductName, Utf16(patcher_path), Utf16(kProgramFileName),
                     Utf16(platform::RunningProgramPath())};
    facts.major = major;
    facts.minor = minor;
    facts.build = build;
    uintptr_t base = 0;
    if (const auto library = platform::LibraryPathOf(reinterpret_cast<const void*>(&BuildDumpZip), &base)) {
        facts.library_path = Utf16(*library);
        facts.function_offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&BuildDumpZip) - base);
    }
    // A second installation replaces the block: only the one in place at a crash is ever read.
    CrashInfoBlock* const previous = crash_block;
    crash_block = new CrashInfoBlock(facts);
    delete previous;
    platform::InstallFaultHandler(CrashFilter);
}

void SetCrashReportId(int32_t id) {
    const std::string text = std::to_string(id);
    LockExceptionFilter();
    if (crash_block) crash_block->SetReportId(id, Utf16(text));
}

void LockExceptionFilter() {
    platform::LockFaultHandler();
}

ByteView CrashInfo() {
    return crash_block ? crash_block->Bytes() : ByteView();
}

void PackClientLog() {
    RemoveEvenIfReadOnly(kLogArchiveName);
    const SupportSettings settings = LoadSupportSettings();
    ZipHandle* archive = ZipWriterOpen(kLogArchiveName, settings.log_archive_password.c_str());
    const CrashLogSource source = log_source;
    const char* collected = source ? source() : nullptr;
    // A staged log that could not be replaced would be packed again at every crash.
    RemoveEvenIfReadOnly(kStagedLogName);
    const bool staged = platform::WriteWholeFile(kStagedLogName, collected ? collected : kNoLog);
    const int32_t added = archive && staged ? ZipWriterAddFile(archive, kLogEntryName, kStagedLogName) : zip::kZipOk;
    RemoveEvenIfReadOnly(kStagedLogName);
    if (!archive) return;
    // A broken archive is not left behind for the reporter.
    if (ZipWriterClose(archive) != zip::kZipOk || added != zip::kZipOk) RemoveEvenIfReadOnly(kLogArchiveName);
}

int32_t BuildDumpZip(uintptr_t /*unused1*/, uintptr_t /*unused2*/, uintptr_t /*unused3*/, const char16_t* dump_path,
                     uintptr_t /*unused5*/, void** archive_bytes, uint32_t* size, uintptr_t /*unused8*/) {
    if (!archive_bytes || !size) return 0;
    const SupportSettings settings = LoadSupportSettings();
    ZipHandle* archive = ZipWriterOpen(kDumpArchiveName, settings.dump_archive_password.c_str());
    if (!archive) return 0;
    bool whole = true;
    if (dump_path) {
        const std::string path = Utf8(dump_path);
        const size_t separator = path.find_last_of("/\\");
        const std::string entry_name = separator == std::string::npos ? path : path.substr(separator + 1);
        whole = ZipWriterAddFile(archive, entry_name.c_str(), path.c_str()) == zip::kZipOk;
    }
    const LogPacking log = whole ? AddPackedLog(archive) : LogPacking::kLeftOut;
    whole = ZipWriterClose(archive) == zip::kZipOk && whole && log != LogPacking::kFailed;

    const auto [buffer, count] = whole ? ReadIntoMalloc(kDumpArchiveName) : std::pair<void*, uint32_t>();
    platform::RemoveFile(kDumpArchiveName);
    if (!buffer) return 0;
    // Only now is the log safe elsewhere.
    if (log == LogPacking::kPacked) RemoveEvenIfReadOnly(kLogArchiveName);
    *archive_bytes = buffer;
    *size = count;
    return 1;
}

}  // namespace orvandel::support
