// The workout logger over an in-memory store, a fake clock and fake timers: loading and the
// recovery question, starting, copying, editing, finishing, the autosave and the final save on
// close, the set check, supersets and the rest countdown.
#include "features/fitness/presentation/fitness_workout_bloc.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/usecases/delete_workout_session.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Workouts, exercises and settings kept by id; writes can be made to fail.
class WorkoutStore final : public testing::FitnessRepositoryStub {
public:
    // Collects the exercises of one user and ignores the second argument. A QHash has no defined
    // order, so an order seen in the bloc cannot come from here.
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
    // Filters by user only; the date range is ignored, and the result is as unordered as the hash.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        requireUser(userId);
        QList<WorkoutSession> list;
        for (const auto &s : sessions) {
            if (s.userId == userId)
                list.append(s);
        }
        co_return list;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        // Counts attempts, failed ones included, since it runs before the check. To prove a
        // successful write, a test has to look into sessions as well.
        ++sessionWrites;
        if (failWrites)
            throw StateError(u"closed"_s);
        sessions.insert(session.id, session);
        co_return;
    }
    QCoro::Task<void> deleteWorkoutSession(QString, QString id) override
    {
        if (failWrites)
            throw StateError(u"closed"_s);
        sessions.remove(id);
        co_return;
    }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        // Settings of another user count as absent, which makes the caller create defaults for
        // this one.
        if (settings && settings->userId == userId)
            co_return settings;
        co_return std::nullopt;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        settings = s;
        co_return;
    }

    QHash<QString, Exercise> exercises;
    QHash<QString, WorkoutSession> sessions;
    std::optional<FitnessSettings> settings;
    // Affects saving and deleting workouts only; exercises and settings can still be written.
    bool failWrites = false;
    int sessionWrites = 0;
};

// Builds a set in which an empty optional means not entered. That differs from 0, which is a real
// value: a weight of 0 can be marked done, a missing one cannot.
WorkoutSet loggedSet(const QString &id, int order, std::optional<double> kg, std::optional<int> reps,
                     std::optional<DateTime> done = std::nullopt)
{
    WorkoutSet set;
    set.id = id;
    set.orderIndex = order;
    set.weightKg = kg;
    set.reps = reps;
    set.completedAt = done;
    return set;
}

// The id names the entry within the workout, while exerciseId points to the library: "a" becomes
// the entry "a" for the library exercise "lib-a".
WorkoutExercise workoutExercise(const QString &id, int order, std::optional<QString> group = std::nullopt,
                                QList<WorkoutSet> sets = {})
{
    WorkoutExercise e;
    e.id = id;
    e.exerciseId = u"lib-"_s + id;
    e.exerciseNameSnapshot = u"حرکت "_s + id;
    e.orderIndex = order;
    e.supersetGroupId = std::move(group);
    e.sets = std::move(sets);
    return e;
}

// Runs the workout bloc with its real use cases over the store above. Store, clock and timers
// outlive a bloc, so a test can close one and build another over the same data, as if the screen
// had been opened again.
class FitnessWorkoutBlocTest : public ::testing::Test {
protected:
    void SetUp() override { makeBloc(); }
    void TearDown() override
    {
        // Closing may store a last change, so the pump runs afterwards to let that work finish
        // before the fakes are released.
        bloc->close();
        settle();
    }

    void makeBloc()
    {
        auto uuid = std::make_shared<testing::FakeUuidService>();
        // The dependencies are given by position, so their order has to match the declaration of
        // the struct.
        bloc = std::make_shared<FitnessWorkoutBloc>(FitnessWorkoutBloc::Dependencies{
            clock, uuid, timers, std::make_shared<GetWorkoutSessions>(store),
            std::make_shared<SaveWorkoutSession>(store), std::make_shared<DeleteWorkoutSession>(store),
            std::make_shared<GetRoutines>(store), std::make_shared<GetExercises>(store),
            std::make_shared<SaveExercise>(store),
            std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store)});
    }
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    void send(FitnessWorkoutEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // The spaces are deliberate: workouts are stored under "u1", so each test that finds them also
    // shows that the id is trimmed.
    void start() { send(FitnessWorkoutStarted{u" u1 "_s}); }
    // Moves both fake clocks.
    void wait(Duration d)
    {
        // The clock moves first, because a timer that fires during its own advance reads the clock
        // and has to see the new time.
        clock->advance(d);
        timers->advance(d);
        settle();
    }
    // Puts a workout of u1 straight into the hash, so it does not count as a write. The returned
    // copy is separate: later changes to it have to be inserted again.
    WorkoutSession stored(const QString &title, DateTime startedAt, DateTime updatedAt,
                          WorkoutSessionStatus status = WorkoutSessionStatus::inProgress)
    {
        WorkoutSession s;
        // Numbered by the size of the store, giving s-1, s-2 and so on. This stays unique as long
        // as nothing is removed between two calls.
        s.id = u"s-"_s + QString::number(store->sessions.size() + 1);
        s.userId = u"u1"_s;
        s.title = title;
        s.startedAt = startedAt;
        s.createdAt = startedAt;
        s.updatedAt = updatedAt;
        s.status = status;
        if (status == WorkoutSessionStatus::completed)
            s.endedAt = updatedAt;
        store->sessions.insert(s.id, s);
        return s;
    }
    // A started free workout holding one weight-and-reps exercise of one empty set with a rest of 90 s.
    void startLogging(std::optional<int> rest = 90)
    {
        start();
        // The blank title is replaced by the default one, which the finishing test checks.
        send(FitnessWorkoutFreeStarted{u"  "_s});
        QString libraryId;
        // Takes the first exercise that is not archived and is measured by weight and reps, so the
        // sets of the tests can be completed with these two values.
        for (const Exercise &e : bloc->state().exercises) {
            if (e.measurementType == ExerciseMeasurementType::weightAndReps && !e.archivedAt) {
                libraryId = e.id;
                break;
            }
        }
        send(FitnessWorkoutExerciseAddRequested{libraryId});
        // The bloc makes up the ids itself, so they are read back from the state and kept for the
        // events that follow.
        exerciseId = bloc->state().activeSession->exercises.first().id;
        setId = bloc->state().activeSession->exercises.first().sets.first().id;
        // An empty rest means that completing a set starts no countdown, which keeps timers out of
        // tests that do not need them.
        send(FitnessWorkoutExerciseRestChanged{exerciseId, rest});
    }
    // Returns a copy and needs an active workout with at least one exercise and one set, as
    // startLogging leaves it.
    WorkoutSet activeSet() const { return bloc->state().activeSession->exercises.first().sets.first(); }

    std::shared_ptr<WorkoutStore> store = std::make_shared<WorkoutStore>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 19));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<FitnessWorkoutBloc> bloc;
    QString exerciseId;
    QString setId;
};

TEST_F(FitnessWorkoutBlocTest, ABlankUserFailsWithoutLoading)
{
    send(FitnessWorkoutStarted{u"   "_s});
    EXPECT_EQ(bloc->state().status, FitnessWorkoutStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"شناسه حساب برای تمرین در دسترس نیست."_s);
    // The start stops before the default exercises are stored, so a blank id cannot leave a
    // catalogue behind.
    EXPECT_TRUE(store->exercises.isEmpty());
}

TEST_F(FitnessWorkoutBlocTest, AnUnfinishedWorkoutIsResumedOrOfferedByItsAgeAndDay)
{
    struct Row {
        const char *name;
        DateTime startedAt;
        DateTime updatedAt;
        bool asked;
    };
    // The clock stands at 19:00. An update at 13:01 is 5 h 59 min old and is resumed at once; at
    // 13:00 it is exactly 6 h and the user is asked. The last workout was updated an hour ago, so
    // only its start on the day before can cause the question.
    const Row rows[] = {
        {"updated 5 h 59 min ago", DateTime::local(2025, 6, 15, 8), DateTime::local(2025, 6, 15, 13, 1), false},
        {"updated 6 h ago", DateTime::local(2025, 6, 15, 8), DateTime::local(2025, 6, 15, 13), true},
        {"started yesterday", DateTime::local(2025, 6, 14, 23), DateTime::local(2025, 6, 15, 18), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Closed before the store is cleared, because a close can save the active workout and
        // would put the old row back.
        bloc->close();
        store->sessions.clear();
        const WorkoutSession s = stored(u"صبح"_s, row.startedAt, row.updatedAt);
        makeBloc();
        start();
        EXPECT_EQ(bloc->state().status, FitnessWorkoutStatus::ready);
        EXPECT_EQ(bloc->state().recoverySession.has_value(), row.asked);
        EXPECT_EQ(bloc->state().activeSession.has_value(), !row.asked);
        // While one waits, a free start does nothing.
        send(FitnessWorkoutFreeStarted{u"x"_s});
        // Holds for both outcomes: neither an open question nor a workout already running lets a
        // free start add a second one.
        EXPECT_EQ(store->sessions.size(), 1);
        if (row.asked) {
            send(FitnessWorkoutRecoveryContinueRequested{});
            ASSERT_TRUE(bloc->state().activeSession);
            // Taking the workout up again is not a change to it, so its update time must stay as
            // it was.
            EXPECT_EQ(bloc->state().activeSession->updatedAt, s.updatedAt);
            EXPECT_EQ(bloc->state().message, u"تمرین نیمه‌کاره بازیابی شد."_s);
        }
    }
}

TEST_F(FitnessWorkoutBlocTest, DiscardingTheOfferedWorkoutTakesUpTheNextOne)
{
    // The older one is 3 h old and from today, so on its own it would be resumed without a
    // question. The other was updated later but started yesterday, so it comes first and has to be
    // asked about.
    const WorkoutSession older = stored(u"قدیمی"_s, DateTime::local(2025, 6, 15, 8), DateTime::local(2025, 6, 15, 16));
    const WorkoutSession newer = stored(u"تازه"_s, DateTime::local(2025, 6, 14, 8), DateTime::local(2025, 6, 15, 17));
    start();
    ASSERT_TRUE(bloc->state().recoverySession);
    EXPECT_EQ(bloc->state().recoverySession->id, newer.id);
    send(FitnessWorkoutRecoveryDiscardRequested{});
    EXPECT_FALSE(store->sessions.contains(newer.id));
    // After the discard the remaining workout goes through the same rule and becomes active
    // directly, with no second question.
    ASSERT_TRUE(bloc->state().activeSession);
    EXPECT_EQ(bloc->state().activeSession->id, older.id);
    EXPECT_EQ(bloc->state().message, u"تمرین نیمه‌کاره حذف شد."_s);
}

TEST_F(FitnessWorkoutBlocTest, FinishingNeedsADoneSetAndGivesASummary)
{
    startLogging(std::nullopt);
    EXPECT_EQ(bloc->state().activeSession->title, u"تمرین آزاد"_s);
    // The workout holds one empty set, so the finish is refused with a message, and the status
    // stays ready so that logging can go on.
    send(FitnessWorkoutCompleteRequested{});
    EXPECT_EQ(bloc->state().errorMessage, u"برای پایان تمرین، حداقل یک ست را ثبت و تکمیل کن."_s);
    EXPECT_EQ(bloc->state().status, FitnessWorkoutStatus::ready);

    // 40 kg times 10 reps gives the 400 kg of volume expected in the summary.
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 40, 10)});
    send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
    // Copied now, since the finish clears the active workout.
    const DateTime startedAt = bloc->state().activeSession->startedAt;
    clock->advance(45min);
    send(FitnessWorkoutCompleteRequested{});
    ASSERT_TRUE(bloc->state().completionSummary);
    // Refers into the state of the bloc, so no event may be sent before its last use below.
    const FitnessWorkoutCompletionSummary &summary = *bloc->state().completionSummary;
    EXPECT_EQ(summary.duration, Duration(45min));
    EXPECT_EQ(summary.exerciseCount, 1);
    EXPECT_EQ(summary.completedSetCount, 1);
    EXPECT_DOUBLE_EQ(summary.volumeKg, 400);
    EXPECT_FALSE(bloc->state().activeSession);
    EXPECT_EQ(store->sessions.value(summary.session.id).status, WorkoutSessionStatus::completed);
    EXPECT_EQ(store->sessions.value(summary.session.id).startedAt, startedAt);

    // Closing after the finish stores nothing more.
    const int writes = store->sessionWrites;
    // The active workout is gone and no change is waiting, so the final save on close has nothing
    // to write.
    bloc->close();
    EXPECT_EQ(store->sessionWrites, writes);
}

TEST_F(FitnessWorkoutBlocTest, SetUpdatesAreStoredOnceAfterABurstAndOnClose)
{
    startLogging();
    // Taken after the setup, which writes the workout itself, so the test counts only what the
    // updates cause.
    const int before = store->sessionWrites;
    for (int reps = 1; reps <= 5; ++reps) {
        send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 50, reps)});
        // Shorter than the autosave delay, so each update restarts the wait. A timer that was not
        // restarted would be due 320 ms after the first update and would show in the check after
        // the next wait.
        wait(60ms);
    }
    EXPECT_EQ(store->sessionWrites, before);
    // The last update is already 60 ms old; with these 259 ms it is 319 ms old, one short of the
    // 320 ms at which the save is due.
    wait(259ms);
    EXPECT_EQ(store->sessionWrites, before);
    wait(1ms);
    EXPECT_EQ(store->sessionWrites, before + 1);
    const QString sessionId = bloc->state().activeSession->id;
    // The single write holds the last of the five updates, not the first.
    EXPECT_EQ(store->sessions.value(sessionId).exercises.first().sets.first().reps, 5);

    // A change 100 ms before the screen closes is not lost.
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 62.5, 12)});
    wait(100ms);
    // The change is only 100 ms old and no timer has fired, so the close itself has to write it.
    // The store is read right afterwards, without pumping.
    bloc->close();
    EXPECT_EQ(store->sessions.value(sessionId).exercises.first().sets.first().weightKg, 62.5);
    // A timer left running could fire into a bloc that is already closed.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(FitnessWorkoutBlocTest, AFinishQueuedAtCloseLeavesTheWorkoutAsStored)
{
    startLogging();
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 50, 5)});
    send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
    // Added without pumping, so the finish is still waiting in the queue when the close comes.
    bloc->add(FitnessWorkoutCompleteRequested{});
    bloc->close();
    settle();
    const WorkoutSession kept = store->sessions.value(bloc->state().activeSession->id);
    // The queued finish must not be carried out halfway: the workout stays in progress and can be
    // offered again, with its completed set intact.
    EXPECT_EQ(kept.status, WorkoutSessionStatus::inProgress);
    EXPECT_TRUE(kept.exercises.first().sets.first().completedAt);
}

TEST_F(FitnessWorkoutBlocTest, AFailingAutosaveIsShownOncePerStreak)
{
    startLogging();
    store->failWrites = true;
    // Only failures after this point count, and the setup has already shown messages of its own or
    // may do so.
    const int token = bloc->state().messageToken;
    // Two failed saves in a row form one streak, so the token rises once although the second round
    // fails just the same.
    for (int i = 0; i < 2; ++i) {
        send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 50, 5 + i)});
        wait(320ms);
        if (i == 0)
            EXPECT_EQ(bloc->state().errorMessage, u"تغییرات تمرین ذخیره نشد."_s);
    }
    EXPECT_EQ(bloc->state().messageToken, token + 1);

    store->failWrites = false;
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 50, 8)});
    // This save succeeds and ends the streak, which is why the next failure is shown again and the
    // token reaches two above its start.
    wait(320ms);
    store->failWrites = true;
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 50, 9)});
    wait(320ms);
    EXPECT_EQ(bloc->state().messageToken, token + 2);
}

TEST_F(FitnessWorkoutBlocTest, WhichSetsMayBeMarkedDone)
{
    const auto us = [](Duration d) { return std::optional<Duration>(d); };
    // An empty field means the value was not entered; 0 means it was entered as zero. The rows
    // depend on this difference.
    struct Row {
        ExerciseMeasurementType type;
        std::optional<double> kg;
        std::optional<int> reps;
        std::optional<Duration> duration;
        std::optional<double> meters;
        bool done;
    };
    using T = ExerciseMeasurementType;
    // Weight only has to be present, so 0 kg passes, while reps, duration and distance have to be
    // above zero: 1 us passes and 0 us does not. Types with two values need both, so 60 s with 0 m
    // is refused. A custom set passes with 0 kg but not with 0 reps alone.
    const Row rows[] = {
        {T::weightAndReps, 0, 5, {}, {}, true},
        {T::weightAndReps, {}, 5, {}, {}, false},
        {T::weightAndReps, 20, 0, {}, {}, false},
        {T::repsOnly, {}, 1, {}, {}, true},
        {T::duration, {}, {}, us(1us), {}, true},
        {T::duration, {}, {}, us(0us), {}, false},
        {T::distanceAndDuration, {}, {}, us(60s), 0, false},
        {T::distanceAndDuration, {}, {}, us(60s), 100, true},
        {T::weightAndDuration, 0, {}, us(30s), {}, true},
        {T::distance, {}, {}, {}, 5, true},
        {T::custom, {}, 0, {}, {}, false},
        {T::custom, 0, {}, {}, {}, true},
    };
    for (const Row &row : rows) {
        WorkoutSet set;
        set.weightKg = row.kg;
        set.reps = row.reps;
        set.duration = row.duration;
        set.distanceMeters = row.meters;
        EXPECT_EQ(FitnessWorkoutBloc::setCanBeDone(set, row.type), row.done)
            << int(row.type) << " kg " << row.kg.value_or(-1) << " reps " << row.reps.value_or(-1);
    }
}

TEST_F(FitnessWorkoutBlocTest, AnIncompleteSetStaysOpen)
{
    startLogging();
    // Reps without a weight are not enough for this type, so the completion that follows is
    // refused.
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, std::nullopt, 5)});
    send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
    EXPECT_EQ(bloc->state().errorMessage, u"مقادیر این ست را کامل کن."_s);
    EXPECT_FALSE(activeSet().completedAt);
    // A refused completion must not start the rest either.
    EXPECT_FALSE(bloc->state().restEndsAt);
}

TEST_F(FitnessWorkoutBlocTest, TheRestCountdownStartsMovesAndEnds)
{
    startLogging(90);
    // 0 kg is a valid weight, so this set can be completed and starts the countdown.
    send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 0, 5)});
    send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
    ASSERT_TRUE(activeSet().completedAt);
    // The end is kept as a point in time, here 19:01:30, and the remaining time is worked out from
    // it.
    EXPECT_EQ(bloc->state().restEndsAt, clock->now().add(90s));
    EXPECT_EQ(bloc->state().restRemaining, Duration(90s));
    EXPECT_EQ(bloc->state().restTotal, Duration(90s));

    // Unmarking leaves it running; ticks read the clock.
    send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
    EXPECT_TRUE(bloc->state().isResting());
    // 90 s - 79.6 s leaves 10.4 s, a value between two whole seconds that shows how the adjustment
    // below rounds.
    wait(79600ms);
    EXPECT_EQ(bloc->state().restRemaining, Duration(10400ms));

    send(FitnessWorkoutRestAdjusted{15});
    // 10.4 s is first brought to 10 whole seconds, then 15 are added, giving 25 s and not 25.4 s.
    // The total grows by the same 15 s, from 90 to 105.
    EXPECT_EQ(bloc->state().restRemaining, Duration(25s));
    EXPECT_EQ(bloc->state().restTotal, Duration(105s));
    // 25 s - 30 s falls below zero, which ends the rest: no end time, a total of 0 and no timer
    // left running.
    send(FitnessWorkoutRestAdjusted{-30});
    EXPECT_FALSE(bloc->state().restEndsAt);
    EXPECT_EQ(bloc->state().restTotal, Duration(0s));
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(FitnessWorkoutBlocTest, AdjustingTheRestKeepsItWithinAnHour)
{
    struct Row {
        const char *name;
        Duration remaining;
        int seconds;
        // Empty when the adjustment is expected to end the rest; the total of that row is then not
        // looked at.
        std::optional<Duration> left;
        Duration total;
    };
    // The rest begins at the limit of 3600 s. Adding 15 s at 10.4 s leaves 25 s, but the total
    // cannot grow past 3600. At 3595 s the sum would be 3610 and is cut to 3600.
    const Row rows[] = {
        {"-15 at 10.4 s", 10400ms, -15, std::nullopt, 0s},
        {"+15 at 10.4 s", 10400ms, 15, 25s, 3600s},
        {"+15 at 3595 s", 3595s, 15, 3600s, 3600s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh countdown, so the bloc is closed before the store is emptied;
        // otherwise its last save could return to the store.
        bloc->close();
        store->sessions.clear();
        makeBloc();
        startLogging(3600);
        send(FitnessWorkoutSetUpdated{exerciseId, loggedSet(setId, 0, 0, 5)});
        send(FitnessWorkoutSetCompletionToggled{exerciseId, setId});
        // Lets the hour run down to the wanted rest: for 10.4 s it waits 3589.6 s.
        wait(Duration(3600s) - row.remaining);
        send(FitnessWorkoutRestAdjusted{row.seconds});
        if (!row.left) {
            EXPECT_FALSE(bloc->state().isResting());
            continue;
        }
        EXPECT_EQ(bloc->state().restRemaining, *row.left);
        EXPECT_EQ(bloc->state().restTotal, row.total);
    }
}

TEST_F(FitnessWorkoutBlocTest, SupersetsSurviveOnlyAsNeighbouringPairs)
{
    const auto g = [](const char *id) { return std::optional<QString>(QString::fromLatin1(id)); };
    struct Row {
        const char *name;
        QList<WorkoutExercise> in;
        QList<std::optional<QString>> groups;
    };
    // A group survives only as exactly two neighbours. With an exercise between them, with one
    // member or with three, the group is removed from all its members; of three neighbours no two
    // are kept.
    const Row rows[] = {
        {"a pair", {workoutExercise(u"a"_s, 0, g("x")), workoutExercise(u"b"_s, 1, g("x"))}, {g("x"), g("x")}},
        {"apart",
         {workoutExercise(u"a"_s, 0, g("x")), workoutExercise(u"b"_s, 1), workoutExercise(u"c"_s, 2, g("x"))},
         {{}, {}, {}}},
        {"alone", {workoutExercise(u"a"_s, 0, g("x")), workoutExercise(u"b"_s, 1)}, {{}, {}}},
        {"three",
         {workoutExercise(u"a"_s, 0, g("x")), workoutExercise(u"b"_s, 1, g("x")), workoutExercise(u"c"_s, 2, g("x"))},
         {{}, {}, {}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QList<WorkoutExercise> out = FitnessWorkoutBloc::normalizedSupersets(row.in);
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(out.size(), row.groups.size());
        for (qsizetype i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i].supersetGroupId, row.groups[i]) << i;
    }
}

TEST_F(FitnessWorkoutBlocTest, PairingMovingAndRemovingKeepTheSupersetsSound)
{
    start();
    send(FitnessWorkoutFreeStarted{u"پا"_s});
    for (int i = 0; i < 3; ++i)
        send(FitnessWorkoutExerciseAddRequested{bloc->state().exercises[i].id});
    const auto ids = [this] {
        QStringList list;
        for (const auto &e : bloc->state().activeSession->exercises)
            list.append(e.id);
        return list;
    };
    // Reads the state on each call, so the same position can stand for another exercise after a
    // move.
    const auto group = [this](int i) { return bloc->state().activeSession->exercises[i].supersetGroupId; };
    // The order before any change. The ids stay with their exercises, so first[2] still means the
    // third one added after it has moved.
    const QStringList first = ids();

    send(FitnessWorkoutSupersetWithNextToggled{first[0]});
    EXPECT_EQ(bloc->state().message, u"دو حرکت به‌صورت سوپرست علامت‌گذاری شدند."_s);
    // Pairing the second with the third leaves the first alone.
    send(FitnessWorkoutSupersetWithNextToggled{first[1]});
    // The second exercise left its pair to join the third, and a group of one is not allowed, so
    // the first loses its mark too.
    EXPECT_FALSE(group(0));
    ASSERT_TRUE(group(1));
    EXPECT_EQ(group(1), group(2));
    // Swapping the partners keeps the pair; moving one past the other exercise dissolves it.
    send(FitnessWorkoutExerciseMoveRequested{first[2], -1});
    EXPECT_EQ(ids(), (QStringList{first[0], first[2], first[1]}));
    EXPECT_TRUE(group(1) && group(1) == group(2));
    // The order becomes third, first, second, which puts the first exercise between the partners
    // and breaks the pair.
    send(FitnessWorkoutExerciseMoveRequested{first[2], -1});
    EXPECT_FALSE(group(0) || group(1) || group(2));
    // The ends do not move.
    send(FitnessWorkoutExerciseMoveRequested{first[2], -1});
    EXPECT_EQ(ids().first(), first[2]);
    // The last exercise has no neighbour to pair with, so this gives an error instead of a group
    // of one.
    send(FitnessWorkoutSupersetWithNextToggled{ids().last()});
    EXPECT_EQ(bloc->state().errorMessage, u"برای ساخت سوپرست، یک حرکت بعد از این حرکت لازم است."_s);

    // Removing a member dissolves its pair.
    send(FitnessWorkoutSupersetWithNextToggled{ids()[0]});
    send(FitnessWorkoutExerciseRemoveRequested{ids()[0]});
    EXPECT_EQ(bloc->state().activeSession->exercises.size(), 2);
    EXPECT_FALSE(group(0) || group(1));
    // The order index is renumbered from 0 after the removal, so no gap remains.
    EXPECT_EQ(bloc->state().activeSession->exercises[0].orderIndex, 0);
    // No time was moved since the removal, so this change was stored at once and did not wait for
    // the autosave delay.
    EXPECT_EQ(store->sessions.value(bloc->state().activeSession->id).exercises.size(), 2);
}

TEST_F(FitnessWorkoutBlocTest, ACopyRenamesItsSupersetAndEmptiesItsSets)
{
    const DateTime done = DateTime::local(2025, 6, 10, 18);
    WorkoutSession source = stored(u"سینه"_s, done.subtract(1h), done, WorkoutSessionStatus::completed);
    WorkoutSet heavy = loggedSet(u"x1"_s, 0, 80, 5, done);
    heavy.type = WorkoutSetType::drop;
    source.exercises = {workoutExercise(u"a"_s, 0, std::nullopt, {heavy}),
                        workoutExercise(u"b"_s, 1, u"old"_s, {loggedSet(u"x2"_s, 0, 20, 10, done)}),
                        workoutExercise(u"c"_s, 2, u"old"_s, {})};
    // Inserted again, because stored() saved the workout before its exercises were set on the copy
    // here.
    store->sessions.insert(source.id, source);
    // Cancelled and not completed, so it exists in the store but must not serve as a source.
    const WorkoutSession open = stored(u"لغو"_s, DateTime::local(2025, 6, 15, 18), DateTime::local(2025, 6, 15, 18),
                                       WorkoutSessionStatus::cancelled);
    start();
    // Not a completed workout, or no such workout: nothing.
    send(FitnessWorkoutCopyRequested{open.id});
    send(FitnessWorkoutCopyRequested{u"none"_s});
    EXPECT_FALSE(bloc->state().activeSession);

    send(FitnessWorkoutCopyRequested{source.id});
    ASSERT_TRUE(bloc->state().activeSession);
    // Refers into the state and is valid only until the next event changes it; the last lines
    // therefore read the state anew.
    const WorkoutSession &copy = *bloc->state().activeSession;
    EXPECT_EQ(copy.origin, WorkoutSessionOrigin::copiedPrevious);
    EXPECT_EQ(copy.title, source.title);
    ASSERT_EQ(copy.exercises.size(), 3);
    EXPECT_FALSE(copy.exercises[0].supersetGroupId);
    ASSERT_TRUE(copy.exercises[1].supersetGroupId);
    // The group gets a new id in the copy, so it is not tied to the source, while both partners
    // still share it.
    EXPECT_NE(*copy.exercises[1].supersetGroupId, u"old"_s);
    EXPECT_EQ(copy.exercises[1].supersetGroupId, copy.exercises[2].supersetGroupId);
    const WorkoutSet &set = copy.exercises[0].sets.first();
    // The plan of the set is carried over, here its type; the values and the completion mark are
    // not.
    EXPECT_EQ(set.type, WorkoutSetType::drop);
    EXPECT_FALSE(set.weightKg || set.reps || set.completedAt);

    // The previous values fill the open sets.
    send(FitnessWorkoutPreviousValuesApplyRequested{copy.exercises[0].id});
    // The 80 kg come from the completed source workout, which is found through the same library
    // exercise.
    EXPECT_EQ(bloc->state().activeSession->exercises[0].sets.first().weightKg, 80);
    EXPECT_EQ(bloc->state().message, u"مقادیر جلسه قبل کپی شدند؛ هر مقدار قابل ویرایش است."_s);
}

TEST_F(FitnessWorkoutBlocTest, EditingAFinishedWorkoutKeepsItsTimesAndStoresOnlyOnFinish)
{
    const DateTime done = DateTime::local(2025, 6, 10, 18);
    WorkoutSession source = stored(u"سینه"_s, done.subtract(1h), done, WorkoutSessionStatus::completed);
    source.exercises = {workoutExercise(u"a"_s, 0, std::nullopt, {loggedSet(u"x1"_s, 0, 80, 5, done)})};
    store->sessions.insert(source.id, source);
    start();
    send(FitnessWorkoutEditRequested{source.id});
    ASSERT_TRUE(bloc->state().editingOriginal);
    // Taken after the edit has begun, so opening the workout is not part of the count.
    const int writes = store->sessionWrites;
    send(FitnessWorkoutSetUpdated{u"a"_s, loggedSet(u"x1"_s, 0, 85, 5, done)});
    send(FitnessWorkoutTitleChanged{u"سینه و شانه"_s});
    // Well past the autosave delay of 320 ms; a workout being edited must not have started that
    // timer at all.
    wait(1s);
    EXPECT_EQ(store->sessionWrites, writes);
    EXPECT_FALSE(timers->activeTimerCount());

    send(FitnessWorkoutCompleteRequested{});
    const WorkoutSession saved = store->sessions.value(source.id);
    // The workout keeps its place in the history: start and end stay as they were and only the
    // update time moves to now.
    EXPECT_EQ(saved.startedAt, source.startedAt);
    EXPECT_EQ(saved.endedAt, source.endedAt);
    EXPECT_EQ(saved.updatedAt, clock->now());
    EXPECT_EQ(saved.title, u"سینه و شانه"_s);
    EXPECT_EQ(saved.exercises.first().sets.first().weightKg, 85);
    EXPECT_EQ(bloc->state().message, u"تغییرات جلسه ذخیره شد."_s);
    // The summary belongs to a workout just finished, so saving an edit gives only a message.
    EXPECT_FALSE(bloc->state().completionSummary);

    // Discarding an edit deletes nothing.
    send(FitnessWorkoutEditRequested{source.id});
    send(FitnessWorkoutDiscardRequested{});
    // Discarding a running workout may delete it, but here the stored one is the finished original
    // and has to stay.
    EXPECT_TRUE(store->sessions.contains(source.id));
    EXPECT_EQ(bloc->state().message, u"ویرایش لغو شد."_s);
}

TEST_F(FitnessWorkoutBlocTest, CustomExercisesGetTheOtherLabelAndJoinTheWorkout)
{
    startLogging();
    send(FitnessWorkoutCustomExerciseCreateRequested{u"  "_s});
    EXPECT_EQ(bloc->state().errorMessage, u"نام حرکت را وارد کن."_s);
    // Other equipment with a blank label gets the default word for "other" as its label.
    send(FitnessWorkoutCustomExerciseCreateRequested{u"zercher"_s, ExerciseMeasurementType::weightAndReps,
                                                     ExerciseCategory::strength, ExerciseEquipment::other, u" "_s});
    // Differs from the one before only in the capital letter and still counts as a separate
    // exercise. Its label is dropped, because barbell already names the equipment.
    send(FitnessWorkoutCustomExerciseCreateRequested{u"Zercher"_s, ExerciseMeasurementType::repsOnly,
                                                     ExerciseCategory::strength, ExerciseEquipment::barbell,
                                                     u"میله"_s});
    QHash<QString, Exercise> byName;
    QStringList latinOrder;
    for (const Exercise &e : bloc->state().exercises) {
        byName.insert(e.name, e);
        if (e.name.startsWith(u'z') || e.name.startsWith(u'Z'))
            latinOrder.append(e.name);
    }
    // The capitalised name was created second but comes first, so the list is sorted by name and
    // not by creation, with a fixed order for names equal except for case.
    EXPECT_EQ(latinOrder, (QStringList{u"Zercher"_s, u"zercher"_s}));
    EXPECT_EQ(byName.value(u"zercher"_s).customEquipmentLabel, u"سایر"_s);
    EXPECT_FALSE(byName.value(u"Zercher"_s).customEquipmentLabel);
    // The exercise of the setup plus the two created here; the attempt with a blank name added
    // none.
    EXPECT_EQ(bloc->state().activeSession->exercises.size(), 3);
}

} // namespace
} // namespace vevuvi
