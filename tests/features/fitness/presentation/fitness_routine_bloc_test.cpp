// The routine editor over an in-memory store and preferences: the draft and its edits, the
// checks of a save, delete with undo, starting a workout, the reminder re-sync after each change
// of the stored routines, and the draft that outlives the screen and a reload.
#include "features/fitness/presentation/fitness_routine_bloc.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/services/routine_reminder_sync.h"
#include "features/fitness/domain/usecases/delete_routine.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/routine_draft_store.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_preferences_port.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Routines, exercises and workouts kept by id.
class RoutineStore final : public testing::FitnessRepositoryStub {
public:
    // Filters by user but leaves the order to the hash, which has no fixed one. A test that needs
    // a stable position therefore has to sort, as libraryId does. The bool argument is ignored.
    QCoro::Task<QList<Exercise>> getExercises(QString userId, bool) override
    {
        QList<Exercise> list;
        for (const auto &e : exercises) {
            if (e.userId == userId)
                list.append(e);
        }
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
        QList<Routine> list;
        for (const auto &r : routines) {
            if (r.userId == userId)
                list.append(r);
        }
        // Newest updatedAt first, with the id breaking a tie, so the result does not depend on the
        // hash order even when two routines were stamped at the same fake time.
        std::sort(list.begin(), list.end(), [](const Routine &a, const Routine &b) {
            return a.updatedAt.isAfter(b.updatedAt) || (a.updatedAt == b.updatedAt && a.id < b.id);
        });
        co_return list;
    }
    QCoro::Task<void> saveRoutine(Routine routine) override
    {
        // The throw happens inside a coroutine, so the caller meets it when it awaits the task and
        // not at the call itself. saveRoutine is the one method here that looks at failWrites; the
        // other writes go through regardless.
        if (failWrites)
            throw StateError(u"closed"_s);
        // An insert under a known id replaces the value, so saving an edited routine overwrites it
        // and does not add a second one.
        routines.insert(routine.id, routine);
        co_return;
    }
    // Ignores the user and removes by id alone; an id that is not stored leaves the hash as it
    // was.
    QCoro::Task<void> deleteRoutine(QString, QString id) override
    {
        routines.remove(id);
        co_return;
    }
    // Both date bounds are ignored: every workout of the user comes back, whatever range the
    // caller asks for.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        QList<WorkoutSession> list;
        for (const auto &s : sessions) {
            if (s.userId == userId)
                list.append(s);
        }
        co_return list;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        sessions.insert(session.id, session);
        co_return;
    }

    // Public so that a test can seed or read the stored values directly, past the checks that the
    // bloc makes.
    QHash<QString, Exercise> exercises;
    QHash<QString, Routine> routines;
    QHash<QString, WorkoutSession> sessions;
    bool failWrites = false;
};

// Records that a re-sync ran and what it was given, and schedules nothing. The last values are
// overwritten by each run, so an expectation on them speaks of the latest sync.
class CountingReminders final : public RoutineReminderSync {
public:
    QCoro::Task<void> sync(DateTime, QList<Routine> routines, FitnessSettings, QString userId) override
    {
        ++runs;
        lastRoutines = routines.size();
        lastUser = userId;
        co_return;
    }
    int runs = 0;
    qsizetype lastRoutines = 0;
    QString lastUser;
};

class FitnessRoutineBlocTest : public ::testing::Test {
protected:
    void SetUp() override { makeBloc(); }
    void TearDown() override
    {
        // Closing comes first, then the loop is pumped until nothing is pending, so that handlers
        // finish while the store and the other members still exist.
        bloc->close();
        settle();
    }
    // Replaces only the bloc. The store, preferences, reminders, ids and clock stay the same
    // objects, so a second call acts like reopening the screen over data that was already stored.
    void makeBloc()
    {
        // The dependencies are positional, so their order must follow the fields of the struct.
        // The use cases share one store: what one of them writes, another reads back.
        bloc = std::make_shared<FitnessRoutineBloc>(FitnessRoutineBloc::Dependencies{
            std::make_shared<GetRoutines>(store), std::make_shared<SaveRoutine>(store),
            std::make_shared<DeleteRoutine>(store), std::make_shared<GetExercises>(store),
            std::make_shared<SaveExercise>(store),
            std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            std::make_shared<GetWorkoutSessions>(store), std::make_shared<SaveWorkoutSession>(store),
            std::make_shared<EnsureFitnessSettings>(store, clock), reminders,
            std::make_shared<RoutineDraftStore>(preferences), uuid, clock});
    }
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    // Handles one event to its end before returning, so the state read afterwards includes its
    // effect. A test that needs two events in flight calls bloc->add itself and settles later.
    void send(FitnessRoutineEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // Also serves as a reload: sent again for the same user, it reads the lists from the store
    // anew.
    void start(const QString &user = u"u1"_s) { send(FitnessRoutineStarted{user}); }
    // Sorting the ids makes n mean the same exercise on every call, in whatever order the bloc
    // lists them. n must be below the number of loaded exercises.
    QString libraryId(int n) const
    {
        QStringList ids;
        for (const Exercise &e : bloc->state().exercises)
            ids.append(e.id);
        ids.sort();
        return ids[n];
    }
    // These are the ids of the entries in the draft, not the library ids they were added from. A
    // draft must be open, since the optional is dereferenced unchecked.
    QStringList draftIds() const
    {
        QStringList ids;
        for (const auto &t : bloc->state().draft->exercises)
            ids.append(t.id);
        return ids;
    }
    // Takes a position in the draft, not an id, so after a move or a removal the same i can mean
    // another exercise. Empty when that exercise is in no superset.
    std::optional<QString> group(int i) const { return bloc->state().draft->exercises[i].supersetGroupId; }
    // A new draft with `count` exercises.
    void draftWith(int count)
    {
        // With a count of 0 the draft is opened and left without exercises, which is what the
        // first check of a save needs.
        send(FitnessRoutineCreateRequested{});
        for (int i = 0; i < count; ++i)
            send(FitnessRoutineExerciseAddRequested{libraryId(i)});
    }

    std::shared_ptr<RoutineStore> store = std::make_shared<RoutineStore>();
    std::shared_ptr<CountingReminders> reminders = std::make_shared<CountingReminders>();
    std::shared_ptr<testing::FakePreferencesPort> preferences = std::make_shared<testing::FakePreferencesPort>();
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    // A fixed start time, 14 June 2025 at 10:00, keeps the timestamps independent of the day the
    // tests run.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 14, 10));
    std::shared_ptr<FitnessRoutineBloc> bloc;
};

TEST_F(FitnessRoutineBlocTest, ABlankUserFailsAndNoDraftOpens)
{
    // Two spaces instead of an empty string, so a plain emptiness check would not be enough to
    // refuse this user.
    send(FitnessRoutineStarted{u"  "_s});
    EXPECT_EQ(bloc->state().status, FitnessRoutineStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage,
              u"شناسه حساب برای برنامه‌های ورزشی در دسترس نیست."_s);
    // Without an accepted user a create request has no owner for the draft and is dropped.
    send(FitnessRoutineCreateRequested{});
    EXPECT_FALSE(bloc->state().draft);
}

TEST_F(FitnessRoutineBlocTest, ANewRoutineIsCheckedThenSavedUnderItsTrimmedTitle)
{
    start();
    // The first load re-syncs the reminders once. This is the base for the count of 2 after the
    // save further down.
    EXPECT_EQ(reminders->runs, 1);
    draftWith(0);
    EXPECT_EQ(bloc->state().draft->title, u"برنامه جدید"_s);
    // The id is given when the draft opens and is still the one the routine is stored under after
    // the save.
    const QString id = bloc->state().draft->id;
    // A second create keeps the open draft.
    send(FitnessRoutineCreateRequested{RoutineOrigin::imported});
    EXPECT_EQ(bloc->state().draft->id, id);

    // The draft already has its default title, so the missing exercise is what refuses this save.
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().errorMessage, u"حداقل یک حرکت به برنامه اضافه کن."_s);
    send(FitnessRoutineExerciseAddRequested{libraryId(0)});
    // A copy, not a reference: the events below change the draft, and the ids in this entry are
    // still needed after that.
    const RoutineExerciseTemplate added = bloc->state().draft->exercises.first();
    ASSERT_EQ(added.sets.size(), 1);
    EXPECT_EQ(added.sets.first().orderIndex, 0);
    EXPECT_EQ(added.sets.first().type, WorkoutSetType::working);
    // Taking away the only set leaves the exercise itself in the draft, which gives the state that
    // the next check refuses.
    send(FitnessRoutineSetRemoveRequested{added.id, added.sets.first().id});
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().errorMessage, u"برای هر حرکت حداقل یک ست ثبت کن."_s);
    // The set is put back so that the blank title is the one thing left to refuse.
    send(FitnessRoutineSetAddRequested{added.id});

    send(FitnessRoutineDraftTitleChanged{u"   "_s});
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().errorMessage, u"برای برنامه یک نام وارد کن."_s);
    send(FitnessRoutineDraftTitleChanged{u"  پا  "_s});
    // While typing, only the leading spaces are dropped. The trailing ones stay, so that a space
    // between two words can be typed; the save trims them, and the stored title is the bare word.
    EXPECT_EQ(bloc->state().draft->title, u"پا  "_s);
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().message, u"برنامه ذخیره شد."_s);
    EXPECT_FALSE(bloc->state().draft);
    EXPECT_EQ(store->routines.value(id).title, u"پا"_s);
    // From 1 to 2 over the whole test so far: the edits of the draft and the three refused saves
    // did not re-sync, only the save that reached the store did.
    EXPECT_EQ(reminders->runs, 2);
    EXPECT_EQ(reminders->lastRoutines, 1);
    // The stored copy of the draft has to go with the save, or the next start would open a draft
    // that is already saved.
    EXPECT_FALSE(preferences->contains(RoutineDraftStore::keyFor(u"u1"_s)));

    // Saving a routine that already exists ends in a different message from that of a new one,
    // which is how the two paths are told apart here.
    send(FitnessRoutineEditRequested{id});
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().message, u"تغییرات برنامه ذخیره شد."_s);
}

TEST_F(FitnessRoutineBlocTest, MovesAndSupersetsOfTheDraft)
{
    start();
    draftWith(3);
    const QStringList first = draftIds();
    // One step up from the top and one step down from the bottom both lead outside the list, and
    // leave the order as it was.
    send(FitnessRoutineExerciseMoveRequested{first[0], -1});
    send(FitnessRoutineExerciseMoveRequested{first[2], +1});
    EXPECT_EQ(draftIds(), first);
    // From index 2 by -2 to index 0; the other two shift down by one, so a, b, c becomes c, a, b.
    send(FitnessRoutineExerciseMoveRequested{first[2], -2});
    EXPECT_EQ(draftIds(), (QStringList{first[2], first[0], first[1]}));
    // The stored orderIndex has to follow the new positions, not travel along with the moved
    // exercise.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bloc->state().draft->exercises[i].orderIndex, i);

    // The last one has no partner; a pair toggled twice is gone.
    send(FitnessRoutineSupersetWithNextToggled{first[1]});
    EXPECT_FALSE(group(2));
    // After the move first[2] stands at index 0, so its partner is first[0] at index 1.
    send(FitnessRoutineSupersetWithNextToggled{first[2]});
    // The first half matters: two empty groups compare equal, so the comparison alone would also
    // pass with no superset at all.
    EXPECT_TRUE(group(0) && group(0) == group(1));
    send(FitnessRoutineSupersetWithNextToggled{first[2]});
    EXPECT_FALSE(group(0) || group(1));
    // Removing one member frees the other.
    send(FitnessRoutineSupersetWithNextToggled{first[0]});
    // first[0] at index 1 was paired with first[1] at index 2. Once it is removed, first[1] moves
    // up to index 1 and must not keep a group of one.
    send(FitnessRoutineExerciseRemoveRequested{first[0]});
    EXPECT_EQ(draftIds(), (QStringList{first[2], first[1]}));
    EXPECT_FALSE(group(0) || group(1));

    // Unknown or archived library entries add nothing.
    send(FitnessRoutineExerciseAddRequested{u"none"_s});
    EXPECT_EQ(draftIds().size(), 2);
}

TEST_F(FitnessRoutineBlocTest, ACustomExerciseIsListedByNameAndJoinsTheDraft)
{
    start();
    draftWith(1);
    // The name has spaces around it and the equipment label is blank, so this one request covers
    // both the trimming and the fallback label.
    send(FitnessRoutineCustomExerciseCreateRequested{u" کشش  "_s, ExerciseMeasurementType::duration,
                                                     ExerciseCategory::mobility, ExerciseEquipment::other, u"  "_s});
    const RoutineExerciseTemplate last = bloc->state().draft->exercises.last();
    EXPECT_EQ(last.exerciseNameSnapshot, u"کشش"_s);
    EXPECT_EQ(last.orderIndex, 1);
    // A blank label for the equipment type other is stored as the Persian word for "other", not as
    // an empty text.
    EXPECT_EQ(store->exercises.value(last.exerciseId).customEquipmentLabel, u"سایر"_s);
    const QList<Exercise> &list = bloc->state().exercises;
    // The new exercise must take its place by name in the loaded list, not simply be appended at
    // the end.
    EXPECT_TRUE(std::is_sorted(list.cbegin(), list.cend(),
                               [](const Exercise &a, const Exercise &b) { return a.name < b.name; }));
}

TEST_F(FitnessRoutineBlocTest, UndoBringsBackTheDeletedRoutineOnce)
{
    start();
    draftWith(1);
    send(FitnessRoutineSaveRequested{});
    // A copy taken before the delete, to compare the restored routine with. The store holds just
    // this one routine.
    const Routine saved = store->routines.values().first();
    send(FitnessRoutineDeleteRequested{saved.id});
    EXPECT_EQ(bloc->state().message, u"برنامه حذف شد."_s);
    EXPECT_TRUE(bloc->state().routines.isEmpty());
    EXPECT_EQ(reminders->lastRoutines, 0);
    // Time moves on before the undo, so a restored routine stamped with the present time would
    // differ from the saved copy.
    clock->advance(1h);
    send(FitnessRoutineUndoRequested{});
    EXPECT_EQ(bloc->state().message, u"برنامه برگردانده شد."_s);
    EXPECT_EQ(store->routines.value(saved.id), saved);
    EXPECT_EQ(reminders->lastRoutines, 1);
    // The message text would read the same after a second undo, so the token is what shows that no
    // new message was issued.
    const int token = bloc->state().messageToken;
    send(FitnessRoutineUndoRequested{});
    EXPECT_EQ(bloc->state().messageToken, token);
}

TEST_F(FitnessRoutineBlocTest, StartingAWorkoutOnceAndOnlyWithoutAnUnfinishedOne)
{
    start();
    // Put straight into the store, because the editor refuses to save a routine without exercises.
    Routine empty;
    empty.id = u"empty"_s;
    empty.userId = u"u1"_s;
    empty.title = u"خالی"_s;
    store->routines.insert(empty.id, empty);
    draftWith(2);
    send(FitnessRoutineDraftTitleChanged{u"پا"_s});
    send(FitnessRoutineSaveRequested{});
    start();
    QString routineId;
    // The saved routine got a generated id, so it is found by having exercises, which the seeded
    // one lacks.
    for (const Routine &r : bloc->state().routines) {
        if (!r.exercises.isEmpty())
            routineId = r.id;
    }
    // Refused without a session being stored, and the status stays ready: this is not treated as a
    // failure.
    send(FitnessRoutineStartWorkoutRequested{u"empty"_s});
    EXPECT_TRUE(store->sessions.isEmpty());
    EXPECT_EQ(bloc->state().status, FitnessRoutineStatus::ready);

    // Both events are added before the loop is pumped, like a double tap. One session is stored,
    // and the other request ends in the message about an unfinished workout.
    bloc->add(FitnessRoutineStartWorkoutRequested{routineId});
    bloc->add(FitnessRoutineStartWorkoutRequested{routineId});
    settle();
    ASSERT_EQ(store->sessions.size(), 1);
    // The refusal of the second request must not wipe the id that the first one set, since the
    // screen still has to open that workout.
    EXPECT_EQ(bloc->state().startedWorkoutId, store->sessions.keys().first());
    EXPECT_EQ(bloc->state().errorMessage,
              u"یک تمرین نیمه‌کاره داری؛ اول همان را ادامه بده."_s);
    // Clears the id once the screen has acted on it, so that a later state does not lead there
    // again.
    send(FitnessRoutineWorkoutNavigationConsumed{});
    EXPECT_FALSE(bloc->state().startedWorkoutId);
}

TEST_F(FitnessRoutineBlocTest, TheStartMessageNamesTheRoutine)
{
    start();
    draftWith(1);
    send(FitnessRoutineDraftTitleChanged{u"سینه"_s});
    send(FitnessRoutineSaveRequested{});
    send(FitnessRoutineStartWorkoutRequested{store->routines.keys().first()});
    EXPECT_EQ(bloc->state().message, u"جلسه «سینه» شروع شد."_s);
}

TEST_F(FitnessRoutineBlocTest, AnOpenDraftSurvivesAReloadLeavingAndAnotherUser)
{
    start();
    draftWith(1);
    send(FitnessRoutineSaveRequested{});
    const QString id = store->routines.keys().first();
    send(FitnessRoutineEditRequested{id});
    // Changes the note in the draft alone; the stored routine keeps its empty note until a save.
    send(FitnessRoutineDraftNoteChanged{u"آهسته"_s});

    // A sync pass reloads the lists and keeps the edit.
    Routine other;
    other.id = u"other"_s;
    other.userId = u"u1"_s;
    other.title = u"دیگری"_s;
    store->routines.insert(other.id, other);
    start();
    // Two routines prove that the lists really were read again, so the draft was kept through a
    // reload and not for want of one.
    EXPECT_EQ(bloc->state().routines.size(), 2);
    ASSERT_TRUE(bloc->state().draft);
    EXPECT_EQ(bloc->state().draft->note, u"آهسته"_s);
    ASSERT_TRUE(bloc->state().editingOriginal);
    // The original still has the stored note, so the edit did not leak into the copy it is
    // compared with.
    EXPECT_EQ(bloc->state().editingOriginal->note, QString());

    // Leaving the screen and coming back, as after a restart.
    bloc->close();
    settle();
    // The new bloc has no memory of the old one, so the draft can only come back from the
    // preferences.
    makeBloc();
    start();
    ASSERT_TRUE(bloc->state().draft);
    EXPECT_EQ(bloc->state().draft->note, u"آهسته"_s);
    EXPECT_EQ(bloc->state().editingOriginal->id, id);

    // Another user does not see it, and it stays for its own user.
    bloc->close();
    settle();
    makeBloc();
    // Drafts are kept under a key made from the user, so u2 finds none and the entry of u1 is left
    // alone.
    start(u"u2"_s);
    EXPECT_FALSE(bloc->state().draft);
    start(u"u1"_s);
    ASSERT_TRUE(bloc->state().draft);

    // Cancelling also removes the stored copy; otherwise the next start would open the abandoned
    // draft again.
    send(FitnessRoutineCancelEditingRequested{});
    EXPECT_FALSE(preferences->contains(RoutineDraftStore::keyFor(u"u1"_s)));
}

TEST_F(FitnessRoutineBlocTest, AFailedSaveKeepsTheDraft)
{
    start();
    draftWith(1);
    // Set after the draft is built, so the load and the edits run normally and the save is the
    // step that fails.
    store->failWrites = true;
    send(FitnessRoutineSaveRequested{});
    EXPECT_EQ(bloc->state().status, FitnessRoutineStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"برنامه ذخیره نشد."_s);
    // The draft stays open so that the work is not lost and the save can be tried again.
    EXPECT_TRUE(bloc->state().draft);
}

} // namespace
} // namespace vevuvi
