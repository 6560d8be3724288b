#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

/// What `IClientDownload::Command` can be asked to do. Other numbers do nothing.
enum class DownloadCommand : int32_t {
    kStop = 1,
    kRestart = 2,
    kResetProgress = 3,
    kSendSafeMaps = 4,
    /// The value is the pause in milliseconds, or -1 to leave the remaining time as it is.
    kPause = 5,
    /// Sends a heartbeat at once. A value above 0 takes the round-trip time's place in all heartbeats from now on.
    kSetHeartbeatValue = 6,
};

/// Fetches, in the background, the resource packages that a reduced client was shipped without.
class IClientDownload : public IModule, public IEventListener, public IUpdateAble {
public:
    /// True while this is a reduced client that still lacks packages.
    virtual bool IsDownloadEnabled() const = 0;
    /// False when the map's package has not arrived yet; `notify` then tells the player how far away it is.
    virtual bool IsMapReady(int32_t map_id, bool notify) = 0;
    /// `IsMapReady`, with the notice, for the map that a teleport destination lies on.
    virtual bool IsResourceReady(int32_t resource_id) = 0;
    /// Drops the link to the downloader and starts a new one. Gives true.
    virtual bool RestartDownloader() = 0;
    /// Forgets the current package, so that the next frame asks for one. Gives 1.
    virtual int ResetProgress() = 0;
    /// Whether the configuration file, as it is now, marks this as a reduced client.
    virtual bool IsRedVersion() const = 0;
    /// Gives true.
    virtual bool Command(DownloadCommand command, int32_t value) = 0;

protected:
    ~IClientDownload() = default;
};

}  // namespace orvandel
