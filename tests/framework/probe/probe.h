#pragma once

#include <span>

#include "sdk/module.h"

namespace orvandel {

/// A module of a library made for the tests, which tells what has happened to it.
class IProbe : public IModule, public IEventListener, public IUpdateAble {
public:
    static constexpr ModuleKey<IProbe> kKey{"Tests.Probe"};
    /// The probe's handler gives p1 as its result, and throws when that is negative.
    static constexpr EventId kEcho{9000, 1};
    /// The probe posts `kEcho` with p1, then notes `kRelay` as seen.
    static constexpr EventId kRelay{9000, 2};

    virtual std::span<const EventId> Seen() const = 0;
    virtual int32_t Elapsed() const = 0;
    virtual uint32_t TickCount() const = 0;

protected:
    ~IProbe() = default;
};

/// The record of the probe's hook, which adds 1 to it.
struct ProbeRecord {
    int32_t calls = 0;
};

}  // namespace orvandel
