#pragma once

#include <cstdint>

#include "login/fields.h"
#include "login/roles/role_tables.h"
#include "sdk/bytes.h"
#include "sdk/records/role.h"

namespace orvandel::login {

/// A character as the server describes it.
class ServerRoleRecord {
public:
    static constexpr size_t kSize = 6146;

    explicit ServerRoleRecord(ByteView bytes) : bytes_(bytes) {}

    /// What a character has from the moment of its creation.
    RoleEntry AsNewRole(const RoleTables& tables) const;
    /// With what it wears and has earned.
    RoleEntry AsListedRole(const RoleTables& tables) const;
    /// False for the unused and the damaged records of a list.
    bool IsListable() const;

private:
    RoleEntry PlainFields() const;

    ByteView bytes_;
};

/// When and from where the account has logged in.
struct LoginTrail {
    uint32_t unix_time = 0;
    /// a.b.c.d with a in the highest byte.
    uint32_t address = 0;
};

/// The answer to an account login.
class RoleListBlock {
public:
    static constexpr int kMaxRoles = 12;
    /// Room for the most roles, and the login trail behind them.
    static constexpr size_t kSize = 73795;

    explicit RoleListBlock(ByteView bytes) : bytes_(bytes) {}

    Entries<ServerRoleRecord> Roles() const { return bytes_.Entries<ServerRoleRecord>(2, bytes_.I16(0), kMaxRoles); }
    uint8_t GmPower() const { return bytes_.U8(73754); }
    LoginTrail LastLogin() const { return {bytes_.U32(73755), AddressAt(bytes_, 73759)}; }
    LoginTrail ThisLogin() const { return {bytes_.U32(73791), AddressAt(bytes_, 73787)}; }

private:
    ByteView bytes_;
};

}  // namespace orvandel::login
