/*
 * Checks the goal feature where no goals exist: the empty repository lists none, and linking or
 * unlinking a task ends in a not-found error.
 */
#include "features/goals/domain/goal_repository.h"
#include "features/goals/domain/link_task_to_goal.h"
#include "features/goals/domain/unlink_task_from_goal.h"

#include "core/errors/app_exception.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

TEST(GoalsWithoutGoals, NoGoalsAndEveryLinkFindsNoGoal)
{
    EXPECT_TRUE(wait(EmptyGoalRepository().getGoals(true)).isEmpty());
    // Each call passed in waits for its coroutine, so the error surfaces inside this try block. A
    // call that returns normally is reported as a failure.
    const auto expectNoGoal = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const NotFoundException &error) {
            EXPECT_PERSIAN_EQ(error.message(), u"هدف پیدا نشد."_s);
            EXPECT_EQ(error.code(), u"not_found"_s);
        }
    };
    expectNoGoal([] { wait(LinkTaskToGoal().call(u"g"_s, u"m"_s, u"t"_s)); });
    expectNoGoal([] { wait(UnlinkTaskFromGoal().call(u"g"_s, u"t"_s)); });
}

} // namespace
} // namespace vevuvi
