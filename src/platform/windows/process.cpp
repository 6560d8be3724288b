#include "platform/process.h"

#include <windows.h>

#include <utility>

#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

/// The rules by which the C runtime splits a command line.
std::string Quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), exit_code_(other.exit_code_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (handle_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = std::exchange(other.handle_, kNone);
    exit_code_ = other.exit_code_;
    return *this;
}

ChildProcess::~ChildProcess() {
    if (handle_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

ChildProcess ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command_line = Quoted(program);
    for (const std::string& argument : arguments) command_line += " " + Quoted(argument);
    std::wstring wide_line = Wide(command_line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ChildProcess child;
    if (CreateProcessW(nullptr, wide_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        child.handle_ = reinterpret_cast<intptr_t>(started.hProcess);
    }
    return child;
}

std::optional<int> ChildProcess::Wait(uint32_t wait_ms) {
    if (handle_ == kNone || exit_code_) return exit_code_;
    const HANDLE process = reinterpret_cast<HANDLE>(handle_);
    if (WaitForSingleObject(process, wait_ms == UINT32_MAX ? INFINITE : wait_ms) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    exit_code_ = static_cast<int>(code);
    return exit_code_;
}

void ChildProcess::Kill() {
    if (handle_ == kNone || exit_code_) return;
    TerminateProcess(reinterpret_cast<HANDLE>(handle_), 1);
    Wait(UINT32_MAX);
}

std::string ProgramPath() {
    wchar_t buffer[MAX_PATH];
    return Utf8(std::wstring_view(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH)));
}

}  // namespace orvandel::platform
