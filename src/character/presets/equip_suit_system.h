#pragma once

#include <array>
#include <optional>
#include <vector>

#include "character/presets/suit_presets.h"
#include "framework/images.h"
#include "framework/module.h"
#include "framework/owned.h"
#include "framework/ui.h"
#include "sdk/cell.h"
#include "sdk/client/sprites.h"
#include "sdk/modules/equip_suit_system.h"

namespace orvandel {
class IActor;
class IActorMgr;
class IActorModel;
class IAvatarView;
class IContainerManager;
class IEquipOther;
class IFrameOffset;
class IHaversack;
class IHostItem;
class IItemContainer;
class INetEngine;
class IResourceMgr;
class IResourceModule;
class ISpriteService;
class ISync;
class IUiControl;
struct CellDrawRecord;
struct CellMoveRecord;
struct CellRecord;
struct DrawRecord;
struct TipRequest;
}  // namespace orvandel

namespace orvandel::character {

/// The five equipment presets: saved on the server, shown on a preview of the player's figure, named, bound to the
/// shortcut bar and put on at once. The preview container holds copies of the items, one cell for each position.
class CEquipSuitSystem final : public TModule<CEquipSuitSystem, IEquipSuitSystem> {
public:
    static constexpr int kPresets = 5;

    static EventMapDesc EventMap();

    bool HasItemById(uint64_t guid) override;
    bool FindItemById(uint64_t guid, ContainerId* container, int32_t* owner, int32_t* slot,
                      bool search_equipment) override;
    int FindPresetByKey(int key) const override;
    void SetPresetKey(int key, int index) override;
    int GetOptionFlag() const override { return option_flag_ ? 1 : 0; }
    int GetItemCheckResult() const override { return placement_.check_result; }
    int EquipPresetByKey(int key) override;
    int SendItemCheck() override;
    void RefreshPresets(uint8_t index) override;
    int SetPreviewParam(int value) override;

private:
    struct Services {
        Ui ui;
        INetEngine* net = nullptr;
        IResourceModule* display = nullptr;
        IActorMgr* actors = nullptr;
        IHaversack* hub = nullptr;
        IContainerManager* item_system = nullptr;
        ISync* time = nullptr;
        IEquipOther* placement_check = nullptr;
        ISpriteService* sprites = nullptr;
        IFrameOffset* frame_offset = nullptr;
        IAvatarView* avatar_view = nullptr;
        IResourceMgr* tables = nullptr;
    };

    /// A bag item that waits to be placed in the preview, perhaps for the server to bind it first.
    struct Placement {
        int check_result = 0;
        int32_t source_code = 1;
        int32_t bag_slot = -1;
        ContainerId target = {};
        int32_t position = -1;
    };

    /// The figure on which the preview shows.
    struct Avatar {
        int32_t id = 0;
        IActor* actor = nullptr;
        IActorModel* model = nullptr;
    };

    void OnAllModulesCreated();
    void OnShutdown();
    int OnItemReply(const HostEvent& event);
    int OnForgetAvatar();
    int OnEquipOpReply(const HostEvent& event);
    int OnContainerChanged();
    int OnItemExpired(const HostEvent& event);

    int OnCellMove(CellMoveRecord& record);
    int OnCellUse(CellRecord& record);
    int OnCellPress(CellRecord& record);
    int OnCellState(TipRequest& record);
    int OnCellDraw(CellDrawRecord& record);
    int OnTooltip(TipRequest& record);
    int OnDrawPreview(DrawRecord& record, IUiControl* control);

    void LuaSetOption(LuaCall& call);
    void LuaSelectPreset(LuaCall& call);
    void LuaSaveAndEquipPreset();
    void LuaSavePreset();
    void LuaCopyEquipmentToPreview();
    void LuaClearPreview();
    void LuaRenamePreset(LuaCall& call);
    void LuaSetPreviewAngle(LuaCall& call);
    void LuaSelectAndEquipPreset(LuaCall& call);

    IItemContainer* Container(ContainerId id) const;
    IItemContainer* Preview() const;
    /// Makes the preset current and shows it.
    void Select(int index);
    void SendSave(int index);
    void SendRename(int index);
    void Equip(int index);
    void StorePreview(int index);
    void LoadPreview(int index);
    void CopyIntoPreview(int32_t position, IHostItem& item);
    void RefreshPreview();
    void RefreshPreviewCell(int32_t position);
    void ClearPreviewCell(int32_t position);
    void PlaceBagItem(int32_t bag_slot, int32_t source, ContainerId target, int32_t position);
    void SendPacket(WritableBytes packet) const;
    void RefreshAvatar();
    /// The preset that a cell shows: a preset-bar cell, or a shortcut bound to one. -1 for none.
    int PresetShownIn(Cell cell) const;

    Services services_;
    std::array<SuitPreset, kPresets> presets_;
    int current_ = 0;
    std::array<char, SuitPreset::kNameSize> rename_buffer_{};
    /// The preset that the last rename asked for, which the reply names.
    int renamed_ = 0;
    bool option_flag_ = false;
    Placement placement_;
    int preview_angle_ = 90;
    Avatar avatar_;
    std::vector<uint8_t> packet_;
    Owned<ISprite> selection_frame_;
    OwnedImage label_;
};

}  // namespace orvandel::character
