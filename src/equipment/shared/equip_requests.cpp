/*
 * Turns a panel's typed order into the byte layout of one equipment request. A builder that
 * returns an EquipOpRequest starts a fresh one from its operation code and writes fields from
 * offset 1 on. The three Write functions instead overwrite a buffer that the caller keeps, so they
 * also put the code into byte 0 themselves. Cells go in either as records through SetCell, four
 * bytes apart, or as framed cells through SetFramedCell. Nothing is sent here; the caller passes
 * the finished buffer on.
 */
#include "equipment/shared/equip_requests.h"

#include <algorithm>

namespace orvandel::equipment {
namespace {

/// Several requests frame a cell with a byte 1 before and after it: {1, container, slot, 1}. What the two bytes mean
/// is the server's; they are sent as it reads them.
EquipOpRequest& SetFramedCell(EquipOpRequest& request, size_t offset, Cell cell) {
    return request.Set8(offset, 1)
        .Set8(offset + 1, static_cast<int32_t>(cell.container))
        .Set8(offset + 2, cell.slot)
        .Set8(offset + 3, 1);
}

/// The cells that follow a count, as the refine and the card composition write them.
void SetCells(EquipOpRequest& request, size_t offset, std::span<const ItemCellRef> cells) {
    // The step must stay at the four bytes that a record takes, or neighbouring records would
    // overlap: from offset 9, three cells land at 9, 13 and 17. An empty span writes nothing, so
    // the callers write the count themselves.
    for (const ItemCellRef& cell : cells) {
        request.SetCell(offset, cell);
        offset += 4;
    }
}

}  // namespace

EquipOpRequest RefineRequest(const RefineOrder& order) {
    constexpr size_t kTargetLevelAt = 1;
    constexpr size_t kPayMissingAt = 2;
    constexpr size_t kEquipmentAt = 3;
    constexpr size_t kStoneCountAt = 7;
    constexpr size_t kStonesAt = 9;
    // The mark sits behind room for the full six stones, at 9 + 4 * 6 = 33, however many are
    // really sent.
    constexpr size_t kFamilyAt = kStonesAt + 4 * kMaxRefineStones;
    constexpr int kFamilyMark = 3;

    // Cut before anything is written, so that the count and the records agree and a seventh stone
    // cannot run into the family mark at 33.
    const std::span<const ItemCellRef> stones = order.stones.first(std::min(order.stones.size(), kMaxRefineStones));
    EquipOpRequest request(EquipOpCode::kRefine);
    // Bytes 1 and 2 are written only while the automatic loop runs; a refine by hand leaves them
    // as the constructor made them.
    if (order.automatic) {
        request.Set8(kTargetLevelAt, order.automatic->target_level)
            .Set8(kPayMissingAt, order.automatic->pay_missing_stones ? 1 : 0);
    }
    // The count takes two bytes, 7 and 8, which is why the stones begin at 9.
    request.SetCell(kEquipmentAt, order.equipment).Set16(kStoneCountAt, static_cast<int64_t>(stones.size()));
    SetCells(request, kStonesAt, stones);
    request.Set8(kFamilyAt, order.family ? kFamilyMark : 0);
    return request;
}

EquipOpRequest InlayRequest(const InlayOrder& order) {
    constexpr uint8_t kNoFreeHole = 255;
    EquipOpRequest request(EquipOpCode::kInlay);
    request.SetCell(1, order.equipment).SetCell(5, order.gem);
    if (order.charm) request.SetCell(9, *order.charm);
    // The order's -1 travels as 255 in this one-byte field; another hole number is passed on as it
    // is, without a range check.
    request.Set8(13, order.hole == -1 ? kNoFreeHole : order.hole);
    // A charm in the order wins over the player's choice: the byte is 1 only when no charm is
    // given and `without_charm` is set.
    request.Set8(14, !order.charm && order.without_charm ? 1 : 0);
    return request;
}

EquipOpRequest CardComposeRequest(std::span<const ItemCellRef> entries, bool family) {
    constexpr size_t kEntryCountAt = 2;
    constexpr size_t kEntriesAt = 4;
    constexpr size_t kFamilyAt = 28;
    // Derived from the layout: (28 - 4) / 4 = 6 records fit between the count and the family mark.
    // Moving either offset changes the limit with it.
    constexpr size_t kMaxEntries = (kFamilyAt - kEntriesAt) / 4;

    const std::span<const ItemCellRef> written = entries.first(std::min(entries.size(), kMaxEntries));
    EquipOpRequest request(EquipOpCode::kCardCompose);
    request.Set8(1, 1).Set16(kEntryCountAt, static_cast<int64_t>(written.size()));
    SetCells(request, kEntriesAt, written);
    // The family mark is 2 here but 3 in RefineRequest, so the two cannot share one constant.
    request.Set8(kFamilyAt, family ? 2 : 0);
    return request;
}

EquipOpRequest CardRecipeQuery(int32_t card_level) {
    EquipOpRequest request(EquipOpCode::kRecipeQuery);
    request.Set8(1, card_level);
    return request;
}

EquipOpRequest CardDecomposeRequest(std::optional<ItemCellRef> card, std::optional<ItemCellRef> charm) {
    EquipOpRequest request(EquipOpCode::kCardDecompose);
    if (card) request.SetCell(1, *card);
    // A charm counts only beside a card; given alone it is dropped, and the request carries the
    // code and nothing else.
    if (card && charm) request.SetCell(5, *charm);
    return request;
}

EquipOpRequest StoneSplitRequest(ItemCellRef equipment, ItemCellRef material, int32_t stone) {
    EquipOpRequest request(EquipOpCode::kStoneSplit);
    request.SetCell(1, equipment).SetCell(5, material).Set8(9, stone);
    return request;
}

EquipOpRequest SplitRequest(EquipOpCode code, ItemCellRef equipment) {
    EquipOpRequest request(code);
    request.SetCell(1, equipment);
    return request;
}

// The card id fills bytes 1 to 4, so the framed cell starts at 5: container in byte 6, slot in
// byte 7, and a 1 in bytes 5 and 8.
EquipOpRequest ExchangeRequest(EquipOpCode code, int32_t card, Cell source) {
    EquipOpRequest request(code);
    request.Set32(1, card);
    SetFramedCell(request, 5, source);
    return request;
}

EquipOpRequest BlessCastRequest(ItemCellRef charm, ItemCellRef equipment) {
    EquipOpRequest request(EquipOpCode::kBlessCast);
    request.SetCell(1, charm).SetCell(5, equipment);
    return request;
}

// Goes out under a code of its own, with the equipment in the first record, where BlessCastRequest
// has the charm. Byte 5 holds the mark instead of a second record.
EquipOpRequest BlessCastConfirm(ItemCellRef equipment) {
    constexpr int kConfirmMark = 2;
    EquipOpRequest request(EquipOpCode::kBlessCastSecond);
    request.SetCell(1, equipment).Set8(5, kConfirmMark);
    return request;
}

EquipOpRequest AttrRepairRequest(ItemCellRef item) {
    EquipOpRequest request(EquipOpCode::kAttrRepair);
    request.SetCell(1, item);
    return request;
}

// Has the same two records at the same offsets as WriteTransferItems, but under the second merge
// code, so the code alone tells the preview from the transfer.
EquipOpRequest AttrMergePreview(ItemCellRef donor, ItemCellRef receiver) {
    EquipOpRequest request(EquipOpCode::kAttrMergeSecond);
    request.SetCell(1, donor).SetCell(5, receiver);
    return request;
}

void WriteTransferItems(EquipOpRequest& kept, ItemCellRef donor, ItemCellRef receiver) {
    kept.Set8(0, static_cast<int64_t>(EquipOpCode::kAttrMerge)).SetCell(1, donor).SetCell(5, receiver);
}

void WriteTransferScrolls(EquipOpRequest& kept, std::span<const ItemCellRef> scrolls) {
    constexpr size_t kScrollCountAt = 9;
    constexpr size_t kScrollsAt = 10;
    // The limit fills the buffer exactly: 32 records of four bytes from offset 10 end at 138, the
    // size of the request.
    const std::span<const ItemCellRef> written = scrolls.first(std::min(scrolls.size(), kMaxTransferScrolls));
    SetCells(kept, kScrollsAt, written);
    kept.Set8(kScrollCountAt, static_cast<int64_t>(written.size()));
}

// The count precedes the records: two materials put 2 into byte 5 and their cells at 6 and 10.
// Records from an earlier, longer wash stay behind them, so the count has to be rewritten each
// time.
void WriteWashRequest(EquipOpRequest& kept, ItemCellRef equipment, std::span<const ItemCellRef> materials) {
    constexpr size_t kMaterialCountAt = 5;
    constexpr size_t kMaterialsAt = 6;
    kept.Set8(0, static_cast<int64_t>(EquipOpCode::kWash)).SetCell(1, equipment);
    SetCells(kept, kMaterialsAt, materials);
    kept.Set8(kMaterialCountAt, static_cast<int64_t>(materials.size()));
}

EquipOpRequest RaiseRequest(ItemCellRef equipment, ItemCellRef material) {
    EquipOpRequest request(EquipOpCode::kRaise);
    // Byte 5 is always 1 and the material follows at 6, the same layout as a wash with a single
    // material.
    request.SetCell(1, equipment).Set8(5, 1).SetCell(6, material);
    return request;
}

EquipOpRequest PresetItemCheck(ItemCellRef item) {
    EquipOpRequest request(EquipOpCode::kPresetItemCheck);
    request.SetCell(1, item);
    return request;
}

EquipOpRequest SkillUpgradeRequest(Cell equipment) {
    EquipOpRequest request(EquipOpCode::kSkillUpgrade);
    request.Set8(1, 1);
    SetFramedCell(request, 2, equipment);
    return request;
}

EquipOpRequest XianliRequest(int32_t sub_operation, Cell equipment) {
    EquipOpRequest request(EquipOpCode::kXianli);
    request.Set8(1, sub_operation);
    SetFramedCell(request, 2, equipment);
    return request;
}

EquipOpRequest XianliPickRequest(int32_t sub_operation, Cell material, Cell equipment) {
    // The material takes the frame at bytes 2 to 5 that XianliRequest gives to the equipment, and
    // the equipment moves to a second frame at 6 to 9. Swapping the arguments would swap their
    // roles.
    EquipOpRequest request = XianliRequest(sub_operation, material);
    SetFramedCell(request, 6, equipment);
    return request;
}

}  // namespace orvandel::equipment
