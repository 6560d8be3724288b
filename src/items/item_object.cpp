/*
 * Does the work that item objects share: linking an object with its host item, making and
 * releasing images, counting down limited time and drawing cells. Attaching has to come first,
 * since definition, record and images are reached through the host item. Drawing takes an image
 * from the host item and asks the object to make it when it is absent. The time left lives in the
 * instance record, and the object itself keeps only the milliseconds that do not yet make a
 * second.
 */
#include "items/item_object.h"

#include <algorithm>
#include <array>

#include "framework/numbers.h"
#include "framework/text.h"
#include "items/descriptions/item_description.h"
#include "items/descriptions/rich_text.h"
#include "sdk/client/item_image.h"
#include "sdk/client/kernel.h"
#include "sdk/ids/events.h"
#include "sdk/module.h"

namespace orvandel::items {
namespace {

// The icon id fills the low 16 bits: icon 0x0123 becomes image 0xCA0123, or 0xCC0123 when large.
constexpr uint32_t kNormalImageBase = 0xCA0000;
constexpr uint32_t kLargeImageBase = 0xCC0000;
// A cell must be wider than this for the large image: 40 still gets the normal one, 41 the large
// one.
constexpr int32_t kLargeCellWidth = 40;
/// The cells of the two sides of a trade.
constexpr int32_t kTradeCells[] = {1218, 1219};
constexpr std::array kImageStates = {ItemImageState::kNormal, ItemImageState::kLarge, ItemImageState::kSmall};

// Type 1 is left out because it also depends on whether the piece is worn, which RunCountdown
// checks, and type 4 because the server keeps that time.
constexpr bool CountsDown(int type) {
    return type == 2 || type == 3 || TimeLimit::EndsOnADate(type);
}

}  // namespace

void ItemCore::Attach(IItem& self, IHostItem* host_item, WritableBytes definition, int32_t count, int32_t record_size) {
    host_ = host_item;
    // A null host item is stored as well, which leaves the object unattached.
    if (!host_) return;
    host_->SetDefinition(definition, record_size);
    host_->SetAttribute(ItemAttribute::kStackCount, count);
    host_->SetItemObject(&self);
}

bool ItemCore::AttachNew(IItem& self, ItemHub& hub, ItemKind kind, int32_t item_id) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    const Table table = hub.GetDefinitionTable(kind);
    // Both are checked before a host item is created, so a failure leaves nothing to give back.
    if (!item_system || !table) return false;
    // The call goes through the object so that its own class can supply the record size or a
    // fallback definition. A row that was not found is passed on as it is.
    self.AttachHostItem(item_system->CreateHostItem(kind, item_id), table.FindRow(item_id), 1);
    return true;
}

void ItemCore::JoinTimedListIfLimited(IItem& self, ItemHub& hub) const {
    // The limit is read through the consumable layout, so this suits only kinds whose definition
    // keeps it in the same place.
    if (ConsumableDefinition(Definition()).TimeLimitType() != 0) hub.RegisterTimedItem(&self);
}

IItemImage* ItemCore::MakeImage(const DefinitionFacts& facts, ItemImageState state, bool with_picture) {
    ItemHub* hub = Hub();
    // The host item has places for the three states only; an image made for another would never be given back.
    const bool known_state = std::ranges::find(kImageStates, state) != kImageStates.end();
    if (!hub || !hub->GetItemServices().item_system || !host_ || !known_state) return nullptr;
    IModuleManager* manager = hub->Haversack().GetManager();
    IModule* module = manager ? manager->CreateModule(keys::kItemImage.text) : nullptr;
    IItemImage* image = AsKeyInterface<IItemImage>(module);
    if (!image) return nullptr;

    const bool has_definition = static_cast<bool>(Definition());
    // The cut to 16 bits keeps a larger icon id from changing the base it is combined with.
    const auto icon = static_cast<uint16_t>(has_definition ? facts.icon_id : kDefaultIconId);
    if (with_picture) {
        switch (state) {
            case ItemImageState::kNormal: image->SetImageId(kNormalImageBase | icon); break;
            case ItemImageState::kLarge: image->SetImageId(kLargeImageBase | icon); break;
            case ItemImageState::kSmall: {
                IImageCatalog* catalog = hub->GetItemServices().image_catalog;
                const uint32_t alternate = kNormalImageBase | facts.small_icon_id.value_or(icon);
                // The small icon counts only when the catalog has its image; otherwise the small
                // state shows the normal icon.
                const bool known = has_definition && facts.small_icon_id && catalog && catalog->HasImage(alternate);
                image->SetImageId(known ? alternate : kNormalImageBase | icon);
                break;
            }
        }
    }
    // An image made anew replaces the one that the state had.
    ReleaseImage(state);
    // Set only after the old image is released, so that one goes back to the manager that made it.
    image_manager_ = manager;
    host_->SetStateImage(state, image);
    return image;
}

// The host item is used unchecked, so callers must make sure that there is one.
void ItemCore::ReleaseImage(ItemImageState state) {
    IItemImage* image = host_->GetStateImage(state);
    if (!image) return;
    // Cleared before the release, so the host item does not hold an image that is already gone.
    host_->SetStateImage(state, nullptr);
    if (image_manager_) {
        image_manager_->ReleaseModule(keys::kItemImage.text, image->GetId());
    } else {
        image->Release();
    }
}

void ItemCore::ReleaseImages() {
    if (!host_) return;
    for (const ItemImageState state : kImageStates) ReleaseImage(state);
}

void ItemCore::LeaveTimedList(const IItem& self) {
    if (ItemHub* hub = Hub()) hub->UnregisterTimedItem(&self);
}

// True only while use would still change something: a record that is already bound gives false,
// and so does a missing record.
bool ItemCore::BindsOnUse(bool definition_binds) const {
    const ItemInstanceRecord record = Record();
    return definition_binds && record && record.BoundByte() != 1;
}

void ItemCore::CopyNameAndColor(std::string_view name, const char* color, char* name_buffer, int32_t name_size,
                                char* color_buffer, int32_t color_size) const {
    // Both buffers are needed; if either is null, neither is written.
    if (!name_buffer || !color_buffer || !Definition()) return;
    CopyText(color_buffer, color_size, TextOrEmpty(color));
    CopyText(name_buffer, name_size, name);
}

TimeLimit ItemCore::Limit(Countdown countdown) const {
    const ItemInstanceRecord record = Record();
    // Equipment keeps its limit in the data part of the record, other items in the record itself.
    // RunCountdown must write the time back to the same place.
    return countdown == Countdown::kEquipment ? TimeLimit::Of(record.Equip()) : TimeLimit::Of(record);
}

void ItemCore::RunCountdown(IItem& self, int32_t elapsed_ms, Countdown countdown, bool worn) {
    const ItemInstanceRecord record = Record();
    TimeLimit limit = Limit(countdown);
    // An item without a limit, or with its time already used up, reports the end of its timer at
    // each call and changes nothing.
    if (!record || !limit.IsRunning()) {
        Post(events::kItemTimerEnded, self);
        return;
    }
    const bool counts_while_worn = countdown == Countdown::kEquipment && limit.type == TimeLimit::kWhileWorn;
    // A paused limit returns without an event, so a piece that is taken off does not count as
    // ended.
    if (!CountsDown(limit.type) && !(counts_while_worn && worn)) return;

    // The rest of the last call is carried over: 700 ms kept and 600 ms new make 1300, which takes
    // off one second and keeps 300. The sum is 64 bits wide so that it cannot overflow, and a
    // negative step counts as zero.
    const int64_t elapsed = static_cast<int64_t>(elapsed_ms_) + std::max(elapsed_ms, 0);
    limit.seconds_left -= static_cast<int32_t>(elapsed / 1000);
    elapsed_ms_ = static_cast<int32_t>(elapsed % 1000);
    const int32_t seconds_left = std::max(limit.seconds_left, 0);
    if (countdown == Countdown::kEquipment) {
        EquipData::SetSecondsLeft(host_->GetInstanceRecord().Sub(ItemInstanceRecord::kDataAt), seconds_left);
    } else {
        ItemInstanceRecord::SetSecondsLeft(host_->GetInstanceRecord(), seconds_left);
    }
    if (seconds_left > 0) return;

    // The record already holds zero here, so whoever handles the events or OnExpired finds the
    // item expired.
    if (ItemHub* hub = Hub()) hub->Haversack().SendToManager(events::kItemExpired, static_cast<IItem*>(&self));
    OnExpired();
    Post(events::kItemTimerEnded, self);
}

const char* ItemCore::DescribeInto(TipBuffer& buffer) const {
    ItemHub* hub = Hub();
    if (!hub || !Definition()) return nullptr;
    std::string text;
    WriteItemDescription(*hub, host_, text);
    return buffer.Keep(text);
}

void ItemCore::Post(EventId event, IItem& self) const {
    if (ItemHub* hub = Hub()) hub->Haversack().PostToManager(event, &self);
}

IItemImage* ItemCore::ImageFor(IItem& self, const CellDrawRecord& cell, int32_t draw_flags,
                               bool has_large_image) const {
    if (!host_) return nullptr;
    ItemImageState state = ItemImageState::kNormal;
    // Width goes before the flag: a wide cell gets the large image even when the small one is
    // asked for.
    if (has_large_image && cell.rect.width > kLargeCellWidth) {
        state = ItemImageState::kLarge;
    } else if ((draw_flags & IItem::kDrawSmall) != 0) {
        state = ItemImageState::kSmall;
    }
    IItemImage* image = host_->GetStateImage(state);
    return image ? image : self.MakeStateImage(state);
}

void ItemCore::DrawImage(IItemImage& image, const CellDrawRecord& cell, bool pressed, Color tint) const {
    if (ItemHub* hub = Hub()) hub->CenterImageOverRect(image, cell.rect, pressed, tint);
}

void ItemCore::DrawCount(const CellDrawRecord& cell, bool short_form) const {
    const int32_t count = Attribute(ItemAttribute::kStackCount);
    ItemHub* hub = Hub();
    if (hub && count > 1) hub->Haversack().DrawCountNumber(cell.rect, count, colors::kWhite, short_form);
}

void ItemCore::DrawGreyCover(const CellDrawRecord& cell) const {
    ItemHub* hub = Hub();
    // The image that is dragged along stays uncovered.
    if (hub && (cell.flags & CellDrawRecord::kDragImage) == 0) hub->DrawGreyOverlay(cell.rect);
}

void ItemCore::DrawPlainIcon(IItem& self, const CellDrawRecord& cell, int32_t draw_flags,
                             const IconStyle& style) const {
    IItemImage* image = ImageFor(self, cell, draw_flags, style.has_large_image);
    if (image) DrawImage(*image, cell, (draw_flags & IItem::kDrawPressed) != 0, colors::kWhite);
    const bool in_trade_cell = std::ranges::find(kTradeCells, ToNumber(cell.cell.container)) != std::end(kTradeCells);
    // Without an image the count appears only if the style asks for it, and a trade cell can hide
    // it in either case.
    if ((image || style.counts_without_image) && !(style.hides_count_in_trade_cells && in_trade_cell)) {
        DrawCount(cell, style.short_count);
    }
    // The expiry is read from the common limit of the record, not from the one in the equipment
    // data.
    if ((style.greys_expired && HasExpired(Countdown::kCommon)) || (style.greys_linked && IsFullyLinked()))
        DrawGreyCover(cell);
}

void ItemCore::DrawUnusable(IItemImage* image, const CellDrawRecord& cell, bool with_count) const {
    ItemHub* hub = Hub();
    if (!hub) return;
    // Later steps draw over earlier ones: the panel lies at the bottom, then the red image and the
    // count, and the mark on top. The mark appears even without an image.
    hub->Haversack().CenterPanelOverRect(cell.rect);
    if (image) DrawImage(*image, cell, false, colors::kRed);
    if (with_count) DrawCount(cell, false);
    hub->CenterTextOverRect(cell.rect);
}

}  // namespace orvandel::items
