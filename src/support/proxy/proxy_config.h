#pragma once

#include <cstdint>
#include <string>

#include "platform/sockets.h"

namespace orvandel::support {

enum ProxyType : int16_t { kProxyNone = 0, kProxySocks5 = 1, kProxyHttps = 2, kProxySocks4 = 3 };

enum ProxySectionFlags : int16_t {
    kHasServer = 1,
    kHasPort = 2,
    kHasUser = 4,
    kHasPassword = 8,
    kHasDomain = 16,
};

struct ProxySection {
    int16_t flags = 0;
    platform::Ipv4 server = 0;
    uint16_t port = 0;
    std::string user;
    std::string password;
    std::string domain;

    bool IsComplete() const { return (flags & kHasServer) && (flags & kHasPort); }
    platform::Endpoint Endpoint() const { return {server, port}; }
};

struct ProxyConfig {
    ProxyType type = kProxyNone;
    ProxySection socks5;
    ProxySection socks4;
    ProxySection https;
};

/// Reads "proxy.cfg" and its [socks5], [socks4] and [https] sections. 1 when the chosen type's section names a server
/// and a port; else the connection is made directly: -1 without the file, -3 without a known proxy_type, -2 without
/// the section's server or port.
int LoadProxyConfig(ProxyConfig& config, const std::string& path);

}  // namespace orvandel::support
