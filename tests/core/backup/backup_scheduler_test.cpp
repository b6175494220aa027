/*
 * Drives the backup scheduler through its whole life with a clock and timers that move only when a
 * test moves them. A test usually calls initialize(), then configure(), and then either lets time
 * pass until a timer fires or asks for a run directly. Results are read from the stored records
 * and preferences as well as from the scheduler's getters, so both the state in memory and the
 * state that outlives it are covered. Further tests hold a run open, switch the data scope or
 * store damaged settings. The clock and the timers are separate objects and must be moved
 * together, except where a test wants them to disagree.
 */
#include "backup_store_fixture.h"

#include "core/backup/backup_scheduler.h"
#include "core/backup/version_history_service.h"
#include "core/backup/vorrel_backup_artifact_store.h"
#include "core/errors/core_error.h"
#include "support/fake_timer_source.h"
#include "support/report_capture.h"

#include <functional>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

const QString kPreferences = u"vevuvi_preferences"_s;
const QString kHistory = u"vevuvi_version_history"_s;
const QString kTasks = u"vevuvi_tasks"_s;
// Keys in the preferences box, spelled out here because the tests read and write them without
// going through the scheduler. The schedule is stored as a map, the two times as UTC text in ISO
// 8601 form.
const QString kScheduleKey = u"__backup_schedule_v1__"_s;
const QString kNextRunKey = u"__backup_next_run_v1__"_s;
const QString kLastRunKey = u"__backup_last_run_v1__"_s;

// Gives each test a fresh scheduler that is built but not initialized, so a test can first store
// preferences for initialize() to find. The database, clock, key source and scopes used here come
// from the base fixture.
class BackupSchedulerTest : public BackupStoreFixture {
protected:
    BackupSchedulerTest()
    {
        // One hour before 02:00, the time most tests schedule, so the first run falls on the same
        // day. The members below are already built at this point, but the scheduler is not
        // initialized yet and has armed nothing.
        clock->setNow(DateTime::local(2024, 3, 20, 1, 0));
        // These two records, in two different boxes, are the content of the backups. The entry
        // count of 2 expected after a successful run comes from them.
        database->put(kTasks, u"t1"_s, ValueMap{{u"title"_s, u"Write"_s}});
        database->put(u"vevuvi_budget_transactions"_s, u"x1"_s, ValueMap{{u"amount"_s, 12}});
        QObject::connect(scheduler.get(), &BackupScheduler::changed, [this] { ++changes; });
    }

    // Moves the wall clock and the timers on together.
    void passTime(Duration total)
    {
        // Stops at each due timer instead of jumping to the end. With a timer due in 60 minutes,
        // 90 minutes pass as a step of 60, in which the timer fires and may arm a new one, and a
        // step of 30. In one jump the callback would read a wall clock already 30 minutes too
        // late.
        while (total > Duration::zero()) {
            Duration step = total;
            if (const std::optional<Duration> due = timers->nextDueIn(); due && *due < step)
                step = *due;
            // The clock goes first, because callbacks run inside timers->advance() and compare the
            // wall clock with the due time. In the other order they would see the time before the
            // step and find nothing due.
            clock->advance(step);
            timers->advance(step);
            total -= step;
        }
    }

    // Waits for the run to finish. An empty result stands for a failed run as well as for one
    // refused because another was in progress; lastError() and the history records tell more.
    std::optional<BackupArtifact> runNow() { return vevuvi::testing::waitFor(scheduler->runNow()); }

    // Stored records of the version-history box whose key starts with the prefix.
    QList<ValueMap> records(const QString &prefix, const QString &box = kHistory) const
    {
        // Reads through the database, so it sees only the boxes of the active scope. Tests that
        // need the boxes of another scope go to vorrel with a physical box name instead. History
        // entries and artifacts share the default box and differ only in their key prefix.
        QList<ValueMap> found;
        for (const Value &key : database->keys(box)) {
            if (key.isString() && key.toString().startsWith(prefix))
                found.append(database->get<ValueMap>(box, key).value());
        }
        return found;
    }

    // Empty when the key is not stored, which is how the tests see that a preference was removed.
    std::optional<Value> preference(const QString &key) const { return database->get(kPreferences, key); }

    static BackupSchedule daily(int minuteOfDay, int keepLatest = 14)
    {
        BackupSchedule schedule = BackupSchedule::on();
        schedule.minuteOfDay = minuteOfDay;
        schedule.keepLatest = keepLatest;
        return schedule;
    }

    // Members are initialized in the order of their declaration, so the timers, service, store and
    // history must stay above the scheduler that takes them.
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<BackupService> service = makeService();
    std::shared_ptr<VorrelBackupArtifactStore> store = std::make_shared<VorrelBackupArtifactStore>(database);
    std::shared_ptr<VersionHistoryService> history = std::make_shared<VersionHistoryService>(database, clock, uuids);
    std::shared_ptr<BackupScheduler> scheduler =
        std::make_shared<BackupScheduler>(service, store, history, database, clock, timers);
    // Number of changed() signals since construction, counted by the connection made in the
    // constructor.
    int changes = 0;
};

// Stored values go through the same bounds as in BackupSchedule::fromMap(): minute 2000 becomes
// 1439, so at 01:00 the next run is 23:59 of the same day. The computed time is also saved, so
// that a later start can tell whether a run was missed.
TEST_F(BackupSchedulerTest, Initialize_ReadsTheStoredScheduleWithItsBoundsAndArms)
{
    database->put(
        kPreferences, kScheduleKey,
        ValueMap{{u"enabled"_s, true}, {u"minuteOfDay"_s, 2000}, {u"keepLatest"_s, 0}, {u"frequency"_s, u"hourly"_s}});
    scheduler->initialize();

    BackupSchedule expected = BackupSchedule::on();
    expected.minuteOfDay = 1439;
    expected.keepLatest = 1;
    EXPECT_EQ(scheduler->schedule(), expected);
    EXPECT_EQ(scheduler->nextRunAt(), DateTime::local(2024, 3, 20, 23, 59));
    EXPECT_EQ(preference(kNextRunKey), Value(DateTime::local(2024, 3, 20, 23, 59).toUtc().toIso8601String()));
    EXPECT_EQ(timers->activeTimerCount(), 1);
    EXPECT_FALSE(scheduler->lastRunAt().has_value());

    // A second call changes nothing.
    scheduler->initialize();
    EXPECT_EQ(timers->activeTimerCount(), 1);
}

// The TypeError reaches the caller and leaves the scheduler uninitialized with no timer, so it
// never runs on half-read settings.
TEST_F(BackupSchedulerTest, Initialize_FailsOnAStoredScheduleOfTheWrongTypes)
{
    database->put(kPreferences, kScheduleKey, ValueMap{{u"enabled"_s, true}, {u"minuteOfDay"_s, u"02:00"_s}});
    EXPECT_THROW(scheduler->initialize(), TypeError);
    EXPECT_FALSE(scheduler->isInitialized());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

// A saved time that is past or exactly now means a missed run, which is made up at once. Text that
// is no time, or a value that is no text, counts as not stored, and the next run is computed from
// the schedule. This is milder than for the schedule itself, where a wrong type throws.
TEST_F(BackupSchedulerTest, Initialize_StoredNextRunDecidesBetweenRunningAtOnceAndWaiting)
{
    const struct {
        const char *name;
        Value storedNext;
        bool runsAtOnce;
        std::optional<DateTime> nextRunAt;
    } cases[] = {
        {"in the past", DateTime::local(2024, 3, 19, 2, 0).toUtc().toIso8601String(), true,
         DateTime::local(2024, 3, 20, 2, 0)},
        {"now", DateTime::local(2024, 3, 20, 1, 0).toUtc().toIso8601String(), true, DateTime::local(2024, 3, 20, 2, 0)},
        // A stored future time is kept, even one that the schedule would not give.
        {"in the future", DateTime::local(2024, 3, 20, 1, 30).toUtc().toIso8601String(), false,
         DateTime::local(2024, 3, 20, 1, 30)},
        {"not a time", u"soon"_s, false, DateTime::local(2024, 3, 20, 2, 0)},
        {"not a text", Value(12), false, DateTime::local(2024, 3, 20, 2, 0)},
    };
    for (const auto &c : cases) {
        // Clearing the box makes the counts below belong to this case alone. A new scheduler is
        // needed for each case too, since a second initialize() on the same one does nothing.
        database->clear(kHistory);
        database->put(kPreferences, kScheduleKey, daily(120).toMap());
        database->put(kPreferences, kNextRunKey, c.storedNext);
        database->put(kPreferences, kLastRunKey, u"2024-03-18T02:00:00.000Z"_s);
        auto fresh = std::make_shared<BackupScheduler>(service, store, history, database, clock, timers);
        fresh->initialize();

        // Nothing waits here: with these fakes, a run started by initialize() is complete when the
        // call returns.
        EXPECT_EQ(records(u"history:"_s).size(), c.runsAtOnce ? 1 : 0) << c.name;
        EXPECT_EQ(records(u"artifact:"_s).size(), c.runsAtOnce ? 1 : 0) << c.name;
        EXPECT_EQ(fresh->nextRunAt(), c.nextRunAt) << c.name;
        // A run sets the last run to the present, 01:00. Without one, the seeded UTC text is read
        // back and given as local time.
        EXPECT_EQ(fresh->lastRunAt(),
                  c.runsAtOnce ? DateTime::local(2024, 3, 20, 1, 0) : DateTime::utc(2024, 3, 18, 2).toLocal())
            << c.name;
        EXPECT_EQ(timers->activeTimerCount(), 1) << c.name;
        // The timer source is shared by all the cases, so a timer left armed here would raise the
        // next case's count to 2.
        fresh->dispose();
    }
}

// The 59 minutes and the one minute after them pin the start to 02:00 exactly. Since the next run
// must lie after the end of this one, the timer is then set for 02:00 the next day and the run
// repeats without further calls.
TEST_F(BackupSchedulerTest, Timer_RunsAtTheNextRunAndRearmsFromItsEnd)
{
    scheduler->initialize();
    scheduler->configure(daily(120));
    EXPECT_EQ(scheduler->nextRunAt(), DateTime::local(2024, 3, 20, 2, 0));

    passTime(minutes(59));
    EXPECT_TRUE(records(u"artifact:"_s).isEmpty());
    passTime(minutes(1));
    ASSERT_EQ(records(u"artifact:"_s).size(), 1);
    EXPECT_EQ(scheduler->lastRunAt(), DateTime::local(2024, 3, 20, 2, 0));
    EXPECT_EQ(preference(kLastRunKey), Value(DateTime::local(2024, 3, 20, 2, 0).toUtc().toIso8601String()));
    EXPECT_EQ(scheduler->nextRunAt(), DateTime::local(2024, 3, 21, 2, 0));
    EXPECT_EQ(preference(kNextRunKey), Value(DateTime::local(2024, 3, 21, 2, 0).toUtc().toIso8601String()));
    EXPECT_EQ(timers->activeTimerCount(), 1);

    passTime(hours(24));
    EXPECT_EQ(records(u"artifact:"_s).size(), 2);
    EXPECT_EQ(records(u"history:"_s).size(), 2);
}

TEST_F(BackupSchedulerTest, LongInterval_IsArmedInStepsAndMeasuredAgainstTheWallClock)
{
    scheduler->initialize();
    BackupSchedule yearly = BackupSchedule::on();
    yearly.frequency = BackupScheduleFrequency::customInterval;
    yearly.customInterval = minutes(525600);
    scheduler->configure(yearly);
    const DateTime due = DateTime::local(2024, 3, 20, 1, 0).add(hours(24 * 365));
    EXPECT_EQ(scheduler->nextRunAt(), due);
    // The due time is a year away, but no single timer is longer than timerStep. Each step that
    // ends early only compares the clock again and arms the next one.
    EXPECT_LE(timers->nextDueIn().value(), BackupScheduler::timerStep);

    passTime(hours(30));
    EXPECT_TRUE(records(u"artifact:"_s).isEmpty());
    EXPECT_EQ(timers->activeTimerCount(), 1);

    // The machine slept through the rest: the next step sees the wall clock past the due time.
    clock->setNow(due.add(seconds(5)));
    // Only the rest of one step passes on the timers, far less than the year they would have to
    // count. The run starts all the same, because the wall clock decides.
    timers->advance(timers->nextDueIn().value());
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);
    // The next interval counts from the actual run, five seconds late, and not from the missed due
    // time.
    EXPECT_EQ(scheduler->nextRunAt(), due.add(seconds(5)).add(hours(24 * 365)));
}

// A run that comes due during a switch is put off, not failed: no error is set, and one timer
// stays armed for the retry.
TEST_F(BackupSchedulerTest, Timer_WaitsWhileTheDataScopeIsSwitching)
{
    scheduler->initialize();
    scheduler->configure(daily(120));
    scopes->beginSwitch();
    passTime(hours(1));
    EXPECT_FALSE(scheduler->isRunning());
    EXPECT_FALSE(scheduler->lastError().has_value());
    EXPECT_EQ(timers->activeTimerCount(), 1);

    // The switch falls back to the same scope: the run happens at the next retry.
    scopes->activate(DatabaseScopeDescriptor::guest());
    passTime(BackupScheduler::switchRetryDelay);
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);
}

TEST_F(BackupSchedulerTest, RunNow_IsSingleFlight)
{
    scheduler->initialize();
    scheduler->configure(daily(120));
    // The run needs a key for its protection, so holding back key requests keeps it unfinished
    // until release(). That gives the test a window in which a run is in progress.
    keys->holdRequests();

    QCoro::Task<std::optional<BackupArtifact>> first = scheduler->runNow();
    EXPECT_TRUE(scheduler->isRunning());
    // Starting a run takes the 02:00 timer away, and it is armed again only when the run ends. The
    // two hours that pass below therefore cross the due time without a second backup.
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // A second request and the timer find the run going.
    EXPECT_FALSE(runNow().has_value());
    passTime(hours(2));

    keys->release();
    const std::optional<BackupArtifact> artifact = vevuvi::testing::waitFor(first);
    ASSERT_TRUE(artifact.has_value());
    EXPECT_FALSE(scheduler->isRunning());
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);
    // The refused request leaves no history record, so the log holds only the run that really took
    // place.
    EXPECT_EQ(records(u"history:"_s).size(), 1);
    EXPECT_EQ(timers->activeTimerCount(), 1);
}

// The schedule is still off here, and runNow() works regardless. The history record repeats the
// artifact's id, checksum and size, so it can be matched to the stored artifact.
TEST_F(BackupSchedulerTest, Run_SucceededLeavesOneHistoryRecordOfTheArtifact)
{
    scheduler->initialize();
    const std::optional<BackupArtifact> artifact = runNow();
    ASSERT_TRUE(artifact.has_value()) << scheduler->lastError().value_or(QString()).toStdString();
    EXPECT_EQ(artifact->protection, BackupProtection::deviceKey);
    EXPECT_EQ(store->list(), QList<BackupArtifact>{*artifact});

    const QList<ValueMap> logged = records(u"history:"_s);
    ASSERT_EQ(logged.size(), 1);
    const ValueMap &entry = logged.first();
    EXPECT_EQ(entry.value(u"kind"_s), Value(u"backupVersionRecord"_s));
    EXPECT_EQ(entry.value(u"action"_s), Value(u"backupCreated"_s));
    EXPECT_EQ(entry.value(u"status"_s), Value(u"succeeded"_s));
    EXPECT_EQ(entry.value(u"artifactId"_s), Value(artifact->id));
    EXPECT_EQ(entry.value(u"checksum"_s), Value(artifact->checksum));
    EXPECT_EQ(entry.value(u"sizeBytes"_s), Value(artifact->sizeBytes()));
    EXPECT_EQ(entry.value(u"entryCount"_s), Value(2));
    // The count covers the boxes included in the backup, even empty ones. Computing it from the
    // two lists keeps the test valid when a box is added.
    EXPECT_EQ(entry.value(u"boxCount"_s), Value(DatabaseBoxes::all().size() - BackupScheduler::excludedBoxes().size()));
    EXPECT_TRUE(entry.value(u"message"_s).isNull());
    // The record is marked automatic although the run was started by hand, because everything that
    // goes through the scheduler is logged this way.
    EXPECT_EQ(entry.value(u"metadata"_s), Value(ValueMap{{u"automatic"_s, true}}));
    EXPECT_FALSE(scheduler->lastError().has_value());
    // Switched off, a manual run arms nothing.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(BackupSchedulerTest, Run_FailedLeavesOneHistoryRecordWithTheErrorText)
{
    scheduler->initialize();
    scheduler->configure(daily(120));
    // A backup cannot hold a bigInt value, so this record makes the run fail while the content is
    // being gathered.
    database->put(kTasks, u"big"_s, Value::bigInt(u"123456789012345678901234567890"_s));

    EXPECT_FALSE(runNow().has_value());
    const QString text = u"BackupException(code: unsupported_backup_value, message: Unsupported value type bigInt in "
                         u"box \"vevuvi_tasks\" at $. Implement BackupSerializable or register a feature codec.)"_s;
    // The failure does not leave runNow() as an exception. It comes back as an empty result, and
    // its text is kept both in lastError() and in the history record.
    EXPECT_EQ(scheduler->lastError(), text);
    EXPECT_TRUE(records(u"artifact:"_s).isEmpty());
    const QList<ValueMap> logged = records(u"history:"_s);
    ASSERT_EQ(logged.size(), 1);
    const ValueMap &entry = logged.first();
    EXPECT_EQ(entry.value(u"status"_s), Value(u"failed"_s));
    EXPECT_EQ(entry.value(u"message"_s), Value(text));
    // With no artifact to describe, its id and checksum are null, while the size and the counts
    // are written as 0.
    for (const QString &key : {u"artifactId"_s, u"checksum"_s})
        EXPECT_TRUE(entry.value(key).isNull()) << key.toStdString();
    for (const QString &key : {u"sizeBytes"_s, u"entryCount"_s, u"boxCount"_s})
        EXPECT_EQ(entry.value(key), Value(0)) << key.toStdString();
    // Only a successful run moves the last run time. The timer is armed again even after a
    // failure, so one bad backup does not stop the schedule.
    EXPECT_FALSE(scheduler->lastRunAt().has_value());
    EXPECT_FALSE(scheduler->isRunning());
    EXPECT_EQ(timers->activeTimerCount(), 1);

    // The next run clears the error.
    database->deleteKey(kTasks, u"big"_s);
    EXPECT_TRUE(runNow().has_value());
    EXPECT_FALSE(scheduler->lastError().has_value());
}

// Five artifacts exist once the run has saved its own, and keepLatest is 3. The new one, d1 and d2
// remain, while d3 and old are removed.
TEST_F(BackupSchedulerTest, Run_PrunesToTheNewestAndDropsArtifactsPastTheAgeLimit)
{
    scheduler->initialize();
    scheduler->configure(daily(120, 3));
    // Saves straight into the store, past the scheduler, so nothing is pruned before runNow(). The
    // id and the age are what matter; content and checksum are fillers.
    const auto saveAged = [&](const QString &id, Duration age) {
        BackupArtifact artifact;
        artifact.id = id;
        artifact.createdAt = clock->peek().subtract(age);
        artifact.content = u"{}"_s;
        artifact.checksum = u"c"_s;
        artifact.fileName = BackupArtifact::fileNameFor(artifact.createdAt);
        store->save(artifact);
    };
    saveAged(u"old"_s, hours(24 * 91));
    saveAged(u"d3"_s, hours(24 * 3));
    saveAged(u"d2"_s, hours(24 * 2));
    saveAged(u"d1"_s, hours(24 * 1));

    const std::optional<BackupArtifact> artifact = runNow();
    ASSERT_TRUE(artifact.has_value());
    QStringList kept;
    for (const BackupArtifact &a : store->list())
        kept.append(a.id);
    // The store lists the newest first, so the comparison covers the order as well as the
    // selection.
    EXPECT_EQ(kept, (QStringList{artifact->id, u"d1"_s, u"d2"_s}));
}

TEST_F(BackupSchedulerTest, Configure_SwitchingOffClearsTheNextRunAndKeepsTheRest)
{
    scheduler->initialize();
    scheduler->configure(daily(120));
    // Creates a last run and an artifact, so there is something that switching off could wrongly
    // remove.
    ASSERT_TRUE(runNow().has_value());
    ASSERT_TRUE(preference(kNextRunKey).has_value());
    const std::optional<DateTime> lastRun = scheduler->lastRunAt();
    // Taken after the run, so that signals sent by it do not count. The check below asks only for
    // more signals, not for an exact number.
    const int changesBefore = changes;

    scheduler->configure(BackupSchedule());
    EXPECT_FALSE(scheduler->nextRunAt().has_value());
    EXPECT_FALSE(preference(kNextRunKey).has_value());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_GT(changes, changesBefore);
    // Switching off stores a full map of the disabled schedule instead of deleting the key. Only
    // the next run is deleted, because a time left behind would look like a missed run after
    // switching on again.
    EXPECT_EQ(preference(kScheduleKey), Value(BackupSchedule().toMap()));
    EXPECT_EQ(scheduler->lastRunAt(), lastRun);
    EXPECT_TRUE(preference(kLastRunKey).has_value());
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);

    passTime(hours(48));
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);
}

// Bounds also apply to a schedule handed over in code, not just to a stored one. An interval of
// zero would be due again at the moment it ran; raised to one minute, it gives 01:01 from the
// start at 01:00.
TEST_F(BackupSchedulerTest, Configure_PullsTheScheduleIntoItsBounds)
{
    scheduler->initialize();
    BackupSchedule wild = BackupSchedule::on();
    wild.frequency = BackupScheduleFrequency::customInterval;
    wild.customInterval = Duration::zero();
    wild.keepLatest = 0;
    scheduler->configure(wild);
    EXPECT_EQ(scheduler->schedule().customInterval, minutes(1));
    EXPECT_EQ(scheduler->schedule().keepLatest, 1);
    EXPECT_EQ(scheduler->nextRunAt(), DateTime::local(2024, 3, 20, 1, 1));
}

TEST_F(BackupSchedulerTest, Lifecycle_RefusesUseBeforeInitializeAndAfterDispose)
{
    // Returns the text of a StateError, or an empty string if the call succeeds. Other exceptions
    // pass through and fail the test.
    const auto stateMessage = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const StateError &error) {
            return error.message();
        }
        return QString();
    };
    const QString notReady = u"BackupScheduler.initialize() must be called first."_s;
    const QString disposed = u"BackupScheduler has already been disposed."_s;
    EXPECT_EQ(stateMessage([&] { scheduler->configure(BackupSchedule::on()); }), notReady);
    EXPECT_EQ(stateMessage([&] { runNow(); }), notReady);

    scheduler->initialize();
    scheduler->configure(daily(120));
    ASSERT_EQ(timers->activeTimerCount(), 1);
    // Disposal is final: it cancels the timer, and afterwards even initialize() is refused.
    // Calling dispose() again is allowed and does nothing harmful to the caller.
    scheduler->dispose();
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_EQ(stateMessage([&] { scheduler->configure(BackupSchedule::on()); }), disposed);
    EXPECT_EQ(stateMessage([&] { runNow(); }), disposed);
    EXPECT_EQ(stateMessage([&] { scheduler->initialize(); }), disposed);
    EXPECT_NO_THROW(scheduler->dispose());

    // The listeners are gone.
    const int before = changes;
    Q_EMIT scheduler->changed();
    EXPECT_EQ(changes, before);
}

TEST_F(BackupSchedulerTest, ScopeSwitch_TakesUpTheScheduleOfTheNewScope)
{
    const DatabaseScopeDescriptor account = DatabaseScopeDescriptor::forAccount(u"user-1"_s);
    // The account is not active yet, so its schedule has to be written into its physical box
    // directly. A put through the database would land in the guest scope.
    openScope(account);
    BackupSchedule weekly = BackupSchedule::on();
    weekly.frequency = BackupScheduleFrequency::weekly;
    weekly.weekday = DateTime::friday;
    vorrel.box(account.physicalBoxName(kPreferences))->put(kScheduleKey, weekly.toMap());

    scheduler->initialize();
    scheduler->configure(daily(120));
    switchTo(account);
    EXPECT_EQ(scheduler->schedule(), weekly);
    // 2024-03-22 is the Friday after the Wednesday the clock stands on, and 02:00 is the time that
    // on() sets.
    EXPECT_EQ(scheduler->nextRunAt(), DateTime::local(2024, 3, 22, 2, 0));
    EXPECT_EQ(timers->activeTimerCount(), 1);

    // The guest's 02:00 run is gone; the account's run lands in the account's boxes.
    passTime(hours(24));
    EXPECT_TRUE(records(u"artifact:"_s).isEmpty());
    // The first 24 hours end at 01:00 on Thursday, past the guest's time but before the account's.
    // Another 49 hours end at 02:00 on Saturday, past Friday 02:00, so exactly one run falls in
    // between.
    passTime(hours(49));
    EXPECT_EQ(records(u"artifact:"_s).size(), 1);
    EXPECT_TRUE(vorrel.box(DatabaseScopeDescriptor::guest().physicalBoxName(kHistory))->keys().isEmpty());

    // Back in the guest scope its own schedule applies again; a scope with none is off.
    switchTo(DatabaseScopeDescriptor::guest());
    EXPECT_EQ(scheduler->schedule(), daily(120));
    const DatabaseScopeDescriptor other = DatabaseScopeDescriptor::forAccount(u"user-2"_s);
    switchTo(other);
    EXPECT_EQ(scheduler->schedule(), BackupSchedule());
    EXPECT_FALSE(scheduler->nextRunAt().has_value());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

// A backup begun in one scope must not be saved in another. The run is held at its key request,
// the scope changes, and the run then ends with an error and an empty result.
TEST_F(BackupSchedulerTest, ScopeSwitch_DuringARunKeepsThatBackupOutOfTheNewScope)
{
    const DatabaseScopeDescriptor account = DatabaseScopeDescriptor::forAccount(u"user-1"_s);
    scheduler->initialize();
    scheduler->configure(daily(120));
    keys->holdRequests();
    QCoro::Task<std::optional<BackupArtifact>> run = scheduler->runNow();

    switchTo(account);
    keys->release();
    EXPECT_FALSE(vevuvi::testing::waitFor(run).has_value());
    EXPECT_TRUE(scheduler->lastError().value_or(QString()).contains(u"scope changed"_s));
    EXPECT_TRUE(records(u"artifact:"_s).isEmpty());
    // Unlike an ordinary failure, this one writes no history record in either scope; only
    // lastError() tells of it.
    EXPECT_TRUE(records(u"history:"_s).isEmpty());
    EXPECT_TRUE(vorrel.box(DatabaseScopeDescriptor::guest().physicalBoxName(kHistory))->keys().isEmpty());
    // The account has no schedule of its own.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

// The same kind of damage makes initialize() throw. During a switch the scheduler reports it once
// instead and falls back to the default schedule, which is off, so the guest's daily schedule does
// not carry on in the account.
TEST_F(BackupSchedulerTest, ScopeSwitch_ToAScopeWithADamagedScheduleSwitchesOffAndReports)
{
    const DatabaseScopeDescriptor account = DatabaseScopeDescriptor::forAccount(u"user-1"_s);
    openScope(account);
    vorrel.box(account.physicalBoxName(kPreferences))->put(kScheduleKey, ValueMap{{u"enabled"_s, u"yes"_s}});
    scheduler->initialize();
    scheduler->configure(daily(120));

    // Created just before the switch, so the count covers only what the switch itself reports.
    ReportCapture reports;
    switchTo(account);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(scheduler->schedule(), BackupSchedule());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

} // namespace
