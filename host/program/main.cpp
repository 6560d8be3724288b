// The stand-in client as a program: plays a Lua script against the game's libraries, which lie beside it.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "host/client.h"
#include "host/program/playthrough.h"

namespace {

constexpr const char* kUsage = "usage: orvandel [--trace] playthrough.lua\n";

int Play(std::string_view path, orvandel::host::Playthrough::Options options) {
    std::string error;
    size_t failures = 0;
    {
        orvandel::host::Client client;
        orvandel::host::Playthrough playthrough(client, options);
        if (!playthrough.Play(path, error)) {
            std::fprintf(stderr, "orvandel: %s\n", error.c_str());
            return 1;
        }
        client.Shutdown();
        failures = playthrough.Failures().size();
    }
    if (failures > 0) {
        std::fprintf(stderr, "orvandel: %zu check(s) failed\n", failures);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    orvandel::host::Playthrough::Options options;
    std::string_view path;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--trace") {
            options.full_trace = true;
        } else if (argument.starts_with("-") || !path.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            path = argument;
        }
    }
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    try {
        return Play(path, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvandel: %s\n", error.what());
        return 1;
    }
}
