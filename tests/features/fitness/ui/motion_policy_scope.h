#pragma once

#include "core/design_system/motion/app_motion_policy.h"

namespace vevuvi::testing {

// One-shot motion allowed (or reduced) for a scope, whatever the machine's window state;
// the application's own state is followed again afterwards.
class MotionPolicyScope {
public:
    explicit MotionPolicyScope(bool reduce)
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(reduce);
    }
    ~MotionPolicyScope()
    {
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
    }
    MotionPolicyScope(const MotionPolicyScope &) = delete;
    MotionPolicyScope &operator=(const MotionPolicyScope &) = delete;
};

} // namespace vevuvi::testing
