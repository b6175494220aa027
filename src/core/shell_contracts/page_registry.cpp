/*
 * Finds the builder registered for a kind or destination id and calls it, giving null when there
 * is none so that the caller can fall back. The two wrappers hand back the page itself instead, so
 * a missing wrapper, or one that returns null, leaves the page bare.
 */
#include "core/shell_contracts/page_registry.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/router_pages.h"

namespace vevuvi {

QWidget *PageRegistry::build(AppRouteKind kind, const std::any &inputs) const
{
    const auto it = _factories.find(kind);
    return it == _factories.end() ? nullptr : it->second(inputs);
}

QWidget *PageRegistry::buildRoute(const PageRequest &request) const
{
    const auto it = _routes.find(request.match.kind);
    return it == _routes.end() ? nullptr : it->second(request);
}

QWidget *PageRegistry::placeholder(const QString &path)
{
    return new PlaceholderPage(path);
}

QWidget *PageRegistry::buildShellDestination(const QString &destinationId, const std::any &inputs) const
{
    const auto it = _destinations.find(destinationId);
    return it == _destinations.end() ? nullptr : it->second(inputs);
}

QWidget *PageRegistry::wrapInGuide(QWidget *child, const FeatureGuideRequest &request) const
{
    if (!_guideHost)
        return child;
    QWidget *host = _guideHost(child, request);
    // A host that returns null must leave the child alive, since the child is then what gets
    // shown.
    return host ? host : child;
}

QWidget *PageRegistry::wrapSignIn(QWidget *signIn) const
{
    if (!_signInWrapper || !signIn)
        return signIn;
    QWidget *wrapped = _signInWrapper(signIn);
    return wrapped ? wrapped : signIn;
}

// Registers on the first call only, so routes added by one caller are there for later callers with
// the same container.
std::shared_ptr<PageRegistry> PageRegistry::of(ServiceLocator &container)
{
    if (!container.isRegistered<PageRegistry>())
        container.registerSingleton(std::make_shared<PageRegistry>());
    return container.get<PageRegistry>();
}

} // namespace vevuvi
