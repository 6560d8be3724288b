#include "platform/desktop.h"

namespace orvandel::platform {
namespace {

class NoDesktop final : public IDesktop {
public:
    bool IsWindow(WindowHandle /*window*/) override { return false; }
    Rect GetWindowRect(WindowHandle /*window*/) override { return {}; }
    Rect GetClientRect(WindowHandle /*window*/) override { return {}; }
    void HideWindow(WindowHandle /*window*/) override {}
    void PostQuit() override {}
    void OpenFile(const char* /*path*/) override {}
    void OpenWebPage(const char* /*address*/) override {}
    void WriteDebugOutput(const char* /*text*/) override {}
};

}  // namespace

IDesktop& SystemDesktop() {
    static NoDesktop desktop;
    return desktop;
}

}  // namespace orvandel::platform
