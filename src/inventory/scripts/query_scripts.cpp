// What the scripts may read of money and items.

#include <algorithm>
#include <array>
#include <string>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lua_call.h"
#include "framework/numbers.h"
#include "framework/owned.h"
#include "framework/text.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/money_text.h"
#include "inventory/hub/services.h"
#include "inventory/moves/item_moves.h"
#include "inventory/scripts/item_scripts.h"
#include "sdk/client/script_table.h"
#include "sdk/modules/item.h"
#include "sdk/modules/items.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

// This is both the size of the buffer on the stack and the limit given to CollectCells; the two
// must stay equal.
constexpr int kMaxCollectedCells = 1024;

/// The attributes that the dragged equipment's four sums are about.
constexpr std::array kSummedAttributes = {2, 2, 3, 4};
/// An entry in this state does not count.
constexpr uint8_t kSuspendedEntry = 2;
/// The refined attributes: three groups, each a count and its entries.
constexpr std::array<size_t, 3> kRefinedGroupsAt = {89, 117, 145};
// The group offsets lie this far apart: 89, 117, 145. The first byte of a group is its count,
// which leaves 27 bytes for entries.
constexpr size_t kRefinedGroupSize = 28;
// The division rounds down, so a partial entry at the end of a group is not read. As a cap on the
// stored count, it keeps a group's entries from running into the next group.
constexpr int kMaxRefinedEntries = (kRefinedGroupSize - 1) / AttributeEntry::kSize;

constexpr HiddenText kGradeLabels[] = {"[普通]"_hidden, "[优秀]"_hidden, "[精良]"_hidden, "[史诗]"_hidden};
constexpr HiddenText kWornSeparator = "\n当前装备：\n"_hidden;

constexpr HiddenText kCountField = "count"_hidden;
constexpr HiddenText kExtraField = "extra"_hidden;

// The hub returns signed numbers for unsigned amounts. Without the cast, an amount above
// 2,147,483,647 would reach the script as a negative number.
int Money(LuaCall& call, int32_t amount) {
    return call.Return(static_cast<uint32_t>(amount));
}

int MoneyText(LuaCall& call, int32_t amount) {
    return call.Return(FormatMoneyText(static_cast<uint32_t>(amount)));
}

/// A cell number for the scripts: 0 for none.
int CellOrZero(LuaCall& call, int32_t slot) {
    // Slots go out with their own numbers, counted from 0, so a 0 can also be the first slot.
    return call.Return(slot == kNoSlot ? 0 : slot);
}

// Grades 2 to 4 take the labels at index 1 to 3; every other value, such as 0, 1 or 5, takes the
// first label.
HiddenText GradeLabel(int grade) {
    return grade >= 2 && grade <= 4 ? kGradeLabels[grade - 1] : kGradeLabels[0];
}

// An attribute may occur in several entries, and all that are not suspended add up. The sum is 64
// bits wide so that many values cannot overflow it.
int64_t SumOf(Entries<AttributeEntry> entries, int attribute) {
    int64_t sum = 0;
    for (const AttributeEntry entry : entries) {
        if (entry.id == attribute && entry.mode != kSuspendedEntry) sum += entry.value;
    }
    return sum;
}

}  // namespace

// The result can be null, for instance before a container exists, so callers that use it directly
// check it first.
IItemContainer* ItemScripts::Container(ContainerId id, int32_t owner) const {
    return ContainerOf(parts_.services.item_system, id, owner);
}

int ItemScripts::lua_Item_GetCurrencyAText(LuaCall& call) const {
    return MoneyText(call, parts_.hub.GetCurrencyA());
}

int ItemScripts::lua_Item_GetCurrencyA(LuaCall& call) const {
    return Money(call, parts_.hub.GetCurrencyA());
}

int ItemScripts::lua_Item_GetCurrencyBText(LuaCall& call) const {
    return MoneyText(call, parts_.hub.GetCurrencyB());
}

int ItemScripts::lua_Item_GetCurrencyB(LuaCall& call) const {
    return Money(call, parts_.hub.GetCurrencyB());
}

int ItemScripts::lua_Item_GetCurrencyCText(LuaCall& call) const {
    return MoneyText(call, parts_.hub.GetCurrencyC());
}

int ItemScripts::lua_Item_GetCurrencyC(LuaCall& call) const {
    return Money(call, parts_.hub.GetCurrencyC());
}

int ItemScripts::lua_Item_GetCurrencyDText(LuaCall& call) const {
    return MoneyText(call, parts_.hub.GetCurrencyD());
}

int ItemScripts::lua_Item_GetCurrencyD(LuaCall& call) const {
    return Money(call, parts_.hub.GetCurrencyD());
}

int ItemScripts::GetYinLiangAndYinPiaoInt(LuaCall& call) const {
    return Money(call, parts_.hub.GetCurrencyBD());
}

int ItemScripts::lua_Item_FormatMoney(LuaCall& call) const {
    // The argument is read as 32 raw bits and not as a signed integer, in keeping with unsigned
    // amounts.
    return call.Return(FormatMoneyText(call.Bits32(1)));
}

int ItemScripts::lua_Item_FindPetInBag(LuaCall& call) const {
    return CellOrZero(
        call, FindSlot(Container(ContainerId::kBag), [](IHostItem& item) { return item.GetKind() == ItemKind::kPet; }));
}

int ItemScripts::lua_Item_FindEquipmentInBag(LuaCall& call) const {
    return CellOrZero(call, FindSlot(Container(ContainerId::kBag),
                                     [](IHostItem& item) { return item.GetKind() == ItemKind::kEquipment; }));
}

int ItemScripts::lua_Item_FindItemInBag(LuaCall& call) const {
    const int32_t item_id = call.Int(1);
    return CellOrZero(
        call, FindSlot(Container(ContainerId::kBag), [item_id](IHostItem& item) { return item.GetId() == item_id; }));
}

int ItemScripts::lua_Item_FindFilledCell8(LuaCall& call) const {
    // The condition accepts whatever item it is given, so the first item that the search meets
    // decides.
    return CellOrZero(call, FindSlot(Container(ContainerId::kPets), [](IHostItem&) { return true; }));
}

int ItemScripts::lua_Item_GetUsedCells58(LuaCall& call) const {
    IItemContainer* unlocking = Container(containers::kUnlocking);
    // Used cells are the total less the free ones: 60 cells with 45 free give 15.
    return call.Return(unlocking ? unlocking->GetCount() - unlocking->GetFreeCount() : 0);
}

int ItemScripts::cpp_GetAllItemsIndexInCommonPack(LuaCall& call) const {
    IItemContainer* bag = Container(ContainerId::kBag);
    // The script can tell the outcomes apart: no bag gives no result at all, no matching cell
    // gives nil, and otherwise a table comes back.
    if (!bag) return 0;
    std::array<int32_t, kMaxCollectedCells> slots{};
    // The count bounds the loop over the buffer below, so a negative or too large answer is
    // brought into 0 to 1024 first.
    const int found = std::clamp(bag->CollectCells(call.Int(1), call.Int(2), slots.data(), kMaxCollectedCells), 0,
                                 kMaxCollectedCells);
    if (found == 0) return call.Return(nullptr);
    call.PushNewTable();
    // Lua lists start at 1, so the first slot found goes under key 1.
    for (int i = 0; i < found; ++i) call.SetField(i + 1, slots[i]);
    return 1;
}

int ItemScripts::GetItemData(LuaCall& call) const {
    IContainerManager* item_system = parts_.services.item_system;
    IScriptTable* table = parts_.services.script_table;
    if (call.Count() != 3 || !item_system || !table) return 0;
    // The slot is the third argument; the second one goes to GetCell apart from the cell.
    IHostItem* item = item_system->GetCell({ContainerId{call.Int(1)}, call.Int(3)}, call.Int(2));
    if (!item) return 0;
    call.PushNewTable();
    table->SetIntField(call.State(), "id", item->GetId());
    table->SetStringField(call.State(), "name", parts_.hub.GetItemName(item->GetId()));
    table->SetIntField(call.State(), "num", item->GetAttribute(ItemAttribute::kStackCount));
    return 1;
}

int ItemScripts::lua_Item_SumDraggedAttr(LuaCall& call) const {
    const int32_t index = call.Int(1);
    IScriptHost* host = parts_.services.ui.script_host;
    Cell dragged;
    // The order of these tests matters: the drag query fills the cell that the container test then
    // reads. The index is tested here because it later picks from the attribute array unchecked.
    if (!IsIndexOf(index, kSummedAttributes) || !host || !host->QueryDragCell(&dragged) ||
        !IsPlayerItemContainer(dragged.container)) {
        return call.Return(0);
    }
    IHostItem* item = parts_.hub.GetItemInCell(dragged.container, dragged.slot);
    // An empty slot or an item that is not equipment gives an empty record, which the next check
    // turns into a sum of 0.
    const ItemInstanceRecord record(item && item->GetKind() == ItemKind::kEquipment ? item->GetInstanceRecord()
                                                                                    : ByteView());
    if (!record) return call.Return(0);

    const int attribute = kSummedAttributes[index];
    const EquipData data = record.Equip();
    int64_t sum = SumOf(data.BaseAttributes(), attribute) + SumOf(data.AddedAttributes(), attribute);
    for (const size_t group : kRefinedGroupsAt) {
        const ByteView bytes = data.Bytes();
        // The count stands in the group's first byte and the entries follow it. For the group at
        // 89, the entries start at 90 and end before 117.
        sum += SumOf(bytes.Entries<AttributeEntry>(group + 1, bytes.I8(group), kMaxRefinedEntries), attribute);
    }
    return call.Return(sum);
}

int ItemScripts::lua_Item_GetWornCompareTip(LuaCall& call) const {
    const Cell cell{ContainerId{call.Int(1)}, call.Int(2)};
    IContainerManager* item_system = parts_.services.item_system;
    // A worn item gets no comparison, since the slot looked up below would hold that very item.
    if (cell.container == ContainerId::kEquipped || !item_system) return call.Return("");
    auto* equipment = dynamic_cast<IEquipItem*>(item_system->GetItemObject(cell));
    // The hovered piece names the body slot it belongs to, and the item worn there is the one to
    // compare with.
    IItem* worn_object =
        equipment ? item_system->GetItemObject({ContainerId::kEquipped, equipment->GetEquipSlot()}) : nullptr;
    // The cast passes null through, so the single check below covers a cell without equipment, an
    // empty body slot and a worn object of another type.
    auto* worn = dynamic_cast<IEquipItem*>(worn_object);
    if (!worn) return call.Return("");
    std::string tip(GradeLabel(worn->GetGrade()).View());
    tip += kWornSeparator.View();
    tip += TextOrEmpty(worn_object->GetTipText(nullptr, false, 3));
    return call.Return(tip);
}

int ItemScripts::lua_Item_MakeCountTable(LuaCall& call) const {
    // An argument that is not a number is handed back as it came, and a call without arguments
    // gives nil.
    if (!call.IsNumber(1)) return call.Count() > 0 ? 1 : call.Return(nullptr);
    const int32_t count = call.Int(1);
    call.PushNewTable();
    // Without the table service the script still gets a table, but an empty one.
    if (IScriptTable* table = parts_.services.script_table) {
        table->SetIntField(call.State(), kCountField, count);
        table->SetIntField(call.State(), kExtraField, 0);
    }
    return 1;
}

int ItemScripts::lua_Item_ShowLinkTip(LuaCall& call) const {
    // The temporary item is owned until the function returns. It must outlive the item object
    // taken from it, whose tip text is copied before use.
    const Owned<IHostItem> item(parts_.hub.CreateItemById(call.Int(1)));
    IItem* object = item ? item->GetItemObject() : nullptr;
    std::string tip(TextOrEmpty(object ? object->GetTipText(nullptr, false, 0) : nullptr));
    // No trail byte of a double-byte character is a line break, so this leaves the characters whole.
    std::ranges::replace(tip, '\n', ';');
    // The tip travels between single quotes in one argument line, which is why its line breaks
    // were replaced above.
    parts_.services.ui.Call(UiCallback::kOnLinkToolTip, "'%s', '%s'", "", tip.c_str());
    return 0;
}

}  // namespace orvandel::inventory
