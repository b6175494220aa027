/*
 * Checks the arithmetic of a Saturday-first week and the two widgets that show it. The navigator
 * works out its own seven days and counts the habits due on each, then reports clicks to its owner
 * without choosing a day itself; the day card splits one day's habits into pending and done by
 * their completions. The card gets the current day as an input, so its titles don't depend on the
 * clock. Reduced motion is process-wide, so the navigator test turns it off again at its end.
 */
#include "features/habit_tracker/ui/widgets/habit_week_view.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/habit_tracker/habit_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::habitFields;

// back is how many days day lies after its Saturday, from 0 on the Saturday itself to 6 on the
// Friday.
struct StartCase {
    HabitDay day;
    int back;
};

class HabitWeekStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(HabitWeekStartTest, GoesBackToSaturday)
{
    const StartCase c = GetParam();
    EXPECT_EQ(HabitWeek::startOf(c.day), c.day.plusDays(-c.back));
    EXPECT_EQ(HabitWeek::startOf(c.day).weekday(), 6);
}

// 2025-06-14 is a Saturday.
INSTANTIATE_TEST_SUITE_P(Days, HabitWeekStartTest,
                         ::testing::Values(StartCase{{2025, 6, 14}, 0}, StartCase{{2025, 6, 15}, 1},
                                           StartCase{{2025, 6, 17}, 3}, StartCase{{2025, 6, 20}, 6}));

TEST(HabitWeek, DaysStepByCalendarDays_AcrossTheEndOfSummerTime)
{
    // Tehran's clocks went back at the end of 2021-09-21; that week has a 25-hour day.
    const QList<HabitDay> days = HabitWeek::daysOf(HabitDay{2021, 9, 18});
    ASSERT_EQ(days.size(), 7);
    // 18 + i ends at 24, inside September, so the plain sum is a valid date. Adding 24 hours to
    // midnight of the 21st would give 23:00 on that same day and repeat it, which is why days are
    // stepped by date.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(days[i], (HabitDay{2021, 9, 18 + i}));
    EXPECT_EQ(HabitWeek::dayKey(HabitDay{2025, 6, 5}), u"2025-6-5"_s);
    EXPECT_EQ(HabitWeek::weekdayInitial(6), u"ش"_s);
    EXPECT_EQ(HabitWeek::weekdayInitial(5), u"ج"_s);
}

TEST(HabitWeekNavigator, SaturdayFirstDotsAtMostThreeAndCallbacks)
{
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(true);
    QList<Habit> habits;
    for (int i = 0; i < 5; ++i)
        habits.append(Habit(habitFields(u"h%1"_s.arg(i), u"عادت %1"_s.arg(i))));
    // One more habit only on Mondays.
    HabitFields monday = habitFields(u"m"_s, u"دوشنبه‌ها"_s);
    monday.schedule = testing::weekly({1});
    QList<Habit> withMonday = habits;
    withMonday.append(Habit(monday));
    int previous = 0;
    int next = 0;
    QList<HabitDay> selected;
    HabitWeekNavigator nav({HabitDay{2025, 6, 15},
                            HabitDay{2025, 6, 15},
                            HabitDay{2025, 6, 15},
                            withMonday,
                            {},
                            [&] { ++previous; },
                            [&] { ++next; },
                            [&](HabitDay d) { selected << d; }});
    ASSERT_EQ(nav.dayCells().size(), 7);
    EXPECT_EQ(nav.dayCells().front()->day(), (HabitDay{2025, 6, 14}));
    EXPECT_EQ(nav.dayCells().back()->day(), (HabitDay{2025, 6, 20}));
    EXPECT_EQ(nav.dayCells()[1]->dueCount(), 5);
    // Dots stop at three while the due count stays exact, so the accessible name can still give
    // all five.
    EXPECT_EQ(nav.dayCells()[1]->dotCount(), 3);
    EXPECT_TRUE(nav.dayCells()[1]->isSelected());
    // Monday the 16th adds the habit due only then: 5 + 1 = 6.
    EXPECT_EQ(nav.dayCells()[2]->dueCount(), 6);
    // 15 June 2025 is 25 Khordad 1404.
    EXPECT_PERSIAN_EQ(nav.dayCells()[1]->accessibleName(), u"ی ۲۵، ۵ عادت"_s);
    EXPECT_PERSIAN_EQ(nav.previousButton()->toolTip(), u"هفته قبل"_s);
    nav.previousButton()->click();
    nav.nextButton()->click();
    nav.dayCells()[1]->click();
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(selected, (QList<HabitDay>{HabitDay{2025, 6, 15}}));
    // A click does not flip the cell by itself: the owner selects.
    EXPECT_TRUE(nav.dayCells()[1]->isChecked());
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST(HabitDayCard, EmptyDayHasTheMessage_OtherwisePendingAndDoneLists)
{
    // The second day is today: the 16th is one day past the 15th and is titled tomorrow, while the
    // 17th, two days on, gets its weekday name.
    HabitDayCard empty({HabitDay{2025, 6, 16}, HabitDay{2025, 6, 15}, false, {}, {}, {}});
    ASSERT_NE(empty.emptyList(), nullptr);
    EXPECT_PERSIAN_EQ(empty.emptyList()->emptyText()->text(),
                      u"برای این روز عادتی برنامه‌ریزی نشده است."_s);
    EXPECT_PERSIAN_EQ(empty.header()->titleText()->text(), u"فردا"_s);
    EXPECT_PERSIAN_EQ(empty.header()->countText()->text(), u"۰ عادت"_s);

    const QList<Habit> habits{Habit(habitFields(u"a"_s, u"الف"_s)), Habit(habitFields(u"b"_s, u"ب"_s))};
    // Only b has a completion, so it goes to the done list and a stays pending.
    const QList<HabitCompletion> done{testing::completion(u"c"_s, u"b"_s, DateTime::local(2025, 6, 17), 1)};
    HabitDayCard card({HabitDay{2025, 6, 17}, HabitDay{2025, 6, 15}, true, habits, done, {}});
    EXPECT_PERSIAN_EQ(card.header()->titleText()->text(), u"سه‌شنبه"_s);
    ASSERT_NE(card.pendingList(), nullptr);
    ASSERT_NE(card.doneList(), nullptr);
    EXPECT_EQ(card.pendingList()->inputs().habits.size(), 1);
    EXPECT_EQ(card.doneList()->inputs().habits.front().id(), u"b"_s);
}

} // namespace
} // namespace vevuvi
