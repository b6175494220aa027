/*
 * Runs the reminder planner against a fixed clock, 08:10 on 15 June 2025, and compares the items
 * it returns with expected keys, fire times and repeats. Small builders make the settings,
 * schedules and logs; a table then covers one plan at a time, and two further tests cover a
 * schedule with an end date and the limit of sixty items. The clock sits just after the 08:00 dose
 * used in most cases, so that dose is past while its follow-up may still be ahead. Expected lists
 * are in order of fire time, as the comparison depends on position.
 */
#include "features/medications/domain/medication_reminder_planner.h"

#include "features/medications/domain/medication_schedule_resolver.h"

#include "../medication_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Kind = MedicationReminderKind;
using Repeat = MedicationReminderRepeat;

// Starts from the defaults and turns on notification mode. Without a followUp argument the
// follow-up fields stay as the defaults set them; the cases that omit it expect dose items only.
MedicationReminderSettings notifying(const QString &medicationId, std::optional<int> followUp = std::nullopt)
{
    MedicationReminderSettings s = MedicationReminderSettings::defaults(medicationId);
    s.mode = MedicationReminderMode::notification;
    if (followUp) {
        s.followUpEnabled = true;
        s.followUpMinutes = *followUp;
    }
    return s;
}

// Rebuilds the plan's schedule from a copy of its fields. Type, end date, weekdays and cycle days
// are overwritten even when the caller leaves them out, so an omitted one falls back to its
// default rather than keeping the plan's value. Times and start date are replaced only when given:
// changing just the type of a daily 08:00 plan keeps 08:00 and 1 June.
MedicationPlan withSchedule(MedicationPlan plan, MedicationSchedule::Fields change)
{
    MedicationSchedule::Fields fields = plan.schedule.fields();
    fields.type = change.type;
    fields.endDate = change.endDate;
    fields.weekdays = change.weekdays;
    fields.repeatCycleDoseDays = change.repeatCycleDoseDays;
    fields.repeatCyclePauseDays = change.repeatCyclePauseDays;
    if (!change.times.isEmpty())
        fields.times = change.times;
    // A default-constructed DateTime stands for "not given" here.
    if (change.startDate != DateTime())
        fields.startDate = change.startDate;
    plan.schedule = MedicationSchedule(std::move(fields));
    return plan;
}

// Sets only the ids and the status; the log's times stay at their defaults, so a test using it can
// tie the log to a dose only through the occurrence id.
MedicationDoseLog logOf(const QString &occurrenceId, MedicationDoseStatus status)
{
    MedicationDoseLog log;
    log.id = occurrenceId;
    log.occurrenceId = occurrenceId;
    log.status = status;
    return log;
}

// The part of a plan item the table compares. The defaulted equality lets whole vectors be checked
// with one EXPECT_EQ.
struct Expected {
    QString key;
    DateTime fireAt;
    Repeat repeat;

    bool operator==(const Expected &) const = default;
};

std::vector<Expected> shapeOf(const QList<MedicationReminderPlanItem> &items)
{
    std::vector<Expected> out;
    for (const MedicationReminderPlanItem &item : items)
        out.push_back({item.id, item.fireAt, item.repeat});
    return out;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Expected. The repeat is printed as its enum number.
void PrintTo(const Expected &e, std::ostream *os)
{
    *os << e.key.toStdString() << " @ " << e.fireAt.toIso8601String().toStdString() << " repeat " << int(e.repeat);
}

// 15 June 2025 is a Sunday.
const DateTime now = DateTime::local(2025, 6, 15, 8, 10);
// Two weeks before now, so plans starting here are already running.
const DateTime june1 = DateTime::local(2025, 6, 1);

// Cases fill this by position, so the order of the fields matters. Empty settings mean the
// medication gets no entry in the settings map at all, which differs from an entry holding
// defaults.
struct PlanCase {
    const char *name;
    MedicationPlan plan;
    std::optional<MedicationReminderSettings> settings;
    QList<MedicationDoseLog> logs;
    std::vector<Expected> expected;
};

TEST(MedicationReminderPlannerTest, ItemsOfOnePlan)
{
    const MedicationPlan daily = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, june1);
    // Saturday (6) is listed before Monday (1) on purpose: the expected items come out by date,
    // Monday 16 June before Saturday 21 June.
    const MedicationPlan weekdays =
        withSchedule(daily, {.type = MedicationScheduleType::selectedWeekdays, .times = {{21, 0}}, .weekdays = {6, 1}});
    MedicationPlan archived = daily;
    archived.medication.archived = true;
    // A daily key holds the medication id and the minute of the day: 8 * 60 = 480 for 08:00.
    // Weekly keys add the weekday, with 21 * 60 = 1260 for 21:00. One-shot keys are built from the
    // occurrence id instead, which carries the schedule id, date and time.
    const QString dose = u"medication:m1:daily:480:dose"_s;
    const QString followUp = u"medication:m1:daily:480:follow-up"_s;

    // Follow-up times decide the first three cases. With 30 minutes it falls at 08:30, still ahead
    // of 08:10, so it fires today and sorts before tomorrow's dose; with 5 minutes it falls at
    // 08:05 and waits a day. A log for today's occurrence also moves it on, even when the status
    // is skipped. In the cycle case the dose days are 15 and 16 June, and the 150-day pause puts
    // the next one in mid-November, beyond what the planner is expected to plan.
    const std::vector<PlanCase> cases{
        {"08:10, a daily 08:00 dose: tomorrow's dose, today's follow-up",
         daily,
         notifying(u"m1"_s, 30),
         {},
         {{followUp, DateTime::local(2025, 6, 15, 8, 30), Repeat::daily},
          {dose, DateTime::local(2025, 6, 16, 8, 0), Repeat::daily}}},
        {"today's dose logged moves its follow-up to tomorrow",
         daily,
         notifying(u"m1"_s, 30),
         {logOf(u"s1:20250615:0800"_s, MedicationDoseStatus::skipped)},
         {{dose, DateTime::local(2025, 6, 16, 8, 0), Repeat::daily},
          {followUp, DateTime::local(2025, 6, 16, 8, 30), Repeat::daily}}},
        {"a follow-up already past waits for tomorrow",
         daily,
         notifying(u"m1"_s, 5),
         {},
         {{dose, DateTime::local(2025, 6, 16, 8, 0), Repeat::daily},
          {u"medication:m1:daily:480:follow-up"_s, DateTime::local(2025, 6, 16, 8, 5), Repeat::daily}}},
        {"weekdays in their order: Saturday, then Monday",
         weekdays,
         notifying(u"m1"_s),
         {},
         {{u"medication:m1:weekly:1:1260:dose"_s, DateTime::local(2025, 6, 16, 21, 0), Repeat::weekly},
          {u"medication:m1:weekly:6:1260:dose"_s, DateTime::local(2025, 6, 21, 21, 0), Repeat::weekly}}},
        {"a weekday schedule starting in 20 days: first matching day on or after its start",
         withSchedule(weekdays, {.type = MedicationScheduleType::selectedWeekdays,
                                 .startDate = DateTime::local(2025, 7, 5),
                                 .weekdays = {1}}),
         notifying(u"m1"_s),
         {},
         {{u"medication:m1:weekly:1:1260:dose"_s, DateTime::local(2025, 7, 7, 21, 0), Repeat::weekly}}},
        {"a weekday schedule without weekdays",
         withSchedule(weekdays, {.type = MedicationScheduleType::selectedWeekdays}),
         notifying(u"m1"_s),
         {},
         {}},
        {"alarm mode is planned alike",
         daily,
         [] {
             MedicationReminderSettings s = notifying(u"m1"_s);
             s.mode = MedicationReminderMode::alarm;
             return s;
         }(),
         {},
         {{dose, DateTime::local(2025, 6, 16, 8, 0), Repeat::daily}}},
        {"no stored settings: off", daily, std::nullopt, {}, {}},
        {"archived", archived, notifying(u"m1"_s), {}, {}},
        {"as needed", withSchedule(daily, {.type = MedicationScheduleType::asNeeded}), notifying(u"m1"_s), {}, {}},
        {"a cycle: one-shot items on its dose days only (today's has passed, then a long pause)",
         withSchedule(
             daily, {.startDate = DateTime::local(2025, 6, 15), .repeatCycleDoseDays = 2, .repeatCyclePauseDays = 150}),
         notifying(u"m1"_s),
         {},
         {{u"medication:s1:20250616:0800:dose"_s, DateTime::local(2025, 6, 16, 8, 0), Repeat::none}}},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.name);
        QHash<QString, MedicationReminderSettings> settings;
        // Leaving the entry out is how the case without stored settings reaches the planner.
        if (c.settings)
            settings.insert(c.plan.medication.id, *c.settings);
        const auto items = MedicationReminderPlanner::build(c.logs, now, {c.plan}, settings);
        EXPECT_EQ(shapeOf(items), c.expected);
    }
}

// An end date rules out repeating items, so each dose and follow-up becomes its own item. The last
// day counts in full although the end date is given as its midnight.
TEST(MedicationReminderPlannerTest, EndingScheduleGetsOneShotItemsUpToItsLastDay)
{
    const MedicationPlan plan = withSchedule(testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}, {20, 0}}, june1),
                                             {.endDate = DateTime::local(2025, 6, 18)});
    const auto items = MedicationReminderPlanner::build({}, now, {plan}, {{u"m1"_s, notifying(u"m1"_s, 30)}});

    // Today's 08:00 is past but its follow-up is not; then 20:00 today and both doses of 16–18 June.
    ASSERT_EQ(items.size(), 1 + 2 + 3 * 4);
    // Four days, two doses a day and two kinds give at most 16 items; today's 08:00 dose has
    // passed, which leaves 15.
    EXPECT_LE(items.size(), 4 * 2 * 2);
    for (const MedicationReminderPlanItem &item : items) {
        EXPECT_TRUE(item.fireAt.isAfter(now)) << item.id.toStdString();
        EXPECT_EQ(item.repeat, Repeat::none);
        // Must be an ASSERT, as the next line dereferences the optional.
        ASSERT_TRUE(item.occurrenceId);
        EXPECT_EQ(item.id, MedicationReminderPlanner::oneShotKey(*item.occurrenceId, item.kind));
    }
    EXPECT_EQ(items.front().id, u"medication:s1:20250615:0800:follow-up"_s);
    // The last dose, 20:00 on 18 June, plus the 30-minute follow-up.
    EXPECT_EQ(items.back().fireAt, DateTime::local(2025, 6, 18, 20, 30));
}

// Repeating items take their places first and one-shots fill the rest of the sixty. Five repeating
// plans leave room for 55: 35 days offer 70 one-shots and are cut to 55, while 27 days offer 54,
// which all fit.
TEST(MedicationReminderPlannerTest, OverSixtyKeepsRepeatingItemsThenTheEarliestOneShots)
{
    struct CapCase {
        int oneShotDays;
        int expectedOneShots;
    };
    for (const CapCase c : {CapCase{35, 55}, CapCase{27, 54}}) {
        SCOPED_TRACE(c.oneShotDays);
        // Two doses a day, both still ahead today: 2 one-shot items a day.
        const MedicationPlan ending = withSchedule(testing::dailyPlan(u"end"_s, u"se"_s, {{9, 0}, {21, 0}}, june1),
                                                   {.endDate = DateTime::local(2025, 6, 15 + c.oneShotDays - 1)});
        QList<MedicationPlan> plans{ending};
        QHash<QString, MedicationReminderSettings> settings{{u"end"_s, notifying(u"end"_s)}};
        // Five daily plans at 10:00 to 14:00 with no end date, one repeating item each. They are
        // appended after the ending plan, so keeping them cannot come from their place in the
        // list.
        for (int i = 0; i < 5; ++i) {
            const QString id = u"r"_s + QString::number(i);
            plans.append(testing::dailyPlan(id, u"s"_s + id, {{10 + i, 0}}, june1));
            settings.insert(id, notifying(id));
        }

        const auto items = MedicationReminderPlanner::build({}, now, plans, settings);
        // The earliest one-shot items: 09:00 and 21:00 of each day from today.
        std::vector<DateTime> earliest;
        // Two times are added per day, with a check between them because 55 is odd: the last kept
        // item is a 09:00 without its 21:00. Day numbers run past 30, so this counts on
        // DateTime::local rolling them into July, as the end date above does.
        for (int day = 0; int(earliest.size()) < c.expectedOneShots; ++day) {
            earliest.push_back(DateTime::local(2025, 6, 15 + day, 9, 0));
            if (int(earliest.size()) < c.expectedOneShots)
                earliest.push_back(DateTime::local(2025, 6, 15 + day, 21, 0));
        }

        EXPECT_EQ(items.size(), 5 + c.expectedOneShots);
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                                   [](const auto &a, const auto &b) { return a.fireAt.isBefore(b.fireAt); }));
        std::vector<DateTime> oneShots;
        for (const MedicationReminderPlanItem &item : items) {
            if (item.repeat == Repeat::none)
                oneShots.push_back(item.fireAt);
        }
        // What is not a one-shot must be the five repeating items, none dropped to make room.
        EXPECT_EQ(items.size() - qsizetype(oneShots.size()), 5);
        EXPECT_EQ(oneShots, earliest);
    }
}

} // namespace
} // namespace vevuvi
