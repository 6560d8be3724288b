// A stand-in for the patcher: it takes the client's update state over through the shared memory, as the real one
// does, and notes its command line in "took_over.txt" of its working folder. It gives up after ten seconds.

#include <chrono>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/shared_memory.h"

namespace {

constexpr char kShareName[] = "BE2FFC97_7475_6746_1F99_7D97312B99C8";
constexpr size_t kShareSize = 2278;
constexpr int32_t kClientReady = 1;
constexpr int32_t kTakenOver = 2;

}  // namespace

int main(int argc, char** argv) {
    orvandel::platform::SharedMemory share;
    if (!share.Open(kShareName, kShareSize)) return 1;
    const orvandel::WritableBytes state = share.View();
    for (int wait = 0; wait < 1000 && state.I32(0) != kClientReady; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (state.I32(0) != kClientReady) return 2;

    std::string command;
    for (int at = 1; at < argc; ++at) command += std::string(at > 1 ? " " : "") + argv[at];
    orvandel::platform::WriteWholeFile("took_over.txt", command);
    state.Set32(0, kTakenOver);
    return 0;
}
