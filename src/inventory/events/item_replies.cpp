/*
 * Applies the server's replies to item operations. OnItemOpReply checks the length, then lets
 * HandleFailure or HandleSuccess act on the result; the readers further down rely on that check
 * and, apart from LoadSections, do not repeat it. Replies of operation 1 wrap another reply, which
 * HandleInnerReply rebuilds and sends on as a server message of its own. Every reply that is
 * neither refused for its length nor ended by a notice of its own finishes with a
 * container-changed event.
 */
#include "inventory/events/item_replies.h"

#include <algorithm>
#include <vector>

#include "framework/hidden_text.h"
#include "framework/player.h"
#include "inventory/cells/containers.h"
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

enum Operation : int {
    kSections = 0,
    kInnerReply = 1,
    kMountReply = 3,
    kStorageRent = 10,
    kBagSize = 11,
    kLeaveState = 12,
    kStorageRentFailed = 13,
    kHeadDecoration = 17,
    kGodSkillBagSize = 19,
};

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

constexpr size_t kSectionsAt = 4;
constexpr size_t kSectionSize = 35890;
constexpr int kMaxSections = 4;
// The first byte of a section, which chooses its loader or the notice to the pets.
enum SectionCode : uint8_t { kBagCode = 1, kShortcutCode = 5, kWornCode = 30, kPetsCode = 33, kPetSkillsCode = 36 };
/// What the pet window is told to refresh.
constexpr int32_t kPetsChanged = 3;
constexpr int32_t kPetSkillsChanged = 5;

constexpr int kMinGodSkillCells = 4;
constexpr int kMaxGodSkillCells = 18;
constexpr int kGrownSpiritLevel = 600;

/// The teleport scroll that the player may not read while under attack.
constexpr int32_t kTeleportScroll = 37100303;

/// How the replies of operation 1 are rebuilt as messages of their own.
struct InnerReplyForm {
    // Compared with the signed byte at 10 of the reply.
    int kind;
    MessageId message;
    /// For the kinds that carry only three numbers.
    bool numbers_only;
    // Offset in the rebuilt message of the first number; the other two follow at steps of four
    // bytes.
    size_t numbers_to;
    /// The data of a success, and of a failure.
    size_t data_from;
    // Offset in the rebuilt message, the same for a success and a failure, while the other offsets
    // count in the reply.
    size_t data_to;
    size_t success_size;
    size_t failure_size;
    size_t failure_from;
};

constexpr MessageId kTeleportMessage{26};
constexpr MessageId kTownMessage{14};
constexpr MessageId kFlyMessage{13};

// Each wrapped message has two kinds, one with three numbers and one with data. Kinds that are not
// listed are not rebuilt.
constexpr InnerReplyForm kInnerForms[] = {
    {.kind = 1, .message = kTeleportMessage, .numbers_only = true, .numbers_to = 3},
    {.kind = 2,
     .message = kTeleportMessage,
     .data_from = 14,
     .data_to = 3,
     .success_size = 95,
     .failure_size = 20,
     .failure_from = 14},
    {.kind = 3, .message = kTownMessage, .numbers_only = true, .numbers_to = 7},
    {.kind = 4,
     .message = kTownMessage,
     .data_from = 18,
     .data_to = 7,
     .success_size = 348,
     .failure_size = 21,
     .failure_from = 18},
    {.kind = 7, .message = kFlyMessage, .numbers_only = true, .numbers_to = 3},
    {.kind = 8,
     .message = kFlyMessage,
     .data_from = 14,
     .data_to = 3,
     .success_size = 95,
     .failure_size = 21,
     .failure_from = 14},
};

/// As long as the largest message of the server.
constexpr size_t kRebuiltSize = 143564;

// A size below the minimum is ignored and one above the maximum is logged and cut. With the god
// skill bag's 4 to 18, a 3 changes nothing and a 20 becomes 18.
void SetSize(HubModule& hub, ContainerId id, int32_t size, int32_t min, int32_t max, SourceLine log_line,
             const char* log_text) {
    IItemContainer* container = hub.GetContainer(id);
    if (!container || size < min) return;
    if (size > max) WriteSystemLog(hub.Kernel(), LogLevel::kWarning, log_line, log_text);
    container->Resize(std::min(size, max));
}

/// How far a reply of operation 1 reaches: to its kind, then to the numbers or the inner result's data that its form
/// rebuilds.
size_t InnerReplySize(ByteView body) {
    constexpr size_t kKindAt = 10;
    constexpr size_t kNumbersEnd = 25;
    constexpr size_t kInnerResultEnd = 14;
    // When the body ends before a byte that must be read next, the size returned is larger than
    // the body, so the caller's test fails.
    if (!body.Holds(0, kKindAt + 1)) return kKindAt + 1;
    const InnerReplyForm* form = std::ranges::find(kInnerForms, body.I8(kKindAt), &InnerReplyForm::kind);
    if (form == std::end(kInnerForms)) return kKindAt + 1;
    // The operation byte at 24 is the last one read, after the numbers at 11 to 22.
    if (form->numbers_only) return kNumbersEnd;
    if (!body.Holds(0, kInnerResultEnd)) return kInnerResultEnd;
    // For kind 4 a success reaches 18 + 348 = 366 bytes and a failure 18 + 21 = 39.
    return body.U16(11) == 0 ? form->data_from + form->success_size : form->failure_from + form->failure_size;
}

/// How far the success of an operation reaches: the new sizes, the rent's end and the decoration's level that it
/// carries.
size_t SuccessSize(int operation) {
    switch (operation) {
        case kBagSize:
        // The header's three bytes and the two 32-bit numbers at 3 and 7.
        case kStorageRent: return 11;
        case kGodSkillBagSize: return 4;
        case kHeadDecoration: return 5;
        default: return 3;
    }
}

}  // namespace

void SetBagSize(HubModule& hub, const Services& services, int32_t bonus, int32_t size, SourceLine log_line) {
    IItemContainer* bag = hub.GetContainer(ContainerId::kBag);
    // The same lower limit as in SetSize, tested here too so that the window is not told of a size
    // that the bag did not take.
    if (!bag || size < 24) return;
    SetSize(hub, ContainerId::kBag, size, 24, kMaxBagSlots, log_line, kBagTooLarge);
    // The window gets the size after the cut, in step with the container.
    const int32_t slots = std::min(size, kMaxBagSlots);
    services.ui.Call(UiCallback::kOnSetBagSlotCount, "%d,%d,%d", slots, bonus, kMaxBagSlots);
}

int ItemReplies::OnItemOpReply(const HostEvent& event) const {
    const ByteView body = event.Body();
    if (!body.Holds(0, 3)) return kPassOn;
    // The result is signed: 0xFFFF reads as -1.
    const auto result = static_cast<int16_t>(body.U16(0));
    const int operation = body.U8(2);
    // A success too short for the sizes or the time that it carries is no reply at all.
    if (result == 0 && !body.Holds(0, SuccessSize(operation))) return kPassOn;
    // Whatever the result, a reply of operation 1 is rebuilt from its inner reply, which must be there whole.
    if (operation == kInnerReply && !body.Holds(0, InnerReplySize(body))) return kPassOn;

    // Sent before the result is looked at, so listeners hear of failures as well as successes.
    if (operation == kMountReply)
        hub_.SendSizedEvent(kEveryListener, events::kMountItemReply, body.size(), body.data());
    // False means that the failure has shown its own notice; the general text and the container
    // event are then skipped.
    if (result != 0 && !HandleFailure(operation, result)) return kPassOn;
    if ((operation == kLeaveState && result != 0) || result == kInterrupted) LeaveBlockingState();
    if (result == 0) HandleSuccess(operation, body);

    // The inner reply is handled whatever the outer result is. Its return value matters only when
    // that result is a failure, since a success has no text to show.
    const bool shows_result = operation != kInnerReply || HandleInnerReply(body);
    if (shows_result && result != 0) services_.ui.ShowMessage(TextId{result});
    hub_.PostEvent(events::kContainerChanged);
    return kPassOn;
}

// Returns whether the caller should go on with its common handling of a failure.
bool ItemReplies::HandleFailure(int operation, int16_t /*result*/) const {
    switch (operation) {
        case kStorageRent: services_.ui.ShowNotice(kStorageNotRented); return false;
        case kBagSize: services_.ui.ShowNotice(kBagNotEnlarged); return false;
        case kGodSkillBagSize: services_.ui.ShowNotice(kGodSkillBagNotEnlarged); return false;
        case kStorageRentFailed: services_.ui.ShowNotice(kStorageTooDear); return false;
        default: return true;
    }
}

// The fixed offsets read here lie within the length that SuccessSize demanded; the sections check
// their own.
void ItemReplies::HandleSuccess(int operation, ByteView body) const {
    switch (operation) {
        case kBagSize:
            // The bonus is kept in the state as well as passed to the window.
            state_.bag_bonus = body.I32(7);
            SetBagSize(hub_, services_, state_.bag_bonus, body.I32(3), {kLogSource, kBagSizeLogLine});
            break;
        case kGodSkillBagSize:
            SetSize(hub_, ContainerId::kGodSkillBag, body.I8(3), kMinGodSkillCells, kMaxGodSkillCells,
                    {kLogSource, kGodSkillBagLogLine}, kGodSkillBagTooLarge);
            break;
        case kStorageRent:
            // The expiry is stored with the server time at which it was received.
            state_.storage_rent = {.expiry = body.I32(7), .set_at = ServerNow(services_.sync).seconds};
            if (services_.portable_storage) {
                services_.portable_storage->SetExpiry(state_.storage_rent.expiry);
                services_.portable_storage->Open(state_.storage_rent.expiry);
            }
            break;
        case kSections: LoadSections(body); break;
        case kHeadDecoration: OnWornDecorationReply(body); break;
        default: break;
    }
}

void ItemReplies::LoadSections(ByteView body) const {
    // The count is a signed byte: a negative one loads nothing, and more than four are cut to
    // four.
    const int count = std::clamp<int>(body.I8(3), 0, kMaxSections);
    // A reply too short for the sections that it announces is not applied at all.
    if (!body.Holds(kSectionsAt, count * kSectionSize)) return;
    for (int i = 0; i < count; ++i) {
        // Sections have a fixed size and lie back to back, so the second starts at 4 + 35890 =
        // 35894.
        const ByteView section = body.Sub(kSectionsAt + i * kSectionSize, kSectionSize);
        // Leaves out the code byte, so the offsets used below count from the byte after it.
        const ByteView data = section.Sub(1);
        switch (section.U8(0)) {
            case kBagCode: loaders_.LoadBagSection(data); break;
            case kShortcutCode: loaders_.LoadShortcutSection(data); break;
            case kWornCode:
                loaders_.LoadEquipmentSection(data);
                // The counts are refreshed only after the worn items have been loaded.
                if (services_.item_counts) services_.item_counts->Refresh();
                break;
            case kPetsCode:
                // Pet sections are not loaded here. The pets module is told of a change, and only
                // if both numbers are positive.
                if (data.I8(0) > 0 && data.I32(19) > 0) TellPets(kPetsChanged);
                break;
            case kPetSkillsCode:
                if (data.I8(0) > 0 && data.I32(11) > 0) {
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

// The new block is taken between two change events for the worn item, the first with 0 and the
// second with 1. Listeners can thus act before and after the records change, so the order must
// stay. The block is taken even if nothing is worn in the slot.
void ItemReplies::OnWornDecorationReply(ByteView body) const {
    constexpr int32_t kHeadSlot = 18;
    IItemContainer* worn = hub_.GetContainer(ContainerId::kEquipped);
    IHostItem* item = worn ? worn->GetItem(kHeadSlot) : nullptr;
    if (item) hub_.SendEvent(events::kEquipmentChanged, item, 0, 0, 1);
    if (services_.ui.info) services_.ui.info->TakeRecordBlock(body.Sub(3), true);
    if (!item) return;
    hub_.SendEvent(events::kEquipmentChanged, item, 1, 0, 1);
    IActor* player = LocalPlayer(services_.actors);
    // The level is the first field of the block: 600 and above are noted, 599 is not.
    if (body.I16(3) >= kGrownSpiritLevel && player) player->NoteEquipItem(item->GetId());
}

void ItemReplies::LeaveBlockingState() const {
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    IActorState* busy = states ? states->GetState(kBusyState) : nullptr;
    if (!busy) return;
    // Read and passed on while the busy state is still in force; only then is it left and the idle
    // state requested.
    const int32_t value = busy->GetValue(0);
    if (value != 0) hub_.SendToManager(events::kStateStep, value, 1, 0, 0);
    states->LeaveState(kBusyState);
    states->RequestState(kIdleState);
}

// Returns whether the outer result's text may still be shown: yes for an unknown kind, no for the
// kinds with numbers, and for the kinds with data only if the inner result is 0.
bool ItemReplies::HandleInnerReply(ByteView body) const {
    const int kind = body.I8(10);
    const InnerReplyForm* form = std::ranges::find(kInnerForms, kind, &InnerReplyForm::kind);
    if (form == std::end(kInnerForms)) return true;

    // The vector starts out filled with zeros, so whatever is not written below reaches the
    // listeners as 0.
    std::vector<uint8_t> rebuilt(kRebuiltSize);
    const WritableBytes out(rebuilt);
    bool shows_result = false;
    if (form->numbers_only) {
        // The kinds with numbers have no inner result, so the outer one heads the rebuilt message.
        out.Set16(0, body.U16(0));
        out.Set8(2, body.U8(24));
        // The numbers at 11, 15 and 19 go to 3, 7 and 11 for kind 1, and to 7, 11 and 15 for kind
        // 3.
        for (size_t i = 0; i < 3; ++i) out.Set32(form->numbers_to + 4 * i, body.I32(11 + 4 * i));
    } else {
        const uint16_t inner = body.U16(11);
        out.Set16(0, inner);
        out.Set8(2, body.U8(13));
        // The inner result, not the outer one, decides which block is copied.
        const size_t from = inner == 0 ? form->data_from : form->failure_from;
        const size_t size = inner == 0 ? form->success_size : form->failure_size;
        out.SetBytes(form->data_to, body.Sub(from, size));
        shows_result = inner == 0;
    }
    // The full buffer size is sent, however little of it was filled. The buffer ends with this
    // call, so its address must not be kept beyond it.
    hub_.SendSizedEvent(kEveryListener, events::ServerMessage(form->message), rebuilt.size(), rebuilt.data(),
                        rebuilt.data());
    // Only these kinds carry the item number that the check reads.
    if (form->numbers_only) CheckTeleport(body);
    return shows_result;
}

void ItemReplies::CheckTeleport(ByteView body) const {
    // The second of the three numbers, at 11 + 4 = 15, names the item. The warning is only a text:
    // the rebuilt message has already been sent.
    if (body.I32(15) != kTeleportScroll || !services_.ui.remind || !services_.actors) return;
    if (services_.actors->IsUnderAttack())
        services_.ui.ShowText(RemindMode::kDefault, TextId::kLiteral, "%s", kUnderAttack.c_str());
}

}  // namespace orvandel::inventory
