/*
 * Finds an item's definition and turns it into a name, a quality or a coloured text. The public
 * methods share one path: the definition becomes a label of name and quality, and the label
 * decides the colour codes. Plain, coloured and bracketed names are kept in separate buffers, so a
 * returned pointer may change with the next call of the same method.
 */
#include "inventory/texts/item_names.h"

#include <cstring>
#include <optional>

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/quality_colors.h"
#include "inventory/definitions/item_definitions.h"
#include "items/item_texts.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

constexpr HiddenText kUnknownItemText = "未知物品"_hidden;
constexpr HiddenText kColoredNameFormat = "%s%s/C00"_hidden;
constexpr HiddenText kClosingCode = QualityColorCodes[0];
// The index is the grade, 0 to 4; grades 0 and 1 share the value 0.
constexpr std::array kGradeColorValues = {0, 0, 16, 13, 15};

struct Label {
    std::string_view name;
    int32_t quality = 0;
    /// Whether the quality is one of the five grades.
    bool graded = false;

    // Qualities count from 1 and the colour codes from 0, so quality 0 has no colour.
    bool HasQualityColor() const { return IsIndexOf(quality - 1, QualityColorCodes); }
};

Label ConsumableLabel(ByteView row) {
    return {ConsumableDefinition(row).Name(), ConsumableDefinition(row).Grade(), true};
}

/// None without a definition, and for the kinds that are not named here.
std::optional<Label> LabelOf(const Definition& definition) {
    const auto& [kind, row] = definition;
    if (!row) return std::nullopt;
    // These kinds share the consumable layout and are handled before the switch, which reads each
    // remaining kind through its own definition type.
    if (IsPlainItemKind(kind) || kind == ItemKind::kSpirit) return ConsumableLabel(row);
    switch (kind) {
        case ItemKind::kEquipment: return Label{EquipDefinition(row).Name(), EquipDefinition(row).Grade()};
        case ItemKind::kPet: return Label{PetDefinition(row).Name(), PetDefinition(row).Quality()};
        case ItemKind::kCard: return Label{CardDefinition(row).Name(), CardDefinition(row).Grade()};
        default: return std::nullopt;
    }
}

/// Only a graded name is put into `graded_form`.
std::string ColoredText(const std::optional<Label>& label, std::string_view graded_form) {
    // Graded labels come first because their number is a grade, not an index into the quality
    // colours. A label with neither a grade nor a quality colour ends in the unknown text.
    if (label && label->graded) {
        return Format("%s%s%s", GradeColorCode(label->quality), Format(graded_form, label->name), kClosingCode);
    }
    if (label && label->HasQualityColor()) return Format(kColoredNameFormat, QualityColor(label->quality), label->name);
    return Format(kColoredNameFormat, kClosingCode, kUnknownItemText);
}

}  // namespace

const char* GradeColorCode(int32_t grade) {
    return items::GradeColor(IsIndexOf(grade, kGradeColorValues) ? grade : 0);
}

int32_t GradeColorValue(int32_t grade) {
    // A grade outside 0 to 4 falls back to grade 0, so 7 gives the same value as 0.
    return kGradeColorValues[IsIndexOf(grade, kGradeColorValues) ? grade : 0];
}

const char* TerminatedField(ByteView row, std::string_view field, std::string& spare) {
    const auto* end = reinterpret_cast<const uint8_t*>(field.data()) + field.size();
    // The byte behind the field is read only if it still lies inside the row. If it is zero, the
    // field can serve as a C string in place; otherwise the spare gets a terminated copy, which
    // lives until the spare changes.
    if (end && end < row.end() && *end == 0) return field.data();
    return spare.assign(field).c_str();
}

const char* ItemNames::Name(int32_t item_id) {
    const Definition definition = definitions_.Find(item_id);
    const auto label = LabelOf(definition);
    return label ? TerminatedField(definition.row, label->name, name_) : kUnknownItemText.c_str();
}

int32_t ItemNames::Quality(int32_t item_id) const {
    const auto label = LabelOf(definitions_.Find(item_id));
    return label ? label->quality : kUnknownQuality;
}

int32_t ItemNames::QualityOf(IHostItem* item) const {
    // Equipment also needs a known definition, although its grade is then read from the item
    // object and not from the definition.
    if (!item || !definitions_.Find(item->GetId()).row) return kUnknownQuality;
    if (item->GetKind() != ItemKind::kEquipment) return Quality(item->GetId());
    auto* equipment = ObjectOf<IEquipItem>(item);
    return equipment ? equipment->GetGrade() : kUnknownQuality;
}

const char* ItemNames::Colored(int32_t item_id) {
    CopyText(colored_, ColoredText(LabelOf(definitions_.Find(item_id)), "%s"));
    return colored_.data();
}

const char* ItemNames::Bracketed(int32_t item_id) {
    const Definition definition = definitions_.Find(item_id);
    // Pets get their plain name, without brackets or colour.
    if (definition.kind == ItemKind::kPet) return Name(item_id);
    CopyText(bracketed_, ColoredText(LabelOf(definition), "【%s】"_hidden));
    return bracketed_.data();
}

char* ItemNames::WriteColored(int32_t item_id, char* buffer, uint32_t* length) const {
    if (!buffer || !length || item_id == 0) return nullptr;
    // A buffer that is too small is left untouched, and the needed size is written to the length,
    // so the caller can allocate it and call again.
    if (*length < kBufferSize) {
        *length = kBufferSize;
        return nullptr;
    }
    const auto size = Saturate<int>(*length);
    std::memset(buffer, 0, *length);

    const Definition definition = definitions_.Find(item_id);
    // Only this method names territory animals; the shared label lookup has none for them.
    const auto label =
        definition.kind == ItemKind::kTerritoryAnimal ? ConsumableLabel(definition.row) : LabelOf(definition);
    if (label) {
        // Here even a consumable's grade is taken for a quality.
        FormatString(buffer, size, "%s%s/C00", label->HasQualityColor() ? QualityColor(label->quality) : "/C00",
                     label->name);
    } else {
        CopyText(buffer, size, kUnknownItemText);
    }
    // Without a definition the buffer holds the unknown text, yet the result is null, so callers
    // can tell the two cases apart.
    return definition.row ? buffer : nullptr;
}

}  // namespace orvandel::inventory
