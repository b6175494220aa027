// The workout screen in the running program: a routine started from "برنامه من" is logged on the
// real page and finished with its summary; a set typed before a termination signal is there at
// the next start; a sign-out mid-set leaves the value in the account's store and nothing in the
// guest's.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/shell_contracts/router_pages.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/presentation/fitness_routine_bloc.h"
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"
#include "features/fitness/ui/workout/workout_cards.h"

#include "support/event_pump.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Drives the workout page through its buttons, typed keys and the exercise picker, then reads the
// result back from the repository. One fixture activates "u1", opens the route and offers the
// helpers; the tests differ in how the workout goes on, with a finish, an account switch or a
// termination signal. The last case takes two processes on one store folder: the parent names the
// folder through this environment variable, the child types a set and is ended, and the parent
// then starts its own program on what was left.
constexpr const char *kWorkoutFolderVariable = "VEVUVI_WORKOUT_CHILD_STORE";

// The child and restart fixtures below derive from this one and set storeFolder before they call
// this SetUp, because the program is started here on that folder. Deriving does not run this
// fixture's tests again.
class FitnessWorkoutInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }

    // The workout route's real page, shown.
    FitnessWorkoutPage *openWorkout()
    {
        QWidget *routed = open(u"/life/fitness/workout"_s);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
        // callers check the returned pointer instead.
        EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
        routed->resize(1300, 900);
        routed->show();
        auto *page = findIn<FitnessWorkoutPage>(routed);
        // Ends on whichever face follows loading: the start face when the account has no workout
        // under way, the active face when one is found in the store.
        if (page)
            pumpUntil([page] { return page->face() != FitnessWorkoutPage::Face::loading; });
        return page;
    }
    // Asks the repository and not the page, so the tests see what was saved and not what is merely
    // shown. The user is a parameter because the sign-out test compares the account's workouts
    // with the guest's.
    QList<WorkoutSession> storedWorkouts(const QString &user)
    {
        return testing::waitFor(container.get<FitnessRepository>()->getWorkoutSessions(user, {}, {}));
    }
    // Types into the first set's field of the first exercise.
    static void typeFirstSet(FitnessWorkoutPage *page, WorkoutSetRow::Field field, const QString &text)
    {
        // The page must already show an exercise card. For a card without sets, value(0) gives a
        // null row, which the next check reports.
        WorkoutSetRow *row = page->exerciseCards().value(0)->setRows().value(0);
        ASSERT_NE(row, nullptr);
        QLineEdit *edit = row->field(field)->lineEdit();
        edit->setFocus();
        // Persian digits and the decimal sign are sent as the text of a click with no known key,
        // one click per character: "۶۲٫۵" arrives as four.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        runLoop(5);
    }
    // The picker answers with the library's first weight-and-reps exercise.
    void pickFirstWeightExercise()
    {
        // Has to be registered before the add button is pressed; the tests that use it do so
        // before they open the page.
        container.registerSingleton<FitnessWorkoutExercisePicker>(
            std::make_shared<FitnessWorkoutExercisePicker>(FitnessWorkoutExercisePicker{
                [](QWidget *, QList<Exercise> library) -> QCoro::Task<std::optional<WorkoutExercisePick>> {
                    // The library is a by-value parameter, so it lives in the coroutine's frame,
                    // and the lambda captures nothing that could go away before the coroutine
                    // ends.
                    for (const Exercise &e : library)
                        if (e.measurementType == ExerciseMeasurementType::weightAndReps && !e.archivedAt)
                            co_return WorkoutExercisePick(FitnessWorkoutExerciseAddRequested{e.id});
                    // With no suitable exercise nothing is added, and the wait for a card in
                    // startFreeWorkout fails.
                    co_return std::nullopt;
                }}));
    }
    // A free workout with one weight-and-reps exercise, started and filled on the page.
    void startFreeWorkout(FitnessWorkoutPage *page)
    {
        // The page must be on its start face, and pickFirstWeightExercise must have run: without
        // it the add button opens the real picker, which waits for a tap, and no card appears.
        ASSERT_NE(page->freeStartButton(), nullptr);
        page->freeStartButton()->click();
        ASSERT_TRUE(pumpUntil([page] { return page->face() == FitnessWorkoutPage::Face::active; }));
        page->floatingButton()->click();
        ASSERT_TRUE(pumpUntil([page] { return page->exerciseCards().size() == 1; }));
    }
};

// The first half works on the routine machine without any page, up to a started workout. The
// second half opens the page, which is told nothing about that workout and has to find it by
// itself; the id kept from the first half proves that it is the same one.
TEST_F(FitnessWorkoutInTheProgramTest, ARoutineStartedFromMyPlanIsLoggedOnThePageAndFinishesWithItsSummary)
{
    auto routines = scope->get<FitnessRoutineBloc>();
    // The shell scope's machine is used when there is one, otherwise one from the container.
    if (!routines)
        routines = container.get<FitnessRoutineBloc>();
    ASSERT_NE(routines, nullptr);
    routines->add(FitnessRoutineStarted{u"u1"_s});
    ASSERT_TRUE(pumpUntil([&] { return routines->state().status == FitnessRoutineStatus::ready; }));
    routines->add(FitnessRoutineCreateRequested{});
    routines->add(FitnessRoutineDraftTitleChanged{u"بالاتنه شنبه"_s});
    QStringList library;
    // Both weight and reps are typed later, so the exercises must be of the type that takes both.
    // The size check stops at two ids.
    for (const Exercise &e : routines->state().exercises)
        if (e.measurementType == ExerciseMeasurementType::weightAndReps && !e.archivedAt && library.size() < 2)
            library << e.id;
    ASSERT_EQ(library.size(), 2);
    for (const QString &id : library)
        routines->add(FitnessRoutineExerciseAddRequested{id});
    // Events are handled asynchronously, so the save waits until the draft holds both exercises.
    ASSERT_TRUE(pumpUntil([&] { return routines->state().draft && routines->state().draft->exercises.size() == 2; }));
    routines->add(FitnessRoutineSaveRequested{});
    // The save is done when the routine is listed and the draft is gone. The next line needs the
    // list to be non-empty for first().
    ASSERT_TRUE(pumpUntil([&] { return routines->state().routines.size() == 1 && !routines->state().draft; }));
    routines->add(FitnessRoutineStartWorkoutRequested{routines->state().routines.first().id});
    ASSERT_TRUE(pumpUntil([&] { return routines->state().startedWorkoutId.has_value(); }));
    // Copied out before the machine is closed, for the comparison with the stored workout.
    const QString workoutId = *routines->state().startedWorkoutId;
    routines->close();

    // The workout screen finds the routine's workout and makes it active.
    FitnessWorkoutPage *page = openWorkout();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([page] { return page->face() == FitnessWorkoutPage::Face::active; }));
    ASSERT_EQ(page->exerciseCards().size(), 2);
    EXPECT_NE(page->exerciseCards()[0]->dragHandle(), nullptr);
    // A fatal failure inside a helper ends just the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(typeFirstSet(page, WorkoutSetRow::Field::weight, u"۶۲٫۵"_s));
    ASSERT_NO_FATAL_FAILURE(typeFirstSet(page, WorkoutSetRow::Field::reps, u"۸"_s));
    page->exerciseCards()[0]->setRows()[0]->toggleCompletion();
    // Typed values are saved after a delay, so the program is pumped before the store is read.
    pump(25);
    const QList<WorkoutSession> logged = storedWorkouts(u"u1"_s);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first().id, workoutId);
    const WorkoutSet set = logged.first().exercises.first().sets.first();
    // The typed "۶۲٫۵" must come back as a number. 62.5 has an exact binary form, so an exact
    // comparison works.
    EXPECT_EQ(set.weightKg, 62.5);
    EXPECT_EQ(set.reps, 8);
    EXPECT_TRUE(set.completedAt.has_value());

    page->finishButton()->click();
    ASSERT_TRUE(pumpUntil([page] { return page->isShowingSummary(); }));
    // Searched from the window, so the summary is found even when it does not hang below the page
    // itself.
    auto *summary = page->window()->findChild<WorkoutSummaryContent *>();
    ASSERT_NE(summary, nullptr);
    // One set was completed above, so the third metric reads "۱". For a shorter list value(2)
    // gives an empty pair, which fails the comparison without a crash.
    EXPECT_EQ(summary->metrics().value(2), (std::pair{u"ست تکمیل‌شده"_s, u"۱"_s}));
    summary->doneButton()->click();
    ASSERT_TRUE(pumpUntil([page] { return !page->isShowingSummary(); }));
    EXPECT_EQ(page->face(), FitnessWorkoutPage::Face::start);
    EXPECT_EQ(storedWorkouts(u"u1"_s).first().status, WorkoutSessionStatus::completed);
}

TEST_F(FitnessWorkoutInTheProgramTest, TheAddButtonOpensTheExercisePickerAndItsTapAddsTheExercise)
{
    FitnessWorkoutPage *page = openWorkout();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->freeStartButton(), nullptr);
    page->freeStartButton()->click();
    ASSERT_TRUE(pumpUntil([page] { return page->face() == FitnessWorkoutPage::Face::active; }));
    page->floatingButton()->click();
    ExercisePickerView *picker = nullptr;
    // The condition also assigns picker, so the wait both finds the view and keeps it for the
    // lines below.
    ASSERT_TRUE(pumpUntil([&] { return (picker = page->window()->findChild<ExercisePickerView *>()) != nullptr; }));
    ASSERT_FALSE(picker->listed().isEmpty());
    // Copied before the pick, after which the picker is not touched again, since the tap may close
    // it.
    const QString chosen = picker->listed().first().id;
    picker->pick(0);
    ASSERT_TRUE(pumpUntil([page] { return page->exerciseCards().size() == 1; }));
    pump(25);
    const QList<WorkoutSession> stored = storedWorkouts(u"u1"_s);
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(stored.first().exercises.size(), 1);
    EXPECT_EQ(stored.first().exercises.first().exerciseId, chosen);
}

// The order matters: the value is typed, the account is left with no pumping in between, and the
// guest's workouts are read twice, before and after the page is gone. The account is then
// activated again and its workout read.
TEST_F(FitnessWorkoutInTheProgramTest, ASignOutMidSetLeavesTheValueInTheAccountAndNothingInTheGuests)
{
    pickFirstWeightExercise();
    FitnessWorkoutPage *page = openWorkout();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startFreeWorkout(page));
    // Typed, and the sign-out comes before the autosave's 320 ms.
    ASSERT_NO_FATAL_FAILURE(typeFirstSet(page, WorkoutSetRow::Field::weight, u"۴۷٫۵"_s));
    testing::waitFor(container.get<AccountDataIsolationManager>()->activateGuest());
    runLoop(10);
    EXPECT_TRUE(storedWorkouts(u"local-user"_s).isEmpty()) << "nothing in the guest's workouts";
    // Destroying the page and pumping on gives a late save its chance to run, now with the guest
    // active. The guest's workouts must still be empty afterwards.
    pages.clear();
    pump(25);
    EXPECT_TRUE(storedWorkouts(u"local-user"_s).isEmpty());

    testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    const QList<WorkoutSession> mine = storedWorkouts(u"u1"_s);
    ASSERT_EQ(mine.size(), 1);
    ASSERT_EQ(mine.first().exercises.size(), 1);
    EXPECT_EQ(mine.first().exercises.first().sets.first().weightKg, 47.5);
}

// Run by the test below in a child process: types a set on the real page and runs until a
// termination signal ends it as it ends the program.
class FitnessWorkoutChildTest : public FitnessWorkoutInTheProgramTest {
protected:
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kWorkoutFolderVariable);
        // In an ordinary run the variable is not set. The skip returns from SetUp before the
        // program is started and keeps the test body from running.
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ASetTypedBeforeATerminationSignal_IsResumedAtTheNextStart";
        FitnessWorkoutInTheProgramTest::SetUp();
    }
};

// Makes no claim about what was saved: the process ends in its last call, and the restart test
// checks the store afterwards.
TEST_F(FitnessWorkoutChildTest, Child)
{
    pickFirstWeightExercise();
    FitnessWorkoutPage *page = openWorkout();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startFreeWorkout(page));
    ASSERT_NO_FATAL_FAILURE(typeFirstSet(page, WorkoutSetRow::Field::reps, u"۱۲"_s));
    testing::runUntilTerminated(*secrets);
}

// Runs the child first and opens the same folder in this process after that call has returned. If
// the child step fails, the assertion leaves SetUp and no program is started on the folder.
// secrets is handed to the child before the base SetUp runs, so it must be ready once the fixture
// is constructed.
class FitnessWorkoutRestartTest : public FitnessWorkoutInTheProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"FitnessWorkoutChildTest.Child"_s,
                                                                 kWorkoutFolderVariable, folder.path(), *secrets));
        storeFolder = folder.path();
        FitnessWorkoutInTheProgramTest::SetUp();
    }

    // QTemporaryDir removes its folder when the fixture object is destroyed, which is after
    // TearDown, so the folder outlasts both programs.
    QTemporaryDir folder;
};

// Nothing is started or picked here: the active face, the one card and its set can come from the
// child's workout alone.
TEST_F(FitnessWorkoutRestartTest, ASetTypedBeforeATerminationSignal_IsResumedAtTheNextStart)
{
    FitnessWorkoutPage *page = openWorkout();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([page] { return page->face() == FitnessWorkoutPage::Face::active; }));
    ASSERT_EQ(page->exerciseCards().size(), 1);
    WorkoutSetRow *row = page->exerciseCards()[0]->setRows().value(0);
    ASSERT_NE(row, nullptr);
    // The number and its text are checked apart: the set holds 12, and the field shows it in
    // Persian digits as "۱۲".
    EXPECT_EQ(row->set().reps, 12);
    EXPECT_EQ(row->fieldText(WorkoutSetRow::Field::reps), u"۱۲"_s);
}

} // namespace
} // namespace vevuvi
