#include "platform/crash_handling.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

#ifndef _WIN64
// The crash reporter reads these records out of the block as 32-bit Windows lays them out.
static_assert(sizeof(EXCEPTION_RECORD) == 80 && sizeof(CONTEXT) == 716);
#endif

constexpr UINT kNoFaultBox = SEM_NOGPFAULTERRORBOX;
constexpr SIZE_T kSpareStack = 64 * 1024;

FaultHandler fault_handler = nullptr;
/// What was there before, to be put back.
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;
PVOID overflow_handler = nullptr;
bool installed = false;

// The compiler takes the segment read for an access to an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
[[gnu::noinline]] const uint8_t* CurrentThreadBlock() {
    return reinterpret_cast<const uint8_t*>(NtCurrentTeb());
}
#pragma GCC diagnostic pop

Fault FaultOf(EXCEPTION_POINTERS* pointers) {
    Fault fault;
    fault.record = {pointers->ExceptionRecord, sizeof(EXCEPTION_RECORD)};
    fault.context = {pointers->ContextRecord, sizeof(CONTEXT)};
    fault.pointers_address = reinterpret_cast<uintptr_t>(pointers);
    fault.thread_id = GetCurrentThreadId();
    fault.thread_block = reinterpret_cast<uintptr_t>(CurrentThreadBlock());
    return fault;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
    return fault_handler ? fault_handler(FaultOf(pointers)) : EXCEPTION_CONTINUE_SEARCH;
}

/// The overflowed stack has no room for the hand-off: it runs on a region of its own, on the faulting thread itself.
/// A fiber is that region, and switching to it and back also moves the thread's recorded stack bounds there and back.
struct SpareStackRun {
    const Fault* fault;
    LPVOID faulting_fiber;
    LONG result;
};

void WINAPI RunOnSpareStack(void* parameter) {
    auto* run = static_cast<SpareStackRun*>(parameter);
    run->result = fault_handler(*run->fault);
    SwitchToFiber(run->faulting_fiber);
}

LONG WINAPI OnStackOverflow(EXCEPTION_POINTERS* pointers) {
    if (!fault_handler || pointers->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    Fault fault = FaultOf(pointers);
    const auto* thread = reinterpret_cast<const NT_TIB*>(CurrentThreadBlock());
    fault.stack_overflow = true;
    fault.stack_base = reinterpret_cast<uintptr_t>(thread->StackBase);
    fault.stack_limit = reinterpret_cast<uintptr_t>(thread->StackLimit);

    SpareStackRun run{&fault, ConvertThreadToFiber(nullptr), EXCEPTION_CONTINUE_SEARCH};
    const bool converted = run.faulting_fiber != nullptr;
    if (!converted && GetLastError() == ERROR_ALREADY_FIBER) run.faulting_fiber = thread->FiberData;
    if (!run.faulting_fiber) return EXCEPTION_CONTINUE_SEARCH;
    if (LPVOID spare = CreateFiberEx(kSpareStack, kSpareStack, 0, RunOnSpareStack, &run)) {
        SwitchToFiber(spare);
        DeleteFiber(spare);
    }
    if (converted) ConvertFiberToThread();
    return run.result;
}

/// Makes the system's function return at once with no previous filter: "xor eax, eax" and a return that drops its
/// one argument where the callee does that.
#ifdef _WIN64
constexpr std::array<uint8_t, 3> kReturnNull = {0x33, 0xC0, 0xC3};
#else
constexpr std::array<uint8_t, 5> kReturnNull = {0x33, 0xC0, 0xC2, 0x04, 0x00};
#endif
/// The function's own first bytes, while they are replaced.
std::array<uint8_t, kReturnNull.size()> original_start{};
bool patched = false;

void* FilterSetter() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<void*>(GetProcAddress(kernel, "SetUnhandledExceptionFilter")) : nullptr;
}

void WriteCode(void* function, const uint8_t* bytes, size_t size) {
    WriteProcessMemory(GetCurrentProcess(), function, bytes, size, nullptr);
    FlushInstructionCache(GetCurrentProcess(), function, size);
}

void DisableFilterReplacement() {
    void* function = FilterSetter();
    if (!function) return;
    if (!patched) {
        std::memcpy(original_start.data(), function, original_start.size());
        patched = true;
    }
    WriteCode(function, kReturnNull.data(), kReturnNull.size());
}

}  // namespace

size_t FaultRecordSize() {
    return sizeof(EXCEPTION_RECORD);
}

size_t FaultContextSize() {
    return sizeof(CONTEXT);
}

void InstallFaultHandler(FaultHandler handler) {
    fault_handler = handler;
    SetErrorMode(kNoFaultBox);
    if (!installed) previous_filter = SetUnhandledExceptionFilter(OnUnhandledException);
    installed = true;
    LockFaultHandler();
    using AddHandler = PVOID(WINAPI*)(ULONG, PVECTORED_EXCEPTION_HANDLER);
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    const auto add = kernel ? reinterpret_cast<AddHandler>(
                                  reinterpret_cast<void*>(GetProcAddress(kernel, "AddVectoredExceptionHandler")))
                            : nullptr;
    if (add && !overflow_handler) overflow_handler = add(0, OnStackOverflow);
}

void LockFaultHandler() {
    SetUnhandledExceptionFilter(OnUnhandledException);
    DisableFilterReplacement();
}

void RemoveFaultHandler() {
    if (overflow_handler) RemoveVectoredExceptionHandler(overflow_handler);
    overflow_handler = nullptr;
    if (patched) {
        if (void* function = FilterSetter()) WriteCode(function, original_start.data(), original_start.size());
        patched = false;
    }
    if (installed) SetUnhandledExceptionFilter(previous_filter);
    installed = false;
    fault_handler = nullptr;
}

uint32_t ProcessId() {
    return GetCurrentProcessId();
}

uint32_t ThreadId() {
    return GetCurrentThreadId();
}

uintptr_t ProcessBlockAddress() {
// The thread's block points at the process's one.
#ifdef _WIN64
    constexpr size_t kProcessBlockAt = 0x60;
#else
    constexpr size_t kProcessBlockAt = 0x30;
#endif
    uintptr_t address = 0;
    std::memcpy(&address, CurrentThreadBlock() + kProcessBlockAt, sizeof address);
    return address;
}

std::optional<std::string> LibraryPathOf(const void* address, uintptr_t* base) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(address, &region, sizeof region) == 0 || !region.AllocationBase) return std::nullopt;
    const auto module = static_cast<HMODULE>(region.AllocationBase);
    if (module == GetModuleHandleW(nullptr)) return std::nullopt;
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (base) *base = reinterpret_cast<uintptr_t>(module);
    return Utf8(std::wstring_view(path.data(), length));
}

std::string RunningProgramPath() {
    std::array<wchar_t, MAX_PATH> path{};
    return Utf8(
        std::wstring_view(path.data(), GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))));
}

std::string WorkingFolderPath(size_t max_characters) {
    std::vector<wchar_t> folder(max_characters + 1);
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    return length < folder.size() ? Utf8(std::wstring_view(folder.data(), length)) : std::string();
}

std::optional<std::string> SearchProgram(const std::string& file_name) {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length =
        SearchPathW(nullptr, Wide(file_name).c_str(), nullptr, static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (length == 0 || length >= path.size()) return std::nullopt;
    return Utf8(std::wstring_view(path.data(), length));
}

CrashHandOff::CrashHandOff() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (HANDLE event = CreateEventW(&inherited, TRUE, FALSE, nullptr)) done_signal_ = reinterpret_cast<intptr_t>(event);
    HANDLE process = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &process, 0, TRUE,
                        DUPLICATE_SAME_ACCESS))
        process_ = reinterpret_cast<intptr_t>(process);
}

CrashHandOff::~CrashHandOff() {
    if (done_signal_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(done_signal_));
    if (process_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(process_));
}

bool CrashHandOff::RunReporter(const std::string& program_path, const std::string& command_line) {
    std::wstring line = Wide(command_line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(Wide(program_path).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    // A reporter that dies before it gives the signal ends the wait too.
    const HANDLE waits[] = {reinterpret_cast<HANDLE>(done_signal_), started.hProcess};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    CloseHandle(started.hProcess);
    return true;
}

void ReleaseInstanceCount(const std::string& name) {
    if (HANDLE semaphore = OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE, Wide(name).c_str())) {
        ReleaseSemaphore(semaphore, 1, nullptr);
        CloseHandle(semaphore);
    }
}

void EndProcess(uint32_t exit_code) {
    TerminateProcess(GetCurrentProcess(), exit_code);
    ExitProcess(exit_code);
}

bool ReadProcessBytes(uintptr_t process, uintptr_t address, WritableBytes into) {
    SIZE_T read = 0;
    return ReadProcessMemory(reinterpret_cast<HANDLE>(process), reinterpret_cast<const void*>(address), into.data(),
                             into.size(), &read) &&
           read == into.size();
}

void GiveDoneSignal(uintptr_t done_signal) {
    SetEvent(reinterpret_cast<HANDLE>(done_signal));
}

}  // namespace orvandel::platform
