#pragma once

#include <string>
#include <string_view>

#include "items/descriptions/rich_text.h"
#include "items/item_hub.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

// The sections from which the descriptions of items are put together.
namespace orvandel::items {

/// One item being described: its hub, its records and the text so far.
struct Describing {
    Describing(ItemHub& item_hub, IHostItem* host_item, std::string& text);

    IHaversack& Haversack() const { return hub.Haversack(); }
    int32_t ItemId() const { return item ? item->GetId() : definition.Id(); }
    /// A record that belongs to a real item, and not to a sample.
    bool HasRecordWithId() const { return record && record.Guid() != 0; }
    bool Is(char category, int subtype) const { return definition.Is(category, subtype); }

    ItemHub& hub;
    const ItemServices& services;
    IHostItem* item;
    ConsumableDefinition definition;
    ItemInstanceRecord record;
    RichText out;
};

namespace section {

void NameLine(Describing& d, const char* name = nullptr);
void BindLine(Describing& d);
void SubtypeLine(Describing& d);
void CategoryNameLine(Describing& d);
/// `with_host` lets the item's own values into the text.
void DescriptionText(Describing& d, bool with_host);
/// `flagged` names the requirement as one of use.
void LevelLine(Describing& d, bool flagged = false);
void PriceLine(Describing& d);
void UseCountLine(Describing& d);
void TimeLimitLine(Describing& d);
void TimeLimitTypeLine(Describing& d);
void MountGradeLines(Describing& d);
void MentorLine(Describing& d);
void RelatedEntries(Describing& d);
void ServiceCountLine(Describing& d, bool own);
void ExpiryLines(Describing& d);

}  // namespace section

/// The family writers.
namespace family {

void SkillItem(Describing& d);
void SkillLinked(Describing& d);
void Goods(Describing& d);
void ReserveLines(Describing& d);
void BookText(Describing& d);
void BookExperienceLine(Describing& d);
void BookLevelLine(Describing& d);
void SlottedItem(Describing& d);
void EssenceItem(Describing& d);
int SpiritItem(Describing& d);
void TerritoryAnimal(Describing& d);
void CounterItem(Describing& d);

}  // namespace family

/// The sequence of an item without a family of its own.
void WriteDefaultSequence(Describing& d);

}  // namespace orvandel::items
