#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/images.h"
#include "framework/module.h"

namespace orvandel {
class ILoginMgr;
class IResourceModule;
class IScriptHost;
class IScriptTable;
}  // namespace orvandel

namespace orvandel::game {

/// The server's check that a person plays: a picture or a text, answered by choosing one of the offered answers or by
/// typing four characters, within a time limit. It keeps the question, shows it through the UI script, draws it with
/// the time left, and sends the answer.
class CCheatingAuth final : public CSingleton<CCheatingAuth> {
public:
    static constexpr size_t kBlockSize = 28735;
    static constexpr int32_t kNoTimeLeft = -1;

    struct Services {
        IScriptHost* script_host = nullptr;
        IScriptTable* script_table = nullptr;
        IResourceModule* display = nullptr;
        ILoginMgr* sender = nullptr;
    };

    CCheatingAuth();

    void SetServices(const Services& services) { services_ = services; }
    /// Its Lua functions, registered for the coordinator's module id.
    void RegisterLua(int32_t module_id) const;

    /// Gives true when the server says that the time for answering is over, which the caller announces.
    bool OnQuestionMessage(ByteView body);
    void Tick(int32_t elapsed_ms);
    void DrawQuestion(const Rect& rect);
    void DrawTimeLeft(const Rect& rect) const;

private:
    struct Question;

    Question Current() const;
    void Show(bool fresh);
    void ClosePanel();
    void MakePicture(bool is_static);
    void SendChosenAnswer(int32_t index);
    void SendTypedAnswer(const char* text);
    void SendPictureRequest();

    int Answers(LuaCall& call);
    int ChooseAnswer(LuaCall& call);
    int TypeAnswer(LuaCall& call);
    int GetState(LuaCall& call) const { return call.Return(dialog_state_); }
    int SetState(LuaCall& call);
    int RequestPicture();
    int IsTimeUp(LuaCall& call) const;

    template <auto kHandler>
    static int Entry(lua_State* state);

    Services services_;
    OwnedImage picture_;
    int32_t time_left_ms_ = 0;
    /// Whether the countdown of the current question has yet to close the panel.
    bool counting_ = false;
    int32_t resend_countdown_ms_ = 0;
    int32_t total_ms_ = 0;
    int32_t dialog_state_ = 0;
    int32_t content_type_ = 0;
    std::string question_text_;
    std::array<uint8_t, kBlockSize> block_{};
};

}  // namespace orvandel::game
