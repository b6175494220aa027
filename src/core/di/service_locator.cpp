/*
 * Keeps type-erased registrations and hands out instances by type. The typed templates wrap
 * factories and disposers, then add() stores them and resolve() looks them up by type. Two
 * containers share each registration: one owns it and keeps the order, the other finds it by type.
 * reset() empties both before it runs the disposers.
 */
#include "core/di/service_locator.h"

#include "core/errors/core_error.h"
#include "core/shared/spawn.h"

#include <cxxabi.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Lives on the heap, owned by _order, while _byType holds a plain pointer to it. Growth of either
// container therefore leaves its address unchanged.
struct ServiceLocator::Registration {
    std::type_index type;
    Kind kind;
    std::shared_ptr<void> instance;
    ErasedFactory factory;
    ErasedDisposer disposer;
    bool creating = false;
};

ServiceLocator::ServiceLocator() = default;

// Defined here, where Registration is complete, as the unique_ptr members need. Disposers run only
// in reset(); destruction just releases the instances.
ServiceLocator::~ServiceLocator() = default;

QString ServiceLocator::typeName(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(type.name());
}

void ServiceLocator::add(const std::type_info &type, Kind kind, std::shared_ptr<void> instance, ErasedFactory factory,
                         ErasedDisposer disposer)
{
    if (kind == Kind::singleton && !instance)
        throw ArgumentError(u"A singleton of type %1 needs an instance"_s.arg(typeName(type)), u"instance"_s);
    // An empty typed factory stays empty when erased, so it is caught here and not at the first
    // get().
    if (kind != Kind::singleton && !factory)
        throw ArgumentError(u"A registration of type %1 needs a factory"_s.arg(typeName(type)), u"factory"_s);
    if (_byType.contains(std::type_index(type)))
        throw StateError(u"Type %1 is already registered"_s.arg(typeName(type)));
    auto registration = std::make_unique<Registration>(
        Registration{std::type_index(type), kind, std::move(instance), std::move(factory), std::move(disposer)});
    _byType.emplace(registration->type, registration.get());
    _order.push_back(std::move(registration));
}

std::shared_ptr<void> ServiceLocator::resolve(const std::type_info &type)
{
    const auto found = _byType.find(std::type_index(type));
    if (found == _byType.end())
        throw StateError(u"Type %1 is not registered"_s.arg(typeName(type)));
    Registration &registration = *found->second;
    switch (registration.kind) {
    case Kind::singleton:
        return registration.instance;
    case Kind::factory: {
        std::shared_ptr<void> made = registration.factory();
        if (!made)
            throw StateError(u"The factory of type %1 gave no instance"_s.arg(typeName(type)));
        return made;
    }
    case Kind::lazySingleton:
        break;
    }
    if (registration.instance)
        return registration.instance;
    // Still set only while the factory below runs. If A's factory gets B and B's factory gets A,
    // the second request for A throws here instead of recursing without end.
    if (registration.creating)
        throw StateError(u"Type %1 depends on itself"_s.arg(typeName(type)));
    // The factory may register further types: `registration` stays where it is.
    registration.creating = true;
    std::shared_ptr<void> made;
    try {
        made = registration.factory();
    } catch (...) {
        // Cleared on failure so that a later get() runs the factory again rather than reporting a
        // cycle.
        registration.creating = false;
        throw;
    }
    registration.creating = false;
    if (!made)
        throw StateError(u"The factory of type %1 gave no instance"_s.arg(typeName(type)));
    // Stored only after the null check, so a failed attempt leaves nothing behind.
    registration.instance = std::move(made);
    return registration.instance;
}

bool ServiceLocator::contains(const std::type_info &type) const
{
    return _byType.contains(std::type_index(type));
}

bool ServiceLocator::instanceExists(const std::type_info &type) const
{
    const auto found = _byType.find(std::type_index(type));
    // False for the factory kind, whose products are never stored.
    return found != _byType.end() && found->second->instance != nullptr;
}

QStringList ServiceLocator::registeredTypeNames() const
{
    QStringList names;
    names.reserve(qsizetype(_order.size()));
    for (const auto &registration : _order) {
        int status = 0;
        const char *raw = registration->type.name();
        std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
        names.append(status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(raw));
    }
    return names;
}

void ServiceLocator::reset()
{
    // Empty first, so a disposer that registers or resolves sees a fresh container.
    std::vector<std::unique_ptr<Registration>> order = std::move(_order);
    _order.clear();
    _byType.clear();
    // Later registrations go first: with A, B, C registered, the order is C, B, A. What a disposer
    // registers goes into the new containers and survives this reset.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Registration &registration = **it;
        if (!registration.instance || !registration.disposer)
            continue;
        try {
            registration.disposer(registration.instance.get());
        } catch (...) {
            // Reported and not rethrown, so the remaining disposers still get their turn.
            reportError(std::current_exception());
        }
    }
    while (!order.empty())
        order.pop_back(); // let go of instances in reverse order too
}

ServiceLocator &serviceLocator()
{
    // Made on the first call and shared by every later one.
    static ServiceLocator container;
    return container;
}

} // namespace vevuvi
