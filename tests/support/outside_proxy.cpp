#include "tests/support/outside_proxy.h"

#include "platform/clock.h"
#include "platform/sockets.h"

namespace orvandel {

uint16_t OutsideProxy::FreePort() {
    const platform::TcpListener probe;
    return probe.Port();
}

bool OutsideProxy::AwaitListening() {
    for (int tries = 0; tries < 200; ++tries) {
        platform::TcpSocket socket = platform::TcpSocket::Open();
        if (socket.Connect({0x7F000001, port_}, 100)) return true;
        if (process_.Wait(0)) return false;
        platform::SystemSleep(10);
    }
    return false;
}

}  // namespace orvandel
