#pragma once

#include "sdk/bytes.h"
#include "sdk/client/outputs.h"
#include "sdk/geometry.h"
#include "sdk/plain_types.h"

// The client's game modules that the item library asks a question or two.
namespace orvandel {

class IActor;
class IHostItem;
enum class PlayerState : int32_t;
enum class TextId : int32_t;

class IAchieveSystem {
public:
    virtual bool IsCompleted(int32_t achievement) = 0;

protected:
    ~IAchieveSystem() = default;
};

class IMentorUILogic {
public:
    virtual bool AcceptsActor(uint64_t guid) = 0;
    virtual void GetItemValues(int32_t* first, int32_t* second, int32_t item_id) = 0;

protected:
    ~IMentorUILogic() = default;
};

class IPKLogic {
public:
    /// Whether a fight with other players keeps this one from teleporting.
    virtual bool IsBlocking() = 0;

protected:
    ~IPKLogic() = default;
};

class IBehaviorStateMgr {
public:
    /// Null for a state without a name.
    virtual const char* GetStateName(PlayerState state) = 0;
    ByteView GetStateRecord(int32_t behavior_key, int32_t level) {
        ByteView result;
        GetStateRecordInto(behavior_key, level, result);
        return result;
    }
    virtual void GetStateRecordInto(int32_t behavior_key, int32_t level, ByteView& result) = 0;

protected:
    ~IBehaviorStateMgr() = default;
};

/// Which monsters the player may gather from.
class IGatherService {
public:
    /// The entry of a monster's class.
    virtual int32_t FindEntry(int32_t class_code) = 0;
    /// 0 while the player may not gather from it.
    virtual int32_t CanGather(int32_t entry) = 0;

protected:
    ~IGatherService() = default;
};

/// What an item is needed for.
class IRelatedEntryService {
public:
    virtual bool ListRelated(int32_t item_id, IListOut<int32_t>* entries) = 0;
    virtual const char* GetEntryText(int32_t entry, int32_t* count) = 0;

protected:
    ~IRelatedEntryService() = default;
};

/// The numbers that descriptions show beside an item's own.
class IItemCountService {
public:
    virtual int32_t GetPlayerValue() = 0;
    virtual int32_t GetCount(IHostItem* item, bool own) = 0;
    virtual void Refresh() = 0;
    virtual void RefreshWith(int32_t option) = 0;

protected:
    ~IItemCountService() = default;
};

class IGroundService {
public:
    virtual bool CanDropAt(Point position, int32_t radius) = 0;

protected:
    ~IGroundService() = default;
};

/// The numbers that the client keeps under a name; 0 when there is none.
class ITextIdService {
public:
    virtual int32_t LookupId(const char* name) = 0;

protected:
    ~ITextIdService() = default;
};

class ITipObject {
public:
    virtual const char* GetTipText() = 0;

protected:
    ~ITipObject() = default;
};

/// What two cells show that hold no item. Either may be null.
class ITipObjectService {
public:
    virtual ITipObject* GetPrimary() = 0;
    virtual ITipObject* GetSecondary() = 0;

protected:
    ~ITipObjectService() = default;
};

/// Interrupts what the player is doing, and says why.
class IUseNoticeService {
public:
    virtual void Notify(TextId reason) = 0;

protected:
    ~IUseNoticeService() = default;
};

/// Rates equipment.
class IEquipScoreService {
public:
    virtual int32_t ScoreItem(IActor* player, ByteView instance_data, int32_t kind) = 0;

protected:
    ~IEquipScoreService() = default;
};

/// A window or an activity of the client during which the bag must stay as it is.
class IActivity {
public:
    virtual bool IsActive() = 0;

protected:
    ~IActivity() = default;
};

/// What the client knows of an item id beyond its definition.
class IItemPropertyService {
public:
    virtual bool HasProperty(int32_t item_id, int32_t property) = 0;

protected:
    ~IItemPropertyService() = default;
};

}  // namespace orvandel
