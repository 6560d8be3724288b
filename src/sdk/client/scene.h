#pragma once

#include "sdk/bytes.h"
#include "sdk/geometry.h"
#include "sdk/module.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IImage;
class IImageDump;
class IModule;
class IResourceModule;
class ISequence;

/// One frame of one of a figure's animations, seen from one side.
struct Pose {
    static constexpr int32_t kNoFrame = -1;

    int32_t action = 0;
    int32_t frame = 0;
    float degrees = 0;
};

/// Something that stands in the scene: an actor's figure, or the backdrop of the character screen.
class ISceneObject {
public:
    virtual void AttachModule(IModule* view) = 0;
    virtual void SetResourceModule(IResourceModule* resources) = 0;
    virtual void Reset(int32_t mode, int32_t flags) = 0;

    Point GetPosition() {
        Point result;
        GetPositionInto(result);
        return result;
    }
    virtual void GetPositionInto(Point& result) = 0;
    virtual void SetPosition(Point position) = 0;
    virtual float GetRotation() = 0;
    virtual void SetRotation(float degrees) = 0;
    virtual int32_t GetHeight() = 0;
    /// The box around the standing figure, measured from its position.
    Rect GetBounds() {
        Rect result;
        GetBoundsInto(result);
        return result;
    }
    virtual void GetBoundsInto(Rect& result) = 0;
    virtual int32_t GetTopOffset() = 0;
    /// Switched off while the figure is drawn somewhere other than in the world.
    virtual void SetNormalMode(bool on) = 0;

    virtual bool HasAnimation(int32_t action) = 0;
    virtual int32_t GetFrameSet() = 0;
    /// Null when the figure has no such animation.
    virtual ISequence* GetSequence(int32_t action, int32_t direction = 0) = 0;
    virtual void DrawFrame(const Pose& pose) = 0;

protected:
    ~ISceneObject() = default;
};

/// A character's figure outside the world. The module manager creates it, and takes it back.
class IRoleModel : public IModule {
public:
    virtual void SetShape(int32_t gender, int32_t profession) = 0;
    virtual void ClearItems(int32_t flags = 0) = 0;
    /// `record` is the item's row of the item model table.
    virtual void AttachItem(ByteView record, int32_t profession, int32_t gender, int32_t value) = 0;
    virtual void Tick(int32_t elapsed_ms) = 0;

    virtual void SetPosition(Point position) = 0;
    virtual void SetRotation(float degrees) = 0;
    virtual void PlayAction(int32_t action, int32_t first_frame, int32_t times) = 0;
    /// Null when the figure has no such animation.
    virtual ISequence* GetAnimation(int32_t action, int32_t direction = 0) = 0;
    /// Draws the figure.
    virtual void SetPose(const Pose& pose) = 0;

protected:
    ~IRoleModel() = default;
};

/// Draws the actors' figures.
class IAvatarView : public IModule {
public:
    virtual void OnLoadingEnd() = 0;
    /// The ring under a figure's feet, or null.
    virtual IImage* GetRingImage() = 0;
    virtual void ToggleAvatars() = 0;
    virtual void ToggleEquipment() = 0;
    virtual void DumpImages(IImageDump& dump) = 0;

protected:
    ~IAvatarView() = default;
};

/// Works off the engine's queue of resources to load.
class ILoadPump {
public:
    virtual void Step() = 0;

protected:
    ~ILoadPump() = default;
};

}  // namespace orvandel
