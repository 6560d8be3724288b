/*
 * Stands in for the Windows desktop where there is none: the window calls do nothing and report no
 * windows, and only starting and ending processes have an effect. A command line goes through
 * `SplitCommandLine`, its first word through `ProgramPath`, and `Spawn` starts the result without
 * waiting for it.
 */
#include "platform/desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace orvandel::platform {
namespace {

/// The words of a command line as Windows splits it for a program: blanks separate, and double quotes hold blanks.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool in_word = false;
    for (const char c : line) {
        if (c == '"') {
            // Quotes are dropped, and may open in the middle of a word: `-d="a b" c` gives `-d=a
            // b` and `c`. A pair with nothing in it still makes an empty word, which is why
            // `in_word` is kept apart from `word`.
            quoted = !quoted;
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_word) words.push_back(std::exchange(word, {}));
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

/// The program of a Windows path, which on POSIX has no ".exe", taken from the working folder.
std::string ProgramPath(std::string_view path) {
    constexpr std::string_view kWindowsEnding = ".exe";
    std::string name(path);
    if (name.ends_with(kWindowsEnding)) name.resize(name.size() - kWindowsEnding.size());
    std::error_code error;
    return std::filesystem::absolute(NativePath(name), error).string();
}

bool Spawn(std::string_view command_line, std::string_view folder) {
    std::vector<std::string> words = SplitCommandLine(command_line);
    if (words.empty()) return false;
    // Made absolute here, against this process's working folder, because the child changes to
    // `folder` before the program is run.
    words[0] = ProgramPath(words[0]);
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    // These point into `words`, which must stay unchanged until the child has been started. The
    // null ends the list.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string native_folder = NativePath(folder);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, native_folder.c_str());
    pid_t child = 0;
    const int result = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;

    // Someone has to collect the program's end; the game does not wait for it.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

class NoDesktop final : public IDesktop {
public:
    bool IsWindow(WindowHandle /*window*/) override { return false; }
    void GetWindowRectInto(WindowHandle a0, Rect& result) override { result = GetWindowRect(a0); }
    Rect GetWindowRect(WindowHandle /*window*/) { return {}; }
    void GetClientRectInto(WindowHandle a0, Rect& result) override { result = GetClientRect(a0); }
    Rect GetClientRect(WindowHandle /*window*/) { return {}; }
    void HideWindow(WindowHandle /*window*/) override {}
    void PostQuit() override {}
    void OpenFile(const char* /*path*/) override {}
    void OpenWebPage(const char* /*address*/) override {}

    // A null command line fails; a null or empty folder leaves the child in this process's working
    // folder.
    bool StartProcess(const char* command_line, const char* folder) override {
        return command_line && Spawn(command_line, folder ? folder : "");
    }

    // Skips destructors and exit functions, and does not write out what open streams still buffer.
    void EndProcess() override { _exit(0); }
    void WriteDebugOutput(const char* /*text*/) override {}
};

}  // namespace

// The one object is made on the first call and shared by all callers, who must not delete it.
IDesktop& SystemDesktop() {
    static NoDesktop desktop;
    return desktop;
}

uintptr_t DesktopWindowNumber() {
    return 0;
}

}  // namespace orvandel::platform
