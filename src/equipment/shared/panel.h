#pragma once

#include <span>

#include "equipment/shared/equip_request.h"
#include "equipment/shared/services.h"
#include "framework/module.h"
#include "sdk/client/script_host.h"
#include "sdk/ids/events.h"

namespace orvandel::equipment {

/// The base of every enhancement panel: its bindings, the registration of its hooks and Lua functions, the event
/// route of its requests and the showing of refusals.
///
///     void CEquipBeset::OnAllModulesCreated() {
///         Bind(kNeeds);
///         static constexpr HookEntry kHooks[] = {Hook<&CEquipBeset::OnCellDraw>(HookId::kCellDraw).Only(kPanel)};
///         static constexpr LuaFunctionEntry kFunctions[] = {Lua<&CEquipBeset::LuaSend>("lua_Beset_Send"_hidden)};
///         RegisterHooksFirst(kHooks, kFunctions);
///     }
template <class Module, class Interface>
class TPanel : public TModule<Module, Interface> {
public:
    /// Event (2, 4).
    void OnModuleShutdown() {
        if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(this->GetId());
    }

protected:
    /// Binds the services, and reports once when one of `needs` is missing.
    void Bind(Needs needs, SourceLine where = SourceLine()) {
        services_ = PanelServices::Bind(this->Kernel());
        SoftAssert(this->Kernel(), services_.Has(needs), where);
    }

    /// Nothing without the script host.
    void RegisterHooksFirst(std::span<const HookEntry> hooks, std::span<const LuaFunctionEntry> functions) const {
        RegisterHooks(services_.ui.script_host, this->GetId(), hooks);
        RegisterLuaFunctions(services_.ui.script_host, this->GetId(), functions);
    }
    void RegisterLuaFirst(std::span<const HookEntry> hooks, std::span<const LuaFunctionEntry> functions) const {
        RegisterLuaFunctions(services_.ui.script_host, this->GetId(), functions);
        RegisterHooks(services_.ui.script_host, this->GetId(), hooks);
    }

    /// The event route: the client turns the request into the message. The buffer may live on the stack, as the
    /// event is handled before the call returns.
    void SendByEvent(int32_t service, const EquipOpRequest& request) {
        this->SendEvent(events::kEquipOpRequest, service, request.data());
    }

    /// A refusal shows its text; gives whether the reply was one.
    bool ShowIfRefused(const EquipOpReply& reply) const {
        if (reply.Succeeded()) return false;
        services_.ui.ShowMessage(TextId{reply.result});
        return true;
    }

    /// A line for the client's channel log, where the assertions go too.
    void WriteChannelLog(const char* text) const {
        IClientKernel* kernel = this->Kernel();
        if (IChannelLog* log = kernel ? kernel->GetChannelLog() : nullptr) log->Write("MirewoodLog", "%s", text);
    }

    PanelServices services_;
};

}  // namespace orvandel::equipment
