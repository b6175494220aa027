// The medication repository over a temporary encrypted store: plans joined and ordered, dose
// logs by range and by day, the cascade delete, the announcements, damaged records and what
// another writer puts into the boxes.
#include "features/medications/data/repositories/medication_repository_impl.h"

#include "../../medication_fakes.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"
#include "features/medications/data/models/medication_record_models.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Without a scheduled time the log has no occurrence id either, like a dose taken outside the
// plan. The schedule id is s- plus the medication id, the same form that plan() gives its
// schedules.
MedicationDoseLog doseLog(const QString &id, std::optional<DateTime> scheduledAt, const DateTime &loggedAt,
                          const QString &medicationId = u"m1"_s)
{
    return MedicationDoseLog{.id = id,
                             .medicationId = medicationId,
                             .scheduleId = u"s-"_s + medicationId,
                             .occurrenceId = scheduledAt ? std::optional(id) : std::nullopt,
                             .scheduledAt = scheduledAt,
                             .loggedAt = loggedAt};
}

// Keeps the order of the list, so comparing against it checks the sorting as well as the
// selection.
QStringList idsOf(const QList<MedicationDoseLog> &logs)
{
    QStringList ids;
    for (const MedicationDoseLog &log : logs)
        ids << log.id;
    return ids;
}

QStringList namesOf(const QList<MedicationPlan> &plans)
{
    QStringList names;
    for (const MedicationPlan &plan : plans)
        names << plan.medication.name;
    return names;
}

class MedicationRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    // The handler is registered once, on a dispatcher that lives as long as the test. A repository
    // built later by open() therefore announces into the same list.
    void SetUp() override
    {
        initialize();
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            EventHandlerKey{this, u"record"_s}, [this](const WellnessDataChangedEvent &event) {
                // Runs for each announcement of this kind of event in the whole fixture, so no
                // test has to check the kind itself.
                EXPECT_EQ(event.kind(), WellnessDataKind::medication);
                // Recorded as change and id in order of arrival, such as plan_saved:b.
                announced.append(event.changeType() + u':' + event.entityId());
            });
        open();
    }

    // Builds a new data source and repository over the current database. Called again within a
    // test, it shows what the store itself holds, apart from anything the earlier objects kept in
    // memory. After restart() and initialize() it has to come last, as it hands on the database of
    // that moment.
    void open()
    {
        local = std::make_shared<VorrelMedicationLocalDataSource>(database);
        repository = std::make_shared<MedicationRepositoryImpl>(local, clock, dispatcher);
    }

    // A daily plan at 08:00 whose schedule id is s- plus the medication id; the id m1 gives s-m1,
    // which doseLog() uses as well.
    MedicationPlan plan(const QString &id, const QString &name, bool archived = false) const
    {
        MedicationPlan p = testing::dailyPlan(id, u"s-"_s + id, {{8, 0}}, DateTime::local(2025, 6, 1), name);
        p.medication.archived = archived;
        return p;
    }

    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<VorrelMedicationLocalDataSource> local;
    std::shared_ptr<MedicationRepositoryImpl> repository;
    QStringList announced;
};

TEST_F(MedicationRepositoryImplTest, PlansJoinTheirSchedule_ActiveFirstThenByName)
{
    // Saved as b, a, c with a archived. The expected b, c, a is then neither the order of saving
    // nor plain order by name.
    wait(repository->savePlan(plan(u"b"_s, u"b"_s)));
    wait(repository->savePlan(plan(u"a"_s, u"a"_s, true)));
    wait(repository->savePlan(plan(u"c"_s, u"c"_s)));
    // A medication without a schedule, and a schedule without its medication.
    database->put(VorrelMedicationLocalDataSource::medicationsBox, Value(u"lonely"_s),
                  Value(MedicationModel::toMap(plan(u"lonely"_s, u"0"_s).medication)), true);
    // This schedule points to the medication gone, which is stored nowhere. Both halves of a
    // broken pair must stay out of the plans.
    database->put(VorrelMedicationLocalDataSource::schedulesBox, Value(u"orphan"_s),
                  Value(MedicationScheduleModel::toMap(plan(u"gone"_s, u"0"_s).schedule)), true);

    EXPECT_EQ(namesOf(wait(repository->getPlans(true))), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(namesOf(wait(repository->getPlans())), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(wait(repository->getPlan(u"a"_s))->medication.name, u"a"_s);
    // Looking up one plan follows the same rule as the list: a medication without a schedule is no
    // plan, though its record exists.
    EXPECT_FALSE(wait(repository->getPlan(u"lonely"_s)).has_value());
    // The two records put straight into the boxes are not announced; only what went through the
    // repository is.
    EXPECT_EQ(announced, (QStringList{u"plan_saved:b"_s, u"plan_saved:a"_s, u"plan_saved:c"_s}));
}

TEST_F(MedicationRepositoryImplTest, DoseLogsByEffectiveTime_BothEndsIncluded_LatestFirst)
{
    // The boundary under test. A log counts by its scheduled time, and by its logged time when it
    // has none.
    const DateTime x = DateTime::local(2025, 6, 10, 8);
    // Logged at 11:00 but planned for 08:00, so it sits exactly on x.
    wait(repository->saveDoseLog(doseLog(u"at-x"_s, x, x.add(std::chrono::hours(3)))));
    // The reverse: logged at x but planned one microsecond earlier, so a range from x must leave
    // it out.
    wait(repository->saveDoseLog(doseLog(u"before"_s, x.subtract(std::chrono::microseconds(1)), x)));
    wait(repository->saveDoseLog(doseLog(u"logged-only"_s, std::nullopt, DateTime::local(2025, 6, 10, 12))));
    // Planned for 00:30 on the 11th and logged on the 10th; it belongs to the 11th.
    wait(repository->saveDoseLog(doseLog(u"next-day"_s, DateTime::local(2025, 6, 11, 0, 30), x)));

    struct Case {
        const char *name;
        std::optional<DateTime> from;
        std::optional<DateTime> to;
        QStringList expected;
    };
    // Latest first, the effective times are 00:30 on the 11th, then 12:00, 08:00 and just before
    // 08:00 on the 10th. The last row has equal ends, which still finds the log at that very
    // moment.
    const QList<Case> cases = {
        {"from x", x, std::nullopt, {u"next-day"_s, u"logged-only"_s, u"at-x"_s}},
        {"up to x", std::nullopt, x, {u"at-x"_s, u"before"_s}},
        {"open", std::nullopt, std::nullopt, {u"next-day"_s, u"logged-only"_s, u"at-x"_s, u"before"_s}},
        {"the logged time counts",
         DateTime::local(2025, 6, 10, 12),
         DateTime::local(2025, 6, 10, 12),
         {u"logged-only"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(wait(repository->getDoseLogs(c.from, c.to))), c.expected) << c.name;

    // Any time within the day stands for the whole local day: asking with 23:00 also returns the
    // morning's logs.
    EXPECT_EQ(idsOf(wait(repository->getDoseLogsOfDay(DateTime::local(2025, 6, 10, 23)))),
              (QStringList{u"logged-only"_s, u"at-x"_s, u"before"_s}));
    EXPECT_EQ(idsOf(wait(repository->getDoseLogsOfDay(DateTime::local(2025, 6, 11)))), QStringList{u"next-day"_s});
}

TEST_F(MedicationRepositoryImplTest, SavingAnOccurrenceAgainReplacesIt_AndAnnouncesAgain_ItSurvivesReopening)
{
    const DateTime at = DateTime::local(2025, 6, 10, 8);
    MedicationDoseLog taken = doseLog(u"s1:20250610:0800"_s, at, at);
    wait(repository->saveDoseLog(taken));
    // The copy keeps the id, and the id is what makes the second save replace the first instead of
    // adding a log.
    MedicationDoseLog skipped = taken;
    skipped.status = MedicationDoseStatus::skipped;
    wait(repository->saveDoseLog(skipped));
    // A replacement is announced like a first save, so listeners hear of the changed status.
    EXPECT_EQ(announced, (QStringList{u"dose_log_saved:s1:20250610:0800"_s, u"dose_log_saved:s1:20250610:0800"_s}));

    restart();
    initialize();
    open();
    const QList<MedicationDoseLog> logs = wait(repository->getDoseLogsOfDay(at));
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.front().status, MedicationDoseStatus::skipped);
}

TEST_F(MedicationRepositoryImplTest, AMalformedLogIsSkipped_TheRestLoad_AnotherWritersLogIsRead)
{
    const DateTime at = DateTime::local(2025, 6, 10, 8);
    wait(repository->saveDoseLog(doseLog(u"good"_s, at, at)));
    // Reads once before the outside writes, so that the later reads have to notice records that
    // did not pass through this repository.
    ASSERT_EQ(wait(repository->getDoseLogs()).size(), 1);
    const QString box = VorrelMedicationLocalDataSource::doseLogsBox;
    // Complete except for loggedAt, which the reader cannot do without. The next record is not
    // even a map.
    ValueMap noLoggedAt = MedicationDoseLogModel::toMap(doseLog(u"bad"_s, at, at));
    noLoggedAt.remove(Value(u"loggedAt"_s));
    database->put(box, Value(u"bad"_s), Value(noLoggedAt), true);
    database->put(box, Value(u"text"_s), Value(u"not a record"_s), true);
    database->put(box, Value(u"other"_s), Value(MedicationDoseLogModel::toMap(doseLog(u"other"_s, at, at))), true);

    EXPECT_EQ(idsOf(wait(repository->getDoseLogsOfDay(at))), (QStringList{u"good"_s, u"other"_s}));
    // A second look through new objects: the damaged values are still in the box and are skipped
    // again.
    open();
    EXPECT_EQ(idsOf(wait(repository->getDoseLogs())), (QStringList{u"good"_s, u"other"_s}));
}

TEST_F(MedicationRepositoryImplTest, ArchivingAndDeleting)
{
    wait(repository->savePlan(plan(u"m1"_s, u"Vitamin D"_s)));
    // Drops the announcement of the save, so the next check sees just what archiving sends.
    announced.clear();
    wait(repository->setArchived(u"unknown"_s, true));
    EXPECT_TRUE(announced.isEmpty()) << "an unknown medication is not archived";

    const DateTime before = clock->now();
    wait(repository->setArchived(u"m1"_s, true));
    const MedicationPlan archived = *wait(repository->getPlan(u"m1"_s));
    EXPECT_TRUE(archived.medication.archived);
    // Archiving also stamps the medication as updated.
    EXPECT_TRUE(archived.medication.updatedAt.isAfter(before));
    // Archiving has no change type of its own; it is announced as a saved plan.
    EXPECT_EQ(announced, QStringList{u"plan_saved:m1"_s});

    const DateTime at = DateTime::local(2025, 6, 10, 8);
    wait(repository->saveDoseLog(doseLog(u"mine"_s, at, at)));
    // Has no occurrence id, so the delete must find it by its medication.
    wait(repository->saveDoseLog(doseLog(u"extra"_s, std::nullopt, at)));
    wait(repository->saveDoseLog(doseLog(u"theirs"_s, at, at, u"m2"_s)));
    wait(repository->saveReminderSettings(MedicationReminderSettings::defaults(u"m1"_s)));
    // The medication bare has settings and nothing else, which tests a delete that finds no plan
    // to start from.
    wait(repository->saveReminderSettings(MedicationReminderSettings::defaults(u"bare"_s)));
    announced.clear();

    wait(repository->deleteMedication(u"m1"_s));
    wait(repository->deleteMedication(u"bare"_s));
    wait(repository->deleteMedication(u"never"_s));
    EXPECT_FALSE(wait(repository->getPlan(u"m1"_s)).has_value());
    EXPECT_TRUE(local->getSchedulesOf(u"m1"_s).isEmpty());
    // The log of m2 stays although m2 has no plan in the store.
    EXPECT_EQ(idsOf(wait(repository->getDoseLogs())), QStringList{u"theirs"_s});
    EXPECT_TRUE(wait(repository->getReminderSettings()).isEmpty()) << "settings go without a schedule too";
    // A delete is announced even for an id under which nothing was ever stored.
    EXPECT_EQ(announced,
              (QStringList{u"medication_deleted:m1"_s, u"medication_deleted:bare"_s, u"medication_deleted:never"_s}));
}

// Deleting a medication takes its schedules and dose logs that no longer decode too, wherever
// they are kept; another medication's damaged records and values of no medication stay.
TEST_F(MedicationRepositoryImplTest, DeletingAMedicationRemovesItsDamagedRecordsToo)
{
    wait(repository->savePlan(plan(u"m1"_s, u"Vitamin D"_s)));
    wait(repository->savePlan(plan(u"m2"_s, u"Iron"_s)));
    const DateTime at = DateTime::local(2025, 6, 10, 8);
    wait(repository->saveDoseLog(doseLog(u"l-m1"_s, at, at)));
    wait(repository->saveDoseLog(doseLog(u"l-m2"_s, at, at, u"m2"_s)));
    // The medication id is left in the map, so the owner can still be told although the log no
    // longer decodes.
    const auto damagedLog = [&](const QString &medicationId) {
        ValueMap map = MedicationDoseLogModel::toMap(doseLog(u"x"_s, at, at, medicationId));
        map.remove(Value(u"loggedAt"_s));
        return Value(map);
    };
    // The schedule loses its own id but keeps the medication id, which is the link the delete has
    // to follow.
    const auto damagedSchedule = [&](const QString &medicationId) {
        ValueMap map = MedicationScheduleModel::toMap(plan(medicationId, u"any"_s).schedule);
        map.remove(Value(u"id"_s));
        return Value(map);
    };
    struct Stored {
        const char *name;
        QString box;
        QString key;
        Value value;
        // Whether it belongs to the deleted medication and must go.
        bool goes;
    };
    const QString logs = VorrelMedicationLocalDataSource::doseLogsBox;
    const QString schedules = VorrelMedicationLocalDataSource::schedulesBox;
    // The key elsewhere shows that the owner is read from the value, not guessed from the key. M1
    // against m1 shows that ids are compared with their case. A value that is plain text names no
    // owner and stays.
    const Stored stored[] = {
        {"its damaged dose log", logs, u"l-bad"_s, damagedLog(u"m1"_s), true},
        {"its damaged dose log under another key", logs, u"elsewhere"_s, damagedLog(u"m1"_s), true},
        {"another medication's damaged dose log", logs, u"l-bad2"_s, damagedLog(u"m2"_s), false},
        {"a dose log value of no medication", logs, u"text"_s, Value(u"not a record"_s), false},
        {"its damaged schedule", schedules, u"s-bad"_s, damagedSchedule(u"m1"_s), true},
        {"another medication's damaged schedule", schedules, u"s-bad2"_s, damagedSchedule(u"m2"_s), false},
        {"a schedule of a medication written in another case", schedules, u"s-M1"_s, damagedSchedule(u"M1"_s), false},
    };
    for (const Stored &s : stored)
        database->put(s.box, Value(s.key), s.value, true);
    // Written past the data source, as a damaged sync or an older version leaves them.
    testing::pumpTurns();
    // Confirms the starting point: reading skips the damaged logs, so their removal can be checked
    // only in the box itself.
    ASSERT_EQ(idsOf(wait(repository->getDoseLogs())), (QStringList{u"l-m1"_s, u"l-m2"_s}))
        << "the damaged logs are not read";

    wait(repository->deleteMedication(u"m1"_s));

    // Looks at the raw keys, since a damaged record would be missing from the repository's lists
    // whether or not it was deleted.
    for (const Stored &s : stored)
        EXPECT_EQ(database->containsKey(s.box, Value(s.key)), !s.goes) << s.name;
    EXPECT_EQ(idsOf(wait(repository->getDoseLogs())), QStringList{u"l-m2"_s});
    EXPECT_FALSE(database->containsKey(schedules, Value(u"s-m1"_s)));
    // Repeats the checks through new objects, so the result must come from the store.
    open();
    EXPECT_FALSE(wait(repository->getPlan(u"m1"_s)).has_value());
    EXPECT_TRUE(wait(repository->getPlan(u"m2"_s)).has_value());
    EXPECT_EQ(idsOf(wait(repository->getDoseLogs())), QStringList{u"l-m2"_s});
}

} // namespace
} // namespace vevuvi
