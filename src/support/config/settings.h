#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The secrets of the support services, kept out of the code in the shipped file "gatehouse.cfg" of the client's
// working folder. The crash reporter's process reads the same file, as it starts in that folder.
namespace orvandel::support {

using Key16 = std::array<uint8_t, 16>;

struct SupportSettings {
    static constexpr char kFileName[] = "gatehouse.cfg";

    /// Locks the client's log inside the crash archive "TempDump.dat".
    std::string log_archive_password = "~&*((==_kqv71;;9&***ym6600w908617PT+b+=jn77==--zz";
    /// Locks "Dump.zip", which the crash reporter opens.
    std::string dump_archive_password = "kzp";
    /// Encrypts the system servers' requests and answers; none when the file has no such entry.
    std::optional<Key16> request_key;
    /// Decrypts the net-bar answer of the system servers.
    std::optional<Key16> net_bar_key;
    /// Resolved for every system-server request.
    std::string gateway_host;
};

/// What the file sets, over the defaults. A key must be a text of 16 characters.
SupportSettings LoadSupportSettings();

}  // namespace orvandel::support
