/*
 * Plays a user interface control whose answers come from public fields. SetValue and GetValue
 * share one map, while the other getters read plain fields, so a value stored under some kind does
 * not change a flag, a place or a state.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

#include "host/trace.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/ui_control.h"

namespace orvandel::host {

/// A control that remembers its values. Traces `Control.SetValue("path", kind, number, "text")`.
class UiControl final : public IUiControl {
public:
    // The trace is held by reference and has to outlive the control.
    UiControl(Trace& trace, std::string path) : trace_(trace), path_(std::move(path)) {}
    ~UiControl();
    // A copy would free the same draw_record.data a second time.
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;

    void SetValue(const UiControlValue& value) override;
    void GetValue(UiControlValue& value) override;
    void ApplyValue(UiControlValue& value) override;
    int32_t GetKind() override { return kind; }
    uint32_t GetFlags() override { return flags; }
    uint32_t GetStyle() override { return style; }
    // The low byte of the flags, taken with its sign: flags of 0x180 give -128, and 0x17f give
    // 127.
    int32_t GetState() override { return static_cast<int8_t>(flags); }
    IUiControl* GetParent() override { return parent; }
    void GetRectInto(Rect& result) override { result = GetRect(); }
    Rect GetRect() { return rect; }
    ContainerId GetContainerId() override { return container; }
    int32_t GetIndex() override { return index; }
    // The pointer holds only until bound_name changes.
    const char* GetBoundName() override { return bound_name.c_str(); }
    DrawRecord* QueryDrawRecord() override { return has_draw_record ? &draw_record : nullptr; }
    void GetRowRectInto(int32_t a0, Rect& result) override { result = GetRowRect(a0); }
    Rect GetRowRect(int32_t row_id) {
        const auto found = row_rects.find(row_id);
        return found == row_rects.end() ? Rect() : found->second;
    }

    struct Property {
        double number = 0;
        std::string text;
    };
    /// By kind and index.
    std::map<std::pair<UiValueKind, int32_t>, Property> properties;
    int32_t kind = 0;
    uint32_t flags = kShown;
    uint32_t style = 0;
    IUiControl* parent = nullptr;
    Rect rect;
    /// By row id.
    std::map<int32_t, Rect> row_rects;
    ContainerId container = ContainerId::kNone;
    int32_t index = 0;
    std::string bound_name;
    bool hovered = false;
    bool has_draw_record = true;
    // Its data is freed with std::free by the destructor, so it has to come from malloc or be
    // null.
    DrawRecord draw_record;

private:
    Trace& trace_;
    std::string path_;
};

}  // namespace orvandel::host
