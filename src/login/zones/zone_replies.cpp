// The server's answers about zones and game servers.

#include "framework/format.h"
#include "framework/sending.h"
#include "login/enter_game.h"
#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "login/screen.h"
#include "platform/environment.h"
#include "platform/sockets.h"
#include "sdk/client/login_partners.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/module_keys.h"
#include "support/text/server_address.h"

namespace orvandel::login {
namespace {

/// What the server answers about a move between zones.
enum class ZoneJump : uint8_t { kMoved = 1, kQueued = 2, kSeatFree = 3, kNothing = 4, kMoving = 5, kSeatGone = 6 };

/// The target zone has no room for the role.
constexpr int kZoneFull = 21227;
constexpr HiddenText kZoneFullText = "目标线路人数已满，请重新登录"_hidden;

/// The role is already in the world of that server, and is to be taken into it at once.
constexpr int kAlreadyThere = 1037;

constexpr HiddenText kServerAddressFormat = "%s:%d"_hidden;
constexpr size_t kMaxAddress = 259;
/// How much of an address the choice between the offered ones compares.
constexpr size_t kComparedAddress = 16;

/// The host of "[tcp://]host[:port]".
std::string HostPart(std::string_view address) {
    // `ExtractHost` takes a C string, while a view need not end in a zero, so the address is
    // copied first.
    const std::string text(address);
    std::array<char, 64> host{};
    support::ExtractHost(text.c_str(), host.data(), host.size());
    return host.data();
}

/// Where the game server is, as the login server describes it.
class GameServerRecord {
public:
    // Bytes this record takes up: the last field starts at 177 and is 48 long, so 177 + 48 = 225.
    // The fields from 74 on follow each other without a gap, so changing the width of one moves
    // all those behind it.
    static constexpr size_t kSize = 225;

    explicit GameServerRecord(ByteView bytes) : bytes_(bytes) {}

    ByteView Bytes() const { return bytes_; }
    uint32_t Address() const { return AddressAt(bytes_, 74); }
    int Port() const { return bytes_.U16(78); }
    bool NamesHost() const { return bytes_.U8(80) != 0; }
    std::string_view HostName() const { return bytes_.Text(81, 48); }
    std::string_view FirstAddress() const { return bytes_.Text(129, 48); }
    std::string_view SecondAddress() const { return bytes_.Text(177, 48); }

private:
    ByteView bytes_;
};

}  // namespace

// Reads eight bytes: the result, the kind, and two numbers whose meaning depends on the kind. The
// event is passed on in every case, also when the body is too short to read.
int ZoneChoice::OnZoneJumpReply(const HostEvent& event) {
    ByteReader reply(event.Body());
    const int32_t result = reply.I32();
    const auto kind = ZoneJump{reply.U8()};
    const int a = reply.U8();
    const int b = reply.U16();
    if (!reply.Ok()) return kPassOn;

    const Ui& ui = manager_.GetUi();
    // A result other than 0 is itself the number of the text to show, and the kind is then not
    // looked at.
    if (result != 0) {
        ui.ShowMessage(TextId{result});
        return kPassOn;
    }
    // `ZoneJump` has a fixed underlying type, so any byte can be held in it; `kNothing` and
    // unlisted values end in the default case.
    switch (kind) {
        case ZoneJump::kMoved: manager_.SetCurZoneNumber(a); break;
        case ZoneJump::kQueued: ui.Call(UiCallback::kOnJumpZoneQueueNotify, "%d, %d", a, b); break;
        // A free and a lost seat go through the same callback, and only the last argument, 1 or 0,
        // tells them apart.
        case ZoneJump::kSeatFree: ui.Call(UiCallback::kOnJumpZoneWaitSeatNotify, "%d, %d, %d", a, b, 1); break;
        case ZoneJump::kMoving: ui.Call(UiCallback::kOnJumpZoneExcuteNotify, "%d", a); break;
        case ZoneJump::kSeatGone: ui.Call(UiCallback::kOnJumpZoneWaitSeatNotify, "%d, %d, %d", a, b, 0); break;
        default: break;
    }
    return kPassOn;
}

// With a pending zone the role goes on to it; without one the client returns to role selection.
// The code does not influence that choice, it only decides about the message at the end.
int ZoneChoice::OnLeaveZoneReply(const HostEvent& event) {
    ByteReader reply(event.Body());
    const int code = reply.I16();
    if (!reply.Ok()) return kPassOn;

    // The state has to change before a page is shown. If there is no registry or the change is
    // refused, nothing is shown, not even the box for a full zone.
    if (!HasPendingZone()) {
        IModuleRegistry* registry = manager_.Registry();
        if (!registry || registry->ChangeState(states::kRoleSelection) < 0) return kPassOn;
    }
    const Ui& ui = manager_.GetUi();
    if (!ui.script_host) return kPassOn;
    if (HasPendingZone()) {
        ApplyPendingZone();
    } else if (!IsPageShown(ui, UiPage::kLoading)) {
        ShowPage(ui, pages::kRoles);
    }
    // Comes last, so that the box is opened after the page or the move has been dealt with.
    if (code == kZoneFull) ShowBox(ui, kZoneFullText, BoxStyle::kRestartLauncher);
    return kPassOn;
}

// Picks the address to connect to in this order: the host name in the record, its numeric address,
// the endpoint of the current zone. The record is read before the code is looked at, so a reply
// with any code must carry all 225 bytes.
int ZoneChoice::OnGameServerAddress(const HostEvent& event) {
    ByteReader reply(event.Body());
    const int code = reply.I16();
    const GameServerRecord server(reply.Bytes(GameServerRecord::kSize));
    if (!reply.Ok()) return kPassOn;

    if (code == kAlreadyThere) return EnterAgain() ? kPassOn : kHandled;
    if (code != 0) return kPassOn;
    // A current row that does not exist reads as an empty one, so this check also covers a table
    // without rows.
    if (!table_ || table_->GetCurRow().endpoint.empty()) return kHandled;

    std::string address = table_->GetCurRow().endpoint;
    if (server.NamesHost()) {
        address =
            Format(kServerAddressFormat,
                   ChooseAddress(server.HostName(), server.FirstAddress(), server.SecondAddress()), server.Port());
        manager_.SetStateByte2(true);
    } else if (server.Address() != 0) {
        address = Format(kServerAddressFormat, Dotted(server.Address()), server.Port());
        manager_.SetStateByte2(true);
    }
    // The link gets at most 259 bytes of text, whichever source the address came from.
    address.resize(CutText(address, kMaxAddress).size());
    if (IGameServerLink* link = Find(manager_.Kernel(), keys::kGameServerLink)) {
        link->SetGameServer(server.Bytes(), address.c_str());
    }
    // Reached without a link too; only handing over the address depends on finding one.
    peers::BeginLoadingWait(false);
    return kPassOn;
}

// Calls `BeginLoadingWait` before anything is checked, so that has happened even when false is
// returned.
bool ZoneChoice::EnterAgain() {
    peers::BeginLoadingWait(false);
    RoleEntry* role = manager_.GetCurRole();
    if (!role || !table_) return false;
    // Looks for the role's home zone within the current group. A home zone of 0 or `kAnyZone`
    // keeps the current row, and so does one that is not found, though the player is then told.
    table_->SelectZone(table_->GetCurKey(), role->home_zone);
    ByteWriter body(manager_.GetSendBuffer());
    // The body goes into the manager's send buffer, and `SendToServer` is given only the message
    // number, so writing must come first and succeed.
    if (WriteEnterGame(body, *role, manager_.Kernel(), manager_.GetNetBarLevel())) {
        SendToServer(&manager_, messages::kEnterGame);
    }
    return true;
}

std::string ZoneChoice::ChooseAddress(std::string_view host, std::string_view first, std::string_view second) {
    // The address that the host name resolves to, when the server offers it; else either, by chance.
    if (const std::optional<platform::Ipv4> resolved = platform::LookUpHost(HostPart(host))) {
        // An IPv4 address in dotted form has at most 15 characters, so this cut never shortens it,
        // and a longer offered host cannot become equal to it by being cut.
        const std::string dotted = platform::Dotted(*resolved).substr(0, kComparedAddress);
        // The second address is tried first and wins if both match.
        for (const std::string_view offered : {second, first}) {
            if (HostPart(offered).substr(0, kComparedAddress) == dotted) return std::string(offered);
        }
    }
    // Also reached when the name does not resolve or matches neither offer. An even number takes
    // the first address, an odd one the second.
    return std::string(platform::Environment().Random() % 2 == 0 ? first : second);
}

}  // namespace orvandel::login
