#pragma once

#include "core/shell_contracts/app_route_kind.h"

#include <QString>

#include <any>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace vevuvi {

class ServiceLocator;

// How a page asks for a feature guide around it.
struct FeatureGuideRequest {
    QString guideId;
    QString userKey;
    // Offered on the first visit (else only a replay runs it).
    bool offerOnFirstVisit = true;

    friend bool operator==(const FeatureGuideRequest &, const FeatureGuideRequest &) = default;
};

// The page factories of the route kinds: features register theirs; a kind without one gets
// the router's placeholder page. Each factory receives the typed inputs of its kind (the
// feature's <feature>_page_inputs.h) and returns the page (the caller takes ownership).
class PageRegistry {
public:
    template <typename Inputs>
    using Factory = std::function<QWidget *(const Inputs &)>;
    using GuideHost = std::function<QWidget *(QWidget *child, const FeatureGuideRequest &request)>;

    // Registers (or replaces) the factory of `kind`.
    template <typename Inputs>
    void registerPage(AppRouteKind kind, Factory<Inputs> factory)
    {
        _factories[kind] = [factory = std::move(factory)](const std::any &inputs) -> QWidget * {
            const Inputs *typed = std::any_cast<Inputs>(&inputs);
            return typed ? factory(*typed) : nullptr;
        };
    }

    // The root of a ready session (the main navigation shell); the router shows a placeholder
    // without one.
    template <typename Inputs>
    void registerReadyRoot(Factory<Inputs> factory)
    {
        _readyRoot = [factory = std::move(factory)](const std::any &inputs) -> QWidget * {
            const Inputs *typed = std::any_cast<Inputs>(&inputs);
            return typed ? factory(*typed) : nullptr;
        };
    }
    QWidget *buildReadyRoot(const std::any &inputs) const { return _readyRoot ? _readyRoot(inputs) : nullptr; }
    bool hasReadyRoot() const { return bool(_readyRoot); }

    // The pages of the main shell's destinations that have no route of their own ("program",
    // "life"); the shell shows a placeholder for an id without one.
    template <typename Inputs>
    void registerShellDestination(const QString &destinationId, Factory<Inputs> factory)
    {
        _destinations[destinationId] = [factory = std::move(factory)](const std::any &inputs) -> QWidget * {
            const Inputs *typed = std::any_cast<Inputs>(&inputs);
            return typed ? factory(*typed) : nullptr;
        };
    }
    bool hasShellDestination(const QString &destinationId) const { return _destinations.count(destinationId) > 0; }
    QWidget *buildShellDestination(const QString &destinationId, const std::any &inputs) const;

    bool hasPage(AppRouteKind kind) const { return _factories.count(kind) > 0; }
    // The page of `kind` for `inputs`, or null when no factory is registered (or the factory
    // expects other inputs).
    QWidget *build(AppRouteKind kind, const std::any &inputs) const;

    // The host that wraps pages in a feature guide; without one pages are shown unwrapped.
    void setGuideHost(GuideHost host) { _guideHost = std::move(host); }
    QWidget *wrapInGuide(QWidget *child, const FeatureGuideRequest &request) const;

    // The container's registry, registered on first use.
    static std::shared_ptr<PageRegistry> of(ServiceLocator &container);

private:
    std::map<AppRouteKind, std::function<QWidget *(const std::any &)>> _factories;
    std::function<QWidget *(const std::any &)> _readyRoot;
    std::map<QString, std::function<QWidget *(const std::any &)>> _destinations;
    GuideHost _guideHost;
};

} // namespace vevuvi
