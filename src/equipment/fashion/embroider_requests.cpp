// The requests of the embroidery panel and what their replies do to it.

#include <algorithm>

#include "equipment/fashion/embroider.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr GuardCode kClearHoleGuard{40};
constexpr GuardCode kCutHoleGuard{39};
constexpr int32_t kNoLockKind = -1;

constexpr int32_t kHoleOpenerSubtype = 210;
constexpr size_t kMaxHoleMaterials = 10;
constexpr int32_t kConfirmCode = 33;

constexpr TextId kNoFashion{55185};
constexpr TextId kNoHoleOpener{55179};
constexpr TextId kNoThread{55182};
constexpr TextId kNoClearer{55183};
constexpr TextId kNoCutter{55184};
constexpr TextId kSplit{55162};
constexpr TextId kHoleOpened{55163};
constexpr TextId kEmbroidered{55164};
constexpr TextId kHoleCleared{55165};
constexpr TextId kHoleCut{55166};
constexpr TextId kRubbed{55167};
constexpr TextId kConfirmed{55168};
constexpr TextId kAttributesMoved{22817};

constexpr HiddenText kBoundMaterialQuestion =
    "使用了已绑定的刺绣材料，使用后时装将会/C27与角色绑定/C00，是否确认使用？"_hidden;
constexpr HiddenText kQuestionCaption = "提示"_hidden;

/// The byte offsets of a hole request: the fashion, the hole, then the materials.
constexpr size_t kFashionAt = 1;
constexpr size_t kHoleAt = 5;
constexpr size_t kMaterialAt = 6;
constexpr size_t kSecondMaterialAt = 10;
constexpr size_t kChoiceAt = 6;
constexpr size_t kOpenerCountAt = 6;
constexpr size_t kOpenersAt = 8;

}  // namespace

std::optional<int32_t> CEquipEmbroider::ChooseMaterial(MaterialType type, TextId refusal) const {
    const MaterialSearch search = SearchMaterials(type, false);
    if (!search.has_bag) return std::nullopt;
    if (search.IsEmpty()) {
        Show(refusal);
        return std::nullopt;
    }
    return search.First();
}

std::optional<EquipOpRequest> CEquipEmbroider::HoleRequest(EquipOpCode code, LuaCall& call) const {
    if (call.Count() != 1 || !call.IsNumber(1) || !services_.hub || !services_.ui.remind || !fashion_.IsSet()) {
        return std::nullopt;
    }
    const int32_t hole = call.Int(1);
    if (!IsInHoleRange(hole)) return std::nullopt;
    EquipOpRequest request(code);
    request.SetCell(kFashionAt, FashionRef()).Set8(kHoleAt, hole);
    return request;
}

void CEquipEmbroider::LuaSendSplit() {
    if (!services_.ui.remind || mode_ != EmbroiderMode::kSplit) return;
    if (!fashion_.IsSet()) return Show(kNoFashion);
    EquipOpRequest request(EquipOpCode::kEmbroidSplit);
    request.SetCell(kFashionAt, FashionRef());
    SendByEvent(kSplitService, request);
}

void CEquipEmbroider::LuaSendOpenHole(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1) || !services_.hub || !services_.ui.remind || !fashion_.IsSet()) return;
    const int32_t index = call.Int(1);
    if (!IsInHoleRange(index) || !SearchMaterials(MaterialType::kHoleOpener, true).has_bag) return;
    pending_ = EquipOpRequest(EquipOpCode::kEmbroidOpenHole);
    pending_.SetCell(kFashionAt, FashionRef()).Set8(kHoleAt, index);

    const int32_t needed = kHoleMaterialCounts[index];
    IHaversack::IntList slots;
    IHaversack::IntList counts;
    const auto collect = [&](BindFilter bind) {
        slots.clear();
        counts.clear();
        return services_.hub->CollectItemPositions(ConsumableDefinition::kFunctional, kHoleOpenerSubtype, &slots,
                                                   &counts, needed, bind, true) >= 0;
    };
    const auto write_entries = [&] {
        const size_t n = std::min({slots.size(), counts.size(), kMaxHoleMaterials});
        pending_.Set16(kOpenerCountAt, static_cast<int64_t>(slots.size()));
        for (size_t i = 0; i < n; ++i) pending_.SetCell(kOpenersAt + 4 * i, BagCellRef(slots[i], counts[i]));
    };

    const bool fashion_bound = RecordOf(services_.ItemAt(BagCell(fashion_.Slot()))).IsBound();
    if (!fashion_bound && collect(BindFilter::kUnbound)) {
        write_entries();
        SendByEvent(kOpenHoleService, pending_);
        return;
    }
    if (!collect(BindFilter::kAny)) return Show(kNoHoleOpener);
    write_entries();
    if (fashion_bound) {
        SendByEvent(kOpenHoleService, pending_);
        return;
    }
    // Bound materials would bind the fashion: the request waits for the player's answer.
    services_.ui.ShowMessageBox({.text = kBoundMaterialQuestion,
                                 .caption = kQuestionCaption,
                                 .style = BoxStyle::kYesNo,
                                 .ui_code = kConfirmCode,
                                 .dialog_code = kConfirmCode});
}

int CEquipEmbroider::OnDialogAnswer(const DialogAnswer& answer) {
    if (answer.style != BoxStyle::kYesNo || answer.answer != DialogAnswer::kYes || answer.dialog_code != kConfirmCode ||
        !IsPanelOpen()) {
        return kPassOn;
    }
    SendByEvent(kOpenHoleService, pending_);
    return kHandled;
}

void CEquipEmbroider::LuaSendEmbroider(LuaCall& call) {
    auto request = HoleRequest(EquipOpCode::kEmbroidHole, call);
    if (!request) return;
    const auto thread = ChooseMaterial(MaterialType::kThread, kNoThread);
    if (!thread) return;
    request->SetCell(kMaterialAt, BagCellRef(*thread));
    SendByEvent(kEmbroiderService, *request);
}

void CEquipEmbroider::LuaSendClearHole(LuaCall& call) {
    if (!services_.sender || !services_.safe_lock) return;
    auto request = HoleRequest(EquipOpCode::kEmbroidClearHole, call);
    if (!request) return;
    const auto material = material_.IsSet() ? std::optional<int32_t>(material_.Slot())
                                            : ChooseMaterial(MaterialType::kClearer, kNoClearer);
    if (!material) return;
    request->SetCell(kMaterialAt, BagCellRef(*material));
    SendGuarded(services_.safe_lock, services_.sender, kClearHoleGuard, *request, kNoLockKind);
}

void CEquipEmbroider::LuaSendCutHole(LuaCall& call) {
    if (!services_.sender || !services_.safe_lock) return;
    auto request = HoleRequest(EquipOpCode::kEmbroidCutHole, call);
    if (!request) return;
    const auto material =
        material_.IsSet() ? std::optional<int32_t>(material_.Slot()) : ChooseMaterial(MaterialType::kCutter, kNoCutter);
    if (!material) return;
    request->SetCell(kMaterialAt, BagCellRef(*material));
    SendGuarded(services_.safe_lock, services_.sender, kCutHoleGuard, *request, kNoLockKind);
}

void CEquipEmbroider::LuaSendRubbing(LuaCall& call) {
    if (!services_.sender || !services_.safe_lock || !material_.IsSet()) return;
    auto request = HoleRequest(EquipOpCode::kEmbroidRubbing, call);
    if (!request) return;
    request->SetCell(kMaterialAt, BagCellRef(material_.Slot()));
    SendDirect(services_.sender, *request);
}

void CEquipEmbroider::LuaSendSelectHole(LuaCall& call) {
    auto request = HoleRequest(EquipOpCode::kEmbroidSelect, call);
    if (!request) return;
    const auto thread = ChooseMaterial(MaterialType::kThread, kNoThread);
    if (!thread) return;
    const auto clearer = ChooseMaterial(MaterialType::kClearer, kNoClearer);
    if (!clearer) return;
    request->SetCell(kMaterialAt, BagCellRef(*thread)).SetCell(kSecondMaterialAt, BagCellRef(*clearer));
    selection_.hole = call.Int(1);
    SendByEvent(kEmbroiderService, *request);
}

void CEquipEmbroider::LuaSendConfirmHole(LuaCall& call) {
    if (call.Count() != 1 || !call.IsNumber(1) || !fashion_.IsSet()) return;
    if (!IsInHoleRange(selection_.hole)) return;
    EquipOpRequest request(EquipOpCode::kEmbroidConfirm);
    request.SetCell(kFashionAt, FashionRef()).Set8(kHoleAt, selection_.hole).Set8(kChoiceAt, call.Int(1) == 1 ? 2 : 1);
    SendByEvent(kEmbroiderService, request);
}

void CEquipEmbroider::LuaSendTransfer() {
    if (!services_.hub) return;
    EquipOpRequest request(EquipOpCode::kFashionTransfer);
    request.SetCell(1, BagCellRef(services_.hub->GetSelectedCell(1)))
        .SetCell(5, BagCellRef(services_.hub->GetSelectedCell(0)));
    SendByEvent(kTransferService, request);
}

int CEquipEmbroider::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(
        event, {EquipOpCode::kEmbroidSplit, EquipOpCode::kEmbroidOpenHole, EquipOpCode::kEmbroidHole,
                EquipOpCode::kEmbroidClearHole, EquipOpCode::kEmbroidCutHole, EquipOpCode::kEmbroidRubbing,
                EquipOpCode::kEmbroidSelect, EquipOpCode::kEmbroidConfirm, EquipOpCode::kFashionTransfer});
    if (!reply || !services_.ui.remind || !services_.ui.script_host || !services_.ui.info) return kPassOn;
    if (ShowIfRefused(*reply)) return kPassOn;
    switch (reply->code) {
        case EquipOpCode::kEmbroidSplit:
            Show(kSplit);
            cells_.Clear(kFashionCell);
            cells_.Clear(kSplitMaterialCell);
            ReleaseFashion();
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidSplit, "%d,%d,'%s'", -1, -1, "");
            break;
        case EquipOpCode::kEmbroidOpenHole:
            Show(kHoleOpened);
            RepointFashion();
            RedrawHoles();
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidOpen, "%d", 1);
            break;
        case EquipOpCode::kEmbroidHole:
            Show(kEmbroidered);
            RepointFashion();
            RedrawHoles();
            effect_frames_ = {0, -1};
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroid, "%d", 1);
            break;
        case EquipOpCode::kEmbroidClearHole:
            Show(kHoleCleared);
            material_.Release();
            RepointFashion();
            RedrawHoles();
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidClear);
            Show(kAttributesMoved);
            break;
        case EquipOpCode::kEmbroidCutHole:
            Show(kHoleCut);
            material_.Release();
            RepointFashion();
            RedrawHoles();
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroidCut);
            break;
        case EquipOpCode::kEmbroidRubbing:
            Show(kRubbed);
            services_.ui.Call(UiCallback::kOnOpenEquipEmBroid, "%d,%d", 5, 0);
            break;
        case EquipOpCode::kEmbroidSelect:
            // The server offers an attribute and a value for the chosen hole.
            if (!reply->HasData(4)) break;
            RepointFashion();
            RedrawHoles();
            selection_.attribute = reply->data.I8(0);
            selection_.value = reply->data.U16(2);
            effect_frames_ = {0, 0};
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroid, "%d", 1);
            break;
        case EquipOpCode::kEmbroidConfirm:
            Show(kConfirmed);
            RepointFashion();
            RedrawHoles();
            selection_ = {};
            services_.ui.Call(UiCallback::kOnUpdateEquipEmBroid, "%d", 1);
            break;
        case EquipOpCode::kFashionTransfer: {
            // The reply carries the record of the fashion that the transfer makes, for the panel to show.
            const ByteView record = reply->data.Sub(0, ItemInstanceRecord::kSize);
            if (!services_.hub || record.size() < ItemInstanceRecord::kSize) break;
            services_.hub->ClearCellSelection();
            Show(kAttributesMoved);
            IHostItem* shown = services_.hub->CreateItem(ItemKind::kEquipment, ItemInstanceRecord(record).ItemId());
            if (!shown) break;
            shown->SetInstanceRecord(record);
            services_.hub->SetSelectionObject(shown);
            break;
        }
        default: break;
    }
    return kPassOn;
}

}  // namespace orvandel::equipment
