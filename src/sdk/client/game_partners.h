#pragma once

#include "sdk/bytes.h"
#include "sdk/client/outputs.h"
#include "sdk/geometry.h"
#include "sdk/plain_types.h"

// The client's game modules that the game-level coordinator reads for its tables and drawings.
namespace orvandel {

class IActor;
class IImage;

/// The rules by which items and attribute points change the player's attributes.
class IAttributeRules {
public:
    /// What the equipment with this instance data gives the player in an attribute.
    virtual int32_t ItemValue(IActor* player, ByteView equipment_data, int32_t kind) = 0;
    /// What the points of an attribute give, counted with `sign`.
    virtual int32_t PointValue(int32_t kind, int32_t level, ByteView equipment_data, int32_t sign) = 0;
    /// What one hundredth of the attribute is worth for the player; 0 when it cannot be said.
    virtual int32_t Divisor(IActor* player, int32_t kind) = 0;
    virtual int32_t Current(IActor* player, int32_t kind) = 0;
    virtual int32_t Maximum(IActor* player, int32_t kind) = 0;

protected:
    ~IAttributeRules() = default;
};

/// The images of items and actors that the item system knows, and the attributes of item sets.
class IItemIcons {
public:
    /// Null when there is none. `flag` asks for the grey form.
    virtual IImage* GetIconImage(int32_t kind, int32_t id, int32_t flag) = 0;
    virtual IImage* GetIconImageAlt(int32_t kind, int32_t id, int32_t flag) = 0;
    /// The set's pieces, its bonus thresholds, its bonus texts and its bonus entries, each bonus entry of four bytes
    /// {kind, mode, value}. False for an unknown set.
    virtual bool GetSetEntries(int32_t set_id, IListOut<int32_t>& pieces, IListOut<int32_t>& thresholds,
                               IListOut<int32_t>& texts, IListOut<uint32_t>& bonuses, int32_t flags) = 0;

protected:
    ~IItemIcons() = default;
};

/// A player in the player's team.
class IMember {
public:
    /// The member's record; an empty view without one.
    ByteView GetRecord() {
        ByteView result;
        GetRecordInto(result);
        return result;
    }
    virtual void GetRecordInto(ByteView& result) = 0;
    Point GetPosition() {
        Point result;
        GetPositionInto(result);
        return result;
    }
    virtual void GetPositionInto(Point& result) = 0;
    /// False while the member is not in the game.
    virtual bool IsActive() = 0;
    virtual int32_t GetState() = 0;

protected:
    ~IMember() = default;
};

/// The player's team.
class IMemberManager {
public:
    /// Null when no member has that name.
    virtual IMember* FindMember(const char* name) = 0;
    virtual bool IsReady() = 0;
    /// Tells the team that the player looks at that player.
    virtual void Touch(const char* name) = 0;

protected:
    ~IMemberManager() = default;
};

/// The player's social standing: three of its numbers, and the team.
class ISecondNestedService {
public:
    virtual int32_t GetValueA() = 0;
    virtual int32_t GetValueB() = 0;
    virtual int32_t GetValueC() = 0;
    /// Null without a team.
    virtual IMemberManager* GetMemberManager() = 0;

protected:
    ~ISecondNestedService() = default;
};

/// A region with rules of its own, such as a battlefield.
class IAreaService {
public:
    virtual bool IsActive() = 0;
    virtual int32_t GetMode() = 0;
    /// The icon by which the region shows that actor.
    virtual int32_t GetActorIcon(IActor* actor) = 0;

protected:
    ~IAreaService() = default;
};

/// The player's own territory.
class ITerritory {
public:
    virtual bool IsInside() = 0;
    virtual const char* GetName() = 0;
    /// Whether the territory is marked for a fight.
    virtual bool IsMarked() = 0;

protected:
    ~ITerritory() = default;
};

/// One number that the UI shows with the player's values.
class ILookupService {
public:
    virtual int32_t GetValue() = 0;

protected:
    ~ILookupService() = default;
};

class IFamilyMember {
public:
    virtual int32_t GetJob() = 0;

protected:
    ~IFamilyMember() = default;
};

/// The player's family.
class IFamily {
public:
    /// Null when the player is in no family.
    virtual IFamilyMember* GetMemberRecord() = 0;
    virtual const char* GetName() = 0;

protected:
    ~IFamily() = default;
};

/// The statuses that the player's status bar shows.
class IStatusService {
protected:
    ~IStatusService() = default;
};

}  // namespace orvandel
