#pragma once

/// The names of the client's states, in the order in which a player passes through them.
namespace orvandel::states {

inline constexpr char kAccountLogin[] = "stateLogin";
inline constexpr char kRoleSelection[] = "stateSelectRole";
inline constexpr char kInGame[] = "stateGame";

}  // namespace orvandel::states
