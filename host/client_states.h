#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/event.h"
#include "sdk/module.h"

namespace orvandel::host {

class Client;

/// The client's states and the modules that belong to each: the login screens live in theirs, everything else runs
/// throughout. A state's module gets (2, 1) alone when the state is entered and (2, 4) alone when it is left; one that
/// is made anew each time is then released, the others sit out until their state comes back.
class ClientStates {
public:
    explicit ClientStates(Client& client) : client_(client) {}

    /// From now on the login screens belong to their states.
    void Enable();
    bool Enabled() const { return enabled_; }
    /// Whether the factory makes a module that a state owns.
    bool Owns(std::string_view factory) const;
    /// Makes the modules of the state that the client starts in, which the start announces to them with the others.
    void BeginIn(const char* state);

private:
    struct Member {
        const char* state;
        const char* factory;
        bool made_anew;
        IModule* module = nullptr;
    };

    void Switch(const std::string& from, const std::string& to);
    void Enter(Member& member, bool announce);
    void Leave(Member& member);
    int DeliverEnterGameReply(const HostEvent& event);

    Client& client_;
    bool enabled_ = false;
    bool delivering_ = false;
    std::vector<Member> members_;
};

}  // namespace orvandel::host
