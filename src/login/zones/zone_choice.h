#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "login/zones/zone_table.h"
#include "sdk/event.h"
#include "sdk/records/role.h"

namespace orvandel {
class IGameServerLink;
}

namespace orvandel::login {

class CLoginMgr;

/// Which zone the player is in, and which one the next role is to enter.
class ZoneChoice {
public:
    static constexpr int kNoZone = -1;

    explicit ZoneChoice(CLoginMgr& manager) : manager_(manager) {}

    ZoneTable* Table() { return table_ ? &*table_ : nullptr; }
    /// Replaces the table by the zones of the UI scripts.
    int CreateTable();
    void CreateTableForLogin();
    void DestroyTable() { table_.reset(); }

    int CurrentNumber() const { return table_ && table_->HasCurRow() ? table_->GetCurRow().number : kNoZone; }
    int CurrentWorldCode() const { return table_ && table_->HasCurRow() ? table_->GetCurRow().world_code : kNoZone; }
    /// All four are null without a table.
    const char* CurrentKeyText() { return table_ ? table_->GetCurKeyText().c_str() : nullptr; }
    const char* CurrentSubKey() const;
    const char* LabelOf(int number) const;
    const char* LabelOfCurrentRole() const;

    void SetLocked(bool locked) { locked_ = locked; }
    /// Gives an `ILoginMgr::RoleSelection`.
    int SelectRole(int index);
    /// Makes the zone pending, and asks the server to let the role leave its present one.
    void RequestZone(int number);

    bool HasPendingZone() const { return pending_zone_ != 0; }
    /// Moves the current role to the pending zone. False when there is none, or something else is missing.
    bool MoveToPendingZone();
    /// The same, with a reminder for the player if it takes long.
    void ApplyPendingZone();
    /// Has the link take a role to the pending zone, or else to its own.
    void MoveRole(RoleEntry& role, IGameServerLink& link);

    int OnZoneJumpReply(const HostEvent& event);
    int OnLeaveZoneReply(const HostEvent& event);
    int OnGameServerAddress(const HostEvent& event);

private:
    void BuildTable(const char* script);
    void AskForResources(const RoleEntry& role) const;
    /// Takes the current role into the world again. False without a role or zones.
    bool EnterAgain();
    /// One of the two addresses of a game server that is known by name.
    static std::string ChooseAddress(std::string_view host, std::string_view first, std::string_view second);

    CLoginMgr& manager_;
    std::optional<ZoneTable> table_;
    int32_t pending_zone_ = 0;
    bool locked_ = false;
};

/// Tells the client's downloader that a map will be needed soon.
void RequestMapDownload(CLoginMgr& manager, int32_t map_id);

}  // namespace orvandel::login
