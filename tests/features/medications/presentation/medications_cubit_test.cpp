// The medications machine: what it loads, what each change writes and re-plans, the refusals
// and the failures, each with its Persian message, and that a failure loses nothing.
#include "features/medications/presentation/medications_cubit.h"

#include "../medication_fakes.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/shared_future.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medication_messages.h"
#include "support/fake_clock.h"
#include "support/fake_permission_platform.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace msg = medication_messages;

// Runs a real MedicationsCubit over a memory store, with fakes for the clock, the ids, the
// permission platform and the reminders, and checks the state, the stored data and the reminder
// calls after each operation. The cubit reaches the store through a wrapper that can fail named
// operations or hold back a dose-log save, while the tests seed and read the memory behind it
// directly. A test usually seeds the memory, starts the cubit, which loads the day and plans the
// reminders, and then awaits one action. Table tests share one fixture across their cases, so each
// case resets what it depends on and builds a new cubit.
template <typename T>
T await(QCoro::Task<T> task)
{
    return testing::waitForTask(std::move(task));
}

// The memory store with chosen operations failing, and dose-log saves that can be held back.
class FlakyMedications final : public MedicationRepository {
public:
    explicit FlakyMedications(std::shared_ptr<testing::MemoryMedications> inner) : _inner(std::move(inner)) {}

    // Names of the operations that throw, spelled like the methods. getPlan does not look here and
    // is passed straight on.
    QSet<QString> failing;
    // While this is set, a dose-log save waits on it before reaching the memory, so a test can act
    // in the middle of a write. Completing it lets the save go on.
    std::optional<SharedFuture<void>> holdSaves;
    int doseLogReads = 0;

    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived) override
    {
        // This method is no coroutine, so the exception leaves at the call itself and not through
        // a returned task. The same goes for the other methods that only check and pass on.
        check(u"getPlans"_s);
        return _inner->getPlans(includeArchived);
    }
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString id) override { return _inner->getPlan(id); }
    QCoro::Task<void> savePlan(MedicationPlan plan) override
    {
        check(u"savePlan"_s);
        return _inner->savePlan(plan);
    }
    QCoro::Task<void> setArchived(QString id, bool archived) override
    {
        check(u"setArchived"_s);
        return _inner->setArchived(id, archived);
    }
    QCoro::Task<void> deleteMedication(QString id) override
    {
        check(u"deleteMedication"_s);
        return _inner->deleteMedication(id);
    }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        ++doseLogReads;
        check(u"getDoseLogs"_s);
        return _inner->getDoseLogs(from, to);
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override
    {
        // This method is a coroutine, so a failure here is kept in the task and comes out when the
        // caller awaits it.
        check(u"saveDoseLog"_s);
        if (holdSaves) {
            // The copy lives in the coroutine's own frame, so the wait stays valid even if
            // holdSaves is reassigned meanwhile.
            const SharedFuture<void> gate = *holdSaves;
            co_await gate;
        }
        // The inner save begins only after the gate, so a held write has left nothing in the
        // memory yet.
        QCoro::Task<void> saving = _inner->saveDoseLog(log);
        co_await saving;
    }
    QCoro::Task<void> deleteDoseLog(QString id) override
    {
        check(u"deleteDoseLog"_s);
        return _inner->deleteDoseLog(id);
    }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        check(u"getReminderSettings"_s);
        return _inner->getReminderSettings();
    }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings settings) override
    {
        check(u"saveReminderSettings"_s);
        return _inner->saveReminderSettings(settings);
    }

private:
    // Called before the inner store is touched, so an operation that fails this way leaves the
    // memory as it was. The failure test relies on that when it compares the stored data before
    // and after.
    void check(const QString &operation) const
    {
        if (failing.contains(operation))
            throw std::runtime_error("store unavailable");
    }

    std::shared_ptr<testing::MemoryMedications> _inner;
};

class MedicationsCubitTest : public ::testing::Test {
protected:
    // At 09:30 the day has one dose behind it, 08:00, and two ahead, 13:00 and 20:00. Only m1 gets
    // stored reminder settings, so m2 shows what happens when there are none.
    MedicationsCubitTest()
    {
        clock->setNow(DateTime::local(2026, 12, 15, 9, 30));
        memory->plans = {
            testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}, {20, 0}}, DateTime::local(2026, 12, 1)),
            testing::dailyPlan(u"m2"_s, u"s2"_s, {{13, 0}}, DateTime::local(2026, 12, 1), u"Iron"_s),
        };
        memory->settings = {
            MedicationReminderSettings{.medicationId = u"m1"_s, .mode = MedicationReminderMode::notification}};
    }

    // Builds the cubit without loading, so a test can look at its state before start(). The
    // permission classes are the real ones on a fake platform, which lets a test choose the answer
    // through requestStatus alone.
    std::shared_ptr<MedicationsCubit> make()
    {
        auto cubit = std::make_shared<MedicationsCubit>(MedicationsCubit::Dependencies{
            .repository = store,
            .resolver = std::make_shared<MedicationScheduleResolver>(),
            .plans = std::make_shared<MedicationPlanFactory>(uuids, clock),
            .doseLogs = std::make_shared<MedicationDoseLogFactory>(uuids, clock),
            .reminders = reminders,
            .permission =
                std::make_shared<NotificationPermission>(std::make_shared<PermissionService>(permissionPlatform)),
            .clock = clock,
        });
        // Counts every publication of every cubit the test makes, so tests compare with a count
        // noted earlier. The lambda keeps a pointer to the fixture, so a cubit must not outlive
        // it; the tests hold theirs in local variables.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { ++published; });
        return cubit;
    }

    // The load plans the reminders as well, so tests note the sync count after this call and not
    // before it.
    std::shared_ptr<MedicationsCubit> started()
    {
        auto cubit = make();
        await(cubit->start());
        return cubit;
    }

    // Ids are made of schedule, day and time: s1:20261215:2000 is the 20:00 dose of schedule s1 on
    // 15 December 2026. Only the occurrences in the given state are searched, so its day must be
    // selected first.
    static MedicationDoseOccurrence occurrenceAt(const MedicationsState &state, const QString &id)
    {
        for (const MedicationDoseOccurrence &occurrence : state.occurrences) {
            if (occurrence.id == id)
                return occurrence;
        }
        // An ASSERT cannot be used in a function that returns a value. This marks the test as
        // failed and goes on with an empty occurrence.
        ADD_FAILURE() << "no occurrence " << id.toStdString();
        return {};
    }

    // The log's id is the occurrence id, so expected store entries can be spelled from the
    // occurrence alone. Medication and schedule are fixed to m1 and s1, so it suits only doses of
    // that plan.
    MedicationDoseLog logOf(const QString &occurrenceId, MedicationDoseStatus status, const DateTime &at)
    {
        return MedicationDoseLog{.id = occurrenceId,
                                 .medicationId = u"m1"_s,
                                 .scheduleId = u"s1"_s,
                                 .status = status,
                                 .occurrenceId = occurrenceId,
                                 .scheduledAt = at,
                                 .loggedAt = at};
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::MemoryMedications> memory = std::make_shared<testing::MemoryMedications>();
    // Must stay below memory, since members are initialised in the order of declaration and this
    // one is built from it.
    std::shared_ptr<FlakyMedications> store = std::make_shared<FlakyMedications>(memory);
    std::shared_ptr<testing::RecordingMedicationReminders> reminders =
        std::make_shared<testing::RecordingMedicationReminders>();
    std::shared_ptr<testing::FakePermissionPlatform> permissionPlatform =
        std::make_shared<testing::FakePermissionPlatform>();
    int published = 0;
};

TEST_F(MedicationsCubitTest, StartLoadsTheDayAndPlansTheRemindersFromYesterdaysMidnight)
{
    const DateTime today = DateTime::local(2026, 12, 15);
    // One log for today and one for yesterday, so that the day's list, the recent list and the
    // list given to the reminders can be told apart by size.
    memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8)),
                    logOf(u"s1:20261214:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 14, 8))};
    const auto cubit = make();
    EXPECT_EQ(cubit->state().status, MedicationsStatus::initial);
    EXPECT_EQ(cubit->state().selectedDay, today);

    await(cubit->start());
    const MedicationsState &state = cubit->state();
    EXPECT_EQ(state.status, MedicationsStatus::ready);
    // Two doses of m1 and one of m2.
    EXPECT_EQ(state.occurrences.size(), 3);
    ASSERT_EQ(state.dayLogs.size(), 1);
    EXPECT_EQ(state.dayLogs.first().id, u"s1:20261215:0800"_s);
    EXPECT_EQ(state.recentLogs.size(), 2);
    EXPECT_EQ(state.reminderSettingsFor(u"m1"_s).mode, MedicationReminderMode::notification);
    // m2 has no stored settings, so the state answers with defaults that carry its id.
    EXPECT_EQ(state.reminderSettingsFor(u"m2"_s), MedicationReminderSettings::defaults(u"m2"_s));
    ASSERT_EQ(reminders->syncs, 1);
    EXPECT_EQ(reminders->lastNow, clock->now());
    EXPECT_EQ(reminders->lastPlans, state.plans);
    EXPECT_EQ(memory->logsFrom, DateTime::local(2026, 12, 14)) << "the sync reads from yesterday's midnight";
    EXPECT_FALSE(memory->logsTo.has_value());
    EXPECT_EQ(reminders->lastLogs.size(), 2);
}

TEST_F(MedicationsCubitTest, RecentLogsHoldTodayAndTheEightyNineDaysBefore)
{
    // From 17 September to 15 December is 13 + 31 + 30 + 15 = 89 days, so the first log falls on
    // the oldest day kept. The second lies one minute before that day begins and is left out.
    memory->logs = {logOf(u"a"_s, MedicationDoseStatus::taken, DateTime::local(2026, 9, 17, 8)),
                    logOf(u"b"_s, MedicationDoseStatus::taken, DateTime::local(2026, 9, 16, 23, 59))};
    const auto cubit = started();
    ASSERT_EQ(cubit->state().recentLogs.size(), 1);
    EXPECT_EQ(cubit->state().recentLogs.first().id, u"a"_s);
}

TEST_F(MedicationsCubitTest, SetDoseStatusDecidesByTheDoseDayAndTheStatusAlreadyLogged)
{
    struct Case {
        const char *name;
        DateTime selectedDay;
        QString occurrenceId;
        std::optional<MedicationDoseStatus> logged;
        MedicationDoseStatus asked;
        // Stands both for the answer of setDoseStatus and for whether the store must have changed.
        bool written;
        std::optional<QString> message;
    };
    // The day sets the limit, not the hour: at 09:30 the 20:00 dose of today can already be
    // marked, while tomorrow's 08:00 dose is refused with a message. Asking for the status already
    // logged is no error, so it brings neither a write nor a message.
    const Case cases[] = {
        {"tomorrow's dose", DateTime::local(2026, 12, 16), u"s1:20261216:0800"_s, std::nullopt,
         MedicationDoseStatus::taken, false, msg::laterDay},
        {"a dose later today", DateTime::local(2026, 12, 15), u"s1:20261215:2000"_s, std::nullopt,
         MedicationDoseStatus::taken, true, std::nullopt},
        {"yesterday's dose", DateTime::local(2026, 12, 14), u"s1:20261214:2000"_s, std::nullopt,
         MedicationDoseStatus::skipped, true, std::nullopt},
        {"the status it has", DateTime::local(2026, 12, 15), u"s1:20261215:0800"_s, MedicationDoseStatus::taken,
         MedicationDoseStatus::taken, false, std::nullopt},
        {"the other status", DateTime::local(2026, 12, 15), u"s1:20261215:0800"_s, MedicationDoseStatus::taken,
         MedicationDoseStatus::skipped, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The memory is shared by all cases, so a log or write left from the last one would change
        // the next result.
        memory->logs.clear();
        memory->writes.clear();
        if (c.logged)
            memory->logs = {logOf(c.occurrenceId, *c.logged, DateTime::local(2026, 12, 15, 8))};
        const auto cubit = started();
        // The state holds the occurrences of the selected day only, so the lookup below depends on
        // this step.
        await(cubit->selectDay(c.selectedDay));
        const MedicationDoseOccurrence occurrence = occurrenceAt(cubit->state(), c.occurrenceId);
        // Both counts are taken after loading and choosing the day, so that only the effect of the
        // status change is measured.
        const int syncsBefore = reminders->syncs;
        const int publishedBefore = published;

        EXPECT_EQ(await(cubit->setDoseStatus(occurrence, c.asked)), c.written);
        EXPECT_EQ(cubit->state().message, c.message);
        // Checked for refusals as well as writes, so no path may leave its dose marked as busy.
        EXPECT_TRUE(cubit->writesUnderWay().isEmpty());
        if (c.written) {
            EXPECT_EQ(memory->writes, QStringList{u"save:"_s + c.occurrenceId});
            // Stops the test here if the log is missing, because the next line dereferences it.
            ASSERT_TRUE(cubit->state().logForOccurrence(c.occurrenceId).has_value());
            EXPECT_EQ(cubit->state().logForOccurrence(c.occurrenceId)->status, c.asked);
            EXPECT_TRUE(reminders->calls.contains(u"cancel:"_s + c.occurrenceId));
            EXPECT_EQ(reminders->syncs, syncsBefore + 1) << "planned again after the change";
            EXPECT_EQ(cubit->state().status, MedicationsStatus::ready);
        } else {
            EXPECT_TRUE(memory->writes.isEmpty());
            EXPECT_EQ(reminders->syncs, syncsBefore);
        }
        // A refusal with a message has to publish that message, so silence is expected only where
        // nothing was written and nothing is told.
        if (!c.written && !c.message)
            EXPECT_EQ(published, publishedBefore) << "an unchanged status publishes nothing";
    }
}

TEST_F(MedicationsCubitTest, TwoQuickTapsOnOneDoseWriteOneLog)
{
    const auto cubit = started();
    const MedicationDoseOccurrence occurrence = occurrenceAt(cubit->state(), u"s1:20261215:0800"_s);
    // Set only now, when the loading is done. From here a dose-log save stops at the gate until it
    // is completed.
    store->holdSaves = SharedFuture<void>();
    // Kept as a shared future so that the first tap stays under way while others follow. It has
    // run up to the gate by now, which is why the state already says saving.
    SharedFuture<bool> first =
        SharedFuture<bool>::fromTask(cubit->setDoseStatus(occurrence, MedicationDoseStatus::taken));
    EXPECT_EQ(cubit->state().status, MedicationsStatus::saving);
    // Both taps are answered while the gate is still closed, so they are refused at once and do
    // not queue behind the first. The second asks for another status and is refused all the same.
    EXPECT_FALSE(await(cubit->setDoseStatus(occurrence, MedicationDoseStatus::taken)));
    EXPECT_FALSE(await(cubit->setDoseStatus(occurrence, MedicationDoseStatus::skipped)));
    store->holdSaves->complete();
    // The helper takes a task, so a small coroutine wraps the shared future. The future is passed
    // by value and so lives in that coroutine's frame.
    EXPECT_TRUE(await([](SharedFuture<bool> f) -> QCoro::Task<bool> { co_return co_await f; }(first)));
    EXPECT_EQ(memory->writes, QStringList{u"save:s1:20261215:0800"_s});
    EXPECT_EQ(memory->logs.size(), 1);
    EXPECT_TRUE(cubit->writesUnderWay().isEmpty());
    // holdSaves is still set but already completed, so this save does not wait. It asks for the
    // other status because the same one would write nothing.
    EXPECT_TRUE(await(cubit->setDoseStatus(occurrence, MedicationDoseStatus::skipped))) << "a later tap is taken again";
}

TEST_F(MedicationsCubitTest, ClearingADoseRemovesItsLogAndPlansAgain)
{
    memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8))};
    const auto cubit = started();
    const int syncs = reminders->syncs;
    await(cubit->clearDoseStatus(occurrenceAt(cubit->state(), u"s1:20261215:0800"_s)));
    // The entry names the log's id, which here equals the occurrence id.
    EXPECT_EQ(memory->writes, QStringList{u"delete:s1:20261215:0800"_s});
    EXPECT_FALSE(cubit->state().logForOccurrence(u"s1:20261215:0800"_s));
    EXPECT_EQ(reminders->syncs, syncs + 1);
}

TEST_F(MedicationsCubitTest, EachFailureTellsItsMessageAndLosesNothing)
{
    struct Case {
        const char *name;
        // The store operation to break, spelled as the wrapper checks it.
        QString failing;
        // Receives the state copied before the failure, so it can pick a dose, a plan or a log
        // from it.
        std::function<QCoro::Task<void>(MedicationsCubit &, const MedicationsState &)> run;
        QString message;
        MedicationsStatus status;
    };
    const auto dose = [](const MedicationsState &state) { return state.occurrences.first(); };
    const auto plan = [](const MedicationsState &state) { return state.plans.first(); };
    // Some rows break the same operation and differ only in the message: archive and restore both
    // fail in setArchived, and a dose status and an as-needed dose both fail in saveDoseLog. The
    // last row is the only one that ends ready, since a failed read of another day's logs does not
    // put the whole screen into failure.
    const Case cases[] = {
        {"reload", u"getPlans"_s, [](MedicationsCubit &c, const MedicationsState &) { return c.start(); },
         msg::loadFailed, MedicationsStatus::failure},
        {"dose status", u"saveDoseLog"_s,
         [dose](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             // Asks for skipped because the log seeded for each case says taken, and asking for a
             // status already logged does not reach the store.
             co_await c.setDoseStatus(dose(s), MedicationDoseStatus::skipped);
         },
         msg::doseStatusFailed, MedicationsStatus::failure},
        {"clear", u"deleteDoseLog"_s,
         [dose](MedicationsCubit &c, const MedicationsState &s) { return c.clearDoseStatus(dose(s)); },
         msg::clearFailed, MedicationsStatus::failure},
        {"as needed", u"saveDoseLog"_s,
         [plan](MedicationsCubit &c, const MedicationsState &s) { return c.logAsNeeded(plan(s)); }, msg::asNeededFailed,
         MedicationsStatus::failure},
        {"save", u"savePlan"_s,
         [plan](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             MedicationDraft draft{.name = u"Zinc"_s, .doseUnit = u"قرص"_s, .times = {{9, 0}}};
             co_await c.saveDraft(draft, plan(s), MedicationReminderMode::off);
         },
         msg::saveFailed, MedicationsStatus::failure},
        {"reminder settings", u"saveReminderSettings"_s,
         [](MedicationsCubit &c, const MedicationsState &) -> QCoro::Task<void> {
             co_await c.saveReminderSettings(MedicationReminderSettings::defaults(u"m2"_s));
         },
         msg::reminderSaveFailed, MedicationsStatus::failure},
        {"archive", u"setArchived"_s,
         [plan](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             co_await c.setArchived(plan(s), true);
         },
         msg::archiveFailed, MedicationsStatus::failure},
        {"restore", u"setArchived"_s,
         [plan](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             co_await c.setArchived(plan(s), false);
         },
         msg::restoreFailed, MedicationsStatus::failure},
        {"delete", u"deleteMedication"_s,
         [plan](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             co_await c.deleteMedication(plan(s));
         },
         msg::deleteFailed, MedicationsStatus::failure},
        {"history entry", u"deleteDoseLog"_s,
         [](MedicationsCubit &c, const MedicationsState &s) -> QCoro::Task<void> {
             // Needs at least one recent log, which the log seeded in the loop provides.
             co_await c.deleteHistoryLog(s.recentLogs.first());
         },
         msg::logDeleteFailed, MedicationsStatus::failure},
        {"another day's logs", u"getDoseLogs"_s,
         [](MedicationsCubit &c, const MedicationsState &) { return c.selectDay(DateTime::local(2026, 12, 14, 15)); },
         msg::dayLogsFailed, MedicationsStatus::ready},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the cubit starts, because loading reads through the same store and
        // would hit the failure of the case before.
        store->failing.clear();
        memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8))};
        const auto cubit = started();
        // Copies of the state and the stored data, taken while all still works. The failure is
        // switched on only after them.
        const MedicationsState before = cubit->state();
        const QList<MedicationPlan> storedPlans = memory->plans;
        const QList<MedicationDoseLog> storedLogs = memory->logs;
        store->failing = {c.failing};

        // Some of these lambdas are coroutines that use their captures. The captures live in the
        // case's function object, and that outlasts this wait, as do the cubit and the copied
        // state passed by reference.
        await(c.run(*cubit, before));
        EXPECT_EQ(cubit->state().status, c.status);
        EXPECT_EQ(cubit->state().message, c.message);
        EXPECT_EQ(cubit->state().plans, before.plans) << "the plans on screen stay";
        EXPECT_EQ(cubit->state().dayLogs, before.dayLogs) << "the logs on screen stay";
        // The memory is compared as a whole, so a half-done change would show up here as well.
        EXPECT_EQ(memory->plans, storedPlans);
        EXPECT_EQ(memory->logs, storedLogs);
        EXPECT_TRUE(cubit->writesUnderWay().isEmpty());
    }
}

TEST_F(MedicationsCubitTest, TheSameFailureTwiceIsToldTwice)
{
    const auto cubit = started();
    store->failing = {u"deleteDoseLog"_s};
    const MedicationDoseOccurrence dose = cubit->state().occurrences.first();
    await(cubit->clearDoseStatus(dose));
    // The text is the same both times, so only the growing number lets a listener tell the second
    // failure from the first.
    const quint64 first = cubit->state().messageNumber;
    await(cubit->clearDoseStatus(dose));
    EXPECT_EQ(cubit->state().message, msg::clearFailed);
    EXPECT_GT(cubit->state().messageNumber, first);
}

TEST_F(MedicationsCubitTest, ReminderSettingsStoreOnlyWhatCanRemind)
{
    struct Case {
        const char *name;
        MedicationReminderMode mode;
        PlatformPermissionStatus permission;
        // What the reminder fake answers to a sync; false stands for reminders that could not be
        // put in place.
        bool syncAnswer;
        bool result;
        // Empty means that nothing at all may be stored, which is different from a stored mode of
        // off.
        std::optional<MedicationReminderMode> stored;
        QString message;
    };
    // A refused permission and an alarm are turned down before anything is stored. When permission
    // is given but the sync answers false, the mode falls back to off, that is stored, and the
    // call returns false. Turning reminders off needs neither permission nor a working sync: both
    // are refused in the last row and the result is still true.
    const Case cases[] = {
        {"notification granted", MedicationReminderMode::notification, PlatformPermissionStatus::granted, true, true,
         MedicationReminderMode::notification, msg::notificationOn},
        {"permission refused", MedicationReminderMode::notification, PlatformPermissionStatus::denied, true, false,
         std::nullopt, msg::permissionNeeded},
        {"alarm", MedicationReminderMode::alarm, PlatformPermissionStatus::granted, true, false, std::nullopt,
         msg::alarmUnavailable},
        {"not in place", MedicationReminderMode::notification, PlatformPermissionStatus::granted, false, false,
         MedicationReminderMode::off, msg::notificationNotReady},
        {"off", MedicationReminderMode::off, PlatformPermissionStatus::denied, false, true, MedicationReminderMode::off,
         msg::remindersOff},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memory->settings.clear();
        reminders->calls.clear();
        // Both answers are set before the cubit starts, since starting runs a sync too.
        permissionPlatform->requestStatus = c.permission;
        reminders->syncAnswer = c.syncAnswer;
        const auto cubit = started();
        MedicationReminderSettings settings = MedicationReminderSettings::defaults(u"m2"_s);
        settings.mode = c.mode;
        EXPECT_EQ(await(cubit->saveReminderSettings(settings)), c.result);
        // A refusal leaves the screen ready, while a store failure would end in the failure
        // status.
        EXPECT_EQ(cubit->state().status, MedicationsStatus::ready);
        EXPECT_EQ(cubit->state().message, c.message);
        if (c.stored) {
            ASSERT_EQ(memory->settings.size(), 1);
            EXPECT_EQ(memory->settings.first().mode, *c.stored);
            EXPECT_EQ(cubit->state().reminderSettingsFor(u"m2"_s).mode, *c.stored);
        } else {
            EXPECT_TRUE(memory->settings.isEmpty()) << "nothing stored";
        }
        // An empty optional never equals off, so the refused cases expect no cancelling. The
        // fallback to off does cancel, just like an off the user chose.
        const bool cancelsAll = c.stored == MedicationReminderMode::off;
        EXPECT_EQ(reminders->calls.contains(u"cancelAll:m2"_s), cancelsAll);
    }
}

TEST_F(MedicationsCubitTest, SavingADraftKeepsTheMedicationWhateverTheReminder)
{
    struct Case {
        const char *name;
        MedicationScheduleType type;
        MedicationReminderMode mode;
        PlatformPermissionStatus permission;
        std::optional<QString> message;
        std::optional<MedicationReminderMode> stored;
    };
    // The medication is saved in all three cases; only the reminder differs. As-needed turns the
    // requested notification into a stored off without a message, and a refused permission stores
    // no settings but tells the user why.
    const Case cases[] = {
        {"as needed asks for no reminder", MedicationScheduleType::asNeeded, MedicationReminderMode::notification,
         PlatformPermissionStatus::granted, std::nullopt, MedicationReminderMode::off},
        {"permission refused", MedicationScheduleType::daily, MedicationReminderMode::notification,
         PlatformPermissionStatus::denied, msg::permissionNeeded, std::nullopt},
        {"notification", MedicationScheduleType::daily, MedicationReminderMode::notification,
         PlatformPermissionStatus::granted, std::nullopt, MedicationReminderMode::notification},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memory->settings.clear();
        // Emptied so that the single plan found after the save can only be the one from the draft.
        memory->plans.clear();
        permissionPlatform->requestStatus = c.permission;
        const auto cubit = started();
        const int syncs = reminders->syncs;
        MedicationDraft draft{.name = u"Zinc"_s,
                              .doseUnit = u"قرص"_s,
                              .scheduleType = c.type,
                              .startDate = DateTime::local(2026, 12, 15),
                              .times = {{9, 0}}};
        // No existing plan is given, so the draft creates a medication.
        EXPECT_TRUE(await(cubit->saveDraft(draft, std::nullopt, c.mode)));
        ASSERT_EQ(cubit->state().plans.size(), 1);
        EXPECT_EQ(cubit->state().plans.first().medication.name, u"Zinc"_s);
        EXPECT_EQ(cubit->state().message, c.message);
        EXPECT_EQ(cubit->state().status, MedicationsStatus::ready);
        // Only growth is checked, so the number of syncs during one save is left open.
        EXPECT_GT(reminders->syncs, syncs) << "planned again";
        if (c.stored) {
            ASSERT_EQ(memory->settings.size(), 1);
            EXPECT_EQ(memory->settings.first().mode, *c.stored);
        } else {
            EXPECT_TRUE(memory->settings.isEmpty());
        }
    }
}

TEST_F(MedicationsCubitTest, SnoozeOnlyAnUnloggedDoseThatRemindsByNotification)
{
    struct Case {
        const char *name;
        QString occurrenceId;
        bool logged;
        bool snoozes;
    };
    // m1 has notification stored by the fixture and m2 has no settings, which means reminders off.
    // At 09:30 the 08:00 dose is already past and may still be snoozed; what stops it is a log,
    // not the hour.
    const Case cases[] = {
        {"notification, unlogged", u"s1:20261215:0800"_s, false, true},
        {"already logged", u"s1:20261215:0800"_s, true, false},
        {"reminders off", u"s2:20261215:1300"_s, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memory->logs.clear();
        // Calls are collected across cases, so a snooze from the first one would otherwise count
        // for the second.
        reminders->calls.clear();
        if (c.logged)
            memory->logs = {logOf(c.occurrenceId, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8))};
        const auto cubit = started();
        const int before = published;
        await(cubit->snoozeOccurrence(occurrenceAt(cubit->state(), c.occurrenceId)));
        EXPECT_EQ(reminders->calls.contains(u"snooze:"_s + c.occurrenceId), c.snoozes);
        if (c.snoozes)
            EXPECT_EQ(cubit->state().message, msg::snoozed);
        else
            EXPECT_EQ(published, before) << "nothing published";
    }
}

TEST_F(MedicationsCubitTest, ArchiveAndDeleteReloadAndPlanAgain)
{
    const auto cubit = started();
    const MedicationPlan iron = cubit->state().plans.first();
    // The state lists m2 first although the memory holds it second. The checks below name m2, so
    // the test stops here if that order changes.
    ASSERT_EQ(iron.medication.id, u"m2"_s);
    const int syncs = reminders->syncs;
    EXPECT_TRUE(await(cubit->setArchived(iron, true)));
    // Archiving says nothing when it succeeds, while deleting below reports a message.
    EXPECT_FALSE(cubit->state().message.has_value());
    EXPECT_EQ(cubit->state().archivedPlans().size(), 1);
    EXPECT_EQ(cubit->state().activePlans().size(), 1);
    EXPECT_EQ(reminders->syncs, syncs + 1);
    EXPECT_TRUE(reminders->calls.contains(u"cancelAll:m2"_s));

    // The plan is taken from the current state, because the copy held above dates from before the
    // archiving.
    EXPECT_TRUE(await(cubit->deleteMedication(cubit->state().archivedPlans().first())));
    EXPECT_EQ(cubit->state().message, msg::deleted);
    EXPECT_EQ(cubit->state().plans.size(), 1);
    // Counted from before both actions: one sync for the archiving and one for the deletion.
    EXPECT_EQ(reminders->syncs, syncs + 2);
}

TEST_F(MedicationsCubitTest, AnAsNeededDoseIsLoggedNowWithItsMessage)
{
    const auto cubit = started();
    // The first plan is Iron, which has a daily schedule, so logging an extra dose does not
    // require an as-needed one.
    await(cubit->logAsNeeded(cubit->state().plans.first()));
    ASSERT_EQ(memory->logs.size(), 1);
    EXPECT_EQ(memory->logs.first().kind, MedicationDoseLogKind::asNeeded);
    EXPECT_EQ(cubit->state().message, msg::asNeededLogged(u"Iron"_s));
    // The new log appears in the state without another start().
    EXPECT_EQ(cubit->state().recentLogs.size(), 1);
}

} // namespace
} // namespace vevuvi
