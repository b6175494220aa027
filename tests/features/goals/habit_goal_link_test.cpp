/*
 * Checks linking a habit to a goal and releasing it, with the links held in a map in memory. The
 * unlinking use case gets that map and a fake clock but no goals, so it decides from the habit's
 * own link: it clears the link, leaves it alone or refuses. Tests fill the map directly, which
 * keeps `writes` for the use case.
 */
#include "features/goals/domain/habit_goal_links.h"
#include "features/goals/domain/link_habit_to_goal.h"
#include "features/goals/domain/unlink_habit_from_goal.h"

#include "core/errors/app_exception.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Habit links in memory, recording each write.
class MemoryHabitLinks final : public HabitGoalLinks {
public:
    QHash<QString, HabitGoalLink> links;
    QStringList writes;
    QCoro::Task<std::optional<HabitGoalLink>> linkOf(QString habitId) override
    {
        // An unknown habit gives nullopt, unlike a known one whose link is empty; unlinking
        // reports only the first as not found.
        if (!links.contains(habitId))
            co_return std::nullopt;
        co_return links.value(habitId);
    }
    QCoro::Task<void> storeLink(QString habitId, HabitGoalLink link, DateTime) override
    {
        writes << habitId;
        links.insert(habitId, link);
        co_return;
    }
};

class HabitGoalLinkTest : public ::testing::Test {
protected:
    template <typename F>
    static QString failure(F &&call)
    {
        try {
            call();
        } catch (const AppException &e) {
            return e.message();
        }
        // Marks a call without an AppException, so success can be compared like a message.
        return u"succeeded"_s;
    }
    // Must stay above `unlink`, whose initialiser takes this pointer; both then work on the same
    // map.
    std::shared_ptr<MemoryHabitLinks> links = std::make_shared<MemoryHabitLinks>();
    UnlinkHabitFromGoal unlink{links, std::make_shared<testing::FakeClockService>()};
};

TEST_F(HabitGoalLinkTest, Link_FindsNoGoal)
{
    EXPECT_PERSIAN_EQ(failure([] { wait(LinkHabitToGoal().call(u"g"_s, u"h"_s, std::nullopt)); }), u"هدف پیدا نشد."_s);
}

TEST_F(HabitGoalLinkTest, Unlink_ClearsItsOwnGoal_WithoutReadingAnyGoal)
{
    links->links.insert(u"h"_s, {.goalId = u"g"_s, .milestoneId = u"m"_s});
    // The goal id is trimmed before it is compared, and the milestone is cleared together with the
    // goal.
    wait(unlink.call(u" g "_s, u"h"_s));
    EXPECT_EQ(links->writes, QStringList{u"h"_s});
    EXPECT_FALSE(links->links.value(u"h"_s).goalId.has_value());
    EXPECT_FALSE(links->links.value(u"h"_s).milestoneId.has_value());
}

TEST_F(HabitGoalLinkTest, Unlink_RefusesWhatItCannotTakeOff)
{
    links->links.insert(u"free"_s, {});
    links->links.insert(u"other"_s, {.goalId = u"b"_s});
    // A habit without a goal has nothing to release, so the call succeeds without a write, even
    // for an unknown goal id.
    EXPECT_EQ(failure([&] { wait(unlink.call(u"unknown-goal"_s, u"free"_s)); }), u"succeeded"_s);
    EXPECT_PERSIAN_EQ(failure([&] { wait(unlink.call(u"a"_s, u"other"_s)); }), u"این عادت به هدف دیگری متصل است."_s);
    EXPECT_PERSIAN_EQ(failure([&] { wait(unlink.call(u"a"_s, u"missing"_s)); }), u"عادت پیدا نشد."_s);
    EXPECT_TRUE(links->writes.isEmpty());
}

} // namespace
} // namespace vevuvi
