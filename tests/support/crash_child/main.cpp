// A client that really crashes, in the way that its one argument names, once the login manager has installed the
// crash handling:
//     bad-pointer       writes through a null pointer
//     stack-overflow    recurses without end
//     two-threads       two threads write through null pointers at the same moment
//     taken-over        another module takes the faults over, and the login manager's frames put the handling back
// It logs "crash child" first, which the crash report must carry.

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "host/client.h"

namespace {

volatile int* volatile nowhere = nullptr;

[[noreturn]] void WriteNowhere() {
    *nowhere = 1;
    std::abort();
}

/// Deeper than any stack has room for.
volatile int deepest = 1 << 30;

int Recurse(int depth) {
    volatile char ballast[4096];
    ballast[0] = static_cast<char>(depth);
    return depth >= deepest ? 0 : Recurse(depth + 1) + ballast[0];
}

[[noreturn]] void FaultOnTwoThreads() {
    std::atomic<int> ready{0};
    const auto fault = [&] {
        ++ready;
        while (ready < 2) {
        }
        WriteNowhere();
    };
    std::thread first(fault);
    std::thread second(fault);
    first.join();
    second.join();
    std::abort();
}

#ifdef _WIN32
LONG WINAPI OtherFilter(EXCEPTION_POINTERS* /*pointers*/) {
    ExitProcess(77);
}

/// Gives 0 when the other module's filter was refused as the crash handling's lock promises.
int TakeFaultsOver() {
    return SetUnhandledExceptionFilter(OtherFilter) == nullptr ? 0 : 78;
}
#else
void OtherHandler(int /*signal*/) {
    _exit(77);
}

int TakeFaultsOver() {
    signal(SIGSEGV, OtherHandler);
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string_view how = argc > 1 ? argv[1] : "";
    orvandel::host::Client client;
    client.Load("CreateLoginMgr");
    client.Start();
    client.kernel.GetChannelLog()->Write("Test", "%s", "crash child");

    if (how == "bad-pointer") WriteNowhere();
    if (how == "stack-overflow") return Recurse(0);
    if (how == "two-threads") FaultOnTwoThreads();
    if (how == "taken-over") {
        if (const int refused = TakeFaultsOver(); refused != 0) return refused;
        for (int frame = 0; frame < 3; ++frame) client.Frame(16);
        WriteNowhere();
    }
    return 1;
}
