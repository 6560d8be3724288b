#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace orvandel {

/// A proxy program of the build machine, listening on a free port of 127.0.0.1 for as long as this object lives.
class OutsideProxy {
public:
    /// `arguments_for(port)` gives the program's arguments, which hold no quote.
    template <class Arguments>
    OutsideProxy(const std::string& program, Arguments arguments_for) : port_(FreePort()) {
        // Through the shell, which silences what the program prints.
        std::string command = "exec " + program;
        for (const std::string& argument : arguments_for(port_)) command += " '" + argument + "'";
        process_ = platform::ChildProcess::Start("sh", {"-c", command + " >/dev/null 2>&1"});
        ready_ = process_ && AwaitListening();
    }
    ~OutsideProxy() { process_.Kill(); }
    OutsideProxy(const OutsideProxy&) = delete;
    OutsideProxy& operator=(const OutsideProxy&) = delete;

    bool Ready() const { return ready_; }
    uint16_t Port() const { return port_; }

private:
    static uint16_t FreePort();
    bool AwaitListening();

    uint16_t port_;
    platform::ChildProcess process_;
    bool ready_ = false;
};

}  // namespace orvandel
