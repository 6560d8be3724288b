#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/bytes.h"

namespace orvandel::platform {

/// The client side of an NTLM handshake through the system's security library, which is released with this object.
/// POSIX has no such library: starting fails there.
class NtlmHandshake {
public:
    /// Outbound credentials for the user. Nothing when the library or the credentials cannot be had.
    static std::unique_ptr<NtlmHandshake> Start(const std::string& user, const std::string& password,
                                                const std::string& domain);
    virtual ~NtlmHandshake() = default;

    /// The token that opens the handshake.
    virtual std::optional<std::vector<uint8_t>> FirstToken() = 0;
    /// The token that answers the server's challenge.
    virtual std::optional<std::vector<uint8_t>> Answer(ByteView challenge) = 0;
};

}  // namespace orvandel::platform
