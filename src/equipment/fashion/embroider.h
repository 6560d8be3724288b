#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "framework/images.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/records/instance.h"

namespace orvandel::equipment {

/// What the embroidery panel is doing: four modes opened at an NPC, three by using a material on a fashion.
enum class EmbroiderMode : int32_t {
    kClosed = -1,
    kSplit = 0,
    kOpenHole = 1,
    kEmbroider = 2,
    kClearHole = 3,
    kCutHole = 4,
    kRubbing = 5,
    kTransfer = 6,
};

/// The embroidery materials, by the subtype that each has.
enum class MaterialType : int32_t {
    kHoleOpener = 0,
    kClearer = 1,
    kThread = 2,
    kCutter = 3,
    kAttributeMaterial = 4,
};

/// How much of a fashion's time is left: a fashion without a limit is kUnlimited.
enum class FashionTime : int32_t { kUnknown = 0, kExpired = 1, kRunning = 2, kUnlimited = 3 };

/// The materials of one type in the bag: bound ones and unbound ones, with their summed counts.
struct MaterialSearch {
    bool has_bag = false;
    std::vector<int32_t> bound;
    std::vector<int32_t> unbound;
    int32_t bound_count = 0;
    int32_t unbound_count = 0;

    bool IsEmpty() const { return bound.empty() && unbound.empty(); }
    /// A bound material first. -1 when there is none.
    int32_t First() const;
    int32_t Count() const { return bound_count + unbound_count; }
};

/// The embroidered holes of a fashion, as its record gives them: at most three, up to the first one that is not 0 to 2.
struct EmbroideryHole {
    int index = 0;
    int state = 0;
    int attribute = 0;
    int value = 0;

    bool IsEmbroidered() const { return state == static_cast<int>(FashionHole::State::kEmbroidered); }
};
std::vector<EmbroideryHole> EmbroideryHolesOf(ItemInstanceRecord record);

bool IsFashion(IHostItem* item);
FashionTime FashionTimeOf(IHostItem* item);
/// "2天", "1小时", ... for the seconds that remain.
std::string RemainingTimeText(int32_t seconds);
/// The item that shows an embroidered attribute; 0 for an attribute that cannot be embroidered.
int32_t AttributeDisplayItem(int attribute);

/// Fashion embroidery. The panel works on the three embroidery holes of a fashion in cell 0: it splits the fashion,
/// opens, embroiders, clears and cuts holes, rubs an attribute material into one, or moves attributes between two
/// fashions.
class CEquipEmbroider final : public TPanel<CEquipEmbroider, IEquipEmbroider> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return mode_ != EmbroiderMode::kClosed; }

private:
    static constexpr size_t kCellEffects = 2;
    static constexpr int32_t kSplitService = 105;
    static constexpr int32_t kOpenHoleService = 106;
    static constexpr int32_t kEmbroiderService = 107;
    static constexpr int32_t kTransferService = 157;
    /// The panel's cells in container 7.
    static constexpr int32_t kFashionCell = 0;
    static constexpr int32_t kFirstHoleCell = 1;
    static constexpr int32_t kThreadCell = 4;
    static constexpr int32_t kClearerCell = 5;
    static constexpr int32_t kSplitMaterialCell = 6;
    static constexpr int32_t kLastCell = 6;
    /// The materials that opening a hole takes, by the hole.
    static constexpr int32_t kHoleMaterialCounts[] = {1, 2, 6};
    static constexpr bool IsInHoleRange(int32_t hole) { return hole >= 0 && hole < 3; }

    void OnAllModulesCreated();
    void OnShutdown();
    int OnNpcServiceOpen(const HostEvent& event);
    int OnEquipOpReply(const HostEvent& event);
    void OnContainerChanged();
    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    void OnPickEnded() { pick_action_ = kNoPick; }

    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);
    int OnCellState(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record);
    int OnCursorQuery(CursorRecord& record) const;
    int OnDialogAnswer(const DialogAnswer& answer);
    int OnCellTooltip(TipRequest& record) const;

    void LuaSetOpen(LuaCall& call);
    void LuaClearPanelSlot(LuaCall& call);
    void LuaReleaseFashion() { ReleaseFashion(); }
    int LuaGetHoleInfo(LuaCall& call) const;
    void LuaSetMode(LuaCall& call);
    int LuaGetHoleConstant(LuaCall& call) const;
    void LuaReleaseMaterial() { material_.Release(); }
    int LuaHasFashion(LuaCall& call) const { return call.Return(fashion_.IsSet() ? 1 : 0); }
    void LuaClearHoleSelection() { selection_ = {}; }
    int LuaGetSelectedHole(LuaCall& call) const;
    void LuaSetCellEffectFrames(LuaCall& call);
    int LuaIsMaterialFlagged(LuaCall& call) const;
    int LuaIsFashionFlagged(LuaCall& call) const;

    // The requests, one per Lua function.
    void LuaSendSplit();
    void LuaSendOpenHole(LuaCall& call);
    void LuaSendEmbroider(LuaCall& call);
    void LuaSendClearHole(LuaCall& call);
    void LuaSendCutHole(LuaCall& call);
    void LuaSendRubbing(LuaCall& call);
    void LuaSendSelectHole(LuaCall& call);
    void LuaSendConfirmHole(LuaCall& call);
    void LuaSendTransfer();

    /// Announces a mode that the panel takes up of its own.
    void EnterMode(EmbroiderMode mode);
    /// The fashion's holes as the reference in cell 0 sees them; none without a fashion.
    std::vector<EmbroideryHole> Holes() const;
    /// Takes the fashion from the bag by the rules of the current mode. `target` is the cell of container 48 in the
    /// transfer mode, -1 for a right-click.
    void PlaceFashion(int32_t bag_slot, int32_t target);
    void PlaceForSplit(IHostItem& fashion, int32_t bag_slot, FashionTime time);
    void PlaceForOpening(IHostItem& fashion, int32_t bag_slot, FashionTime time);
    void PlaceForEmbroidery(IHostItem& fashion, int32_t bag_slot, FashionTime time);
    void PlaceForTransfer(IHostItem& fashion, int32_t bag_slot, int32_t target, FashionTime time);
    /// A material used on a fashion in the bag, which opens the panel in the mode of the material.
    struct Pick {
        IHostItem* material;
        Cell material_cell;
        IHostItem* fashion;
        int32_t fashion_slot;
        FashionTime time;
    };
    int PickToClear(const Pick& pick);
    int PickToCut(const Pick& pick);
    int PickToRub(const Pick& pick);
    /// Takes up the material's mode with the fashion in cell 0 and the material's bag cell marked.
    void TakeUp(EmbroiderMode mode, const Pick& pick);
    /// Ends the pick that put a material to use.
    int EndPick();
    /// Puts the fashion's reference into cell 0 and marks its bag cell.
    void PutFashion(int32_t bag_slot);
    void ReleaseFashion();
    void RedrawHoles() const;
    void FillMaterialCells();
    /// Points cell 0 at the fashion again, which copies its new record.
    void RepointFashion() const;
    MaterialSearch SearchMaterials(MaterialType type, bool valid_only) const;
    /// The material of that type that a request takes; none, with `refusal` shown, when the bag has none.
    std::optional<int32_t> ChooseMaterial(MaterialType type, TextId refusal) const;
    /// The start of every hole request: the fashion and the hole. None without a fashion or with a hole out of range.
    std::optional<EquipOpRequest> HoleRequest(EquipOpCode code, LuaCall& call) const;
    ItemCellRef FashionRef() const { return BagCellRef(fashion_.Slot()); }
    void Show(TextId text) const { services_.ui.ShowMessage(text); }
    int Refuse(TextId text) const {
        Show(text);
        return kHandled;
    }

    static constexpr int32_t kNoPick = 3;

    EmbroiderMode mode_ = EmbroiderMode::kClosed;
    BagMark fashion_{services_};
    BagMark material_{services_};
    /// The hole that a two-step embroidery has chosen, and what the server offered for it.
    struct Selection {
        int32_t hole = -1;
        int32_t attribute = -1;
        int32_t value = -1;
    } selection_;
    int32_t pick_action_ = kNoPick;
    std::array<int32_t, kCellEffects> material_counts_{};
    std::array<int32_t, kCellEffects> effect_frames_{-1, -1};
    int32_t effect_frame_count_ = -1;
    uint32_t last_effect_tick_ = 0;
    OwnedImage effect_;
    EquipOpRequest pending_{EquipOpCode::kEmbroidOpenHole};
    PanelCells cells_{services_, ContainerId::kPanel};
};

}  // namespace orvandel::equipment
