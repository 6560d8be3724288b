#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/service.h"
#include "host/services/ui_control.h"
#include "sdk/client/script_host.h"

namespace orvandel::host {

/// The user interface: a real Lua state, and the modules' hooks. A callback is traced by its name, as
/// `UI.OnUpdateValue(0)`, and runs the global function of that name if a script has defined one.
class ScriptHost final : public Service, public IScriptHost {
public:
    explicit ScriptHost(Client& client);

    lua_State* State() const { return state_.get(); }
    /// Runs Lua source, and gives its results as `DescribeLuaValue` writes them, separated by commas.
    /// Throws `std::runtime_error` with Lua's message when it fails.
    std::string Run(std::string_view source) const;
    /// In the order of their registration.
    const std::vector<std::string>& FunctionNames() const { return function_names_; }
    /// Each hook id that has hooks, with the subjects that they wait for: 0 stands for those that take any.
    std::map<HookId, std::set<int32_t>> HookFilters() const;

    /// Runs the hooks until one handles the record, and gives its result, or 0. `subject` is what their filters are
    /// compared with: the container or the window message.
    int Fire(HookId id, void* record, int32_t subject = 0, void* extra = nullptr);
    /// The same for a record that says what it is about.
    int Fire(HookId id, CellRecord record) { return FireAt(id, &record, record.cell); }
    int Fire(HookId id, TipRequest& record) { return FireAt(id, &record, record.cell); }
    int Draw(CellDrawRecord record) { return FireAt(HookId::kCellDraw, &record, record.cell); }
    int Move(CellMoveRecord record) { return FireAt(HookId::kCellMove, &record, record.source); }
    int DrawWindow(DrawKind kind, UiControl& control);
    /// Answers the message box that was shown last.
    int Answer(int32_t answer);

    /// The control at that path, made on first use.
    UiControl& Control(std::string_view path);

    ORVANDEL_PRINTF(3, 4) void CallUiCallback(UiCallback id, const char* format, ...) override;
    void RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                      HookOrder order) override;
    void UnregisterHooks(int32_t module_id) override;
    void RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t module_id) override;
    IScriptTable* GetScriptTable() override;
    void ShowMessageBox(const MessageBoxRequest& box) override;
    void CloseDialogs() override { Record("CloseDialogs"); }
    void InvokeByName(const char* name) override { Record("InvokeByName", name); }
    void CallPanelFunction(const char* name, int32_t first, int32_t second, int32_t third) override;
    void SetCursorMode(const char* mode) override { Record("SetCursorMode", mode); }
    void ResetCursor() override { Record("ResetCursor"); }
    bool QueryDragCell(Cell* cell) override;
    IUiControl* FindControl(const char* path) override;
    IUiControl* GetFocusControl() override { return focus; }
    void ShowPage(const char* name) override;
    const char* GetCurrentPage() override { return current_page.c_str(); }
    bool IsPageShown(UiPage page) override { return shown_pages.contains(page); }
    void SetGameInput(bool enabled) override { Record("SetGameInput", enabled); }
    void SetInterfaceShown(bool shown) override { Record("SetInterfaceShown", shown); }
    void GetScreenRectInto(Rect& result) override { result = GetScreenRect(); }
    Rect GetScreenRect() { return screen; }
    void SetViewSize(int32_t width, int32_t height) override { Record("SetViewSize", width, height); }
    void DumpImages(IImageDump& /*dump*/) override { Record("DumpImages"); }

    /// While it is set, `FindControl` finds only the controls that `Control` has made.
    bool only_known_controls = false;
    std::optional<Cell> dragged_cell;
    IUiControl* focus = nullptr;
    std::string current_page;
    std::set<UiPage> shown_pages;
    Rect screen{0, 0, 1024, 768};

private:
    struct Hook {
        HookFunction function;
        int32_t module_id;
        int32_t filter;
        HookOrder order;
    };

    /// The hooks of one id. Every cell that is drawn fires the cell hooks, most of which wait for one panel's cells,
    /// so each subject that a filter names has the list of those that it runs, worked out when the hooks change.
    struct HookList {
        /// In the order in which they run.
        std::vector<Hook> all;
        /// Those that take any subject, which is what runs for a subject that no filter names.
        std::vector<Hook> unfiltered;
        /// A subject stays once a filter has named it, so that a list that is running is never destroyed.
        std::unordered_map<int32_t, std::vector<Hook>> by_subject;

        const std::vector<Hook>& For(int32_t subject) const;
        void Add(const Hook& hook);
        void Remove(int32_t module_id);
    };

    int FireAt(HookId id, void* record, Cell cell) { return Fire(id, record, static_cast<int32_t>(cell.container)); }

    std::unique_ptr<lua_State, void (*)(lua_State*)> state_;
    /// By hook id.
    std::vector<HookList> hooks_;
    std::vector<std::string> function_names_;
    std::map<std::string, UiControl, std::less<>> controls_;
    DialogAnswer last_box_;
};

}  // namespace orvandel::host
