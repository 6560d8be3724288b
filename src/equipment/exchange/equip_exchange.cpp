/*
 * Keeps the exchange page in step with what the player puts into it: bag clicks and drags place or
 * remove the equipment, and the server's preview reply fills the result and material cells.
 * PutEquipment and TakeEquipmentOut both lead to QueryPreview, which either sends a preview
 * request or resets the panel. The bag position in source_ belongs to the reference in the
 * equipment cell, and SendRequest reads it, so the two have to change together. The exchange
 * itself starts from the script and uses the same request path with another code.
 */
#include "equipment/exchange/equip_exchange.h"

#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/lookup.h"
#include "sdk/client/page_query.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kExchangePage = 4;
constexpr ContainerId kCards{19};
constexpr ContainerId kDrawnPanel{94};
constexpr int32_t kTargetCell = 1;
constexpr int32_t kEquipmentCell = 2;
constexpr int32_t kPreviewCell = 3;
constexpr int32_t kFirstMaterialCell = 8;
constexpr int32_t kLastMaterialCell = 11;
/// The materials take cells 8 to 11, and the extra of a quality level may take the one after them.
constexpr int32_t kPanelCells = 12;

constexpr TableId kRecipes{40};
constexpr TableId kMaterials{28};
constexpr TableId kExchangeable{9};
constexpr int kMaterialEntries = 4;
constexpr size_t kMaterialEntrySize = 12;
constexpr size_t kTextSize = 259;

constexpr TextId kNotEquipment{54136};
constexpr TextId kNoRecipe{54137};

constexpr HiddenText kCoveredMaterial = "%s/C00×%d"_hidden;

struct Material {
    int32_t item_id = 0;
    int32_t count = 0;
};

// Entries of twelve bytes follow a head of four; the id opens an entry and the count stands eight
// bytes into it. Entry 2 therefore starts at 28 and has its count at 36.
Material MaterialAt(ByteView row, int index) {
    const size_t at = 4 + kMaterialEntrySize * static_cast<size_t>(index);
    return {row.I32(at), row.I32(at + 8)};
}

// Kept apart from 0, which is a number that a materials row can hold as a count.
constexpr int32_t kNotCovered = -1;

/// A material that the target needs, less what the equipment brings of it.
struct NeededMaterial {
    // The count drops to zero or below when the equipment brings enough or more;
    // ListMissingMaterials then gives the material no cell.
    Material material;
    /// How many the equipment's own materials bring, or kNotCovered.
    int32_t covered = kNotCovered;
};

/// The equipment itself counts as one of a material that is its own id; otherwise its own materials count.
NeededMaterial StillNeeded(Material material, int32_t equipment_id, ByteView own) {
    // A target that needs 3 of the very item being exchanged still needs 2, and no covered count
    // is reported. The test for 0 keeps an empty entry from being counted down.
    if (material.item_id == equipment_id && material.item_id != 0) {
        --material.count;
        return {material};
    }
    if (!own) return {material};
    // The first own entry with the same id decides. Needing 10 with 4 brought leaves 6 and reports
    // 4; needing 10 with 12 brought leaves -2 and reports 12.
    for (int other = 0; other < kMaterialEntries; ++other) {
        const Material brought = MaterialAt(own, other);
        if (brought.item_id != 0 && brought.item_id == material.item_id) {
            material.count -= brought.count;
            return {material, brought.count};
        }
    }
    return {material};
}

}  // namespace

EventMapDesc CEquipExchange::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipExchange::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipExchange::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipExchange::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
    };
    return {kRows};
}

void CEquipExchange::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kTables | Need::kMessages | Need::kHub);
    // The page query does not come from Bind, so it has its own check further down.
    page_query_ = Find(Kernel(), keys::kExchangePage);
    // Without any one of its five services the panel sets up nothing further.
    if (!services_.Has(Need::kScriptHost | Need::kTables | Need::kMessages | Need::kHub)) return;
    SoftAssert(Kernel(), page_query_ != nullptr);
    if (!page_query_) return;
    static constexpr HookEntry kHooks[] = {
        Hook<&Ignore>(HookId::kCellDraw).Only(kDrawnPanel),
        Hook<&CEquipExchange::OnCellUse>(HookId::kCellUse),
        Hook<&CEquipExchange::OnCellMove>(HookId::kCellMove),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipExchange::LuaMarkItemChosen>("MarkItemChosen"_hidden),
        Lua<&CEquipExchange::LuaDoEquipUpdate>("DoEquipUpdate"_hidden),
        Lua<&CEquipExchange::LuaOnEndUpgrade>("OnEndUpgrade"_hidden),
        Lua<&CEquipExchange::LuaGetUpgradeCardNum>("lua_GetEquipUpgradeCardNum"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
    recipes_ = Table(services_.tables, kRecipes);
}

ByteView CEquipExchange::FindRecipeById(int32_t item_id) const {
    return FindExchangeRecipe(recipes_, item_id).Row();
}

ByteView CEquipExchange::FindRecipeByCard(int32_t card_id) const {
    // The card is compared with the targets inside each row, so the whole table is walked until
    // one matches. The first matching row wins, and a card that no row names gives an empty view.
    for (int32_t index = 0; index < recipes_.GetRowCount(); ++index) {
        const ExchangeRecipe recipe(recipes_.GetRow(index));
        if (recipe && recipe.HasTarget(card_id)) return recipe.Row();
    }
    return {};
}

bool CEquipExchange::IsShowing() const {
    // Without the page query the page counts as not showing, so the cell hooks pass everything on.
    return page_query_ && page_query_->IsPageActive(kExchangePage);
}

int CEquipExchange::OnCellUse(const CellRecord& record) {
    if (!IsShowing()) return kPassOn;
    if (record.cell.container == ContainerId::kBag) {
        // The use is handled even when PutEquipment refuses the item, so a bag item that is no
        // equipment brings up a message here and is not passed on.
        PutEquipment(record.cell);
        return kHandled;
    }
    if (record.cell == Cell{cells_.Id(), kEquipmentCell}) {
        TakeEquipmentOut();
        return kHandled;
    }
    return kPassOn;
}

int CEquipExchange::OnCellMove(const CellMoveRecord& record) {
    if (!IsShowing()) return kPassOn;
    if (record.source.container == ContainerId::kBag && record.target.container == cells_.Id()) {
        PutEquipment(record.source);
        return kHandled;
    }
    // Where the drag ends is not looked at: moving the equipment out of its cell takes it off the
    // panel whatever the target is.
    if (record.source == Cell{cells_.Id(), kEquipmentCell}) {
        TakeEquipmentOut();
        return kHandled;
    }
    return kPassOn;
}

void CEquipExchange::PutEquipment(Cell source) {
    if (!page_query_ || !services_.hub || !services_.ItemSystem()) return;
    IHostItem* equipment = services_.ItemAt(source);
    IHostItem* target = cells_.ItemAt(kTargetCell);
    // The checks come before the cell is cleared, so a refused item leaves the equipment that is
    // already there in place.
    if (!equipment || !equipment->GetItemObject() || equipment->GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(kNotEquipment);
        return;
    }
    const ExchangeRecipe recipe(FindRecipeById(equipment->GetId()));
    // With no target chosen yet, having a recipe is enough; once there is a target, the recipe
    // must name it.
    if (!recipe || (target && !recipe.HasTarget(target->GetId()))) {
        services_.ui.ShowMessage(kNoRecipe);
        return;
    }
    cells_.Clear(kEquipmentCell);
    const bool placed = cells_.PutReference(kEquipmentCell, source);
    SoftAssert(Kernel(), placed);
    if (!placed) return;
    // Must be set before QueryPreview, which sends nothing for an unset source and lets
    // SendRequest build the cell from this value.
    source_ = source;
    QueryPreview();
}

void CEquipExchange::TakeEquipmentOut() {
    cells_.Clear(kEquipmentCell);
    // The cell is empty by now, so QueryPreview resets the panel, and the preview and the
    // materials go with the equipment. It can also return early without the hub or the tables,
    // which is why source_ is cleared here as well.
    QueryPreview();
    source_ = {ContainerId{-1}, kNoSlot};
}

void CEquipExchange::QueryPreview() {
    SoftAssert(Kernel(), services_.hub && services_.tables);
    if (!services_.hub || !services_.tables) return;
    IHostItem* equipment = cells_.ItemAt(kEquipmentCell);
    IHostItem* target = cells_.ItemAt(kTargetCell);
    // A target without a row in the exchangeable table is treated like a missing one: the panel is
    // reset and the server is not asked.
    if (!RecordOf(equipment) || !target || !FindTableRow(services_.tables, kExchangeable, target->GetId())) {
        Reset();
        return;
    }
    if (source_.container == ContainerId{-1} || source_.slot == kNoSlot) return;
    SendRequest(EquipOpCode::kExchangeSecond);
}

void CEquipExchange::SendRequest(EquipOpCode code) {
    // The hub rewrites its arguments in place, so it gets copies and source_ keeps the client's
    // own container for later requests.
    int32_t container = static_cast<int32_t>(source_.container);
    int32_t slot = source_.slot;
    int32_t page = 0;
    if (services_.hub) {
        services_.hub->MapContainerCodeInPlace(&container, &slot, &page);
    } else {
        container = 0;
    }
    SendByEvent(kServiceOfRefine, ExchangeRequest(code, chosen_card_, Cell{ContainerId{container}, source_.slot}));
}

void CEquipExchange::Reset() {
    if (cells_.Container()) {
        // The target in cell 1 stays, so another equipment can be put in for it straight away.
        for (const int32_t cell : {kEquipmentCell, kPreviewCell}) cells_.Clear(cell);
        for (int32_t cell = kFirstMaterialCell; cell < kPanelCells; ++cell) cells_.Clear(cell);
        source_ = {ContainerId{-1}, kNoSlot};
    }
    services_.ui.Call(UiCallback::kTradeNPCEquipExchangeCutOff, "'%s', '%s'", "", "");
}

void CEquipExchange::LuaMarkItemChosen(LuaCall& call) {
    SoftAssert(Kernel(), call.Count() == 1);
    IItemContainer* cards = services_.Container(kCards);
    // The script gives a slot of the card container. An empty slot or a missing container sets the
    // choice to 0, which drops an earlier one.
    IHostItem* card = cards ? cards->GetItem(call.Int(1)) : nullptr;
    chosen_card_ = card ? card->GetId() : 0;
}

int CEquipExchange::LuaGetUpgradeCardNum(LuaCall& call) const {
    SoftAssert(Kernel(), services_.hub && services_.ItemSystem());
    const ItemInstanceRecord record = RecordOf(cells_.ItemAt(kEquipmentCell));
    // The byte is read as signed, so 0xFE comes back as -2 and not as 254. Without equipment the
    // answer is -1.
    return call.Return(record ? static_cast<int>(static_cast<int8_t>(record.Bytes().U8(97))) : -1);
}

int CEquipExchange::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kExchange, EquipOpCode::kExchangeSecond});
    if (!reply) return kPassOn;
    if (!reply->Succeeded() && services_.ui.remind) {
        ShowIfRefused(*reply);
        return kHandled;
    }
    // The exchange itself is answered to the rest of the client; only the preview is ours.
    if (reply->code == EquipOpCode::kExchange || !reply->HasData(ItemInstanceRecord::kSize)) return kPassOn;
    // Both cells are read anew, since the player may have emptied them between the request and
    // this reply.
    IHostItem* equipment = cells_.ItemAt(kEquipmentCell);
    IHostItem* target = cells_.ItemAt(kTargetCell);
    SoftAssert(Kernel(), cells_.Container() && equipment && target);
    if (!cells_.Container() || !equipment || !target) return kPassOn;
    ShowPreview(reply->data.Sub(0, ItemInstanceRecord::kSize));
    ListMissingMaterials(*equipment, *target);
    return kPassOn;
}

void CEquipExchange::ShowPreview(ByteView record) {
    IHostItem* target = cells_.ItemAt(kTargetCell);
    // The target is used unchecked here; OnEquipOpReply has made sure that it exists.
    IHostItem* preview = services_.hub ? services_.hub->CreateItem(target->GetKind(), target->GetId()) : nullptr;
    if (!preview) return;
    preview->SetInstanceRecord(record);
    cells_.Clear(kPreviewCell);
    IItemContainer* container = cells_.Container();
    // Until PutItem takes the preview it belongs to this method, so leaving early has to release
    // it.
    if (!container) {
        preview->Release();
        return;
    }
    // A cell that cannot take the preview releases it.
    container->PutItem(kPreviewCell, preview, 1);
}

void CEquipExchange::ListMissingMaterials(IHostItem& equipment, IHostItem& target) {
    std::array<std::string, 4> texts;
    IItemContainer* container = cells_.Container();
    // Materials of an earlier equipment go first; the container may be smaller than the cells that are filled.
    container->Resize(kPanelCells);
    for (int32_t cell = kFirstMaterialCell; cell < kPanelCells; ++cell) cells_.Clear(cell);

    // Either row may be missing. Without the equipment's row the needed counts stay whole, apart
    // from the equipment counting as its own material; without the target's row the loop does not
    // run.
    const ByteView own = FindTableRow(services_.tables, kMaterials, equipment.GetId());
    const ByteView needed = FindTableRow(services_.tables, kMaterials, target.GetId());
    const ExchangeRecipe recipe(FindRecipeById(equipment.GetId()));
    size_t next_text = 0;
    int32_t next_cell = kFirstMaterialCell;
    for (int entry = 0; entry < kMaterialEntries && needed; ++entry) {
        const NeededMaterial left = StillNeeded(MaterialAt(needed, entry), equipment.GetId(), own);
        // The cell number advances just for materials that are still missing, so covered ones
        // leave no gap.
        if (left.material.count > 0 && next_cell <= kLastMaterialCell) {
            PutMaterial(*container, next_cell++, left.material.item_id, left.material.count);
        }
        if (left.covered != kNotCovered && next_text < texts.size() && services_.hub) {
            texts[next_text++] = CoveredText(left.material.item_id, left.covered);
        }
        const int quality = EquipQualityLevel(&equipment, recipes_);
        // The extra goes into next_cell without advancing it, so a later material may replace it
        // and push it one cell on. With two missing materials it first lands in cell 9, then the
        // second material takes 9 and the extra is put into 10.
        if (recipe && (quality == 1 || quality == 2)) {
            const ExchangeRecipe::Extra extra = recipe.ExtraFor(quality);
            PutMaterial(*container, next_cell, extra.item_id, extra.count);
        }
        services_.ui.Call(UiCallback::kTradeNPCEquipExchangeCutOff, "'%s', '%s'", texts[0].c_str(), texts[1].c_str());
    }
}

void CEquipExchange::PutMaterial(IItemContainer& container, int32_t cell, int32_t item_id, int32_t count) {
    if (cell >= kPanelCells || item_id == 0 || !services_.hub) return;
    IHostItem* item = services_.hub->CreateItem(services_.hub->GetItemKind(item_id), item_id);
    if (!item) return;
    // Removes what an earlier pass left in this cell, such as the extra.
    cells_.Clear(cell);
    container.PutItem(cell, item, count);
}

std::string CEquipExchange::CoveredText(int32_t item_id, int32_t count) const {
    std::string line;
    // Relies on the caller having checked the hub.
    AppendFormat(line, kCoveredMaterial.View(), services_.hub->GetColoredItemNameText(item_id), count);
    return std::string(CutText(line, kTextSize));
}

}  // namespace orvandel::equipment
