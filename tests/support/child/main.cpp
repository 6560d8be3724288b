// A second process for the support tests.
//     support_child shared-memory <name>
// plays the patcher: it opens the named block, and when the client's state word says 1 it copies the first byte of
// the reply block into its exit code and writes the state 2.
//     support_child <how>
// is a client that really crashes once the login manager has installed the crash handling, in one of these ways:
//     bad-pointer       writes through a null pointer
//     stack-overflow    recurses without end
//     two-threads       two threads write through null pointers at the same moment
//     taken-over        another module takes the faults over, and the login manager's frames put the handling back
// It logs "support child" first, which the crash report must carry.

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <csignal>
#endif

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "host/client.h"
#include "platform/shared_memory.h"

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

/// The patcher's side of the hand-off.
int PlayPatcher(const char* name) {
    constexpr size_t kBlockSize = 2278;
    constexpr size_t kReplyAt = 1038;
    orvandel::platform::SharedMemory block;
    if (!block.Open(name, kBlockSize)) return 100;
    if (block.View().I32(0) != 1) return 101;
    const int first_reply_byte = block.View().U8(kReplyAt);
    block.View().Set32(0, 2);
    return first_reply_byte;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view how = argc > 1 ? argv[1] : "";
    if (how == "shared-memory" && argc > 2) return PlayPatcher(argv[2]);
    orvandel::host::Client client;
    client.Load("CreateLoginMgr");
    client.Start();
    client.kernel.GetChannelLog()->Write("Test", "%s", "support child");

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
