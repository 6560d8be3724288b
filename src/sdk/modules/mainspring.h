#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

/// The game-level coordinator: the connection, the current map, and the player's settings.
class IMainspring : public IModule, public IEventListener, public IUpdateAble {
public:
    /// Named numbers that outlast the session. An unknown name reads as 0; `Set` says whether the value was saved.
    virtual int32_t GetRoleConfigValue(const char* name) = 0;
    virtual bool SetRoleConfigValue(const char* name, int32_t value) = 0;
    /// 0 until the world has been entered.
    virtual int32_t GetEnteredMapId() const = 0;
    /// Milliseconds; 0 when unknown.
    virtual int32_t GetRoundTripTime() const = 0;
    /// Both fill {width, height} and give `size`. Before start-up the answer is 1024 by 768.
    virtual int32_t* GetWindowSize(int32_t size[2]) const = 0;
    virtual int32_t* GetScreenSize(int32_t size[2]) const = 0;
    /// The server's time in seconds since 1970, allowing for the way here and rounded up.
    virtual int64_t GetSyncTimeSeconds() const = 0;

protected:
    ~IMainspring() = default;
};

}  // namespace orvandel
