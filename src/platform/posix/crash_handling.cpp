/*
 * Catches the hardware fault signals, fills a `Fault` from what the system passes, and gives it to
 * the one installed handler. Installing saves the earlier signal actions once, and removing puts
 * them back; the handler, the spare stack and the saved actions are shared by the whole process.
 * `CrashHandOff` starts a reporter program and blocks on a pipe until that program is done.
 * `ReadProcessBytes` and `GiveDoneSignal` are the reporter's side: one reads another process's
 * memory, the other writes the byte that ends the wait.
 */
#include "platform/crash_handling.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace orvandel::platform {
namespace {

/// The faults of the hardware, which Windows would pass to its unhandled-exception filter.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr size_t kSpareStack = 64 * 1024;
/// How far below a stack's end a fault still counts as its overflow.
constexpr uintptr_t kOverflowReach = 64 * 1024;

FaultHandler fault_handler = nullptr;
void* spare_stack = nullptr;
/// What handled the signals before.
struct sigaction previous_actions[std::size(kFaultSignals)];
bool installed = false;

/// The bounds of the calling thread's stack: its highest address first.
std::pair<uintptr_t, uintptr_t> StackBounds() {
    pthread_attr_t attributes;
    // A limit of 0 tells `OnFaultSignal` that the bounds are unknown, so it reports no overflow.
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return {0, 0};
    void* low = nullptr;
    size_t size = 0;
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    const auto limit = reinterpret_cast<uintptr_t>(low);
    return {limit + size, limit};
}

void OnFaultSignal(int signal, siginfo_t* info, void* context) {
    Fault fault;
    fault.record = {info, sizeof *info};
    fault.context = {context, sizeof(ucontext_t)};
    fault.pointers_address = reinterpret_cast<uintptr_t>(info);
    fault.thread_id = ThreadId();
    fault.thread_block = static_cast<uintptr_t>(pthread_self());
    if (signal == SIGSEGV) {
        const auto [base, limit] = StackBounds();
        const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
        // The reach counts on both sides of the limit. With a limit of 0x7F0000010000, faults from
        // 0x7F0000000000 up to 0x7F000001FFFF are taken as an overflow.
        if (limit != 0 && address < limit + kOverflowReach && address + kOverflowReach >= limit) {
            fault.stack_overflow = true;
            fault.stack_base = base;
            fault.stack_limit = limit;
        }
    }
    // After a non-zero answer the instruction that faulted runs again, so the handler must have
    // removed the cause or the same signal returns.
    if (fault_handler && fault_handler(fault) != 0) return;
    // Left to the system: the default action ends the process once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so this one stays pending and takes effect
    // on return, when the default action is already in place.
    raise(signal);
}

// A thread that has used up its stack has no room for a signal handler, so the handler gets a
// block of its own. `sigaltstack` sets it for the calling thread only. The block is kept for later
// installs; without memory for it, the handler runs on the ordinary stack.
void GiveSpareStack() {
    if (!spare_stack) spare_stack = std::malloc(kSpareStack);
    if (!spare_stack) return;
    stack_t stack{};
    stack.ss_sp = spare_stack;
    stack.ss_size = kSpareStack;
    sigaltstack(&stack, nullptr);
}

}  // namespace

size_t FaultRecordSize() {
    return sizeof(siginfo_t);
}

size_t FaultContextSize() {
    return sizeof(ucontext_t);
}

// May be called again to change the handler. The handler and the spare stack are set before the
// signals are directed here, as a fault can come right after that.
void InstallFaultHandler(FaultHandler handler) {
    fault_handler = handler;
    GiveSpareStack();
    // Only the first install saves the earlier actions: a second one would find `OnFaultSignal`
    // there and save that as what to go back to.
    if (!installed) {
        for (size_t at = 0; at < std::size(kFaultSignals); ++at)
            sigaction(kFaultSignals[at], nullptr, &previous_actions[at]);
        installed = true;
    }
    LockFaultHandler();
}

// Directs the signals to `OnFaultSignal` again, whatever has taken them since, and leaves the
// saved actions alone. `SA_SIGINFO` brings the fault's address and context, and `SA_ONSTACK` makes
// the handler use the spare stack.
void LockFaultHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

// Does nothing without an install, when no saved actions exist. The signals go back first, so that
// no new fault reaches a cleared handler, and the spare stack is disabled before its memory is
// freed.
void RemoveFaultHandler() {
    if (!installed) return;
    for (size_t at = 0; at < std::size(kFaultSignals); ++at)
        sigaction(kFaultSignals[at], &previous_actions[at], nullptr);
    installed = false;
    fault_handler = nullptr;
    if (!spare_stack) return;
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
    std::free(spare_stack);
    spare_stack = nullptr;
}

uint32_t ProcessId() {
    return static_cast<uint32_t>(getpid());
}

uint32_t ThreadId() {
    return static_cast<uint32_t>(gettid());
}

uintptr_t ProcessBlockAddress() {
    return reinterpret_cast<uintptr_t>(environ);
}

// Gives nothing for an address in the running program itself, or in no loaded file. Both paths are
// made canonical, so that links do not hide that they are the same file. `base` may be null, and
// is written only on success.
std::optional<std::string> LibraryPathOf(const void* address, uintptr_t* base) {
    Dl_info found{};
    if (dladdr(address, &found) == 0 || !found.dli_fname || !found.dli_fbase) return std::nullopt;
    std::error_code error;
    const auto library = std::filesystem::canonical(found.dli_fname, error);
    if (error || library == std::filesystem::canonical("/proc/self/exe", error)) return std::nullopt;
    if (base) *base = reinterpret_cast<uintptr_t>(found.dli_fbase);
    return library.string();
}

std::string RunningProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::string WorkingFolderPath(size_t max_characters) {
    // One more for the closing zero. A longer path makes `getcwd` fail, which gives an empty
    // string and not a shortened path.
    std::vector<char> folder(max_characters + 1);
    return getcwd(folder.data(), folder.size()) ? std::string(folder.data()) : std::string();
}

std::optional<std::string> SearchProgram(const std::string& file_name) {
    constexpr std::string_view kWindowsEnding = ".exe";
    std::string name = file_name;
    if (name.ends_with(kWindowsEnding)) name.resize(name.size() - kWindowsEnding.size());
    // As Windows searches: the program's folder, the working folder, then the path.
    std::vector<std::string> folders = {std::filesystem::path(RunningProgramPath()).parent_path().string(), "."};
    if (const char* path = std::getenv("PATH")) {
        std::stringstream entries(path);
        for (std::string folder; std::getline(entries, folder, ':');) folders.push_back(folder);
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder;
        candidate += '/';
        candidate += name;
        if (access(candidate.c_str(), X_OK) == 0) return std::filesystem::absolute(candidate).string();
    }
    return std::nullopt;
}

// The signal is a pipe: the reporter inherits its writing end and writes one byte, or ends, which closes it.
CrashHandOff::CrashHandOff() {
    int ends[2];
    if (pipe(ends) == 0) {
        // Only the waiting end closes in the started program; the writing end has to stay open
        // across the start, as the reporter signals through it.
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        done_waiter_ = ends[0];
        done_signal_ = ends[1];
    }
    process_ = getpid();
}

CrashHandOff::~CrashHandOff() {
    if (done_signal_ != kNone) close(static_cast<int>(done_signal_));
    if (done_waiter_ != kNone) close(static_cast<int>(done_waiter_));
}

// Runs `program_path`; the command line only supplies the arguments, its first word included, and
// is split at blanks without regard to quotes. False means that nothing was started. True means
// that the reporter has signalled or ended, not that it succeeded.
bool CrashHandOff::RunReporter(const std::string& program_path, const std::string& command_line) {
    std::vector<std::string> words;
    std::stringstream line(command_line);
    for (std::string word; line >> word;) words.push_back(word);
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t reporter = 0;
    if (posix_spawn(&reporter, program_path.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) return false;
    // Where the system lets only a process's ancestors read it, this reporter is let in, and no other process. A
    // reporter that starts to read before this is done finds the door shut, and tries again.
    prctl(PR_SET_PTRACER, static_cast<unsigned long>(reporter), 0, 0, 0);
    // While this process held a writing end of its own, the read below would never see the pipe
    // close, and a reporter that died without signalling would be waited for without end.
    close(static_cast<int>(done_signal_));
    done_signal_ = kNone;
    char done = 0;
    while (read(static_cast<int>(done_waiter_), &done, 1) < 0 && errno == EINTR) {
    }
    return true;
}

void ReleaseInstanceCount(const std::string& name) {
    // Without `O_CREAT` this opens only a semaphore that exists, so an unknown name changes
    // nothing.
    sem_t* semaphore = sem_open(("/" + name).c_str(), 0);
    if (semaphore == SEM_FAILED) return;
    sem_post(semaphore);
    sem_close(semaphore);
}

// Ends at once, without destructors or exit functions. The system passes on 8 bits of the code:
// 0xC0000005 arrives as 5.
void EndProcess(uint32_t exit_code) {
    _exit(static_cast<int>(exit_code & 0xFF));
}

// A read that stops early, at a page that is not mapped, counts as failed, though `into` may then
// hold the first part.
bool ReadProcessBytes(uintptr_t process, uintptr_t address, WritableBytes into) {
    iovec local{into.data(), into.size()};
    iovec remote{reinterpret_cast<void*>(address), into.size()};
    return process_vm_readv(static_cast<pid_t>(process), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(into.size());
}

void GiveDoneSignal(uintptr_t done_signal) {
    const char done = 1;
    while (write(static_cast<int>(done_signal), &done, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace orvandel::platform
