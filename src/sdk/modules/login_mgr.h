#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/bytes.h"
#include "sdk/module.h"
#include "sdk/records/role.h"

namespace orvandel {

class IRoleModel;
enum class MessageId : int32_t;

namespace login {
class ZoneTable;
}

inline constexpr size_t kSendBufferSize = 15210;
/// The limit that every sender gives for its message.
inline constexpr int kMaxMessageLength = 10000;
/// The mode of `ILoginMgr::SendLockedCommand` that does not ask the player's item lock.
inline constexpr int kUnguardedCommand = 1;

/// What the client knows about the account. The login manager only keeps it.
struct AccountRecord {
    uint8_t bytes[380] = {};
    int32_t extra = 0;
};

/// The login manager: the state that the login stages share, and the one way to the server for every module.
/// Pointers and texts that it hands out are valid until the thing that they describe changes.
class ILoginMgr : public IModule, public IEventListener, public IUpdateAble {
public:
    /// The results of `SelectRole`.
    enum RoleSelection : int { kNoSuchRole = -1, kSameZone = 0, kZoneChanged = 1, kFirstZoneRecorded = 2 };

    virtual void SetAccountInfo(const AccountRecord* account) = 0;
    virtual AccountRecord* GetAccountInfo() = 0;
    /// For the login library's own use; null until the table exists.
    virtual login::ZoneTable* GetZoneTable() = 0;

    /// The first of the three roles that the role page shows.
    virtual void SetRoleListScroll(int first) = 0;
    virtual int GetRoleListScroll() = 0;
    virtual int GetRoleCount() = 0;
    /// An index outside the list is first moved to the role with the largest selection key; -1 without roles.
    virtual int GetCurRoleIndex() = 0;
    /// Whether this login comes from another region than the last one.
    virtual bool IsLoginRegionChanged() = 0;
    virtual const char* GetLastLoginText() = 0;
    virtual RoleEntry* GetCurRole() = 0;
    virtual RoleEntry* GetRoleAt(int index) = 0;
    virtual bool RemoveRole(const char* name) = 0;
    virtual RoleEntry* FindRole(const char* name) = 0;

    virtual void SetLoginName(const char* name) = 0;
    /// Gives the stored text; null, with nothing stored, for null.
    virtual const char* SetLoginText(const char* text) = 0;
    virtual void SetLoginValue(int value) = 0;
    virtual int GetLoginValue() = 0;

    /// Sends the send buffer. This and the next three give 0, or -1 on failure. See also `SendToServer`.
    virtual int SendMessage(MessageId id, int max_length, bool alternate_path, bool without_connection) = 0;
    virtual int SetNetOption(int option, int value) = 0;
    /// Sets one of the player's options on the server. A mode other than `kUnguardedCommand` is a guard code.
    virtual int SendLockedCommand(int index, int value, int mode) = 0;
    /// Asks the server for such an option.
    virtual int SendCommandQuery(int index) = 0;
    /// Shared by all senders and never cleared: write the body from its first byte, and send before returning.
    virtual WritableBytes GetSendBuffer() = 0;
    virtual int GetConnectionId() = 0;

    virtual ProfessionRecord FindProfessionRecord(int profession, int level) = 0;
    /// The item's row of the item model table; a missing view when it has none.
    virtual ByteView GetTableValue(int item_id) = 0;
    /// The model class of an equipment type, or -1.
    virtual int MapProfessionClass(int type, int variant) = 0;
    /// Never null, and valid until the library unloads.
    virtual const char* GetProfessionName(int profession) = 0;
    /// The zone texts are null without a zone table, and the labels also for an unknown zone.
    virtual const char* GetZoneTextFor(int number) = 0;
    virtual const char* GetCurRoleZoneText() = 0;
    /// The account number, on a tester's machine only; else 0.
    virtual int GetDebugOverrideValue() = 0;
    /// The current zone's key and label.
    virtual const char* GetCurZoneKey() = 0;
    virtual const char* GetCurZoneSubKey() = 0;
    virtual const char* LookupZoneText(int number) = 0;
    /// A model with that look, which the manager keeps. Both arrays have `kRoleItemSlots` entries; `values` may be
    /// null.
    virtual IRoleModel* AcquireRoleModel(int profession, int gender, int appearance, int extra, const int32_t* item_ids,
                                         bool with_restricted, const int32_t* values) = 0;
    /// The number of an appearance, chosen from 1: among those that a new character may take, and among all.
    virtual int GetNamedInt(int gender, int profession, int choice) = 0;
    virtual int GetNamedInt2(int gender, int profession, int choice) = 0;

    /// Makes a role and its zone current. Gives a `RoleSelection`; `kSameZone` also while selecting is locked.
    virtual int SelectRole(int index) = 0;
    /// This and `SetCurRoleScore` give the number of roles.
    virtual int SetCurRoleLevel(int level) = 0;
    virtual void SetRoleSelectLocked(bool locked) = 0;
    virtual int SetCurRoleScore(int score) = 0;
    /// Whether the account has any GM power.
    virtual void SetStateByte1(bool value) = 0;
    virtual bool GetStateByte1() = 0;
    /// 0 for a player; 1 or 2 on a tester's machine. Without `force` it may be a remembered answer.
    virtual int GetDebugLevel(bool force) = 0;
    /// The next logout shows a notice in place of the account page.
    virtual void SetPendingNotice() = 0;
    virtual int GetNetBarLevel() = 0;
    /// Asks the server for a move to that zone.
    virtual bool SetCurZoneNumber(int number) = 0;
    /// Both give -1 without a current zone. A world code has the zone id in bits 8-15 and the world id in bits 0-7.
    virtual int GetCurZoneNumber() = 0;
    virtual int GetCurWorldCode() = 0;
    /// The account's GM power.
    virtual uint8_t GetStateByte3() = 0;
    virtual void SetStateByte3(uint8_t value) = 0;
    /// Whether the server has named a game server's address.
    virtual void SetStateByte2(bool value) = 0;
    virtual bool GetStateByte2() = 0;
    virtual int MapProfessionByCode(int type, int code) = 0;

    virtual void QuitGame() = 0;
    /// How often the role has entered the world. Setting it to 0 starts the report about the chosen zone.
    virtual void SetRsInfoMode(int mode) = 0;
    virtual int GetRsInfoMode() = 0;
    virtual const char* GetLauncherServerAddress() = 0;

    /// Destroys the manager, and frees its memory too when bit 0 of `flags` is set. Gives the manager's address. One
    /// more operation follows it.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

    /// Tells the report library about the chosen zone, or with mode 0 about leaving it. Always gives 1.
    virtual int SendRsInfoReport(int mode) = 0;

protected:
    ~ILoginMgr() = default;
};

}  // namespace orvandel
