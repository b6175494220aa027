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
struct PageRequest;

// How a page asks for a feature guide around it.
struct FeatureGuideRequest {
    QString guideId;
    QString userKey;
    // Offered on the first visit (else only a replay runs it).
    bool offerOnFirstVisit = true;

    friend bool operator==(const FeatureGuideRequest &, const FeatureGuideRequest &) = default;
};

// The routes and pages of the features. A feature registers a route for each of its kinds: from
// the router's request it builds the page's inputs (its state machines started, the navigation
// callbacks wired) and asks for the page registered for those inputs, or a placeholder. A kind
// without a route gets the router's placeholder page. A page factory receives the typed inputs
// of its kind (the feature's <feature>_page_inputs.h) and returns the page (the caller takes
// ownership).
class PageRegistry {
public:
    template <typename Inputs>
    using Factory = std::function<QWidget *(const Inputs &)>;
    using RouteFactory = std::function<QWidget *(const PageRequest &request)>;
    using GuideHost = std::function<QWidget *(QWidget *child, const FeatureGuideRequest &request)>;
    using SignInWrapper = std::function<QWidget *(QWidget *signIn)>;

    // Registers (or replaces) the route of `kind`.
    void registerRoute(AppRouteKind kind, RouteFactory factory) { _routes[kind] = std::move(factory); }
    bool hasRoute(AppRouteKind kind) const { return _routes.count(kind) > 0; }
    // The page of the request's route, or null when no route is registered for its kind.
    QWidget *buildRoute(const PageRequest &request) const;

    // The page registered for `kind` and these inputs, or a placeholder of `path` without one.
    template <typename Inputs>
    QWidget *pageOr(AppRouteKind kind, const Inputs &inputs, const QString &path) const
    {
        QWidget *page = build(kind, std::any(inputs));
        return page ? page : placeholder(path);
    }
    // The placeholder page of a route without a page.
    static QWidget *placeholder(const QString &path);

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

    // What stands around the sign-in entry (the root without a session, and the sign-in
    // route); without one the sign-in page is shown alone.
    void setSignInWrapper(SignInWrapper wrapper) { _signInWrapper = std::move(wrapper); }
    QWidget *wrapSignIn(QWidget *signIn) const;

    // The container's registry, registered on first use.
    static std::shared_ptr<PageRegistry> of(ServiceLocator &container);

private:
    std::map<AppRouteKind, RouteFactory> _routes;
    std::map<AppRouteKind, std::function<QWidget *(const std::any &)>> _factories;
    std::function<QWidget *(const std::any &)> _readyRoot;
    std::map<QString, std::function<QWidget *(const std::any &)>> _destinations;
    GuideHost _guideHost;
    SignInWrapper _signInWrapper;
};

} // namespace vevuvi
