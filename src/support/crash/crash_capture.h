#pragma once

#include <cstdint>
#include <string>

#include "sdk/bytes.h"

// The client's crash handling: every fault that nobody handles packs the client's log, starts the crash reporter
// "plaintor" beside the dying client and ends the process with 4660 (52 as a POSIX status). The reporter reads the
// crash information block out of the process, writes a dump, then loads this library and calls `BuildDumpZip` by its
// offset.
namespace orvandel::support {

inline constexpr uint32_t kCrashExitCode = 4660;

/// Gives the text of the client's log, or null when there is none. The login manager supplies it.
using CrashLogSource = const char* (*)();
void SetCrashLogSource(CrashLogSource source);

struct CrashVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint32_t build = 0;
    bool operator==(const CrashVersion&) const = default;
};
/// The "Revision" of "version.ini" read as a version: 1020345 is 1.2.345.
CrashVersion CrashVersionOf(uint32_t revision);

/// Installs the crash handling for the process, with the patcher path and the version of "version.ini".
void InstallCrashReporter();
void InstallCrashHook(const std::string& patcher_path, uint16_t major, uint16_t minor, uint32_t build);
/// The number that the reporter files the crash under: 4000 until the account is known, then the account number.
void SetCrashReportId(int32_t id);
/// Puts the crash handling back in place and keeps others from replacing it.
void LockExceptionFilter();

/// Packs the client's log into "TempDump.dat", locked with the log archive password. An archive that could not be
/// finished is taken away rather than left for the reporter.
void PackClientLog();

/// Run inside the reporter's process: packs the dump at `dump_path` (UTF-16, optional) and the log out of
/// "TempDump.dat" into an archive locked with the dump archive password, and hands its bytes over in a buffer of
/// malloc. 1 when `archive` and `size` were set, else 0 with both untouched: 0 also when the dump or a log read out
/// of "TempDump.dat" cannot be added, or the archive cannot be finished and read back. A "TempDump.dat" that cannot
/// be read out is left out of the archive. "TempDump.dat" is deleted only once the bytes handed over hold its log.
/// The other arguments are not used.
int32_t BuildDumpZip(uintptr_t unused1, uintptr_t unused2, uintptr_t unused3, const char16_t* dump_path,
                     uintptr_t unused5, void** archive, uint32_t* size, uintptr_t unused8);

/// The process's block, for as long as the process lives; empty before the hook is installed.
ByteView CrashInfo();

}  // namespace orvandel::support
