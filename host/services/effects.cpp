/*
 * Creates effects, effect objects and sprites that write to the trace what is done to them.
 * Effects belong to the manager and are shared by file name, while effect objects and sprites
 * belong to the caller, who ends them with Release. The live counters show how many of those have
 * not been released.
 */
#include "host/services/effects.h"

#include "host/client.h"

namespace orvandel::host {
namespace {

class EffectObject final : public IEffectObject {
public:
    // Counts the new object and keeps a reference to the counter, which must outlive it.
    EffectObject(Trace& trace, int& live_objects, const char* file, Point position)
        : trace_(trace), live_objects_(++live_objects), file_(file), position_(position) {}

    void Advance(int32_t elapsed_ms) override { trace_.Record("Effect", "Advance", file_, elapsed_ms); }
    // Not traced by itself; the new position shows up in the next Draw.
    void SetPosition(Point position) override { position_ = position; }
    void SetScale(float scale) override { trace_.Record("Effect", "SetScale", file_, scale); }
    int32_t GetWidth() override { return kSize; }
    int32_t GetHeight() override { return kSize; }
    void Draw() override { trace_.Record("Effect", "Draw", file_, position_); }

    void Release() override {
        --live_objects_;
        delete this;
    }

private:
    static constexpr int32_t kSize = 64;

    Trace& trace_;
    int& live_objects_;
    std::string file_;
    Point position_;
};

}  // namespace

IEffect* EffectMgr::CreateEffect(const char* file, EffectPlay play, int32_t priority) {
    Record("CreateEffect", file, play, priority);
    // Asking again for the same file returns the same effect, whatever the play mode or priority.
    // The pointer stays good as more effects are added. A null file gives null, though the request
    // has been traced by then.
    return has_effects && file ? &effects_.try_emplace(file, client_.trace, file).first->second : nullptr;
}

IEffectObject* EffectMgr::CreateEffectObject(const char* file, Point position, int32_t priority, Color tint) {
    Record("CreateEffectObject", file, position, priority, Argb{tint});
    return has_effects && file ? new EffectObject(client_.trace, live_objects, file, position) : nullptr;
}

EffectHandle EffectMgr::StartEffect(IEffect* effect, Point position, bool on_top) {
    Record("StartEffect", effect ? effect->GetFile() : nullptr, position, on_top);
    // Handles count up from 0, so the first one is 0 and callers must compare with kNoEffect
    // rather than test for zero. A null effect uses up no handle.
    return effect ? next_handle_++ : kNoEffect;
}

ISprite* SpriteService::CreateSprite(const char* path, Color color, int32_t scale, int32_t layer, int32_t loops) {
    Record("CreateSprite", path, color, scale, layer, loops);
    ++live_sprites;
    // The temporary string gives the path a terminating zero and lives until the constructor has
    // copied it.
    return new Sprite(*this, std::string(TextOrEmpty(path)).c_str());
}

void SpriteService::Sprite::SetParam(int32_t value) {
    owner_.client_.trace.Record("Sprite", "SetParam", path_, value);
}

void SpriteService::Sprite::Draw(Point position) {
    owner_.client_.trace.Record("Sprite", "Draw", path_, position);
}

void SpriteService::Sprite::Release() {
    // The count must go down before the delete, because `owner_` is a member of the object being
    // destroyed.
    --owner_.live_sprites;
    delete this;
}

}  // namespace orvandel::host
