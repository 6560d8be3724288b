// What every library does when it is loaded.

#include "framework/log.h"

namespace {

[[maybe_unused]] const bool kLogChecked = (orvandel::LogInit(), true);

}  // namespace
