#pragma once

#include "app/state/app_state.h"
#include "core/di/service_locator.h"
#include "core/shared/state_machine.h"
#include "core/shell_contracts/page_context.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vevuvi {

class ShellScope;

// What a machine is sent when the shell first creates it; nothing unless specialised.
template <typename X>
struct ShellScopeStart {
    static void start(X &, const ShellScope &) {}
};

// The account's state machines, each created from the container when first asked for, sent
// its start event, and closed when the scope ends (the shell of another account replaces it).
// Pages reach the provided ones through PageScope.
class ShellScope final : public PageScope {
public:
    ShellScope(ServiceLocator &container, AppState builtFor) : _container(&container), _state(std::move(builtFor)) {}
    ~ShellScope() override
    {
        for (auto it = _closers.rbegin(); it != _closers.rend(); ++it)
            (*it)();
    }
    ShellScope(const ShellScope &) = delete;
    ShellScope &operator=(const ShellScope &) = delete;

    // The scope's machine of type X, created on first use; null when X is not registered.
    template <typename X>
    std::shared_ptr<X> get()
    {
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
        ShellScopeStart<X>::start(*machine, *this);
        return machine;
    }

    // Makes X reachable through PageScope, created on first use.
    template <typename X>
    void provide()
    {
        _providers[std::type_index(typeid(X))] = [this]() -> std::shared_ptr<void> { return get<X>(); };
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
        const auto it = _machines.find(std::type_index(typeid(X)));
        return it == _machines.end() ? nullptr : std::static_pointer_cast<X>(it->second);
    }

    // The app state the shell was built for (refreshed while the account stays the same).
    const AppState &state() const noexcept { return _state; }
    void setState(AppState state) { _state = std::move(state); }
    // A session whose user completed the profile and whose account is active.
    bool hasActiveAccount() const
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
    ServiceLocator *_container;
    AppState _state;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _machines;
    std::vector<std::function<void()>> _closers;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> _providers;
};

} // namespace vevuvi
