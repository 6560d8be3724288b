#pragma once

#include "sdk/ids/messages.h"

/// The messages that only the login knows. A request and its answer share an id.
namespace orvandel::login::messages {

inline constexpr MessageId kAccountLogin{1};
inline constexpr MessageId kLogout{2};
inline constexpr MessageId kEnterGame = MessageId::kMainPlayer;
inline constexpr MessageId kLeaveZone{4};
inline constexpr MessageId kCreateRole{5};
inline constexpr MessageId kDeleteRole{6};
inline constexpr MessageId kGmNotice{10};
inline constexpr MessageId kCheckName = MessageId::kRename;
inline constexpr MessageId kHpSync{82};
inline constexpr MessageId kGameServerAddress{102};
inline constexpr MessageId kZoneJump{107};
inline constexpr MessageId kQueue{115};
inline constexpr MessageId kMayCreateRole{116};
/// From the client itself: the connection is up, and p1 is its id.
inline constexpr MessageId kConnected{2701};

}  // namespace orvandel::login::messages
