/*
 * Declares two services that modules call to tell the player something or to ask about the
 * player's surroundings. `RemindSystem` remembers the last text so that it can be answered.
 * `InfoSystem` mixes calls that are only traced with queries that read its public fields, which
 * whoever drives the host sets beforehand. The views and pointers it hands out refer to those
 * fields or to memory owned elsewhere, so the owner must outlive their use.
 */
#pragma once

#include <cstdarg>
#include <map>
#include <optional>
#include <vector>

#include "host/service.h"
#include "sdk/client/info_system.h"
#include "sdk/client/remind_system.h"

namespace orvandel::host {

/// Traces a text with its values: `RemindSystem.ShowText(0, 53000, "…")`.
class RemindSystem final : public TService<IRemindSystem> {
public:
    using TService::TService;

    /// Answers the text that was shown last, as the player would if it is a question.
    void Answer(bool yes);

    void ShowMessage(TextId text, int32_t flags) override;
    // The numbers count the implicit `this` as 1: here the format is the fourth parameter and the
    // values start at the fifth. They must move along when a parameter is added before the format.
    ORVANDEL_PRINTF(4, 5) void ShowText(RemindMode mode, TextId text, const char* format, ...) override;
    ORVANDEL_PRINTF(5, 6) void Ask(RemindMode mode, TextId text, Cell cell, const char* format, ...) override;
    ORVANDEL_PRINTF(7, 8)
    void AskWithCallback(RemindMode mode, TextId text, AnswerCallback callback, Cell source, Cell target,
                         const char* format, ...) override;
    void ShowFloatingValue(int32_t kind, int32_t amount, Point position, IActor* actor) override;
    void SetShown(bool shown) override { Record("SetShown", shown); }

private:
    // Filled by position in braces, so reordering the fields changes what `Show` is given. Fields
    // left out take their defaults: `{text}` means no cells and no callback.
    struct Question {
        TextId text = {};
        Cell source;
        Cell target;
        AnswerCallback callback = nullptr;
    };

    // Common end of the three variadic methods. `operation` is the name under which the call is
    // recorded.
    void Show(std::string_view operation, RemindMode mode, const Question& question, const char* format,
              va_list values);

    // Replaced by each message, text or question, but not by `ShowFloatingValue`.
    Question last_;
};

class InfoSystem final : public Service, public IInfoSystem {
public:
    using Service::Service;

    void ShowNotice(const char* text) override { Record("ShowNotice", text); }
    void ShowConfirm(const char* text, const char* first_choice, const char* second_choice, int32_t dialog_id) override;
    void AddSystemText(ChatChannel channel, const char* text, int32_t amount) override;
    int32_t GetActiveCount() override { return active_count; }
    void NoteNewItem(ByteView instance_record) override;
    int32_t QueryRelation(const char* guild, int32_t mode, bool* settled) override;
    // Hands out a view, not a copy; the bytes stay in `instance_records`.
    void FindInstanceRecordInto(uint64_t a0, ByteView& result) override { result = FindInstanceRecord(a0); }
    ByteView FindInstanceRecord(uint64_t guid);
    // Traces just the first four bytes of the block, and keeps nothing of it.
    void TakeRecordBlock(ByteView block, bool own) override { Record("TakeRecordBlock", block.Sub(0, 4), own); }
    const HeadDecorationState* GetHeadDecorationState(bool own) override;
    void GetViewedPlayerRecordInto(ByteView& result) override { result = GetViewedPlayerRecord(); }
    // The view goes stale when the vector is reassigned or grows.
    ByteView GetViewedPlayerRecord() { return {viewed_player_record.data(), viewed_player_record.size()}; }
    const InspectRecord* GetInspectRecord() override { return inspect_record; }

    int32_t active_count = 0;
    /// By guid. `NoteNewItem` adds to them.
    std::map<uint64_t, std::vector<uint8_t>> instance_records;
    // Left unset, the matching `GetHeadDecorationState` query gives null, which differs from a
    // state whose fields are all defaults.
    std::optional<HeadDecorationState> own_head_decoration;
    std::optional<HeadDecorationState> viewed_head_decoration;
    std::vector<uint8_t> viewed_player_record;
    // Not owned. What it points to must stay alive for as long as modules may ask for it.
    const InspectRecord* inspect_record = nullptr;
    /// What `QueryRelation` answers, by mode, and whether it is settled.
    std::map<int32_t, std::pair<int32_t, bool>> relations;
};

}  // namespace orvandel::host
