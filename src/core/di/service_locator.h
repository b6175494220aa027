#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vevuvi {

// The dependency container: one registration per service type, of three kinds.
//  singleton:      an instance handed over at registration;
//  lazy singleton: made by its factory on the first get(), then kept; the factory
//                  may resolve types registered after it;
//  factory:        made anew by its factory on every get().
// A singleton or lazy singleton may carry a disposer, which receives the instance.
// Registering a type twice, a null instance or a factory that yields null throws
// StateError/ArgumentError; get() of an unregistered type throws StateError naming it.
// Ready markers are empty structs registered as singletons. Use on one thread.
class ServiceLocator {
public:
    template <typename T>
    using Disposer = std::function<void(T &)>;
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>()>;

    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance, Disposer<T> disposer = {})
    {
        add(typeid(T), Kind::singleton, std::shared_ptr<void>(std::move(instance)), {},
            eraseDisposer(std::move(disposer)));
    }

    template <typename T>
    void registerLazySingleton(Factory<T> factory, Disposer<T> disposer = {})
    {
        add(typeid(T), Kind::lazySingleton, {}, eraseFactory(std::move(factory)), eraseDisposer(std::move(disposer)));
    }

    template <typename T>
    void registerFactory(Factory<T> factory)
    {
        add(typeid(T), Kind::factory, {}, eraseFactory(std::move(factory)), {});
    }

    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template <typename T>
    bool isRegistered() const
    {
        return contains(typeid(T));
    }

    // The instance of T, or null when T is not registered.
    template <typename T>
    std::shared_ptr<T> tryGet()
    {
        return isRegistered<T>() ? get<T>() : nullptr;
    }

    // Registers T as a lazy singleton unless it is registered already (the core services or a
    // test may bring their own); true when this call registered it.
    template <typename T>
    bool registerIfAbsent(Factory<T> factory, Disposer<T> disposer = {})
    {
        if (isRegistered<T>())
            return false;
        registerLazySingleton<T>(std::move(factory), std::move(disposer));
        return true;
    }

    // Runs the disposer of every instance that exists (lazy singletons never made
    // are skipped), in reverse registration order, then forgets every registration.
    // A disposer that throws is reported and the others still run.
    void reset();

    int registrationCount() const noexcept { return static_cast<int>(_order.size()); }

    // The registered types' names (typeName), in registration order.
    QStringList registeredTypeNames() const;

    // True when T is registered and its instance exists (a lazy singleton already made).
    template <typename T>
    bool hasInstance() const
    {
        return instanceExists(typeid(T));
    }

    // A readable name of a type ("vevuvi::AppDatabase").
    static QString typeName(const std::type_info &type);

private:
    enum class Kind { singleton, lazySingleton, factory };
    struct Registration;
    using ErasedFactory = std::function<std::shared_ptr<void>()>;
    using ErasedDisposer = std::function<void(void *)>;

    template <typename T>
    static ErasedFactory eraseFactory(Factory<T> factory)
    {
        if (!factory)
            return {};
        return [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
    }

    template <typename T>
    static ErasedDisposer eraseDisposer(Disposer<T> disposer)
    {
        if (!disposer)
            return {};
        return [disposer = std::move(disposer)](void *instance) { disposer(*static_cast<T *>(instance)); };
    }

    void add(const std::type_info &type, Kind kind, std::shared_ptr<void> instance, ErasedFactory factory,
             ErasedDisposer disposer);
    std::shared_ptr<void> resolve(const std::type_info &type);
    bool contains(const std::type_info &type) const;
    bool instanceExists(const std::type_info &type) const;

    std::vector<std::unique_ptr<Registration>> _order;
    std::unordered_map<std::type_index, Registration *> _byType;
};

// The one container of the process.
ServiceLocator &serviceLocator();

// For code without a container at hand (pages and views).
template <typename T>
std::shared_ptr<T> locate()
{
    return serviceLocator().get<T>();
}

template <typename T>
bool isLocated()
{
    return serviceLocator().isRegistered<T>();
}

} // namespace vevuvi
