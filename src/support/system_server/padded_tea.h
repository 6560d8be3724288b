#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/bytes.h"
#include "support/config/settings.h"

// The cipher of the system servers: TEA with 16 cycles on big-endian words, in a chaining mode that pads the text with
// random bytes in front and seven zeros behind.
namespace orvandel::support {

void TeaEncryptBlock(WritableBytes block, const Key16& key);
void TeaDecryptBlock(WritableBytes block, const Key16& key);

/// The cipher text, a multiple of 8 bytes long.
std::vector<uint8_t> EncryptTeaPadded(ByteView plain, const Key16& key);
/// Nothing when the text is no such cipher text or its plain text would be over `capacity`.
std::optional<std::vector<uint8_t>> DecryptTeaPadded(ByteView cipher, const Key16& key, size_t capacity);

/// Reads two hexadecimal digits a byte (a last digit alone makes a byte too), as many as fit the output. Gives the
/// count.
size_t HexToBytes(std::string_view hex, WritableBytes output);

}  // namespace orvandel::support
