// The automatic refine loop and the family refine's skills, on the refine panel's state.

#include <algorithm>

#include "equipment/refine/refine.h"
#include "framework/numbers.h"
#include "sdk/client/script_table.h"
#include "sdk/client/skills.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr TextId kCannotContinue{54157};
constexpr GuardCode kRefineGuard{24};
/// The money that stands in for one missing stone.
constexpr int64_t kMoneyPerStone = 20;
/// The family skills of a group are these plus the group's number.
constexpr int32_t kFirstFamilySkill = 38920;
constexpr int32_t kSecondFamilySkill = 38940;

// The numbers the script passes as the first argument of LuaAutoSetParam. There is no 4, and a
// number not listed here matches no case and changes nothing.
enum class AutoParameter : int32_t { kStones = 1, kMoney = 2, kThird = 3, kPayMissingStones = 5, kTargetLevel = 6 };

/// What a budget has left, never below 0.
int32_t Remaining(int64_t budget, int64_t used) {
    // A budget of 100 with 130 used gives max(-30, 0), which is 0. A third budget of -1, which
    // means no limit, is therefore also shown as 0.
    return Saturate<int32_t>(std::max<int64_t>(budget - used, 0));
}

/// The family skills that lower the cost of refining equipment of one slot type.
struct FamilySkillCodes {
    int first = -1;
    int second = -1;
    // Stays 0 for a slot type without family skills, which is how FamilySkills knows to stop
    // early.
    int group = 0;
};

FamilySkillCodes FamilySkillCodesOf(int slot_type) {
    constexpr int kFirstCodes[] = {5104, 5105, 5101, 5100, 5110, 5111, -1, 5106, 5108, 5109, 5103, -1, 5102, 5107};
    if (slot_type < 0 || slot_type >= static_cast<int>(std::size(kFirstCodes)) || kFirstCodes[slot_type] == -1) {
        return {};
    }
    const int first = kFirstCodes[slot_type];
    // Two neighbouring codes share a group. Slot type 3 gives 5100, 5112 and group 1, slot type 2
    // gives 5101, 5113 and also group 1, and slot type 5 gives 5111, 5123 and group 11 / 2 + 1 =
    // 6.
    return {first, first + 12, (first - 5100) / 2 + 1};
}

}  // namespace

void CEquipRefine::LuaAutoSetParam(LuaCall& call) {
    const int64_t value = call.Int64(2);
    switch (AutoParameter{call.Int(1)}) {
        case AutoParameter::kStones: auto_.stones = value; break;
        case AutoParameter::kMoney: auto_.money = value; break;
        case AutoParameter::kThird: auto_.third = value; break;
        case AutoParameter::kPayMissingStones: auto_.pay_missing_stones = value == 1; break;
        case AutoParameter::kTargetLevel: auto_.target_level = Saturate<int32_t>(value); break;
    }
}

void CEquipRefine::LuaAutoClearParam() {
    // The target level stays, and so does a stop that waits for the running cycle's result.
    const AutoRefineBudget kept = auto_;
    auto_ = {};
    auto_.target_level = kept.target_level;
    auto_.stop_pending = kept.stop_pending;
    low_level_ = false;
}

// A switch-off during a running cycle is first only noted in stop_pending, and ShowResult carries
// it out once the result has been played. Switching on before then withdraws the noted stop, and
// the loop goes on.
void CEquipRefine::LuaAutoSetSwitch(LuaCall& call) {
    if (call.Number(1) == 1) {
        if (auto_.stop_pending) {
            auto_.stop_pending = false;
        } else {
            auto_.on = true;
        }
        return;
    }
    // This range test depends on the order in which RefinePhase declares its values: a phase added
    // between these two would count as running.
    const bool running = phase_ >= RefinePhase::kCharging && phase_ <= RefinePhase::kWaiting;
    if (!auto_.stop_pending && running) {
        auto_.stop_pending = true;
        return;
    }
    auto_.on = false;
    // The report has to come before the used amounts are zeroed, or the dialog would show the full
    // budget instead of what this run left over.
    ReportRemainingBudget();
    auto_.used_stones = auto_.used_money = auto_.used_third = 0;
}

void CEquipRefine::StopAutoRefine() {
    auto_.stop_pending = false;
    auto_.on = false;
    ReportRemainingBudget();
    auto_.used_stones = auto_.used_money = auto_.used_third = 0;
}

// Nothing here starts the next cycle. The script is told, and it begins one through
// LuaAutoOpenOneCycle.
void CEquipRefine::EndCycle(bool stop_loop) {
    if (!auto_.on) return;
    if (stop_loop) {
        services_.ui.Call(UiCallback::kOnAutoRefineStop);
    } else {
        services_.ui.Call(UiCallback::kOnAutoRefineStartNext);
    }
}

void CEquipRefine::ReportRemainingBudget() const {
    services_.ui.Call(UiCallback::kOnAutoRefineUpdateUI, "%d, %d, %d", Remaining(auto_.stones, auto_.used_stones),
                      Remaining(auto_.money, auto_.used_money), Remaining(auto_.third, auto_.used_third));
}

// This does more than answer: it updates the held stone counts, reports the remaining budget and,
// when a limit fails, tells the script to stop. Without equipment in cell 0 it returns false
// before doing any of that.
bool CEquipRefine::AutoRefineCanContinue() {
    IHostItem* target = cells_.ReferenceAt(0) ? cells_.TargetAt(0) : nullptr;
    if (!target || !target->GetInstanceRecord()) return false;

    IEquipItem* equipment = ObjectOf<IEquipItem>(target);
    const bool high = equipment && equipment->GetItemLevel() >= kHighItemLevel;
    IHaversack* hub = services_.hub;
    held_bound_ = hub && !high ? hub->FindItemAnywhere(kBoundLowStone) : 0;
    held_unbound_ = hub ? hub->FindItemAnywhere(high ? kHighStone : kLowStone) : 0;
    const int64_t money_a = hub ? hub->GetCurrencyA() : 0;
    const int64_t money_bd = hub ? int64_t{hub->GetCurrencyB()} + hub->GetCurrencyD() : 0;
    const int64_t family_value = family_.FamilyValue();
    ReportRemainingBudget();

    // The need comes from the last NextStones call and the costs from the last LuaGetCostInfo
    // call; neither is worked out again here.
    const int64_t needed = stones_needed_;
    // Bound stones count unless the player chose unbound ones.
    const int64_t held = held_unbound_ + (bound_choice_ != BoundStoneChoice::kUnbound ? held_bound_ : 0);
    // The target itself is not exceeded: with a target of 10, level 9 may go on and level 10 may
    // not.
    const bool level_ok = WorkingLevel() < auto_.target_level;
    const bool stones_ok = (held >= needed || (auto_.pay_missing_stones && kMoneyPerStone * needed <= money_a)) &&
                           auto_.used_stones + needed <= auto_.stones;
    const bool money_ok = auto_.used_money + costs_.money <= auto_.money && money_bd >= costs_.money;
    // A limit of -1 skips the whole test, the comparison with the family value included. Otherwise
    // the cost must fit both the rest of the budget and that value.
    const bool third_ok =
        auto_.third == -1 || (auto_.third >= 0 && costs_.third >= 0 && auto_.used_third <= auto_.third &&
                              auto_.used_third + costs_.third <= auto_.third && costs_.third <= family_value);
    if (level_ok && stones_ok && money_ok && third_ok) return true;
    services_.ui.Call(UiCallback::kOnAutoRefineStop);
    return false;
}

void CEquipRefine::LuaAutoOpenOneCycle() {
    if (!AutoRefineCanContinue()) {
        services_.ui.ShowMessage(kCannotContinue);
        return;
    }
    // This asks the item lock with message 0 and an empty body. The cycle itself begins in
    // OnSafeLockEvent, when the permission for this guard code arrives.
    if (phase_ == RefinePhase::kIdle && services_.safe_lock) {
        services_.safe_lock->GuardedSend(kRefineGuard, MessageId{0}, ByteView(), 0, 0, -1);
    }
}

int CEquipRefine::LuaAutoCanDo(LuaCall& call) {
    return call.Return(AutoRefineCanContinue() ? 1 : 0);
}

CEquipRefine::FamilySkillInfo CEquipRefine::FamilySkills() const {
    IEquipItem* equipment = Equipment();
    const FamilySkillCodes codes = FamilySkillCodesOf(equipment ? equipment->GetEquipSlot() : -1);
    FamilySkillInfo info;
    info.family_value = family_.FamilyValue();
    info.group = codes.group;
    if (codes.group == 0) return info;
    if (ISkillEntry* skill = skills_ ? skills_->FindSkillEntry(kFirstFamilySkill + codes.group, 1, 0) : nullptr) {
        info.first_level = skill->GetCurrentIndex();
        if (info.first_level > 1) info.first = EffectsOf(skill->GetRecord(), codes.first);
    }
    // Group 2 uses skill 38922 for the first set of effects and 38942 for the second.
    const int32_t second_skill = kSecondFamilySkill + codes.group;
    info.second_values[0] = family_.FirstValue(second_skill);
    info.second_values[1] = family_.SecondValue(second_skill);
    info.second = EffectsOf(family_.Record(second_skill + info.second_values[1]), codes.second);
    return info;
}

int CEquipRefine::LuaGetSkillDiscountInfo(LuaCall& call) const {
    // The script gets nil outside a family refine, so it has to test the result before it reads a
    // field.
    if (family_mode_ == 0 || !script_table_) return call.Return(nullptr);
    const FamilySkillInfo info = FamilySkills();
    call.PushNewTable();
    const struct {
        HiddenText key;
        int64_t value;
    } fields[] = {
        {"FamilyValue"_hidden, info.family_value},           {"Group"_hidden, info.group},
        {"FirstCost"_hidden, info.first.third_cost},         {"FirstFlat"_hidden, info.first.flat},
        {"FirstRate"_hidden, info.first.per_mille},          {"FirstLevel"_hidden, info.first_level},
        {"SecondCost"_hidden, info.second.third_cost},       {"SecondFlat"_hidden, info.second.flat},
        {"SecondRate"_hidden, info.second.per_mille},        {"SecondFirstValue"_hidden, info.second_values[0]},
        {"SecondSecondValue"_hidden, info.second_values[1]},
    };
    for (const auto& field : fields)
        script_table_->SetIntField(call.State(), field.key, Saturate<int32_t>(field.value));
    return 1;
}

}  // namespace orvandel::equipment
