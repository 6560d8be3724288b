#pragma once

#include <string_view>
#include <vector>

#include "sdk/records/role.h"

namespace orvandel::login {

/// The account's characters, the current one among them, and how far the role page has scrolled.
class RoleList {
public:
    static constexpr int kNone = -1;

    int Count() const { return static_cast<int>(roles_.size()); }
    RoleEntry* At(int index);
    RoleEntry* Current() { return At(current_); }
    RoleEntry* Find(std::string_view name);
    /// An index that names no role is first moved to the favourite.
    int CurrentIndex();
    void SetCurrentIndex(int index) { current_ = index; }

    /// The favourite becomes current; without roles the index is 0.
    void Replace(std::vector<RoleEntry> roles);
    /// The new role becomes current.
    void Add(const RoleEntry& role);
    bool Remove(std::string_view name);

    int Scroll() const { return scroll_; }
    void SetScroll(int first);

private:
    /// The first of the roles with the largest selection key.
    int Favourite() const;

    std::vector<RoleEntry> roles_;
    int current_ = kNone;
    int scroll_ = 0;
};

}  // namespace orvandel::login
