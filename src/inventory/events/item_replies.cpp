#include "inventory/events/item_replies.h"

#include <algorithm>
#include <vector>

#include "framework/hidden_text.h"
#include "framework/player.h"
#include "inventory/cells/containers.h"
#include "inventory/events/item_op_reply.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/loading/section_loaders.h"
#include "sdk/client/companions.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/trade.h"
#include "sdk/ids/events.h"

namespace orvandel::inventory {
namespace {

using enum ItemOpReply::OperationCode;

/// A result that takes the player out of what she is doing, whatever the operation.
constexpr int16_t kInterrupted = 20703;

constexpr PlayerState kBusyState{27};
constexpr PlayerState kIdleState{18};

constexpr HiddenText kStorageNotRented = "租赁随身仓库失败"_hidden;
constexpr HiddenText kBagNotEnlarged = "扩充背包失败"_hidden;
constexpr HiddenText kGodSkillBagNotEnlarged = "银票不足，无法升级神技背包格数！"_hidden;
constexpr HiddenText kStorageTooDear = "金钱不足，无法租赁该仓库！"_hidden;
constexpr HiddenText kUnderAttack = "正在被攻击，无法传送"_hidden;
constexpr HiddenText kLogSource = ".\\Haversack_EventHandler"_hidden;
constexpr HiddenText kBagTooLarge = "背包格数超出上限"_hidden;
constexpr HiddenText kGodSkillBagTooLarge = "神技背包格数超出上限"_hidden;

constexpr int kBagSizeLogLine = 287;
constexpr int kGodSkillBagLogLine = 302;

enum SectionCode : uint8_t { kBagCode = 1, kShortcutCode = 5, kWornCode = 30, kPetsCode = 33, kPetSkillsCode = 36 };
/// What the pet window is told to refresh.
constexpr int32_t kPetsChanged = 3;
constexpr int32_t kPetSkillsChanged = 5;

constexpr int kMinGodSkillCells = 4;
constexpr int kMaxGodSkillCells = 18;
constexpr int kGrownSpiritLevel = 600;

/// The teleport scroll that the player may not read while under attack.
constexpr int32_t kTeleportScroll = 37100303;

/// As long as the largest message of the server.
constexpr size_t kRebuiltSize = 143564;
/// A wrapped reply that carries only numbers carries three.
constexpr size_t kCarriedNumbers = 3;

/// A wrapped reply rebuilt as a message of its own begins as every reply does: its result, then its operation.
void WriteRebuiltHeader(WritableBytes message, uint16_t result, uint8_t operation) {
    message.Set16(0, result);
    message.Set8(2, operation);
}

void SetSize(HubModule& hub, ContainerId id, int32_t size, int32_t min, int32_t max, SourceLine log_line,
             const char* log_text) {
    IItemContainer* container = hub.GetContainer(id);
    if (!container || size < min) return;
    if (size > max) WriteSystemLog(hub.Kernel(), LogLevel::kWarning, log_line, log_text);
    container->Resize(std::min(size, max));
}

}  // namespace

void SetBagSize(HubModule& hub, const Services& services, int32_t bonus, int32_t size, SourceLine log_line) {
    IItemContainer* bag = hub.GetContainer(ContainerId::kBag);
    if (!bag || size < 24) return;
    SetSize(hub, ContainerId::kBag, size, 24, kMaxBagSlots, log_line, kBagTooLarge);
    const int32_t slots = std::min(size, kMaxBagSlots);
    services.ui.Call(UiCallback::kOnSetBagSlotCount, "%d,%d,%d", slots, bonus, kMaxBagSlots);
}

int ItemReplies::OnItemOpReply(const HostEvent& event) const {
    const std::optional<ItemOpReply> reply = ItemOpReply::Decode(event.Body());
    if (!reply) return kPassOn;
    const int16_t result = reply->Result();
    const int operation = reply->Operation();

    if (operation == kMountReply)
        hub_.SendSizedEvent(kEveryListener, events::kMountItemReply, reply->Body().size(), reply->Body().data());
    if (result != 0 && !HandleFailure(operation, result)) return kPassOn;
    if ((operation == kLeaveState && result != 0) || result == kInterrupted) LeaveBlockingState();
    if (result == 0) HandleSuccess(*reply);

    const bool shows_result = operation != kInnerReply || HandleInnerReply(*reply);
    if (shows_result && result != 0) services_.ui.ShowMessage(TextId{result});
    hub_.PostEvent(events::kContainerChanged);
    return kPassOn;
}

bool ItemReplies::HandleFailure(int operation, int16_t /*result*/) const {
    switch (operation) {
        case kStorageRent: services_.ui.ShowNotice(kStorageNotRented); return false;
        case kBagSize: services_.ui.ShowNotice(kBagNotEnlarged); return false;
        case kGodSkillBagSize: services_.ui.ShowNotice(kGodSkillBagNotEnlarged); return false;
        case kStorageRentFailed: services_.ui.ShowNotice(kStorageTooDear); return false;
        default: return true;
    }
}

void ItemReplies::HandleSuccess(const ItemOpReply& reply) const {
    switch (reply.Operation()) {
        case kBagSize:
            state_.bag_bonus = reply.BagBonus();
            SetBagSize(hub_, services_, state_.bag_bonus, reply.BagCells(), {kLogSource, kBagSizeLogLine});
            break;
        case kGodSkillBagSize:
            SetSize(hub_, ContainerId::kGodSkillBag, reply.GodSkillBagCells(), kMinGodSkillCells, kMaxGodSkillCells,
                    {kLogSource, kGodSkillBagLogLine}, kGodSkillBagTooLarge);
            break;
        case kStorageRent:
            state_.storage_rent = {.expiry = reply.StorageExpiry(), .set_at = ServerNow(services_.sync).seconds};
            if (services_.portable_storage) {
                services_.portable_storage->SetExpiry(state_.storage_rent.expiry);
                services_.portable_storage->Open(state_.storage_rent.expiry);
            }
            break;
        case kSections: LoadSections(reply); break;
        case kHeadDecoration: OnWornDecorationReply(reply); break;
        default: break;
    }
}

void ItemReplies::LoadSections(const ItemOpReply& reply) const {
    for (const ReplySection& section : reply.Sections()) {
        switch (section.Code()) {
            case kBagCode: loaders_.LoadBagSection(section.Data()); break;
            case kShortcutCode: loaders_.LoadShortcutSection(section.Data()); break;
            case kWornCode:
                loaders_.LoadEquipmentSection(section.Data());
                if (services_.item_counts) services_.item_counts->Refresh();
                break;
            case kPetsCode:
                if (section.HasPets()) TellPets(kPetsChanged);
                break;
            case kPetSkillsCode:
                if (section.HasPetSkills()) {
                    TellPets(kPetSkillsChanged);
                    if (services_.item_counts) services_.item_counts->RefreshWith(1);
                }
                break;
            default: break;
        }
    }
}

void ItemReplies::TellPets(int32_t change) const {
    // A module that is not there has no id to send to.
    const int32_t pets = ModuleIdOf(services_.pets);
    if (pets != kNoModuleId) hub_.SendToKernel(pets, events::kItemsRefilled, change, 0, 0, 0);
}

void ItemReplies::OnWornDecorationReply(const ItemOpReply& reply) const {
    constexpr int32_t kHeadSlot = 18;
    IItemContainer* worn = hub_.GetContainer(ContainerId::kEquipped);
    IHostItem* item = worn ? worn->GetItem(kHeadSlot) : nullptr;
    if (item) hub_.SendEvent(events::kEquipmentChanged, item, 0, 0, 1);
    if (services_.ui.info) services_.ui.info->TakeRecordBlock(reply.DecorationBlock(), true);
    if (!item) return;
    hub_.SendEvent(events::kEquipmentChanged, item, 1, 0, 1);
    IActor* player = LocalPlayer(services_.actors);
    if (reply.DecorationLevel() >= kGrownSpiritLevel && player) player->NoteEquipItem(item->GetId());
}

void ItemReplies::LeaveBlockingState() const {
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    IActorState* busy = states ? states->GetState(kBusyState) : nullptr;
    if (!busy) return;
    const int32_t value = busy->GetValue(0);
    if (value != 0) hub_.SendToManager(events::kStateStep, value, 1, 0, 0);
    states->LeaveState(kBusyState);
    states->RequestState(kIdleState);
}

bool ItemReplies::HandleInnerReply(const ItemOpReply& reply) const {
    const InnerReplyForm* form = reply.InnerForm();
    if (!form) return true;

    std::vector<uint8_t> rebuilt(kRebuiltSize);
    const WritableBytes out(rebuilt);
    bool shows_result = false;
    if (form->numbers_only) {
        WriteRebuiltHeader(out, static_cast<uint16_t>(reply.Result()), reply.NumbersOperation());
        for (size_t i = 0; i < kCarriedNumbers; ++i) out.Set32(form->numbers_to + 4 * i, reply.Number(i));
    } else {
        WriteRebuiltHeader(out, reply.InnerResult(), reply.InnerOperation());
        out.SetBytes(form->data_to, reply.InnerData());
        shows_result = reply.InnerResult() == 0;
    }
    hub_.SendSizedEvent(kEveryListener, events::ServerMessage(form->message), rebuilt.size(), rebuilt.data(),
                        rebuilt.data());
    if (form->numbers_only) CheckTeleport(reply);
    return shows_result;
}

void ItemReplies::CheckTeleport(const ItemOpReply& reply) const {
    if (reply.NamedItem() != kTeleportScroll || !services_.ui.remind || !services_.actors) return;
    if (services_.actors->IsUnderAttack())
        services_.ui.ShowText(RemindMode::kDefault, TextId::kLiteral, "%s", kUnderAttack.c_str());
}

}  // namespace orvandel::inventory
