#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvandel::platform {

/// A program started by this process, in the same working folder. Leaving it does not end it.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    /// Finds `program` as the system's search would, and passes it the arguments. Closed when it cannot start.
    static ChildProcess Start(const std::string& program, const std::vector<std::string>& arguments);

    explicit operator bool() const { return handle_ != kNone; }

    /// Its exit code, once it has ended within the time. A POSIX program that a signal ended gives 128 + the signal.
    std::optional<int> Wait(uint32_t wait_ms);
    /// Ends it at once.
    void Kill();

private:
    static constexpr intptr_t kNone = -1;

    intptr_t handle_ = kNone;
    std::optional<int> exit_code_;
};

/// The path of the running program.
std::string ProgramPath();

}  // namespace orvandel::platform
