#pragma once

#include <cstdint>

// Cutting GBK texts to fit the fixed buffers of the login screens.
namespace orvandel::support {

enum DbcsByteKind : int32_t { kSingleByte = 0, kLeadByte = 1, kTrailByte = 2 };

/// What the byte at `position` is within its character, walking from the first byte. A position outside the text is
/// reported, and the walk stops at the text's end.
DbcsByteKind GetDbcsByteKind(int32_t position, const char* text);

/// Copies `source` into `destination`, which holds `length` + 1 bytes. A longer source is cut at a character boundary,
/// and ends in "..." when `ellipsis` is asked and `length` is above 3. What gets no bytes is an empty text.
void CopyTruncated(char* destination, int32_t length, const char* source, bool ellipsis);

}  // namespace orvandel::support
