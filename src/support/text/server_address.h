#pragma once

#include <cstdint>

// Reading the address texts that the server list gives.
namespace orvandel::support {

/// From "name[:port]|first[|second]": the one of the two addresses that the name resolves to (the second when both do,
/// a random one when neither does), or the only one. The port is written only when the text gives one. False when the
/// text is null or has no '|'.
bool PickServerAddress(const char* address_text, char* output, int32_t output_size, int32_t* port);

/// The host of "[tcp://]host[:port]", when it fits the destination with its terminator; else an empty text.
void ExtractHost(const char* address_text, char* destination, int32_t destination_size);

}  // namespace orvandel::support
