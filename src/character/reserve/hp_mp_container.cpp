/*
 * Runs the reserve that heals the player and the pet from a bead in the bag, and draws its two
 * gauges. The request methods only send messages; the server's reply then makes the change in
 * OnReserveReply, which calls Activate or fills the bead's record. Bead and BeadRecord find the
 * bead through active_slot_, and the gauges, tooltip, costs and script table read that record. A
 * drop in one of the bead's reserves can show a heal and restart its countdown, while Update runs
 * the countdowns and the automatic refill check. OnAllModulesCreated has to bind the services
 * first.
 */
#include "character/reserve/hp_mp_container.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/format.h"
#include "framework/numbers.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/effect_placement.h"
#include "sdk/client/effects.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_system.h"
#include "sdk/client/network.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_table.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"
#include "sdk/ids/text_ids.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/records/item_changes.h"

namespace orvandel::character {
namespace {

constexpr char kSource[] = "HpMpContainer";
constexpr int kBindingLine = 191;

/// The control that shows the two gauges and the reserve's buttons.
constexpr auto kGauges = static_cast<ContainerId>(1810);
// Slots 0 to 4 of the control; tooltip and cell-state requests outside this range are passed on.
constexpr int32_t kGaugeCells = 5;
constexpr TableId kBeadLevels{108};
constexpr size_t kBeadLevelOffset = 28;

constexpr uint8_t kBeadCategory = ':';
constexpr int16_t kBeadSubtype = 262;

constexpr uint32_t kRefillCheckMs = 4000;
/// A check runs at most this long after the last one.
constexpr uint32_t kRefillCheckDueMs = 3000;

constexpr RefillRates kPlainRates = {100, 100, 200, 200};
constexpr RefillRates kAutomaticRates = {30000, 30000, 60000, 60000};
enum RefillKind : uint8_t { kPlainRefill = 0, kAutomaticRefill = 1 };

// What the reserve asks of the server.
constexpr MessageId kReserveMessage{121};
/// The NPC function of the reserve, and what it is asked to do.
constexpr GuardCode kRefillGuard{6};
/// The player's setting for automatic refills, among the sender's locked commands.
constexpr int kAutoRefillCommand = 0;

// What the server answers.
enum ReplyType : int8_t { kRefilled = 1, kActivated = 2, kDeactivated = 3, kRefilledAtNpc = 4 };
constexpr uint8_t kOptionReply = 55;

constexpr TextId kNoBeadToDeactivate{55397};
constexpr TextId kNoBeadToRefill{55398};
constexpr TextId kBeadDeactivated{55394};
constexpr TextId kRefilledText{55395};
constexpr TextId kRefilledAtNpcText{55396};

constexpr HiddenText kGaugeEffect = "TX60_31157.eff"_hidden;
constexpr HiddenText kHpGauge = "res/uires/hpmpcontainer/HpBk.gsa"_hidden;
constexpr HiddenText kMpGauge = "res/uires/hpmpcontainer/MpBk.gsa"_hidden;
constexpr HiddenText kRefillCostText = "续命珠储量已补满，花费银两%d"_hidden;
constexpr int kEffectPriority = 100;

/// How a heal from each reserve is shown.
struct HealDisplay {
    int32_t floating_kind;
    HiddenText system_text;
    HiddenText effect;
    bool on_pet;
};
// Indexed by Reserve, so the entries have to keep that enum's order. Each system text takes the
// healed amount as its one %d.
constexpr std::array<HealDisplay, kReserves> kHealDisplays = {{
    {13, "续命珠为你恢复了%d点生命"_hidden, "TX40_30000.eff"_hidden, false},
    {14, "续命珠为你恢复了%d点法力"_hidden, "TX40_30004.eff"_hidden, false},
    {13, "续命珠为宠物恢复了%d点生命"_hidden, "TX40_30000.eff"_hidden, true},
    {14, "续命珠为宠物恢复了%d点法力"_hidden, "TX40_30000.eff"_hidden, true},
}};

// The gauges: how many rows of an image stand for a full reserve, and where the effect circles round them.
constexpr int32_t kGaugeRows = 63;
constexpr int32_t kGaugeBottom = 70;
constexpr int32_t kMpGaugeOffset = -53;
constexpr double kSweep = 2.1362830638885497;
constexpr double kHpSweepStart = 1.6964600801467897;
constexpr double kMpSweepStart = 1.4451326608657837;
constexpr double kSweepRadius = 40;

constexpr HiddenText kTooltip = "生命储量：%d/%d\n法力储量：%d/%d\n      点击打开面板"_hidden;
constexpr HiddenText kTooltipWithoutBead =
    "/F01/T01/C01自动补给/C00/F00/T00\n\n装备续命珠后可以自动为角色和宠物补充生命值和法力值"_hidden;

/// The reserve's fields in the scripts' table, in the order of the bead's record.
constexpr const char* kFieldNames[kReserves][3] = {
    {"nActHpCur", "nActHpTotal", "nActHpRecov"},
    {"nActMpCur", "nActMpTotal", "nActMpRecov"},
    {"nPetHpCur", "nPetHpTotal", "nPetHpRecov"},
    {"nPetMpCur", "nPetMpTotal", "nPetMpRecov"},
};

bool IsBead(ByteView definition) {
    // Three bytes are checked because the one-byte category at 572 is followed by a 16-bit subtype
    // at 573.
    return definition.Holds(572, 3) && definition.U8(572) == kBeadCategory && definition.I16(573) == kBeadSubtype;
}

/// The rows of a gauge that show, from its bottom.
int32_t FilledRows(int32_t current, int32_t capacity) {
    // An empty reserve shows nothing, and a capacity of 0 must not reach the division.
    if (capacity <= 0 || current <= 0) return 0;
    // 50 of 200 gives 0.25 * 63 = 15.75, cut down to 15 rows. More than the capacity still gives
    // 63, and very little, such as 1 of 100, shows no row at all.
    return static_cast<int32_t>(std::min(static_cast<double>(current) / capacity, 1.0) * kGaugeRows);
}

/// What message 121 answers.
struct ReserveReply {
    int16_t result;
    int8_t type;
    uint8_t bag_slot;

    static std::optional<ReserveReply> Decode(ByteView body) {
        if (!body.Holds(0, 4)) return std::nullopt;
        return ReserveReply{body.I16(0), body.I8(2), body.U8(3)};
    }
};

/// What message 15 answers about the automatic refill.
struct OptionReply {
    uint8_t value;

    static std::optional<OptionReply> Decode(ByteView body) {
        // Message 15 also serves other handlers, so anything but an answer about the automatic
        // refill gives nullopt and is passed on.
        if (!body.Holds(0, 4) || body.U8(0) != kOptionReply || (body.U8(1) != 1 && body.U8(1) != 2) ||
            body.U8(2) != kAutoRefillCommand) {
            return std::nullopt;
        }
        return OptionReply{body.U8(3)};
    }
};

}  // namespace

EventMapDesc CHpMpContainer::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CHpMpContainer::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CHpMpContainer::OnShutdown>(events::kModuleShutdown),
        On<&CHpMpContainer::OnReserveReply>(events::ServerMessage(kReserveMessage)),
        On<&CHpMpContainer::OnOptionReply>(events::ServerMessage(MessageId::kActor)),
        On<&CHpMpContainer::OnItemValueChanged>(events::kItemValueChanged),
    };
    return {kRows};
}

void CHpMpContainer::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    Services& s = services_;
    s.ui = Ui::Bind(kernel);
    s.sender = Find(kernel, keys::kLoginMgr);
    s.hub = Find(kernel, keys::kHaversack);
    s.item_system = s.hub ? s.hub->GetItemSystem() : nullptr;
    s.actors = Find(kernel, keys::kActorMgr);
    s.resources = Find(kernel, keys::kResourceModule);
    s.effects = Find(kernel, keys::kEffectMgr);
    s.script_table = Find(kernel, keys::kScriptTable);
    s.npcs = Find(kernel, keys::kNpcSystem);
    s.placement = Find(kernel, keys::kEffectPlacement);
    s.tables = Find(kernel, keys::kResourceMgr);
    s.safe_lock = Find(kernel, keys::kSafeLock);
    const bool all_bound = s.ui.script_host && s.ui.remind && s.ui.info && s.sender && s.hub && s.actors &&
                           s.resources && s.effects && s.script_table && s.npcs && s.placement && s.tables &&
                           s.safe_lock;
    SoftAssert(kernel, all_bound, {kSource, kBindingLine});

    if (s.effects) {
        gauge_effect_ = s.effects->CreateEffect(kGaugeEffect, EffectPlay::kLoop, kEffectPriority);
        // One looping effect is started here and kept until OnShutdown stops it; OnDrawGauges only
        // moves it by its handle.
        if (gauge_effect_) gauge_effect_handle_ = s.effects->StartEffect(gauge_effect_, {0, 0}, false);
    }

    static constexpr HookEntry kHooks[] = {
        Hook<&CHpMpContainer::OnDrawGauges>(HookId::kCellDraw).Only(kGauges),
        Hook<&CHpMpContainer::OnCellState>(HookId::kCellState).Only(ContainerId::kReserve),
        Hook<&CHpMpContainer::OnCellState>(HookId::kCellState).Only(kGauges),
        Hook<&CHpMpContainer::OnTooltip>(HookId::kCellTooltip).Only(kGauges),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CHpMpContainer::lua_UpdateHpMpContainerInfo>("lua_UpdateHpMpContainerInfo"_hidden),
    };
    RegisterHooks(s.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(s.ui.script_host, GetId(), kFunctions);

    hp_gauge_ = CreateImage(s.resources, kHpGauge);
    mp_gauge_ = CreateImage(s.resources, kMpGauge);
}

void CHpMpContainer::OnShutdown() {
    if (services_.effects && gauge_effect_handle_ != kNoEffect) services_.effects->StopEffect(gauge_effect_handle_);
    gauge_effect_handle_ = kNoEffect;
    gauge_effect_ = nullptr;
    hp_gauge_.reset();
    mp_gauge_.reset();
    if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(GetId());
}

bool CHpMpContainer::Activate(int32_t bag_slot, bool keep_effects_idle) {
    return AtBoundary([&] { return ActivateBead(bag_slot, keep_effects_idle); });
}

// Puts a reference to the bag's bead into the reserve's cell 0 and takes up its state. True does
// not prove that a bead is active: it is also returned for kNoBead and for an item that is no
// bead.
bool CHpMpContainer::ActivateBead(int32_t bag_slot, bool keep_effects_idle) {
    IItemContainer* reserve =
        services_.item_system ? services_.item_system->GetContainer(ContainerId::kReserve) : nullptr;
    if (!reserve) return false;
    if (bag_slot == kNoBead) {
        Deactivate();
        return true;
    }
    // The old bead is let go before the new one is examined. This clears its link count, so that
    // count does not stop the same bead from being activated again, but a refused item leaves the
    // reserve empty.
    if (reserve->GetItem(0)) Deactivate();

    IHostItem* item = services_.hub ? services_.hub->GetItemInCell(ContainerId::kBag, bag_slot) : nullptr;
    if (!item || IsTaken(*item)) return false;
    if (!IsBead(item->GetDefinition())) return true;
    // The level decides the heal effects' pace. A bead without one is left alone, not half activated.
    const std::optional<int32_t> level = BeadLevel(*item);
    if (!level) return false;
    if (!PutReference(*reserve, *item, bag_slot)) return false;

    // Automatic refill stays off until the server answers the query below. OnOptionReply ignores
    // that answer while no bead is active, so active_slot_ is set before the query goes out.
    auto_refill_ = false;
    active_slot_ = bag_slot;
    // A level of 5 gives 4700 ms; level 0 would give -300 and is held at 0, with which no sweep is
    // drawn.
    interval_ms_ = std::max(*level * 1000 - 300, 0);
    // A zero countdown leaves the gauge effect where it is until ShowHeal starts the sweep with
    // the first heal.
    effect_countdown_ms_.fill(keep_effects_idle ? 0 : static_cast<uint32_t>(interval_ms_));
    if (services_.sender) services_.sender->SendCommandQuery(kAutoRefillCommand);
    Refresh();
    return true;
}

bool CHpMpContainer::IsTaken(IHostItem& item) {
    // PutReference sets the link count to 1 and Deactivate sets it back to 0, so this also refuses
    // a bead already in the reserve.
    return item.GetAttribute(ItemAttribute::kLinkCount) >= 1 || item.GetAttribute(ItemAttribute::kReservedCount) >= 1;
}

std::optional<int32_t> CHpMpContainer::BeadLevel(IHostItem& bead) const {
    const ByteView level_row = services_.tables ? services_.tables->FindRow(kBeadLevels, bead.GetId(), 4) : ByteView();
    // The level is the single byte at offset 28 of the bead's row; a missing or shorter row gives
    // nullopt.
    if (!level_row.Holds(kBeadLevelOffset, 1)) return std::nullopt;
    return level_row.U8(kBeadLevelOffset);
}

bool CHpMpContainer::PutReference(IItemContainer& reserve, IHostItem& bead, int32_t bag_slot) const {
    Owned<IHostItem> reference(services_.hub->CreateItem(ItemKind::kReference, bead.GetId()));
    // The pointer is taken while the reference is still owned here; after the release it stays
    // usable only because the reserve then holds the item.
    auto* pointer = reference ? dynamic_cast<IRefItem*>(reference->GetItemObject()) : nullptr;
    if (!pointer) return false;
    // The reserve takes the reference over, and releases it itself when it has no cell for it.
    if (!reserve.PutItem(0, reference.release(), 1)) return false;
    pointer->SetTarget(BagCell(bag_slot));
    // The bead is marked last, so a failed placement leaves no count behind that would make
    // IsTaken refuse it later.
    bead.SetAttribute(ItemAttribute::kLinkCount, 1);
    return true;
}

// Changes only the client's side; asking the server is the job of SendNpcFunction. The bead's link
// count is cleared while the reference can still name its cell, since ClearCell may end the
// reference.
void CHpMpContainer::Deactivate() {
    if (!services_.hub || !services_.ui.script_host) return;
    IItemContainer* reserve =
        services_.item_system ? services_.item_system->GetContainer(ContainerId::kReserve) : nullptr;
    IHostItem* reference = reserve ? reserve->GetItem(0) : nullptr;
    if (auto* pointer = reference ? dynamic_cast<IRefItem*>(reference->GetItemObject()) : nullptr) {
        if (IHostItem* bead = services_.hub->GetItemInCell(pointer->GetTargetContainer(), pointer->GetTargetSlot())) {
            bead->SetAttribute(ItemAttribute::kLinkCount, 0);
        }
        reserve->ClearCell(0);
    }
    Reset();
    Refresh();
}

void CHpMpContainer::Reset() {
    // refill_countdown_ms_ is left as it is, so the spacing between refill checks carries over to
    // the next bead.
    auto_refill_ = false;
    interval_ms_ = 0;
    active_slot_ = kNoBead;
    effect_countdown_ms_.fill(0);
}

void CHpMpContainer::Refresh() const {
    services_.ui.Call(UiCallback::kUpdateHpMpContainerInfo);
}

void CHpMpContainer::RequestActivate(int32_t bag_slot) {
    AtBoundary([&] {
        if (bag_slot == kNoBead) {
            if (IsActive()) {
                SendNpcFunction(kDeactivateBead);
            } else {
                services_.ui.ShowMessage(kNoBeadToDeactivate);
            }
            return 0;
        }
        // While a bead is active, a request for another is dropped without a message; the active
        // one has to be deactivated first.
        if (bag_slot < 0 || IsActive() || !services_.sender || !services_.npcs) return 0;
        const WritableBytes buffer = services_.sender->GetSendBuffer();
        WriteActivateBead(buffer, services_.npcs->GetCurrentNpcId(), bag_slot);
        services_.sender->SendMessage(kReserveMessage, kMaxMessageLength, false, false);
        return 0;
    });
}

void CHpMpContainer::RequestRefill() {
    AtBoundary([&] {
        if (!IsActive()) {
            services_.ui.ShowMessage(kNoBeadToRefill);
            return 0;
        }
        SendNpcFunction(kRefillAtNpc);
        return 0;
    });
}

void CHpMpContainer::SendNpcFunction(NpcRequest request) const {
    if (!services_.sender || !services_.npcs) return;
    const bool guarded = request == kRefillAtNpc;
    // A refill goes through the safe lock, and without that service it is not sent at all; a
    // deactivation is sent directly.
    if (guarded && !services_.safe_lock) return;
    const WritableBytes buffer = services_.sender->GetSendBuffer();
    WriteNpcReserveRequest(buffer, services_.npcs->GetCurrentNpcId(), request);
    if (guarded) {
        services_.safe_lock->GuardedSend(kRefillGuard, MessageId::kNpcService, buffer);
    } else {
        services_.sender->SendMessage(MessageId::kNpcService, kMaxMessageLength, false, false);
    }
}

int32_t CHpMpContainer::GetRefillCost(uint8_t kind) {
    return AtBoundary([&] {
        const ReserveBead bead = BeadRecord();
        if (!bead) return 0;
        // Any kind other than kAutomaticRefill uses the plain rates. A result of 0 can also mean
        // that there is no bead.
        return RefillCost(bead, kind == kAutomaticRefill ? kAutomaticRates : kPlainRates);
    });
}

int32_t CHpMpContainer::GetReserveValue(ReserveCode code) {
    return AtBoundary([&] {
        const ReserveBead bead = BeadRecord();
        return bead && IsReserveCode(ToNumber(code)) ? bead.Current(ReserveOf(code)) : 0;
    });
}

IHostItem* CHpMpContainer::Bead() const {
    if (!IsActive() || !services_.item_system) return nullptr;
    // Looked up anew on each call, so no item pointer is kept that could outlive its item.
    return services_.item_system->GetCell(BagCell(active_slot_));
}

ReserveBead CHpMpContainer::BeadRecord() const {
    IHostItem* bead = Bead();
    // Without a bead the record is made from empty bytes and tests false, which is the check its
    // callers make.
    return ReserveBead(bead ? bead->GetInstanceRecord() : WritableBytes());
}

int CHpMpContainer::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        if (!IsActive()) return 0;
        const auto elapsed = static_cast<uint32_t>(std::max(elapsed_ms, 0));
        // Taking off at most what is left keeps the unsigned countdowns from wrapping: 300 less a
        // step of 500 gives 0.
        for (uint32_t& countdown : effect_countdown_ms_) countdown -= std::min(countdown, elapsed);
        if (auto_refill_) {
            if (refill_countdown_ms_ > elapsed) {
                refill_countdown_ms_ -= elapsed;
            } else {
                CheckRefill();
            }
        }
        return 0;
    });
}

void CHpMpContainer::CheckRefill() {
    // A check restarts the countdown at 4000, and the next one is refused until it has dropped
    // below 3000. With automatic refill on, it stands at 3200 after 800 ms and nothing happens;
    // after 1100 ms it stands at 2900 and the check runs. So a quick run of heals, which also lead
    // here, does not ask for a refill each time.
    if (!auto_refill_ || refill_countdown_ms_ >= kRefillCheckDueMs || !services_.item_system) return;
    const ReserveBead bead = BeadRecord();
    if (!bead) return;
    if (bead.IsRunningLow() && services_.hub && services_.sender &&
        RefillCost(bead, kAutomaticRates) <= services_.hub->GetCurrencyA()) {
        WriteAutomaticRefill(services_.sender->GetSendBuffer());
        services_.sender->SendMessage(kReserveMessage, kMaxMessageLength, false, false);
    }
    // The wait restarts whether or not a request went out, but not when the bead's record was
    // missing.
    refill_countdown_ms_ = kRefillCheckMs;
}

int CHpMpContainer::OnReserveReply(const HostEvent& event) {
    const std::optional<ReserveReply> reply = ReserveReply::Decode(event.Body());
    if (!reply) return kPassOn;
    if (reply->result != 0) {
        // A non-zero result is itself the id of the text to show.
        services_.ui.ShowMessage(TextId{reply->result});
        return kHandled;
    }
    switch (reply->type) {
        case kRefilled:
        case kRefilledAtNpc: {
            ReserveBead bead = BeadRecord();
            // The cost is worked out from the record, so it has to be taken before Fill changes
            // that record. Without a bead it is 0 and no text appears.
            const int32_t cost = GetRefillCost(reply->type == kRefilled ? kAutomaticRefill : kPlainRefill);
            if (cost != 0) {
                if (services_.ui.info) services_.ui.info->AddSystemText(ChatChannel::kSystem, kRefillCostText, cost);
                services_.ui.ShowText(RemindMode::kDefault,
                                      reply->type == kRefilled ? kRefilledText : kRefilledAtNpcText, "%d", cost);
            }
            if (!bead) return kPassOn;
            // The decoded reply carries no amounts, so the client fills each reserve itself.
            for (int reserve = 0; reserve < kReserves; ++reserve) bead.Fill(static_cast<Reserve>(reserve));
            Refresh();
            return kHandled;
        }
        case kActivated:
            // The request changed nothing on the client; the bead is taken up only here. The true
            // leaves the gauge effect idle until the first heal.
            Activate(reply->bag_slot, true);
            CheckRefill();
            if (services_.sender) services_.sender->SendCommandQuery(kAutoRefillCommand);
            return kHandled;
        case kDeactivated:
            services_.ui.ShowMessage(kBeadDeactivated);
            Activate(kNoBead, false);
            return kHandled;
        default: return kHandled;
    }
}

int CHpMpContainer::OnOptionReply(const HostEvent& event) {
    const std::optional<OptionReply> reply = OptionReply::Decode(event.Body());
    if (!reply || !IsActive()) return kPassOn;
    // A value above 1 changes nothing, yet the message still counts as handled.
    if (reply->value <= 1) {
        auto_refill_ = reply->value == 1;
        Refresh();
    }
    return kHandled;
}

int CHpMpContainer::OnItemValueChanged(const HostEvent& event) {
    const ItemChangeRecord changed(ByteView(event.p1.As<const uint8_t>(), ItemChangeRecord::kCellSize));
    const int32_t code = event.p3.Int();
    const int32_t change = event.p4.Int();
    // Only decreases matter: a heal takes from the bead, so a rise in one of its values is passed
    // on at once.
    if (!changed || change >= 0 || !IsActive()) return kPassOn;
    if (changed.GetCell() != Cell{ContainerId::kBag, active_slot_}) return kPassOn;
    // The definition that comes with the event is the one of the item in that cell, which is the bead's.
    IHostItem* bead = Bead();
    if (!bead || !IsBead(bead->GetDefinition())) return kPassOn;

    // A change of any other value of the bead still refreshes the panel and may call for a refill.
    if (IsReserveCode(code)) {
        const Reserve reserve = ReserveOf(static_cast<ReserveCode>(code));
        // Negated in 64 bits, since the lowest int32_t has no positive counterpart; it becomes
        // 2147483647 instead.
        const int32_t amount = Saturate<int32_t>(-int64_t{change});
        const ReserveBead record(bead->GetInstanceRecord());
        // A drop larger than one heal is not taken for a heal: with 500 per heal, a loss of 300 is
        // shown and a loss of 800 is not.
        if (record && record.AmountPerHeal(reserve) >= amount) ShowHeal(reserve, amount);
    }
    Refresh();
    CheckRefill();
    return kPassOn;
}

void CHpMpContainer::ShowHeal(Reserve reserve, int32_t amount) {
    const HealDisplay& display = kHealDisplays[static_cast<size_t>(reserve)];
    IActor* actor = nullptr;
    if (services_.actors)
        actor = display.on_pet ? services_.actors->GetSecondActor() : services_.actors->GetLocalPlayer();
    // No actor means no text and no effect, but the countdown below still restarts.
    if (actor) {
        if (services_.ui.remind) {
            services_.ui.remind->ShowFloatingValue(display.floating_kind, amount, actor->GetPosition(), actor);
        }
        if (services_.ui.info) services_.ui.info->AddSystemText(ChatChannel::kSystem, display.system_text, amount);
        IEffect* effect = services_.effects
                              ? services_.effects->CreateEffect(display.effect, EffectPlay::kOnce, kEffectPriority)
                              : nullptr;
        if (effect && services_.placement) services_.placement->PlaceEffect(effect, actor, AttachmentPoint::kBody);
    }
    // Each heal starts the sweep anew from a full interval.
    effect_countdown_ms_[static_cast<size_t>(reserve)] = static_cast<uint32_t>(interval_ms_);
    if (!display.on_pet) services_.ui.Call(UiCallback::kUpdateHpMpContainerInfo, "%d", static_cast<int>(reserve));
}

int CHpMpContainer::lua_UpdateHpMpContainerInfo(LuaCall& call) {
    if (!IsActive()) return 0;
    if (call.Count() >= 1) {
        const bool on = call.Number(1) != 0;
        // auto_refill_ is not changed here. It follows the server's answer in OnOptionReply, so
        // until that arrives a repeated call sends the command again.
        if (on != auto_refill_ && services_.sender) {
            services_.sender->SendLockedCommand(kAutoRefillCommand, on ? 1 : 0, on ? 6 : 1);
        }
        return 0;
    }
    const ReserveBead bead = BeadRecord();
    // Checked before the table is pushed, so a return of 0 leaves no table of this call on the
    // script's stack.
    if (!bead || !services_.script_table) return 0;
    call.PushNewTable();
    IScriptTable& table = *services_.script_table;
    for (int reserve = 0; reserve < kReserves; ++reserve) {
        const auto which = static_cast<Reserve>(reserve);
        table.SetIntField(call.State(), kFieldNames[reserve][0], bead.Current(which));
        table.SetIntField(call.State(), kFieldNames[reserve][1], bead.Capacity(which));
        table.SetIntField(call.State(), kFieldNames[reserve][2], bead.AmountPerHeal(which));
    }
    table.SetIntField(call.State(), "nGlodNeed", RefillCost(bead, kAutomaticRates));
    table.SetIntField(call.State(), "nAutoRecover", auto_refill_ ? 1 : 0);
    return 1;
}

int CHpMpContainer::OnDrawGauges(CellDrawRecord& record) {
    const ReserveBead bead = BeadRecord();
    if (!bead || !services_.resources || !hp_gauge_ || !mp_gauge_) return kPassOn;
    const Rect& rect = record.rect;
    const auto draw_gauge = [&](IImage& image, Point at, Reserve reserve) {
        const int32_t rows = FilledRows(bead.Current(reserve), bead.Capacity(reserve));
        // The image is drawn whole and the clip lets only its lowest rows through. With 15 rows
        // the clip begins at 70 - 15 = 55 and ends at 70, so the visible top edge sinks as the
        // reserve empties.
        const Point clip = at + Point{0, kGaugeBottom - rows};
        services_.resources->PushClip({clip.x, clip.y, image.GetWidth(), rows});
        image.Draw(at);
        services_.resources->PopClip();
    };
    // The place is truncated as a whole, so a point left of or above the centre is not pulled towards it.
    const auto circle = [&](double angle, Point centre) {
        if (services_.effects && gauge_effect_handle_ != kNoEffect) {
            // The sine is subtracted because screen y grows downwards: angle 0 lies 40 to the
            // right of the centre, a quarter turn 40 above it.
            services_.effects->MoveEffect(gauge_effect_handle_,
                                          {static_cast<int32_t>(centre.x + std::cos(angle) * kSweepRadius),
                                           static_cast<int32_t>(centre.y - std::sin(angle) * kSweepRadius)});
        }
    };
    const double interval = interval_ms_;
    switch (record.cell.slot) {
        case 0: draw_gauge(*hp_gauge_, rect.Origin(), Reserve::kPlayerHp); break;
        case 1: draw_gauge(*mp_gauge_, rect.Origin() + Point{kMpGaugeOffset, 0}, Reserve::kPlayerMp); break;
        case 3:
            if (effect_countdown_ms_[0] != 0 && interval_ms_ > 0) {
                // With the full interval left the angle is about 3.83, at half 2.76 and at the end
                // 1.70, so the effect climbs the left side from below the centre to just short of
                // the top.
                circle(effect_countdown_ms_[0] * kSweep / interval + kHpSweepStart,
                       rect.Origin() + Point{rect.width, 46});
            }
            break;
        case 4:
            if (effect_countdown_ms_[1] != 0 && interval_ms_ > 0) {
                // The mirror image of the HP sweep: the angle grows from about -0.69 to 1.45, so
                // the effect climbs the right side.
                circle(kMpSweepStart - effect_countdown_ms_[1] * kSweep / interval, rect.Origin() + Point{5, 47});
            }
            break;
        default: break;
    }
    return kPassOn;
}

int CHpMpContainer::OnTooltip(TipRequest& record) {
    if (record.cell.slot < 0 || record.cell.slot >= kGaugeCells) return kPassOn;
    if (!IsActive()) {
        FormatString(record.text, sizeof record.text, "%s", kTooltipWithoutBead.c_str());
        return kHandled;
    }
    const ReserveBead bead = BeadRecord();
    if (bead) {
        FormatString(record.text, sizeof record.text, kTooltip.View(), bead.Current(Reserve::kPlayerHp),
                     bead.Capacity(Reserve::kPlayerHp), bead.Current(Reserve::kPlayerMp),
                     bead.Capacity(Reserve::kPlayerMp));
    }
    // Also reached when the bead's record cannot be read; the text is then left as it came.
    return kHandled;
}

int CHpMpContainer::OnCellState(TipRequest& record) {
    if (record.cell.slot < 0 || record.cell.slot >= kGaugeCells) return kPassOn;
    // Serves both the reserve and the gauge container: their cells cannot be dragged, and the
    // record's text is emptied.
    record.flag_a = 0;
    record.flag_b = 1;
    record.draggable = 0;
    record.text[0] = 0;
    return kHandled;
}

}  // namespace orvandel::character
