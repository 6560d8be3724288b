#include "host/desktop.h"

#include "platform/desktop.h"
#include "platform/gbk.h"

namespace orvandel::host {
namespace {

/// A path reaches the desktop in UTF-8, as the platform layer gives it, and the trace shows game texts, which are GBK.
const char* AsGameText(const char* path, std::string& converted) {
    if (!path) return nullptr;
    converted = platform::Utf8ToGbk(path);
    return converted.c_str();
}

}  // namespace

bool Desktop::StartProcess(const char* command_line, const char* folder) {
    std::string line;
    std::string start_folder;
    trace_.Record("Desktop", "StartProcess", AsGameText(command_line, line), AsGameText(folder, start_folder));
    return starts_programs && platform::SystemDesktop().StartProcess(command_line, folder);
}

}  // namespace orvandel::host
