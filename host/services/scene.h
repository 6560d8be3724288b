/*
 * Holds the scene objects and pumps that a character screen works with. Setters trace the call,
 * and those for position and rotation also store the value, which the matching getter gives back.
 * Other getters read public fields that are set from outside. `RoleScene` is both a service and a
 * scene object, and its own animations are separate from those that its figures share.
 */
#pragma once

#include <map>
#include <vector>

#include "host/service.h"
#include "sdk/client/scene.h"
#include "sdk/client/sequence.h"

namespace orvandel::host {

/// An animation whose frames all look alike.
class Animation final : public ISequence {
public:
    // Reports whether the animation is loaded, without advancing anything. To play through
    // loading, set `loaded` to false: this gives false until `Prepare` is called.
    bool Update(double /*time*/) override { return loaded; }
    void Prepare() override { loaded = true; }
    void MarkUsed(double /*time*/) override {}
    int32_t GetFrameCount() override { return static_cast<int32_t>(durations_ms.size()); }
    // Throws `std::out_of_range` for a bad index, a negative one included, as the cast makes it
    // huge. With durations of 100 and 80, the frame count is 2, index 1 gives 80 and index 2
    // throws.
    int32_t GetFrameDuration(int32_t index) override { return durations_ms.at(static_cast<size_t>(index)); }
    // The index is not checked, so this gives the frame even where `GetFrameDuration` would throw.
    const SequenceFrame* GetFrame(int32_t /*index*/, int32_t /*direction*/) override { return &frame; }

    std::vector<int32_t> durations_ms;
    SequenceFrame frame;
    bool loaded = true;
};

/// A figure's animations, by action.
using Animations = std::map<int32_t, Animation>;

/// Traces what is done to it as `Scene.SetPosition(3, 4)`.
class SceneObject : public ISceneObject {
public:
    explicit SceneObject(Trace& trace) : trace_(trace) {}
    virtual ~SceneObject() = default;

    // Names the trace "Scene" itself, because this class is not a service and has no `Record` of
    // its own.
    void AttachModule(IModule* view) override { trace_.Record("Scene", "AttachModule", view); }
    void SetResourceModule(IResourceModule* resources) override;
    void Reset(int32_t mode, int32_t flags) override { trace_.Record("Scene", "Reset", mode, flags); }
    void GetPositionInto(Point& result) override { result = GetPosition(); }
    Point GetPosition() { return position; }
    void SetPosition(Point new_position) override;
    float GetRotation() override { return rotation; }
    void SetRotation(float degrees) override;
    int32_t GetHeight() override { return height; }
    void GetBoundsInto(Rect& result) override { result = GetBounds(); }
    Rect GetBounds() { return bounds; }
    int32_t GetTopOffset() override { return top_offset; }
    void SetNormalMode(bool on) override { trace_.Record("Scene", "SetNormalMode", on); }
    // True exactly when `GetSequence` gives a sequence for the action.
    bool HasAnimation(int32_t action) override { return animations.contains(action); }
    int32_t GetFrameSet() override { return frame_set; }
    ISequence* GetSequence(int32_t action, int32_t direction) override;
    void DrawFrame(const Pose& pose) override;

    Point position;
    float rotation = 0;
    int32_t height = 0;
    Rect bounds;
    int32_t top_offset = 0;
    int32_t frame_set = 0;
    // Separate from `RoleScene::role_animations`: an action added here is not found by a figure.
    Animations animations;

private:
    // Not owned, so the trace must outlive the object.
    Trace& trace_;
};

/// The backdrop of the character screen, and the maker of its figures. Those trace as `RoleModel.SetShape(1, 2)`.
class RoleScene final : public Service, public SceneObject {
public:
    explicit RoleScene(Client& client);

    /// Shared by all figures.
    Animations role_animations;
    // Total that the `Tick` calls of all figures have added.
    int64_t ticked_ms = 0;
};

class AvatarView final : public TService<IAvatarView> {
public:
    using TService::TService;

    void OnLoadingEnd() override { Record("OnLoadingEnd"); }
    IImage* GetRingImage() override { return ring_image; }
    void ToggleAvatars() override { Record("ToggleAvatars"); }
    void ToggleEquipment() override { Record("ToggleEquipment"); }
    // Only the call is traced; nothing is written to the dump.
    void DumpImages(IImageDump& /*dump*/) override { Record("DumpImages"); }

    // Not owned, and null until it is set.
    IImage* ring_image = nullptr;
};

class LoadPump final : public Service, public ILoadPump {
public:
    using Service::Service;

    // Counted instead of traced, so stepping leaves the trace unchanged.
    void Step() override { ++steps; }

    int steps = 0;
};

/// Traces `LoginPump.Update(elapsed)`.
class LoginPump final : public Service, public IUpdateAble {
public:
    using Service::Service;

    int Update(int32_t elapsed_ms) override {
        Record("Update", elapsed_ms);
        return 0;
    }
};

}  // namespace orvandel::host
