#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "framework/images.h"
#include "login/roles/role_tables.h"
#include "sdk/client/scene.h"

namespace orvandel::login {

using ItemSlots = std::array<int32_t, kRoleItemSlots>;

/// All that makes one character's figure differ from another's.
struct Look {
    bool operator==(const Look&) const = default;

    int profession = 0;
    int gender = 0;
    int appearance = 0;
    int extra = 0;
    ItemSlots item_ids{};
    bool with_restricted = false;
    ItemSlots item_values{};
};

/// The figures of the character screen. Each look is built once.
class RoleModelCache {
public:
    /// Null when the client cannot make a figure.
    IRoleModel* Acquire(const Look& look, const RoleTables& tables, IModuleManager* maker);
    void Tick(int32_t elapsed_ms) const;
    void Clear() { rows_.clear(); }

private:
    struct Row {
        Look look;
        Owned<IModule> object;
        IRoleModel* model;
    };

    std::vector<Row> rows_;
};

/// The portraits of the appearances, by appearance number.
class PortraitCache {
public:
    /// Null without the picture or the resource module.
    IImage* GetCachedImage(int32_t number, std::string_view name, IResourceModule* resources);
    void Clear() { images_.clear(); }

private:
    std::map<int32_t, OwnedImage> images_;
};

}  // namespace orvandel::login
