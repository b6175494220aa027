#pragma once

#include "core/di/service_locator.h"
#include "core/shared/state_machine.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace vevuvi {

// The account's scope as the machines' entries see it.
class AccountScope {
public:
    virtual ~AccountScope() = default;

    // A session whose user completed the profile and whose account is active.
    virtual bool hasActiveAccount() const = 0;
};

// How the account scope treats one machine type of a feature: what it is sent when first made,
// after a finished sync pass of the account (only when it exists), when the same session
// returns to the foreground (made if needed), and when its feature is switched on or off.
// Every step is optional.
template <typename X>
struct ScopedMachine {
    std::function<void(X &, const AccountScope &)> start;
    std::function<void(X &, const QString &userId)> synced;
    std::function<void(X &)> resumed;
    // The feature id whose switch the machine follows, and what it is sent when it changes
    // (and when the switches first load).
    QString switchedBy;
    std::function<void(X &, bool enabled)> switched;
};

// The machines of the account scope, each filled in by its feature's registration. The shell
// walks the list: it offers each machine to its pages, makes it on first use (from the
// container), sends the steps above, and closes it when the scope ends. Steps run in the order
// the machines were added.
class ScopedMachines {
public:
    struct Entry {
        std::type_index type;
        // The container's instance; null when the container has none.
        std::function<std::shared_ptr<void>(ServiceLocator &)> make;
        std::function<void(void *, const AccountScope &)> start;
        std::function<void(void *, const QString &userId)> synced;
        std::function<void(void *)> resumed;
        QString switchedBy;
        std::function<void(void *, bool enabled)> switched;
        std::function<void(void *)> close;
    };

    template <typename X>
    void add(std::function<void(X &, const AccountScope &)> start = {})
    {
        add<X>(ScopedMachine<X>{.start = std::move(start)});
    }

    // Adds X, or replaces the entry of X when it was added before.
    template <typename X>
    void add(ScopedMachine<X> machine)
    {
        Entry entry{std::type_index(typeid(X)),
                    [](ServiceLocator &container) -> std::shared_ptr<void> {
                        return container.isRegistered<X>() ? container.get<X>() : nullptr;
                    },
                    {},
                    {},
                    {},
                    machine.switchedBy,
                    {},
                    [](void *instance) {
                        if constexpr (std::is_base_of_v<StateMachineBase, X>)
                            static_cast<X *>(instance)->close();
                    }};
        if (machine.start)
            entry.start = [start = std::move(machine.start)](void *instance, const AccountScope &scope) {
                start(*static_cast<X *>(instance), scope);
            };
        if (machine.synced)
            entry.synced = [synced = std::move(machine.synced)](void *instance, const QString &userId) {
                synced(*static_cast<X *>(instance), userId);
            };
        if (machine.resumed)
            entry.resumed = [resumed = std::move(machine.resumed)](void *instance) {
                resumed(*static_cast<X *>(instance));
            };
        if (machine.switched)
            entry.switched = [switched = std::move(machine.switched)](void *instance, bool enabled) {
                switched(*static_cast<X *>(instance), enabled);
            };
        for (Entry &existing : _entries) {
            if (existing.type == entry.type) {
                existing = std::move(entry);
                return;
            }
        }
        _entries.push_back(std::move(entry));
    }

    const std::vector<Entry> &entries() const noexcept { return _entries; }
    const Entry *find(std::type_index type) const
    {
        for (const Entry &entry : _entries) {
            if (entry.type == type)
                return &entry;
        }
        return nullptr;
    }

    // The container's list, registered on first use.
    static std::shared_ptr<ScopedMachines> of(ServiceLocator &container)
    {
        if (!container.isRegistered<ScopedMachines>())
            container.registerSingleton(std::make_shared<ScopedMachines>());
        return container.get<ScopedMachines>();
    }

private:
    std::vector<Entry> _entries;
};

} // namespace vevuvi
