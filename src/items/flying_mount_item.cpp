/*
 * Attaches flying mounts to their host items and builds their tip from the definition, a separate
 * quality table and the instance record. The tip is null without a definition, a hub or a quality
 * row, while a missing battle ride service gives a fixed text instead. Unlike the consumables,
 * these items join no timed list when they are made.
 */
#include "items/flying_mount_item.h"

#include "items/companion_texts.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/rich_text.h"

namespace orvandel::items {
namespace {

/// The quality of each flying mount.
constexpr TableId kQualityTable{129};

constexpr HiddenText kTitleSeparator = "·"_hidden;
constexpr HiddenText kTitleSuffix = "飞骑"_hidden;
constexpr HiddenText kLasting = "永久有效"_hidden;
constexpr HiddenText kRenewable = "到期可续费"_hidden;
constexpr HiddenText kLevelLabel = "战骑等级   "_hidden;

}  // namespace

CBatRideItem::CBatRideItem(ItemHub& hub, int32_t item_id) {
    AttachNew(*this, hub, ItemKind::kFlyingMount, item_id);
}

void CBatRideItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    Attach(*this, host_item, definition, count, FlyingMountDefinition::kSize);
}

const char* CBatRideItem::GetTipText(TipRequest* /*request*/, bool single_line, int32_t /*mode*/) {
    static TipBuffer buffer;
    const FlyingMountDefinition definition(Definition());
    ItemHub* hub = Hub();
    if (!definition || !hub) return nullptr;
    const ByteView row = FindTableRow(hub->GetItemServices().resources, kQualityTable, host_->GetId());
    if (!row) return nullptr;
    if (!hub->GetItemServices().battle_rides) return companion::kNoPetSystem.c_str();

    std::string text;
    RichText out(text);
    // The quality row is read through the layout of a definition, so both tables must keep the
    // quality in the same place.
    out << tip::kNameOpen << Q(FlyingMountDefinition(row).Quality());
    if (definition.IsDivine()) out << companion::kDivine;
    out << definition.Name() << kTitleSeparator << kTitleSuffix << NL;

    if (companion::ListMissingRights(out, definition.Rights(), false)) out << NL;

    const ItemInstanceRecord record = Record();
    // A record with the id 0 shows neither its binding here nor its level below.
    if (record && record.Guid() != 0) out << (record.IsBound() ? tip::kBound : companion::kNotBound) << NL;
    // A mount with a period that cannot be renewed gets no line about its duration.
    if (!definition.HasPeriod()) {
        out << kLasting << NL;
    } else if (definition.IsRenewable()) {
        out << kRenewable << NL;
    }
    if (record && record.Guid() != 0 && record.FlyingMountLevel() > 0) out << kLevelLabel << record.FlyingMountLevel();
    return buffer.Keep(text, single_line);
}

}  // namespace orvandel::items
