#pragma once

#include "sdk/modules/haversack.h"

namespace orvandel {
class LuaCall;
}

namespace orvandel::inventory {

class CellSelection;
class ItemRequests;
class MoveHook;
class UseOutlets;
struct HubState;
struct Services;

/// The functions that the UI scripts of the bag, the money display, the storages and the item panels call. Each takes
/// its arguments from the call and gives the number of its results; a missing argument reads as 0.
class ItemScripts {
public:
    struct Parts {
        IHaversack& hub;
        const Services& services;
        HubState& state;
        const ItemRequests& requests;
        CellSelection& selection;
        const MoveHook& move_hook;
        UseOutlets& use;
    };

    explicit ItemScripts(const Parts& parts) : parts_(parts) {}

    // Money. Amounts are unsigned.
    int lua_Item_GetCurrencyAText(LuaCall& call) const;
    int lua_Item_GetCurrencyA(LuaCall& call) const;
    int lua_Item_GetCurrencyBText(LuaCall& call) const;
    int lua_Item_GetCurrencyB(LuaCall& call) const;
    int lua_Item_GetCurrencyCText(LuaCall& call) const;
    int lua_Item_GetCurrencyC(LuaCall& call) const;
    int lua_Item_GetCurrencyDText(LuaCall& call) const;
    int lua_Item_GetCurrencyD(LuaCall& call) const;
    int GetYinLiangAndYinPiaoInt(LuaCall& call) const;
    int lua_Item_FormatMoney(LuaCall& call) const;

    // What the bag and the other containers hold. A cell is 0 when none is found.
    int lua_Item_FindPetInBag(LuaCall& call) const;
    int lua_Item_FindEquipmentInBag(LuaCall& call) const;
    int lua_Item_FindItemInBag(LuaCall& call) const;
    int lua_Item_FindFilledCell8(LuaCall& call) const;
    int lua_Item_GetUsedCells58(LuaCall& call) const;
    int cpp_GetAllItemsIndexInCommonPack(LuaCall& call) const;
    int GetItemData(LuaCall& call) const;
    int lua_Item_SumDraggedAttr(LuaCall& call) const;
    int lua_Item_GetWornCompareTip(LuaCall& call) const;
    int lua_Item_MakeCountTable(LuaCall& call) const;
    int lua_Item_ShowLinkTip(LuaCall& call) const;

    // What the player does with items.
    int lua_Item_MoveCell(LuaCall& call) const;
    int lua_Item_UseCell(LuaCall& call) const;
    int lua_Item_UseSkillItemOnTarget(LuaCall& call) const;
    int lua_Item_PutNewItemInCell(LuaCall& call) const;
    int lua_Item_PutItemReference(LuaCall& call) const;
    int lua_Item_SetCellLimit(LuaCall& call) const;
    int lua_Item_ReleaseUseLink(LuaCall& call) const;
    int lua_Item_ReleaseReservedCell(LuaCall& call) const;
    int lua_Item_ToggleUseMode(LuaCall& call) const;
    int lua_Item_ToggleUnlockMode(LuaCall& call) const;
    int lua_Item_RefreshBagSize(LuaCall& call) const;
    int lua_Item_SetBagPage(LuaCall& call) const;
    int lua_Item_ArrangeBag(LuaCall& call) const;
    int lua_Item_RentPortableStorage(LuaCall& call) const;
    int lua_Item_OpenPortableStorage(LuaCall& call) const;
    int lua_Item_AskBuyBagSlots(LuaCall& call) const;
    int lua_Item_BuySlotsKind2(LuaCall& call) const;

    // The selection panels and the small NPC panel.
    int lua_ClearRClickItemID(LuaCall& call) const;
    int lua_PutClearResult(LuaCall& call) const;
    int lua_PutClearEquipPack(LuaCall& call) const;
    int lua_PutUnlockEuip(LuaCall& call) const;
    int lua_PutGetPutItemCommIdx(LuaCall& call) const;
    int SmallUI_Lua_SetDoing(LuaCall& call) const;
    int SmallUI_Lua_Show(LuaCall& call) const;
    int SmallUI_Lua_UnLockItem(LuaCall& call) const;
    int SmallUI_Lua_ClearUI(LuaCall& call) const;
    int SmallUI_Lua_Exec(LuaCall& call) const;

private:
    IItemContainer* Container(ContainerId id, int32_t owner = 0) const;

    Parts parts_;
};

}  // namespace orvandel::inventory
