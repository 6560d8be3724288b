#pragma once

#include <string>

#include "login/roles/address_regions.h"
#include "login/roles/role_records.h"

namespace orvandel::login {

/// What the character screen says about the previous login, so that a player notices a stranger's.
struct LastLoginNotice {
    static LastLoginNotice Compose(const LoginTrail& last, const LoginTrail& now, const AddressRegions& regions);

    bool region_changed = false;
    std::string text;
};

}  // namespace orvandel::login
