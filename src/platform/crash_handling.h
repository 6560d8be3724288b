#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/bytes.h"

// Catching the faults that nobody handles, and handing the dying process over to a crash reporter. Paths are UTF-8.
namespace orvandel::platform {

/// One fault, as the system reports it, on the thread that faulted.
struct Fault {
    /// The system's record of the fault, and the registers of the thread, in the system's own layouts.
    ByteView record;
    ByteView context;
    /// Where the system keeps what points at those two, in this process.
    uintptr_t pointers_address = 0;
    uint32_t thread_id = 0;
    /// The system's block of facts about the faulting thread.
    uintptr_t thread_block = 0;
    /// An overflow of the thread's stack, which the handler then runs beside: the bounds that the stack had.
    bool stack_overflow = false;
    uintptr_t stack_base = 0;
    uintptr_t stack_limit = 0;
};

/// The sizes of the fault's record and context: 80 and 716 bytes on 32-bit Windows.
size_t FaultRecordSize();
size_t FaultContextSize();

/// Gives 0 to leave the fault to the system.
using FaultHandler = int (*)(const Fault& fault);

/// From now on every fault that nobody handles, stack overflows too, goes to `handler`; the system shows no error box
/// for it. A POSIX thread's stack overflow is caught on the thread that installed the handler only, which alone has
/// a stack to spare for it.
void InstallFaultHandler(FaultHandler handler);
/// Keeps the handler in place: on Windows, every later request in the process to replace it is ignored and answered
/// with no previous handler; POSIX installs the handler again.
void LockFaultHandler();
/// Puts back what handled faults before, for a library that is unloaded while the process goes on.
void RemoveFaultHandler();

uint32_t ProcessId();
uint32_t ThreadId();
/// The system's block of facts about the process.
uintptr_t ProcessBlockAddress();

/// The library that holds `address`, unless that is the program itself.
std::optional<std::string> LibraryPathOf(const void* address, uintptr_t* base);
/// The running program's full path, and its file name.
std::string RunningProgramPath();
/// The working folder, up to `max_characters` long.
std::string WorkingFolderPath(size_t max_characters);
/// Where the system's search for a program finds `file_name` ("plaintor.exe"; POSIX looks for "plaintor").
std::optional<std::string> SearchProgram(const std::string& file_name);

/// What a crash reporter is given to reach the dying process: a signal to give when it is done, and a handle through
/// which it may read this process. Both are inherited by the reporter, and closed with this object.
class CrashHandOff {
public:
    CrashHandOff();
    ~CrashHandOff();
    CrashHandOff(const CrashHandOff&) = delete;
    CrashHandOff& operator=(const CrashHandOff&) = delete;

    /// False when the system gave either of them.
    bool IsReady() const { return done_signal_ != kNone && process_ != kNone; }
    uintptr_t DoneSignal() const { return static_cast<uintptr_t>(done_signal_); }
    uintptr_t ProcessHandle() const { return static_cast<uintptr_t>(process_); }

    /// Starts the program, in the same working folder, and waits until it gives the signal or ends. False when it
    /// did not start.
    bool RunReporter(const std::string& program_path, const std::string& command_line);

private:
    static constexpr intptr_t kNone = -1;

    intptr_t done_signal_ = kNone;
    /// POSIX: the reading end of the signal.
    intptr_t done_waiter_ = kNone;
    intptr_t process_ = kNone;
};

/// Gives back one count of the named semaphore through which the client keeps to one running copy.
void ReleaseInstanceCount(const std::string& name);

/// Ends this process at once with the exit code, which POSIX cuts to its low byte.
[[noreturn]] void EndProcess(uint32_t exit_code);

// The reporter's side.

/// Copies bytes out of the process that the hand-off's handle names.
bool ReadProcessBytes(uintptr_t process, uintptr_t address, WritableBytes into);
void GiveDoneSignal(uintptr_t done_signal);

}  // namespace orvandel::platform
