/*
 * Implements the figure that stands in a scene and the scene's own traced setters. Creating a
 * `RoleScene` registers a factory with the client's manager, and each figure that the factory
 * makes keeps a reference to that scene. Figures take their animations from the scene and add
 * their elapsed time to it, so the scene must outlive them.
 */
#include "host/services/scene.h"

#include "host/client.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

// Gives null for an action without an animation. The pointer stays valid while other actions are
// added, since a map does not move its elements.
ISequence* FindAnimation(Animations& animations, int32_t action) {
    const auto found = animations.find(action);
    return found == animations.end() ? nullptr : &found->second;
}

class RoleModel final : public TService<IRoleModel> {
public:
    RoleModel(Client& client, RoleScene& scene) : TService(client), scene_(scene) {
        // The factory does nothing but construct, so the figure is initialised and named here.
        Init(&client.kernel, &client.manager);
        SetName("RoleModel");
    }

    void SetShape(int32_t gender, int32_t profession) override { Record("SetShape", gender, profession); }
    void ClearItems(int32_t flags) override { Record("ClearItems", flags); }
    // Not traced but summed over all figures: two figures that each tick 16 ms add 32.
    void Tick(int32_t elapsed_ms) override { scene_.ticked_ms += elapsed_ms; }
    void SetPosition(Point position) override { Record("SetPosition", position); }
    void SetRotation(float degrees) override { Record("SetRotation", degrees); }
    void SetPose(const Pose& pose) override { Record("SetPose", pose.action, pose.frame, pose.degrees); }

    void AttachItem(ByteView record, int32_t profession, int32_t gender, int32_t value) override {
        // Of the record, only the integer at its start is traced, and nothing is kept.
        Record("AttachItem", record.I32(0), profession, gender, value);
    }

    void PlayAction(int32_t action, int32_t first_frame, int32_t times) override {
        Record("PlayAction", action, first_frame, times);
    }

    ISequence* GetAnimation(int32_t action, int32_t /*direction*/) override {
        // Every figure gets the same object for an action, so a change made through one figure is
        // seen by the others.
        return FindAnimation(scene_.role_animations, action);
    }

private:
    RoleScene& scene_;
};

}  // namespace

void SceneObject::SetResourceModule(IResourceModule* resources) {
    trace_.Record("Scene", "SetResourceModule", resources);
}

void SceneObject::SetPosition(Point new_position) {
    trace_.Record("Scene", "SetPosition", new_position);
    position = new_position;
}

void SceneObject::SetRotation(float degrees) {
    trace_.Record("Scene", "SetRotation", degrees);
    rotation = degrees;
}

ISequence* SceneObject::GetSequence(int32_t action, int32_t /*direction*/) {
    return FindAnimation(animations, action);
}

void SceneObject::DrawFrame(const Pose& pose) {
    trace_.Record("Scene", "DrawFrame", pose.action, pose.frame, pose.degrees);
}

RoleScene::RoleScene(Client& client) : Service(client), SceneObject(client.trace) {
    // Captures `this`, so the manager must not use the factory after the scene is gone. Each call
    // makes a new figure and hands over a raw pointer, which this scene does not keep.
    client.manager.AddType(keys::kRoleModel.text, [this] { return new RoleModel(client_, *this); });
}

}  // namespace orvandel::host
