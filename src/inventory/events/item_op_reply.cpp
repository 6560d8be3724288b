/*
 * Checks that an item operation's reply is long enough, then gives access to its parts. The
 * constructor is private, so a reply is made through Decode, which tests the length that the
 * result and operation call for. Sections tests its own length, because Decode asks only three
 * bytes of that operation.
 */
#include "inventory/events/item_op_reply.h"

#include <algorithm>
#include <iterator>

namespace orvandel::inventory {
namespace {

constexpr size_t kSectionsAt = 4;
constexpr size_t kInnerKindAt = 10;

constexpr MessageId kTeleportMessage{26};
constexpr MessageId kTownMessage{14};
constexpr MessageId kFlyMessage{13};

// Offsets count from the start of each body. A success of kind 2 takes bytes 14 to 108 and puts
// them at 3 of the rebuilt message.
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

}  // namespace

std::optional<ItemOpReply> ItemOpReply::Decode(ByteView body) {
    constexpr size_t kHeaderSize = 3;
    if (!body.Holds(0, kHeaderSize)) return std::nullopt;
    const ItemOpReply reply(body);
    if (reply.Result() == 0 && !body.Holds(0, reply.SuccessSize())) return std::nullopt;
    if (reply.Operation() == kInnerReply && !body.Holds(0, reply.InnerReplySize())) return std::nullopt;
    return reply;
}

// Covers the last field read: 11 is the three header bytes and two 32-bit numbers, at 3 and 7.
size_t ItemOpReply::SuccessSize() const {
    switch (Operation()) {
        case kBagSize:
        case kStorageRent: return 11;
        case kGodSkillBagSize: return 4;
        case kHeadDecoration: return 5;
        default: return 3;
    }
}

// Looks only as far as the body is known to reach. If it ends too early, the size returned is one
// that it cannot hold, so Decode refuses it. An unknown kind needs just its kind byte.
size_t ItemOpReply::InnerReplySize() const {
    constexpr size_t kNumbersEnd = 25;
    constexpr size_t kInnerResultEnd = 14;
    if (!bytes_.Holds(0, kInnerKindAt + 1)) return kInnerKindAt + 1;
    const InnerReplyForm* form = InnerForm();
    if (!form) return kInnerKindAt + 1;
    if (form->numbers_only) return kNumbersEnd;
    if (!bytes_.Holds(0, kInnerResultEnd)) return kInnerResultEnd;
    return InnerResult() == 0 ? form->data_from + form->success_size : form->failure_from + form->failure_size;
}

const InnerReplyForm* ItemOpReply::InnerForm() const {
    const InnerReplyForm* form = std::ranges::find(kInnerForms, bytes_.I8(kInnerKindAt), &InnerReplyForm::kind);
    return form == std::end(kInnerForms) ? nullptr : form;
}

ByteView ItemOpReply::InnerData() const {
    const InnerReplyForm* form = InnerForm();
    if (!form || form->numbers_only) return {};
    return InnerResult() == 0 ? bytes_.Sub(form->data_from, form->success_size)
                              : bytes_.Sub(form->failure_from, form->failure_size);
}

std::vector<ReplySection> ItemOpReply::Sections() const {
    // A negative count becomes 0, and 9 becomes 4.
    const int count = std::clamp<int>(bytes_.I8(3), 0, kMaxSections);
    // Two sections need 71780 bytes after the first four; if they are not all there, none is
    // returned.
    if (!bytes_.Holds(kSectionsAt, count * ReplySection::kSize)) return {};
    std::vector<ReplySection> sections;
    sections.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        sections.emplace_back(
            bytes_.Sub(kSectionsAt + static_cast<size_t>(i) * ReplySection::kSize, ReplySection::kSize));
    return sections;
}

}  // namespace orvandel::inventory
