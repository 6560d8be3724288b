#pragma once

/// Marks a variadic declaration so that the compiler checks its format. Arguments count from 1, `this` included.
#ifdef __clang__
#define ORVANDEL_PRINTF(format_at, values_at) [[gnu::format(printf, format_at, values_at)]]
#else
#define ORVANDEL_PRINTF(format_at, values_at) [[gnu::format(gnu_printf, format_at, values_at)]]
#endif
