/*
 * Reads the credit file once, at construction, and signals the UI script when the credits are to
 * open. Lines with an equals sign fill the settings by key, and the others become the credit lines
 * in file order. OnFrame counts up to the opening frame, after which Open sets a flag that stops
 * the counting. Restart clears that flag but leaves the count alone, so the next OnFrame opens the
 * credits again.
 */
#include "game/coordinator/credit_roll.h"

#include <cstdlib>

#include "framework/ui.h"
#include "game/coordinator/mainspring.h"
#include "game/files/text_lines.h"
#include "platform/files.h"
#include "sdk/ids/events.h"

namespace orvandel::game {
namespace {

constexpr char kCreditFile[] = "res\\uires\\uifile\\credit.txt";
constexpr size_t kMaxLineLength = 255;

// A key's place here is its index in the settings: "Width=400" puts 400 at index 4. Restart relies
// on StartX and StartY being first.
constexpr HiddenText kSettingKeys[CCreditRoll::kSettingCount] = {
    "StartX"_hidden,   "StartY"_hidden,    "LineHeight"_hidden, "Speed"_hidden,  "Width"_hidden,
    "Height"_hidden,   "ColorA"_hidden,    "ColorR"_hidden,     "ColorG"_hidden, "ColorB"_hidden,
    "FontSize"_hidden, "FadeLines"_hidden, "Delay"_hidden,      "Repeat"_hidden,
};

}  // namespace

CCreditRoll::CCreditRoll(CMainspring& coordinator)
    : coordinator_(coordinator),
      background_(CreateImage(coordinator.Services().display, "res\\uires\\credit\\back.tga"_hidden)),
      frame_(CreateImage(coordinator.Services().display, "res\\uires\\credit\\frame.tga"_hidden)) {
    if (const auto content = platform::ReadWholeFile(kCreditFile)) Read(*content);
}

void CCreditRoll::Read(std::string_view content) {
    int32_t number = 0;
    ForEachLine(content, kMaxLineLength, [&](std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            lines_.push_back({std::string(line), number++, false});
            return;
        }
        for (size_t index = 0; index < kSettingCount; ++index) {
            if (kSettingKeys[index].View() != line.substr(0, equals)) continue;
            // A value that is no number becomes 0, and a line with an unknown key is dropped.
            settings_[index] = std::atoi(std::string(line.substr(equals + 1)).c_str());
        }
    });
}

void CCreditRoll::OnFrame() {
    if (finished_) return;
    if (++frames_ >= kFramesBeforeOpening) Open();
}

void CCreditRoll::Restart() {
    for (Line& line : lines_) line.shown = true;
    x_ = settings_[0];
    y_ = settings_[1];
    start_time_ = coordinator_.Kernel() ? coordinator_.Kernel()->GetTime() : 0;
    finished_ = false;
}

void CCreditRoll::Open() {
    // Set before the script is called, so a Restart made during the call stays in effect.
    finished_ = true;
    coordinator_.Services().ui.Call(UiCallback::kOnOpenCredit, "%d", 0);
    coordinator_.PostEvent(events::kCreditsOpened);
}

}  // namespace orvandel::game
