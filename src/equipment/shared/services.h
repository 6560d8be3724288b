#pragma once

#include <cstdint>

#include "framework/log.h"
#include "framework/ui.h"
#include "sdk/cell.h"
#include "sdk/ids/player_states.h"

namespace orvandel {
class IActorMgr;
class IActorStateSet;
class IContainerManager;
class IEffectMgr;
class IHaversack;
class IHostItem;
class IItemContainer;
class ILoginMgr;
class IRecordLoader;
class IResourceModule;
class IResourceMgr;
class ISafeLock;
class ITimeSource;
}  // namespace orvandel

namespace orvandel::equipment {

/// The services that a panel may need, to say which ones it cannot do without.
enum class Need : uint32_t {
    kScriptHost = 1u << 0,
    kMessages = 1u << 1,
    kNotices = 1u << 2,
    kHub = 1u << 3,
    kSender = 1u << 4,
    kActors = 1u << 5,
    kTables = 1u << 6,
    kEffects = 1u << 7,
    kSafeLock = 1u << 8,
    kRecordLoader = 1u << 9,
    kClock = 1u << 10,
    kDisplay = 1u << 11,
};

struct Needs {
    constexpr Needs(Need need) : bits(static_cast<uint32_t>(need)) {}
    constexpr explicit Needs(uint32_t all) : bits(all) {}
    constexpr bool Contains(Need need) const { return (bits & static_cast<uint32_t>(need)) != 0; }

    uint32_t bits;
};

constexpr Needs operator|(Needs a, Needs b) {
    return Needs(a.bits | b.bits);
}

constexpr Needs operator|(Need a, Need b) {
    return Needs(a) | Needs(b);
}

/// How a panel asks whether the player may take up its state.
enum class StateTest { kCanEnter, kIsAllowed };

/// What the panels bind when all modules exist. Any of them may be null, and every helper here then does nothing.
struct PanelServices {
    static PanelServices Bind(IClientKernel* kernel);

    /// Whether all that `needs` names is there.
    bool Has(Needs needs) const;

    IContainerManager* ItemSystem() const;
    /// The player's own container of that id.
    IItemContainer* Container(ContainerId container) const;
    IHostItem* ItemAt(Cell cell) const;

    /// The local player's states, or null.
    IActorStateSet* PlayerStates() const;
    /// Enters the state when the player may; false when the player may not, or there is no player.
    bool TryEnter(PlayerState state, StateTest test = StateTest::kCanEnter) const;
    void Leave(PlayerState state) const;

    /// Player messages, the text notices and the script host.
    Ui ui;
    IHaversack* hub = nullptr;
    /// The login manager, which sends every message.
    ILoginMgr* sender = nullptr;
    IActorMgr* actors = nullptr;
    IResourceMgr* tables = nullptr;
    IEffectMgr* effects = nullptr;
    ISafeLock* safe_lock = nullptr;
    IRecordLoader* record_loader = nullptr;
    ITimeSource* clock = nullptr;
    /// What images are made with.
    IResourceModule* display = nullptr;
};

}  // namespace orvandel::equipment
