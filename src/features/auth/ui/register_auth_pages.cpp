/*
 * Registers routes and page builders for sign-in, sign-up and password reset. A route call
 * collects the request's inputs and looks up the shared machine, then hands both to the registry,
 * which matches them with the builder registered for that route kind and input type. Each builder
 * wraps the machine in a host of its own, so pages share one state but not one host.
 */
#include "features/auth/ui/register_auth_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/auth/ui/auth_page_inputs.h"
#include "features/auth/ui/auth_state_host.h"
#include "features/auth/ui/login_page.h"
#include "features/auth/ui/signup_page.h"

namespace vevuvi {

namespace {

// The page owns the host that links it to the shared machine.
template <typename Page, typename... Args>
QWidget *overMachine(const std::shared_ptr<AuthBloc> &auth, Args &&...args)
{
    // Null here means the route has no page to offer, so no host or page is allocated.
    if (!auth)
        return nullptr;
    // The host has to exist first because the page constructors read its state. It is parented
    // afterwards, so the page deletes it in its base class destructor, after its own members are
    // gone.
    auto *host = new AuthBlocHost(auth);
    auto *page = new Page(host, std::forward<Args>(args)...);
    host->setParent(page);
    return page;
}

// The shared sign-in machine, null without a source.
std::shared_ptr<AuthBloc> signInMachine(ServiceLocator &container)
{
    // Looked up on each request and not at registration, so a source registered later is still
    // found. A source whose getter is empty counts as no machine.
    const std::shared_ptr<SignInMachineSource> source = registeredOrNull<SignInMachineSource>(container);
    return source && source->get ? source->get() : nullptr;
}

} // namespace

void registerAuthPages(ServiceLocator &container, PageRegistry &registry)
{
    // The route callbacks keep these raw pointers, so the container and the registry must outlive
    // the registered routes.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::login, [c, r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::login, LoginEntryInputs{request.context, signInMachine(*c)}, request.path);
    });
    // Both kinds take the same inputs, so one loop serves them; kind is captured by value because
    // the loop variable is gone when the route runs.
    for (const AppRouteKind kind : {AppRouteKind::signup, AppRouteKind::resetPassword}) {
        registry.registerRoute(kind, [c, r, kind](const PageRequest &request) {
            const BackablePageInputs inputs{request.context, RouteMoves{request.context.navigation}.pops(),
                                            signInMachine(*c)};
            return r->pageOr(kind, inputs, request.path);
        });
    }
    registry.registerPage<LoginEntryInputs>(
        AppRouteKind::login, [](const LoginEntryInputs &inputs) { return overMachine<LoginPage>(inputs.auth); });
    registry.registerPage<BackablePageInputs>(AppRouteKind::signup, [](const BackablePageInputs &inputs) {
        // The back action serves as the "already have an account" action; an empty one is replaced
        // by a no-op.
        return overMachine<SignupPage>(
            inputs.auth, inputs.onBack ? inputs.onBack : [] {});
    });
    registry.registerPage<BackablePageInputs>(AppRouteKind::resetPassword, [](const BackablePageInputs &inputs) {
        // Here the back action runs once the machine reports a finished reset.
        return overMachine<ResetPasswordPage>(
            inputs.auth, inputs.onBack ? inputs.onBack : [] {});
    });
}

} // namespace vevuvi
