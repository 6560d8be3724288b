/*
 * Adds up the local player's fighting capability from base parts, equipment, an extra container,
 * categories, pets and ornaments, and leaves the details in state_ for the breakdown lists. Client
 * events and script calls lead to Recalculate, which stores the total, writes it to an actor's
 * attribute and tells the UI script when the local player's total has changed. Scoring a part is
 * also what fills its share of state_, so a recalculation has to come before the own list is
 * rebuilt. A missing item system, category source or base source contributes 0. Sums run in 64
 * bits and are saturated to 32 at the end of each part.
 */
#include "character/capability/fighting_capability.h"

#include <algorithm>
#include <span>

#include "framework/numbers.h"
#include "sdk/client/actors.h"
#include "sdk/client/capability_sources.h"
#include "sdk/client/companions.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/effects.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/inspect_record.h"
#include "sdk/client/item_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/ids/events.h"
#include "sdk/ids/item_kinds.h"
#include "sdk/ids/module_keys.h"
#include "sdk/ids/ui_callbacks.h"
#include "sdk/modules/haversack.h"

namespace orvandel::character {
namespace {

/// Where the actor keeps its fighting capability.
constexpr ActorAttribute kCapabilityAttribute{147};
constexpr ContainerId kOrnaments{30};
/// The cells of the equipped container that are cleared before each calculation; the rest keep their last score.
constexpr int kClearedEquipCells = 14;
/// The divisor of the meridians' value.
constexpr int32_t kMeridianShare = 20;

constexpr HiddenText kListEffect = "TX60_31168.eff"_hidden;
constexpr int kEffectPriority = 100;

/// What the `who` of a calculation means, besides the local player.
constexpr int kCurrentTarget = 0;

/// The categories that count toward the total, in the order of their sum.
constexpr int kCountedCategories[] = {12, 11, 10, 6, 3, 2, 0};

// What the script's refresh function is asked for.
constexpr int kRefreshInspected = 200;
constexpr int kRefreshOwn = 1;
constexpr int kRecalculateInspected = 2;

/// The refresh of the inspected list does not recalculate.
template <class Rows>
int32_t SumValues(Rows& buffer, int32_t count) {
    // Wider than the values, so that adding many large ones cannot overflow before the final
    // saturation.
    int64_t sum = 0;
    const WritableBytes rows = buffer.Bytes();
    // The source may report more entries than the buffer has rows; the limit keeps the loop inside
    // it. A count of zero or less reads nothing.
    for (int32_t row = 0; row < std::min(count, Rows::kLimit); ++row) {
        const size_t at = static_cast<size_t>(row) * ICapabilityCategorySource::kRowSize;
        const int32_t value = ByteView(rows).I32(at);
        // The second number of each row becomes what the row counted for, replacing whatever the
        // source put there. Here it equals the listed value; in SumLookedUp it differs. Either way
        // a reader of the rows finds the counted score at offset 4.
        rows.Set32(at + 4, value);
        sum += value;
    }
    return Saturate<int32_t>(sum);
}

// Like SumValues, but the first number of a row is a key into `table`, and what counts is the
// number at `value_at` in the table row found. With three entries whose table rows hold 100, 250
// and 50, the sum is 400, and each of the three amounts is kept at offset 4 of its own row.
template <class Rows>
int32_t SumLookedUp(Rows& buffer, int32_t count, const Table& table, int key_size, size_t value_at) {
    int64_t sum = 0;
    const WritableBytes rows = buffer.Bytes();
    for (int32_t row = 0; row < std::min(count, Rows::kLimit); ++row) {
        const size_t at = static_cast<size_t>(row) * ICapabilityCategorySource::kRowSize;
        const int32_t counted = ByteView(table.FindRow(ByteView(rows).I32(at), key_size)).I32(value_at);
        rows.Set32(at + 4, counted);
        sum += counted;
    }
    return Saturate<int32_t>(sum);
}

}  // namespace

// The client says that something which the score is made of has changed.
EventMapDesc CFightingCapabilitySystem::EventMap() {
    using C = CFightingCapabilitySystem;
    // Static, so that the rows outlive the call that returns a description built from them. The
    // score events share one handler that takes no arguments, so which of them arrived makes no
    // difference: each leads to a full recalculation.
    static constexpr EventMapEntry kRows[] = {
        On<&C::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&C::OnShutdown>(events::kModuleShutdown),
        On<&C::OnScoreMayHaveChanged>({2600, 1132}),
        On<&C::OnScoreMayHaveChanged>({4100, 7}),
        On<&C::OnScoreMayHaveChanged>({3300, 13}),
        On<&C::OnScoreMayHaveChanged>({3300, 3300}),
        On<&C::OnScoreMayHaveChanged>({3300, 14}),
        On<&C::OnScoreMayHaveChanged>({5200, 2}),
        On<&C::OnScoreMayHaveChanged>({5200, 3}),
        On<&C::OnScoreMayHaveChanged>({5200, 5}),
        On<&C::OnScoreMayHaveChanged>({5200, 6}),
        On<&C::OnScoreMayHaveChanged>({5200, 28}),
        On<&C::OnScoreMayHaveChanged>({5200, 8}),
        On<&C::OnScoreMayHaveChanged>({5200, 9}),
        On<&C::OnScoreMayHaveChanged>({5200, 10}),
        On<&C::OnScoreMayHaveChanged>({5200, 13}),
        On<&C::OnScoreMayHaveChanged>({5200, 14}),
        On<&C::OnScoreMayHaveChanged>({5200, 15}),
        On<&C::OnScoreMayHaveChanged>({5200, 18}),
        On<&C::OnScoreMayHaveChanged>({5200, 24}),
        On<&C::OnScoreMayHaveChanged>({5200, 19}),
        On<&C::OnScoreMayHaveChanged>({5600, 2}),
        On<&C::OnScoreMayHaveChanged>({5100, 4}),
        On<&C::OnScoreMayHaveChanged>({5100, 5}),
    };
    return {kRows};
}

// Looks up the services first, because the registrations, the table loading and the effect below
// use them. A missing service is reported by the soft assert but does not stop the setup, which is
// why the scoring methods test their pointers again.
void CFightingCapabilitySystem::OnAllModulesCreated() {
    using C = CFightingCapabilitySystem;
    IClientKernel* kernel = Kernel();
    CapabilityServices& s = services_;
    s.ui = Ui::Bind(kernel);
    s.drawing = Find(kernel, keys::kResourceModule);
    s.hub = Find(kernel, keys::kHaversack);
    s.categories = Find(kernel, keys::kCapabilityCategories);
    s.pets = Find(kernel, keys::kPetSystem);
    s.record_loader = Find(kernel, keys::kRecordLoader);
    s.resources = Find(kernel, keys::kResourceMgr);
    s.actors = Find(kernel, keys::kActorMgr);
    // The order matters: GetBaseScore picks the sources by index, and only the first is divided by
    // kMeridianShare. Source 0 fills base part 2, source 1 part 3, and so on, always two apart.
    s.sources = {Find(kernel, keys::kMeridians), Find(kernel, keys::kTitles), Find(kernel, keys::kEnclave),
                 Find(kernel, keys::kPulses)};
    s.cursor = Find(kernel, keys::kCursor);
    s.effects = Find(kernel, keys::kEffectMgr);
    const bool all_bound = s.ui.script_host && s.drawing && s.hub && s.categories && s.pets && s.record_loader &&
                           s.resources && s.actors && std::ranges::all_of(s.sources, std::identity()) && s.cursor &&
                           s.effects && s.ui.info;
    SoftAssert(kernel, all_bound);

    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CFightingCapabilitySystem::lua_FightingCapability_GetScore>("lua_FightingCapability_GetScore"_hidden),
        Lua<&CFightingCapabilitySystem::lua_FightingCapability_Refresh>("lua_FightingCapability_Refresh"_hidden),
    };
    RegisterLuaFunctions(s.ui.script_host, GetId(), kFunctions);
    using B = CapabilityBreakdown;
    // Drawing is registered once for each of the three list controls. The other hooks name no
    // control, so their handlers have to tell from the record or the list whether the call
    // concerns the breakdown.
    static constexpr HookEntry kHooks[] = {
        Hook<&C::breakdown_, &B::OnRowPath>(HookId::kRowPath),
        Hook<&C::breakdown_, &B::OnRowLayout>(HookId::kRowLayout),
        Hook<&C::breakdown_, &B::OnDraw>(HookId::kCellDraw).Only(kOwnList),
        Hook<&C::breakdown_, &B::OnDraw>(HookId::kCellDraw).Only(kInspectedList),
        Hook<&C::breakdown_, &B::OnDraw>(HookId::kCellDraw).Only(kListHeader),
        Hook<&C::breakdown_, &B::OnTooltip>(HookId::kCellTooltip),
        Hook<&C::breakdown_, &B::OnCellState>(HookId::kCellState),
    };
    RegisterHooks(s.ui.script_host, GetId(), kHooks);
    breakdown_.CreateImages();
    tables_.Load(s.record_loader);
    if (s.effects) {
        s.effect = s.effects->CreateEffect(kListEffect, EffectPlay::kLoop, kEffectPriority);
        // The handle keeps its default, kNoEffect, when no effect could be created.
        if (s.effect) s.effect_handle = s.effects->StartEffect(s.effect, {0, 0}, false);
    }
}

// The hooks go first, because they lead into breakdown_, and it must not be asked to draw once its
// images are released.
void CFightingCapabilitySystem::OnShutdown() {
    if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(GetId());
    breakdown_.ReleaseImages();
}

// The recalculation comes first, since the own list shows what it leaves in state_. The event is
// passed on, so other handlers still get it.
int CFightingCapabilitySystem::OnScoreMayHaveChanged() {
    Recalculate(IFightingCapabilitySystem::kLocalPlayer);
    breakdown_.Rebuild(true);
    return kPassOn;
}

// Put together anew for each call, so the scoring functions see the services as they are bound at
// that moment. The pointers in it may be null.
ScoreServices CFightingCapabilitySystem::Scores() const {
    return {tables_, services_.hub, services_.resources, services_.pets, services_.ui.info};
}

IContainerManager* CFightingCapabilitySystem::ItemSystem() const {
    return services_.hub ? services_.hub->GetItemSystem() : nullptr;
}

// Example: 1050 skips the places from 1,000,000,000 down to 10,000, then stores 1, 0, 5, 0 with a
// digit_count of 4. The later zeros are kept because digit_count is no longer 0. Entries of
// `digits` past digit_count keep old values and must not be read.
void CapabilityState::SetTotal(int32_t value) {
    total = value;
    // The digits of the total as an unsigned number, with no leading zeros, and at least one.
    const auto number = static_cast<uint32_t>(value);
    digit_count = 0;
    // Ten places cover every 32-bit unsigned number, which matches kMaxDigits. For a total of 0
    // the places above 1 are skipped and the last stores a single 0, as the skip requires place >
    // 1.
    for (uint32_t place = 1'000'000'000; place > 0; place /= 10) {
        const auto digit = static_cast<int32_t>(number / place % 10);
        if (digit_count == 0 && digit == 0 && place > 1) continue;
        digits[static_cast<size_t>(digit_count++)] = digit;
    }
}

int32_t CFightingCapabilitySystem::Recalculate(int who) {
    return AtBoundary([&] {
        // Taken before SetTotal overwrites it, for the comparison that decides whether the script
        // is told.
        const int32_t previous = state_.total;
        std::fill_n(state_.equip_cell_scores.begin(), kClearedEquipCells, 0);
        // A pet that is gone is not scored again, so nothing else would reset its entry. Only
        // these two fields are cleared; the others stay until a pet with the same index is scored.
        for (PetScoreSummary& pet : state_.pets) {
            pet.level = 0;
            pet.byte169_part = 0;
        }

        // One statement each: the parts ask the client's services in this order, and a sum would leave it open.
        int64_t total = GetBaseScore();
        total += GetEquipmentScore();
        total += GetExtraContainerScore();
        total += GetCategoriesScore();
        total += GetPetsScore();
        total += OrnamentsScore();
        // Saturated rather than wrapped: parts of 2,000,000,000 and 1,000,000,000 give
        // 2,147,483,647, not a negative number.
        state_.SetTotal(Saturate<int32_t>(total));

        IActorMgr* actors = services_.actors;
        IActor* actor = nullptr;
        if (actors) {
            actor = who == IFightingCapabilitySystem::kLocalPlayer ? actors->GetLocalPlayer()
                                                                   : actors->FindActorById(actors->GetCurrentActorId());
        }
        if (actor) actor->SetAttribute(kCapabilityAttribute, state_.total);
        // Only a changed total is announced. state_ and the attribute are already up to date here,
        // so a script that answers by asking for the score again recalculates, finds the same
        // total if nothing else has changed, and causes no second call.
        if (who == IFightingCapabilitySystem::kLocalPlayer && state_.total != previous) {
            services_.ui.Call(UiCallback::kOnUpdateCapabilityValue);
        }
        return state_.total;
    });
}

// Fills parts 1 to 5 and then their sum in part 0. Example: level 60, a meridians value of 1019
// and 30, 20 and 10 from the other sources give 60 + 50 + 30 + 20 + 10 = 170, since 1019 / 20
// drops the remainder.
int32_t CFightingCapabilitySystem::GetBaseScore() {
    return AtBoundary([&] {
        std::array<int32_t, 6>& parts = state_.base_parts;
        IActor* player = services_.actors ? services_.actors->GetLocalPlayer() : nullptr;
        const auto source = [&](int index) {
            ICapabilitySource* found = services_.sources[static_cast<size_t>(index)];
            return found ? found->GetCapabilityValue() : 0;
        };
        parts[ToNumber(BasePart::kLevel)] = player ? player->GetAttribute(ActorAttribute::kLevel) : 0;
        parts[ToNumber(BasePart::kMeridians)] = source(0) / kMeridianShare;
        parts[ToNumber(BasePart::kTitles)] = source(1);
        parts[ToNumber(BasePart::kEnclave)] = source(2);
        parts[ToNumber(BasePart::kPulses)] = source(3);
        int64_t sum = 0;
        // Starts at 1, because part 0 still holds the previous total and would be added to the new
        // one.
        for (size_t part = 1; part < parts.size(); ++part) sum += parts[part];
        parts[ToNumber(BasePart::kTotal)] = Saturate<int32_t>(sum);
        return parts[ToNumber(BasePart::kTotal)];
    });
}

// Scores the equipped items cell by cell and keeps each score for the breakdown. The clearing
// makes emptied cells, and those past the container's count, show 0. Cells beyond kEquipCells are
// neither kept nor counted, as the array ends there.
int32_t CFightingCapabilitySystem::GetEquipmentScore() {
    return AtBoundary([&] {
        IContainerManager* items = ItemSystem();
        if (!items) return 0;
        IItemContainer* equipped = items->GetContainer(ContainerId::kEquipped);
        state_.equip_cell_scores.fill(0);
        if (!equipped) return 0;
        int64_t sum = 0;
        const int cells = std::min(equipped->GetCount(), kEquipCells);
        for (int cell = 0; cell < cells; ++cell) {
            IHostItem* item = equipped->GetItem(cell);
            const int32_t score = item ? GetItemScore(item, 1, Wearer::kPlayer, 1) : 0;
            state_.equip_cell_scores[static_cast<size_t>(cell)] = score;
            sum += score;
        }
        return Saturate<int32_t>(sum);
    });
}

// Adds up the items of the god skill bag over its whole count. Unlike the equipment, no score is
// kept per cell, so only the sum reaches the total.
int32_t CFightingCapabilitySystem::GetExtraContainerScore() {
    return AtBoundary([&] {
        IContainerManager* items = ItemSystem();
        IItemContainer* bag = items ? items->GetContainer(ContainerId::kGodSkillBag) : nullptr;
        if (!bag) return 0;
        int64_t sum = 0;
        for (int cell = 0; cell < bag->GetCount(); ++cell) sum += GetExtraItemScore(bag->GetItem(cell));
        return Saturate<int32_t>(sum);
    });
}

int32_t CFightingCapabilitySystem::GetExtraItemScore(IHostItem* item) {
    return AtBoundary([&] { return GodSkillScore(Scores(), item); });
}

// The order of kCountedCategories decides what remains in the shared buffer: 12, 11 and 10 are
// listed in turn, so category 10's entries are there afterwards. Category 1 is not in the list, so
// this sum does not refresh its rows.
int32_t CFightingCapabilitySystem::GetCategoriesScore() {
    return AtBoundary([&] {
        int64_t sum = 0;
        for (const int category : kCountedCategories) sum += GetCategoryScore(category, true);
        return Saturate<int32_t>(sum);
    });
}

int32_t CFightingCapabilitySystem::GetCategoryScore(int category, bool own) {
    return AtBoundary([&] { return own ? OwnCategoryScore(category) : InspectedCategoryScore(category); });
}

// Asks the source for the category's entries, which fill the matching buffer in state_, and scores
// them from there. Calling this for a single category therefore also changes what state_ holds.
int32_t CFightingCapabilitySystem::OwnCategoryScore(int category) {
    ICapabilityCategorySource* source = services_.categories;
    if (!source) return 0;
    const auto list = [&](auto& buffer) {
        // Without this, a list shorter than the previous one would leave old entries behind its
        // end. For categories 10 to 12 it also removes the rows of whichever category used the
        // buffer before.
        buffer.rows.fill(0);
        return source->ListEntries(category, buffer.Bytes(), &buffer.extra);
    };
    CapabilityState& s = state_;
    switch (category) {
        case 0: return SumValues(s.category0, list(s.category0));
        // Listed so that its rows are filled, but it adds nothing to the score.
        case 1: SumValues(s.category1, list(s.category1)); return 0;
        // For categories 2 and 3 the number read starts right after the key: at offset 2 for a key
        // size of 2, at offset 1 for a key size of 1.
        case 2: return SumLookedUp(s.category2, list(s.category2), tables_.category2, 2, 2);
        case 3: return SumLookedUp(s.category3, list(s.category3), tables_.category3, 1, 1);
        case 6: return SumValues(s.category6, list(s.category6));
        case 10:
        case 11:
        case 12: return SumValues(s.categories10to12, list(s.categories10to12));
        default: return 0;
    }
}

// Scores a category from the inspect record instead of the source, and leaves the buffers in
// state_ alone. A missing record, an unknown category or an empty list gives 0.
int32_t CFightingCapabilitySystem::InspectedCategoryScore(int category) {
    const InspectRecord* record = services_.ui.info ? services_.ui.info->GetInspectRecord() : nullptr;
    // The range test has to come before the record's categories are indexed below.
    if (!record || category < 0 || category >= InspectRecord::kCategories || !record->has_categories) return 0;
    // Category 6 has its score ready in the summary, so its entry list is not consulted.
    if (category == 6) return record->Summary().I32(24);
    const InspectRecord::CategoryList& list = record->categories[category];
    if (!list.entries || list.count <= 0) return 0;
    const std::span<const InspectRecord::CategoryEntry> entries(list.entries, static_cast<size_t>(list.count));
    int64_t sum = 0;
    for (const InspectRecord::CategoryEntry& entry : entries) {
        switch (category) {
            case 2: sum += ByteView(tables_.category2.FindRow(entry.value, 2)).I32(2); break;
            case 3: sum += ByteView(tables_.category3.FindRow(entry.value, 1)).I32(1); break;
            default: sum += entry.value; break;
        }
    }
    // These two categories count one more for each entry. Three entries of 4, 5 and 6 give 15 + 3
    // = 18.
    if (category == 0 || category == 1) sum += static_cast<int64_t>(entries.size());
    return Saturate<int32_t>(sum);
}

// Goes through GetPetScoreAt and GetPetItemScore for each cell, which is how state_.pets gets its
// summaries during a recalculation.
int32_t CFightingCapabilitySystem::GetPetsScore() {
    return AtBoundary([&] {
        IContainerManager* items = ItemSystem();
        IItemContainer* pets = items ? items->GetContainer(ContainerId::kPets) : nullptr;
        if (!pets) return 0;
        int64_t sum = 0;
        for (int cell = 0; cell < pets->GetCount(); ++cell) sum += GetPetScoreAt(cell, nullptr, nullptr, nullptr);
        return Saturate<int32_t>(sum);
    });
}

// The numeric flags count as set only when they are exactly 1; any other value, such as 2, means
// no.
int32_t CFightingCapabilitySystem::GetItemScore(IHostItem* item, int record, int pet_index, int own_player) {
    return AtBoundary([&] { return EquipmentScore(Scores(), item, {pet_index, own_player == 1, record == 1}); });
}

// Each output pointer may be null. The base part is reported as 0 whatever the pet, so the caller
// cannot rebuild the total from the three outputs.
int32_t CFightingCapabilitySystem::GetPetItemScore(IHostItem* pet, int32_t* base_part, int32_t* skill_part,
                                                   int32_t* level_part, int /*ignored*/) {
    return AtBoundary([&] {
        const PetScore score = PetItemScore(Scores(), pet);
        // Only a pet of the local player replaces a summary, so scoring someone else's pet leaves
        // the breakdown as it was. The index has to be 0 to 4, one for each of the kOwnPetCount
        // entries.
        if (score.own) state_.pets[static_cast<size_t>(score.pet_index)] = score.summary;
        if (base_part) *base_part = 0;
        if (skill_part) *skill_part = score.skill_part;
        if (level_part) *level_part = score.level_part;
        return score.total;
    });
}

// When there is no pet at `index` the result is 0 and the outputs are not written, so a caller
// that reads them has to initialize them.
int32_t CFightingCapabilitySystem::GetPetScoreAt(int index, int32_t* base_part, int32_t* skill_part,
                                                 int32_t* level_part) {
    return AtBoundary([&] {
        IContainerManager* items = ItemSystem();
        IItemContainer* pets = items ? items->GetContainer(ContainerId::kPets) : nullptr;
        IHostItem* pet = pets ? pets->GetItem(index) : nullptr;
        return pet ? GetPetItemScore(pet, base_part, skill_part, level_part, 0) : 0;
    });
}

// For a pet, `record` and `own_player` have no effect: whether its summary is kept depends on what
// PetItemScore finds out about the owner.
int32_t CFightingCapabilitySystem::GetAnyItemScore(IHostItem* item, int record, int own_player) {
    return AtBoundary([&] {
        // A pet is scored as the pet container's are, and keeps its parts for the breakdown when it is the player's.
        if (item && item->GetKind() == ItemKind::kPet) return GetPetItemScore(item, nullptr, nullptr, nullptr, 0);
        return AnyItemScore(Scores(), item, record == 1, own_player == 1);
    });
}

// Clears the kept parts before anything can return early, so that ornaments taken off, or a
// missing container, leave no old parts in the breakdown. At most kOrnamentCells cells are
// counted.
int32_t CFightingCapabilitySystem::OrnamentsScore() {
    state_.ornaments.fill({});
    IContainerManager* items = ItemSystem();
    IItemContainer* ornaments = items ? items->GetContainer(kOrnaments) : nullptr;
    if (!ornaments) return 0;
    int64_t sum = 0;
    const int cells = std::min(ornaments->GetCount(), kOrnamentCells);
    for (int cell = 0; cell < cells; ++cell) {
        const OrnamentParts parts = OrnamentScore(Scores(), ornaments->GetItem(cell));
        state_.ornaments[static_cast<size_t>(cell)] = parts;
        sum += parts.Sum();
    }
    return Saturate<int32_t>(sum);
}

// One recalculation serves both rebuilds, and it has to precede the own list's.
void CFightingCapabilitySystem::RefreshAll() {
    AtBoundary([&] {
        Recalculate(IFightingCapabilitySystem::kLocalPlayer);
        breakdown_.Rebuild(true);
        breakdown_.Rebuild(false);
        return 0;
    });
}

// Does a full recalculation rather than return the stored total, so it can also set the attribute
// and call the script's update function. The lists are not rebuilt. The script gets the total as
// unsigned: -1 would arrive as 4294967295.
int CFightingCapabilitySystem::lua_FightingCapability_GetScore(LuaCall& call) {
    return call.Return(static_cast<uint32_t>(Recalculate(IFightingCapabilitySystem::kLocalPlayer)));
}

// The first argument selects the work, and a value without a case does nothing. Where the score is
// recalculated, that happens before the rebuild.
int CFightingCapabilitySystem::lua_FightingCapability_Refresh(LuaCall& call) {
    switch (call.Int(1)) {
        case kRefreshInspected: breakdown_.Rebuild(false); break;
        case kRefreshOwn:
            Recalculate(IFightingCapabilitySystem::kLocalPlayer);
            breakdown_.Rebuild(true);
            break;
        case kRecalculateInspected:
            Recalculate(kCurrentTarget);
            breakdown_.Rebuild(false);
            break;
        default: break;
    }
    return 0;
}

}  // namespace orvandel::character
