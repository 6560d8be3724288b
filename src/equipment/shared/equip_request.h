#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/client/network.h"
#include "sdk/modules/haversack.h"

namespace orvandel {
class ILoginMgr;
struct HostEvent;
}  // namespace orvandel

// The one message, 22, by which every enhancement reaches the server and is answered.
namespace orvandel::equipment {

/// What a request asks for, and what its reply answers.
enum class EquipOpCode : uint8_t {
    kRefine = 1,
    kInlay = 4,
    kCardCompose = 5,
    kStoneSplit = 6,
    kRecipeQuery = 7,
    kPresetItemCheck = 8,
    kSplitIntoMaterials = 9,
    kRefineSplit = 10,
    kExchange = 11,
    kExchangeSecond = 12,
    kRefineBreakthrough = 13,
    kAttrRepair = 14,
    kBlessCast = 15,
    kCardDecompose = 16,
    kEmbroidSplit = 17,
    kEmbroidOpenHole = 18,
    kEmbroidHole = 19,
    kEmbroidClearHole = 20,
    kEmbroidCutHole = 21,
    kEmbroidRubbing = 22,
    kEmbroidSelect = 23,
    kEmbroidConfirm = 24,
    kAttrMerge = 25,
    kAttrMergeSecond = 26,
    kBlessCastSecond = 27,
    kWash = 28,
    kRaise = 29,
    kXianli = 30,
    kSkillUpgrade = 31,
    kFashionTransfer = 32,
};

/// The NPC service that a request names, when no NPC opened the panel.
inline constexpr int32_t kServiceOfRefine = 5;
inline constexpr int32_t kServiceOfInlay = 11;
inline constexpr int32_t kServiceOfCardCompose = 14;

/// The cell of the bag, as a request names it.
constexpr ItemCellRef BagCellRef(int32_t slot, int32_t count = 1) {
    return {1, 255, static_cast<uint8_t>(slot), static_cast<uint8_t>(count)};
}

/// Any cell, its container by the server's code.
ItemCellRef CellRefOf(IHaversack* hub, Cell cell, int32_t count = 1);

/// The server's code of a container that an item used on another names: the worn items, the pets and the pets'
/// equipment have codes of their own, the others keep their ids.
uint8_t UseTargetCode(ContainerId container);

/// A request: 138 bytes, zero but for the code and what the operation writes.
class EquipOpRequest {
public:
    static constexpr size_t kSize = 138;

    explicit EquipOpRequest(EquipOpCode code) { bytes_[0] = static_cast<uint8_t>(code); }

    EquipOpRequest& Set8(size_t offset, int64_t value) {
        Bytes().Set8(offset, value);
        return *this;
    }
    EquipOpRequest& Set16(size_t offset, int64_t value) {
        Bytes().Set16(offset, value);
        return *this;
    }
    EquipOpRequest& Set32(size_t offset, int64_t value) {
        Bytes().Set32(offset, value);
        return *this;
    }
    EquipOpRequest& SetCell(size_t offset, ItemCellRef cell);

    WritableBytes Bytes() { return {bytes_.data(), bytes_.size()}; }
    ByteView View() const { return {bytes_.data(), bytes_.size()}; }
    const uint8_t* data() const { return bytes_.data(); }

private:
    std::array<uint8_t, kSize> bytes_{};
};

/// The direct route: the request goes out as message 22 through the sender's buffer. Nothing without a sender.
void SendDirect(ILoginMgr* sender, const EquipOpRequest& request);

/// The guarded route: the player's item lock sends it once it allows. Nothing without the lock.
void SendGuarded(ISafeLock* safe_lock, ILoginMgr* sender, GuardCode guard, const EquipOpRequest& request,
                 int32_t lock_kind);

/// The body of message 22 as it comes back.
struct EquipOpReply {
    static constexpr size_t kHeadSize = 3;

    /// The reply to one of `codes`, or nothing: no body, too short, or another panel's.
    static std::optional<EquipOpReply> For(const HostEvent& event, std::initializer_list<EquipOpCode> codes);

    bool Succeeded() const { return result == 0; }
    /// Whether a success carries at least `size` bytes of data.
    bool HasData(size_t size) const { return data.size() >= size; }

    /// 0 for success, or the text id of the refusal.
    int32_t result = 0;
    EquipOpCode code = {};
    ByteView data;
};

}  // namespace orvandel::equipment
