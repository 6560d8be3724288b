/*
 * Names the files from which ItemDefinitions::Load fills its file-based tables; the tables that it
 * takes from the resource manager are known by number and have no path here. The paths are
 * relative, and each doubled backslash is a single one in the text.
 */
#pragma once

#include "framework/hidden_text.h"

// The data tables that the hub loads.
namespace orvandel::inventory::table_paths {

inline constexpr HiddenText kConsumables = "ResBin\\Vorn\\drav_item_expend.bin"_hidden;
inline constexpr HiddenText kEquipment = "ResBin\\Vorn\\drav_item_equip.bin"_hidden;
inline constexpr HiddenText kCards = "ResBin\\Vorn\\drav_item_card.bin"_hidden;
// Loaded for two tables, the pets and their pictures, so a change here affects both.
inline constexpr HiddenText kPets = "ResBin\\Vorn\\drav_item_pet.bin"_hidden;
inline constexpr HiddenText kSkills = "ResBin\\Vorn\\drav_skill.bin"_hidden;
inline constexpr HiddenText kPetLevels = "ResBin\\Vorn\\drav_pet_level.bin"_hidden;
inline constexpr HiddenText kAttributes = "ResBin\\Vorn\\drav_attribute.bin"_hidden;
inline constexpr HiddenText kAttributePresets = "ResBin\\Vorn\\drav_attribute_preset.bin"_hidden;
inline constexpr HiddenText kAuxiliaryItems = "ResBin\\Vorn\\drav_item_aux.bin"_hidden;
inline constexpr HiddenText kItemSets = "ResBin\\Vorn\\drav_item_set.bin"_hidden;
inline constexpr HiddenText kItemSounds = "ResBin\\Vorn\\drav_item_sound.bin"_hidden;

}  // namespace orvandel::inventory::table_paths
