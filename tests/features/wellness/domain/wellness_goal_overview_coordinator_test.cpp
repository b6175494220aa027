// The goals of the overview: which reads fail the whole overview and which only leave the step
// goal out.
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"

#include "core/errors/core_error.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "support/expect_throws.h"
#include "support/fitness_repository_stub.h"
#include "support/nutrition_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A calorie goal that can be made to fail. As in the other fakes here, the throw sits in a
// coroutine, so it reaches the coordinator when the task is awaited.
class GoalFood final : public testing::NutritionRepositoryStub {
public:
    double goal = 1800;
    bool fail = false;
    QCoro::Task<double> getDailyCalorieGoal() override
    {
        if (fail)
            throw StateError(u"food log closed"_s);
        co_return goal;
    }
};

// The intake reads give empty lists; the goal comes from the settings, and the flag makes those
// fail.
class GoalWater final : public WaterRepository {
public:
    bool fail = false;
    QCoro::Task<QList<WaterIntake>> getIntakes() override { co_return QList<WaterIntake>{}; }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime) override { co_return QList<WaterIntake>{}; }
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime, DateTime) override { co_return QList<WaterIntake>{}; }
    QCoro::Task<HydrationSettings> getSettings() override
    {
        if (fail)
            throw StateError(u"water closed"_s);
        co_return HydrationSettings{.dailyGoalMl = 2200};
    }
    QCoro::Task<void> saveIntake(WaterIntake) override { co_return; }
    QCoro::Task<void> deleteIntake(QString) override { co_return; }
    QCoro::Task<void> saveSettings(HydrationSettings) override { co_return; }
};

// Has a target range but no weigh-ins, so the weight part of the overview can come from the
// settings alone.
class GoalWeight final : public WeightRepository {
public:
    bool fail = false;
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>{}; }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return QList<WeightEntry>{}; }
    QCoro::Task<WeightSettings> getSettings() override
    {
        if (fail)
            throw StateError(u"weight closed"_s);
        WeightSettings settings;
        settings.targetMinKg = 60;
        settings.targetMaxKg = 65.5;
        co_return settings;
    }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

// The three outcomes of the fitness settings read: no settings stored, settings with a step goal,
// or an exception.
enum class StepSettings { none, goal, failing };

class GoalFitness final : public testing::FitnessRepositoryStub {
public:
    StepSettings mode = StepSettings::goal;
    QStringList users;
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        // Noted before the mode is looked at, so a read that fails or finds nothing is counted
        // too.
        users.append(userId);
        if (mode == StepSettings::failing)
            throw StateError(u"fitness closed"_s);
        if (mode == StepSettings::none)
            co_return std::nullopt;
        FitnessSettings settings;
        settings.userId = userId;
        settings.personalStepGoal = 9000;
        co_return settings;
    }
};

// Holds the four fakes and the user id, set to succeed by default. The coordinator gets the same
// shared objects, so a test can set their flags before the read and look at the recorded ids after
// it.
struct GoalReads {
    std::shared_ptr<GoalFood> food = std::make_shared<GoalFood>();
    std::shared_ptr<GoalWater> water = std::make_shared<GoalWater>();
    std::shared_ptr<GoalWeight> weight = std::make_shared<GoalWeight>();
    std::shared_ptr<GoalFitness> fitness = std::make_shared<GoalFitness>();
    // Padded on purpose: the first test expects it to arrive trimmed.
    QString user = u" u1 "_s;

    WellnessGoalOverviewCoordinator coordinator()
    {
        // The id is copied so that the lambda keeps no pointer to this object. A change of user
        // therefore has to come before coordinator() is called; one already made keeps the old id.
        const QString id = user;
        return WellnessGoalOverviewCoordinator(food, water, weight, fitness,
                                               [id]() -> QCoro::Task<QString> { co_return id; });
    }
};

TEST(WellnessGoalOverviewCoordinatorTest, ReadsEveryGoalOfTheSettings)
{
    GoalReads reads;
    WellnessGoalOverviewCoordinator coordinator = reads.coordinator();
    const WellnessGoalOverview overview = testing::waitFor(coordinator.getOverview());
    // In order: calories, water in ml, steps, then the lower and upper target weight. The five
    // numbers all differ, so a swapped field would show.
    EXPECT_EQ(overview, (WellnessGoalOverview{1800, 2200, 9000, 60, 65.5}));
    EXPECT_EQ(reads.fitness->users, QStringList{u"u1"_s});
}

TEST(WellnessGoalOverviewCoordinatorTest, TheStepGoalIsAbsentWithoutUserSettingsOrWhenTheyFail)
{
    // The last column is the number of settings reads expected. For an id of spaces the fitness
    // repository is not asked at all, even though it has a goal to give; in the other rows it is
    // asked once and yields nothing usable.
    const struct {
        QString user;
        StepSettings mode;
        int reads;
    } cases[] = {
        {u"u1"_s, StepSettings::none, 1},
        {u"u1"_s, StepSettings::failing, 1},
        {u"  "_s, StepSettings::goal, 0},
    };
    for (const auto &c : cases) {
        GoalReads reads;
        reads.user = c.user;
        reads.fitness->mode = c.mode;
        WellnessGoalOverviewCoordinator coordinator = reads.coordinator();
        const WellnessGoalOverview overview = testing::waitFor(coordinator.getOverview());
        EXPECT_FALSE(overview.stepGoal) << c.user.toStdString();
        // The rest of the overview still arrives: a failing fitness read is absorbed, unlike the
        // reads of the next test.
        EXPECT_EQ(overview.calorieGoal, 1800);
        EXPECT_EQ(reads.fitness->users.size(), c.reads);
    }
}

// Each pass makes one of the three reads fail while the other two and the fitness read succeed, so
// the exception can be traced to that read. It has to reach the caller as the same StateError,
// with no partly filled overview in its place.
TEST(WellnessGoalOverviewCoordinatorTest, AFailingCalorieWaterOrWeightReadFailsTheOverview)
{
    for (int failing = 0; failing < 3; ++failing) {
        GoalReads reads;
        reads.food->fail = failing == 0;
        reads.water->fail = failing == 1;
        reads.weight->fail = failing == 2;
        WellnessGoalOverviewCoordinator coordinator = reads.coordinator();
        EXPECT_THROW(testing::waitFor(coordinator.getOverview()), StateError) << failing;
    }
}

} // namespace
} // namespace vevuvi
