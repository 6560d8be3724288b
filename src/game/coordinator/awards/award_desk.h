#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/module.h"

namespace orvandel {
struct CellDrawRecord;
}

namespace orvandel::game {

class CMainspring;

/// The list of awards that the server sends: the first one or the gift drawing is shown, the names are drawn into the
/// list's cells, and the player's answers go back. Beside it, the reminder to click the map bar's link once a week.
class AwardDesk {
public:
    /// The list shows in the cells of this container, one award a cell.
    static constexpr int32_t kListContainer = 1232;

    /// An award as the server sent it.
    struct Award {
        static constexpr size_t kSize = 299;

        /// The list cell shows no more of the name than this.
        static constexpr size_t kNameBytes = 100;

        ByteView View() const { return {bytes.data(), bytes.size()}; }
        int64_t Id() const { return View().I64(0); }
        uint8_t Kind() const { return View().U8(8); }
        std::string_view Name() const { return View().Text(9, kNameBytes); }
        /// The value that an award of kind 0 or 1 is shown with; each kind has its own.
        int32_t ShownValue() const { return View().I32(Kind() == 0 ? 81 : 85); }

        std::array<uint8_t, kSize> bytes{};
    };

    explicit AwardDesk(CMainspring& coordinator) : coordinator_(coordinator) {}

    int OnAwardList(const HostEvent& event);
    int OnLinkReply(const HostEvent& event);
    int OnAwardNameCell(const CellDrawRecord& record);

    template <int kWhich>
    int RequestAwards() {
        return RequestAwardsOf(kWhich);
    }
    int OnAnswerAward(LuaCall& call);
    int OnDeclineAward(LuaCall& call);
    int OnAnswerAllAwards();
    int OnClickedLink();

    /// Whether the map bar's link is to be lit, until `LinkLit`.
    bool WantsLinkLit() const { return link_reminder_; }
    void LinkLit() { link_reminder_ = false; }

private:
    int RequestAwardsOf(int32_t which);
    void SendAnswer(int64_t award_id, uint8_t code, int32_t a, int32_t b);

    CMainspring& coordinator_;
    std::vector<Award> awards_;
    bool link_reminder_ = false;
};

}  // namespace orvandel::game
