// The cycle tracker's pill programme mirrored as a medication: the schedule it gets, how the
// mirror is found again, the day's pill read and logged, and the medications the day log offers.
#include "features/medications/data/medication_cycle_sync_adapter.h"

#include "../medication_fakes.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// A programme with no medication id, so that a sync has to look for the mirror by name or create
// it. The spaces around the name are there to be trimmed. The regimen is left at its defaults,
// which the first mirror case shows to be 21 dose days and 7 pause days.
CycleContraceptivePillPlan::Fields pill()
{
    return {.displayName = u"  یاسمین  "_s,
            .startedOn = DateTime::local(2025, 3, 1),
            .reminderHour = 21,
            .reminderMinute = 30,
            .reminderMode = CyclePillReminderMode::notification};
}

// The adapter and the fixture share the same fakes, so a test can put plans in place before a call
// and read afterwards what the adapter stored, logged or cancelled.
class MedicationCycleSyncAdapterTest : public ::testing::Test {
protected:
    MedicationCycleSyncAdapterTest() { clock->setNow(DateTime::local(2025, 3, 10, 9)); }

    CyclePillMedicationSyncResult sync(CycleContraceptivePillPlan::Fields fields)
    {
        return wait(adapter.syncContraceptivePill(CycleContraceptivePillPlan(std::move(fields))));
    }
    // Dereferences the plan without a check, so the id must be one that is stored.
    MedicationPlan stored(const QString &id) { return *wait(medications->getPlan(id)); }
    // An empty result means that no pill is due on that day, which is different from pending: a
    // pill due but not logged.
    std::optional<CyclePillDoseStatus> doseOn(const DateTime &day, const QString &id)
    {
        const std::optional<CyclePillDoseSnapshot> snapshot = wait(adapter.loadContraceptivePillDose(day, id));
        return snapshot ? std::optional(snapshot->status) : std::nullopt;
    }

    std::shared_ptr<testing::MemoryMedications> medications = std::make_shared<testing::MemoryMedications>();
    std::shared_ptr<testing::RecordingMedicationReminders> reminders =
        std::make_shared<testing::RecordingMedicationReminders>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<MedicationPlanFactory> plans = std::make_shared<MedicationPlanFactory>(uuids, clock);
    // Declared last on purpose: members are initialised in the order of their declaration, and
    // this one copies the pointers above.
    MedicationCycleSyncAdapter adapter{medications, plans, std::make_shared<MedicationDoseLogFactory>(uuids, clock),
                                       reminders, clock};
};

TEST_F(MedicationCycleSyncAdapterTest, TheProgrammeMirrorsAsADailyTablet)
{
    struct Case {
        const char *name;
        std::function<void(CycleContraceptivePillPlan::Fields &)> change;
        std::optional<int> doseDays;
        std::optional<int> pauseDays;
        std::optional<DateTime> end;
    };
    // The schedule has a pause only when there are days without a pill. 21 + 7 gives 21 dose days
    // and 7 pause days, while placebo pills or a continuous regimen mean a tablet every day, so
    // neither number is set.
    const QList<Case> cases = {
        {"21 + 7 pill-free", [](auto &) {}, 21, 7, std::nullopt},
        {"24 + 4 placebo",
         [](auto &f) {
             f.activeHormoneDays = 24;
             f.inactiveDays = 4;
             f.inactiveDayMode = CyclePillInactiveDayMode::placeboPills;
         },
         std::nullopt, std::nullopt, std::nullopt},
        {"continuous",
         [](auto &f) {
             f.regimenKind = CyclePillRegimenKind::continuous;
             f.activeHormoneDays = 28;
             f.inactiveDays = 0;
         },
         std::nullopt, std::nullopt, std::nullopt},
        {"ending", [](auto &f) { f.endsOn = DateTime::local(2025, 9, 1); }, 21, 7, DateTime::local(2025, 9, 1)},
        // Europe/Berlin moves its clocks on 30 March 2025.
        {"stopped ends the day before", [](auto &f) { f.stoppedOn = DateTime::local(2025, 3, 31); }, 21, 7,
         DateTime::local(2025, 3, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one name, so a plan left from the case before would be found and
        // updated, and the creation of a new one would go untested.
        medications->plans.clear();
        CycleContraceptivePillPlan::Fields fields = pill();
        c.change(fields);
        const CyclePillMedicationSyncResult result = sync(fields);
        const MedicationPlan plan = stored(result.medicationId);
        EXPECT_EQ(plan.medication.name, u"یاسمین"_s);
        EXPECT_EQ(plan.medication.form, MedicationForm::tablet);
        EXPECT_EQ(plan.medication.doseAmount, 1.0);
        EXPECT_EQ(plan.medication.doseUnit, u"قرص"_s);
        EXPECT_EQ(plan.medication.instructions, MedicationCycleSyncAdapter::pillInstructions);
        EXPECT_EQ(plan.schedule.type(), MedicationScheduleType::daily);
        EXPECT_EQ(plan.schedule.startDate(), DateTime::local(2025, 3, 1));
        EXPECT_EQ(plan.schedule.times(), (QList<MedicationTime>{{21, 30}}));
        EXPECT_EQ(plan.schedule.repeatCycleDoseDays(), c.doseDays);
        EXPECT_EQ(plan.schedule.repeatCyclePauseDays(), c.pauseDays);
        // For the stopped case the day before has to be counted by the calendar. Where 30 March
        // has 23 hours, taking 24 hours from midnight on 31 March gives 23:00 on 29 March, a day
        // too early.
        EXPECT_EQ(plan.schedule.endDate(), c.end);
    }
}

TEST_F(MedicationCycleSyncAdapterTest, TheMirrorIsFoundByIdElseByItsFoldedName)
{
    // Written with the Arabic yeh and kaf, extra inner spaces and another letter case.
    MedicationPlan older =
        testing::dailyPlan(u"old"_s, u"s-old"_s, {{9, 0}}, DateTime::local(2025, 1, 1), u"  Yaz  كاملي  "_s);
    // Archived plans have to take part in the search by name, or a programme started again would
    // get a second medication.
    older.medication.archived = true;
    medications->plans = {older};

    CycleContraceptivePillPlan::Fields fields = pill();
    fields.displayName = u"yaz کاملی"_s;
    // No stored plan has this id, so the lookup by id fails and the folded name must find the
    // mirror.
    fields.medicationId = u"deleted"_s;
    const CyclePillMedicationSyncResult result = sync(fields);
    EXPECT_EQ(result.medicationId, u"old"_s);
    EXPECT_EQ(medications->plans.size(), 1);
    const MedicationPlan mirrored = stored(u"old"_s);
    EXPECT_FALSE(mirrored.medication.archived) << "a stopped programme's medication comes back";
    // The schedule keeps its id when it is updated. Occurrence ids are derived from it, so a new
    // one would cut the doses already logged off from the plan.
    EXPECT_EQ(mirrored.schedule.id(), u"s-old"_s);
    // Folding serves the comparison; the name that gets stored is the programme's current
    // spelling.
    EXPECT_EQ(mirrored.medication.name, u"yaz کاملی"_s);
    EXPECT_TRUE(reminders->calls.contains(u"cancelAll:old"_s));

    wait(adapter.stopContraceptivePill(u"old"_s));
    EXPECT_TRUE(stored(u"old"_s).medication.archived);
    // This time the id matches, which covers the other way to the mirror: a plan archived by a
    // stop is found by its id and brought back too.
    fields.medicationId = u"old"_s;
    EXPECT_EQ(sync(fields).medicationId, u"old"_s);
    EXPECT_FALSE(stored(u"old"_s).medication.archived);
}

TEST_F(MedicationCycleSyncAdapterTest, RemindersInPlaceByMode)
{
    struct Case {
        const char *name;
        CyclePillReminderMode mode;
        bool syncAnswer;
        MedicationReminderMode storedMode;
        bool inPlace;
    };
    // With the mode off there is nothing to set up, so the reminders count as in place although
    // the fake answers false. When an alarm was asked for, the same answer means failure, and the
    // stored mode falls back to off.
    const QList<Case> cases = {
        {"off", CyclePillReminderMode::off, false, MedicationReminderMode::off, true},
        {"notification", CyclePillReminderMode::notification, true, MedicationReminderMode::notification, true},
        {"alarm, not available", CyclePillReminderMode::alarm, false, MedicationReminderMode::off, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        medications->plans.clear();
        // Emptied so that the size check below counts the settings of this case alone.
        medications->settings.clear();
        reminders->calls.clear();
        reminders->syncAnswer = c.syncAnswer;
        CycleContraceptivePillPlan::Fields fields = pill();
        fields.reminderMode = c.mode;
        const CyclePillMedicationSyncResult result = sync(fields);
        EXPECT_EQ(result.remindersSynced, c.inPlace);
        ASSERT_EQ(medications->settings.size(), 1);
        EXPECT_EQ(medications->settings.front().medicationId, result.medicationId);
        EXPECT_EQ(medications->settings.front().mode, c.storedMode);
        // Cancelling goes with failure: it is expected for the alarm that couldn't be set and must
        // not happen in the other two cases.
        EXPECT_EQ(reminders->calls.contains(u"cancelAll:"_s + result.medicationId), !c.inPlace);
    }
}

TEST_F(MedicationCycleSyncAdapterTest, TheDaysPillIsReadAndLoggedByTheDay)
{
    CycleContraceptivePillPlan::Fields fields = pill();
    fields.endsOn = DateTime::local(2025, 6, 30);
    const QString id = sync(fields).medicationId;

    struct Case {
        const char *name;
        DateTime day;
        std::optional<CyclePillDoseStatus> expected;
    };
    // The pack is counted in days from 1 March. 21 March is the 21st day and the last with a pill,
    // 22 to 28 March are the pause, and 29 March starts the next pack. The hours vary, from 01:00
    // to 23:50, because just the calendar day counts.
    const QList<Case> cases = {
        {"a dose day", DateTime::local(2025, 3, 21, 23, 50), CyclePillDoseStatus::pending},
        {"a pause day", DateTime::local(2025, 3, 22, 10), std::nullopt},
        {"before the start", DateTime::local(2025, 2, 28, 10), std::nullopt},
        {"after the end", DateTime::local(2025, 7, 1, 10), std::nullopt},
        {"the next pack", DateTime::local(2025, 3, 29, 1), CyclePillDoseStatus::pending},
    };
    for (const Case &c : cases)
        EXPECT_EQ(doseOn(c.day, id), c.expected) << c.name;

    const DateTime day = DateTime::local(2025, 3, 10, 7);
    // Logged at 07:00 and read back at 23:59 of the same day, while the pill is due at 21:30: the
    // log belongs to the day's occurrence, not to the moment given.
    wait(adapter.setContraceptivePillDoseStatus(day, id, CyclePillDoseStatus::taken));
    EXPECT_EQ(doseOn(DateTime::local(2025, 3, 10, 23, 59), id), CyclePillDoseStatus::taken)
        << "whatever the time of the pill";
    EXPECT_TRUE(reminders->calls.contains(u"cancel:"_s + medications->logs.front().id));
    wait(adapter.setContraceptivePillDoseStatus(day, id, CyclePillDoseStatus::pending));
    EXPECT_EQ(doseOn(day, id), CyclePillDoseStatus::taken) << "pending leaves what is logged";
    wait(adapter.setContraceptivePillDoseStatus(day, id, CyclePillDoseStatus::skipped));
    EXPECT_EQ(doseOn(day, id), CyclePillDoseStatus::skipped);
    EXPECT_EQ(medications->logs.size(), 1) << "the same occurrence is replaced";
    // The log's id is worked out from the schedule's id, the date and the time of the dose. The
    // same dose therefore gives the same id again, which is how skipped replaces taken instead of
    // adding a second log.
    EXPECT_EQ(medications->logs.front().id,
              MedicationScheduleResolver::occurrenceIdFor(stored(id).schedule.id(), QDate(2025, 3, 10), {21, 30}));

    // 23 March is the 23rd day of the pack, after the 21 with pills, so there is no occurrence to
    // log or to snooze.
    wait(adapter.setContraceptivePillDoseStatus(DateTime::local(2025, 3, 23), id, CyclePillDoseStatus::taken));
    EXPECT_EQ(medications->logs.size(), 1) << "nothing is logged on a pause day";
    EXPECT_FALSE(wait(adapter.snoozeContraceptivePillDose(DateTime::local(2025, 3, 23), id, 10)));
    EXPECT_TRUE(wait(adapter.snoozeContraceptivePillDose(day, id, 10)));

    wait(adapter.stopContraceptivePill(id));
    EXPECT_EQ(doseOn(day, id), std::nullopt) << "an archived medication has no pill";
    EXPECT_EQ(medications->logs.size(), 1) << "its logs stay";
}

TEST_F(MedicationCycleSyncAdapterTest, CatalogEntriesAreCreatedOncePerFoldedName)
{
    MedicationPlan archived =
        testing::dailyPlan(u"a"_s, u"s-a"_s, {{9, 0}}, DateTime::local(2025, 1, 1), u"Ibuprofen"_s);
    // An archived entry still occupies its name: asking for "ibuprofen" below must neither create
    // a second one nor bring this one back.
    archived.medication.archived = true;
    medications->plans = {archived, testing::dailyPlan(u"b"_s, u"s-b"_s, {}, DateTime::local(2025, 1, 1), u"B"_s)};

    // Seven names give two entries. The first two fold to one name, as do MASKAN and maskan,
    // ibuprofen matches the archived plan in another letter case, and the two blank names are
    // dropped.
    wait(adapter.ensureCatalogEntries(
        {u"  مسکن  كودك "_s, u"مسکن کودک"_s, u"MASKAN"_s, u"maskan"_s, u"ibuprofen"_s, u"   "_s, u""_s},
        DateTime::local(2025, 3, 10, 15)));
    QStringList created;
    for (const MedicationPlan &plan : medications->plans) {
        if (plan.medication.id == u"a"_s || plan.medication.id == u"b"_s)
            continue;
        created.append(plan.medication.name);
        EXPECT_EQ(plan.schedule.type(), MedicationScheduleType::asNeeded);
        // The call was made for 15:00, but the schedule starts at the beginning of that day.
        EXPECT_EQ(plan.schedule.startDate(), DateTime::local(2025, 3, 10));
        EXPECT_EQ(plan.medication.doseUnit, u"دوز"_s);
        EXPECT_TRUE(plan.schedule.times().isEmpty());
    }
    // Of two names that differ in letter case the first is kept as it was written, so folding
    // doesn't reach the stored name's case.
    EXPECT_EQ(created, (QStringList{u"مسکن کودک"_s, u"MASKAN"_s}));
    // An entry taken as needed has no times, so there is nothing to remind of: no reminder setting
    // is stored and no sync is asked for.
    EXPECT_TRUE(medications->settings.isEmpty());
    EXPECT_EQ(reminders->syncs, 0);

    // The new entries must be offered next to the daily plan B, sorted by name, although the
    // Persian one was created before MASKAN.
    QStringList offered;
    for (const CycleMedicationOption &option : wait(adapter.loadActiveMedications()))
        offered.append(option.name);
    EXPECT_EQ(offered, (QStringList{u"B"_s, u"MASKAN"_s, u"مسکن کودک"_s})) << "not archived, by name";
}

} // namespace
} // namespace vevuvi
