#pragma once

namespace vevuvi {

struct AccountAvatarUploadResult {
    bool avatarPresent = false;
    // An earlier avatar was replaced.
    bool replaced = false;
};

struct AccountAvatarDeleteResult {
    bool avatarPresent = false;
};

} // namespace vevuvi
