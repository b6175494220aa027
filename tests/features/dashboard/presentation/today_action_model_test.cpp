/*
 * Pins down how the today card turns tasks and habits into display values, calling each model
 * function directly on samples set on one fixed day. The first test checks which tasks the card
 * lists and in what order. The parameterised suites then feed small tables of inputs to the
 * progress chip, the task line and the habit row, comparing the Persian text along with the flags
 * and fractions beside it. No state passes between tests.
 */
#include "features/dashboard/presentation/today_action_model.h"

#include "features/dashboard/today_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::todayAt;
using testing::todayHabit;
using testing::todayTask;

// Keeps the list order, so one comparison checks both which tasks are present and how they are
// sorted.
QStringList taskIds(const QList<Task> &tasks)
{
    QStringList result;
    for (const Task &task : tasks)
        result << task.id();
    return result;
}

TEST(TodayActionTasksTest, Lists_OverdueTodayUndatedThenDone)
{
    // The input is deliberately out of order, with the done task first, so the expected order can
    // only come from sorting.
    const QList<Task> tasks = {todayTask({.id = u"done"_s, .status = TaskStatus::completed}),
                               todayTask({.id = u"undated"_s, .status = TaskStatus::inbox}),
                               todayTask({.id = u"today"_s, .scheduledAt = todayAt(15)}),
                               todayTask({.id = u"overdue"_s, .scheduledAt = DateTime::local(2025, 6, 13, 9)}),
                               todayTask({.id = u"tomorrow"_s, .scheduledAt = DateTime::local(2025, 6, 16, 9)})};
    // With the last argument true, undated tasks are included. Tomorrow's task is absent either
    // way.
    EXPECT_EQ(taskIds(todayActionTasks(tasks, todayAt(10), true)),
              (QStringList{u"overdue"_s, u"today"_s, u"undated"_s, u"done"_s}));
    // False drops only the undated open task; the done task stays although it has no scheduled
    // time either.
    EXPECT_EQ(taskIds(todayActionTasks(tasks, todayAt(10), false)), (QStringList{u"overdue"_s, u"today"_s, u"done"_s}));
}

struct ChipCase {
    int done;
    int total;
    const char16_t *chip;
    // Share done, from 0 to 1: 2 of 5 gives 0.4. A total of 0 must give 0.0, not the NaN that 0/0
    // would produce.
    double fraction;
};

class TodayProgressChipTest : public ::testing::TestWithParam<ChipCase> {};

TEST_P(TodayProgressChipTest, Counts_GiveTheChipAndBar)
{
    const ChipCase &c = GetParam();
    EXPECT_PERSIAN_EQ(todayProgressChip(c.done, c.total), QString::fromUtf16(c.chip));
    EXPECT_DOUBLE_EQ(todayProgressFraction(c.done, c.total), c.fraction);
}

// Three wordings are covered: nothing to do, nothing done yet (only the total is shown), and done
// out of total, which also serves when all are done.
INSTANTIATE_TEST_SUITE_P(Cases, TodayProgressChipTest,
                         ::testing::Values(ChipCase{0, 0, u"آماده شروع", 0.0}, ChipCase{0, 4, u"۴ مورد امروز", 0.0},
                                           ChipCase{2, 5, u"۲ از ۵", 0.4}, ChipCase{3, 3, u"۳ از ۳", 1.0}));

struct MetadataCase {
    const char *name;
    testing::TodayTaskSpec task;
    const char16_t *line;
};

class TodayTaskMetadataTest : public ::testing::TestWithParam<MetadataCase> {};

TEST_P(TodayTaskMetadataTest, Task_GivesItsLine)
{
    EXPECT_PERSIAN_EQ(todayTaskMetadata(todayTask(GetParam().task)), QString::fromUtf16(GetParam().line));
}

// Completion outranks the 9:00 start. A start at midnight gives the day word instead of a clock,
// even for 10 June, while 07:05 on that day gives its clock without a date. A 40-second estimate
// is left out rather than shown as zero minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodayTaskMetadataTest,
    ::testing::Values(
        MetadataCase{"Done", {.status = TaskStatus::completed, .scheduledAt = todayAt(9)}, u"انجام شد"},
        MetadataCase{"NoTime", {}, u"بدون زمان"}, MetadataCase{"DueOnly", {.dueAt = todayAt(18)}, u"دارای موعد"},
        MetadataCase{"Midnight", {.scheduledAt = todayAt()}, u"امروز"},
        MetadataCase{"OverdueMidnight", {.scheduledAt = DateTime::local(2025, 6, 10)}, u"امروز"},
        MetadataCase{"OverdueTimed", {.scheduledAt = DateTime::local(2025, 6, 10, 7, 5)}, u"\u2066۰۷:۰۵\u2069"},
        MetadataCase{"TimeAndEstimate",
                     {.scheduledAt = todayAt(9, 30), .estimate = Duration(30min)},
                     u"\u2066۰۹:۳۰\u2069 · ۳۰ دقیقه"},
        MetadataCase{
            "EstimateUnderAMinute", {.scheduledAt = todayAt(9, 30), .estimate = Duration(40s)}, u"\u2066۰۹:۳۰\u2069"}),
    [](const auto &info) { return std::string(info.param.name); });

struct HabitRowCase {
    const char *name;
    double target;
    double value;
    bool done;
    bool singleUnit;
    bool canDecrease;
    const char16_t *line;
};

class TodayHabitRowTest : public ::testing::TestWithParam<HabitRowCase> {};

TEST_P(TodayHabitRowTest, ValueAndTarget_GiveTheRow)
{
    const HabitRowCase &c = GetParam();
    const Habit habit = todayHabit(u"h"_s, std::nullopt, c.target);
    const TodayHabitRowModel row = todayHabitRow(habit, c.value);
    EXPECT_EQ(row.done, c.done);
    EXPECT_EQ(row.singleUnit, c.singleUnit);
    EXPECT_EQ(row.canDecrease, c.canDecrease);
    EXPECT_PERSIAN_EQ(row.line, QString::fromUtf16(c.line));
}

// A target of 1 makes the row single-unit, and decreasing needs a value above zero. A value of 3 -
// 1e-10 against 3 must count as done, so the comparison needs a tolerance for floating-point sums.
// 2.5 keeps its decimal, whereas 2.0 prints as a whole number.
INSTANTIATE_TEST_SUITE_P(Cases, TodayHabitRowTest,
                         ::testing::Values(HabitRowCase{"SingleDone", 1, 1, true, true, true, u"انجام شد"},
                                           HabitRowCase{"SingleOpen", 1, 0, false, true, false, u"۰ از ۱ بار"},
                                           HabitRowCase{"CountDone", 3, 3, true, false, true, u"انجام شد"},
                                           HabitRowCase{"Fraction", 4, 2.5, false, false, true, u"۲٫۵ از ۴ بار"},
                                           HabitRowCase{"WholeValue", 4, 2.0, false, false, true, u"۲ از ۴ بار"},
                                           HabitRowCase{"NearlyMet", 3, 3 - 1e-10, true, false, true, u"انجام شد"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The first argument says whether the list is expanded; once it is, the count no longer appears in
// the text.
TEST(TodayShowMoreTest, Text_ReadsTheCountOrLess)
{
    EXPECT_PERSIAN_EQ(todayShowMoreText(false, 5), u"نمایش همه ۵ مورد"_s);
    EXPECT_PERSIAN_EQ(todayShowMoreText(true, 5), u"نمایش کمتر"_s);
}

} // namespace
} // namespace vevuvi
