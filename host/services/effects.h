/*
 * Declares the services through which the client plays effects, attaches them to actors and draws
 * sprites. They show nothing and mostly write each call to the trace. EffectMgr gives out shared
 * effects, whose pointers can then be passed to StartEffect or to EffectPlacement, and separate
 * effect objects that the caller releases. SpriteService likewise gives out sprites that the
 * caller releases.
 */
#pragma once

#include <map>
#include <string>

#include "host/service.h"
#include "sdk/client/effect_placement.h"
#include "sdk/client/effects.h"
#include "sdk/client/sprites.h"

namespace orvandel::host {

/// Every effect file loads while `has_effects`. An effect object traces itself as `Effect.Draw("file", x, y)`.
class EffectModule final : public Service, public IEffectModule {
public:
    using Service::Service;

    void SetHidden(bool hidden) override { Record("SetHidden", hidden); }
};

class EffectView final : public Service, public IEffectView {
public:
    using Service::Service;

    void ToggleEffects() override { Record("ToggleEffects"); }
    void DumpImages(IImageDump& /*dump*/) override { Record("DumpImages"); }
};

class EffectMgr final : public Service, public IEffectMgr {
public:
    using Service::Service;

    IEffect* CreateEffect(const char* file, EffectPlay play, int32_t priority) override;
    // Each call makes a new object, even for a file already in use, and the caller must release
    // it.
    IEffectObject* CreateEffectObject(const char* file, Point position, int32_t priority, Color tint) override;
    EffectHandle StartEffect(IEffect* effect, Point position, bool on_top) override;
    // The handle is traced but not checked, here and in StopEffect, so a handle that was never
    // given out or has been stopped is accepted too.
    void MoveEffect(EffectHandle handle, Point position) override { Record("MoveEffect", handle, position); }
    void StopEffect(EffectHandle handle) override { Record("StopEffect", handle); }

    bool has_effects = true;
    // Objects created and not yet released. Back at 0, it shows that the callers gave back all
    // they took.
    int live_objects = 0;

private:
    // Plays both roles, the effect and its function, so GetFunction returns the object itself and
    // is never null. It has no Release of its own: the manager keeps it for as long as the manager
    // exists.
    class Effect final : public IEffect, public IEffectFunction {
    public:
        Effect(Trace& trace, const char* file) : trace_(trace), file_(file) {}
        const char* GetFile() override { return file_.c_str(); }
        IEffectFunction* GetFunction() override { return this; }
        void Rewind() override { trace_.Record("Effect", "Rewind", file_); }

    private:
        Trace& trace_;
        std::string file_;
    };

    // By file name. The map must keep its elements in place, because CreateEffect hands out
    // pointers to them.
    std::map<std::string, Effect> effects_;
    EffectHandle next_handle_ = 0;
};

/// Traces each placement as `Cohort.EntityMgr.PlaceEffect("file", 3)`.
class EffectPlacement final : public Service, public IEffectPlacement {
public:
    using Service::Service;

    // The actor does not appear in the trace, so placements on different actors look alike. A null
    // effect is accepted and traced without a file.
    void PlaceEffect(IEffect* effect, IActor* /*actor*/, AttachmentPoint point) override {
        Record("PlaceEffect", effect ? effect->GetFile() : nullptr, point);
    }
};

/// Traces the sprites that it makes, and what is done to them, as `Sprite.Draw("file", x, y)`.
class SpriteService final : public Service, public ISpriteService {
public:
    using Service::Service;

    ISprite* CreateSprite(const char* path, Color color, int32_t scale, int32_t layer, int32_t loops) override;

    int live_sprites = 0;

private:
    // Keeps a reference to the service for the trace and for the live count, so the service must
    // outlive its sprites. Being nested, it may reach the service's `client_`.
    class Sprite final : public ISprite {
    public:
        Sprite(SpriteService& owner, const char* path) : owner_(owner), path_(path) {}
        void SetParam(int32_t value) override;
        void Draw(Point position) override;
        void Release() override;

    private:
        SpriteService& owner_;
        std::string path_;
    };
};

class FrameOffset final : public Service, public IFrameOffset {
public:
    using Service::Service;

    void GetFrameOffsetInto(Point& result) override { result = GetFrameOffset(); }
    Point GetFrameOffset() { return offset; }

    // The two coordinates differ, so code that swaps them gives a visibly different position.
    Point offset{2, 3};
};

}  // namespace orvandel::host
