#pragma once

#include <span>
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
    /// The definition's name, without a character that the end of its field has cut in half.
    std::string_view Name() const { return WholeCharacters(definition.Name()); }

    ItemHub& hub;
    const ItemServices& services;
    IHostItem* item;
    ConsumableDefinition definition;
    ItemInstanceRecord record;
    RichText out;
};

/// A part of a description that needs nothing but the item.
using Section = void (*)(Describing& d);

/// Writes the sections in their order.
void WriteSections(Describing& d, std::span<const Section> sections);

namespace section {

void NameLine(Describing& d);
void NamedLine(Describing& d, const char* name);
void BindLine(Describing& d);
void SubtypeLine(Describing& d);
void CategoryNameLine(Describing& d);
/// The definition's description alone.
void PlainDescription(Describing& d);
/// The description with the item's own values in it.
void OwnDescription(Describing& d);
void LevelLine(Describing& d);
/// Names the level as one of use.
void UseLevelLine(Describing& d);
void PriceLine(Describing& d);
void UseCountLine(Describing& d);
void TimeLimitLine(Describing& d);
void TimeLimitTypeLine(Describing& d);
void MountGradeLines(Describing& d);
void MentorLine(Describing& d);
void RelatedEntries(Describing& d);
/// The player's own count of the item.
void OwnCountLine(Describing& d);
void NotSellableLine(Describing& d);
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
inline constexpr Section kDefaultSequence[] = {
    section::NameLine,  section::SubtypeLine,  section::BindLine,      section::PlainDescription,  section::LevelLine,
    section::PriceLine, section::OwnCountLine, section::TimeLimitLine, section::TimeLimitTypeLine,
};

}  // namespace orvandel::items
