#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <utility>

#include "platform/clock.h"

namespace orvandel::platform {

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), exit_code_(other.exit_code_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    handle_ = std::exchange(other.handle_, kNone);
    exit_code_ = other.exit_code_;
    return *this;
}

ChildProcess::~ChildProcess() {
    // Collects a child that has ended, so that it leaves no trace in the process table.
    if (handle_ != kNone && !exit_code_) waitpid(static_cast<pid_t>(handle_), nullptr, WNOHANG);
}

ChildProcess ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ChildProcess child;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) child.handle_ = pid;
    return child;
}

std::optional<int> ChildProcess::Wait(uint32_t wait_ms) {
    if (handle_ == kNone || exit_code_) return exit_code_;
    const uint32_t start = SystemTickCount();
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(static_cast<pid_t>(handle_), &status, WNOHANG);
        if (ended == static_cast<pid_t>(handle_)) {
            exit_code_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
            return exit_code_;
        }
        if (ended < 0 || SystemTickCount() - start >= wait_ms) return std::nullopt;
        SystemSleep(5);
    }
}

void ChildProcess::Kill() {
    if (handle_ == kNone || exit_code_) return;
    kill(static_cast<pid_t>(handle_), SIGKILL);
    Wait(UINT32_MAX);
}

std::string ProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace orvandel::platform
