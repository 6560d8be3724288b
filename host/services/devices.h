/*
 * Holds the state of the screen, keyboard, mouse, clock and window as the client sees it. Most of
 * it sits in public fields that can be set directly, and the display's setters change those fields
 * as well as leaving a trace. The time is the exception: it comes from the client's kernel. The
 * fields are independent of each other, so a new size in one class does not reach another.
 */
#pragma once

#include <set>

#include "host/client.h"
#include "sdk/client/display_device.h"
#include "sdk/client/input_state.h"
#include "sdk/client/time_source.h"
#include "sdk/client/window_service.h"

namespace orvandel::host {

class DisplayDevice final : public TService<IDisplayDevice> {
public:
    using TService::TService;

    WindowHandle GetWindow() override { return window; }
    WindowHandle GetHostWindow() override { return host_window; }
    int32_t GetWidth() override { return width; }
    int32_t GetHeight() override { return height; }
    int32_t GetFrameRate() override { return frame_rate; }
    int32_t GetRenderMode() override { return render_mode; }
    int32_t GetResolutionMode() override { return resolution_mode; }
    bool IsFullScreen() override { return full_screen; }
    bool GetRenderOption() override { return render_option; }
    // The assignment is itself the argument: the field is updated first and the new value is
    // traced. A getter called right afterwards already sees it, without waiting for ApplySettings
    // or Commit.
    void SetResolutionMode(int32_t mode) override { Record("SetResolutionMode", resolution_mode = mode); }
    void SetFullScreen(bool on) override { Record("SetFullScreen", full_screen = on); }
    void SetRenderOption(bool on) override { Record("SetRenderOption", render_option = on); }
    // Only traced, like Commit: no setting is held back until this call.
    void ApplySettings() override { Record("ApplySettings"); }
    void Commit(bool by_settings) override { Record("Commit", by_settings); }

    WindowHandle window = nullptr;
    WindowHandle host_window = nullptr;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t frame_rate = 60;
    int32_t render_mode = 0;
    int32_t resolution_mode = 0;
    bool full_screen = false;
    bool render_option = false;
};

class InputState final : public Service, public IInputState {
public:
    using Service::Service;

    // A key is down exactly while its code is in `keys_down`. Nothing here removes it, so whoever
    // inserts a key must also erase it.
    bool IsKeyDown(int32_t virtual_key) override { return keys_down.contains(virtual_key); }
    bool IsButtonDown() override { return button_down; }
    void GetCursorPosInto(Point& result) override { result = GetCursorPos(); }
    Point GetCursorPos() { return cursor; }

    std::set<int32_t> keys_down;
    bool button_down = false;
    // Starts at a negative position, so code that reads the cursor before it has been set does not
    // find it at the origin.
    Point cursor{-1, -1};
};

class Cursor final : public Service, public ICursorService {
public:
    using Service::Service;

    void GetTooltipPositionInto(Point& result) override { result = GetTooltipPosition(); }
    Point GetTooltipPosition() { return tooltip_position; }

    Point tooltip_position{};
};

class TimeSource final : public Service, public ITimeSource {
public:
    using Service::Service;

    // Reads the kernel's tick count afresh at each call, so time seen here moves together with
    // that clock and cannot be set separately.
    uint32_t GetTimeMs() override { return client_.kernel.TickCount(); }
};

class GameWindow final : public Service, public IWindowService {
public:
    using Service::Service;

    void GetWindowRectInto(Rect& result) override { result = GetWindowRect(); }
    Rect GetWindowRect() { return rect; }

    // Agrees with the starting width and height of DisplayDevice. A test that resizes one has to
    // change the other too.
    Rect rect{0, 0, 1024, 768};
};

}  // namespace orvandel::host
