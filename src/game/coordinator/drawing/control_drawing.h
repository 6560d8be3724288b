#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/module.h"
#include "sdk/geometry.h"

struct lua_State;

namespace orvandel {
class IActor;
class IImage;
class IItemIcons;
class IUiControl;
struct DrawRecord;
struct TipRequest;
namespace support {
class CVar;
}
}  // namespace orvandel

namespace orvandel::game {

class CMainspring;

/// What the coordinator draws into the UI's controls: the player's badge and preview, the team's and the target's
/// portraits, where the player is, the sound levels and the verification question. Beside them, the flag and value that
/// the UI keeps with a control, and the tooltip of the network status.
class ControlDrawing {
public:
    explicit ControlDrawing(CMainspring& coordinator) : coordinator_(coordinator) {}

    int OnDrawControl(const DrawRecord& record, IUiControl* control);
    int OnSaveUiRecord(lua_State& state, IUiControl* control);
    int OnLoadUiRecordFromLua(lua_State& state, IUiControl* control);
    int OnLoadUiRecordFromVariant(const support::CVar& variables, IUiControl* control);
    int OnNetStatusTooltip(TipRequest& request);

private:
    IItemIcons* Icons() const;
    IImage* Icon(int32_t kind, int32_t id, int32_t flag) const;
    IActor* Target();
    int DrawPlayerBadge(const Rect& rect);
    void DrawTeamMember(const Rect& rect, IUiControl* control);
    int DrawTargetPortrait(const Rect& rect);
    /// Another player with a head picture: its icon in an area that gives actors their own, else its badge.
    int DrawOtherPlayerPortrait(const Rect& rect, IActor& target, int32_t badge);
    /// Logs a player target without a head picture, once until another such target is logged.
    void ReportMissingBadge(IActor& target, int32_t badge);
    void DrawActorModel(const Rect& rect, IActor& actor);
    const std::string& MapName();
    int DrawLocation(const Rect& rect);
    void DrawTargetOfTarget(const Rect& rect);
    int DrawPlayerPreview(const Rect& rect);
    void DrawSoundLevel(const Rect& rect, bool first_group);

    CMainspring& coordinator_;
    std::string map_name_;
    int32_t map_name_for_ = 0;
    /// The last player whose portrait could not be drawn, so that each is logged once.
    uint64_t last_portrait_guid_ = 0;
    /// When the player's preview began its animation.
    std::optional<uint32_t> preview_start_;
};

}  // namespace orvandel::game
