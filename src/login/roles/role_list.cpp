#include "login/roles/role_list.h"

#include <algorithm>
#include <utility>

#include "framework/numbers.h"
#include "login/fields.h"

namespace orvandel::login {
namespace {

constexpr int kRolesOnPage = 3;

}  // namespace

RoleEntry* RoleList::At(int index) {
    return IsIndexOf(index, roles_) ? &roles_[static_cast<size_t>(index)] : nullptr;
}

RoleEntry* RoleList::Find(std::string_view name) {
    const auto role = std::ranges::find(roles_, name, [](const RoleEntry& entry) { return FieldText(entry.name); });
    return role == roles_.end() ? nullptr : &*role;
}

int RoleList::CurrentIndex() {
    if (!Current()) current_ = Favourite();
    return current_;
}

void RoleList::Replace(std::vector<RoleEntry> roles) {
    roles_ = std::move(roles);
    current_ = std::max(Favourite(), 0);
}

void RoleList::Add(const RoleEntry& role) {
    current_ = Count();
    roles_.push_back(role);
}

bool RoleList::Remove(std::string_view name) {
    const RoleEntry* role = Find(name);
    if (!role) return false;
    roles_.erase(roles_.begin() + (role - roles_.data()));
    CurrentIndex();
    return true;
}

void RoleList::SetScroll(int first) {
    scroll_ = first <= 0 ? 0 : std::min(first, Count() - kRolesOnPage);
}

int RoleList::Favourite() const {
    if (roles_.empty()) return kNone;
    return static_cast<int>(std::ranges::max_element(roles_, {}, &RoleEntry::selection_key) - roles_.begin());
}

}  // namespace orvandel::login
