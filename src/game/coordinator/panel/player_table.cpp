// The table through which the UI scripts read the local player's values. It holds nothing itself: every read asks the
// player, and a write only makes the UI refresh.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "framework/format.h"
#include "framework/numbers.h"
#include "game/coordinator/mainspring.h"
#include "game/coordinator/panel/character_panel.h"
#include "sdk/client/actors.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/script_table.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr UiCallback kRefreshPlayerValues{19};
// Stands in when there is no login manager or no record for the player's class and level.
constexpr int32_t kDefaultExperienceStep = 800;
// The karma value that KarmaOf turns into 0 before a script sees it.
constexpr int32_t kNoKarma = -100000;
constexpr size_t kMaxIdNameLength = 30;

constexpr ActorAttribute kHpBonusAttribute{5};
constexpr ActorAttribute kMpBonusAttribute{6};
constexpr ActorAttribute kSpeedAttribute{104};
constexpr ActorAttribute kKarmaAttribute{118};
constexpr ActorAttribute kVigourAttribute{67};

constexpr HiddenText kReadHandlerName = "__index"_hidden;
constexpr HiddenText kWriteHandlerName = "__newindex"_hidden;
constexpr HiddenText kFreePointsName = "FREE_POINT"_hidden;
constexpr HiddenText kProgressFormat = "%llu"_hidden;

/// The keys that the table answers, in the order in which they are tried.
enum class PlayerKey {
    kName,
    kIdName,
    kProfession,
    kProfessionName,
    kZoneName,
    kHasRole,
    kIsOnline,
    kSocialA,
    kSocialB,
    kSocialC,
    kPercentScale,
    kExperiencePercent,
    kExperienceText,
    kExperienceStep,
    kFreePoints,
    kHpBonus,
    kMpBonus,
    kX,
    kY,
    kSpeed,
    kStatus,
    kKarma,
    kVigour,
    kGuid,
    kReady,
    kLookupValue,
    kFamilyJob,
    kFamilyName,
    kRideState,
    kBigPills,
    kSmallPills,
};

// Ties the name that a script uses to the case that answers it in OnReadPlayerValue.
struct KeyRow {
    HiddenText name;
    PlayerKey key;
    /// For the pills, which of the four bytes.
    int part = 0;
};

// Names match exactly, case included. A new key needs a row here and a case in OnReadPlayerValue;
// a name without a row is looked up as one of the player's named values instead. Rows may share a
// key and differ only in part, as the pills do.
constexpr KeyRow kKeys[] = {
    {"name"_hidden, PlayerKey::kName},
    {"idName"_hidden, PlayerKey::kIdName},
    {"job"_hidden, PlayerKey::kProfession},
    {"jobName"_hidden, PlayerKey::kProfessionName},
    {"zoneName"_hidden, PlayerKey::kZoneName},
    {"hasRole"_hidden, PlayerKey::kHasRole},
    {"isOnline"_hidden, PlayerKey::kIsOnline},
    {"rankA"_hidden, PlayerKey::kSocialA},
    {"rankB"_hidden, PlayerKey::kSocialB},
    {"rankC"_hidden, PlayerKey::kSocialC},
    {"percentScale"_hidden, PlayerKey::kPercentScale},
    {"expPercent"_hidden, PlayerKey::kExperiencePercent},
    {"expText"_hidden, PlayerKey::kExperienceText},
    {"expStep"_hidden, PlayerKey::kExperienceStep},
    {"freePoints"_hidden, PlayerKey::kFreePoints},
    {"hpBonus"_hidden, PlayerKey::kHpBonus},
    {"mpBonus"_hidden, PlayerKey::kMpBonus},
    {"x"_hidden, PlayerKey::kX},
    {"y"_hidden, PlayerKey::kY},
    {"speed"_hidden, PlayerKey::kSpeed},
    {"status"_hidden, PlayerKey::kStatus},
    {"karma"_hidden, PlayerKey::kKarma},
    {"vigour"_hidden, PlayerKey::kVigour},
    {"guid"_hidden, PlayerKey::kGuid},
    {"ready"_hidden, PlayerKey::kReady},
    {"lookupValue"_hidden, PlayerKey::kLookupValue},
    {"myFamilyJob"_hidden, PlayerKey::kFamilyJob},
    {"familyName"_hidden, PlayerKey::kFamilyName},
    {"bRideState"_hidden, PlayerKey::kRideState},
    {"big_BLD"_hidden, PlayerKey::kBigPills, 0},
    {"big_HAB"_hidden, PlayerKey::kBigPills, 1},
    {"big_STR"_hidden, PlayerKey::kBigPills, 2},
    {"big_INT"_hidden, PlayerKey::kBigPills, 3},
    {"small_BLD"_hidden, PlayerKey::kSmallPills, 0},
    {"small_HAB"_hidden, PlayerKey::kSmallPills, 1},
    {"small_STR"_hidden, PlayerKey::kSmallPills, 2},
    {"small_INT"_hidden, PlayerKey::kSmallPills, 3},
};

/// The keys whose writes are not even announced.
constexpr HiddenText kQuietKeys[] = {"name"_hidden, "title"_hidden, "nickname"_hidden};

/// Resistances read as 0 rather than below it.
bool IsResistance(std::string_view key) {
    return key == "STUNRESIST" || key == "FEARRESIST" || key == "TRANSFORMRESIST";
}

// One named value packs four counts, a byte each, with part 0 lowest. For 0x0302 part 0 gives 2,
// part 1 gives 3 and the others 0. The part must lie in 0 to 3, as a shift by 32 or more is
// undefined.
int32_t PillPart(IActor& player, const char* name, int part) {
    const auto value = static_cast<uint32_t>(player.GetNamedValue(name));
    return static_cast<int32_t>((value >> (8 * part)) & 0xff);
}

/// The table's handlers, which reach the panel through the coordinator.
template <int (CharacterPanel::*kHandler)(LuaCall&)>
int PanelEntry(lua_State* state) {
    // The handler is a template argument, so each instance is a plain function that Lua can call
    // with nothing but its state. Without a coordinator the script gets no result.
    CMainspring* coordinator = CMainspring::Instance();
    LuaCall call(state);
    return coordinator ? AtBoundary([&] { return (coordinator->Panel().*kHandler)(call); }) : 0;
}

const KeyRow* FindKeyRow(std::string_view key) {
    const auto* row = std::ranges::find(kKeys, key, [](const KeyRow& candidate) { return candidate.name.View(); });
    // A miss comes back as null, which sends the caller to NamedValue.
    return row != std::end(kKeys) ? row : nullptr;
}

/// A value that the table has no key of its own for: the player's named value, with its base.
int32_t NamedValue(IActor& player, const std::string& key) {
    // The sum is taken in 64 bits and then brought back to 32, so adding cannot overflow a signed
    // integer. A base of 10 with a value of -15 gives -5, which STUNRESIST shows as 0 and an
    // ordinary name as -5.
    const int32_t sum = Wrap32(int64_t{player.GetNamedBaseValue(key.c_str())} + player.GetNamedValue(key.c_str()));
    return IsResistance(key) && sum < 0 ? 0 : sum;
}

/// The experience that the player's level needs for the next one, or a default without the profession's record.
int32_t ExperienceStep(IActor& player, ILoginMgr* sender) {
    const ProfessionRecord record =
        sender ? sender->FindProfessionRecord(player.GetClass(), player.GetAttribute(ActorAttribute::kLevel))
               : ProfessionRecord();
    // A record's own figure is passed on even if it is 0, so whoever divides by the result has to
    // check it first.
    return record ? record.ExperienceForNextLevel() : kDefaultExperienceStep;
}

int32_t SpeedOf(IActor& player) {
    const int32_t speed = player.GetAttribute(kSpeedAttribute);
    // A ready player never shows a speed below 1; one who is not ready shows the attribute as it
    // is, even 0 or less.
    return speed <= 0 && player.IsReady() ? 1 : speed;
}

int32_t KarmaOf(IActor& player) {
    const int32_t karma = player.GetAttribute(kKarmaAttribute);
    return karma == kNoKarma ? 0 : karma;
}

int32_t LookupValue(ILookupService* lookup) {
    return lookup ? lookup->GetValue() : 0;
}

// Without a family or a member record the job reads as 0.
int32_t FamilyJob(IFamily* family) {
    IFamilyMember* member = family ? family->GetMemberRecord() : nullptr;
    return member ? member->GetJob() : 0;
}

}  // namespace

// Returns an empty table whose metatable holds the two handlers. Lua consults __index and
// __newindex only for keys that the table itself lacks, so it has to stay empty: a value stored in
// it directly would hide the player's from then on.
int CharacterPanel::OnGetPlayerTable(LuaCall& call) {
    IScriptTable* table = Find(coordinator_.Registry(), keys::kScriptTable);
    // The first table is the one returned and the second becomes its metatable. The handlers are
    // set while the second is on top of the stack, and SetMetatable then attaches it, which leaves
    // the first as the single result.
    call.PushNewTable();
    call.PushNewTable();
    if (table) {
        table->SetFunctionField(call.State(), kReadHandlerName.c_str(), PanelEntry<&CharacterPanel::OnReadPlayerValue>);
        table->SetFunctionField(call.State(), kWriteHandlerName.c_str(),
                                PanelEntry<&CharacterPanel::OnWritePlayerValue>);
    }
    call.SetMetatable();
    return 1;
}

// Called by Lua with the table as argument 1 and the key as argument 2. Keys listed in kKeys go
// through the switch and other text through NamedValue, so a misspelt key is answered with a
// number rather than with nothing.
int CharacterPanel::OnReadPlayerValue(LuaCall& call) {
    const CMainspring::Bindings& services = coordinator_.Services();
    IActor* player = coordinator_.LocalPlayer();
    // Past this check the player is known to exist, and the cases below use it without testing
    // again. The services are not covered by it and are tested where they are used.
    if (!call.IsText(2) || !player) return call.Return(nullptr);
    const std::string key = call.Text(2);
    ILoginMgr* sender = services.sender;
    ISecondNestedService* social = FindNested(coordinator_.Registry(), keys::kSocial);
    const KeyRow* row = FindKeyRow(key);
    if (!row) return call.Return(NamedValue(*player, key));
    switch (row->key) {
        case PlayerKey::kName: return call.Return(player->GetName());
        case PlayerKey::kIdName:
            return call.Return(
                CutText(TextOrEmpty(coordinator_.Actors()->GetNameById(player->GetGuid())), kMaxIdNameLength));
        case PlayerKey::kProfession: return call.Return(player->GetClass());
        case PlayerKey::kProfessionName:
            return call.Return(sender ? sender->GetProfessionName(player->GetClass()) : "");
        case PlayerKey::kZoneName:
            return call.Return(sender ? sender->GetZoneTextFor(player->GetZoneNumber()) : nullptr);
        // Both are fixed at 1, because without a player the method has already returned.
        case PlayerKey::kHasRole:
        case PlayerKey::kIsOnline: return call.Return(1);
        case PlayerKey::kSocialA: return social ? call.Return(social->GetValueA()) : call.Return(nullptr);
        case PlayerKey::kSocialB: return social ? call.Return(social->GetValueB()) : call.Return(nullptr);
        case PlayerKey::kSocialC: return social ? call.Return(social->GetValueC()) : call.Return(nullptr);
        case PlayerKey::kPercentScale: return call.Return(100);
        case PlayerKey::kExperiencePercent: {
            // Going through 32 unsigned bits first keeps a negative step from being sign-extended
            // into a huge 64-bit divisor.
            const auto step = static_cast<uint64_t>(static_cast<uint32_t>(ExperienceStep(*player, sender)));
            // A record can give a step of 0, and the division below must not see it.
            if (step == 0) return call.Return(0);
            // Multiplying first keeps the percentage: a progress of 200 in a step of 800 gives
            // 20000 / 800 = 25, while dividing first would give 0.
            return call.Return(static_cast<uint32_t>(100 * player->GetLevelProgress() / step));
        }
        case PlayerKey::kExperienceText:
            return call.Return(CutText(Format(kProgressFormat.View(), player->GetLevelProgress()), 63));
        case PlayerKey::kExperienceStep: return call.Return(ExperienceStep(*player, sender));
        case PlayerKey::kFreePoints: return call.Return(ShownFreePoints(*player));
        case PlayerKey::kHpBonus: return call.Return(player->GetAttribute(kHpBonusAttribute));
        case PlayerKey::kMpBonus: return call.Return(player->GetAttribute(kMpBonusAttribute));
        case PlayerKey::kX: return call.Return(player->GetPosition().x);
        case PlayerKey::kY: return call.Return(player->GetPosition().y);
        case PlayerKey::kSpeed: return call.Return(SpeedOf(*player));
        case PlayerKey::kStatus: return call.Return(player->GetStatusValue());
        case PlayerKey::kKarma: return call.Return(KarmaOf(*player));
        case PlayerKey::kVigour: return call.Return(player->GetAttribute(kVigourAttribute));
        // Sent as text, which keeps every digit; a Lua number held as a double is exact only up to
        // 2^53.
        case PlayerKey::kGuid: return call.Return(Format("%llu", player->GetGuid()));
        case PlayerKey::kReady: return call.Return(player->IsReady());
        case PlayerKey::kLookupValue:
            return call.Return(LookupValue(Find(coordinator_.Registry(), keys::kLookupService)));
        case PlayerKey::kFamilyJob: return call.Return(FamilyJob(services.family));
        case PlayerKey::kFamilyName: return call.Return(services.family ? services.family->GetName() : "");
        case PlayerKey::kRideState: return call.Return(player->GetRideState());
        // Each big pill counts as 5, so a stored byte of 3 reads as 15, while the small ones are
        // given as stored.
        case PlayerKey::kBigPills: return call.Return(PillPart(*player, "BIG_HOLY_PILL", row->part) * 5);
        case PlayerKey::kSmallPills: return call.Return(PillPart(*player, "SMALL_HOLY_PILL", row->part));
    }
    return call.Return(nullptr);
}

// free_points_ is the panel's own count, which StagePoints lowers as points are placed; the named
// value is the player's and knows nothing of them. With 5 free and 2 just placed, the open panel
// shows 3.
int32_t CharacterPanel::ShownFreePoints(IActor& player) const {
    IScriptHost* script_host = coordinator_.Services().ui.script_host;
    // While the points panel is open, what is left after the points placed on it.
    const bool panel_open = script_host && script_host->IsPageShown(UiPage::kAttributePoints);
    return panel_open ? free_points_ : player.GetNamedValue(kFreePointsName.c_str());
}

int CharacterPanel::OnWritePlayerValue(LuaCall& call) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!coordinator_.LocalPlayer()) return 0;
    // A key that is not text becomes an empty name, which matches no quiet key, so such a write
    // still refreshes the UI. The value being written, argument 3, is not read at all.
    const std::string_view key = call.IsText(2) ? call.Text(2) : "";
    for (const HiddenText quiet : kQuietKeys) {
        if (key == quiet.View()) return 0;
    }
    // A script cannot change the player; it only makes the UI show the values again.
    services.ui.Call(kRefreshPlayerValues, "%d, %d", 0, 0);
    return 0;
}

}  // namespace orvandel::game
