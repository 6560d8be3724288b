#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sockets.h"
#include "support/proxy/proxy_config.h"

// Connecting a TCP socket to an IPv4 target directly or through the proxy that "proxy.cfg" names: SOCKS5 (with or
// without a password), SOCKS4, or an HTTPS proxy's CONNECT without authentication, with Basic or with NTLM.
namespace orvandel::support {

/// Replaces `socket` with a new one connected to `target`. 0 or more on success; each failing step has its own
/// negative code. `wait_ms` limits every wait.
int ConnectThroughProxy(platform::TcpSocket& socket, platform::Endpoint target, const std::string& path,
                        uint32_t wait_ms);

int Socks5Connect(platform::TcpSocket& socket, const ProxySection& proxy, platform::Endpoint target, uint32_t wait_ms);
int Socks4Connect(platform::TcpSocket& socket, const ProxySection& proxy, platform::Endpoint target, uint32_t wait_ms);
/// Tries CONNECT six ways, each on a new socket, and gives the number of the one that worked.
int HttpsProxyConnect(platform::TcpSocket& socket, const ProxySection& proxy, platform::Endpoint target,
                      uint32_t wait_ms);

/// The number after the first space of an HTTP status line; 0 when it has no space.
int ParseHttpStatus(std::string_view response);

}  // namespace orvandel::support
