/*
 * Registers the builders of the login, sign-up and password-reset pages. Each builder takes the
 * shared machine from the route inputs, wraps it in a new host and hands that host to the new
 * page; without a machine it returns null.
 */
#include "features/auth/presentation/widgets/auth_pages.h"

#include "app/router/page_registry.h"
#include "app/router/route_inputs.h"
#include "features/auth/presentation/widgets/auth_state_host.h"
#include "features/auth/presentation/widgets/login_page.h"
#include "features/auth/presentation/widgets/signup_page.h"

namespace vevuvi {

namespace {

// The page owns the host that links it to the shared machine.
template <typename Page, typename... Args>
QWidget *overMachine(const std::shared_ptr<AuthBloc> &auth, Args &&...args)
{
    if (!auth)
        return nullptr;
    auto *host = new AuthBlocHost(auth);
    auto *page = new Page(host, std::forward<Args>(args)...);
    // The page's constructor needs the host, so the host is made first without a parent. From here
    // on Qt deletes it with the page.
    host->setParent(page);
    return page;
}

} // namespace

void registerAuthPages(ServiceLocator &, PageRegistry &registry)
{
    registry.registerPage<LoginEntryInputs>(
        AppRouteKind::login, [](const LoginEntryInputs &inputs) { return overMachine<LoginPage>(inputs.auth); });
    registry.registerPage<BackablePageInputs>(AppRouteKind::signup, [](const BackablePageInputs &inputs) {
        // A missing onBack is replaced by an action that does nothing, so the page receives
        // something callable either way.
        return overMachine<SignupPage>(
            inputs.auth, inputs.onBack ? inputs.onBack : [] {});
    });
    registry.registerPage<BackablePageInputs>(AppRouteKind::resetPassword, [](const BackablePageInputs &inputs) {
        return overMachine<ResetPasswordPage>(
            inputs.auth, inputs.onBack ? inputs.onBack : [] {});
    });
}

} // namespace vevuvi
