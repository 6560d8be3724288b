#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/images.h"

namespace orvandel::game {

class CMainspring;

/// The credits: their lines and settings from the credit file, and the moment at which the UI script is told to open
/// them, which is ten frames after the start and the frame after each restart. The script does the scrolling.
class CCreditRoll {
public:
    struct Line {
        std::string text;
        int32_t number = 0;
        bool shown = false;
    };
    static constexpr size_t kSettingCount = 14;

    explicit CCreditRoll(CMainspring& coordinator);

    /// Counts a frame, and opens the credits when their time has come.
    void OnFrame();
    void Restart();

    const std::vector<Line>& Lines() const { return lines_; }
    const std::array<int32_t, kSettingCount>& Settings() const { return settings_; }

private:
    static constexpr int kFramesBeforeOpening = 10;

    void Read(std::string_view content);
    void Open();

    CMainspring& coordinator_;
    std::vector<Line> lines_;
    std::array<int32_t, kSettingCount> settings_{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 35, 50, 0, 0};
    int32_t x_ = 0;
    int32_t y_ = 0;
    uint32_t start_time_ = 0;
    bool finished_ = false;
    int frames_ = 0;
    OwnedImage background_;
    OwnedImage frame_;
};

}  // namespace orvandel::game
