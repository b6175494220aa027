#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The partner side of the goal list.
class GoalPartnerCubitPort : public LoadingCubitPort {};

// Which goals and milestones the account's items point at, kept current once started.
class GoalReferenceCubitPort : public StateMachineBase {
public:
    virtual void start() = 0;
};

// Knows no references: every lookup finds none.
class EmptyGoalReferenceCubit final : public GoalReferenceCubitPort {
public:
    void start() override {}
};

} // namespace vevuvi
