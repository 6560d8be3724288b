// The hub's UI hooks and Lua functions.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

void CHaversack::RegisterWithScriptHost() {
    static constexpr HookEntry kHooks[] = {
        Hook<&CHaversack::painter_, &CellPainter::OnCellDraw>(HookId::kCellDraw).Late(),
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
