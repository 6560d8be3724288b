/*
 * Keeps the zone table and decides which zone a role is played in. Picking a role asks for its
 * downloads, selects its row and may record a pending zone; a zone asked for by number is recorded
 * as pending too. The pending zone is used up when the role is moved to it over the game server
 * link, which needs the character stage to exist.
 */
#include "login/zones/zone_choice.h"

#include <utility>

#include "login/manager/login_mgr.h"
#include "login/peers.h"
#include "sdk/client/login_partners.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

/// The scripts that fill the zone list: for the server screen, and for a start on the account screen.
constexpr HiddenText kServerZoneScript = "if LoadServerZoneList then LoadServerZoneList() end"_hidden;
constexpr HiddenText kLoginZoneScript = "if LoadLoginZoneList then LoadLoginZoneList() end"_hidden;
constexpr int32_t kMapDownloadPriority = 25;
constexpr int kFirstZone = 1;

/// This world has merged its third zone into the second.
constexpr int kMergedWorld = 3;
constexpr int kMergedZone = 3;
constexpr int kMergedInto = 2;

int32_t ZoneOf(const RoleEntry& role) {
    // A role without a current zone counts as being in its home zone.
    return role.current_zone > 0 ? role.current_zone : role.home_zone;
}

}  // namespace

int ZoneChoice::CreateTable() {
    BuildTable(kServerZoneScript);
    return kHandled;
}

void ZoneChoice::CreateTableForLogin() {
    BuildTable(kLoginZoneScript);
}

void ZoneChoice::BuildTable(const char* script) {
    // Destroys the former table, so row pointers taken from it must not be kept across a rebuild.
    table_.emplace(manager_.GetUi());
    table_->Build(script, peers::AccountScriptTable());
}

const char* ZoneChoice::CurrentSubKey() const {
    if (!table_) return nullptr;
    const std::string& key = table_->GetCurKey();
    const size_t separator = key.find_first_of(";:");
    // Gives what follows the first separator: "12;3" gives "3", and a key without one is given
    // whole.
    return key.c_str() + (separator == std::string::npos ? 0 : separator + 1);
}

const char* ZoneChoice::LabelOf(int number) const {
    if (!table_) return nullptr;
    if (WorldIdOf(CurrentWorldCode()) == kMergedWorld && number == kMergedZone) number = kMergedInto;
    const ZoneEntry* row = table_->FindRow(table_->GetCurKey(), number);
    return row ? row->label.c_str() : nullptr;
}

const char* ZoneChoice::LabelOfCurrentRole() const {
    const RoleEntry* role = manager_.GetCurRole();
    if (role && role->current_zone != kAnyZone) return LabelOf(role->current_zone);
    return LabelOf(CurrentNumber() < 0 ? kFirstZone : CurrentNumber());
}

int ZoneChoice::SelectRole(int index) {
    if (locked_) return ILoginMgr::kSameZone;
    RoleEntry* role = manager_.GetRoleAt(index);
    if (!role || !table_) return ILoginMgr::kNoSuchRole;

    // Comes before the zone is compared, so the downloads are asked for even when the zone stays
    // the same.
    AskForResources(*role);
    manager_.Roles().SetCurrentIndex(index);

    // A copy, because the selection below changes the current row while the old key and endpoint
    // are still needed.
    const ZoneEntry previous = table_->GetCurRow();
    const ZoneEntry* own_zone = table_->FindRow(previous.key, ZoneOf(*role));
    if (own_zone) table_->SelectZone(previous.key, own_zone->number);
    if (previous.endpoint == (own_zone ? own_zone->endpoint : "")) return ILoginMgr::kSameZone;

    // A zone already pending wins over the role's own: with 4 pending, a role of zone 2 is set to
    // 4 and row 4 is selected again. It stays pending until MoveToPendingZone.
    if (HasPendingZone()) {
        role->current_zone = pending_zone_;
        table_->SelectZone(previous.key, pending_zone_);
        return ILoginMgr::kZoneChanged;
    }
    pending_zone_ = ZoneOf(*role);
    table_->SelectZone(previous.key, pending_zone_);
    ApplyPendingZone();
    return ILoginMgr::kFirstZoneRecorded;
}

// Only records the wish and asks to leave; the role itself is moved later, by MoveToPendingZone.
void ZoneChoice::RequestZone(int number) {
    pending_zone_ = number;
    if (table_) table_->SelectZone(table_->GetCurKey(), number);
    manager_.GetSession().SendLoginMessage(LoginMessage::kLeaveZone);
}

bool ZoneChoice::MoveToPendingZone() {
    IGameServerLink* link = Find(manager_.Kernel(), keys::kGameServerLink);
    // Returning before MoveRole leaves the pending zone in place for a later attempt.
    if (!HasPendingZone() || !peers::HasCharacterStage() || !link) return false;
    RoleEntry* role = manager_.GetRoleAt(manager_.GetCurRoleIndex());
    if (role) MoveRole(*role, *link);
    return role != nullptr;
}

void ZoneChoice::ApplyPendingZone() {
    if (MoveToPendingZone()) peers::BeginLoadingWait(true);
}

void ZoneChoice::MoveRole(RoleEntry& role, IGameServerLink& link) {
    // Takes the pending zone and clears it in one step, so it is applied to one role only.
    role.current_zone = HasPendingZone() ? std::exchange(pending_zone_, 0) : ZoneOf(role);
    link.SetRoleZone(role.current_zone, role.id_low, role.id_high);
}

void ZoneChoice::AskForResources(const RoleEntry& role) const {
    RequestMapDownload(manager_, role.map_id);
    IDownloadLogic* downloads = Find(manager_.Kernel(), keys::kDownloadLogic);
    if (!downloads || !downloads->IsReady()) return;

    ItemSlots models{};
    std::ranges::transform(role.item_ids, models.begin(), [&](int32_t item_id) {
        // An empty slot stays 0, so each model keeps the position of its item.
        if (item_id == 0) return 0;
        return ItemModelRow(manager_.GetTableValue(item_id)).ModelNumber(role.gender, role.profession);
    });
    downloads->RequestModels(models.data(), static_cast<int32_t>(models.size()));
}

void RequestMapDownload(CLoginMgr& manager, int32_t map_id) {
    if (IDownloadLogic* downloads = Find(manager.Kernel(), keys::kDownloadLogic)) {
        manager.Registry()->PostEventTo(manager.GetId(), ModuleIdOf(downloads), events::kDownloadRequest, map_id,
                                        kMapDownloadPriority);
    }
}

}  // namespace orvandel::login
