#pragma once

#include "sdk/client/message_box.h"
#include "sdk/geometry.h"
#include "sdk/ids/hooks.h"
#include "sdk/ids/ui_callbacks.h"
#include "sdk/ids/ui_pages.h"
#include "sdk/plain_types.h"
#include "sdk/printf_format.h"

struct lua_State;

namespace orvandel {

class IImageDump;
class IScriptTable;
class IUiControl;

/// The client's user interface and its Lua scripts.
class IScriptHost {
public:
    /// Runs the script function at once. The format is its argument list, such as "%d,'%s'".
    ORVANDEL_PRINTF(3, 4) virtual void CallUiCallback(UiCallback id, const char* format, ...) = 0;
    /// A `filter` other than 0 limits the hook to one container or one window message.
    virtual void RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                              HookOrder order) = 0;
    virtual void UnregisterHooks(int32_t module_id) = 0;
    virtual void RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t module_id) = 0;
    virtual IScriptTable* GetScriptTable() = 0;

    /// The answer arrives through `HookId::kDialogAnswer`.
    virtual void ShowMessageBox(const MessageBoxRequest& box) = 0;
    virtual void CloseDialogs() = 0;
    /// Runs a named action of the UI: it opens or closes a panel, or starts or ends a pick.
    virtual void InvokeByName(const char* name) = 0;
    virtual void CallPanelFunction(const char* name, int32_t first, int32_t second, int32_t third) = 0;

    virtual void SetCursorMode(const char* mode) = 0;
    /// Ends the UI's own drag or pick.
    virtual void ResetCursor() = 0;
    /// True, and the cell that it came from, while an item is being dragged.
    virtual bool QueryDragCell(Cell* cell) = 0;

    /// Null when there is none. Controls belong to the client.
    virtual IUiControl* FindControl(const char* path) = 0;
    virtual IUiControl* GetFocusControl() = 0;

    virtual void ShowPage(const char* name) = 0;
    virtual const char* GetCurrentPage() = 0;
    virtual bool IsPageShown(UiPage page) = 0;
    /// Whether keys and clicks reach the game world.
    virtual void SetGameInput(bool enabled) = 0;
    virtual void SetInterfaceShown(bool shown) = 0;
    Rect GetScreenRect() {
        Rect result;
        GetScreenRectInto(result);
        return result;
    }
    virtual void GetScreenRectInto(Rect& result) = 0;
    virtual void SetViewSize(int32_t width, int32_t height) = 0;
    /// Adds the UI's images and textures to a diagnostic dump.
    virtual void DumpImages(IImageDump& dump) = 0;

protected:
    ~IScriptHost() = default;
};

}  // namespace orvandel
