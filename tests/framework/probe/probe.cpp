#include "tests/framework/probe/probe.h"

#include <stdexcept>
#include <vector>

#include "framework/factory.h"
#include "framework/module.h"
#include "platform/clock.h"
#include "sdk/client/script_host.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"

namespace orvandel {
namespace {

class Calculator {
public:
    int Add(LuaCall& call) {
        total_ += call.Int(1);
        return call.Return(total_, "合计"_hidden);
    }

private:
    int64_t total_ = 0;
};

class CProbe final : public TModule<CProbe, IProbe> {
public:
    static EventMapDesc EventMap() {
        static constexpr EventMapEntry kRows[] = {
            On<&CProbe::Note>(events::kAllModulesCreated),
            On<&CProbe::OnAllModulesCreated>(events::kAllModulesCreated),
            On<&CProbe::Note>(events::kModuleShutdown),
            On<&CProbe::OnModuleShutdown>(events::kModuleShutdown),
            On<&CProbe::OnRelay>(kRelay),
            On<&CProbe::Note>({kEcho.type, 0}),
            On<&CProbe::OnEcho>(kEcho),
        };
        return {kRows};
    }

    std::span<const EventId> Seen() const override { return seen_; }
    int32_t Elapsed() const override { return elapsed_; }
    uint32_t TickCount() const override { return platform::TickCount(); }

    int Update(int32_t elapsed_ms) override {
        elapsed_ += elapsed_ms;
        return 0;
    }

private:
    void OnAllModulesCreated() {
        static constexpr HookEntry kHooks[] = {Hook<&CProbe::OnHook>(HookId::kCellCursor)};
        static constexpr LuaFunctionEntry kFunctions[] = {
            Lua<&CProbe::calculator_, &Calculator::Add>("Probe_Add"_hidden),
            Lua<&CProbe::Show>("Probe_Show"_hidden),
            Lua<&CProbe::Throw>("Probe_Throw"_hidden),
        };
        script_host_ = Find(Kernel(), keys::kScriptHost);
        SoftAssert(Kernel(), script_host_ != nullptr, {"Probe", 7});
        RegisterHooks(script_host_, GetId(), kHooks);
        RegisterLuaFunctions(script_host_, GetId(), kFunctions);
    }

    void OnModuleShutdown() {
        if (script_host_) script_host_->UnregisterHooks(GetId());
    }

    void Note(const HostEvent& event) { seen_.push_back(event.id); }
    void OnRelay(const HostEvent& event) { PostEvent(kEcho, event.p1); }
    static void Throw() { throw std::runtime_error("must not leave the library"); }

    static int OnEcho(const HostEvent& event) {
        if (event.p1.Int() < 0) Throw();
        return event.p1.Int();
    }

    static int OnHook(ProbeRecord& record) {
        ++record.calls;
        return kHandled;
    }

    void Show(LuaCall& call) {
        script_host_->CallUiCallback(UiCallback::kOnUpdateValue, "%d,'%s'", call.Int(1),
                                     call.IsText(2) ? call.Text(2) : "");
    }

    IScriptHost* script_host_ = nullptr;
    Calculator calculator_;
    std::vector<EventId> seen_;
    int32_t elapsed_ = 0;
};

}  // namespace
}  // namespace orvandel

ORVANDEL_FACTORY(CreateProbe, orvandel::CProbe)
