#pragma once

#include "inventory/hub/hub_module.h"
#include "sdk/event.h"

namespace orvandel::inventory {

class EquipmentSkills;
class ItemMoves;
class ItemRequests;
class UseOutlets;
struct HubState;
struct Services;

/// The client's notices, the answers to the hub's questions and the keys that the hub listens to.
class HubEvents {
public:
    struct Parts {
        HubModule& hub;
        const Services& services;
        HubState& state;
        const ItemRequests& requests;
        const ItemMoves& moves;
        const EquipmentSkills& skills;
        UseOutlets& use;
    };

    explicit HubEvents(const Parts& parts) : parts_(parts) {}

    int OnDialogNotice(const HostEvent& event) const;
    int OnEquipConfirmed(const HostEvent& event) const;
    int OnGroundClick(const HostEvent& event) const;
    int OnKeyDown(const HostEvent& event) const;
    int OnItemExpired(const HostEvent& event) const;
    int OnUseItemEvent(const HostEvent& event) const;
    int OnPlayerDataReady() const;
    int OnMessageBoxAnswer(const HostEvent& event) const;
    int OnItemValuesChanged() const;
    int OnMessage123(const HostEvent& event) const;
    int OnSafeLockEvent(const HostEvent& event) const;
    int OnLockConfirmAnswer(const HostEvent& event) const;
    int OnNpcServiceOpen(const HostEvent& event) const;
    int OnUiNotice1816(const HostEvent& event) const;

private:
    // The answers to the hub's questions, one for each question.
    int AnswerBindOnEquip(bool yes) const;
    int AnswerUseWithValue(bool yes) const;
    int AnswerReservedUse(int32_t dialog, bool yes) const;
    /// The question that a bag item's use asked, which has no fixed dialog of its own.
    int AnswerBagUse(int32_t dialog, bool yes) const;

    void BindPlayerSkills() const;
    /// The shortcut cell of a key, or -1.
    int32_t HotkeyCell(int32_t key) const;
    bool IsTyping() const;

    Parts parts_;
};

}  // namespace orvandel::inventory
