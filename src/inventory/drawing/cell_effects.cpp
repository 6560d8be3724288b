/*
 * Keeps the looping effects shown over item cells, plays one-off gain effects and draws the cursor
 * for aiming at the ground. LoadItemEffectTable fills a map from item id to effect id, and
 * ShowItemEffect consults it through StartItemEffect the first time an item is drawn. The
 * resulting handle is stored twice: on the host item, so that later frames skip the lookup, and in
 * the map, so that StopItemEffects can end the loop. The targeting cursor has to be created before
 * it can be advanced or drawn, and both calls do nothing without it.
 */
#include "inventory/drawing/cell_effects.h"

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/tables.h"
#include "inventory/hub/services.h"
#include "sdk/client/input_state.h"
#include "sdk/client/item_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/viewport.h"

namespace orvandel::inventory {
namespace {

/// What a host item keeps in place of a handle.
constexpr int32_t kNotLookedUp = -1;
// Kept apart from kNotLookedUp so that an item without an effect is looked up once and not in
// every frame.
constexpr int32_t kHasNoEffect = -2;

constexpr int32_t kCursorPriority = 100;
constexpr int32_t kItemPriority = 80;
constexpr Point kGainOffset{120, 0};
constexpr int32_t kTargetingWidth = 300;
/// The circle on the ground is seen at an angle.
constexpr double kTargetingFlattening = 0.9;

class ItemEffectRow {
public:
    explicit ItemEffectRow(ByteView bytes) : bytes_(bytes) {}

    explicit operator bool() const { return static_cast<bool>(bytes_); }
    int32_t ItemId() const { return bytes_.I32(0); }
    int32_t EffectId() const { return bytes_.I32(4); }

private:
    ByteView bytes_;
};

// The id splits into a group and a number within it: 1200345 gives 12 and 345, hence
// "TX12_00345.eff".
std::string EffectFileName(int32_t effect_id) {
    constexpr int32_t kEffectsPerGroup = 100'000;
    return Format("TX%02d_%05d.eff", effect_id / kEffectsPerGroup, effect_id % kEffectsPerGroup);
}

}  // namespace

void CellEffects::CreateCursorEffects() {
    IEffectMgr* effects = services_.effects;
    if (!effects) return;
    targeting_cursor_.reset(effects->CreateEffectObject("TX00_00100.eff"_hidden, {}, kCursorPriority, colors::kWhite));
    // The manager keeps it, so that the first click on the ground need not load it.
    effects->CreateEffect("TX00_00101.eff"_hidden, EffectPlay::kLoop, kCursorPriority);
}

void CellEffects::LoadItemEffectTable() {
    const LoadedTable table(services_.record_loader, "ResBin\\Vorn\\drav_item_effect.bin");
    for (int32_t i = 0; i < table.GetRowCount(); ++i) {
        // Rows that read as empty are skipped. If an item id occurs twice, the later row replaces
        // the earlier one.
        if (const ItemEffectRow row{table.GetRow(i)}) item_effects_[row.ItemId()] = {row.EffectId()};
    }
}

void CellEffects::StopItemEffects() {
    for (auto& [item_id, effect] : item_effects_) {
        // A handle reaches zero or more only after StartAtScreenCenter has found an effect
        // manager.
        if (effect.handle >= 0) services_.effects->StopEffect(effect.handle);
        effect.handle = kNoEffect;
    }
}

void CellEffects::ShowItemEffect(IHostItem& item, const Rect& cell) {
    if (item.GetCellEffect() == kNotLookedUp) {
        const EffectHandle started = StartItemEffect(item.GetId());
        item.SetCellEffect(started >= 0 ? started : kHasNoEffect);
    }
    const EffectHandle handle = item.GetCellEffect();
    if (handle >= 0 && services_.effects) services_.effects->MoveEffect(handle, cell.Center());
}

EffectHandle CellEffects::StartItemEffect(int32_t item_id) {
    const auto found = item_effects_.find(item_id);
    if (found == item_effects_.end()) return kNoEffect;
    // The screen's center is only a starting place: ShowItemEffect moves the effect to the cell in
    // the same call, and again at each later drawing.
    const EffectHandle handle = StartAtScreenCenter(found->second.effect_id, EffectPlay::kLoop, {});
    if (handle >= 0) found->second.handle = handle;
    return handle;
}

void CellEffects::PlayGainEffect(int32_t effect_id) const {
    StartAtScreenCenter(effect_id, EffectPlay::kOnce, kGainOffset);
}

EffectHandle CellEffects::StartAtScreenCenter(int32_t effect_id, EffectPlay play, Point offset) const {
    if (!services_.effects) return kNoEffect;
    IEffect* effect = services_.effects->CreateEffect(EffectFileName(effect_id).c_str(), play, kItemPriority);
    if (!effect || !services_.display) return kNoEffect;
    const Rect screen{0, 0, services_.display->GetScreenWidth(), services_.display->GetScreenHeight()};
    return services_.effects->StartEffect(effect, screen.Center() + offset, play == EffectPlay::kOnce);
}

void CellEffects::AdvanceTargetingCursor(int32_t elapsed_ms) const {
    if (targeting_cursor_) targeting_cursor_->Advance(elapsed_ms);
}

void CellEffects::DrawTargetingCursor() const {
    if (!targeting_cursor_ || !services_.viewport || !services_.input || !services_.display) return;
    const int32_t width = targeting_cursor_->GetWidth();
    if (width <= 0) return;

    // The image is scaled to a width of 300, and its height is also flattened. An image of 600 by
    // 400 gets scale 0.5 and a half height of 400 * 0.9 * 0.5 / 2 = 90, so its corner lies 150
    // left of the mouse and 90 above it. The check above keeps a width of zero out of this
    // division.
    const double scale = static_cast<double>(kTargetingWidth) / width;
    const auto half_height = Saturate<int32_t>(targeting_cursor_->GetHeight() * kTargetingFlattening * scale / 2);
    const Point corner = services_.input->GetCursorPos() + Point{-kTargetingWidth / 2, -half_height};
    targeting_cursor_->SetScale(static_cast<float>(scale));
    targeting_cursor_->SetPosition(corner + services_.viewport->GetOrigin());
    targeting_cursor_->Draw();
}

}  // namespace orvandel::inventory
