// The hub's UI hooks and Lua functions.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

void CHaversack::RegisterWithScriptHost() {
    static constexpr HookEntry kHooks[] = {
        Hook<&CHaversack::targeted_use_, &TargetedUse::OnCellCursor>(HookId::kCellCursor).Late(),
        Hook<&CHaversack::painter_, &CellPainter::OnCellDraw>(HookId::kCellDraw).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellState>(HookId::kCellState).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellTooltip>(HookId::kCellTooltip).Late(),
        Hook<&CHaversack::cell_clicks_, &CellClicks::OnCellClick>(HookId::kCellClick).Late(),
        Hook<&CHaversack::use_dispatch_, &UseDispatch::OnCellUse>(HookId::kCellUse).Late(),
        Hook<&CHaversack::targeted_use_, &TargetedUse::OnCellCancel>(HookId::kCellCancel).Late(),
        Hook<&CHaversack::move_hook_, &MoveHook::OnCellMove>(HookId::kCellMove).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellPress>(HookId::kCellPress),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellDrop>(HookId::kCellRelease),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellMoveCount>(HookId::kCellMoveCount).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnDialogAnswer>(HookId::kDialogAnswer),
        Hook<&CHaversack::painter_, &CellPainter::OnWindowMessage>(HookId::kWindowMessage),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CHaversack::EquipScoreChange>("lua_Item_GetEquipScoreChange"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::lua_EndItemDrag>("lua_EndItemDrag"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::cpp_UseTimeLock>("cpp_UseTimeLock"_hidden),
        Lua<&CHaversack::cell_clicks_, &CellClicks::cpp_CancelTimeLock>("cpp_CancelTimeLock"_hidden),
        Lua<&Fashion_Lua_GetFashionAttrColor>("Fashion_Lua_GetFashionAttrColor"_hidden),
        Lua<&Fashion_Lua_GetFashinAttrMaxValue>("Fashion_Lua_GetFashinAttrMaxValue"_hidden),
    };
    RegisterHooks(services_.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);
}

}  // namespace orvandel::inventory
