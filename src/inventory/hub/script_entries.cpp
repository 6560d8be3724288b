// The hub's UI hooks and Lua functions.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

void CHaversack::RegisterWithScriptHost() {
    static constexpr HookEntry kHooks[] = {
        Hook<&CHaversack::targeted_use_, &TargetedUse::OnCellCursor>(HookId::kCellCursor).Late(),
        HookWithoutRecord<kHandled, &CHaversack::painter_, &CellPainter::OnCellDraw>(HookId::kCellDraw).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellState>(HookId::kCellState).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellTooltip>(HookId::kCellTooltip).Late(),
        Hook<&CHaversack::cell_clicks_, &CellClicks::OnCellClick>(HookId::kCellClick).Late(),
        Hook<&CHaversack::use_dispatch_, &UseDispatch::OnCellUse>(HookId::kCellUse).Late(),
        Hook<&CHaversack::targeted_use_, &TargetedUse::OnCellCancel>(HookId::kCellCancel).Late(),
        HookWithoutRecord<kHandled, &CHaversack::move_hook_, &MoveHook::OnCellMove>(HookId::kCellMove).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellPress>(HookId::kCellPress),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellDrop>(HookId::kCellRelease),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellMoveCount>(HookId::kCellMoveCount).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnDialogAnswer>(HookId::kDialogAnswer),
        Hook<&CHaversack::painter_, &CellPainter::OnWindowMessage>(HookId::kWindowMessage),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyAText>("lua_Item_GetCurrencyAText"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyA>("lua_Item_GetCurrencyA"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyBText>("lua_Item_GetCurrencyBText"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyB>("lua_Item_GetCurrencyB"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyCText>("lua_Item_GetCurrencyCText"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyC>("lua_Item_GetCurrencyC"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyDText>("lua_Item_GetCurrencyDText"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetCurrencyD>("lua_Item_GetCurrencyD"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_FormatMoney>("lua_Item_FormatMoney"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::GetYinLiangAndYinPiaoInt>("GetYinLiangAndYinPiaoInt"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_FindPetInBag>("lua_Item_FindPetInBag"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_FindEquipmentInBag>("lua_Item_FindEquipmentInBag"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_FindItemInBag>("lua_Item_FindItemInBag"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_FindFilledCell8>("lua_Item_FindFilledCell8"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetUsedCells58>("lua_Item_GetUsedCells58"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_SumDraggedAttr>("lua_Item_SumDraggedAttr"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_GetWornCompareTip>("lua_Item_GetWornCompareTip"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_MakeCountTable>("lua_Item_MakeCountTable"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ShowLinkTip>("lua_Item_ShowLinkTip"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_MoveCell>("lua_Item_MoveCell"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_UseCell>("lua_Item_UseCell"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_UseSkillItemOnTarget>("lua_Item_UseSkillItemOnTarget"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_PutNewItemInCell>("lua_Item_PutNewItemInCell"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_PutItemReference>("lua_Item_PutItemReference"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_SetCellLimit>("lua_Item_SetCellLimit"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ReleaseUseLink>("lua_Item_ReleaseUseLink"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ReleaseReservedCell>("lua_Item_ReleaseReservedCell"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ToggleUseMode>("lua_Item_ToggleUseMode"_hidden),
        Lua<&CHaversack::EquipScoreChange>("lua_Item_GetEquipScoreChange"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ToggleUnlockMode>("lua_Item_ToggleUnlockMode"_hidden),
        Lua<&CHaversack::actor_messages_, &ActorMessages::Rename>("lua_Item_Rename"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::EndItemDragFromScript>("lua_EndItemDrag"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_RefreshBagSize>("lua_Item_RefreshBagSize"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::UseTimeLockFromScript>("cpp_UseTimeLock"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::CancelTimeLockFromScript>("cpp_CancelTimeLock"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_ClearRClickItemID>("lua_ClearRClickItemID"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::cpp_GetAllItemsIndexInCommonPack>(
            "cpp_GetAllItemsIndexInCommonPack"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_SetBagPage>("lua_Item_SetBagPage"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::GetItemData>("GetItemData"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::SmallUI_Lua_SetDoing>("SmallUI_Lua_SetDoing"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::SmallUI_Lua_Show>("SmallUI_Lua_Show"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::SmallUI_Lua_ClearUI>("SmallUI_Lua_ClearUI"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::SmallUI_Lua_UnLockItem>("SmallUI_Lua_UnLockItem"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::SmallUI_Lua_Exec>("SmallUI_Lua_Exec"_hidden),
        Lua<&Fashion_Lua_GetFashionAttrColor>("Fashion_Lua_GetFashionAttrColor"_hidden),
        Lua<&Fashion_Lua_GetFashinAttrMaxValue>("Fashion_Lua_GetFashinAttrMaxValue"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_ArrangeBag>("lua_Item_ArrangeBag"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_RentPortableStorage>("lua_Item_RentPortableStorage"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_OpenPortableStorage>("lua_Item_OpenPortableStorage"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_AskBuyBagSlots>("lua_Item_AskBuyBagSlots"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_Item_BuySlotsKind2>("lua_Item_BuySlotsKind2"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_PutClearResult>("lua_PutClearResult"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_PutClearEquipPack>("lua_PutClearEquipPack"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_PutUnlockEuip>("lua_PutUnlockEuip"_hidden),
        Lua<&CHaversack::scripts_, &ItemScripts::lua_PutGetPutItemCommIdx>("lua_PutGetPutItemCommIdx"_hidden),
    };
    RegisterHooks(services_.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);
}

}  // namespace orvandel::inventory
