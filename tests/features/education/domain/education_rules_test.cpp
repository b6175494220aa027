// The spaced review and the study days of a plan, over calendar days of the local zone.
#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/education_study_plan_scheduler.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// Mastery 1 to 5 moves the review 1, 2, 4, 7 or 14 calendar days ahead, and the time of day of the
// start does not matter: 23:30 on 3 March with mastery 4 gives 10 March at 09:00. Mastery 0, 6 or
// none gives no review.
TEST(EducationReviewPolicyTest, MasteryGivesTheReviewDayAtNineLocal)
{
    struct Case {
        DateTime from;
        std::optional<int> mastery;
        std::optional<DateTime> review;
    };
    // 2026-03-03 is a Tuesday.
    const Case cases[] = {
        {DateTime::local(2026, 3, 3, 23, 30), 4, DateTime::local(2026, 3, 10, 9)},
        {DateTime::local(2026, 3, 3, 20, 15), 3, DateTime::local(2026, 3, 7, 9)},
        {DateTime::local(2026, 3, 3, 0, 5), 1, DateTime::local(2026, 3, 4, 9)},
        {DateTime::local(2026, 3, 3, 12), 2, DateTime::local(2026, 3, 5, 9)},
        {DateTime::local(2026, 3, 20, 12), 5, DateTime::local(2026, 4, 3, 9)},
        // Across the northern spring clock change and the Tehran September one: still 09:00.
        {DateTime::local(2026, 3, 25, 18), 4, DateTime::local(2026, 4, 1, 9)},
        {DateTime::local(2021, 9, 15, 18), 5, DateTime::local(2021, 9, 29, 9)},
        {DateTime::local(2026, 3, 3, 12), 0, std::nullopt},
        {DateTime::local(2026, 3, 3, 12), 6, std::nullopt},
        {DateTime::local(2026, 3, 3, 12), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        // The start is passed in UTC, so the day must be counted after converting to local time.
        // In a zone ahead of UTC, 00:05 on 3 March is still 2 March in UTC.
        const std::optional<DateTime> review = EducationReviewPolicy::nextReviewAt(c.from.toUtc(), c.mastery);
        // Once both sides agree on having a value, an empty review ends the case and the
        // dereferences below are valid.
        ASSERT_EQ(review.has_value(), c.review.has_value()) << c.from.toString().toStdString();
        if (!review)
            continue;
        EXPECT_TRUE(review->isUtc());
        // The result is in UTC and the expected value is local, so the two are compared as
        // moments.
        EXPECT_TRUE(review->isAtSameMomentAs(*c.review)) << review->toLocal().toString().toStdString();
        EXPECT_EQ(review->toLocal().hour(), 9);
    }
}

// The due time itself counts as due, while one minute earlier does not. A completion ends the
// review even when it lies before the due time, and without a review time nothing is due.
TEST(EducationReviewPolicyTest, AReviewIsDueFromItsTimeUntilCompleted)
{
    const DateTime due = DateTime::local(2026, 3, 10, 9).toUtc();
    EXPECT_TRUE(EducationReviewPolicy::isDue(due, std::nullopt, DateTime::local(2026, 3, 10, 9)));
    EXPECT_FALSE(EducationReviewPolicy::isDue(due, std::nullopt, DateTime::local(2026, 3, 10, 8, 59)));
    EXPECT_FALSE(EducationReviewPolicy::isDue(due, DateTime::local(2026, 3, 1), DateTime::local(2026, 4, 1)));
    EXPECT_FALSE(EducationReviewPolicy::isDue(std::nullopt, std::nullopt, DateTime::local(2026, 4, 1)));
}

TEST(EducationStudyPlanSchedulerTest, StudyDaysRunOnCalendarDaysUpToTheLastDay)
{
    // 2026-03-07 is a Saturday.
    const DateTime saturday = DateTime::local(2026, 3, 7, 21, 45);
    struct Case {
        DateTime start;
        DateTime target;
        QList<int> weekdays;
        bool hasTarget;
        QList<DateTime> dates;
    };
    // Weekdays run from 1 for Monday to 7 for Sunday, so {6, 1} picks Saturdays and Mondays. Times
    // of day are ignored: the start at 21:45 still yields 7 March, and a target at 08:00 still
    // includes 21 March. With hasTarget set, the target day is left out, so the same plan ends on
    // 16 March. A target on the start day then leaves no dates, as does a target before the start.
    const Case cases[] = {
        {saturday,
         DateTime::local(2026, 3, 21, 8),
         {6, 1},
         false,
         {DateTime::local(2026, 3, 7), DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 14),
          DateTime::local(2026, 3, 16), DateTime::local(2026, 3, 21)}},
        {saturday,
         DateTime::local(2026, 3, 21, 8),
         {6, 1},
         true,
         {DateTime::local(2026, 3, 7), DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 14),
          DateTime::local(2026, 3, 16)}},
        {saturday,
         DateTime::local(2026, 3, 13),
         {6, 7},
         false,
         {DateTime::local(2026, 3, 7), DateTime::local(2026, 3, 8)}},
        {saturday, saturday, {6}, false, {DateTime::local(2026, 3, 7)}},
        {saturday, saturday, {6}, true, {}},
        {saturday, DateTime::local(2026, 3, 6), {1, 2, 3, 4, 5, 6, 7}, false, {}},
        // Over the Tehran September clock change every day stays a local midnight.
        {DateTime::local(2021, 9, 20),
         DateTime::local(2021, 9, 23),
         {1, 2, 3, 4},
         false,
         {DateTime::local(2021, 9, 20), DateTime::local(2021, 9, 21), DateTime::local(2021, 9, 22),
          DateTime::local(2021, 9, 23)}},
    };
    for (const Case &c : cases) {
        const QList<DateTime> dates =
            EducationStudyPlanScheduler::scheduledDates(c.start.toUtc(), c.target.toUtc(), c.weekdays, c.hasTarget);
        // Equal sizes must be established first, because the loop indexes both lists with the same
        // i.
        ASSERT_EQ(dates.size(), c.dates.size()) << c.target.toString().toStdString();
        for (qsizetype i = 0; i < dates.size(); ++i) {
            EXPECT_TRUE(dates[i].isAtSameMomentAs(c.dates[i])) << dates[i].toString().toStdString();
            EXPECT_EQ(dates[i].hour(), 0);
        }
    }

    // The span holds 731 days and every weekday is chosen, yet the list stops at 370 dates. Day
    // 370 of January rolls over to 5 January 2027, which is the last of those consecutive days.
    const QList<DateTime> twoYears = EducationStudyPlanScheduler::scheduledDates(
        DateTime::local(2026, 1, 1), DateTime::local(2028, 1, 1), {1, 2, 3, 4, 5, 6, 7}, false);
    EXPECT_EQ(twoYears.size(), 370);
    EXPECT_TRUE(twoYears.last().isAtSameMomentAs(DateTime::local(2026, 1, 370)));
}

TEST(EducationStudyPlanSchedulerTest, ProgressCountsSessionsAgainstTheDays)
{
    const QList<DateTime> dates{DateTime::local(2026, 3, 7), DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 14),
                                DateTime::local(2026, 3, 16)};
    struct Case {
        QList<DateTime> dates;
        qsizetype sessions;
        int completed;
        std::optional<DateTime> next;
        double ratio;
    };
    // Completed is the session count capped at the number of dates, so 6 sessions over 4 dates
    // give 4 and no next date. Otherwise the next date sits at the index of the completed count: 1
    // session points to dates[1] with a ratio of 1/4. An empty plan gives ratio 0 instead of
    // dividing by zero, even with 3 sessions.
    const Case cases[] = {
        {dates, 6, 4, std::nullopt, 1.0},
        {dates, 1, 1, dates[1], 0.25},
        {dates, 0, 0, dates[0], 0.0},
        {{}, 3, 0, std::nullopt, 0.0},
    };
    for (const Case &c : cases) {
        const EducationStudyPlanProgress progress = EducationStudyPlanScheduler::progress(c.dates, c.sessions);
        EXPECT_EQ(progress.scheduledCount, c.dates.size());
        EXPECT_EQ(progress.completedCount, c.completed);
        EXPECT_EQ(progress.nextDate, c.next);
        EXPECT_DOUBLE_EQ(progress.ratio(), c.ratio);
    }
}

} // namespace
} // namespace vevuvi
