#pragma once

#include "sdk/client/kernel.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// The client's window and its display mode. The libraries also address it as a module.
class IDisplayDevice : public IModule {
public:
    virtual WindowHandle GetWindow() = 0;
    /// The window of another program that the client is embedded in, or null.
    virtual WindowHandle GetHostWindow() = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual int32_t GetFrameRate() = 0;
    virtual int32_t GetRenderMode() = 0;

    virtual int32_t GetResolutionMode() = 0;
    virtual bool IsFullScreen() = 0;
    virtual bool GetRenderOption() = 0;
    /// These three take effect with `ApplySettings`.
    virtual void SetResolutionMode(int32_t mode) = 0;
    virtual void SetFullScreen(bool full_screen) = 0;
    virtual void SetRenderOption(bool on) = 0;
    virtual void ApplySettings() = 0;
    /// Finishes a change of mode, which either the settings or the system have made.
    virtual void Commit(bool by_settings) = 0;

protected:
    ~IDisplayDevice() = default;
};

}  // namespace orvandel
