#pragma once

#include <cstdint>

#include "sdk/client/launcher_kit.h"

// How a test tells the stand-in launcher kit what to answer. Both kit libraries, the proxy's and the folder's, are
// built from one source and export these beside "Invoke".
namespace orvandel::host {

struct KitScript {
    /// What the kit knows. Its texts are plain ASCII.
    LauncherLoginData data;
    /// "Invoke" gives no kit.
    bool gives_no_kit = false;
    /// The answer of `ILauncherKit::FillLoginData`.
    bool fills = true;
    /// A property that the kit refuses, or 0.
    int32_t refused_property = 0;
    /// A server property that the kit refuses for the server `refused_at_server`, or 0.
    int32_t refused_server_property = 0;
    int32_t refused_at_server = 0;
    /// How long the kit's thread waits between taking its sink and calling it.
    uint32_t sink_delay_ms = 0;
    /// The kit calls the sink that it took even when it has been told to forget it meanwhile, as a careless kit may.
    bool calls_forgotten_sink = false;
};

/// `ScriptKit (const KitScript*)`: what the kit answers from now on.
using ScriptKitEntry = void (*)(const KitScript* script);
/// `KitCalls (char* out, int32_t size)`: the kit's calls so far, one a line, terminated; gives the length.
using KitCallsEntry = int32_t (*)(char* out, int32_t size);
/// `RaiseKitEvent (int32_t which)`: tells the game through its sink, 0 ready, 1 exit, from a thread of the kit's own,
/// and returns when that thread has ended.
using RaiseKitEventEntry = void (*)(int32_t which);

}  // namespace orvandel::host
