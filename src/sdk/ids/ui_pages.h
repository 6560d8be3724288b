#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The pages and panels that the UI can be asked about by number.
enum class UiPage : int32_t {
    kAttributePoints = 1,
    kVerificationQuestion = 8,
    kLoading = 10,
    /// While it is shown, a loading is announced through `UiCallback::kOnGotoLoading` instead of the loading page.
    kGame = 11,
};

/// The names under which the UI shows its pages.
namespace pages {

inline constexpr char kAccount[] = "accountui";
inline constexpr char kServer[] = "serverui";
inline constexpr char kRoles[] = "roleui";
inline constexpr char kWaiting[] = "waitingui";
inline constexpr char kLoading[] = "loadingui";
inline constexpr char kGame[] = "gameui";

}  // namespace pages
}  // namespace orvandel
