// Which days a schedule is active on, the day's dose occurrences and their ids, and the plan
// and dose-log factories.
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"

#include "../medication_fakes.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fills in the ids so that a case states just the fields it is about. An id set by the case is
// kept, while medicationId is overwritten whatever the case says.
MedicationSchedule scheduleFrom(MedicationSchedule::Fields fields)
{
    if (fields.id.isEmpty())
        fields.id = u"s1"_s;
    fields.medicationId = u"m1"_s;
    return MedicationSchedule(std::move(fields));
}

// One row of the table. The name becomes part of the generated test's name, so it has to be unique
// within the suite and made of letters, digits and underscores.
struct ActiveCase {
    const char *name;
    // Rows that leave out the type are expected to behave as daily schedules, narrowed just by
    // their start, end and cycle.
    MedicationSchedule::Fields schedule;
    // Local days with their expected answer; each day is asked at 00:00, 12:00 and 23:59.
    QList<std::pair<QDate, bool>> days;
};

class ScheduleActiveDayTest : public ::testing::TestWithParam<ActiveCase> {};

// The answer may depend on the calendar day alone. A schedule stored with a start of 15:00 on 1
// March must already be active at 00:00 that day, and one stored with an end of 00:00 on 10 March
// must still be active at 23:59 that day, so comparing the instants directly would fail.
TEST_P(ScheduleActiveDayTest, AnswersByCalendarDay)
{
    const MedicationSchedule schedule = scheduleFrom(GetParam().schedule);
    for (const auto &[date, active] : GetParam().days) {
        for (const auto &[hour, minute] : {std::pair(0, 0), std::pair(12, 0), std::pair(23, 59)}) {
            const DateTime at = DateTime::local(date.year(), date.month(), date.day(), hour, minute);
            EXPECT_EQ(schedule.isActiveOn(at), active) << date.toString(Qt::ISODate).toStdString() << " " << hour;
        }
    }
}

// A cycle is counted in days from the start. With 3 on and 2 off from 1 March, 4 March is day 3
// and paused, 6 March is day 5, where 5 mod 5 = 0 starts a new round, and 14 March is day 13,
// where 13 mod 5 = 3 is paused. Counting elapsed hours breaks at a clock change: midnight 29 March
// to midnight 1 April 2024 in Berlin is 71 hours, which would give 2 full days and an active day
// instead of day 3. Weekdays run from 1 for Monday to 7 for Sunday.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleActiveDayTest,
    ::testing::Values(
        ActiveCase{"ThreeOnTwoOff",
                   {.startDate = DateTime::local(2024, 3, 1), .repeatCycleDoseDays = 3, .repeatCyclePauseDays = 2},
                   {{QDate(2024, 2, 29), false},
                    {QDate(2024, 3, 1), true},
                    {QDate(2024, 3, 2), true},
                    {QDate(2024, 3, 3), true},
                    {QDate(2024, 3, 4), false},
                    {QDate(2024, 3, 5), false},
                    {QDate(2024, 3, 6), true},
                    {QDate(2024, 3, 11), true},
                    {QDate(2024, 3, 14), false}}},
        // Europe/Berlin moves its clocks on 31 March 2024 and 27 October 2024.
        ActiveCase{"ThreeOnTwoOffAcrossClockChanges",
                   {.startDate = DateTime::local(2024, 3, 29), .repeatCycleDoseDays = 3, .repeatCyclePauseDays = 2},
                   {{QDate(2024, 3, 31), true},
                    {QDate(2024, 4, 1), false},
                    {QDate(2024, 4, 2), false},
                    {QDate(2024, 4, 3), true},
                    {QDate(2024, 10, 27), true},
                    {QDate(2024, 10, 28), false},
                    {QDate(2024, 10, 29), false}}},
        ActiveCase{"OnlyOneCycleLength_EveryDay",
                   {.startDate = DateTime::local(2024, 3, 1), .repeatCycleDoseDays = 3},
                   {{QDate(2024, 3, 4), true}, {QDate(2024, 3, 5), true}}},
        ActiveCase{"TwentyOneAndSeven",
                   {.startDate = DateTime::local(2024, 3, 1), .repeatCycleDoseDays = 21, .repeatCyclePauseDays = 7},
                   {{QDate(2024, 3, 21), true},
                    {QDate(2024, 3, 22), false},
                    {QDate(2024, 3, 28), false},
                    {QDate(2024, 3, 29), true}}},
        ActiveCase{"StartStoredInTheAfternoon_EndInclusive",
                   {.startDate = DateTime::local(2024, 3, 1, 15), .endDate = DateTime::local(2024, 3, 10)},
                   {{QDate(2024, 2, 29), false},
                    {QDate(2024, 3, 1), true},
                    {QDate(2024, 3, 10), true},
                    {QDate(2024, 3, 11), false}}},
        // 2 March 2024 is a Saturday.
        ActiveCase{"SaturdaysAndSundays",
                   {.type = MedicationScheduleType::selectedWeekdays,
                    .startDate = DateTime::local(2024, 3, 1),
                    .weekdays = {6, 7}},
                   {{QDate(2024, 3, 1), false},
                    {QDate(2024, 3, 2), true},
                    {QDate(2024, 3, 3), true},
                    {QDate(2024, 3, 4), false}}},
        ActiveCase{"NoWeekdays_Never",
                   {.type = MedicationScheduleType::selectedWeekdays, .startDate = DateTime::local(2024, 3, 1)},
                   {{QDate(2024, 3, 2), false}}},
        ActiveCase{"AsNeeded_Never",
                   {.type = MedicationScheduleType::asNeeded, .startDate = DateTime::local(2024, 3, 1)},
                   {{QDate(2024, 3, 2), false}}}),
    [](const auto &info) { return std::string(info.param.name); });

// One dose time on one day, with the id it must produce. The name again becomes part of the test's
// name.
struct IdCase {
    const char *name;
    QDate date;
    MedicationTime time;
    const char16_t *expected;
};

class OccurrenceIdTest : public ::testing::TestWithParam<IdCase> {};

// The id comes from the local date and the dose time as written: a dose time that a clock change
// skips (00:30 in Asia/Tehran on 22 March 2022, 02:30 in Europe/Berlin on 31 March 2024) keeps it.
TEST_P(OccurrenceIdTest, NamesTheScheduleTheLocalDateAndTheDoseTime)
{
    const IdCase &c = GetParam();
    const QDate date = c.date;
    // The plan starts in 2020 and has no end, so each date in the table falls inside it.
    const MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {c.time}, DateTime::local(2020, 1, 1));
    // Asking in the first and in the last minute of the day must find the same dose, whether it
    // still lies ahead or has already passed.
    for (const DateTime &asked : {DateTime::local(date.year(), date.month(), date.day(), 0, 0),
                                  DateTime::local(date.year(), date.month(), date.day(), 23, 59)}) {
        const QList<MedicationDoseOccurrence> occurrences =
            MedicationScheduleResolver::occurrencesForDay(asked, {plan});
        // Guards the front() calls below, which need a list that is not empty.
        ASSERT_EQ(occurrences.size(), 1);
        EXPECT_EQ(occurrences.front().id, QString::fromUtf16(c.expected));
        // Where the clock skips the dose time, no instant shows it and scheduledAt has to be
        // another one. It must still fall on the date asked for and not slip into the evening
        // before.
        EXPECT_EQ(medication_days::localDate(occurrences.front().scheduledAt), date);
    }
    // The same id must come out when it is built from the schedule id, date and time alone,
    // without a plan or a day's occurrences.
    EXPECT_EQ(MedicationScheduleResolver::occurrenceIdFor(u"s1"_s, date, c.time), QString::fromUtf16(c.expected));
}

// The parts are joined by colons and padded with zeros: schedule s1, 5 March 2024 and 8:05 give
// s1:20240305:0805. The two clock-change rows expect the written time, 0030 and 0230, and not the
// time the clock jumps to.
INSTANTIATE_TEST_SUITE_P(Cases, OccurrenceIdTest,
                         ::testing::Values(IdCase{"Morning", QDate(2024, 3, 5), {8, 5}, u"s1:20240305:0805"},
                                           IdCase{
                                               "MidnightClockChange", QDate(2022, 3, 22), {0, 30}, u"s1:20220322:0030"},
                                           IdCase{"NightClockChange", QDate(2024, 3, 31), {2, 30}, u"s1:20240331:0230"},
                                           IdCase{"LastMinute", QDate(2024, 12, 31), {23, 59}, u"s1:20241231:2359"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Four plans go in and two may answer. The two that must stay silent carry a 6:00 dose, earlier
// than the expected ones, so either of them would show up at the head of the list if it were let
// through.
TEST(MedicationScheduleResolverTest, ArchivedAndAsNeededGiveNone_TheRestSortedByTime)
{
    const DateTime start = DateTime::local(2024, 3, 1);
    // The times are given in reverse, and the plan with the 7:30 dose is passed last, so the
    // expected order can come neither from a plan's own list nor from the order of the plans. It
    // takes a sort over all doses of the day.
    MedicationPlan twice = testing::dailyPlan(u"m1"_s, u"s1"_s, {{20, 0}, {8, 0}}, start);
    MedicationPlan early = testing::dailyPlan(u"m2"_s, u"s2"_s, {{7, 30}}, start);
    MedicationPlan archived = testing::dailyPlan(u"m3"_s, u"s3"_s, {{6, 0}}, start);
    archived.medication.archived = true;
    // Takes the medication from the daily helper but swaps the schedule. This one has a start and
    // a dose time, so its type is the one thing that can keep it out.
    MedicationPlan asNeeded{testing::dailyPlan(u"m4"_s, u"s4"_s, {{6, 0}}, start).medication,
                            MedicationSchedule({.id = u"s4"_s,
                                                .medicationId = u"m4"_s,
                                                .type = MedicationScheduleType::asNeeded,
                                                .startDate = start,
                                                .times = {{6, 0}}})};
    QStringList ids;
    // The day is asked at 17:00. The doses at 7:30 and 8:00 are already past and still belong to
    // the result, since the question is about the day and not about what is left of it.
    for (const MedicationDoseOccurrence &occurrence : MedicationScheduleResolver::occurrencesForDay(
             DateTime::local(2024, 3, 4, 17), {twice, archived, asNeeded, early}))
        ids.append(occurrence.id);
    EXPECT_EQ(ids, (QStringList{u"s2:20240304:0730"_s, u"s1:20240304:0800"_s, u"s1:20240304:2000"_s}));
}

// Both factories share one id source and one clock, stopped at 9:30 on 5 March 2024, so ids can be
// queued beforehand and timestamps compared exactly with clock->now().
class MedicationFactoriesTest : public ::testing::Test {
protected:
    MedicationFactoriesTest() { clock->setNow(DateTime::local(2024, 3, 5, 9, 30)); }

    // A draft with rough edges on purpose: padded texts, a strength unit of nothing but spaces, a
    // start and an end with a time of day, and dose times out of order. It holds both cycle
    // lengths, so a test can remove one of them.
    MedicationDraft draft() const
    {
        return MedicationDraft{.name = u"  Vitamin D  "_s,
                               .form = MedicationForm::capsule,
                               .doseAmount = 0.33,
                               .doseUnit = u" قرص "_s,
                               .strengthValue = 1000,
                               .strengthUnit = u"  "_s,
                               .instructions = u" بعد از غذا "_s,
                               .startDate = DateTime::local(2024, 3, 5, 15, 20),
                               .endDate = DateTime::local(2024, 6, 1, 8),
                               .times = {{20, 0}, {8, 0}},
                               .repeatCycleDoseDays = 21,
                               .repeatCyclePauseDays = 7};
    }

    // The order of these members matters. The factories below are built from uuids and clock in
    // their initialisers, and members are initialised in the order they are declared.
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    MedicationPlanFactory plans{uuids, clock};
    MedicationDoseLogFactory logs{uuids, clock};
};

TEST_F(MedicationFactoriesTest, Create_TrimsTexts_DropsBlankOnes_CutsDaysToMidnight)
{
    // Ids are handed out in the order they are queued, and create asks for the medication's id
    // first and the schedule's second. Swapping these lines would swap the two ids checked below.
    uuids->enqueue(u"med-1"_s);
    uuids->enqueue(u"sched-1"_s);
    const MedicationPlan plan = plans.create(draft());
    EXPECT_EQ(plan.medication.id, u"med-1"_s);
    EXPECT_EQ(plan.medication.name, u"Vitamin D"_s);
    EXPECT_EQ(plan.medication.doseUnit, u"قرص"_s);
    // Compared exactly, as the amount has to pass through without rounding.
    EXPECT_EQ(plan.medication.doseAmount, 0.33);
    // A text that is blank after trimming ends up absent, not as an empty string.
    EXPECT_FALSE(plan.medication.strengthUnit.has_value());
    EXPECT_EQ(plan.medication.instructions, u"بعد از غذا"_s);
    EXPECT_EQ(plan.medication.createdAt, clock->now());
    EXPECT_EQ(plan.schedule.id(), u"sched-1"_s);
    EXPECT_EQ(plan.schedule.medicationId(), u"med-1"_s);
    EXPECT_EQ(plan.schedule.startDate(), DateTime::local(2024, 3, 5));
    EXPECT_EQ(plan.schedule.endDate(), DateTime::local(2024, 6, 1));
    // The draft lists 20:00 before 8:00, and the schedule gives them back in ascending order.
    EXPECT_EQ(plan.schedule.times(), (QList<MedicationTime>{{8, 0}, {20, 0}}));
    EXPECT_EQ(plan.schedule.repeatCycleDoseDays(), 21);
    EXPECT_EQ(plan.schedule.repeatCyclePauseDays(), 7);
}

// Each row changes a fresh draft and applies it to the same stored plan, so no row depends on the
// one before it.
TEST_F(MedicationFactoriesTest, Update_KeepsIdsCreationAndArchive_ClearsWhatTheDraftLacks)
{
    MedicationPlan stored = plans.create(draft());
    // The draft sets no archive flag, so an updated plan can still be archived only if the value
    // is carried over from the stored one.
    stored.medication.archived = true;
    const DateTime created = stored.medication.createdAt;
    // Moves on from 5 March to 1 April. With the clock left alone, createdAt and updatedAt would
    // be equal and the check on createdAt would pass even if update stamped it anew.
    clock->setNow(DateTime::local(2024, 4, 1, 10));

    struct Case {
        const char *name;
        std::function<void(MedicationDraft &)> change;
        std::function<void(const MedicationPlan &)> check;
    };
    const QList<Case> cases = {
        {"unchanged draft keeps the cycle and the amount", [](MedicationDraft &) {},
         [](const MedicationPlan &p) {
             EXPECT_EQ(p.schedule.repeatCycleDoseDays(), 21);
             EXPECT_EQ(p.schedule.repeatCyclePauseDays(), 7);
             EXPECT_EQ(p.medication.doseAmount, 0.33);
         }},
        {"no strength value clears it", [](MedicationDraft &d) { d.strengthValue.reset(); },
         [](const MedicationPlan &p) { EXPECT_FALSE(p.medication.strengthValue.has_value()); }},
        {"one cycle length clears both", [](MedicationDraft &d) { d.repeatCyclePauseDays.reset(); },
         [](const MedicationPlan &p) {
             // The draft still holds 21 dose days here, yet both lengths come back empty: a cycle
             // is kept as a pair or not at all.
             EXPECT_FALSE(p.schedule.repeatCycleDoseDays().has_value());
             EXPECT_FALSE(p.schedule.repeatCyclePauseDays().has_value());
         }},
        {"no end clears it", [](MedicationDraft &d) { d.endDate.reset(); },
         [](const MedicationPlan &p) { EXPECT_FALSE(p.schedule.endDate().has_value()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MedicationDraft changed = draft();
        c.change(changed);
        const MedicationPlan updated = plans.update(stored, changed);
        EXPECT_EQ(updated.medication.id, stored.medication.id);
        EXPECT_EQ(updated.schedule.id(), stored.schedule.id());
        EXPECT_EQ(updated.medication.createdAt, created);
        EXPECT_EQ(updated.medication.updatedAt, clock->now());
        EXPECT_TRUE(updated.medication.archived);
        c.check(updated);
    }
}

// Scheduled logs take their id from the occurrence, as-needed ones get a fresh id. This decides
// whether a second log replaces the first or stands beside it in a store keyed by id.
TEST_F(MedicationFactoriesTest, DoseLogs_TakenThenSkippedShareTheOccurrenceId_AsNeededGetsItsOwn)
{
    const MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, DateTime::local(2024, 3, 1));
    // Kept as a value and not as a reference, because the list that front() points into is gone at
    // the end of this statement. The plan starts on 1 March, so the list for 5 March has an entry.
    const MedicationDoseOccurrence occurrence =
        MedicationScheduleResolver::occurrencesForDay(DateTime::local(2024, 3, 5), {plan}).front();

    const MedicationDoseLog taken = logs.forOccurrence(occurrence, MedicationDoseStatus::taken);
    const MedicationDoseLog skipped = logs.forOccurrence(occurrence, MedicationDoseStatus::skipped);
    EXPECT_EQ(taken.id, u"s1:20240305:0800"_s);
    // Changing a dose from taken to skipped therefore overwrites its log instead of adding a
    // second one.
    EXPECT_EQ(skipped.id, taken.id);
    EXPECT_EQ(taken.occurrenceId, taken.id);
    EXPECT_EQ(taken.scheduleId, u"s1"_s);
    EXPECT_EQ(taken.kind, MedicationDoseLogKind::scheduled);
    EXPECT_EQ(taken.scheduledAt, DateTime::local(2024, 3, 5, 8));
    // The time taken is the clock's 9:30 and not the scheduled 8:00. A skipped dose has no such
    // time.
    EXPECT_EQ(taken.takenAt, clock->now());
    EXPECT_FALSE(skipped.takenAt.has_value());
    EXPECT_EQ(taken.medicationName, u"Vitamin D"_s);
    EXPECT_EQ(taken.doseUnit, u"قرص"_s);

    const MedicationDoseLog extra = logs.asNeeded(plan);
    EXPECT_EQ(extra.kind, MedicationDoseLogKind::asNeeded);
    EXPECT_EQ(extra.status, MedicationDoseStatus::taken);
    EXPECT_FALSE(extra.occurrenceId.has_value());
    EXPECT_FALSE(extra.scheduledAt.has_value());
    // Two extra doses logged at the same moment must still differ in id, or saving the second
    // would replace the first.
    EXPECT_NE(extra.id, logs.asNeeded(plan).id);
    // Without a scheduled time, the effective time is that of the logging.
    EXPECT_EQ(extra.effectiveAt(), clock->now());
}

} // namespace
} // namespace vevuvi
