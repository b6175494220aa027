/*
 * Draws the workout screen in four prepared states, each from its own in-memory world.
 * renderWorkout() opens a window, makes a WorkoutScene, lets a build function send events and
 * return the page, may open something over it, then grabs the picture and takes it all down.
 * Inside a scene the bloc reads and writes one store through its use cases, while a standing clock
 * and counted ids keep dates and ids steady between runs. Events are settled one by one, so the
 * next step can read the bloc's state. Sessions meant for the start view must be stored before the
 * start event is sent.
 */
#include "tools/fitness_gallery/workout_scenes.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/usecases/delete_workout_session.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The stored sessions and the start event carry the same user. The store itself does not filter by
// user, so a differing id would not be noticed there.
const QString kWorkoutUser = u"gallery-user"_s;

// The one moment that the clock and all sample dates are counted from. Moving it shifts the past
// workouts along with it, so "yesterday" stays yesterday.
DateTime workoutNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Both readings come from workoutNow(), so local and UTC time name the same instant and never
// advance.
class WorkoutGalleryClock final : public ClockService {
public:
    DateTime now() const override { return workoutNow(); }
    DateTime utcNow() const override { return workoutNow().toUtc(); }
};

// Hands out w-1, w-2 and so on. Each scene makes its own generator, so the ids start again at w-1
// and do not depend on which pictures were drawn before.
class WorkoutGalleryUuids final : public UuidService {
public:
    QString generate() const override { return u"w-%1"_s.arg(++_next); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because generate() is const in the interface but has to count on.
    mutable int _next = 0;
};

// Exercises, workouts and settings in memory; the rest of the store is empty.
class WorkoutGalleryStore final : public FitnessRepository {
public:
    // Keyed by the entity's own id, so saving an entity again replaces the earlier one. Scenes
    // also write to the sessions directly, without going through the bloc.
    QHash<QString, Exercise> exercises;
    QHash<QString, WorkoutSession> sessions;
    std::optional<FitnessSettings> settings;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        co_return QList<FitnessActivity>{};
    }
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveActivity(FitnessActivity) override { co_return; }
    QCoro::Task<void> deleteActivity(QString, QString) override { co_return; }
    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override
    {
        // In a fixed order, so every run pictures the same exercises.
        QList<Exercise> list = exercises.values();
        // The user and the flag are ignored, so archived exercises are in the list too;
        // activeWorkout() passes over them itself.
        std::sort(list.begin(), list.end(), [](const Exercise &a, const Exercise &b) { return a.id < b.id; });
        co_return list;
    }
    QCoro::Task<void> saveExercise(Exercise exercise) override
    {
        exercises.insert(exercise.id, exercise);
        co_return;
    }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { co_return QList<Routine>{}; }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        QList<WorkoutSession> list = sessions.values();
        // A QHash has no dependable order, so the ids decide: "open" comes before "past-1", and
        // that before "past-2". The user and the date range are not looked at.
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        co_return list;
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString id) override
    {
        const auto found = sessions.constFind(id);
        // An unknown id gives an empty optional. The second branch names the optional type so that
        // both branches of the conditional have a common type.
        co_return found == sessions.constEnd() ? std::nullopt : std::optional<WorkoutSession>(*found);
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        sessions.insert(session.id, session);
        co_return;
    }
    QCoro::Task<void> deleteWorkoutSession(QString, QString id) override
    {
        sessions.remove(id);
        co_return;
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<StepDailyRecord>{};
    }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveStepRecord(StepDailyRecord) override { co_return; }
    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WalkingSession>{};
    }
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWalkingSession(WalkingSession) override { co_return; }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override { co_return; }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override
    {
        const std::optional<FitnessSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        settings = s;
        co_return;
    }
};

// Runs the event loop until the bloc has nothing pending. It gives up quietly after 400 rounds, so
// a bloc that never comes to rest cannot hang the gallery.
void settleWorkout(const std::shared_ptr<FitnessWorkoutBloc> &bloc)
{
    for (int i = 0; i < 400; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
        // An empty queue is not believed at first: the earliest exit is in the twelfth round (i =
        // 11), which leaves time for work that an event posts after it was handled.
        if (bloc->pendingEvents() == 0 && i > 10)
            break;
    }
}

// Weight and repetitions may be left empty. A set that is not done keeps completedAt unset, and
// that is the only difference the flag makes.
WorkoutSet gallerySet(const QString &id, int order, std::optional<double> kg, std::optional<int> reps, bool done)
{
    WorkoutSet set;
    set.id = id;
    set.orderIndex = order;
    set.weightKg = kg;
    set.reps = reps;
    if (done)
        set.completedAt = workoutNow() - std::chrono::minutes(10);
    return set;
}

WorkoutExercise galleryExercise(const QString &id, const QString &name, int order, QList<WorkoutSet> sets)
{
    WorkoutExercise e;
    e.id = id;
    // The id is derived from the entry's own, for example "past-1-a" becomes "lib-past-1-a". The
    // name travels with the entry as a snapshot, so these samples need no matching exercise in the
    // store.
    e.exerciseId = u"lib-"_s + id;
    e.exerciseNameSnapshot = name;
    e.orderIndex = order;
    e.sets = std::move(sets);
    return e;
}

// Builds a session whose length is given in minutes. The length always sets updatedAt, but endedAt
// follows only for a completed session; one in progress stays without an end.
WorkoutSession gallerySession(const QString &id, const QString &title, DateTime startedAt, int minutes,
                              WorkoutSessionStatus status, QList<WorkoutExercise> exercises)
{
    WorkoutSession s;
    s.id = id;
    s.userId = kWorkoutUser;
    s.title = title;
    s.startedAt = startedAt;
    s.createdAt = startedAt;
    s.updatedAt = startedAt + std::chrono::minutes(minutes);
    s.status = status;
    if (status == WorkoutSessionStatus::completed)
        s.endedAt = s.updatedAt;
    s.exercises = std::move(exercises);
    return s;
}

// The bloc with the store behind it, made anew for each picture so that nothing carries over from
// one to the next. The store is initialised with the member, so it exists when the constructor
// passes it to the use cases.
struct WorkoutScene {
    std::shared_ptr<WorkoutGalleryStore> store = std::make_shared<WorkoutGalleryStore>();
    std::shared_ptr<FitnessWorkoutBloc> bloc;

    WorkoutScene()
    {
        auto clock = std::make_shared<WorkoutGalleryClock>();
        auto uuid = std::make_shared<WorkoutGalleryUuids>();
        // All use cases get the same store, so what one saves the others read. The clock stands
        // still while the timer source is Qt's own: timers can fire, but times taken from the
        // clock do not move.
        bloc = std::make_shared<FitnessWorkoutBloc>(FitnessWorkoutBloc::Dependencies{
            clock, uuid, std::make_shared<QtTimerSource>(), std::make_shared<GetWorkoutSessions>(store),
            std::make_shared<SaveWorkoutSession>(store), std::make_shared<DeleteWorkoutSession>(store),
            std::make_shared<GetRoutines>(store), std::make_shared<GetExercises>(store),
            std::make_shared<SaveExercise>(store),
            std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store)});
        // Three completed workouts of the last days.
        const QList<std::pair<QString, int>> past{
            {u"بالاتنه"_s, 1}, {u"پایین‌تنه"_s, 3}, {u"تمرین آزاد"_s, 5}};
        int k = 0;
        for (const auto &[title, daysAgo] : past) {
            // The counter is raised here, before the length below uses it: the three sessions
            // become past-1, past-2 and past-3 and last 56, 60 and 64 minutes.
            const QString id = u"past-"_s + QString::number(++k);
            // Each workout starts whole days and two hours before the clock. With daysAgo 1 that
            // is 26 hours, so it starts at 08:00 on 14 June and ends at 08:56.
            store->sessions.insert(id, gallerySession(id, title, workoutNow() - std::chrono::hours(24 * daysAgo + 2),
                                                      52 + k * 4, WorkoutSessionStatus::completed,
                                                      {galleryExercise(id + u"-a"_s, u"اسکوات"_s, 0,
                                                                       {gallerySet(id + u"-1"_s, 0, 60, 8, true),
                                                                        gallerySet(id + u"-2"_s, 1, 60, 8, true),
                                                                        gallerySet(id + u"-3"_s, 2, 62.5, 6, true)})}));
        }
    }
    // Returns only after the bloc has settled, so a caller may read the new state on the next line
    // or send an event that builds on this one.
    void send(FitnessWorkoutEvent event)
    {
        bloc->add(std::move(event));
        settleWorkout(bloc);
    }
};

// Makes one picture of the given width. build must return a new page; open may be empty and runs
// once that page is on show, for content that lies over it.
QPixmap renderWorkout(const std::function<QWidget *(WorkoutScene &)> &build,
                      const std::function<void(QWidget *, WorkoutScene &)> &open, int width)
{
    // Widths from 800 up get a window 900 high, narrower ones 844.
    gallery::PictureWindow window(width, width >= 800 ? 900 : 844);
    // Declared outside the inner block so that the picture outlives the scene it was taken from.
    QPixmap picture;
    {
        WorkoutScene scene;
        QWidget *content = build(scene);
        window.show(content);
        gallery::settle(window.host(), 20);
        if (open) {
            open(content, scene);
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        // The order matters from here on: overlays go before the page they lie over, the window
        // closes before the bloc the page uses, and the bloc is settled once more while its store
        // still exists.
        window.host()->dismissAll();
        gallery::settle(window.host(), 5);
        window.close();
        scene.bloc->close();
        settleWorkout(scene.bloc);
    }
    // Delivers what the teardown has left in the event queue, so that it does not run into the
    // next picture.
    QApplication::processEvents();
    return picture;
}

// Shows the start view with an unfinished workout waiting. The session began 16 hours before the
// clock, at 18:00 the day before, and was last changed 38 minutes later.
QWidget *recoveryStart(WorkoutScene &scene)
{
    // Stored before the start event, so the session is already there when the bloc begins to load.
    scene.store->sessions.insert(
        u"open"_s,
        gallerySession(u"open"_s, u"جلسه عصر"_s, workoutNow() - std::chrono::hours(16), 38,
                       WorkoutSessionStatus::inProgress,
                       {galleryExercise(u"open-a"_s, u"پرس سینه"_s, 0, {gallerySet(u"open-1"_s, 0, 40, 10, true)})}));
    scene.send(FitnessWorkoutStarted{kWorkoutUser});
    return new FitnessWorkoutPage(scene.bloc);
}

// A free workout: two grouped exercises (one set done, which starts the rest) and a timed one.
QWidget *activeWorkout(WorkoutScene &scene)
{
    scene.send(FitnessWorkoutStarted{kWorkoutUser});
    scene.send(FitnessWorkoutFreeStarted{u"تمرین آزاد"_s});
    QList<QString> added;
    int index = 0;
    for (const Exercise &e : scene.bloc->state().exercises) {
        if (e.archivedAt)
            continue;
        // The choice is made in one pass: two weight exercises first, then one timed. In a list of
        // weight, timed, weight, timed it takes the first, third and fourth; the timed one met at
        // index 1 is passed over.
        const bool wanted = (index < 2 && e.measurementType == ExerciseMeasurementType::weightAndReps)
                            || (index == 2 && e.measurementType == ExerciseMeasurementType::duration);
        if (!wanted)
            continue;
        scene.send(FitnessWorkoutExerciseAddRequested{e.id});
        ++index;
        if (index == 3)
            break;
    }
    // A copy for the ids, taken after the exercises were added. The events below change the
    // session in the bloc but not this list.
    const QList<WorkoutExercise> exercises = scene.bloc->state().activeSession->exercises;
    if (exercises.size() >= 2) {
        scene.send(FitnessWorkoutSupersetWithNextToggled{exercises[0].id});
        // The rest value goes in before the set is completed, so it is already there when the
        // completion starts the rest.
        scene.send(FitnessWorkoutExerciseRestChanged{exercises[0].id, 90});
        scene.send(FitnessWorkoutSetAddRequested{exercises[0].id});
        // Read afresh from the bloc, because the copy above dates from before the set was added.
        WorkoutSet first = scene.bloc->state().activeSession->exercises[0].sets[0];
        first.weightKg = 62.5;
        first.reps = 8;
        // The weight and repetitions are stored first and the set is ticked off afterwards, so the
        // completed set has its values.
        scene.send(FitnessWorkoutSetUpdated{exercises[0].id, first});
        scene.send(FitnessWorkoutSetCompletionToggled{exercises[0].id, first.id});
        scene.send(FitnessWorkoutExerciseNoteChanged{exercises[1].id, u"آرنج‌ها نزدیک بدن"_s});
    }
    return new FitnessWorkoutPage(scene.bloc);
}

} // namespace

// Only describes the pictures. Each entry holds a function of the width, and a scene is built anew
// every time that function is called.
QList<gallery::Picture> workoutGalleryPictures()
{
    QList<gallery::Picture> pictures;
    pictures.append({u"workout_start_recovery"_s, [](int width) { return renderWorkout(recoveryStart, {}, width); }});
    pictures.append(
        {u"workout_active_superset_rest"_s, [](int width) { return renderWorkout(activeWorkout, {}, width); }});
    // Under the window's feedback pill ("آنلاین"), which stays above the finish button.
    pictures.append({u"workout_active_status_pill"_s, [](int width) {
                         return renderWorkout(
                             [](WorkoutScene &scene) -> QWidget * { return new AppFeedbackHost(activeWorkout(scene)); },
                             {}, width);
                     }});
    pictures.append({u"workout_summary"_s, [](int width) {
                         return renderWorkout(
                             [](WorkoutScene &scene) {
                                 scene.send(FitnessWorkoutStarted{kWorkoutUser});
                                 return new FitnessWorkoutPage(scene.bloc);
                             },
                             [](QWidget *content, WorkoutScene &scene) {
                                 FitnessWorkoutCompletionSummary summary;
                                 // past-1 is put into the store by the WorkoutScene constructor.
                                 // With an unknown id, value() would quietly give a default
                                 // session instead.
                                 summary.session = scene.store->sessions.value(u"past-1"_s);
                                 summary.duration = 56min + 12s;
                                 // The figures of the summary are written in by hand and not
                                 // counted from the session.
                                 summary.exerciseCount = 3;
                                 summary.completedSetCount = 11;
                                 summary.volumeKg = 2437.5;
                                 // The sheet is a coroutine and this function cannot await it, so
                                 // it is started and left to run. renderWorkout() settles the
                                 // window afterwards, which gives the sheet time to appear, and
                                 // dismisses it after the grab.
                                 spawnBestEffort(showWorkoutSummarySheet(content, summary));
                             },
                             width);
                     }});
    return pictures;
}

} // namespace vevuvi
