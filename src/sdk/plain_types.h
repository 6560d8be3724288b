#pragma once

// The integer types of the contracts, from the compiler's own headers, which a client built without a standard library
// has too.
#include <stddef.h>  // NOLINT(modernize-deprecated-headers)
#include <stdint.h>  // NOLINT(modernize-deprecated-headers)
