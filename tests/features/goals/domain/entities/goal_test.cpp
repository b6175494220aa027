/*
 * Pins down the rules a goal and its parts enforce when they are built, together with the number
 * formatting used for them. Most tests fill a GoalFields with valid defaults, change one thing and
 * call Goal::create, which either normalises the input (sorting, dropping duplicates) or throws an
 * ArgumentError. The error's name or message is compared, so that a refusal for some other reason
 * does not pass. Milestones, reviews and progress entries check their own values in their
 * constructors, before a goal sees them.
 */
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/services/goal_number_text.h"

#include "features/goals/goal_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::argumentError;
using testing::goalFields;
using testing::milestone;

TEST(GoalTest, Weekdays_EmptyOrOutsideTheWeek_AreRefusedByName_AndAllSevenByDefault)
{
    // Days count from 1 to 7. In the second list the 3 is valid and the 0 is not, so a single bad
    // day is enough to refuse the whole list.
    for (const QList<int> &days : {QList<int>{}, QList<int>{0, 3}}) {
        GoalFields f = goalFields();
        f.activeWeekdays = days;
        EXPECT_EQ(argumentError([&] { Goal::create(f); }).name(), u"activeWeekdays"_s);
    }
    EXPECT_EQ(Goal::create(goalFields()).activeWeekdays(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Both limits belong to the range: 5 and 720 are accepted, 4 and 721 refused.
TEST(GoalTest, SessionMinutes_FiveToSevenHundredTwenty)
{
    for (int minutes : {5, 720}) {
        GoalFields f = goalFields();
        f.preferredSessionMinutes = minutes;
        EXPECT_EQ(Goal::create(f).preferredSessionMinutes(), minutes);
    }
    for (int minutes : {4, 721}) {
        GoalFields f = goalFields();
        f.preferredSessionMinutes = minutes;
        EXPECT_EQ(argumentError([&] { Goal::create(f); }).name(), u"preferredSessionMinutes"_s);
    }
}

TEST(GoalTest, MilestoneWeights_MayExceedAHundredOnlyByTheTolerance)
{
    GoalFields f = goalFields();
    // The sum is 100.0000005, which is over 100 by no more than a rounding error and so passes.
    // With 40.01 it is 100.01 and is refused.
    f.milestones = {milestone(u"a"_s, 60), milestone(u"b"_s, 40.0000005)};
    EXPECT_EQ(Goal::create(f).milestones().size(), 2);
    f.milestones = {milestone(u"a"_s, 60), milestone(u"b"_s, 40.01)};
    const ArgumentError error = argumentError([&] { Goal::create(f); });
    EXPECT_EQ(error.name(), u"milestoneWeights"_s);
    EXPECT_EQ(error.message(), u"Milestone weights cannot exceed 100 percent."_s);
    // The weights add up to 20 here, so the repeated id is the one thing left to refuse.
    f.milestones = {milestone(u"a"_s, 10), milestone(u"a"_s, 10)};
    EXPECT_EQ(argumentError([&] { Goal::create(f); }).message(), u"Duplicate milestone id: a."_s);
}

// A completion time outweighs the status and progress given with it: inProgress at 0.3 becomes
// completed at 1.0. It works from the status as well, so a completed milestone cannot report
// partial progress.
TEST(GoalTest, Milestone_ACompletionTimeOrCompletedStatus_MeansCompletedAtFullProgress)
{
    const Milestone timed({.id = u"m"_s,
                           .title = u"T"_s,
                           .status = MilestoneStatus::inProgress,
                           .progress = 0.3,
                           .completedAt = DateTime::utc(2024, 3, 2),
                           .linkedTaskIds = {u"a"_s, u"b"_s, u"a"_s}});
    EXPECT_EQ(timed.status(), MilestoneStatus::completed);
    EXPECT_EQ(timed.progress(), 1.0);
    EXPECT_EQ(timed.linkedTaskIds(), (QStringList{u"a"_s, u"b"_s}));
    const Milestone flagged({.id = u"m"_s, .title = u"T"_s, .status = MilestoneStatus::completed, .progress = 0.3});
    EXPECT_EQ(flagged.progress(), 1.0);
    // The milestone refuses a weight above 100 by itself, without being part of a goal.
    EXPECT_EQ(argumentError([] { Milestone({.id = u"m"_s, .title = u"T"_s, .weight = 101}); }).name(), u"weight"_s);
}

TEST(GoalTest, WeeklyReviews_TwoOnOneCalendarDay_AreRefused)
{
    const auto review = [](const QString &id, int hour) {
        // Local times, 8:00 and 20:00 on 4 March, so the two reviews differ in instant but share a
        // calendar day. Comparing weekStart by exact time would let both in.
        const DateTime start = DateTime::local(2024, 3, 4, hour);
        return GoalWeeklyReview({.id = id,
                                 .goalId = u"g1"_s,
                                 .weekStart = start,
                                 .weekEnd = start.add(std::chrono::hours(24 * 6)),
                                 .reviewedAt = start});
    };
    GoalFields f = goalFields();
    f.weeklyReviews = {review(u"r1"_s, 8), review(u"r2"_s, 20)};
    EXPECT_EQ(argumentError([&] { Goal::create(f); }).message(), u"Only one weekly review is allowed per week."_s);
}

TEST(GoalTest, Lists_AreSortedByTime_AndSetsKeepTheirFirstOccurrence)
{
    GoalFields f = goalFields();
    const auto entry = [](const QString &id, int day) {
        return GoalProgressEntry({.id = id,
                                  .recordedAt = DateTime::utc(2024, 3, day),
                                  .createdAt = DateTime::utc(2024, 3, day),
                                  .note = u"n"_s});
    };
    // Given in the wrong order on purpose: day 9 before day 2.
    f.progressEntries = {entry(u"late"_s, 9), entry(u"early"_s, 2)};
    f.tags = {u"x"_s, u"y"_s, u"x"_s};
    f.successCriteria = {GoalSuccessCriterion::manual, GoalSuccessCriterion::manual};
    const Goal goal = Goal::create(f);
    EXPECT_EQ(goal.progressEntries().first().id(), u"early"_s);
    EXPECT_EQ(goal.tags(), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_EQ(goal.successCriteria().size(), 1);
    // A note of blanks counts as no note, which leaves the entry with no content at all.
    EXPECT_EQ(argumentError([] { GoalProgressEntry({.id = u"e"_s, .note = u"  "_s}); }).message(),
              u"A progress entry must contain a value, ratio or note."_s);
}

TEST(GoalTest, CopyWith_ClearsAnOptionalOnlyWhenToldTo_AndEqualityIsIdAndRevision)
{
    GoalFields f = goalFields();
    f.startDate = DateTime::utc(2024, 3, 1);
    f.targetDate = DateTime::utc(2024, 3, 1);
    const Goal goal = Goal::create(f);
    EXPECT_TRUE(goal.copyWith({.title = u"Other"_s}).targetDate().has_value());
    // A field not mentioned in the patch keeps its value, as the target date did above; assigning
    // nullopt is what clears it.
    GoalPatch clear;
    clear.targetDate = std::nullopt;
    EXPECT_FALSE(goal.copyWith(clear).targetDate().has_value());
    // The titles differ, but id and revision are the same, so the goals are equal. Code that needs
    // to notice changed content cannot rely on == unless the revision was raised too.
    EXPECT_EQ(goal.copyWith({.title = u"Other"_s}), goal);
    EXPECT_NE(goal.copyWith({.revision = 2}), goal);
}

// Unknown text gives a fallback instead of an error: "Paused" with a capital is not recognised and
// becomes active, and an empty type becomes milestoneBased. The Try variant returns nullopt
// instead. The status parser also trims and takes "stopped" for paused, whereas the change type
// parser answers " paused" with edited.
TEST(GoalTest, NameParsers_TrimAndCompareCaseSensitively)
{
    EXPECT_EQ(goalStatusFromName(u" stopped "_s), GoalStatus::paused);
    EXPECT_EQ(goalStatusFromName(u"Paused"_s), GoalStatus::active);
    EXPECT_EQ(goalTypeFromName(u""_s), GoalType::milestoneBased);
    EXPECT_EQ(goalSuccessCriterionTryFromName(u"whatever"_s), std::nullopt);
    EXPECT_EQ(goalChangeTypeFromName(u" paused"_s), GoalChangeType::edited);
    EXPECT_EQ(enumText(u"GoalStatus"_s, GoalStatus::draft), u"GoalStatus.draft"_s);
}

TEST(GoalTest, ResultPercentage_RoundsHalfAwayFromZero)
{
    // 0.125 is exact in binary, so this is a true half: 12.5 percent becomes 13, where rounding to
    // even would give 12. An entry with a plain value and no ratio has no percentage.
    const GoalProgressEntry entry({.id = u"e"_s, .resultRatio = 0.125});
    EXPECT_EQ(entry.resultPercentage(), 13);
    EXPECT_EQ(GoalProgressEntry({.id = u"e"_s, .numericValue = 3.0}).resultPercentage(), std::nullopt);
}

TEST(GoalNumberTextTest, PercentValuesAndMetadata)
{
    EXPECT_EQ(goalPercent(0.125), 13);
    // Ratios outside 0 to 1 are clamped, so 1.7 shows as 100 and -0.2 as 0.
    EXPECT_EQ(goalPercent(1.7), 100);
    EXPECT_EQ(goalPercent(-0.2), 0);
    // Display text uses Persian digits and decimal sign, drops the fraction of whole numbers and
    // rounds to two places, so 0.125 reads as 0.13. Metadata numbers keep Latin digits and write a
    // whole number with ".0".
    EXPECT_EQ(goalValueText(12.0), u"۱۲"_s);
    EXPECT_EQ(goalValueText(12.5), u"۱۲٫۵"_s);
    EXPECT_EQ(goalValueText(0.125), u"۰٫۱۳"_s);
    EXPECT_EQ(goalMetadataNumber(42.0), u"42.0"_s);
    EXPECT_EQ(goalMetadataNumber(0.25), u"0.25"_s);
}

} // namespace
} // namespace vevuvi
