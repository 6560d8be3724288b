#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/ids/messages.h"

namespace orvandel::inventory {

/// One container's section of the sections reply: the server's container code, then the container's data.
class ReplySection {
public:
    static constexpr size_t kSize = 35890;

    explicit ReplySection(ByteView bytes) : bytes_(bytes) {}

    uint8_t Code() const { return bytes_.U8(0); }
    /// What the container's loader reads.
    ByteView Data() const { return bytes_.Sub(1); }
    /// Whether a section of pets, or of pet skills, brings anything that the pet window must show.
    bool HasPets() const { return Data().I8(0) > 0 && Data().I32(19) > 0; }
    bool HasPetSkills() const { return Data().I8(0) > 0 && Data().I32(11) > 0; }

private:
    ByteView bytes_;
};

/// How a reply of operation 1 carries the reply that it wraps: three numbers, or an inner result with its data.
struct InnerReplyForm {
    int kind;
    /// The message that the wrapped reply is rebuilt as.
    MessageId message;
    /// For the kinds that carry only three numbers: where the rebuilt message takes them.
    bool numbers_only;
    size_t numbers_to;
    /// Where the data of a success, and of a failure, lie in the reply, how long each is, and where the rebuilt
    /// message takes it.
    size_t data_from;
    size_t data_to;
    size_t success_size;
    size_t failure_size;
    size_t failure_from;
};

/// The reply to an item operation: its result and operation, then what the operation carries.
class ItemOpReply {
public:
    /// The operations whose replies the hub applies.
    enum OperationCode : int {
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

    static constexpr int kMaxSections = 4;

    /// None for a body too short for what its result and operation carry: a success must hold the sizes or the time
    /// that it brings, and a reply of operation 1 its whole inner reply, whatever the result.
    static std::optional<ItemOpReply> Decode(ByteView body);

    /// 0 for a success; otherwise the text that says why not.
    int16_t Result() const { return static_cast<int16_t>(bytes_.U16(0)); }
    int Operation() const { return bytes_.U8(2); }
    /// The whole body, for the listeners that read it themselves.
    ByteView Body() const { return bytes_; }

    int32_t BagCells() const { return bytes_.I32(3); }
    int32_t BagBonus() const { return bytes_.I32(7); }
    int GodSkillBagCells() const { return bytes_.I8(3); }
    int32_t StorageExpiry() const { return bytes_.I32(7); }
    /// At most `kMaxSections`; none when the body is too short for those that it announces.
    std::vector<ReplySection> Sections() const;
    /// The worn decoration's block, which begins with its level.
    ByteView DecorationBlock() const { return bytes_.Sub(3); }
    int DecorationLevel() const { return bytes_.I16(3); }

    /// The form of the reply that operation 1 wraps; none for a kind that is not rebuilt.
    const InnerReplyForm* InnerForm() const;
    uint16_t InnerResult() const { return bytes_.U16(11); }
    uint8_t InnerOperation() const { return bytes_.U8(13); }
    /// The data that an inner reply carries for its result.
    ByteView InnerData() const;
    /// The operation byte of a reply that carries three numbers, and the numbers.
    uint8_t NumbersOperation() const { return bytes_.U8(24); }
    int32_t Number(size_t index) const { return bytes_.I32(11 + 4 * index); }
    /// The item that a reply of three numbers names.
    int32_t NamedItem() const { return Number(1); }

private:
    explicit ItemOpReply(ByteView bytes) : bytes_(bytes) {}

    /// How far the reply reaches for what it carries.
    size_t SuccessSize() const;
    size_t InnerReplySize() const;

    ByteView bytes_;
};

}  // namespace orvandel::inventory
