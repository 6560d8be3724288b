#pragma once

#include <optional>
#include <string>

#include "framework/log.h"
#include "framework/lookup.h"
#include "framework/text.h"
#include "platform/environment.h"
#include "sdk/client/kernel.h"
#include "sdk/ids/module_keys.h"
#include "sdk/module.h"

namespace orvandel {

/// Implements the seventeen operations of `IModule`, and the destructor's place, for a module's interface.
template <class Interface>
class TModuleHelper : public ModuleObject<Interface> {
public:
    static constexpr int kVersion = 0x100;

    TModuleHelper() = default;
    TModuleHelper(const TModuleHelper&) = delete;
    TModuleHelper& operator=(const TModuleHelper&) = delete;
    // No interface has a destructor that the compiler places: a module is deleted through this class, after the
    // operations of its contract.
    virtual ~TModuleHelper() = default;  // NOLINT(modernize-use-override)

    int Init(IClientKernel* kernel, IModuleManager* manager) override {
        kernel_ = kernel;
        manager_ = manager;
        id_ = kNoModuleId;
        environment_.emplace(Find(kernel, keys::kEnvironment));
        return 0;
    }

    int Release() override {
        IModuleManager* manager = GetManager();
        if (manager && GetId() != kNoModuleId) return manager->ReleaseModule(GetName(), GetId());
        Destroy();
        return 0;
    }

    void Destroy() override { DeletingDestructor(1); }

    void* DeletingDestructor(uint32_t flags) override {
        if ((flags & 1) != 0) {
            delete this;
        } else {
            this->~TModuleHelper();
        }
        return this;
    }
    IModuleManager* GetManager() const override { return manager_; }
    void SetName(const char* name) override { name_ = TextOrEmpty(name); }
    const char* GetName() const override { return name_.c_str(); }
    void SetId(int32_t id) override { id_ = id; }
    int32_t GetId() const override { return id_; }
    int IsEnabled() const override { return 1; }
    int GetVersion() const override { return kVersion; }

    int PostToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {},
                      EventParam p5 = {}) override {
        IModuleManager* manager = GetManager();
        return manager ? manager->PostEvent(GetId(), event, p1, p2, p3, p4, p5) : kNoHost;
    }

    int SendToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                      EventParam p4 = {}) override {
        IModuleManager* manager = GetManager();
        return manager ? manager->SendEvent(GetId(), event, p1, p2, p3, p4) : kNoHost;
    }

    int PostEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {},
                  EventParam p5 = {}) override {
        IModuleRegistry* registry = Registry();
        return registry ? registry->PostEvent(GetId(), event, p1, p2, p3, p4, p5) : kNoHost;
    }

    int SendEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                  EventParam p4 = {}) override {
        IModuleRegistry* registry = Registry();
        return registry ? registry->SendEvent(GetId(), event, p1, p2, p3, p4) : kNoHost;
    }

    int PostToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                     EventParam p4 = {}, EventParam p5 = {}) override {
        return kernel_ ? kernel_->PostEvent(GetId(), target, event, p1, p2, p3, p4, p5) : kNoHost;
    }

    int SendToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                     EventParam p4 = {}) override {
        return kernel_ ? kernel_->SendEvent(GetId(), target, event, p1, p2, p3, p4) : kNoHost;
    }

    int Invoke(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) override { return 0; }

    /// Sends an event that points at `body_size` bytes, such as a server message that the module raises itself.
    int SendSizedEvent(int32_t target, EventId event, size_t body_size, EventParam p1 = {}, EventParam p2 = {},
                       EventParam p3 = {}, EventParam p4 = {}) {
        IModuleRegistry* registry = Registry();
        if (!registry) return kNoHost;
        return registry->SendSizedEvent(GetId(), target, event, static_cast<uint32_t>(body_size), p1, p2, p3, p4);
    }

    IClientKernel* Kernel() const { return kernel_; }
    IModuleRegistry* Registry() const { return RegistryOf(kernel_); }

private:
    int32_t id_ = kNoModuleId;
    std::string name_;
    IModuleManager* manager_ = nullptr;
    IClientKernel* kernel_ = nullptr;
    std::optional<platform::ScopedEnvironment> environment_;
};

/// Keeps the one instance of a module class, which is how hooks and Lua functions reach it.
template <class Module>
class CSingleton {
public:
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

    /// Null before the module's creation and after its destruction.
    static Module* Instance() { return static_cast<Module*>(m_pSingleton); }

protected:
    CSingleton() { m_pSingleton = this; }

    ~CSingleton() {
        if (!m_pSingleton) ReportAssert("m_pSingleton", "kernel", kGuardLine);
        m_pSingleton = nullptr;
    }

private:
    static constexpr int kGuardLine = 1208;

    static inline CSingleton* m_pSingleton = nullptr;
};

}  // namespace orvandel
