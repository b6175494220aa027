/*
 * Checks how the goals feature is wired into the service container: what is registered and in
 * which order, what can be built with which services present, and which objects are shared.
 * Registration itself builds nothing that lacks a dependency; a missing service shows up when a
 * type is asked for. The last test takes the lifecycle hooks recorded for the goal reference cubit
 * and drives them by hand over a test repository, to see labels recover after a failed read.
 */
#include "features/goals/di/goals_feature.h"

#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/update_goal.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "support/fake_uuid_service.h"
#include "support/fixed_account_scope.h"
#include "support/goal_bloc_doubles.h"
#include "support/goal_doubles.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Provides the three services the goal store is built from: database, clock and id source. Tasks,
// habits, templates and the event bus are left out on purpose, so that a test needing them
// registers them itself.
class GoalsFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
    }
    // Lets go of the objects the container holds, which include the database, before the fixture's
    // members are destroyed.
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(GoalsFeatureTest, RegistersTheRowsInTableOrder_Once)
{
    registerGoalsFeature(container);
    const QStringList names = container.registeredTypeNames();
    // A second registration has to change nothing: the names must be equal in content, number and
    // order.
    registerGoalsFeature(container);
    EXPECT_EQ(container.registeredTypeNames(), names);
    const QStringList rows{u"GoalEditorDraftLocalDataSource"_s,
                           u"GoalLocalDataSource"_s,
                           u"GoalRemoteDataSource"_s,
                           u"GoalRevisionLocalDataSource"_s,
                           u"GoalRevisionRepository"_s,
                           u"GoalRepository"_s,
                           u"CreateGoal"_s,
                           u"UpdateGoal"_s,
                           u"DeleteGoal"_s,
                           u"CreateMilestone"_s,
                           u"UpdateMilestone"_s,
                           u"ToggleMilestoneCompletion"_s,
                           u"DeleteMilestone"_s,
                           u"LinkTaskToGoal"_s,
                           u"UnlinkTaskFromGoal"_s,
                           u"LinkHabitToGoal"_s,
                           u"UnlinkHabitFromGoal"_s,
                           u"LinkTaskToMilestone"_s,
                           u"CalculateGoalProgress"_s,
                           u"BuildGoalAdvancedSummary"_s,
                           u"UpdateGoalPlanningPreferences"_s,
                           u"ManageGoalLifecycle"_s,
                           u"DuplicateGoal"_s,
                           u"RedistributeGoalTasks"_s,
                           u"GetGoalRevisions"_s,
                           u"RestoreGoalRevision"_s,
                           u"ExportGoalReport"_s,
                           u"CreateTemplateFromGoal"_s,
                           u"RecordGoalProgress"_s,
                           u"BuildGoalWeeklyReviewSummary"_s,
                           u"SubmitGoalWeeklyReview"_s,
                           u"GetGoalConnections"_s,
                           u"GoalConnectionsCubit"_s,
                           u"GoalReferenceCubit"_s,
                           u"GoalBloc"_s};
    // Each search starts just behind the previous hit, so a row registered too early is not found
    // and indexOf gives -1. Other names may stand between the rows without failing the test, since
    // only the relative order counts.
    qsizetype at = 0;
    for (const QString &row : rows) {
        const qsizetype found = names.indexOf(u"vevuvi::"_s + row, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << row.toStdString();
        at = found + 1;
    }
}

TEST_F(GoalsFeatureTest, TheGoalStoreNeedsNoTaskService_ButEditingDoes)
{
    registerGoalsFeature(container);
    EXPECT_NE(std::dynamic_pointer_cast<GoalRepositoryImpl>(container.get<GoalRepository>()), nullptr);
    // The same container that has just built the repository cannot build UpdateGoal, because no
    // task service is registered. The error comes from get and not from registerGoalsFeature,
    // which went through without it.
    EXPECT_THROW(container.get<UpdateGoal>(), StateError);
}

// Two blocs from one container are separate objects, so each has a state of its own, yet they hold
// the very same repository and use case. The pointer comparisons would fail if the container built
// these anew for each bloc.
TEST_F(GoalsFeatureTest, EachGoalMachineIsNew_OverTheSameStoreAndUseCases)
{
    container.registerSingleton<EventBus>(std::make_shared<EventBus>());
    container.registerSingleton<TaskRepository>(std::make_shared<testing::NoTasks>());
    container.registerSingleton<HabitRepository>(std::make_shared<testing::NoHabits>());
    container.registerSingleton<TemplateRepository>(std::make_shared<testing::NoTemplates>());
    registerGoalsFeature(container);
    const std::shared_ptr<GoalBloc> first = container.get<GoalBloc>();
    const std::shared_ptr<GoalBloc> second = container.get<GoalBloc>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->dependencies().repository, second->dependencies().repository);
    EXPECT_EQ(first->dependencies().repository, container.get<GoalRepository>());
    EXPECT_EQ(first->dependencies().calculateGoalProgress, second->dependencies().calculateGoalProgress);
    // Both blocs were created by this test's calls to get, so it closes them itself.
    first->close();
    second->close();
}

TEST_F(GoalsFeatureTest, AFailedGoalRead_ThenASyncPassOrAReturnToTheForeground_BringsTheLabelsBack)
{
    registerGoalsFeature(container);
    const ScopedMachines::Entry *entry =
        ScopedMachines::of(container)->find(std::type_index(typeid(GoalReferenceCubit)));
    ASSERT_NE(entry, nullptr);
    // All three hooks are called below, and calling an empty one would throw, so the test stops
    // here if one is not set.
    ASSERT_TRUE(entry->start && entry->synced && entry->resumed);
    auto store = std::make_shared<testing::FeedableGoalRepository>();
    store->goals = {testing::sampleGoal(u"g1"_s, u"Run"_s)};
    GoalReferenceCubit cubit(store);
    entry->start(&cubit, testing::FixedAccountScope(true));
    // Needed before the failures: it shows that the start hook has connected the cubit to the
    // store, whose onError is called next.
    ASSERT_EQ(cubit.state().labelFor(u"g1"_s, std::nullopt), u"Run"_s);

    store->onError(std::make_exception_ptr(CacheException(u"read failed"_s)));
    // The title changes along with the failure, so the label can turn into the new text only
    // through another read; a label kept from before the error would still say "Run".
    store->goals = {testing::sampleGoal(u"g1"_s, u"Run far"_s)};
    entry->synced(&cubit, u"u1"_s);
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::ready);
    EXPECT_EQ(cubit.state().labelFor(u"g1"_s, std::nullopt), u"Run far"_s);

    store->onError(std::make_exception_ptr(CacheException(u"read failed"_s)));
    store->goals = {testing::sampleGoal(u"g1"_s, u"Run farther"_s)};
    entry->resumed(&cubit);
    EXPECT_EQ(cubit.state().labelFor(u"g1"_s, std::nullopt), u"Run farther"_s);
    // The start, the sync pass and the resume each brought a new label and so needed a read. Three
    // in all means one for each, with none set off by the errors themselves.
    EXPECT_EQ(store->reads, 3);
    cubit.close();
}

} // namespace
} // namespace vevuvi
