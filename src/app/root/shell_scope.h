#pragma once

#include "app/state/app_state.h"
#include "core/di/service_locator.h"
#include "core/shared/state_machine.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/scoped_machines.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vevuvi {

// The account's state machines: those its features listed in ScopedMachines, each created from
// the container when first asked for, sent its start step, and closed when the scope ends (the
// shell of another account replaces it). Pages reach them through PageScope.
class ShellScope final : public PageScope, public AccountScope {
public:
    ShellScope(ServiceLocator &container, AppState builtFor) : _container(&container), _state(std::move(builtFor))
    {
        if (container.isRegistered<ScopedMachines>())
            _list = container.get<ScopedMachines>();
        if (_list) {
            for (const ScopedMachines::Entry &entry : _list->entries()) {
                const std::type_index type = entry.type;
                _providers[type] = [this, type]() -> std::shared_ptr<void> { return machineOf(type); };
            }
        }
    }
    ~ShellScope() override
    {
        for (auto it = _closers.rbegin(); it != _closers.rend(); ++it)
            (*it)();
    }
    ShellScope(const ShellScope &) = delete;
    ShellScope &operator=(const ShellScope &) = delete;

    // The scope's machine of type X, created on first use; null when X is not registered. A
    // type its feature did not list is made without a start step.
    template <typename X>
    std::shared_ptr<X> get()
    {
        if (_list && _list->find(std::type_index(typeid(X))))
            return std::static_pointer_cast<X>(machineOf(std::type_index(typeid(X))));
        if (std::shared_ptr<X> existing = created<X>())
            return existing;
        if (!_container->isRegistered<X>())
            return nullptr;
        std::shared_ptr<X> machine = _container->get<X>();
        _machines.emplace(std::type_index(typeid(X)), machine);
        std::weak_ptr<X> weak = machine;
        _closers.push_back([weak] {
            if (std::shared_ptr<X> alive = weak.lock()) {
                if constexpr (std::is_base_of_v<StateMachineBase, X>)
                    alive->close();
            }
        });
        return machine;
    }

    // Makes an instance that others own reachable; the scope never closes it.
    template <typename X>
    void provideExisting(std::shared_ptr<X> instance)
    {
        _providers[std::type_index(typeid(X))] = [instance]() -> std::shared_ptr<void> { return instance; };
    }

    // The machine of type X when it has been created, without creating it.
    template <typename X>
    std::shared_ptr<X> created() const
    {
        return std::static_pointer_cast<X>(createdOf(std::type_index(typeid(X))));
    }

    // The listed machines' steps, in the list's order: after a finished sync pass of the
    // account (machines that exist), when the same session returns to the foreground (made if
    // needed; a failing one stops none of the others), and for a changed feature switch.
    void synced(const QString &userId)
    {
        if (!_list)
            return;
        const std::shared_ptr<ScopedMachines> list = _list;
        for (const ScopedMachines::Entry &entry : list->entries()) {
            if (!entry.synced)
                continue;
            if (std::shared_ptr<void> machine = createdOf(entry.type))
                entry.synced(machine.get(), userId);
        }
    }
    void resumed()
    {
        if (!_list)
            return;
        const std::shared_ptr<ScopedMachines> list = _list;
        for (const ScopedMachines::Entry &entry : list->entries()) {
            if (!entry.resumed)
                continue;
            try {
                if (std::shared_ptr<void> machine = machineOf(entry.type))
                    entry.resumed(machine.get());
            } catch (...) {
            }
        }
    }
    // `changed` tells whether a feature's switch differs from before; `enabled` its new value.
    void switched(const std::function<bool(const QString &featureId)> &changed,
                  const std::function<bool(const QString &featureId)> &enabled)
    {
        if (!_list)
            return;
        for (const ScopedMachines::Entry &entry : _list->entries()) {
            if (!entry.switched || !changed(entry.switchedBy))
                continue;
            if (std::shared_ptr<void> machine = machineOf(entry.type))
                entry.switched(machine.get(), enabled(entry.switchedBy));
        }
    }

    // The app state the shell was built for (refreshed while the account stays the same).
    const AppState &state() const noexcept { return _state; }
    void setState(AppState state) { _state = std::move(state); }
    // A session whose user completed the profile and whose account is active.
    bool hasActiveAccount() const override
    {
        return _state.session && _state.session->user.profileCompleted
               && _state.session->user.accountStatus == AccountStatus::active;
    }
    ServiceLocator &container() const noexcept { return *_container; }

protected:
    std::shared_ptr<void> machine(std::type_index type) override
    {
        const auto it = _providers.find(type);
        return it == _providers.end() ? nullptr : it->second();
    }

private:
    std::shared_ptr<void> createdOf(std::type_index type) const
    {
        const auto it = _machines.find(type);
        return it == _machines.end() ? nullptr : it->second;
    }

    // A listed machine, made from the container and sent its start step on first use.
    std::shared_ptr<void> machineOf(std::type_index type)
    {
        if (std::shared_ptr<void> existing = createdOf(type))
            return existing;
        const ScopedMachines::Entry *entry = _list ? _list->find(type) : nullptr;
        if (!entry)
            return nullptr;
        std::shared_ptr<void> machine = entry->make(*_container);
        if (!machine)
            return nullptr;
        _machines.emplace(type, machine);
        std::weak_ptr<void> weak = machine;
        _closers.push_back([weak, close = entry->close] {
            if (std::shared_ptr<void> alive = weak.lock())
                close(alive.get());
        });
        if (entry->start)
            entry->start(machine.get(), *this);
        return machine;
    }

    ServiceLocator *_container;
    AppState _state;
    std::shared_ptr<ScopedMachines> _list;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _machines;
    std::vector<std::function<void()>> _closers;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> _providers;
};

} // namespace vevuvi
