#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

namespace orvandel {

struct InspectRecord;

/// How far the spirit of a player's head decoration (equipment position 18) has grown.
struct HeadDecorationState {
    int16_t level = 0;
    uint16_t spirit = 0;
};

enum class ChatChannel : int32_t { kSystem = 2 };

/// Notices, two-choice dialogs, and what the client has been told about items and other players. What it hands out may
/// be null or a missing view, and is not to be kept.
class IInfoSystem {
public:
    virtual void ShowNotice(const char* text) = 0;
    /// The dialog's steps arrive as events (3100, 5), (3100, 7) and (3100, 8), with `dialog_id` in p1.
    virtual void ShowConfirm(const char* text, const char* first_choice, const char* second_choice,
                             int32_t dialog_id) = 0;
    /// Adds a line to the chat window. The amount takes the place of the text's "%d".
    virtual void AddSystemText(ChatChannel channel, const char* text, int32_t amount) = 0;
    /// While it is above 0, the digit keys are no hotkeys.
    virtual int32_t GetActiveCount() = 0;

    /// Tells it the instance record of an item that has come into the bag.
    virtual void NoteNewItem(ByteView instance_record) = 0;
    /// How the named guild stands to the player's in that mode; `settled` tells whether that is final.
    virtual int32_t QueryRelation(const char* guild, int32_t mode, bool* settled) = 0;
    ByteView FindInstanceRecord(uint64_t guid) {
        ByteView result;
        FindInstanceRecordInto(guid, result);
        return result;
    }
    virtual void FindInstanceRecordInto(uint64_t guid, ByteView& result) = 0;

    /// Hands over the server's block about the head decoration, of the local player or of the viewed one.
    virtual void TakeRecordBlock(ByteView block, bool own) = 0;
    virtual const HeadDecorationState* GetHeadDecorationState(bool own) = 0;

    /// The server's record of the player who is being looked at, and what the client has made of it.
    ByteView GetViewedPlayerRecord() {
        ByteView result;
        GetViewedPlayerRecordInto(result);
        return result;
    }
    virtual void GetViewedPlayerRecordInto(ByteView& result) = 0;
    virtual const InspectRecord* GetInspectRecord() = 0;

protected:
    ~IInfoSystem() = default;
};

}  // namespace orvandel
