#pragma once

#include <string_view>

#include "framework/kernel.h"
#include "host/trace.h"

namespace orvandel::host {

class Client;

/// What the client keeps of each stand-in service, whichever interface its module part has.
class ServiceBase {
public:
    explicit ServiceBase(Client& client);
    virtual ~ServiceBase() = default;
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    virtual IModule& Module() = 0;
    /// Called when every service exists, so that one can find another.
    virtual void OnServicesCreated() {}
    /// Called between the modules' shutdown event and their release: the last moment to let go of what they made.
    virtual void OnShutdown() {}

protected:
    /// Traces a call as `Key.Operation(values)`.
    template <class... Values>
    void Record(std::string_view operation, const Values&... values) const {
        if (trace_.IsRecording()) trace_.Record(TraceName(), operation, values...);
    }
    /// The first key of the service.
    virtual const char* TraceName() const = 0;

    Client& client_;

private:
    Trace& trace_;
};

/// The base of the stand-ins for the client's services. A stand-in derives from this and from its interfaces, takes the
/// client in its constructor, and is listed with its key in `services/all_services.cpp`. A service that the libraries
/// also address as a module names its interface, which is built on `IModule`, as `ModuleInterface`.
template <class ModuleInterface = IModule>
class TService : public ServiceBase, public TModuleHelper<ModuleInterface> {
public:
    explicit TService(Client& client) : ServiceBase(client) {}

    IModule& Module() final { return *this; }

protected:
    const char* TraceName() const final { return this->GetName(); }
};

using Service = TService<>;

/// The answer that has been set for a key, or `otherwise`.
template <class Map>
typename Map::mapped_type ValueOr(const Map& answers, const typename Map::key_type& key,
                                  typename Map::mapped_type otherwise = {}) {
    const auto found = answers.find(key);
    return found == answers.end() ? otherwise : found->second;
}

/// Makes every stand-in service.
void AddAllServices(Client& client);

}  // namespace orvandel::host
