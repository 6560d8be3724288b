#include "login/manager/login_mgr.h"

#include "framework/sending.h"
#include "login/messages.h"
#include "login/peers.h"
#include "sdk/client/resource_module.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

/// A game master's login is announced on a link whose value lies above this.
constexpr int32_t kLastInternalLink = 10000;
constexpr size_t kGmNoticeSize = 499;
constexpr HiddenText kGmNotice = "GM账号从外网登录"_hidden;

ItemSlots SlotsFrom(const int32_t* values) {
    ItemSlots slots{};
    if (values) std::copy_n(values, slots.size(), slots.begin());
    return slots;
}

}  // namespace

void CLoginMgr::SetAccountInfo(const AccountRecord* account) {
    if (account) account_ = *account;
}

void CLoginMgr::SetLoginName(const char* name) {
    if (name) CopyText(login_name_, name);
}

const char* CLoginMgr::SetLoginText(const char* text) {
    return text ? login_text_.assign(text).c_str() : nullptr;
}

void CLoginMgr::SetStateByte3(uint8_t value) {
    INetEngine* engine = Find(Kernel(), keys::kNetEngine);
    if (!engine) return;
    if (value != 0 && engine->GetLinkValue() > kLastInternalLink) {
        SendToServer(this, messages::kGmNotice,
                     [](ByteWriter& body) { body.Put8(0).PutText(kGmNoticeSize, kGmNotice); });
    }
    gm_power_ = value;
}

int CLoginMgr::SendMessage(MessageId id, int max_length, bool alternate_path, bool without_connection) {
    return sender_.Send(id, max_length, alternate_path, without_connection);
}

int CLoginMgr::SendLockedCommand(int index, int value, int mode) {
    return sender_.SendLockedCommand(index, value, mode);
}

int CLoginMgr::SetCurRoleLevel(int level) {
    if (RoleEntry* role = roles_.Current()) role->level = static_cast<int16_t>(level);
    return roles_.Count();
}

int CLoginMgr::SetCurRoleScore(int score) {
    if (RoleEntry* role = roles_.Current()) role->score = score;
    return roles_.Count();
}

ProfessionRecord CLoginMgr::FindProfessionRecord(int profession, int level) {
    return tables_.FindProfessionRecord(profession, level);
}

int CLoginMgr::GetNamedInt(int gender, int profession, int choice) {
    return tables_.GetAppearanceNumber(Appearances::kOffered, {gender, profession}, choice);
}

int CLoginMgr::GetNamedInt2(int gender, int profession, int choice) {
    return tables_.GetAppearanceNumber(Appearances::kAll, {gender, profession}, choice);
}

IRoleModel* CLoginMgr::AcquireRoleModel(int profession, int gender, int appearance, int extra, const int32_t* item_ids,
                                        bool with_restricted, const int32_t* values) {
    if (!peers::HasCharacterStage()) return nullptr;
    const Look look{profession, gender, appearance, extra, SlotsFrom(item_ids), with_restricted, SlotsFrom(values)};
    return models_.Acquire(look, tables_, GetManager());
}

IImage* CLoginMgr::GetPortrait(Appearances among, Build build, int choice) {
    const std::optional<std::string_view> name = tables_.GetAppearanceText(among, build, choice);
    if (!name) return nullptr;
    return portraits_.GetCachedImage(tables_.GetAppearanceNumber(among, build, choice), *name,
                                     Find(Kernel(), keys::kResourceModule));
}

bool CLoginMgr::SetCurZoneNumber(int number) {
    zones_.RequestZone(number);
    return true;
}

void CLoginMgr::SetRsInfoMode(int mode) {
    world_entries_ = mode;
    if (mode == 0) SendRsInfoReport(ZoneReporter::kEntering);
}

int CLoginMgr::SendRsInfoReport(int mode) {
    // A thread that cannot be started costs only the report.
    AtBoundary([&] {
        reporter_.Report(mode, zones_.Table(), Kernel());
        return 0;
    });
    return 1;
}

}  // namespace orvandel::login
