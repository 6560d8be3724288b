#include "host/desktop.h"

#include "platform/desktop.h"

namespace orvandel::host {

bool Desktop::StartProcess(const char* command_line, const char* folder) {
    trace_.Record("Desktop", "StartProcess", command_line, folder);
    return starts_programs && platform::SystemDesktop().StartProcess(command_line, folder);
}

}  // namespace orvandel::host
