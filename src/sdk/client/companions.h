#pragma once

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/client/outputs.h"
#include "sdk/module.h"
#include "sdk/plain_types.h"

// The client's modules for pets, mounts, magic treasures and territory animals.
namespace orvandel {

class IHostItem;
enum class ActorAttribute : int32_t;

class IPet {
public:
    virtual uint64_t GetGuid() = 0;
    virtual int32_t GetLevel() = 0;
    virtual int32_t GetAttribute(ActorAttribute attribute) = 0;
    ByteView GetInfo() {
        ByteView result;
        GetInfoInto(result);
        return result;
    }
    virtual void GetInfoInto(ByteView& result) = 0;

protected:
    ~IPet() = default;
};

/// What a pet's values come to.
struct PetStats {
    int32_t life = 0;
    int32_t spirit = 0;
    int32_t strength = 0;
    int32_t wisdom = 0;
};

struct PetGrowthMaxima {
    int32_t values[4] = {};
};

/// The player's pets. Each one that it hands out may be null.
class IPetSystem : public IModule {
public:
    virtual IPet* GetCurrentPet() = 0;
    virtual IPet* GetSummonedPet() = 0;
    virtual IPet* GetPet(int32_t index) = 0;
    virtual IHostItem* GetPetEquipItem(int32_t index, int32_t slot) = 0;
    PetGrowthMaxima GetGrowthMaxima(ByteView pet_row, int32_t growth_level) {
        PetGrowthMaxima result;
        GetGrowthMaximaInto(pet_row, growth_level, result);
        return result;
    }
    virtual void GetGrowthMaximaInto(ByteView pet_row, int32_t growth_level, PetGrowthMaxima& result) = 0;
    PetStats GetPetStats(ByteView instance_record) {
        PetStats result;
        GetPetStatsInto(instance_record, result);
        return result;
    }
    virtual void GetPetStatsInto(ByteView instance_record, PetStats& result) = 0;
    /// Takes the pets' part of the main player record.
    virtual void TakeRecordBlock(ByteView block) = 0;

protected:
    ~IPetSystem() = default;
};

class IPetRebirth {
public:
    virtual const char* GetRebirthText(int32_t rebirth_key) = 0;

protected:
    ~IPetRebirth() = default;
};

/// The window of a pet's equipment.
class IPetEquipLogic {
public:
    virtual bool IsOpen() = 0;
    virtual int32_t GetCurrentPage() = 0;

protected:
    ~IPetEquipLogic() = default;
};

class IRideSystem {
public:
    virtual bool IsBusy() = 0;
    virtual bool IsCellLocked(Cell cell) = 0;
    virtual IHostItem* GetMountItem(int32_t slot) = 0;

protected:
    ~IRideSystem() = default;
};

/// The mount that the player is on.
class IEngagedItem {
public:
    static constexpr int32_t kEngaged = 2;

    virtual int32_t GetState() = 0;
    virtual uint64_t GetItemGuid() = 0;

protected:
    ~IEngagedItem() = default;
};

/// Flying mounts.
class IBattleRideSystem {
public:
    virtual void TakeRecordBlock(ByteView block) = 0;

protected:
    ~IBattleRideSystem() = default;
};

/// Magic treasures.
class ITrumpSystem {
public:
    virtual bool IsBusy() = 0;
    /// The owner of the container with the skills of the treasure in use.
    virtual int32_t GetContainerOwner() = 0;
    virtual int32_t GetCurrentValue() = 0;
    virtual void TakeRecordBlock(ByteView block) = 0;
    /// Both append lines to a description.
    virtual void WriteTipHead(ITextOut& text, IHostItem* item) = 0;
    virtual void WriteTipBody(ITextOut& text, IHostItem* item) = 0;

protected:
    ~ITrumpSystem() = default;
};

/// The ground that a territory animal takes up, as offsets from the first picture.
struct AnimalGrid {
    static constexpr int32_t kMaxSide = 8;

    int8_t cells[kMaxSide][kMaxSide] = {};
    int32_t columns = 0;
    int32_t rows = 0;
};

class ITerritoryAnimal {
public:
    /// Both append lines to a description.
    virtual void WriteTipHead(ITextOut& text, ByteView definition, IHostItem* item) = 0;
    virtual void WriteTipTail(ITextOut& text, IHostItem* item) = 0;
    AnimalGrid GetGrid(IHostItem* item) {
        AnimalGrid result;
        GetGridInto(item, result);
        return result;
    }
    virtual void GetGridInto(IHostItem* item, AnimalGrid& result) = 0;

protected:
    ~ITerritoryAnimal() = default;
};

}  // namespace orvandel
