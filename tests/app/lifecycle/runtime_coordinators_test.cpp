#include "app/lifecycle/runtime_coordinators.h"

#include "core/shared/shared_future.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_repository.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The fakes return copies: QCoro moves from what `co_return` names.
class FakeMedications final : public MedicationRepository {
public:
    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived) override
    {
        plansAsked.append(includeArchived);
        co_await gate;
        if (fail)
            throw std::runtime_error("medications unreadable");
        QList<MedicationPlan> copy = plans;
        co_return copy;
    }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        QList<MedicationReminderSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        logsFrom = from;
        logsTo = to;
        QList<MedicationDoseLog> copy = logs;
        co_return copy;
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog) override { co_return; }
    QCoro::Task<void> deleteDoseLog(QString) override { co_return; }

    SharedFuture<void> gate = [] {
        SharedFuture<void> open;
        open.complete();
        return open;
    }();
    bool fail = false;
    QList<bool> plansAsked;
    QList<MedicationPlan> plans;
    QList<MedicationReminderSettings> settings;
    QList<MedicationDoseLog> logs;
    std::optional<DateTime> logsFrom;
    std::optional<DateTime> logsTo;
};

class RecordingMedicationReminders final : public MedicationReminderCoordinator {
public:
    QCoro::Task<void> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> byMedication) override
    {
        ++syncs;
        lastLogs = doseLogs;
        lastNow = now;
        lastPlans = plans;
        lastSettings = byMedication;
        co_return;
    }
    QCoro::Task<void> cancelOccurrence(QString, bool) override { co_return; }

    int syncs = 0;
    QList<MedicationDoseLog> lastLogs;
    std::optional<DateTime> lastNow;
    QList<MedicationPlan> lastPlans;
    QHash<QString, MedicationReminderSettings> lastSettings;
};

class FakeCycles final : public CycleRepository {
public:
    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        asked << u"settings:"_s + userId;
        if (fail)
            throw std::runtime_error("cycles unreadable");
        co_return CycleSettings{.userId = userId, .remindersEnabled = false};
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override
    {
        asked << u"profile:"_s + userId;
        co_return CycleProfile{.userId = userId};
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        asked << u"cycles:"_s + userId;
        QList<MenstrualCycle> copy = cycles;
        co_return copy;
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override
    {
        asked << u"dayLogs:"_s + userId;
        QList<CycleDayLog> copy = dayLogs;
        co_return copy;
    }

    bool fail = false;
    QStringList asked;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> dayLogs;
};

// Predicts from what it is given, so the test sees the inputs reach the prediction.
class EchoPrediction final : public CalculateCyclePrediction {
public:
    CyclePrediction call(const QList<MenstrualCycle> &cycles, const DateTime &now, const QList<CycleDayLog> &dayLogs,
                         const std::optional<CycleProfile> &profile, const CycleSettings &settings) const override
    {
        seen = {int(cycles.size()), int(dayLogs.size()), profile.has_value(), settings.remindersEnabled};
        return CyclePrediction{.mostLikelyNextPeriodStart = now + 24h};
    }
    mutable std::tuple<int, int, bool, bool> seen;
};

class RecordingCycleReminders final : public CycleNotificationCoordinator {
public:
    QCoro::Task<void> sync(std::optional<MenstrualCycle> ongoing, CyclePrediction prediction, CycleSettings settings,
                           DateTime now, QString userId) override
    {
        ++syncs;
        lastOngoing = ongoing;
        lastPrediction = prediction;
        lastSettings = settings;
        lastNow = now;
        lastUser = userId;
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }

    int syncs = 0;
    int suspends = 0;
    std::optional<MenstrualCycle> lastOngoing;
    CyclePrediction lastPrediction;
    CycleSettings lastSettings;
    std::optional<DateTime> lastNow;
    QString lastUser;
};

MenstrualCycle cycle(const QString &id, int day, PeriodEndStatus status, std::optional<int> nextDay = std::nullopt)
{
    return MenstrualCycle{.id = id,
                          .startDate = DateTime::utc(2024, 3, day),
                          .periodEndStatus = status,
                          .nextCycleStartDate =
                              nextDay ? std::optional(DateTime::utc(2024, 3, *nextDay)) : std::nullopt};
}

class HealthRuntimeCoordinatorTest : public ::testing::Test {
protected:
    std::shared_ptr<HealthRuntimeCoordinator> coordinator()
    {
        return std::make_shared<HealthRuntimeCoordinator>(
            HealthRuntimeParts{.medications = medications,
                               .medicationReminders = medicationReminders,
                               .cycleReminders = cycleReminders,
                               .getCycleProfile = std::make_shared<GetCycleProfile>(cycles),
                               .getCycleSettings = std::make_shared<GetCycleSettings>(cycles),
                               .getMenstrualCycles = std::make_shared<GetMenstrualCycles>(cycles),
                               .getCycleDayLogs = std::make_shared<GetCycleDayLogs>(cycles),
                               .calculateCyclePrediction = prediction,
                               .clock = clock});
    }

    std::shared_ptr<FakeMedications> medications = std::make_shared<FakeMedications>();
    std::shared_ptr<RecordingMedicationReminders> medicationReminders =
        std::make_shared<RecordingMedicationReminders>();
    std::shared_ptr<FakeCycles> cycles = std::make_shared<FakeCycles>();
    std::shared_ptr<EchoPrediction> prediction = std::make_shared<EchoPrediction>();
    std::shared_ptr<RecordingCycleReminders> cycleReminders = std::make_shared<RecordingCycleReminders>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
};

TEST_F(HealthRuntimeCoordinatorTest, MedicationsGetEveryPlanTheLastDaysLogsAndTheSettingsByMedication)
{
    medications->plans = {{.medicationId = u"m1"_s}, {.medicationId = u"m2"_s, .archived = true}};
    medications->settings = {{.medicationId = u"m1"_s, .enabled = true},
                             {.medicationId = u"m2"_s, .enabled = true},
                             {.medicationId = u"m1"_s, .enabled = false}};
    medications->logs = {{.id = u"o1"_s, .occurrenceId = u"o1"_s}};
    const DateTime now = clock->now();
    testing::waitFor(coordinator()->reconcile(u"u1"_s));

    EXPECT_EQ(medications->plansAsked, QList<bool>{true}) << "plans no longer active are reconciled too";
    ASSERT_TRUE(medications->logsFrom.has_value());
    EXPECT_EQ(*medications->logsFrom, now - 86400s);
    EXPECT_FALSE(medications->logsTo.has_value());
    ASSERT_EQ(medicationReminders->syncs, 1);
    EXPECT_EQ(medicationReminders->lastPlans, medications->plans);
    EXPECT_EQ(medicationReminders->lastLogs, medications->logs);
    EXPECT_EQ(*medicationReminders->lastNow, now);
    ASSERT_EQ(medicationReminders->lastSettings.size(), 2);
    EXPECT_FALSE(medicationReminders->lastSettings.value(u"m1"_s).enabled) << "a later entry replaces an earlier one";
}

TEST_F(HealthRuntimeCoordinatorTest, CycleRemindersFollowTheTrimmedUsersDataAndOngoingPeriod)
{
    cycles->cycles = {cycle(u"old"_s, 1, PeriodEndStatus::ongoing), cycle(u"closed"_s, 25, PeriodEndStatus::ended),
                      cycle(u"new"_s, 10, PeriodEndStatus::ongoing),
                      cycle(u"followed"_s, 20, PeriodEndStatus::ongoing, 28)};
    cycles->dayLogs = {{.date = DateTime::utc(2024, 3, 11)}};
    const DateTime now = clock->now();
    testing::waitFor(coordinator()->reconcile(u" u1 "_s));

    EXPECT_EQ(cycles->asked, (QStringList{u"settings:u1"_s, u"profile:u1"_s, u"cycles:u1"_s, u"dayLogs:u1"_s}));
    EXPECT_EQ(prediction->seen, std::make_tuple(4, 1, true, false));
    ASSERT_EQ(cycleReminders->syncs, 1);
    EXPECT_EQ(cycleReminders->suspends, 0);
    ASSERT_TRUE(cycleReminders->lastOngoing.has_value());
    EXPECT_EQ(cycleReminders->lastOngoing->id, u"new"_s) << "the later of two open cycles";
    EXPECT_EQ(cycleReminders->lastPrediction.mostLikelyNextPeriodStart, now + 24h);
    EXPECT_FALSE(cycleReminders->lastSettings.remindersEnabled);
    EXPECT_EQ(*cycleReminders->lastNow, now);
    EXPECT_EQ(cycleReminders->lastUser, u"u1"_s);
}

TEST_F(HealthRuntimeCoordinatorTest, ABlankUserSuspendsTheCycleRemindersAndStillReconcilesMedications)
{
    for (const std::optional<QString> &user :
         {std::optional<QString>(), std::optional(QString()), std::optional(u" \t"_s)}) {
        testing::waitFor(coordinator()->reconcile(user));
    }
    EXPECT_EQ(cycleReminders->suspends, 3);
    EXPECT_EQ(cycleReminders->syncs, 0);
    EXPECT_TRUE(cycles->asked.isEmpty());
    EXPECT_EQ(medicationReminders->syncs, 3);
}

TEST_F(HealthRuntimeCoordinatorTest, BothRunSideBySideAndOneFailingDoesNotStopTheOther)
{
    // The medications wait; the cycle reminders do not wait for them.
    SharedFuture<void> gate;
    medications->gate = gate;
    medications->fail = true;
    std::shared_ptr<HealthRuntimeCoordinator> health = coordinator();
    std::exception_ptr failure;
    bool done = false;
    auto run = [](std::shared_ptr<HealthRuntimeCoordinator> h, std::exception_ptr *error,
                  bool *finished) -> QCoro::Task<> {
        try {
            co_await h->reconcile(u"u1"_s);
        } catch (...) {
            *error = std::current_exception();
        }
        *finished = true;
    };
    QCoro::Task<> running = run(health, &failure, &done);
    testing::pumpUntil([&] { return cycleReminders->syncs == 1; }, 1000);
    EXPECT_EQ(cycleReminders->syncs, 1);
    EXPECT_FALSE(done);
    gate.complete();
    testing::pumpUntil([&] { return done; }, 1000);
    ASSERT_TRUE(done);
    EXPECT_NE(failure, nullptr);
    EXPECT_EQ(medicationReminders->syncs, 0);

    // The other way round: the cycle data fails, medications are still planned.
    medications->fail = false;
    cycles->fail = true;
    EXPECT_ANY_THROW(testing::waitFor(health->reconcile(u"u1"_s)));
    EXPECT_EQ(medicationReminders->syncs, 1);
}

TEST(OngoingPeriodTest, TheNewestOpenCycleWithoutANextOne)
{
    EXPECT_FALSE(ongoingPeriod({}).has_value());
    EXPECT_FALSE(ongoingPeriod({cycle(u"a"_s, 1, PeriodEndStatus::ended)}).has_value());
    EXPECT_FALSE(ongoingPeriod({cycle(u"a"_s, 1, PeriodEndStatus::ongoing, 29)}).has_value());
    EXPECT_EQ(
        ongoingPeriod({cycle(u"a"_s, 3, PeriodEndStatus::ongoing), cycle(u"b"_s, 9, PeriodEndStatus::ongoing)})->id,
        u"b"_s);
    EXPECT_EQ(
        ongoingPeriod({cycle(u"a"_s, 3, PeriodEndStatus::ongoing), cycle(u"b"_s, 9, PeriodEndStatus::ongoing, 30)})->id,
        u"a"_s);
}

class FakeEducation final : public EducationRepository, public EducationReminderCoordinator {
public:
    QCoro::Task<EducationSetup> getSetup() override
    {
        EducationSetup copy = setup;
        co_return copy;
    }
    QCoro::Task<void> syncSetup(EducationSetup given) override
    {
        synced.append(given);
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }

    EducationSetup setup{.courses = {{.id = u"c1"_s, .title = u"ریاضی"_s}}};
    QList<EducationSetup> synced;
    int suspends = 0;
};

TEST(GrowthRuntimeCoordinatorTest, ReconcilePlansTheStoredSetupAndDeactivateSuspends)
{
    auto education = std::make_shared<FakeEducation>();
    auto growth = std::make_shared<GrowthRuntimeCoordinator>(education, education);
    testing::waitFor(growth->reconcile());
    EXPECT_EQ(education->synced, QList<EducationSetup>{education->setup});
    testing::waitFor(growth->deactivate());
    EXPECT_EQ(education->suspends, 1);
}

class FakeBudget final : public BudgetRepository, public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<QList<BudgetCommitment>> getCommitments() override
    {
        QList<BudgetCommitment> copy = commitments;
        co_return copy;
    }
    QCoro::Task<void> sync(BudgetCommitment commitment, DateTime now) override
    {
        synced << commitment.id;
        times.append(now);
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }

    QList<BudgetCommitment> commitments{{.id = u"rent"_s}, {.id = u"phone"_s}, {.id = u"gym"_s}};
    QStringList synced;
    QList<DateTime> times;
    int suspends = 0;
};

TEST(PersonalManagementRuntimeCoordinatorTest, ReconcileSyncsEachCommitmentInOrderAndDeactivateSuspends)
{
    auto budget = std::make_shared<FakeBudget>();
    auto clock = std::make_shared<testing::FakeClockService>();
    auto personal = std::make_shared<PersonalManagementRuntimeCoordinator>(budget, budget, clock);
    testing::waitFor(personal->reconcile());
    EXPECT_EQ(budget->synced, (QStringList{u"rent"_s, u"phone"_s, u"gym"_s}));
    EXPECT_EQ(budget->times, QList<DateTime>(3, clock->now()));
    testing::waitFor(personal->deactivate());
    EXPECT_EQ(budget->suspends, 1);
}

} // namespace
} // namespace vevuvi
