#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

enum class ContainerId : int32_t;

/// The five saved equipment presets. A preset's key is the shortcut-bar slot that it is bound to.
class IEquipSuitSystem : public IModule, public IEventListener {
public:
    static constexpr int kNoPreset = -1;

    /// Whether the player wears that item or has it in the bag.
    virtual bool HasItemById(uint64_t guid) = 0;
    virtual bool FindItemById(uint64_t guid, ContainerId* container, int32_t* owner, int32_t* slot,
                              bool search_equipment) = 0;
    virtual int FindPresetByKey(int key) const = 0;
    /// `kNoPreset` frees the key.
    virtual void SetPresetKey(int key, int index) = 0;
    /// 1 while the preset panel takes the items that the player uses.
    virtual int GetOptionFlag() const = 0;
    virtual int GetItemCheckResult() const = 0;
    virtual int EquipPresetByKey(int key) = 0;
    /// Asks the server to bind the item that waits to be placed in a preset.
    virtual int SendItemCheck() = 0;
    /// Shows a preset on the preview avatar.
    virtual void RefreshPresets(uint8_t index) = 0;

    /// Destroys the module, and frees its memory too when bit 0 of `flags` is set. Gives the module's address. One
    /// more operation follows it.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

    /// Passes the value to the preset bar's selection frame. Gives 1.
    virtual int SetPreviewParam(int value) = 0;

protected:
    ~IEquipSuitSystem() = default;
};

}  // namespace orvandel
