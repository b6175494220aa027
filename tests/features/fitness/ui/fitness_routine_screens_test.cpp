// The routines screen, the routine editor with its set rows and schedule, the exercise picker
// and the fitness settings, on real machines over an in-memory store.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/states/state_views.h"
#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/usecases/delete_routine.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/routine_draft_store.h"
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/routines/fitness_routines_page.h"
#include "features/fitness/ui/routines/routine_card.h"
#include "features/fitness/ui/routines/routine_editor_view.h"
#include "features/fitness/ui/routines/routine_schedule_editor.h"
#include "features/fitness/ui/settings/fitness_settings_page.h"

#include "motion_policy_scope.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_preferences_port.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Wednesday 11 June 2025, 10:00.
DateTime routineScreensNow()
{
    // Several expectations are worked out from this moment: the Wednesday a new schedule starts
    // with, the coming Saturday on the card, and a schedule that ended on 5 June being over.
    // Changing the date means recomputing them.
    return DateTime::local(2025, 6, 11, 10, 0);
}

// Routines, exercises, workouts and settings kept by id.
class RoutineScreenStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override
    {
        // The user id and the flag are ignored, so every stored exercise comes back, in the
        // unspecified order of a QHash. Tests that need an order get it from pickableExercises.
        const QList<Exercise> list = exercises.values();
        co_return list;
    }
    QCoro::Task<void> saveExercise(Exercise exercise) override
    {
        exercises.insert(exercise.id, exercise);
        co_return;
    }
    QCoro::Task<QList<Routine>> getRoutines(QString userId, bool) override
    {
        requireUser(userId);
        QList<Routine> list = routines.values();
        // QHash has no stable order, so the values are sorted by id to give the page the same rows
        // on each run.
        std::sort(list.begin(), list.end(), [](const Routine &a, const Routine &b) { return a.id < b.id; });
        co_return list;
    }
    QCoro::Task<void> saveRoutine(Routine routine) override
    {
        // Inserting under an id already present replaces the value, so one call serves both for a
        // new routine and for an edited one.
        routines.insert(routine.id, routine);
        co_return;
    }
    QCoro::Task<void> deleteRoutine(QString, QString id) override
    {
        routines.remove(id);
        co_return;
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        // Both range bounds are ignored: a caller gets every stored session whatever period it
        // asks for.
        const QList<WorkoutSession> list = sessions.values();
        co_return list;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        sessions.insert(session.id, session);
        co_return;
    }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override
    {
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller when it
        // awaits the result, which is how a failing read from a real store would arrive.
        if (failSettings)
            throw StateError(u"closed"_s);
        // The optional stays empty until saveSettings runs, so a first read on a fresh store
        // reports that there are no settings yet.
        const std::optional<FitnessSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        settings = s;
        co_return;
    }

    // The containers are public so that a test can put data in before the page loads and look at
    // what was written afterwards, without going through the use cases.
    QHash<QString, Exercise> exercises;
    QHash<QString, Routine> routines;
    QHash<QString, WorkoutSession> sessions;
    std::optional<FitnessSettings> settings;
    // Affects getSettings alone; saves and the other reads go on working while it is set.
    bool failSettings = false;
};

class RoutineScreensTest : public ::testing::Test {
protected:
    // The clock, the timers and the store are built by their member initialisers before this body
    // runs, so they can be handed on here.
    RoutineScreensTest()
    {
        // The controller is static and shared by everything in the process. It is installed before
        // the machine and the page exist, and the destructor takes it away again so that no
        // message leaks into the next test.
        AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers));
        // One instance serves both the default exercises and the machine, so their ids are drawn
        // from the same source and not from two that could repeat each other.
        auto uuid = std::make_shared<testing::FakeUuidService>();
        bloc = std::make_shared<FitnessRoutineBloc>(FitnessRoutineBloc::Dependencies{
            std::make_shared<GetRoutines>(store), std::make_shared<SaveRoutine>(store),
            std::make_shared<DeleteRoutine>(store), std::make_shared<GetExercises>(store),
            std::make_shared<SaveExercise>(store),
            std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            std::make_shared<GetWorkoutSessions>(store), std::make_shared<SaveWorkoutSession>(store),
            std::make_shared<EnsureFitnessSettings>(store, clock), nullptr,
            std::make_shared<RoutineDraftStore>(std::make_shared<testing::FakePreferencesPort>()), uuid, clock});
    }
    ~RoutineScreensTest() override
    {
        // The page goes first, while the machine it was given is still open. Then the machine
        // closes and the event loop turns a few times, so that leftover work runs while the
        // fixture's members and the feedback controller still exist.
        page.reset();
        bloc->close();
        testing::pumpTurns(5, 5);
        AppFeedback::setController(nullptr);
    }
    void openPage()
    {
        // The callback counts instead of navigating, which lets a test tell a workout that opened
        // once from one that opened twice or not at all.
        page = std::make_unique<FitnessRoutinesPage>(
            bloc, [this] { ++workoutOpened; }, clock);
        page->resize(800, 900);
        page->show();
        // The page already exists when loading is asked for. The id is the same "u1" that
        // storedRoutine writes into its routines.
        bloc->add(FitnessRoutineStarted{u"u1"_s});
        settle();
    }
    void settle()
    {
        // Waits for the machine's queue to empty, then gives the event loop a few more turns for
        // work posted to the widgets. Running animations are not carried to their end: the fade
        // test still finds a leaving view after this call.
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
        testing::pumpTurns(3, 2);
    }
    QString feedbackText() const
    {
        // With no message showing the result is a null string, so isEmpty() is true both for no
        // message and for a blank one.
        const auto &item = AppFeedback::controller()->currentItem();
        return item ? item->message : QString();
    }
    // The routine has no exercises. Tests that start a workout or delete and restore a routine add
    // one with a set before they store it.
    Routine storedRoutine(const QString &id, const QString &title, std::optional<RoutineSchedule> schedule) const
    {
        Routine r;
        r.id = id;
        r.userId = u"u1"_s;
        r.title = title;
        r.schedule = std::move(schedule);
        r.createdAt = routineScreensNow();
        r.updatedAt = routineScreensNow();
        return r;
    }

    // Members are initialised in the order they are declared, and the constructor body relies on
    // these three being ready.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(routineScreensNow());
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<RoutineScreenStore> store = std::make_shared<RoutineScreenStore>();
    std::shared_ptr<FitnessRoutineBloc> bloc;
    std::unique_ptr<FitnessRoutinesPage> page;
    // Raised by the callback given to the page in openPage.
    int workoutOpened = 0;
};

TEST_F(RoutineScreensTest, EmptyList_FirstRoutineOpensTheEditorWithAnEmptyTitle_CancelReturnsToTheList)
{
    openPage();
    ASSERT_EQ(page->body(), FitnessRoutinesPage::Body::empty);
    ASSERT_NE(page->emptyState()->actionButton(), nullptr);
    // Goes through the button of the empty state, so its link to the machine is tested too; other
    // tests create a draft by sending the event themselves.
    page->emptyState()->actionButton()->click();
    settle();
    ASSERT_EQ(page->body(), FitnessRoutinesPage::Body::editor);
    EXPECT_PERSIAN_EQ(page->titleText(), u"ویرایش برنامه من"_s);
    EXPECT_TRUE(page->cancelButton()->isVisible());
    EXPECT_FALSE(page->addButton()->isVisible());
    // The draft is titled "برنامه جدید" but the field shows nothing.
    EXPECT_PERSIAN_EQ(bloc->state().draft->title, u"برنامه جدید"_s);
    // The placeholder title lives in the draft but is kept out of the field, so the user can type
    // a name without first deleting one.
    EXPECT_EQ(page->editor()->titleField()->text(), QString());
    EXPECT_EQ(page->editor()->saveButton()->label(), u"ذخیره برنامه"_s);
    EXPECT_TRUE(page->editor()->emptyExercises()->isVisible());
    // Saving without an exercise is refused by the machine and said through the feedback.
    page->editor()->saveButton()->click();
    settle();
    EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::editor);
    EXPECT_FALSE(feedbackText().isEmpty());
    page->cancelButton()->click();
    settle();
    // The refused save wrote nothing, so once the draft is dropped there is still no routine and
    // the page lands on the empty state, not on a list.
    EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::empty);
    EXPECT_PERSIAN_EQ(page->titleText(), u"برنامه من"_s);
}

// Opening a draft fades from the list view to the editor view over 260 ms, and closing it fades
// back; where motion is reduced the views change at once.
TEST_F(RoutineScreensTest, TheListAndTheEditorFadeIntoEachOtherUnlessMotionIsReduced)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "allowed");
        // Set before openPage so that the page is built and driven under the policy being tested,
        // and declared inside the loop so that each turn has its own.
        const testing::MotionPolicyScope motion(reduce);
        openPage();
        // Owned by the page, so the pointer is valid until page.reset() at the end of this turn
        // and has to be fetched again in the next.
        AppAsyncStateSwitcher *views = page->bodySwitcher();
        ASSERT_EQ(views->stateKey(), FitnessRoutinesPage::listViewKey());
        ASSERT_EQ(page->body(), FitnessRoutinesPage::Body::empty);
        page->emptyState()->actionButton()->click();
        settle();
        ASSERT_TRUE(bloc->state().draft);
        // The key carries the draft's id, so the switcher can tell the editor of one draft from
        // the editor of another and from the list.
        EXPECT_EQ(views->stateKey(), FitnessRoutinesPage::editorViewKey(bloc->state().draft->id));
        // body() names the target view as soon as the switch begins, even while the old view is
        // still fading.
        EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::editor);
        if (reduce) {
            // With reduced motion the old view is dropped at once, so none is left in the leaving
            // state.
            EXPECT_EQ(views->stack()->leavingCount(), 0);
        } else {
            EXPECT_EQ(views->stack()->leavingCount(), 1) << "the list fades out under the editor";
            ASSERT_TRUE(views->stack()->enteringDriver()->isAnimating());
            EXPECT_EQ(views->stack()->enteringDriver()->animation()->duration(), 260);
            // Moves animation time by the full 260 ms without waiting for it; the turns that
            // follow let the end of the fade remove the old view.
            testing::advanceAnimations(260ms);
            testing::pumpTurns(3, 2);
            EXPECT_EQ(views->stack()->leavingCount(), 0);
        }
        page->cancelButton()->click();
        settle();
        EXPECT_EQ(views->stateKey(), FitnessRoutinesPage::listViewKey());
        EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::empty);
        // The way back is a fade of its own: now the editor is the one leaving, and it is still
        // there because no animation time has been advanced since the click.
        EXPECT_EQ(views->stack()->leavingCount(), reduce ? 0 : 1);
        // The page is destroyed inside the loop, here with its closing fade possibly still
        // running, so that it does not outlive the motion policy of this turn. The machine is kept
        // and serves the next page.
        page.reset();
    }
}

TEST_F(RoutineScreensTest, EditorCards_MenusFollowTheirPlace_TypedTextsSurviveAMove_OneExerciseHasNoHandle)
{
    openPage();
    bloc->add(FitnessRoutineCreateRequested{RoutineOrigin::userEntered});
    settle();
    // The store starts without exercises, so the two needed here come from the default catalog
    // that is filled in on loading. An empty query leaves nothing out but archived exercises.
    const QList<Exercise> library = pickableExercises(bloc->state().exercises, {});
    ASSERT_GE(library.size(), 2);
    bloc->add(FitnessRoutineExerciseAddRequested{library[0].id});
    settle();
    ASSERT_EQ(page->editor()->cards().size(), 1);
    // With a single card there is nowhere to drag it. isVisibleTo asks whether the handle itself
    // is hidden within the page, whatever the state of the window.
    EXPECT_FALSE(page->editor()->cards()[0]->dragHandle()->isVisibleTo(page.get()));
    // A lone card has no neighbour, so the entries for moving and for pairing are missing.
    EXPECT_EQ(page->editor()->cards()[0]->menuValues(), (QStringList{u"rest"_s, u"note"_s, u"remove"_s}));

    bloc->add(FitnessRoutineExerciseAddRequested{library[1].id});
    settle();
    QList<RoutineExerciseEditorCard *> cards = page->editor()->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_TRUE(cards[0]->dragHandle()->isVisibleTo(page.get()));
    // The first card can go down but not up, and it can be paired because another follows. The
    // last card below has neither "down" nor "superset", since a superset is always made with the
    // next exercise.
    EXPECT_EQ(cards[0]->menuValues(), (QStringList{u"down"_s, u"superset"_s, u"rest"_s, u"note"_s, u"remove"_s}));
    EXPECT_EQ(cards[1]->menuValues(), (QStringList{u"up"_s, u"rest"_s, u"note"_s, u"remove"_s}));
    EXPECT_PERSIAN_EQ(cards[0]->menuLabel(u"superset"_s), u"سوپرست با حرکت بعدی"_s);

    // A text typed into the first card's first set stays with it when it moves down.
    RoutineExerciseEditorCard *first = cards[0];
    ASSERT_FALSE(first->setRows().isEmpty());
    QLineEdit *field = first->setRows()[0]->minRepsField();
    // The text is put in the field without any explicit save, so it survives the move only if the
    // editor keeps it or the widget that holds it.
    field->setText(u"7"_s);
    first->runMenu(u"down"_s);
    settle();
    // The earlier list is a copy in the old order, so the cards are asked for again after the
    // move.
    cards = page->editor()->cards();
    ASSERT_EQ(cards.size(), 2);
    // Compares pointers: the same widget must have moved to the second place. A card rebuilt from
    // the draft would fail here even if its texts matched.
    EXPECT_EQ(cards[1], first);
    EXPECT_EQ(cards[1]->setRows()[0]->minRepsField()->text(), u"7"_s);

    // A drop of the last card before the first moves it by -1; onto its own place, nothing.
    const QString lastId = bloc->state().draft->exercises[1].id;
    // The arguments are the place the card came from and the place it was dropped on. Equal places
    // must leave the draft's order as it is.
    page->editor()->dropped(1, 1);
    settle();
    EXPECT_EQ(bloc->state().draft->exercises[1].id, lastId);
    page->editor()->dropped(1, 0);
    settle();
    // The exercise that was at index 1 is followed by its id, because after the drop the index
    // means another exercise.
    EXPECT_EQ(bloc->state().draft->exercises[0].id, lastId);

    // Superset: both tinted with the chip, the first's item reads "باز کردن سوپرست".
    page->editor()->cards()[0]->runMenu(u"superset"_s);
    settle();
    cards = page->editor()->cards();
    EXPECT_PERSIAN_EQ(cards[0]->menuLabel(u"superset"_s), u"باز کردن سوپرست"_s);
    // Pairing shows on both members, although the menu entry was run on the first one alone.
    EXPECT_EQ(cards[0]->chipTexts(), QStringList{u"سوپرست"_s});
    EXPECT_EQ(cards[1]->chipTexts(), QStringList{u"سوپرست"_s});
}

// One row of the table: what is typed into the fields, then what must come out. Rows that send
// nothing stop after the flag, and the members left out are value-initialised and not read.
struct SetRowCase {
    const char *name;
    ExerciseMeasurementType type;
    // Field texts typed in order: weight, min, max, seconds, km (null leaves the field as it starts).
    const char16_t *weight;
    // A null pointer and an empty string differ here: null leaves the starting target, while u""
    // clears the field and so removes the target.
    const char16_t *minReps;
    const char16_t *maxReps;
    const char16_t *seconds;
    const char16_t *km;
    // False means the row refuses to give any template for these texts, not that it gives one with
    // empty targets.
    bool sends;
    // From here on are the expected targets. An empty optional means that the target is gone; an
    // untouched field has to repeat its starting value.
    std::optional<double> weightKg;
    std::optional<int> minOut;
    std::optional<int> maxOut;
    std::optional<int> secondsOut;
    std::optional<double> metersOut;
};

class RoutineSetRowTest : public ::testing::TestWithParam<SetRowCase> {};

TEST_P(RoutineSetRowTest, TheRowSendsWhatItsTextsGive)
{
    const SetRowCase &c = GetParam();
    RoutineSetTemplate start;
    // Every case starts from the same targets, 20 kg, 8 to 10 repetitions, 45 s and 1500 m, so
    // these numbers in an expected result mark the fields that were not touched.
    start.id = u"s1"_s;
    start.targetWeightKg = 20;
    start.minReps = 8;
    start.maxReps = 10;
    start.targetDuration = Duration(std::chrono::seconds(45));
    start.targetDistanceMeters = 1500;
    std::optional<RoutineSetTemplate> sent;
    RoutineSetTargetRow row(start, c.type, [&](RoutineSetTemplate s) { sent = s; }, {});
    const auto type = [](QLineEdit *edit, const char16_t *text) {
        if (!text)
            return;
        // Typed one character at a time: the field's validator refuses what it does not take.
        edit->clear();
        // QLineEdit::insert asks the validator and drops what it refuses, whereas setText would
        // not ask. Typing "a1b" therefore tries "a", then "1", then "b", and leaves "1".
        for (const QChar ch : QString::fromUtf16(text))
            edit->insert(QString(ch));
    };
    type(row.weightField(), c.weight);
    type(row.minRepsField(), c.minReps);
    type(row.maxRepsField(), c.maxReps);
    type(row.durationField(), c.seconds);
    type(row.distanceField(), c.km);
    const std::optional<RoutineSetTemplate> out = row.emission();
    // An assertion and not an expectation, because the lines below read through the optional.
    ASSERT_EQ(out.has_value(), c.sends);
    if (!c.sends)
        return;
    EXPECT_EQ(out->id, u"s1"_s);
    EXPECT_EQ(out->targetWeightKg, c.weightKg);
    EXPECT_EQ(out->minReps, c.minOut);
    EXPECT_EQ(out->maxReps, c.maxOut);
    EXPECT_EQ(out->targetDuration,
              c.secondsOut ? std::optional(Duration(std::chrono::seconds(*c.secondsOut))) : std::nullopt);
    // Kilometres are typed and metres come out: "5.2" has to give 5200. The comparison is exact,
    // so a conversion that leaves a rounding remainder fails.
    EXPECT_EQ(out->targetDistanceMeters, c.metersOut);
}

using M = ExerciseMeasurementType;
// "inverted" types a minimum of 12 over a maximum of 8 and nothing is sent; "corrected" raises the
// maximum to 15 and the row sends again. "persianDigits" also clears the maximum, which comes out
// empty. "hiddenKept" is measured by distance alone, yet the weight, repetitions and seconds it
// started with must come back, so that changing one target does not wipe the others.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineSetRowTest,
                         ::testing::Values(SetRowCase{"inverted", M::weightAndReps, nullptr, u"12", u"8", nullptr,
                                                      nullptr, false},
                                           SetRowCase{"corrected", M::weightAndReps, nullptr, u"12", u"15", nullptr,
                                                      nullptr, true, 20, 12, 15, 45, 1500},
                                           SetRowCase{"persianDigits", M::weightAndReps, u"۶۲٫۵", u"۱۲", u"", nullptr,
                                                      nullptr, true, 62.5, 12, std::nullopt, 45, 1500},
                                           SetRowCase{"commaPoint", M::weightAndReps, u"7,25", nullptr, nullptr,
                                                      nullptr, nullptr, true, 7.25, 8, 10, 45, 1500},
                                           SetRowCase{"clearedWeight", M::weightAndReps, u"", nullptr, nullptr, nullptr,
                                                      nullptr, true, std::nullopt, 8, 10, 45, 1500},
                                           SetRowCase{"lettersRefused", M::repsOnly, nullptr, u"a1b", nullptr, nullptr,
                                                      nullptr, true, 20, 1, 10, 45, 1500},
                                           SetRowCase{"hiddenKept", M::distance, nullptr, nullptr, nullptr, nullptr,
                                                      u"5.2", true, 20, 8, 10, 45, 5200}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RoutineSetRowTexts, NumbersAreWrittenAsShortAsTheyRead)
{
    // No target gives an empty text, which keeps it apart from a target of zero.
    EXPECT_EQ(RoutineSetTargetRow::numberText(std::nullopt), QString());
    EXPECT_EQ(RoutineSetTargetRow::numberText(40), u"۴۰"_s);
    EXPECT_EQ(RoutineSetTargetRow::numberText(2.5), u"۲٫۵"_s);
    EXPECT_EQ(RoutineSetTargetRow::numberText(42.25), u"۴۲٫۲۵"_s);
    // At most two decimals are written and trailing zeros are dropped: 1.005 becomes 1.00 and then
    // 1, while 42.25 above keeps both of its digits.
    EXPECT_EQ(RoutineSetTargetRow::numberText(1.005), u"۱"_s);
}

// The row opens with its targets in Persian digits, and sends them back unchanged.
TEST(RoutineSetRowTexts, OpenedTargetsShowPersianDigitsAndReadBackUnchanged)
{
    // The two types measure different things, but all five fields are checked for each, so fields
    // that do not belong to a type must be filled as well.
    const struct {
        ExerciseMeasurementType type;
        double weight;
        int minReps;
        int maxReps;
        int seconds;
        double meters;
        // Distance is kept in metres and shown in kilometres: 1500 reads as 1.5 and 5250 as 5.25.
        // Seconds are written without grouping, so 1800 stays four plain digits.
        QStringList shown; // weight, min, max, seconds, km
    } cases[] = {
        {ExerciseMeasurementType::weightAndReps,
         62.5,
         8,
         12,
         45,
         1500,
         {u"۶۲٫۵"_s, u"۸"_s, u"۱۲"_s, u"۴۵"_s, u"۱٫۵"_s}},
        {ExerciseMeasurementType::distanceAndDuration,
         20,
         10,
         10,
         1800,
         5250,
         {u"۲۰"_s, u"۱۰"_s, u"۱۰"_s, u"۱۸۰۰"_s, u"۵٫۲۵"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        RoutineSetTemplate start;
        start.id = u"s1"_s;
        start.targetWeightKg = c.weight;
        start.minReps = c.minReps;
        start.maxReps = c.maxReps;
        start.targetDuration = Duration(std::chrono::seconds(c.seconds));
        start.targetDistanceMeters = c.meters;
        RoutineSetTargetRow row(start, c.type, [](RoutineSetTemplate) {}, {});
        EXPECT_EQ((QStringList{row.weightField()->text(), row.minRepsField()->text(), row.maxRepsField()->text(),
                               row.durationField()->text(), row.distanceField()->text()}),
                  c.shown);
        // Each text read back as typed gives the same targets.
        for (QLineEdit *edit :
             {row.weightField(), row.minRepsField(), row.maxRepsField(), row.durationField(), row.distanceField()}) {
            // Copied before the field is cleared, since it is both the text to put back and the
            // text to compare with.
            const QString shown = edit->text();
            edit->clear();
            // Inserted whole and through the validator, so a separator or digit that the formatter
            // writes but the validator refuses would show up here.
            edit->insert(shown);
            EXPECT_EQ(edit->text(), shown) << "the field's validator takes its own text";
        }
        // Read after every field has been cleared and refilled, so the numbers come from parsing
        // the shown texts.
        const std::optional<RoutineSetTemplate> out = row.emission();
        ASSERT_TRUE(out);
        EXPECT_EQ(out->targetWeightKg, c.weight);
        EXPECT_EQ(out->minReps, c.minReps);
        EXPECT_EQ(out->maxReps, c.maxReps);
        EXPECT_EQ(out->targetDuration, Duration(std::chrono::seconds(c.seconds)));
        EXPECT_EQ(out->targetDistanceMeters, c.meters);
    }
}

class RoutineScheduleEditorTest : public ::testing::Test {
protected:
    // The schedule editor and the custom exercise form report refusals through the static feedback
    // controller, so one has to be installed even without a page or a machine.
    RoutineScheduleEditorTest() { AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers)); }
    ~RoutineScheduleEditorTest() override { AppFeedback::setController(nullptr); }
    std::unique_ptr<RoutineScheduleEditor> editor(std::optional<RoutineSchedule> start = std::nullopt)
    {
        // The callback captures the fixture and appends every report to one list, shared by all
        // editors made in a test. Reading reported.back() therefore gives the latest change of
        // whichever editor was used last.
        return std::make_unique<RoutineScheduleEditor>(
            std::move(start), [this](std::optional<RoutineSchedule> s) { reported.push_back(std::move(s)); }, clock);
    }
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(routineScreensNow());
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    // An entry without a value is a report too: it says that the schedule was switched off.
    std::vector<std::optional<RoutineSchedule>> reported;
};

TEST_F(RoutineScheduleEditorTest, OnGivesTodaysWeekdayAt18ForAnHour_OffForgets_TheLastDayStays)
{
    auto e = editor();
    EXPECT_FALSE(e->fields()->isVisibleTo(e.get()));
    e->scheduleSwitch()->click();
    ASSERT_EQ(reported.size(), 1u);
    ASSERT_TRUE(reported[0]);
    // The first day is taken from the clock: 11 June 2025 is a Wednesday. A schedule needs at
    // least one day, so switching it on cannot begin with none.
    EXPECT_EQ(reported[0]->weekdays, QList<RoutineWeekday>{RoutineWeekday::wednesday});
    // Minutes since midnight: 18 × 60 = 1080.
    EXPECT_EQ(reported[0]->startMinuteOfDay, 1080);
    EXPECT_EQ(reported[0]->plannedDurationMinutes, 60);
    // The start is a date alone; the 10:00 of the fake clock must not be carried into it.
    EXPECT_EQ(reported[0]->startsOn, DateTime::local(2025, 6, 11));
    EXPECT_FALSE(reported[0]->endsOn);

    // The only day cannot be cleared: a message, nothing reported, the chip stays selected.
    e->dayChip(RoutineWeekday::wednesday)->click();
    // Still the one report from switching on, so the refused click did not reach the owner.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(e->dayChip(RoutineWeekday::wednesday)->isSelected());
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message,
                      u"برای زمان‌بندی حداقل یک روز لازم است."_s);
    e->dayChip(RoutineWeekday::saturday)->click();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1]->weekdays, (QList<RoutineWeekday>{RoutineWeekday::wednesday, RoutineWeekday::saturday}));

    e->setStartTime(7, 30);
    e->setDuration(120);
    e->setScheduled(false);
    // Two reports came before, then one each for the start time, the duration and switching off,
    // which makes five. The last of them has no value.
    ASSERT_EQ(reported.size(), 5u);
    EXPECT_FALSE(reported[4]);
    e->setScheduled(true);
    // The chosen 7:30, which would be 450, and the 120 minutes were forgotten when the schedule
    // was switched off, so switching on again brings back the defaults.
    EXPECT_EQ(reported.back()->startMinuteOfDay, 1080);
    EXPECT_EQ(reported.back()->plannedDurationMinutes, 60);
}

// Turning the switch cross-fades the hint out and the fields in over 190 ms; where motion is
// reduced they swap at once.
TEST_F(RoutineScheduleEditorTest, TheSwitchCrossFadesTheHintAndTheFieldsUnlessMotionIsReduced)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "allowed");
        const testing::MotionPolicyScope motion(reduce);
        // Built after the motion policy is set, and anew in each turn, so both turns begin with
        // the schedule off.
        auto e = editor();
        e->resize(600, 500);
        e->show();
        EXPECT_TRUE(e->hintPresence()->isPresent());
        EXPECT_FALSE(e->fieldsPresence()->isPresent());
        e->scheduleSwitch()->click();
        // isPresent tells where a part is heading and flips with the click; presence() and
        // isHidden() follow the animation and lag behind it.
        EXPECT_FALSE(e->hintPresence()->isPresent());
        EXPECT_TRUE(e->fieldsPresence()->isPresent());
        AppMotionController *in = e->fieldsPresence()->controller();
        AppMotionController *out = e->hintPresence()->controller();
        if (reduce) {
            // No time is advanced here: without motion the fields must be complete and the hint
            // hidden as soon as the click returns.
            EXPECT_DOUBLE_EQ(e->fieldsPresence()->presence(), 1.0);
            EXPECT_TRUE(e->hintPresence()->isHidden());
            continue;
        }
        ASSERT_TRUE(in->isAnimating());
        ASSERT_TRUE(out->isAnimating());
        EXPECT_EQ(in->animation()->duration(), 190);
        EXPECT_EQ(out->animation()->duration(), 190);
        // Sets the animations to half of their 190 ms by hand, so the middle of the fade can be
        // checked without waiting.
        in->animation()->setCurrentTime(95);
        out->animation()->setCurrentTime(95);
        EXPECT_GT(e->fieldsPresence()->presence(), 0.0);
        // Only a value strictly between the ends is asked for, so the check does not depend on the
        // easing curve.
        EXPECT_LT(e->fieldsPresence()->presence(), 1.0);
        EXPECT_FALSE(e->hintPresence()->isHidden()) << "both show while they cross";
        in->animation()->setCurrentTime(190);
        out->animation()->setCurrentTime(190);
        EXPECT_DOUBLE_EQ(e->fieldsPresence()->presence(), 1.0);
        // The hint stays shown for as long as it fades and is hidden when the animation reaches
        // its end.
        EXPECT_TRUE(e->hintPresence()->isHidden());
    }
}

TEST_F(RoutineScheduleEditorTest, AStartAfterTheEndClearsIt_AnEarlierOneKeepsIt_TheSameValueKeepsWhatIsShown)
{
    RoutineSchedule s;
    s.weekdays = {RoutineWeekday::monday};
    s.startMinuteOfDay = 600;
    s.startsOn = DateTime::local(2025, 6, 1);
    s.endsOn = DateTime::local(2025, 6, 10);
    auto e = editor(s.validated());
    // 12 June lies after the end on 10 June, so the end has to go or the range would be inverted.
    // The 15:00 checks that the time of day is dropped from the date.
    e->setStartsOn(DateTime::local(2025, 6, 12, 15, 0));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]->startsOn, DateTime::local(2025, 6, 12));
    EXPECT_FALSE(reported[0]->endsOn);

    auto kept = editor(s.validated());
    kept->setStartsOn(DateTime::local(2025, 6, 8));
    // 8 June is still before 10 June, so the end stays as it was.
    EXPECT_EQ(reported.back()->endsOn, DateTime::local(2025, 6, 10));
    // A copy, so that the comparison after setSchedule is against the earlier value and not
    // against the editor's own.
    const RoutineSchedule shown = *kept->shown();
    // Handing the editor the value it already shows must change nothing, as happens when an owner
    // passes a reported schedule straight back.
    kept->setSchedule(shown);
    EXPECT_EQ(*kept->shown(), shown);

    EXPECT_PERSIAN_EQ(RoutineScheduleEditor::durationLabel(120), u"۱۲۰ دقیقه"_s);
    // 60 is one of the nine regular lengths, so it is not listed twice.
    EXPECT_EQ(RoutineScheduleEditor::durationChoices(60), (QList<int>{15, 30, 45, 60, 75, 90, 120, 150, 180}));
    // A stored length off the nine shows as one more choice.
    EXPECT_EQ(RoutineScheduleEditor::durationChoices(100), (QList<int>{15, 30, 45, 60, 75, 90, 100, 120, 150, 180}));

    // Choosing one of the nine from it leaves the nine.
    RoutineSchedule odd = s;
    odd.plannedDurationMinutes = 100;
    auto extra = editor(odd.validated());
    // The nine regular lengths and the stored 100.
    ASSERT_EQ(extra->durationDropdown()->comboBox()->count(), 10);
    // Index 3 is 60 in both lists (15, 30, 45, 60), because the extra 100 is placed after it.
    extra->durationDropdown()->comboBox()->setCurrentIndex(3);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // test has to emit it to stand for a click.
    Q_EMIT extra->durationDropdown()->comboBox()->activated(3);
    // Lets the event loop turn before the list is counted, in case the choices are renewed after
    // the signal has returned.
    testing::pumpTurns(5, 3);
    EXPECT_EQ(reported.back()->plannedDurationMinutes, 60);
    // The 100 was offered because it was the current value; once another is chosen it is no longer
    // on the list.
    EXPECT_EQ(extra->durationDropdown()->comboBox()->count(), 9);
}

Exercise pickerExercise(const QString &id, const QString &name, ExerciseCategory category, bool archived = false)
{
    Exercise e;
    e.id = id;
    e.userId = u"u1"_s;
    e.name = name;
    e.category = category;
    e.measurementType = ExerciseMeasurementType::weightAndReps;
    // Being archived is told by the presence of this date, so the field is left empty for the
    // others.
    if (archived)
        e.archivedAt = routineScreensNow();
    return e;
}

TEST(ExercisePickerListing, ArchivedNeverShow_TheCategoryLabelAndNamePartsMatch_ByName)
{
    // The order by id, by name and by position differ, so the expected b, c, a (Bike, Row, Squat)
    // can come from sorting by name alone.
    const QList<Exercise> library{pickerExercise(u"a"_s, u"Squat"_s, ExerciseCategory::strength),
                                  pickerExercise(u"b"_s, u"Bike"_s, ExerciseCategory::cardio),
                                  pickerExercise(u"c"_s, u"Row"_s, ExerciseCategory::cardio),
                                  pickerExercise(u"d"_s, u"Old squat"_s, ExerciseCategory::strength, true)};
    const auto ids = [](const QList<Exercise> &list) {
        QStringList out;
        for (const Exercise &e : list)
            out << e.id;
        return out;
    };
    EXPECT_EQ(ids(pickableExercises(library, {})), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    // The query is the Persian label of the cardio category. Neither name contains it, so both
    // rows are found through their category.
    EXPECT_EQ(ids(pickableExercises(library, u"هوازی"_s)), (QStringList{u"b"_s, u"c"_s}));
    // Spaces around the query and the case of its letters do not count. "Old squat" would match as
    // well but is archived.
    EXPECT_EQ(ids(pickableExercises(library, u"  sQu "_s)), QStringList{u"a"_s});
    EXPECT_TRUE(pickableExercises({}, {}).isEmpty());

    ExercisePickerView empty({});
    // With nothing to pick the list is hidden, but the way to make a custom exercise stays. The
    // view is never shown, so visibility is asked relative to the view itself.
    EXPECT_FALSE(empty.list()->isVisibleTo(&empty));
    EXPECT_TRUE(empty.customButton()->isVisibleTo(&empty));
}

TEST_F(RoutineScheduleEditorTest, CustomExercise_ABlankNameIsRefused_TheEquipmentNameOnlyForOther)
{
    // The form has nothing to do with schedules; the fixture is used for the feedback controller
    // it installs.
    CustomExerciseEditor editor;
    editor.nameField()->setText(u"   "_s);
    // Three spaces count as no name. submit() then returns no value and posts the message checked
    // below.
    EXPECT_FALSE(editor.submit());
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message, u"نام حرکت را وارد کن."_s);

    editor.nameField()->setText(u"  پرش جعبه "_s);
    editor.setEquipment(ExerciseEquipment::other);
    EXPECT_TRUE(editor.equipmentNameField()->isVisibleTo(&editor));
    // A missing equipment name does not stop the form, unlike a missing exercise name.
    std::optional<NewExercisePicked> picked = editor.submit();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, u"پرش جعبه"_s);
    // For "other" the label is present but empty. That differs from the missing label expected for
    // the dumbbell further down, and the optional keeps the two apart.
    EXPECT_EQ(picked->customEquipmentLabel, QString());

    editor.equipmentNameField()->setText(u"جعبه"_s);
    editor.setEquipment(ExerciseEquipment::dumbbell);
    picked = editor.submit();
    ASSERT_TRUE(picked);
    // The typed equipment name is still in the field, but it must not be sent along with equipment
    // that has a name of its own.
    EXPECT_EQ(picked->customEquipmentLabel, std::nullopt);
    editor.setEquipment(ExerciseEquipment::other);
    // Changing the equipment leaves the text alone, so a user who switches away and back does not
    // have to type it again.
    EXPECT_EQ(editor.equipmentNameField()->text(), u"جعبه"_s);
}

TEST_F(RoutineScreensTest, Cards_TellTheNextOccurrenceOrWhyNone_StartOpensTheWorkoutUnlessOneIsUnfinished)
{
    RoutineSchedule weekly;
    // Seen from Wednesday 11 June, the next Saturday is 14 June 2025, which is 24 Khordad in the
    // Persian calendar; minute 1080 is 18:00. That gives the line expected below.
    weekly.weekdays = {RoutineWeekday::saturday};
    weekly.startMinuteOfDay = 1080;
    weekly.startsOn = DateTime::local(2025, 6, 1);
    RoutineSchedule ended = weekly;
    // The last allowed day is before the clock's 11 June, so this schedule exists but has no
    // occurrence left, which is worded differently from having no schedule.
    ended.endsOn = DateTime::local(2025, 6, 5);
    const DateTime now = routineScreensNow();
    EXPECT_PERSIAN_EQ(RoutineCard::scheduleLine(storedRoutine(u"a"_s, u"A"_s, weekly.validated()), now),
                      u"نوبت بعد: ۲۴ خرداد • ۱۸:۰۰"_s);
    EXPECT_PERSIAN_EQ(RoutineCard::scheduleLine(storedRoutine(u"b"_s, u"B"_s, ended.validated()), now),
                      u"زمان‌بندی فعالی در آینده پیدا نشد"_s);
    EXPECT_PERSIAN_EQ(RoutineCard::scheduleLine(storedRoutine(u"c"_s, u"C"_s, std::nullopt), now),
                      u"بدون زمان‌بندی؛ هر زمان خواستی اجرا کن"_s);

    Routine routine = storedRoutine(u"r1"_s, u"بالاتنه"_s, weekly.validated());
    RoutineExerciseTemplate planned;
    planned.id = u"re1"_s;
    planned.exerciseId = u"x"_s;
    planned.exerciseNameSnapshot = u"پرس"_s;
    RoutineSetTemplate set;
    set.id = u"s1"_s;
    set.minReps = 8;
    planned.sets = {set};
    routine.exercises = {planned};
    // Put into the store before openPage, because the page shows what the first load finds.
    store->routines.insert(routine.id, routine);
    openPage();
    ASSERT_EQ(page->body(), FitnessRoutinesPage::Body::list);
    // The list builds its rows lazily, so row 0 has to be built before its card can be looked up.
    page->list()->buildVisibleRows();
    // findChild searches below the row and never returns the row itself, so a second attempt
    // covers the case where the row is the card. qobject_cast passes a null pointer through, and
    // the assertion then catches a row that was not built.
    auto *card = page->list()->builtRow(0) ? page->list()->builtRow(0)->findChild<RoutineCard *>() : nullptr;
    if (!card)
        card = qobject_cast<RoutineCard *>(page->list()->builtRow(0));
    ASSERT_NE(card, nullptr);
    EXPECT_PERSIAN_EQ(RoutineCard::summaryLine(card->routine()), u"۱ حرکت • ثبت‌شده توسط شما"_s);
    card->startButton()->click();
    settle();
    EXPECT_EQ(workoutOpened, 1);
    EXPECT_PERSIAN_EQ(feedbackText(), u"جلسه «بالاتنه» شروع شد."_s);
    // The id is cleared once the page has acted on it, so a later state change does not open the
    // workout a second time.
    EXPECT_FALSE(bloc->state().startedWorkoutId);

    // Now one is unfinished: the page stays and says why.
    bloc->add(FitnessRoutineStartWorkoutRequested{u"r1"_s});
    settle();
    EXPECT_EQ(workoutOpened, 1);
    EXPECT_PERSIAN_EQ(feedbackText(),
                      u"یک تمرین نیمه‌کاره داری؛ اول همان را ادامه بده."_s);
}

TEST_F(RoutineScreensTest, ADeletionOffersItsUndo_AReloadKeepsTheListOnScreen)
{
    Routine legs = storedRoutine(u"r1"_s, u"پایین‌تنه"_s, std::nullopt);
    RoutineExerciseTemplate squat;
    squat.id = u"re1"_s;
    squat.exerciseId = u"x"_s;
    squat.exerciseNameSnapshot = u"اسکوات"_s;
    RoutineSetTemplate set;
    set.id = u"s1"_s;
    set.minReps = 5;
    squat.sets = {set};
    legs.exercises = {squat};
    store->routines.insert(legs.id, legs);
    openPage();
    ASSERT_EQ(page->body(), FitnessRoutinesPage::Body::list);
    // A second start for the same user acts as a reload of a page that already shows its list.
    bloc->add(FitnessRoutineStarted{u"u1"_s});
    // While the reload runs the old list stays.
    testing::pumpTurns(1, 0);
    // Just one turn has run since the event, so the load may still be under way; the page must not
    // fall back to a loading view in that time.
    EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::list);
    settle();

    bloc->add(FitnessRoutineDeleteRequested{u"r1"_s});
    settle();
    EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::empty);
    const auto &item = AppFeedback::controller()->currentItem();
    ASSERT_TRUE(item);
    // The message carries its own undo, whose label is checked before the action is run.
    ASSERT_EQ(item->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    // Runs the action directly, in place of a press on the message's button.
    item->onAction();
    settle();
    // Looks in the store and not only on the page: the routine must be written back under its old
    // id.
    EXPECT_TRUE(store->routines.contains(u"r1"_s));
    EXPECT_EQ(page->body(), FitnessRoutinesPage::Body::list);
}

class FitnessSettingsScreenTest : public ::testing::Test {
protected:
    FitnessSettingsScreenTest()
    {
        AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers));
        bloc = std::make_shared<FitnessSettingsBloc>(FitnessSettingsBloc::Dependencies{
            std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store),
            std::make_shared<GetRoutines>(store), nullptr, nullptr, nullptr, clock});
    }
    ~FitnessSettingsScreenTest() override
    {
        // Pages are local to the tests here, so they are already gone when the fixture closes the
        // machine.
        bloc->close();
        testing::pumpTurns(5, 5);
        AppFeedback::setController(nullptr);
    }
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
        testing::pumpTurns(3, 2);
    }
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(routineScreensNow());
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<RoutineScreenStore> store = std::make_shared<RoutineScreenStore>();
    std::shared_ptr<FitnessSettingsBloc> bloc;
};

TEST_F(FitnessSettingsScreenTest, RemindersOn_SaysSo_ShowsHowEarly_MinutesAndPrivacySayNothing)
{
    FitnessSettingsPage page(bloc);
    // No event has been sent yet, so the page has to show that it is waiting before any settings
    // exist.
    EXPECT_EQ(page.body(), FitnessSettingsPage::Body::loading);
    bloc->add(FitnessSettingsStarted{u"u1"_s});
    settle();
    ASSERT_EQ(page.body(), FitnessSettingsPage::Body::content);
    // The store was empty, so these are the defaults made on first use: reminders off,
    // notification content hidden.
    EXPECT_FALSE(page.reminderSwitch()->isChecked());
    EXPECT_TRUE(page.privacySwitch()->isChecked());
    // How early to remind has no meaning while reminders are off, so the row stays hidden until
    // the switch is on.
    EXPECT_FALSE(page.minutesRow()->isVisibleTo(&page));

    page.reminderSwitch()->click();
    settle();
    // Read from the store, which shows that the switch saved the change and did not just alter the
    // page.
    EXPECT_TRUE(store->settings->routineReminderEnabled);
    EXPECT_TRUE(page.minutesRow()->isVisibleTo(&page));
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message,
                      u"یادآوری برنامه‌های زمان‌بندی‌شده فعال شد."_s);
    // Clears the message about reminders; otherwise the check that the privacy switch says nothing
    // would find this one.
    AppFeedback::controller()->dismiss();

    page.privacySwitch()->click();
    settle();
    EXPECT_FALSE(store->settings->hideNotificationContent);
    EXPECT_FALSE(AppFeedback::controller()->currentItem());

    // Zero minutes early has wording of its own, "at the same time", instead of "0 minutes
    // before".
    EXPECT_EQ(FitnessSettingsPage::minutesLabel(0), u"همان زمان"_s);
    EXPECT_EQ(FitnessSettingsPage::minutesLabel(15), u"۱۵ دقیقه قبل"_s);
}

TEST_F(FitnessSettingsScreenTest, AFailedLoadShowsItsTextUntilSaid_ThenThatNothingIsAvailable)
{
    // Set before the first event, since the load is the only read this test makes.
    store->failSettings = true;
    FitnessSettingsPage page(bloc);
    bloc->add(FitnessSettingsStarted{u"u1"_s});
    // Stops at the failure itself instead of settling, so the message is checked when it is first
    // given and the rest of the queue is left for settle() below.
    testing::pumpUntil([this] { return bloc->state().status == FitnessSettingsStatus::failure; });
    ASSERT_TRUE(AppFeedback::controller()->currentItem());
    EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message, u"تنظیمات فعالیت بدنی بارگذاری نشد."_s);
    settle();
    // The message was consumed: the body says only that nothing is there.
    EXPECT_EQ(page.body(), FitnessSettingsPage::Body::unavailable);
    EXPECT_PERSIAN_EQ(page.unavailableText(), u"تنظیمات در دسترس نیست."_s);
}

} // namespace
} // namespace vevuvi
