#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/cell.h"
#include "sdk/geometry.h"

namespace orvandel {
class IActorMgr;
class IModule;
}  // namespace orvandel

namespace orvandel::inventory {

struct Services;

/// What the second byte of a shortcut request says of its id.
enum class ShortcutSource : uint8_t {
    kBagItem = 1,
    kSkill = 10,
    /// A value that the shortcut-bar service holds.
    kBarValue = 41,
    /// An item dragged from the mounts.
    kDraggedMount = 46,
};

/// The arguments of the cast requests, which travel as they are given.
struct CastArguments {
    int32_t skill_id = 0;
    int32_t container = 0;
    int32_t slot = 0;
    int32_t page = 0;
    uint16_t value = 0;
};

/// The use of two items first asks the actor manager about the player; the plain use and the use check both do.
void NoteCheckedItemUse(IActorMgr* actors, int32_t item_id);

/// Builds and sends every request of the hub. None waits for an answer, and none leaves without its way out: the
/// message sender, the item lock or the network engine. A request that would name a cell the server cannot read (a
/// negative slot, a code above 255) or move fewer than one unit is not sent.
class ItemRequests {
public:
    /// Where a drop leaves the place to the server.
    static constexpr Point kAnyPlace{-1, -1};
    /// The page of a cell that has none.
    static constexpr int32_t kNoPage = -1;

    /// `hub` raises the cast notice.
    ItemRequests(IModule& hub, const Services& services) : hub_(hub), services_(services) {}

    void SendZero(int32_t value) const;

    // The use of an item. The plain and value forms first ask whether the player may use items now.
    /// Whether it left.
    bool SendPlainUse(Cell cell, int32_t page, int32_t mode) const;
    void SendUseWithValue(Cell cell, int32_t value) const;
    void SendUseOnCell(Cell source, Cell target, int32_t target_page) const;
    void SendUseOnMount(Cell source, Cell target, int32_t target_page) const;
    /// Starts the item's cast: it tells the actor manager and raises the cast notice first.
    void SendItemCastWithNotice(const CastArguments& cast) const;
    void SendItemCast(const CastArguments& cast) const;
    /// The same for a skill without an item, as messages of their own.
    void SendSkillCastWithNotice(int32_t skill_id) const;
    void SendSkillCast(int32_t skill_id) const;

    // Moves between cells, the world and the body.
    void SendDrop(Cell cell, int32_t page, int32_t count, Point place) const;
    void SendEquip(Cell cell, int32_t position) const;
    void SendUnequip(Cell destination, int32_t position) const;
    /// Sends nothing for a move onto its own cell.
    void SendMove(Cell source, Cell target, int32_t count) const;

    // The shortcut bar.
    /// The source's kind follows from its container; a page argument of 100 sends the container as it is.
    void SendSetShortcut(int32_t page_argument, ContainerId source, int32_t bar_slot, int32_t id) const;
    void SendSetShortcut(ShortcutSource source, int32_t bar_slot, int32_t id) const;
    void SendClearShortcut(int32_t bar_slot) const;
    void SendMoveShortcut(int32_t from_slot, int32_t to_slot) const;

    // Locks, expiry and purchases.
    void SendReportExpired(Cell cell, int32_t page) const;
    void SendTimeLock(Cell cell) const;
    void SendTimeUnlock(Cell cell) const;
    void SendBuyGodSkillBagCells(int32_t count) const;
    void SendBuyBagSlots(int32_t count) const;
    /// The second kind of slots goes without the lock.
    void SendBuySecondSlots(int32_t count) const;
    void SendBuyPortableStorage(int32_t amount) const;

    // The other messages.
    /// Tells the server that the player leaves the cast for a use.
    void SendCastBreak() const;
    void SendNameCheck(std::string_view name) const;
    /// Gives the checked name to the item in that bag slot.
    void SendRename(int32_t bag_slot, std::string_view name) const;
    void SendLevelBoundUse() const;
    void SendServiceItem(int32_t npc_id, int32_t bag_slot) const;

    /// Whether the player may use an item now; shows why not. Every plain use asks it before it builds its body.
    bool PassesUsePreamble(Cell cell) const;

private:
    void SendLockRequest(uint8_t sub_command, Cell cell) const;
    void SendUseOnTarget(uint8_t sub_command, Cell source, Cell target, int32_t target_page) const;
    void SendCast(const CastArguments& cast, uint8_t mode) const;
    int32_t AdvanceCastCounters(int32_t skill_id, bool announce) const;

    IModule& hub_;
    const Services& services_;
};

}  // namespace orvandel::inventory
