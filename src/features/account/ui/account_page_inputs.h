#pragma once

#include "core/shell_contracts/page_context.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/account/presentation/account_bloc_port.h"

#include <memory>

namespace vevuvi {

// The profile forms (completion and settings).
struct AccountPageInputs {
    PageContext context;
    std::shared_ptr<AccountBlocPort> account;
    // Only the profile settings get one.
    std::shared_ptr<AccountAvatarCubitPort> avatar;
};

} // namespace vevuvi
