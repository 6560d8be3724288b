#include "items/equip_item.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/player.h"
#include "items/descriptions/equip_tooltip.h"
#include "items/item_texts.h"
#include "sdk/client/companions.h"
#include "sdk/ids/events.h"

namespace orvandel::items {
namespace {

constexpr int kHighestGrade = 4;
constexpr int kNoBound = 0;

bool FitsLevel(EquipDefinition definition, int32_t level) {
    const int min_level = definition.MinLevel();
    const int max_level = definition.MaxLevel();
    return !(min_level > kNoBound && level < min_level) && !(max_level > kNoBound && level > max_level);
}

/// The avatar's parts by the equipment's position; the two hands swap for the third variant of the avatar.
int PartOfPosition(int position, int variant) {
    constexpr int kMirroredVariant = 3;
    switch (position) {
        case 0: return variant == kMirroredVariant ? 5 : 6;
        case 1: return variant == kMirroredVariant ? 6 : 5;
        case 2: return 1;
        case 3: return 0;
        case 6: return 4;
        case 7: return 2;
        case 11: return 0;
        default: return -1;
    }
}

/// Hundredths, rounded up to whole points.
int WholePoints(int64_t hundredths) {
    return static_cast<int>((hundredths + 99) / 100);
}

}  // namespace

CEquipItem::CEquipItem(ItemHub& hub, int32_t item_id) {
    const Table table = hub.GetDefinitionTable(ItemKind::kEquipment);
    IContainerManager* item_system = hub.GetItemServices().item_system;
    if (!table || !item_system) return;
    WritableBytes definition = table.FindRow(item_id);
    if (!definition) definition = table.FindRow(kFallbackId);
    AttachHostItem(item_system->CreateHostItem(ItemKind::kEquipment, item_id), definition, 1);
    if (EquipDefinition(definition).TimeLimitType() != 0) hub.RegisterTimedItem(this);
}

void CEquipItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    Attach(*this, host_item, definition, count, EquipDefinition::kSize);
}

void CEquipItem::GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) {
    const EquipDefinition definition = GetDefinition();
    const EquipData data = GetInstanceData();
    int grade = data ? data.Grade() : definition.Grade();
    if (data && grade == 0 && !HasOwnValues()) grade = definition.Grade();
    const bool named_grade = grade >= 0 && grade <= kHighestGrade;
    const char* grade_color = QualityColor(QualityOfGrade(named_grade ? grade : 0));

    const int mark = data ? data.QualityLevel() : 0;
    const char* source = mark == 1 || mark == 2 ? FindItemSourceText(mark) : nullptr;
    const std::string full_name = source ? Format("%s%s", source, definition.Name()) : std::string(definition.Name());
    CopyNameAndColor(full_name, grade_color, name, name_size, color, color_size);
}

void CEquipItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                          bool quick_draw, Color tint) {
    IItemImage* image = ImageFor(*this, cell, draw_flags, true);
    const bool pressed = (draw_flags & kDrawPressed) != 0;
    const Color given_tint = tint == 0 ? colors::kWhite : tint;
    const auto draw = [&](Color color) {
        if (image) DrawImage(*image, cell, pressed, color);
    };

    const int32_t count = Attribute(ItemAttribute::kStackCount);
    switch (LookInCell(cell, count, cell_state, container, quick_draw)) {
        case CellLook::kUsable: draw(given_tint); break;
        case CellLook::kEmpty:
            draw(colors::kWhite);
            DrawGreyCover(cell);
            break;
        case CellLook::kUnusable: DrawUnusable(image, cell); break;
    }
    if (IsFullyLinked()) DrawGreyCover(cell);
}

CEquipItem::CellLook CEquipItem::LookInCell(const CellDrawRecord& cell, int32_t count, int32_t cell_state,
                                            ContainerId container, bool quick_draw) {
    if (!IsNotExpired()) return CellLook::kUnusable;
    if (cell_state < 0) return CellLook::kUsable;
    if (count == 0) return CellLook::kEmpty;
    if (cell.flags >= 0 && quick_draw) return CellLook::kUsable;
    const bool usable = !HasExpired(Countdown::kEquipment) && count > Attribute(ItemAttribute::kLinkCount) &&
                        CanEquipNow(ToNumber(container) == 0, false);
    return usable ? CellLook::kUsable : CellLook::kUnusable;
}

void CEquipItem::Tick(int32_t elapsed_ms) {
    RunCountdown(*this, elapsed_ms, Countdown::kEquipment, IsWorn());
}

void CEquipItem::OnExpired() {
    ItemHub* hub = Hub();
    if (!hub || !host_) return;
    IHaversack& haversack = hub->Haversack();
    haversack.PostEvent(events::kWornItemsChanged);
    if (haversack.FindEquippedItemById(host_->GetId())) {
        haversack.SendEvent(events::kEquipmentChanged, host_, 0, 0, 1);
    }
}

bool CEquipItem::IsWorn() {
    ItemHub* hub = Hub();
    IContainerManager* item_system = hub ? hub->GetItemServices().item_system : nullptr;
    return item_system && item_system->GetItemObject({ContainerId::kEquipped, GetEquipSlot()}) == this;
}

int CEquipItem::GetDefinitionByte36() {
    const EquipDefinition definition = GetDefinition();
    return definition ? definition.Type() : -1;
}

int CEquipItem::GetDefinitionShort37() {
    const EquipDefinition definition = GetDefinition();
    return definition ? definition.Subtype() : -1;
}

int CEquipItem::GetGrade() {
    const EquipData data = GetInstanceData();
    if (data && data.Grade() != 0) return std::min(data.Grade(), kHighestGrade);
    return GetDefinition().Grade();
}

int CEquipItem::GetPartIndex(int variant) {
    const EquipDefinition definition = GetDefinition();
    return definition ? PartOfPosition(definition.Position(), variant) : -1;
}

int CEquipItem::GetEquipSlot() {
    const EquipDefinition definition = GetDefinition();
    return definition ? definition.Position() : -1;
}

std::optional<CEquipItem::Refusal> CEquipItem::RefusalToEquip(bool for_local_player) {
    const EquipDefinition definition = GetDefinition();
    ItemHub* hub = Hub();
    if (!hub) return Refusal::kLevel;
    const ItemServices& services = hub->GetItemServices();
    if (definition.IsUnique() && IsWornElsewhere(services)) return Refusal::kUniqueWorn;

    IActor* player = LocalPlayer(services.actors);
    int32_t level = 0;
    if (for_local_player) {
        if (const std::optional<Refusal> refusal = RefusalForPlayer(*hub, definition, player)) return refusal;
        level = player ? player->GetAttribute(ActorAttribute::kLevel) : 0;
    } else {
        IPet* pet = services.pets ? services.pets->GetCurrentPet() : nullptr;
        level = pet ? pet->GetAttribute(ActorAttribute::kLevel) : 0;
    }
    if (!FitsLevel(definition, level)) return Refusal::kLevel;

    if (HasDurability() && GetDurability() == 0) return Refusal::kBroken;
    return std::nullopt;
}

bool CEquipItem::IsWornElsewhere(const ItemServices& services) {
    if (!services.item_system) return false;
    IItemContainer* worn = services.item_system->GetContainer(ContainerId::kEquipped);
    const int32_t id = host_->GetId();
    if (!worn || worn->CountItems(ItemKind::kEquipment, id) == 0) return false;
    const int32_t slot = worn->FindSlotById(ItemKind::kEquipment, id, 0);
    IHostItem* other = slot != kNoSlot ? worn->GetItem(slot) : nullptr;
    return other && other->GetItemObject() != this;
}

std::optional<CEquipItem::Refusal> CEquipItem::RefusalForPlayer(ItemHub& hub, EquipDefinition definition,
                                                                IActor* player) {
    const int body_type = definition.BodyType();
    if (body_type != 0 && (!player || body_type != player->GetBodyType())) return Refusal::kBodyType;
    if (!hub.Haversack().MatchesPlayerClass(definition.ClassCode())) return Refusal::kClass;
    return std::nullopt;
}

bool CEquipItem::CanEquip(bool for_local_player, bool show_messages) {
    if (!GetDefinition()) return false;
    const std::optional<Refusal> refusal = RefusalToEquip(for_local_player);
    if (!refusal) return true;
    ItemHub* hub = Hub();
    if (show_messages && hub) hub->GetItemServices().ui.ShowMessage(TextId{ToNumber(*refusal)});
    return false;
}

bool CEquipItem::CanEquipNow(bool for_local_player, bool show_messages) {
    ItemHub* hub = Hub();
    return hub && LocalPlayer(hub->GetItemServices().actors) && CanEquip(for_local_player, show_messages) &&
           GetDefinition();
}

bool CEquipItem::HasSpareAttrGroups() {
    const EquipDefinition definition = GetDefinition();
    const EquipData data = GetInstanceData();
    return definition && data && definition.TakesGems() && data.HoleCount() > data.GemCount();
}

bool CEquipItem::TestGradeFlag765() {
    const EquipDefinition definition = GetDefinition();
    return definition && definition.CanBeSplit() && GetGrade() != 1;
}

bool CEquipItem::TestBindFlag90() {
    const ItemInstanceRecord record = Record();
    return record && (record.IsBound() || record.Equip().BindMode() == 0);
}

int CEquipItem::GetItemLevel() {
    const EquipDefinition definition = GetDefinition();
    return definition ? definition.ItemLevel() : 1;
}

int CEquipItem::GetInstanceLevel() {
    return GetInstanceData().RefineLevel();
}

int CEquipItem::GetRecordedLevel() {
    const EquipData data = GetInstanceData();
    if (data && data.RecordedLevel() == 0) {
        EquipData::SetRecordedLevel(host_->GetInstanceRecord().Sub(ItemInstanceRecord::kDataAt), data.RefineLevel());
    }
    return data.RecordedLevel();
}

int CEquipItem::GetInstanceByte224() {
    return GetInstanceData().PromotionPercent();
}

int CEquipItem::GetIdGroup() {
    const uint32_t series = static_cast<uint32_t>(host_ ? host_->GetId() : 0) / 100'000;
    if (series >= 113 && series <= 124) return 2;
    if (series >= 125 && series <= 136) return 3;
    return 1;
}

bool CEquipItem::HasDurability() {
    const EquipDefinition definition = GetDefinition();
    return definition && definition.Durability() != EquipDefinition::kNoDurability;
}

int CEquipItem::GetDurability() {
    if (HasOwnValues()) {
        const EquipData data = GetInstanceData();
        return data ? WholePoints(data.Durability()) : 0;
    }
    const int32_t durability = GetDefinition().Durability();
    return durability > 0 ? WholePoints(durability) : 0;
}

int CEquipItem::GetMaxDurability() {
    if (const EquipData data = GetInstanceData()) return WholePoints(data.MaxDurability());
    const int32_t durability = GetDefinition().Durability();
    return durability > 0 ? WholePoints(durability) : 0;
}

bool CEquipItem::UsesDefaultDurability() {
    const EquipData data = GetInstanceData();
    return !data || !data.HasOwnDurability();
}

int CEquipItem::GetRequirementByte40() {
    return GetDefinition().BodyType();
}

EquipData CEquipItem::GetInstanceData() {
    const ItemInstanceRecord record = Record();
    return record ? record.Equip() : EquipData();
}

bool CEquipItem::IsNotExpired() {
    const ItemInstanceRecord record = Record();
    const TimeLimit limit = Limit(Countdown::kEquipment);
    return !record || limit.type == 0 || limit.seconds_left > 0;
}

const char* CEquipItem::GetTipText(TipRequest* request, bool single_line, int32_t mode) {
    ItemHub* hub = Hub();
    return hub ? GetEquipTipText(*hub, *this, request, single_line, EquipTipMode{mode}) : nullptr;
}

}  // namespace orvandel::items
