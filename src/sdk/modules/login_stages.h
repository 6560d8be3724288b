#pragma once

#include <cstdint>

#include "sdk/geometry.h"
#include "sdk/module.h"

// The modules of Gatehouse that stand beside the login manager.
namespace orvandel {

class ILoginMgr;
class IScriptTable;

/// One of the three screens before the game.
class ILoginStage : public IModule, public IEventListener, public IUpdateAble {
public:
    /// Shows the stage's page. Gives the result of the event that tells the window's size, if the stage sends one.
    virtual int ShowStage() = 0;
    virtual IScriptTable* GetScriptTable() = 0;
    virtual ILoginMgr* GetStageService() = 0;

protected:
    ~ILoginStage() = default;
};

class IAccountLogin : public ILoginStage {
protected:
    ~IAccountLogin() = default;
};

class IServerLogin : public ILoginStage {
protected:
    ~IServerLogin() = default;
};

class IActorLogin : public ILoginStage {
protected:
    ~IActorLogin() = default;
};

/// The bridge to the launcher's login kit.
class IVarrelLogin : public IModule, public IEventListener {
public:
    /// Tells the kit that the game ends, which takes three seconds. Gives whether the game runs under the launcher.
    virtual bool NotifyLauncherExit() = 0;

protected:
    ~IVarrelLogin() = default;
};

/// `kIn` brings the colour in over the picture, `kOut` takes it away.
enum class FadeMode : int32_t { kIn = 0, kOut = 1 };

/// The loading screen.
class ILoadingMgr : public IModule, public IEventListener, public IUpdateAble {
public:
    /// Starts a fade of the whole screen. The colour's alpha is not used.
    virtual void SetLoadingTarget(FadeMode mode, Color color, uint32_t length_ms) = 0;

protected:
    ~ILoadingMgr() = default;
};

}  // namespace orvandel
