#include "login/roles/role_art.h"

#include <algorithm>

#include "framework/format.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

constexpr HiddenText kModelContainer = "Avatar"_hidden;
constexpr HiddenText kPortraitPath = "res\\uires\\portrait\\%s.img"_hidden;

void Dress(IRoleModel& model, const Look& look, const RoleTables& tables) {
    model.SetShape(look.gender, look.profession);
    model.ClearItems();
    for (size_t slot = 0; slot < look.item_ids.size(); ++slot) {
        const ByteView record = tables.FindItemModel(look.item_ids[slot]);
        if (!record || (ItemModelRow(record).IsRestricted() && !look.with_restricted)) continue;
        model.AttachItem(record, look.profession, look.gender, look.item_values[slot]);
    }
}

}  // namespace

IRoleModel* RoleModelCache::Acquire(const Look& look, const RoleTables& tables, IModuleManager* maker) {
    if (const auto row = std::ranges::find(rows_, look, &Row::look); row != rows_.end()) return row->model;
    if (!maker || !maker->FindContainer(kModelContainer)) return nullptr;

    Owned<IModule> object(maker->CreateModule(keys::kRoleModel.text));
    IRoleModel* model = AsKeyInterface<IRoleModel>(object.get());
    if (!model) return nullptr;
    Dress(*model, look, tables);
    rows_.push_back({look, std::move(object), model});
    return model;
}

void RoleModelCache::Tick(int32_t elapsed_ms) const {
    for (const Row& row : rows_) row.model->Tick(elapsed_ms);
}

IImage* PortraitCache::GetCachedImage(int32_t number, std::string_view name, IResourceModule* resources) {
    if (!resources) return nullptr;
    const auto [entry, is_new] = images_.try_emplace(number);
    if (is_new) entry->second = CreateImage(resources, Format(kPortraitPath, name).c_str());
    return entry->second.get();
}

}  // namespace orvandel::login
