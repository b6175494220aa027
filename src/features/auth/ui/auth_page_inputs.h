#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <functional>
#include <memory>

namespace vevuvi {

class AuthBloc;

// The application's one sign-in machine: made and started on first use by the shell's root
// view, which owns it; the sign-in pages share it. Registered in the container by the root view.
struct SignInMachineSource {
    std::function<std::shared_ptr<AuthBloc>()> get;
};

// The login entry: the product introduction once, then the login page.
struct LoginEntryInputs {
    PageContext context;
    // The shared sign-in machine; null without a source.
    std::shared_ptr<AuthBloc> auth;
};

// Sign-up and password reset: their back action pops the current route.
struct BackablePageInputs {
    PageContext context;
    OpenAction onBack;
    std::shared_ptr<AuthBloc> auth;
};

} // namespace vevuvi
