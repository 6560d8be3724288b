/*
 * Answers questions about pets, mounts, trumps and territory animals from public fields that are
 * filled in from outside, without computing game rules. Getters mostly hand back a field as it
 * stands, while calls that deliver a record block are only traced and change no field. Where an
 * Into method has a by-value twin, the Into method is the interface's entry and just stores the
 * twin's result. Views and pointers returned here refer to the fields themselves, so they last
 * only as long as the object and the data behind them.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/service.h"
#include "sdk/client/actors.h"
#include "sdk/client/companions.h"

// Texts are GBK. A record block is traced by its first four bytes.
namespace orvandel::host {

// A plain value held inside PetSystem's map. It has no access to the trace, so reading it leaves
// no record.
class Pet final : public IPet {
public:
    uint64_t GetGuid() override { return guid; }
    int32_t GetLevel() override { return level; }
    // Only the level is backed by data. With level 12, kLevel gives 12 and any other attribute
    // gives 0.
    int32_t GetAttribute(ActorAttribute attribute) override { return attribute == ActorAttribute::kLevel ? level : 0; }
    void GetInfoInto(ByteView& result) override { result = GetInfo(); }
    // A view of `info`, not a copy. Resizing or reassigning `info` can leave an earlier view
    // dangling.
    ByteView GetInfo() { return {info.data(), info.size()}; }

    uint64_t guid = 0;
    int32_t level = 1;
    std::vector<uint8_t> info;
};

class PetSystem final : public TService<IPetSystem> {
public:
    using TService::TService;

    // The current pet and the summoned pet are the same one here: both look up `summoned_index`.
    IPet* GetCurrentPet() override { return GetPet(summoned_index); }
    IPet* GetSummonedPet() override { return GetPet(summoned_index); }
    // The contains check comes first because operator[] would otherwise create a pet for an
    // unknown index. The pointer stays good while the entry exists, since a std::map does not move
    // its elements when others are added.
    IPet* GetPet(int32_t index) override { return pets.contains(index) ? &pets[index] : nullptr; }
    IHostItem* GetPetEquipItem(int32_t index, int32_t slot) override { return ValueOr(equipment, {index, slot}); }
    void GetGrowthMaximaInto(ByteView a0, int32_t a1, PetGrowthMaxima& result) override {
        result = GetGrowthMaxima(a0, a1);
    }
    // Returns the same maxima whatever the row or level. Only the level reaches the trace, and
    // under this name even when the call came through GetGrowthMaximaInto.
    PetGrowthMaxima GetGrowthMaxima(ByteView /*pet_row*/, int32_t growth_level) {
        Record("GetGrowthMaxima", growth_level);
        return growth_maxima;
    }
    void GetPetStatsInto(ByteView a0, PetStats& result) override { result = GetPetStats(a0); }
    PetStats GetPetStats(ByteView /*instance_record*/) { return stats; }
    void TakeRecordBlock(ByteView block) override { Record("TakeRecordBlock", block.Sub(0, 4)); }

    std::map<int32_t, Pet> pets;
    // A key into `pets`, not a position. While `pets` has no entry for it, there is no current pet
    // and the getters return null.
    int32_t summoned_index = 0;
    /// By the pet's index and the slot. The items belong to whoever put them here.
    std::map<std::pair<int32_t, int32_t>, IHostItem*> equipment;
    PetGrowthMaxima growth_maxima;
    PetStats stats;
};

class PetRebirth final : public Service, public IPetRebirth {
public:
    using Service::Service;

    // An unknown key gets an empty text, never null, because operator[] adds the entry. So asking
    // also makes `texts` grow. The pointer holds until that text is changed or removed.
    const char* GetRebirthText(int32_t rebirth_key) override { return texts[rebirth_key].c_str(); }

    std::map<int32_t, std::string> texts;
};

class PetEquipLogic final : public Service, public IPetEquipLogic {
public:
    using Service::Service;

    bool IsOpen() override { return open; }
    int32_t GetCurrentPage() override { return page; }

    bool open = false;
    int32_t page = 0;
};

class RideSystem final : public Service, public IRideSystem, public IEngagedItem {
public:
    using Service::Service;

    bool IsBusy() override { return busy; }
    // Compares against a single cell, so at most one distinct cell is locked at a time. Setting
    // another replaces it.
    bool IsCellLocked(Cell cell) override { return cell == locked_cell; }
    IHostItem* GetMountItem(int32_t slot) override { return ValueOr(mount_items, slot); }
    int32_t GetState() override { return ride_state; }
    uint64_t GetItemGuid() override { return mount_guid; }

    bool busy = false;
    Cell locked_cell{ContainerId::kNone, kNoSlot};
    /// The items belong to whoever put them here.
    std::map<int32_t, IHostItem*> mount_items;
    int32_t ride_state = 0;
    uint64_t mount_guid = 0;
};

class BattleRideSystem final : public Service, public IBattleRideSystem {
public:
    using Service::Service;

    void TakeRecordBlock(ByteView block) override { Record("TakeRecordBlock", block.Sub(0, 4)); }
};

class TrumpSystem final : public Service, public ITrumpSystem {
public:
    using Service::Service;

    bool IsBusy() override { return busy; }
    int32_t GetContainerOwner() override { return container_owner; }
    int32_t GetCurrentValue() override { return current_value; }
    void TakeRecordBlock(ByteView block) override { Record("TakeRecordBlock", block.Sub(0, 4)); }
    // The head and body are the same for whichever item is asked about. Passing the size spares
    // Append from having to look for the end of the text.
    void WriteTipHead(ITextOut& text, IHostItem* /*item*/) override { text.Append(tip_head.data(), tip_head.size()); }
    void WriteTipBody(ITextOut& text, IHostItem* /*item*/) override { text.Append(tip_body.data(), tip_body.size()); }

    bool busy = false;
    int32_t container_owner = 0;
    int32_t current_value = 0;
    std::string tip_head;
    std::string tip_body;
};

class TerritoryAnimal final : public Service, public ITerritoryAnimal {
public:
    using Service::Service;

    void WriteTipHead(ITextOut& text, ByteView /*definition*/, IHostItem* /*item*/) override {
        text.Append(tip_head.data(), tip_head.size());
    }
    void WriteTipTail(ITextOut& text, IHostItem* /*item*/) override { text.Append(tip_tail.data(), tip_tail.size()); }
    void GetGridInto(IHostItem* a0, AnimalGrid& result) override { result = GetGrid(a0); }
    // One grid serves all items, so a test that needs another grid must change `grid` between
    // calls.
    AnimalGrid GetGrid(IHostItem* /*item*/) { return grid; }

    std::string tip_head;
    std::string tip_tail;
    AnimalGrid grid;
};

}  // namespace orvandel::host
