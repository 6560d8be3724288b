// The hub's UI hooks and Lua functions.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

void CHaversack::RegisterWithScriptHost() {
    static constexpr HookEntry kHooks[] = {
        Hook<&CHaversack::painter_, &CellPainter::OnCellDraw>(HookId::kCellDraw).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellState>(HookId::kCellState).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellTooltip>(HookId::kCellTooltip).Late(),
        Hook<&CHaversack::move_hook_, &MoveHook::OnCellMove>(HookId::kCellMove).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellPress>(HookId::kCellPress),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellDrop>(HookId::kCellRelease),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnCellMoveCount>(HookId::kCellMoveCount).Late(),
        Hook<&CHaversack::cell_hooks_, &CellHooks::OnDialogAnswer>(HookId::kDialogAnswer),
        Hook<&CHaversack::painter_, &CellPainter::OnWindowMessage>(HookId::kWindowMessage),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&Fashion_Lua_GetFashionAttrColor>("Fashion_Lua_GetFashionAttrColor"_hidden),
        Lua<&Fashion_Lua_GetFashinAttrMaxValue>("Fashion_Lua_GetFashinAttrMaxValue"_hidden),
    };
    RegisterHooks(services_.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);
}

}  // namespace orvandel::inventory
