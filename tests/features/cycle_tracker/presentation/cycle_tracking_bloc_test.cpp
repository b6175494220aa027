// The tracking machine over a temporary store: start-up, period and day logging with their
// messages, the one-step undo, the busy guard and the failure texts of a failing store.
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/shared_future.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/event_pump.h"
#include "support/fake_permission_platform.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Drives the tracking bloc with events over a temporary store and checks the state, the messages
// and the stored records that result. The fixture wires the use cases and services around doubles:
// a store wrapper that can fail, counted reminders, a scripted medication port, a life data port
// and a permission platform. A test sends an event, which pumps the event loop until none is
// pending, and then reads the state. Flags on the doubles have to be set before the event they
// should affect. The clock stands at 10:00 on 15 June 2025, and relative dates count from that
// day.
const DateTime trackingNow = DateTime::local(2025, 6, 15, 10);
// Midnight of the same day. Dates in the state equal it only when their time has been cut off, so
// comparing with it also checks the cut.
const DateTime trackingToday = DateTime::local(2025, 6, 15);

// The real store, failing on every read and write while `failing` is set.
class FlakyCycleStore final : public CycleRepository {
public:
    explicit FlakyCycleStore(std::shared_ptr<CycleRepository> inner) : _inner(std::move(inner)) {}
    // Read on each call, so a test can start normally, then let the store fail, then let it work
    // again.
    bool failing = false;

    // Like the other overrides, a plain function that hands on the inner task, not a coroutine.
    // check() therefore throws at the call itself, before a task exists; a coroutine that calls
    // and awaits in one expression sees the exception at the same place.
    QCoro::Task<CycleSettings> getSettings(QString u) override
    {
        check();
        return _inner->getSettings(u);
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString u) override
    {
        check();
        return _inner->getProfile(u);
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString u) override
    {
        check();
        return _inner->getCycles(u);
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString u) override
    {
        check();
        return _inner->getDayLogs(u);
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString u, DateTime from, DateTime to) override
    {
        check();
        return _inner->getDayLogs(u, from, to);
    }
    QCoro::Task<std::optional<MenstrualCycle>> getCycle(QString u, QString id) override
    {
        check();
        return _inner->getCycle(u, id);
    }
    QCoro::Task<std::optional<CycleDayLog>> getDayLog(QString u, QString id) override
    {
        check();
        return _inner->getDayLog(u, id);
    }
    QCoro::Task<void> saveSettings(CycleSettings s) override
    {
        check();
        return _inner->saveSettings(s);
    }
    QCoro::Task<void> saveProfile(CycleProfile p) override
    {
        check();
        return _inner->saveProfile(p);
    }
    QCoro::Task<void> saveCycle(MenstrualCycle c) override
    {
        check();
        return _inner->saveCycle(c);
    }
    QCoro::Task<void> deleteCycle(QString id) override
    {
        check();
        return _inner->deleteCycle(id);
    }
    QCoro::Task<void> saveDayLog(CycleDayLog l) override
    {
        check();
        return _inner->saveDayLog(l);
    }
    QCoro::Task<void> deleteDayLog(QString id) override
    {
        check();
        return _inner->deleteDayLog(id);
    }
    // The check comes before the inner batch is started, so a simulated failure writes none of the
    // puts and removes none of the ids.
    QCoro::Task<void> writeCycles(QList<MenstrualCycle> puts, QStringList removed) override
    {
        check();
        return _inner->writeCycles(puts, removed);
    }
    QCoro::Task<void> writeDayLogs(QList<CycleDayLog> puts, QStringList removed) override
    {
        check();
        return _inner->writeDayLogs(puts, removed);
    }
    QCoro::Task<void> clearUserCycleData(QString u) override
    {
        check();
        return _inner->clearUserCycleData(u);
    }

private:
    void check() const
    {
        if (failing)
            throw std::runtime_error("store unavailable");
    }
    std::shared_ptr<CycleRepository> _inner;
};

// Stands in for the reminder coordinator and counts its calls. The base is built with a null
// pointer, which is no problem for the two overrides because neither calls into the base.
class CountingReminders final : public CycleNotificationCoordinator {
public:
    CountingReminders() : CycleNotificationCoordinator(nullptr) {}
    QCoro::Task<void> sync(std::optional<MenstrualCycle>, std::optional<CyclePrediction>, CycleSettings, DateTime,
                           QString) override
    {
        // Counted before the wait, so the count tells that a sync has been entered even while it
        // is still suspended. holdWhileSaving() relies on this.
        ++syncs;
        if (hold) {
            // The coroutine keeps its own handle: holdWhileSaving() empties `hold` before it
            // completes the future, and a reference into the optional would then dangle.
            const SharedFuture<void> held = *hold;
            co_await held;
        }
    }
    QCoro::Task<void> cancelAllForUser(QString) override
    {
        ++cancels;
        co_return;
    }
    int syncs = 0;
    int cancels = 0;
    // While set, a sync waits for it: the change that runs it stays saving.
    std::optional<SharedFuture<void>> hold;
};

// Answers medication calls from flags and records the plans, ids and names it was given, so tests
// can check what was passed on and what was left alone.
class ScriptedMedications final : public CycleMedicationSyncPort {
public:
    QCoro::Task<CyclePillMedicationSyncResult> syncContraceptivePill(CycleContraceptivePillPlan plan) override
    {
        synced.append(plan);
        // The id is fixed, so a test can follow it from the saved plan to the later stop. The flag
        // only sets remindersSynced: the medication counts as stored even when its reminders are
        // not.
        co_return CyclePillMedicationSyncResult{.medicationId = u"med-1"_s, .remindersSynced = remindersSync};
    }
    QCoro::Task<void> stopContraceptivePill(QString id) override
    {
        stopped.append(id);
        co_return;
    }
    QCoro::Task<std::optional<CyclePillDoseSnapshot>> loadContraceptivePillDose(DateTime, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> setContraceptivePillDoseStatus(DateTime, QString, CyclePillDoseStatus) override { co_return; }
    QCoro::Task<bool> snoozeContraceptivePillDose(DateTime, QString, int) override { co_return snoozeAnswer; }
    QCoro::Task<QList<CycleMedicationOption>> loadActiveMedications() override
    {
        co_return QList<CycleMedicationOption>{};
    }
    QCoro::Task<void> ensureCatalogEntries(QStringList names, DateTime) override
    {
        // Recorded before the throw, so a test can still see which names were offered when the
        // catalogue fails.
        catalogued += names;
        if (catalogueFails)
            throw std::runtime_error("catalogue closed");
        // The only coroutine keyword in this body. Without it the function would not be a
        // coroutine, and the exception above would leave the call itself instead of reaching
        // whoever awaits the task.
        co_return;
    }
    bool catalogueFails = false;
    bool remindersSync = true;
    // Alarm-mode reminders cannot be snoozed here.
    bool snoozeAnswer = false;
    QList<CycleContraceptivePillPlan> synced;
    QStringList stopped;
    QStringList catalogued;
};

class TrackingLifeData final : public CycleLifeDataPort {
public:
    QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime, DateTime, QString) override
    {
        // Counts attempts, failed ones included, because it runs before the throw.
        ++loads;
        if (fails)
            throw std::runtime_error("life data closed");
        co_return QList<CycleLifeDailyData>{};
    }
    int loads = 0;
    bool fails = false;
};

class CycleTrackingBlocTest : public testing::StoreScopeFixture {
protected:
    // Builds a fresh bloc for each test. The clock is set before anything that reads it is built,
    // and no event is sent yet, so a test can still put records into the store or change a double
    // before it calls start().
    void SetUp() override
    {
        initialize();
        clock->setNow(trackingNow);
        auto impl =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        // Each dependency that takes the repository gets this wrapper and not the inner one, so a
        // single flag makes the bloc and its use cases fail together.
        store = std::make_shared<FlakyCycleStore>(impl);
        const auto uuids = std::make_shared<testing::FakeUuidService>();
        // Shared by the analytics and the statistics, so both work from the same calculation.
        const auto statisticsCalculator = std::make_shared<const CycleStatisticsCalculator>();
        bloc = std::make_shared<CycleTrackingBloc>(CycleTrackingBloc::Dependencies{
            .repository = store,
            .ensureProfile = std::make_shared<EnsureCycleProfile>(store, uuids, clock),
            .getDayLog = std::make_shared<GetCycleDayLog>(store),
            .logging = std::make_shared<CycleLoggingService>(store, uuids, clock),
            .updateTrackingFields = std::make_shared<UpdateCycleTrackingFields>(store),
            .prediction = std::make_shared<const CalculateCyclePrediction>(),
            .analytics = std::make_shared<const CalculateCycleAnalytics>(
                std::make_shared<const CycleAnalyticsCalculator>(statisticsCalculator)),
            .lifeAnalytics = std::make_shared<CalculateCycleLifeAnalytics>(lifeData),
            .statistics = std::make_shared<const CalculateCycleStatistics>(statisticsCalculator),
            .notifications = reminders,
            .healthNotices = std::make_shared<const CycleHealthNoticeEvaluator>(),
            .medications = medications,
            .notificationPermission =
                std::make_shared<NotificationPermission>(std::make_shared<PermissionService>(permissions)),
            .clock = clock,
        });
    }
    // Pending events are drained before the close, so no handler is cut off halfway.
    void TearDown() override
    {
        settle();
        bloc->close();
        bloc.reset();
    }

    void settle()
    {
        // ASSERT_TRUE leaves only this function. If the pump gives up, the test is marked as
        // failed but the caller runs on with a state that may not be final.
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }
    // Returns once the event and whatever it queued are done, so the state can be read on the next
    // line. It cannot settle while a sync is held; use bloc->add() there.
    void send(CycleTrackingEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void start() { send(CycleTrackingStarted{.userId = user}); }
    // Refers to the bloc's own state. Tests copy values such as feedbackSerial before the next
    // event when they want to compare old with new.
    const CycleTrackingState &state() const { return bloc->state(); }
    // Starts a period whose reload is held, sends what `during` sends, then lets it finish.
    void holdWhileSaving(const std::function<void()> &during)
    {
        // Has to be set before the event is added, or the sync would run through and the bloc
        // would leave the saving status at once.
        reminders->hold = SharedFuture<void>();
        const int syncs = reminders->syncs;
        bloc->add(CyclePeriodStartRequested{});
        // Waits until the sync has been entered. From here the change cannot finish, so the saving
        // status checked next is stable and not a matter of timing.
        ASSERT_TRUE(testing::pumpUntil([&] { return reminders->syncs > syncs; }));
        EXPECT_EQ(state().status, CycleTrackingStatus::saving);
        // Must only add events. A send() here would wait for the held change, which is completed
        // only further down.
        during();
        // Gives the bloc time to take the added events while it is still saving. Without these
        // turns they might be handled after the release, and the busy guard would not be tested.
        testing::pumpTurns();
        // The handle is copied out because complete() still needs it after the reset. With `hold`
        // empty, later syncs run straight through.
        SharedFuture<void> held = *reminders->hold;
        reminders->hold.reset();
        held.complete();
        settle();
    }
    // A missing message reads as an empty string, so a comparison with an expected text fails
    // cleanly instead of reading an empty optional.
    QString message() const { return state().message.value_or(QString()); }
    // Lets a test name only the observations it cares about; the rest keep their defaults. An
    // input with no observation at all clears the day.
    static CycleDayInput input(CycleDayObservations o) { return CycleDayInput(std::move(o)); }

    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<FlakyCycleStore> store;
    std::shared_ptr<CountingReminders> reminders = std::make_shared<CountingReminders>();
    std::shared_ptr<ScriptedMedications> medications = std::make_shared<ScriptedMedications>();
    std::shared_ptr<testing::FakePermissionPlatform> permissions = std::make_shared<testing::FakePermissionPlatform>();
    std::shared_ptr<TrackingLifeData> lifeData = std::make_shared<TrackingLifeData>();
    std::shared_ptr<CycleTrackingBloc> bloc;
    QString user = u"u1"_s;
};

TEST_F(CycleTrackingBlocTest, StartsOnTodayAndStoresAProfile)
{
    // Shows that the profile found later was created by the start and was not there before.
    EXPECT_FALSE(wait(store->getProfile(user)));
    start();
    EXPECT_EQ(state().status, CycleTrackingStatus::ready);
    EXPECT_EQ(state().selectedDate, trackingToday);
    EXPECT_EQ(state().today, trackingToday);
    ASSERT_TRUE(state().profile);
    // Read back from the store, since a profile held only in the state would pass the check above
    // as well.
    EXPECT_TRUE(wait(store->getProfile(user)));
    EXPECT_TRUE(state().settings);
    EXPECT_FALSE(state().message);
    EXPECT_EQ(reminders->syncs, 1);

    // A given date is cut to its day.
    send(CycleTrackingStarted{.userId = user, .selectedDate = DateTime::local(2025, 6, 10, 18)});
    EXPECT_EQ(state().selectedDate, DateTime::local(2025, 6, 10));
}

TEST_F(CycleTrackingBlocTest, PeriodMessagesAndTheBusyGuard)
{
    start();
    // A start while another is saving is dropped without a message.
    holdWhileSaving([&] { bloc->add(CyclePeriodStartRequested{.date = addCalendarDays(trackingToday, -1)}); });
    EXPECT_EQ(message(), u"شروع پریود ثبت شد."_s);
    // The dropped start gave no feedback of its own, or this would be 2. The cycle below begins on
    // 15 June, not on the 14 June of the second request.
    EXPECT_EQ(state().feedbackSerial, 1);
    ASSERT_EQ(state().cycles.size(), 1);
    EXPECT_EQ(state().cycles.first().startDate(), trackingToday);
    EXPECT_TRUE(state().hasOngoingPeriod());
    EXPECT_TRUE(state().undoSnapshot);

    send(CyclePeriodEndRequested{});
    EXPECT_EQ(message(), u"پایان پریود ثبت شد."_s);
    EXPECT_FALSE(state().hasOngoingPeriod());

    // A rule of the logging service shows its own text.
    send(CyclePeriodStartRequested{.date = addCalendarDays(trackingToday, 4)});
    EXPECT_EQ(state().status, CycleTrackingStatus::failure);
    // The exact text belongs to the logging service, so it is not pinned here. The test only asks
    // that a refused start on 19 June does not fall back to the general save error.
    EXPECT_FALSE(message().isEmpty());
    EXPECT_NE(message(), u"ذخیره اطلاعات پریود ناموفق بود."_s);
}

TEST_F(CycleTrackingBlocTest, HormonalBleedingWithAnActivePill)
{
    const CycleContraceptivePillPlan plan({.displayName = u"قرص"_s, .startedOn = addCalendarDays(trackingToday, -10)});
    // Written before start(), so the bloc loads the plan together with the other settings. The
    // pill was begun ten days earlier and counts as active today.
    wait(store->saveSettings(CycleSettings(user).copyWith({.pillPlan = plan})));
    start();
    send(CyclePeriodStartRequested{});
    EXPECT_EQ(message(), u"شروع خونریزی این دوره ثبت شد."_s);
    ASSERT_EQ(state().cycles.size(), 1);
    // The context is kept in the cycle itself, not only reflected in the wording of the message.
    EXPECT_EQ(state().cycles.first().bleedingContext(), CycleBleedingContext::hormonalRegimen);
}

TEST_F(CycleTrackingBlocTest, DaySavesAndTheirMessages)
{
    start();
    send(CycleDayTrackingSubmitted{input({.bleeding = BleedingIntensity::light})});
    EXPECT_EQ(message(), u"ثبت روزانه ذخیره شد."_s);
    ASSERT_TRUE(state().dayLog);

    // An input without observations removes the stored log of the day instead of saving an empty
    // one, and the store check below confirms that no record stays behind.
    send(CycleDayTrackingSubmitted{input({})});
    EXPECT_EQ(message(), u"ثبت این روز پاک شد."_s);
    EXPECT_FALSE(state().dayLog);
    EXPECT_TRUE(wait(store->getDayLogs(user)).isEmpty());

    // The medication catalogue comes second to the log: when it fails, the day is still saved and
    // only the message mentions the missing sync.
    medications->catalogueFails = true;
    send(CycleDayTrackingSubmitted{input({.medications = {u"ایبوپروفن"_s}})});
    EXPECT_EQ(message(), u"ثبت روزانه ذخیره شد؛ همگام‌سازی دارو انجام نشد."_s);
    EXPECT_EQ(medications->catalogued, QStringList{u"ایبوپروفن"_s});
    ASSERT_TRUE(state().dayLog);
    EXPECT_EQ(state().dayLog->observations().medications, QStringList{u"ایبوپروفن"_s});
}

TEST_F(CycleTrackingBlocTest, UndoReachesBackOneStep)
{
    start();
    send(CyclePeriodStartRequested{});
    ASSERT_EQ(state().cycles.size(), 1);
    // Copied first, because the undo is expected to add exactly one to it and a refused undo
    // nothing.
    const int serial = state().feedbackSerial;
    send(CycleTrackingUndoRequested{});
    EXPECT_EQ(message(), u"آخرین تغییر برگردانده شد."_s);
    EXPECT_EQ(state().feedbackSerial, serial + 1);
    EXPECT_TRUE(state().cycles.isEmpty());
    // The undo has to reach the store too; otherwise the cycle would come back with the next load.
    EXPECT_TRUE(wait(store->getCycles(user)).isEmpty());
    EXPECT_FALSE(state().undoSnapshot);
    // No second undo.
    send(CycleTrackingUndoRequested{});
    // The first undo used up the snapshot, so this one is dropped without a message and the serial
    // does not move.
    EXPECT_EQ(state().feedbackSerial, serial + 1);

    // An undo during a save is dropped; a date change clears the offer.
    holdWhileSaving([&] { bloc->add(CycleTrackingUndoRequested{}); });
    EXPECT_EQ(message(), u"شروع پریود ثبت شد."_s);
    // The cycle is still there, so the undo sent during the save was not kept for later. The offer
    // checked next belongs to the save that has just finished.
    EXPECT_EQ(state().cycles.size(), 1);
    ASSERT_TRUE(state().undoSnapshot);
    send(CycleTrackingDateChanged{addCalendarDays(trackingToday, -2)});
    EXPECT_FALSE(state().undoSnapshot);
    EXPECT_EQ(state().status, CycleTrackingStatus::ready);
}

TEST_F(CycleTrackingBlocTest, PastPeriodReturnsToToday)
{
    start();
    // Moves the selection to 12 June first; otherwise the return to today at the end would prove
    // nothing.
    send(CycleTrackingDateChanged{addCalendarDays(trackingToday, -3)});
    send(CyclePastPeriodSubmitted{.startDate = addCalendarDays(trackingToday, -40),
                                  .endDate = addCalendarDays(trackingToday, -36)});
    EXPECT_EQ(message(), u"پریود قبلی ثبت شد و پیش‌بینی به‌روزرسانی شد."_s);
    EXPECT_EQ(state().selectedDate, trackingToday);
}

TEST_F(CycleTrackingBlocTest, SettingsSteps)
{
    start();
    const int serial = state().feedbackSerial;
    // The calendar already in use: nothing at all.
    send(CycleCalendarSystemChanged{state().settings->calendarSystem()});
    EXPECT_EQ(state().feedbackSerial, serial);

    // Pain is given twice and bleeding not at all. The saved list is bleeding, pain, mood:
    // duplicates go, the order given is kept, and bleeding is put in front.
    send(CycleTrackingFieldsChanged{{CycleTrackingField::pain, CycleTrackingField::mood, CycleTrackingField::pain}});
    EXPECT_EQ(message(), u"ثبت‌های دلخواه ذخیره شد."_s);
    const QList<CycleTrackingField> expected{CycleTrackingField::bleeding, CycleTrackingField::pain,
                                             CycleTrackingField::mood};
    EXPECT_EQ(state().settings->enabledTrackingFields(), expected);
    EXPECT_EQ(wait(store->getSettings(user)).enabledTrackingFields(), expected);
    // Even an empty choice leaves bleeding enabled, so the list of fields never ends up empty
    // here.
    send(CycleTrackingFieldsChanged{{}});
    EXPECT_EQ(state().settings->enabledTrackingFields(), QList{CycleTrackingField::bleeding});

    // An end before the start is ignored and no range is set. The request after it shows that a
    // range of a single day is valid, so both bounds are inclusive.
    send(CycleCalendarRangeRequested{.start = trackingToday, .end = addCalendarDays(trackingToday, -1)});
    EXPECT_FALSE(state().calendarRangeStart);
    send(CycleCalendarRangeRequested{.start = trackingToday, .end = trackingToday});
    EXPECT_EQ(state().calendarRangeEnd, trackingToday);
}

TEST_F(CycleTrackingBlocTest, PregnancyStopsPredictionAndReminders)
{
    start();
    // A prediction is there although no period has been logged yet. That makes its absence after
    // the mode change meaningful.
    ASSERT_TRUE(state().prediction);
    // Compared after two changes made in pregnancy, which have to cancel reminders and not sync
    // them.
    const int syncs = reminders->syncs;
    send(CycleModeChanged{CycleTrackingMode::pregnancy});
    EXPECT_EQ(message(), u"حالت پیگیری پریود به‌روزرسانی شد."_s);
    EXPECT_EQ(reminders->cancels, 1);
    EXPECT_FALSE(state().prediction);
    EXPECT_FALSE(state().bodyMoodForecast);
    ASSERT_TRUE(state().profile);
    // The change is stamped with the day, not with the clock's 10:00.
    EXPECT_EQ(state().profile->updatedAt(), trackingToday);
    EXPECT_EQ(wait(store->getProfile(user))->mode(), CycleTrackingMode::pregnancy);

    // A change in pregnancy cancels again and predicts nothing.
    send(CyclePeriodStartRequested{});
    EXPECT_EQ(reminders->cancels, 2);
    EXPECT_EQ(reminders->syncs, syncs);
    EXPECT_FALSE(state().prediction);

    send(CycleModeChanged{CycleTrackingMode::cycleTracking});
    // Leaving pregnancy restores the prediction and syncs the reminders once, without a restart.
    EXPECT_TRUE(state().prediction);
    EXPECT_EQ(reminders->syncs, syncs + 1);

    // Dates without a due date clear a stored one.
    send(CyclePregnancyDatesChanged{.pregnancyStartedOn = addCalendarDays(trackingToday, -30),
                                    .estimatedDueDate = addCalendarDays(trackingToday, 200)});
    EXPECT_EQ(state().profile->estimatedDueDate(), addCalendarDays(trackingToday, 200));
    // The omitted due date is taken as cleared, not as unchanged. The dates also switch the mode
    // back to pregnancy, which is why the prediction is gone again below.
    send(CyclePregnancyDatesChanged{.pregnancyStartedOn = addCalendarDays(trackingToday, -30)});
    EXPECT_EQ(message(), u"حالت بارداری فعال شد. پیش‌بینی پریود متوقف شد."_s);
    EXPECT_FALSE(wait(store->getProfile(user))->estimatedDueDate());
    EXPECT_FALSE(state().prediction);
}

TEST_F(CycleTrackingBlocTest, RequestedAnalyticsFollowChanges)
{
    start();
    send(CyclePeriodStartRequested{});
    // Both analyses are made on request only; logging a period does not trigger them.
    EXPECT_FALSE(state().analytics);
    EXPECT_FALSE(state().lifeAnalytics);

    send(CycleAnalyticsRequested{});
    ASSERT_TRUE(state().analytics);
    EXPECT_FALSE(state().analyticsLoading);
    send(CycleLifeAnalyticsRequested{});
    ASSERT_TRUE(state().lifeAnalytics);
    EXPECT_EQ(lifeData->loads, 1);

    // Once requested, both follow later changes without being asked again: the new note appears in
    // the logs and the life data is loaded a second time.
    send(CycleDayTrackingSubmitted{input({.bleeding = BleedingIntensity::heavy, .note = u"روز دوم"_s})});
    ASSERT_FALSE(state().analyticsLogs.isEmpty());
    EXPECT_EQ(state().analyticsLogs.last().observations().note, u"روز دوم"_s);
    EXPECT_EQ(lifeData->loads, 2);

    // A failed life request keeps the last result.
    lifeData->fails = true;
    send(CycleLifeAnalyticsRequested{});
    EXPECT_EQ(message(), u"ارتباط پریود با داده‌های تارنل بارگذاری نشد."_s);
    // The earlier result stays visible next to the error text, and the loading flag has to drop on
    // this path too, or the view would wait for ever.
    EXPECT_TRUE(state().lifeAnalytics);
    EXPECT_FALSE(state().lifeAnalyticsLoading);
    lifeData->fails = false;

    send(CycleHealthNoticeSettingsChanged{false});
    EXPECT_EQ(message(), u"یادآوری‌های ایمنی سلامت خاموش شدند."_s);
    EXPECT_TRUE(state().healthNotices.isEmpty());
    EXPECT_FALSE(wait(store->getSettings(user)).healthNoticesEnabled());
}

TEST_F(CycleTrackingBlocTest, PredictionAndReminderSettings)
{
    // Both fertile-window settings start out on, so the test can see them being turned off along
    // with the predictions.
    wait(store->saveSettings(
        CycleSettings(user).copyWith({.showEstimatedFertileWindow = true, .fertileWindowReminderEnabled = true})));
    start();
    // Asks for the fertile window while turning predictions off. The window depends on the
    // predictions, so it is stored as off, and its reminder goes with it.
    send(CyclePredictionSettingsChanged{.showPredictions = false, .showEstimatedFertileWindow = true});
    EXPECT_EQ(message(), u"پیش‌بینی‌ها خاموش شدند."_s);
    const CycleSettings off = wait(store->getSettings(user));
    EXPECT_FALSE(off.showPredictions());
    EXPECT_FALSE(off.showEstimatedFertileWindow());
    EXPECT_FALSE(off.fertileWindowReminderEnabled());
    // The event carried no typical length, so the profile has none. The next event sends 30 and
    // stores it.
    EXPECT_FALSE(state().profile->typicalCycleLengthDays());

    // On again: the window shows, its reminder stays off until set again.
    send(CyclePredictionSettingsChanged{
        .showPredictions = true, .showEstimatedFertileWindow = true, .typicalCycleLengthDays = 30});
    EXPECT_EQ(message(), u"تنظیمات پیش‌بینی ذخیره شد."_s);
    EXPECT_TRUE(state().settings->showEstimatedFertileWindow());
    EXPECT_FALSE(state().settings->fertileWindowReminderEnabled());
    EXPECT_EQ(wait(store->getProfile(user))->typicalCycleLengthDays(), 30);

    // A refused permission saves nothing, even for the fertile-window reminder alone.
    permissions->checkStatus = PlatformPermissionStatus::denied;
    // Both answers are needed: the denied check makes the bloc ask, and the denied request refuses
    // it.
    permissions->requestStatus = PlatformPermissionStatus::denied;
    const CycleSettings before = wait(store->getSettings(user));
    send(CycleNotificationSettingsChanged{.fertileWindowReminderEnabled = true});
    EXPECT_EQ(
        message(),
        u"برای فعال‌کردن یادآوری‌های پریود، اجازه اعلان لازم است."_s);
    // A refusal is an ordinary outcome with a message, not a failure of the bloc.
    EXPECT_EQ(state().status, CycleTrackingStatus::ready);
    EXPECT_EQ(permissions->requestCount, 1);
    // Compares the settings as a whole, so a partial save would show as well.
    EXPECT_EQ(wait(store->getSettings(user)), before);

    // Everything off never asks.
    send(CycleNotificationSettingsChanged{});
    EXPECT_EQ(message(), u"یادآوری‌های پریود خاموش شدند."_s);
    EXPECT_EQ(permissions->requestCount, 1);

    // The check still answers denied, so it is the granted request alone that lets the reminders
    // be saved.
    permissions->requestStatus = PlatformPermissionStatus::granted;
    send(CycleNotificationSettingsChanged{.periodReminderEnabled = true, .periodReminderDaysBefore = 2});
    EXPECT_EQ(message(), u"یادآوری‌های پریود ذخیره شدند."_s);
    EXPECT_TRUE(wait(store->getSettings(user)).periodReminderEnabled());
}

TEST_F(CycleTrackingBlocTest, PillProgramme)
{
    start();
    // 26 May, the lower limit for the end and stop dates tried below.
    const DateTime pillStart = addCalendarDays(trackingToday, -20);
    const CycleContraceptivePillPlan plan(
        {.displayName = u"قرص"_s, .startedOn = pillStart, .reminderMode = CyclePillReminderMode::alarm});
    // Set before the plan is saved, because the answer of the sync decides which reminder mode is
    // stored.
    medications->remindersSync = false;
    send(CyclePillPlanSaved{plan});
    EXPECT_EQ(message(), u"برنامه قرص ذخیره شد، اما یادآوری روی این دستگاه آماده نشد و خاموش ماند."_s);
    ASSERT_TRUE(state().settings->pillPlan());
    // The plan asked for an alarm. As the reminders were not set up, the mode is stored as off,
    // while the plan and its medication id are kept.
    EXPECT_EQ(state().settings->pillPlan()->reminderMode(), CyclePillReminderMode::off);
    EXPECT_EQ(state().settings->pillPlan()->medicationId(), u"med-1"_s);

    send(CyclePillDoseSnoozed{10});
    EXPECT_EQ(message(), u"یادآوری دوباره روی این دستگاه آماده نشد."_s);
    medications->snoozeAnswer = true;
    send(CyclePillDoseSnoozed{10});
    EXPECT_EQ(message(), u"۱۰ دقیقه بعد دوباره یادآوری می‌کنم."_s);

    // An end before the start changes nothing; a stop before the start archives nothing.
    const CycleSettings stored = wait(store->getSettings(user));
    // Neither refused request may reach the medication port. The plans are counted from here
    // because the save above has already synced one.
    const qsizetype syncs = medications->synced.size();
    send(CyclePillProgramEnded{addCalendarDays(pillStart, -1)});
    EXPECT_EQ(message(), u"پایان برنامه قرص ثبت نشد."_s);
    send(CyclePillStopped{addCalendarDays(pillStart, -1)});
    EXPECT_EQ(message(), u"توقف مصرف قرص ثبت نشد."_s);
    // Checked after both the end and the stop on 25 May, one day before the pill began, so neither
    // of them may have touched the stored settings.
    EXPECT_EQ(wait(store->getSettings(user)), stored);
    EXPECT_EQ(medications->synced.size(), syncs);
    EXPECT_TRUE(medications->stopped.isEmpty());

    // A copper IUD archives the pill's medication and keeps the start entered.
    send(CycleContraceptionSettingsChanged{.method = CycleContraceptionMethod::copperIud, .startedOn = pillStart});
    // The id given out when the plan was saved comes back here, so the right medication is
    // archived before the plan is dropped.
    EXPECT_EQ(medications->stopped, QStringList{u"med-1"_s});
    EXPECT_FALSE(state().settings->pillPlan());
    EXPECT_EQ(state().settings->contraceptionMethod(), CycleContraceptionMethod::copperIud);
    EXPECT_EQ(wait(store->getSettings(user)).fields().contraceptionStartedOn, pillStart);
    EXPECT_FALSE(state().pillDoseSnapshot);
}

TEST_F(CycleTrackingBlocTest, DeletingAllDataKeepsOtherUsers)
{
    // Another user's records in the same boxes.
    bloc->add(CycleTrackingStarted{.userId = u"u2"_s});
    settle();
    send(CyclePeriodStartRequested{});
    send(CycleDayTrackingSubmitted{input({.note = u"دیگری"_s})});
    // Switches the same bloc to the first user. The records made from here on belong to that user
    // and are the ones to be deleted.
    start();
    send(CycleTrackingDateChanged{addCalendarDays(trackingToday, -2)});
    send(CyclePeriodStartRequested{});
    send(CycleTrackingFieldsChanged{{CycleTrackingField::pain}});
    ASSERT_FALSE(state().cycles.isEmpty());

    const int cancels = reminders->cancels;
    send(CycleDeleteAllDataRequested{});
    EXPECT_EQ(message(), u"تمام داده‌های پریود از این حساب حذف شد."_s);
    EXPECT_EQ(reminders->cancels, cancels + 1);
    EXPECT_TRUE(state().cycles.isEmpty());
    // The deletion does not create a new profile, unlike a start. State and store are both left
    // without one.
    EXPECT_FALSE(state().profile);
    EXPECT_FALSE(state().prediction);
    EXPECT_EQ(state().selectedDate, trackingToday);
    // The settings fall back to the defaults for this user, so the choice of fields made above is
    // gone as well.
    EXPECT_EQ(state().settings, CycleSettings(user));
    EXPECT_TRUE(wait(store->getCycles(user)).isEmpty());
    EXPECT_TRUE(wait(store->getDayLogs(user)).isEmpty());
    EXPECT_FALSE(wait(store->getProfile(user)));
    EXPECT_EQ(wait(store->getSettings(user)), CycleSettings(user));
    // One cycle, one day log and the profile of the second user have to survive, so the deletion
    // must select by user and not empty the boxes.
    EXPECT_EQ(wait(store->getCycles(u"u2"_s)).size(), 1);
    EXPECT_EQ(wait(store->getDayLogs(u"u2"_s)).size(), 1);
    EXPECT_TRUE(wait(store->getProfile(u"u2"_s)));
}

TEST_F(CycleTrackingBlocTest, FailureTextsOfAFailingStore)
{
    start();
    send(CyclePeriodStartRequested{});
    // The first case needs this offer: without a snapshot an undo is dropped silently, and there
    // would be no failure text to check.
    ASSERT_TRUE(state().undoSnapshot);
    const std::vector<std::pair<CycleTrackingEvent, QString>> cases{
        {CycleTrackingUndoRequested{}, u"بازگردانی آخرین تغییر ناموفق بود."_s},
        {CycleTrackingDateChanged{addCalendarDays(trackingToday, -1)},
         u"ثبت‌های این روز بارگذاری نشد."_s},
        {CycleCalendarRangeRequested{.start = trackingToday, .end = trackingToday}, u"اطلاعات این ماه بارگذاری نشد."_s},
        {CycleCalendarSystemChanged{CycleCalendarSystem::gregorian}, u"تغییر تقویم ذخیره نشد."_s},
        {CycleTrackingFieldsChanged{{CycleTrackingField::pain}},
         u"ذخیره تنظیمات ثبت‌ها ناموفق بود."_s},
        {CycleDayTrackingSubmitted{input({.note = u"یادداشت"_s})}, u"ذخیره اطلاعات پریود ناموفق بود."_s},
        {CycleModeChanged{CycleTrackingMode::tryingToConceive}, u"تغییر حالت پریود ذخیره نشد."_s},
        {CyclePregnancyDatesChanged{.pregnancyStartedOn = trackingToday}, u"اطلاعات حالت بارداری ذخیره نشد."_s},
        {CycleHealthNoticeSettingsChanged{false},
         u"تنظیم یادآوری‌های سلامت ذخیره نشد."_s},
        {CycleDeleteAllDataRequested{}, u"حذف کامل داده‌های پریود ناموفق بود."_s},
        {CycleTrackingStarted{.userId = u"u1"_s}, u"اطلاعات پریود بارگذاری نشد."_s},
    };
    // Switched on only after the start and the period have been saved, since the cases need a
    // loaded user and something to undo.
    store->failing = true;
    for (const auto &[event, text] : cases) {
        // The status stays at failure from one case to the next, so it alone would not show that
        // an event was handled. The serial has to rise by exactly one for each.
        const int serial = state().feedbackSerial;
        send(event);
        EXPECT_EQ(state().status, CycleTrackingStatus::failure) << text.toStdString();
        EXPECT_EQ(message(), text);
        EXPECT_EQ(state().feedbackSerial, serial + 1) << text.toStdString();
    }
    // A failed change keeps the data shown and the user.
    EXPECT_EQ(state().userId, user);
    store->failing = false;
}

} // namespace
} // namespace vevuvi
