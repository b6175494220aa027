/*
 * Checks the helpers that turn goal data into figures and Persian sentences: reading a typed
 * progress value, explaining a percent, weekly review bounds, completion and history texts, and
 * decoding a report from JSON. A typical test fills a GoalFields, makes a Goal from it and
 * compares the exact result. GoalProgress is filled by hand, not computed, so its counts need not
 * agree with the records in the goal. Dates are passed in, and no store or event loop is involved.
 */
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/presentation/details/goal_history_values.h"
#include "features/goals/presentation/details/goal_progress_draft.h"
#include "features/goals/presentation/details/goal_progress_explanation_texts.h"
#include "features/goals/presentation/details/goal_report_view.h"
#include "features/goals/presentation/details/goal_weekly_review_values.h"

#include "features/goals/goal_test_support.h"
#include "features/habit_tracker/habit_samples.h"
#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Makes an entry recorded at 09:00 on the given day of March 2024, so a higher day means a newer
// entry. Ratio and value are separate: an entry may hold a measured value and no percent.
GoalProgressEntry ratioEntry(const QString &id, int day, std::optional<double> ratio,
                             std::optional<double> value = std::nullopt, const QString &note = {})
{
    const DateTime at = DateTime::local(2024, 3, day, 9);
    return GoalProgressEntry(
        {.id = id, .recordedAt = at, .createdAt = at, .numericValue = value, .resultRatio = ratio, .note = note});
}

// The manual value field: what it keeps of typed text and what it reads.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    QString text;
    // Null when the text cannot be read as a number.
    std::optional<double> value;
};

class GoalProgressValueParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GoalProgressValueParseTest, ReadsCommaAsPointAndPersianDigitsWithoutExponent)
{
    EXPECT_EQ(goal_progress_input::parseValue(GetParam().text), GetParam().value);
}

// A comma is read as the decimal point, so "1,000" is 1.0. The Persian grouping sign is skipped
// and the Persian decimal sign is a point, so ۱٬۲۵۰٫۵ gives 1250.5. Text with a second point, an
// exponent or an inner minus is refused as a whole, not read up to the bad character.
INSTANTIATE_TEST_SUITE_P(
    Values, GoalProgressValueParseTest,
    ::testing::Values(ParseCase{"PersianWithComma", u"۱۲,۵"_s, 12.5}, ParseCase{"AsciiWithPoint", u"12.5"_s, 12.5},
                      ParseCase{"CommaIsNeverThousands", u"1,000"_s, 1.0}, ParseCase{"LeadingMinus", u"-3"_s, -3.0},
                      ParseCase{"TrailingPoint", u"2."_s, 2.0}, ParseCase{"NoLeadingZero", u".5"_s, 0.5},
                      ParseCase{"Trimmed", u"  7 "_s, 7.0}, ParseCase{"TwoPoints", u"1.2.3"_s, std::nullopt},
                      ParseCase{"Exponent", u"1e3"_s, std::nullopt}, ParseCase{"LonePoint", u"."_s, std::nullopt},
                      ParseCase{"MinusInside", u"1-2"_s, std::nullopt}, ParseCase{"PersianSeparator", u"۱۲٫۵"_s, 12.5},
                      ParseCase{"PersianGrouping", u"۱٬۲۵۰٫۵"_s, 1250.5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GoalProgressValueInput, FilterKeepsPersianSeparatorsAndAllThreeDigitSets)
{
    // The letters go, while digits, separators and the minus stay where they were. The filter does
    // not judge the number: what it keeps here has a minus in the middle, which parseValue would
    // refuse.
    EXPECT_EQ(goal_progress_input::filterValueText(u"۱\u066C۲\u066B۵ab٣-1,2."_s), u"۱\u066C۲\u066B۵٣-1,2."_s);
    // The field opens with the shown value and reads it back.
    EXPECT_EQ(goal_progress_input::parseValue(goal_progress_input::filterValueText(goalValueText(12.5))), 12.5);
    // Arabic-Indic digits are read as well, and the comma makes this 3.5.
    EXPECT_EQ(goal_progress_input::parseValue(goal_progress_input::filterValueText(u"٣,٥"_s)), 3.5);
}

TEST(GoalProgressValueInput, ErrorsNameEmptyThenUnreadableValues)
{
    // Spaces alone count as empty, so the user is asked for a value instead of being told that it
    // is invalid.
    EXPECT_PERSIAN_EQ(goal_progress_input::valueError(u"   "_s).value_or(QString()), u"مقدار فعلی را وارد کن."_s);
    EXPECT_PERSIAN_EQ(goal_progress_input::valueError(u"1.2.3"_s).value_or(QString()), u"مقدار معتبر وارد کن."_s);
    // Null means that the text is acceptable.
    EXPECT_EQ(goal_progress_input::valueError(u"۱۲,۵"_s), std::nullopt);
}

TEST(GoalProgressValueInput, LatestManualPercentTakesNewestRatioElseByStatus)
{
    GoalFields f = testing::goalFields();
    f.successCriteria = {GoalSuccessCriterion::manual};
    // e2 is newer but has no ratio, so it is passed over and the 0.7 of e1 gives 70.
    f.progressEntries = {ratioEntry(u"e1"_s, 1, 0.7), ratioEntry(u"e2"_s, 2, std::nullopt, 5.0)};
    EXPECT_EQ(goal_progress_input::latestManualPercent(Goal::create(f)), 70);
    f.progressEntries = {};
    EXPECT_EQ(goal_progress_input::latestManualPercent(Goal::create(f)), 0);
    // With no entries left to read, the status decides: completed gives 100, where the default
    // status gave 0 just above.
    f.status = GoalStatus::completed;
    EXPECT_EQ(goal_progress_input::latestManualPercent(Goal::create(f)), 100);
}

TEST(GoalProgressValueInput, FiguresLineWritesMissingTargetAsZeroAndTrimmedUnit)
{
    GoalFields f = testing::goalFields();
    f.type = GoalType::numeric;
    f.successCriteria = {GoalSuccessCriterion::numericTarget};
    // No target is set, so the line shows it as ۰. The unit loses its outer spaces and appears
    // once, after the last figure.
    f.currentValue = 2.5;
    f.unit = u"  km "_s;
    EXPECT_PERSIAN_EQ(goal_progress_input::valueFiguresLine(Goal::create(f)),
                      u"شروع: ۰  •  فعلی: ۲٫۵  •  مقصد: ۰ km"_s);
}

// The explanation sentences.
TEST(GoalProgressExplanationTexts, NumericDetailWritesEachFigureWithTrimmedUnit)
{
    GoalFields f = testing::goalFields();
    f.type = GoalType::numeric;
    f.successCriteria = {GoalSuccessCriterion::numericTarget};
    f.currentValue = 12.5;
    f.targetValue = 20;
    f.unit = u"  km "_s;
    // The progress passed in is empty because this criterion takes its figures from the goal
    // itself. Here the unit follows each of the three.
    const QString detail =
        goal_explanation::criterionDetail(Goal::create(f), GoalProgress{}, GoalSuccessCriterion::numericTarget);
    EXPECT_PERSIAN_EQ(detail, u"شروع: ۰ km  •  فعلی: ۱۲٫۵ km  •  مقصد: ۲۰ km. درصد از موقعیت مقدار فعلی بین شروع و "
                              u"مقصد محاسبه میشود."_s);
    // Without a target the figures are left out altogether and a single sentence says what is
    // missing.
    f.targetValue = std::nullopt;
    EXPECT_PERSIAN_EQ(
        goal_explanation::criterionDetail(Goal::create(f), GoalProgress{}, GoalSuccessCriterion::numericTarget),
        u"مقدار مقصد هنوز مشخص نشده است."_s);
}

TEST(GoalProgressExplanationTexts, ManualDetailSkipsEntriesWithoutRatio)
{
    GoalFields f = testing::goalFields();
    f.successCriteria = {GoalSuccessCriterion::manual};
    // The newer e2 holds a value but no ratio, so the sentence comes from e1: 0.42 becomes ۴۲٪,
    // followed by its note.
    f.progressEntries = {ratioEntry(u"e1"_s, 1, 0.42, std::nullopt, u"نیمه راه"_s),
                         ratioEntry(u"e2"_s, 2, std::nullopt, 3.0)};
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), GoalProgress{}, GoalSuccessCriterion::manual),
                      u"آخرین ثبت دستی ۴۲٪ بوده است. یادداشت: نیمه راه"_s);
    // An entry with a value alone does not count as a manual percent, so the text is the one for
    // no record.
    f.progressEntries = {ratioEntry(u"e2"_s, 2, std::nullopt, 3.0)};
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), GoalProgress{}, GoalSuccessCriterion::manual),
                      u"هنوز درصدی بهصورت دستی ثبت نشده است."_s);
}

TEST(GoalProgressExplanationTexts, MilestoneDetailByWeightsAndTasks)
{
    GoalFields f = testing::goalFields();
    GoalProgress progress;
    // Neither milestones nor linked tasks exist yet, so there is nothing to count.
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::allMilestones),
                      u"هنوز قدم یا کاری برای سنجش پیشرفت تعریف نشده است."_s);
    // With no milestones defined, the linked tasks take their place, 1 of 3.
    progress.completedTasks = 1;
    progress.totalTasks = 3;
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::allMilestones),
                      u"۱ از ۳ کار متصل تکمیل شده است. تا وقتی قدمی تعریف نشده، پیشرفت هدف از همین کارها محاسبه "
                      u"میشود."_s);
    // Once milestones exist they win: the task counts set above are still in progress but no
    // longer appear. These two carry explicit weights, which changes the wording.
    f.milestones = {testing::milestone(u"m1"_s, 40), testing::milestone(u"m2"_s, 60)};
    progress.completedMilestones = 1;
    progress.totalMilestones = 2;
    const QString weighted =
        goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::allMilestones);
    // Compares the text up to the word that opens the next sentence. If that word were missing,
    // indexOf would give -1 and left would return the whole text, so the comparison would then
    // cover everything.
    EXPECT_TRUE(samePersianText(weighted.left(weighted.indexOf(u" اگر"_s)),
                                u"۱ از ۲ قدم کامل شده است. وزنهای تنظیمشده هر قدم در درصد نهایی لحاظ میشوند."_s))
        << weighted.toStdString();
    // No weights are passed this time, so the sentence speaks of equal shares. Only that phrase is
    // checked.
    f.milestones = {testing::milestone(u"m1"_s), testing::milestone(u"m2"_s)};
    const QString equal =
        goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::allMilestones);
    EXPECT_TRUE(equal.contains(u"سهم برابر"_s));
}

TEST(GoalProgressExplanationTexts, HabitAndActivityDetailsUseOnlyTheFiguresThatExist)
{
    GoalFields f = testing::goalFields();
    GoalProgress progress;
    // With no planned occurrences the sentence is general and quotes no counts.
    EXPECT_PERSIAN_EQ(
        goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::habitConsistency),
        u"پیشرفت از انجام واقعی عادتهای متصل محاسبه میشود."_s);
    // The counts come from the progress and the minimum from the goal, where 79.6 is rounded to
    // ۸۰.
    progress.plannedHabitOccurrences = 8;
    progress.completedHabitOccurrences = 5;
    f.targetHabitAdherencePercent = 79.6;
    EXPECT_PERSIAN_EQ(
        goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::habitConsistency),
        u"۵ از ۸ نوبت برنامهریزیشده انجام شده • حداقل پایبندی: ۸۰٪. با تیکزدن عادتها، درصد خودکار بهروز میشود."_s);
    // Without a target count, the completed tasks are set against the linked ones, 2 of 5.
    progress.completedTasks = 2;
    progress.totalTasks = 5;
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::activityCount),
                      u"۲ از ۵ کار متصل تکمیل شده است."_s);
    // The target count of 10 takes the place of the total, so the 5 linked tasks drop out of the
    // text.
    f.targetActivityCount = 10;
    EXPECT_PERSIAN_EQ(goal_explanation::criterionDetail(Goal::create(f), progress, GoalSuccessCriterion::activityCount),
                      u"۲ کار تکمیل شده؛ مقصد این معیار ۱۰ کار است."_s);
}

TEST(GoalProgressExplanationTexts, PercentClampsAndCombinationFollowsPolicy)
{
    // Ratios are held between 0 and 1 before they are shown: 1.3 gives 100 and -0.2 gives 0.
    // Inside the range they are rounded, so 0.424 gives 42.
    EXPECT_EQ(goal_explanation::percentText(1.3), u"۱۰۰٪"_s);
    EXPECT_EQ(goal_explanation::percentText(-0.2), u"۰٪"_s);
    EXPECT_EQ(goal_explanation::percentText(0.424), u"۴۲٪"_s);
    GoalFields f = testing::goalFields();
    // The policy picks the sentence: any speaks of the highest percent, all of the average. A key
    // phrase is checked, so the rest of the wording may change.
    f.criteriaMatchPolicy = GoalCriteriaMatchPolicy::any;
    EXPECT_TRUE(goal_explanation::combinationText(Goal::create(f)).contains(u"بیشترین درصد"_s));
    f.criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    EXPECT_TRUE(goal_explanation::combinationText(Goal::create(f)).contains(u"میانگین"_s));
}

// Weekly review values.
TEST(GoalWeeklyReviewValues, DeadlineBoundsStartAtFutureStartOnlyAndEndTwentyYearsOn)
{
    const DateTime today = DateTime::local(2024, 3, 10, 15, 30);
    GoalFields f = testing::goalFields();
    // With neither a held date nor a target date, the picker opens thirty days on: 10 March gives
    // 9 April. The 15:30 is dropped from the first day, and the last is the end of the year 2024 +
    // 20 = 2044.
    goal_review::DeadlineBounds bounds = goal_review::deadlineBounds(Goal::create(f), std::nullopt, today);
    EXPECT_EQ(bounds.first, DateTime::local(2024, 3, 10));
    EXPECT_EQ(bounds.initial, DateTime::local(2024, 4, 9));
    EXPECT_EQ(bounds.last, DateTime::local(2044, 12, 31));

    // A start on the current day leaves the first day at midnight, not at 08:00.
    f.startDate = DateTime::local(2024, 3, 10, 8);
    EXPECT_EQ(goal_review::deadlineBounds(Goal::create(f), std::nullopt, today).first, DateTime::local(2024, 3, 10));
    // A start still ahead moves the first day to 20 March. The target date lies after it and
    // becomes the initial choice, again without its time.
    f.startDate = DateTime::local(2024, 3, 20, 8);
    f.targetDate = DateTime::local(2024, 6, 1, 18);
    bounds = goal_review::deadlineBounds(Goal::create(f), std::nullopt, today);
    EXPECT_EQ(bounds.first, DateTime::local(2024, 3, 20));
    EXPECT_EQ(bounds.initial, DateTime::local(2024, 6, 1));
    // A held date before the first selectable day opens at that day.
    bounds = goal_review::deadlineBounds(Goal::create(f), DateTime::local(2024, 3, 1), today);
    EXPECT_EQ(bounds.initial, DateTime::local(2024, 3, 20));
}

TEST(GoalWeeklyReviewValues, RouteDifferenceSignsAndGrowthAlwaysPlus_PersianDigitsLeftToRight)
{
    // The shown difference is result minus plan, with the result fixed at 0.4: a plan of 0.28
    // gives +12, 0.47 gives -7, and an equal plan gives zero without a sign. The marks U+2066 and
    // U+2069 isolate the text as left to right, so the sign stays in front of the digits inside
    // Persian text.
    const struct {
        double planned;
        QString shown;
    } routes[] = {
        {0.4, u"\u2066۰٪\u2069"_s},
        {0.28, u"\u2066+۱۲٪\u2069"_s},
        {0.47, u"\u2066-۷٪\u2069"_s},
    };
    GoalProgress progress;
    progress.resultRatio = 0.4;
    for (const auto &c : routes) {
        progress.plannedRatio = c.planned;
        EXPECT_EQ(goal_review::routeDifferenceText(progress), c.shown) << c.planned;
    }
    // Growth has a plus even at zero, unlike the route difference above.
    EXPECT_EQ(goal_review::growthText(0), u"\u2066+۰٪\u2069"_s);
    EXPECT_EQ(goal_review::growthText(35), u"\u2066+۳۵٪\u2069"_s);
}

TEST(GoalWeeklyReviewValues, LatestReviewsAreTheSixNewestNewestFirst)
{
    // Seven reviews are added oldest first, with ids 0 to 6. The result must be reversed and cut
    // to six, so it runs from 6 down to 1 and week 0 drops out.
    QList<GoalWeeklyReview> reviews;
    for (int week = 0; week < 7; ++week)
        reviews.append(GoalWeeklyReview({.id = QString::number(week),
                                         .goalId = u"g1"_s,
                                         .weekStart = DateTime::local(2024, 1, 6 + week * 7),
                                         .weekEnd = DateTime::local(2024, 1, 12 + week * 7)}));
    const QList<GoalWeeklyReview> latest = goal_review::latestReviews(reviews);
    ASSERT_EQ(latest.size(), 6);
    EXPECT_EQ(latest.front().id(), u"6"_s);
    EXPECT_EQ(latest.back().id(), u"1"_s);
}

// Completion choices and the change history.
TEST(GoalHistoryValues, CompletionCountsOnlyOpenTasksAndAllHabits)
{
    GoalConnections connections{.goal = Goal::create(testing::goalFields())};
    // With no linked tasks the text says that the choice changes nothing, instead of quoting a
    // zero.
    EXPECT_PERSIAN_EQ(goal_history::completionDescription(GoalCompletionConnectionAction::unlinkOpenTasks, connections),
                      u"کار بازی وجود ندارد؛ این گزینه تغییری ایجاد نمیکند."_s);
    // Completed and cancelled tasks are not open, so planned and inbox make up the count of 2.
    for (const auto &[id, status] : {std::pair{u"a"_s, TaskStatus::completed}, std::pair{u"b"_s, TaskStatus::cancelled},
                                     std::pair{u"c"_s, TaskStatus::planned}, std::pair{u"d"_s, TaskStatus::inbox}}) {
        TaskFields f = testing::sampleFields(id);
        f.status = status;
        connections.linkedTasks.append(Task(std::move(f)));
    }
    for (const QString &id : {u"h1"_s, u"h2"_s, u"h3"_s})
        connections.linkedHabits.append(Habit(testing::habitFields(id)));
    EXPECT_EQ(goal_history::openTaskCount(connections), 2);
    EXPECT_PERSIAN_EQ(goal_history::completionDescription(GoalCompletionConnectionAction::unlinkOpenTasks, connections),
                      u"۲ کار باز از هدف جدا میشود و در فهرست کارها باقی میماند."_s);
    // Habits are not filtered as tasks are: the three linked ones all count.
    EXPECT_TRUE(goal_history::completionDescription(GoalCompletionConnectionAction::unlinkHabits, connections)
                    .startsWith(u"۳ عادت"_s));
}

TEST(GoalHistoryValues, LatestChangesAreTheTwelveNewestNewestFirst)
{
    // Fifteen records with ids 0 to 14 lie on 1 to 15 March, oldest first. Keeping the twelve
    // newest leaves 14 down to 3.
    QList<GoalChangeRecord> history;
    for (int i = 0; i < 15; ++i)
        history.append(testing::changeRecord(QString::number(i), DateTime::utc(2024, 3, 1 + i)));
    const QList<GoalChangeRecord> latest = goal_history::latestChanges(history);
    ASSERT_EQ(latest.size(), 12);
    EXPECT_EQ(latest.front().id(), u"14"_s);
    EXPECT_EQ(latest.back().id(), u"3"_s);
}

// The report text.
class GoalReportEmptyTest : public ::testing::TestWithParam<QString> {};

TEST_P(GoalReportEmptyTest, TextThatIsNoObjectShowsTheEmptyForms)
{
    // Decoding has no failure result: unusable text still gives a view with a fallback title, zero
    // figures and no milestones.
    const GoalReportView view = GoalReportView::decode(GetParam());
    EXPECT_PERSIAN_EQ(view.title, u"هدف"_s);
    EXPECT_EQ(view.resultPercent, u"۰٪"_s);
    EXPECT_EQ(view.adherencePercent, u"۰٪"_s);
    EXPECT_EQ(view.tasks, u"۰/۰"_s);
    EXPECT_EQ(view.milestonesDone, u"۰/۰"_s);
    EXPECT_TRUE(view.milestones.isEmpty());
}

// Covers text that is not JSON, an array at the top, an empty text, and objects whose members have
// the wrong type, such as a number for the summary or an object for the milestones.
INSTANTIATE_TEST_SUITE_P(Texts, GoalReportEmptyTest,
                         ::testing::Values(u"not json"_s, u"[1, 2]"_s, QString(), u"{\"goal\": []}"_s,
                                           u"{\"summary\": 3, \"milestones\": {}}"_s));

TEST(GoalReportView, ReadsFiguresAndMilestonesSkippingOtherElements)
{
    const GoalReportView view = GoalReportView::decode(uR"({"goal": {"title": "کنکور"},
             "summary": {"resultRatio": 1.3, "adherenceRatio": -0.2, "completedTasks": 3, "totalTasks": 7,
                         "completedMilestones": 1},
             "milestones": [{"title": "الف", "weight": 25.0, "status": "completed", "progress": 1.0},
                            5,
                            {"weight": 12.5, "progress": 0.456},
                            {"title": "ج", "weight": 33.333, "progress": "x"}]})"_s);
    EXPECT_EQ(view.title, u"کنکور"_s);
    // Both ratios lie outside the range on purpose: 1.3 is shown as 100 and -0.2 as 0.
    EXPECT_EQ(view.resultPercent, u"۱۰۰٪"_s);
    EXPECT_EQ(view.adherencePercent, u"۰٪"_s);
    EXPECT_EQ(view.tasks, u"۳/۷"_s);
    // The JSON gives no total for milestones, so the missing figure is shown as ۰ beside the one
    // completed.
    EXPECT_EQ(view.milestonesDone, u"۱/۰"_s);
    // The array has four elements, but the bare 5 is no object and is skipped. The indexes below
    // count what remains, so 1 is the element with weight 12.5.
    ASSERT_EQ(view.milestones.size(), 3);
    EXPECT_EQ(view.milestones[0].weight, u"۲۵"_s);
    EXPECT_EQ(view.milestones[0].status, u"completed"_s);
    EXPECT_EQ(view.milestones[0].progress, u"۱۰۰٪"_s);
    // A missing title gets a default word, while the missing status two lines down stays empty.
    EXPECT_EQ(view.milestones[1].title, u"قدم"_s);
    EXPECT_EQ(view.milestones[1].weight, u"۱۲٫۵"_s);
    EXPECT_EQ(view.milestones[1].status, QString());
    // 0.456 is 45.6 percent, rounded to 46.
    EXPECT_EQ(view.milestones[1].progress, u"۴۶٪"_s);
    // Weights keep at most one decimal here, so 33.333 becomes ۳۳٫۳, while 25.0 above loses its
    // fraction.
    EXPECT_EQ(view.milestones[2].weight, u"۳۳٫۳"_s);
    // The progress is text instead of a number, so it reads as 0 and the milestone itself is kept.
    EXPECT_EQ(view.milestones[2].progress, u"۰٪"_s);
}

} // namespace
} // namespace vevuvi
