#pragma once

#include <cstdint>

#include "sdk/bytes.h"
#include "sdk/module.h"

// The enhancement panels of the library Forgeworks.
namespace orvandel {

/// Attribute repair.
class IEquipAttrRepair : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipAttrRepair() = default;
};

/// Gem inlay.
class IEquipBeset : public IModule, public IEventListener {
public:
    virtual void OpenPanel() = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipBeset() = default;
};

/// Card composition.
class IEquipCardCompose : public IModule, public IEventListener {
public:
    virtual void OpenPanel(int mode) = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipCardCompose() = default;
};

/// Card decomposition.
class IEquipCardDecompose : public IModule, public IEventListener {
public:
    virtual void OpenPanel() = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipCardDecompose() = default;
};

/// Fashion embroidery.
class IEquipEmbroider : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipEmbroider() = default;
};

/// Blessed casting.
class IEquipGodBlessCast : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipGodBlessCast() = default;
};

/// The equipment lock. It opens through the use of an item, so `OpenPanel` does nothing.
class IEquipLock : public IModule, public IEventListener {
public:
    virtual void OpenPanel() = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipLock() = default;
};

/// Attribute transfer.
class IEquipAttrMerge : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipAttrMerge() = default;
};

/// Wash and raise.
class IEquipRaise : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipRaise() = default;
};

/// Refining, by hand or automatic.
class IEquipRefine : public IModule, public IEventListener {
public:
    virtual void OpenPanel(int family_mode) = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipRefine() = default;
};

/// Splitting equipment into materials.
class IEquipSplit : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipSplit() = default;
};

/// The upgrade of an equipment skill.
class IEquipUpdateSkill : public IModule, public IEventListener {
public:
    virtual void OpenPanel() = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipUpdateSkill() = default;
};

/// Xianli wash and stack.
class IEquipXianli : public IModule, public IEventListener {
public:
    virtual void OpenWashPanel() = 0;
    virtual void OpenStackPanel() = 0;
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IEquipXianli() = default;
};

/// Taking stones out of equipment.
class IStoneSplit : public IModule, public IEventListener {
public:
    virtual bool IsPanelOpen() const = 0;

protected:
    ~IStoneSplit() = default;
};

/// Exchanging equipment by recipe.
class IEquipExchange : public IModule, public IEventListener {
public:
    /// Both give the recipe's table row, or a null view.
    virtual ByteView FindRecipeById(int32_t item_id) const = 0;
    virtual ByteView FindRecipeByCard(int32_t card_id) const = 0;
    virtual int32_t GetChosenCardId() const = 0;

protected:
    ~IEquipExchange() = default;
};

}  // namespace orvandel
