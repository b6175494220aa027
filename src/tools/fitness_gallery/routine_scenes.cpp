/*
 * Renders the routine list, the routine editor, the sheets opened from them and the fitness
 * settings into pixmaps, from data held in memory at a fixed time. fitnessRoutinePictures()
 * returns named closures, and nothing is built until a closure is called with a width. Each call
 * then seeds its own store, starts a bloc over it, pumps the event loop until the bloc is ready,
 * and hands a page to renderScene(). The use cases of a scene share one RoutineSceneStore, so
 * whatever one saves the next one reads. The order matters: data before the start event, a ready
 * bloc before the page, and a shown, settled page before a scene's open step.
 */
#include "tools/fitness_gallery/routine_scenes.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/fitness_repository.h"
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
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/routines/fitness_routines_page.h"
#include "features/fitness/ui/routines/routine_editor_view.h"
#include "features/fitness/ui/routines/routine_schedule_editor.h"
#include "features/fitness/ui/settings/fitness_settings_page.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {
namespace {

// The seeded objects and the start events carry the same id. The store itself ignores the user
// argument of its getters, so it would hand out its data for other ids too.
const QString galleryUser = u"gallery-user"_s;

// Sunday 15 June 2025, 10:00.
DateTime sceneNow()
{
    // A constant instant keeps everything derived from the date the same from run to run. The
    // schedules in seededStore() are chosen around this day, so moving it can turn a current
    // routine into an ended one.
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Time stands still here: two calls return the same instant, however long the event loop ran in
// between. Code that measures elapsed time through this clock therefore sees zero.
class SceneClock final : public ClockService {
public:
    DateTime now() const override { return sceneNow(); }
    DateTime utcNow() const override { return sceneNow().toUtc(); }
};

class SceneUuids final : public UuidService {
public:
    // The counter is raised before use, so the ids run rid-1, rid-2 and so on. routineBloc() makes
    // a new instance for each bloc, which restarts the numbering and gives a scene the same ids on
    // every run.
    QString generate() const override { return u"rid-%1"_s.arg(++_next); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because generate() is const in the interface, yet has to advance the counter.
    // generateSortable() draws from it as well, so the two methods never hand out the same id.
    mutable int _next = 0;
};

// Routines, exercises and settings in memory.
class RoutineSceneStore final : public FitnessRepository {
public:
    // The three fields are public so that seededStore() and settingsPage() can fill them directly,
    // before any bloc exists and without running a coroutine.
    QList<Exercise> exercises;
    QList<Routine> routines;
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
        // QList is implicitly shared, so this copy is cheap. A later save detaches the store's
        // list and leaves the one already handed out unchanged.
        const QList<Exercise> copy = exercises;
        co_return copy;
    }
    QCoro::Task<void> saveExercise(Exercise exercise) override
    {
        // Saving is insert or replace: an entry with the same id goes first, then the new one is
        // appended. Ids stay unique among saved entries, and an edited exercise moves to the end
        // of the list.
        exercises.removeIf([&](const Exercise &e) { return e.id == exercise.id; });
        exercises << exercise;
        co_return;
    }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override
    {
        const QList<Routine> copy = routines;
        co_return copy;
    }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString id) override
    {
        for (const Routine &r : routines) {
            if (r.id == id)
                co_return r;
        }
        co_return std::nullopt;
    }
    QCoro::Task<void> saveRoutine(Routine routine) override
    {
        // Replaces by id like saveExercise(), but puts the result in front. Saving the second of
        // the routines A, B, C gives B, A, C, so the latest saved routine is listed first.
        routines.removeIf([&](const Routine &r) { return r.id == routine.id; });
        routines.prepend(routine);
        co_return;
    }
    QCoro::Task<void> deleteRoutine(QString, QString id) override
    {
        // An unknown id removes nothing and the task still completes normally.
        routines.removeIf([&](const Routine &r) { return r.id == id; });
        co_return;
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WorkoutSession>{};
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    // Workout sessions are dropped, and getWorkoutSessions() keeps returning an empty list. A
    // scene that needs a history has to give this class a list for it first.
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }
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
        // The whole object is replaced, not merged, so the caller must pass every field it wants
        // to keep.
        settings = s;
        co_return;
    }
};

// Runs the event loop by hand until the condition holds, because the bloc's work advances only
// while events are delivered. The condition is tested before each round, so one that already holds
// costs nothing. After 400 rounds of at most about 5 ms each, roughly two seconds, it returns
// without telling the caller that the condition is still false.
void settleUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
    }
}

// A missing weight means the set has no weight target, as in the sets given by repetitions alone.
// Equal bounds such as 5 and 5 give a fixed number of repetitions instead of a range.
RoutineSetTemplate target(const QString &id, int order, std::optional<double> kg, int minReps, int maxReps)
{
    RoutineSetTemplate s;
    s.id = id;
    s.orderIndex = order;
    s.targetWeightKg = kg;
    s.minReps = minReps;
    s.maxReps = maxReps;
    return s;
}

// The name and the measurement type are copied into the template next to the exercise id. The
// routine can thus show its entries without looking the exercise up, which matters here because
// the catalog exercises from byIndex() are not added to the store's list.
RoutineExerciseTemplate planned(const QString &id, const Exercise &exercise, int order, QList<RoutineSetTemplate> sets)
{
    RoutineExerciseTemplate t;
    t.id = id;
    t.exerciseId = exercise.id;
    t.exerciseNameSnapshot = exercise.name;
    t.measurementTypeSnapshot = exercise.measurementType;
    t.orderIndex = order;
    t.sets = std::move(sets);
    return t;
}

// Fills a new store for one scene. The custom exercise is present in both variants, the routines
// only on request, and the settings stay empty either way, so the settings use case starts from
// nothing.
std::shared_ptr<RoutineSceneStore> seededStore(bool withRoutines)
{
    auto store = std::make_shared<RoutineSceneStore>();
    const DateTime now = sceneNow();
    Exercise own;
    own.id = u"own-1"_s;
    own.userId = galleryUser;
    own.name = u"پرش جعبه"_s;
    own.measurementType = ExerciseMeasurementType::repsOnly;
    own.category = ExerciseCategory::conditioning;
    own.isCustom = true;
    own.createdAt = now;
    own.updatedAt = now;
    store->exercises << own;
    if (!withRoutines)
        return store;
    const auto byIndex = [&](int i) {
        const QList<DefaultExerciseSpec> &specs = DefaultExerciseCatalog().exercises();
        // The remainder keeps the index inside the catalog: with four entries, index 5 would take
        // entry 1. The id is built from the unwrapped index, so two different indexes never share
        // an id. The catalog must not be empty, since the remainder would then divide by zero.
        const DefaultExerciseSpec &spec = specs[i % specs.size()];
        Exercise e;
        e.id = u"builtin-%1"_s.arg(i);
        e.userId = galleryUser;
        e.name = spec.name;
        e.measurementType = spec.measurementType;
        e.category = spec.category;
        e.isCustom = false;
        return e;
    };
    Routine upper;
    upper.id = u"r-upper"_s;
    upper.userId = galleryUser;
    upper.title = u"بالاتنه A"_s;
    upper.note =
        u"از دفترچه مربی؛ بین حرکت‌ها آب بنوش و ست آخر را با دقت انجام بده."_s;
    upper.origin = RoutineOrigin::trainerProvided;
    RoutineExerciseTemplate press =
        planned(u"re-1"_s, byIndex(0), 0,
                {target(u"s-1"_s, 0, 40, 8, 12), target(u"s-2"_s, 1, 42.5, 8, 12), target(u"s-3"_s, 2, 45, 6, 10)});
    // The press and the row carry the same group id, which ties them into one superset. The third
    // exercise has no group and stands alone.
    press.supersetGroupId = u"g-1"_s;
    press.restSeconds = 90;
    RoutineExerciseTemplate row =
        planned(u"re-2"_s, byIndex(1), 1, {target(u"s-4"_s, 0, 30, 10, 12), target(u"s-5"_s, 1, 32.5, 10, 12)});
    row.supersetGroupId = u"g-1"_s;
    // Whatever the variable is called, this entry refers to the custom exercise created above, so
    // the routine mixes catalog and custom exercises. It is also the one entry in this routine
    // without a target weight.
    RoutineExerciseTemplate plank = planned(u"re-3"_s, own, 2, {target(u"s-6"_s, 0, std::nullopt, 12, 15)});
    plank.note = u"آرام و کنترل‌شده"_s;
    upper.exercises = {press, row, plank};
    // An open-ended schedule that is running at the scene's time. The start is counted in minutes
    // from midnight: 18 * 60 = 1080 is 18:00, and 75 planned minutes lead to 19:15. Seen from
    // Sunday 15 June, the next planned day is Tuesday 17 June.
    RoutineSchedule schedule;
    schedule.weekdays = {RoutineWeekday::saturday, RoutineWeekday::tuesday};
    schedule.startMinuteOfDay = 18 * 60;
    schedule.plannedDurationMinutes = 75;
    schedule.startsOn = DateTime::local(2025, 6, 1);
    upper.schedule = schedule.validated();
    upper.createdAt = now;
    upper.updatedAt = now;
    // The routine without a schedule, with one exercise and a single set of exactly five
    // repetitions.
    Routine free;
    free.id = u"r-free"_s;
    free.userId = galleryUser;
    free.title = u"کشش صبحگاهی"_s;
    free.exercises = {planned(u"re-4"_s, byIndex(5), 0, {target(u"s-7"_s, 0, std::nullopt, 5, 5)})};
    free.createdAt = now;
    free.updatedAt = now;
    Routine ended;
    ended.id = u"r-ended"_s;
    ended.userId = galleryUser;
    ended.title = u"آمادگی مسابقه"_s;
    ended.origin = RoutineOrigin::imported;
    ended.exercises = {planned(u"re-5"_s, byIndex(3), 0, {target(u"s-8"_s, 0, std::nullopt, 10, 10)})};
    // Keeps the weekdays and the time of the running schedule and changes only its dates. The span
    // from 1 March to 1 May 2025 lies wholly before the scene's day, which makes this the ended
    // routine.
    RoutineSchedule old = schedule;
    old.startsOn = DateTime::local(2025, 3, 1);
    old.endsOn = DateTime::local(2025, 5, 1);
    ended.schedule = old.validated();
    ended.createdAt = now;
    ended.updatedAt = now;
    store->routines = {upper, free, ended};
    return store;
}

std::shared_ptr<FitnessRoutineBloc> routineBloc(const std::shared_ptr<RoutineSceneStore> &store)
{
    auto clock = std::make_shared<SceneClock>();
    auto uuid = std::make_shared<SceneUuids>();
    // The dependencies are given by position, so their order has to follow the struct. All use
    // cases get the same store, and the id source and the clock are shared between the seeding of
    // default exercises and the bloc itself.
    auto bloc = std::make_shared<FitnessRoutineBloc>(FitnessRoutineBloc::Dependencies{
        std::make_shared<GetRoutines>(store), std::make_shared<SaveRoutine>(store),
        std::make_shared<DeleteRoutine>(store), std::make_shared<GetExercises>(store),
        std::make_shared<SaveExercise>(store),
        std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
        std::make_shared<GetWorkoutSessions>(store), std::make_shared<SaveWorkoutSession>(store),
        std::make_shared<EnsureFitnessSettings>(store, clock), nullptr, nullptr, uuid, clock});
    bloc->add(FitnessRoutineStarted{galleryUser});
    // The page is meant to be built on a loaded state, so the bloc is returned only after this
    // wait. If the rounds run out first, it is returned as it stands.
    settleUntil([bloc] { return bloc->state().status == FitnessRoutineStatus::ready; });
    return bloc;
}

QWidget *routinesPage(const std::shared_ptr<FitnessRoutineBloc> &bloc)
{
    auto *page = new FitnessRoutinesPage(bloc, {}, std::make_shared<SceneClock>());
    // The lambda holds a shared pointer, which keeps the bloc alive as long as the page.
    // Destroying the page closes the bloc, and the connection then releases this reference.
    QObject::connect(page, &QObject::destroyed, [bloc] { bloc->close(); });
    return page;
}

QWidget *editorPage(bool scrollToSchedule)
{
    auto bloc = routineBloc(seededStore(true));
    bloc->add(FitnessRoutineEditRequested{u"r-upper"_s});
    // Waiting for the draft alone could stop while further events are queued. With both conditions
    // the page is created on a bloc that has the draft and nothing left to process.
    settleUntil([bloc] { return bloc->state().draft.has_value() && bloc->pendingEvents() == 0; });
    QWidget *page = routinesPage(bloc);
    // This branch only pumps the queue once. The scrolling is done by the function of the same
    // name, which the scene passes as its open step, since positions are known only once the page
    // is shown.
    if (scrollToSchedule) {
        // After the page is laid out: the schedule at the top of the view.
        QApplication::processEvents();
    }
    return page;
}

void scrollToSchedule(QWidget *content)
{
    auto *scroll = content->findChild<QScrollArea *>(u"routineEditorScroll"_s);
    auto *editor = content->findChild<RoutineScheduleEditor *>();
    if (!scroll || !editor || !scroll->widget())
        return;
    // The position is measured within the scrolled widget, so it does not depend on the current
    // scroll offset. An editor at 700 gives 640, leaving 60 pixels above it; at 40 the result is
    // -20, which the scroll bar limits to its minimum.
    scroll->verticalScrollBar()->setValue(editor->mapTo(scroll->widget(), QPoint(0, 0)).y() - 60);
}

// Stores the settings before the bloc starts, so that the page opens with the reminder switched on
// at 30 minutes. There are no routines in this store.
QWidget *settingsPage()
{
    auto store = std::make_shared<RoutineSceneStore>();
    auto clock = std::make_shared<SceneClock>();
    FitnessSettings s;
    s.userId = galleryUser;
    s.routineReminderEnabled = true;
    s.routineReminderMinutesBefore = 30;
    s.createdAt = sceneNow();
    s.updatedAt = sceneNow();
    store->settings = s;
    auto bloc = std::make_shared<FitnessSettingsBloc>(FitnessSettingsBloc::Dependencies{
        std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store),
        std::make_shared<GetRoutines>(store), nullptr, nullptr, nullptr, clock});
    bloc->add(FitnessSettingsStarted{galleryUser});
    settleUntil([bloc] { return bloc->state().status == FitnessSettingsStatus::ready; });
    auto *page = new FitnessSettingsPage(bloc);
    QObject::connect(page, &QObject::destroyed, [bloc] { bloc->close(); });
    return page;
}

// The build step makes the page before there is a window around it. The open step runs on the
// shown page and may be empty, in which case the page is pictured as built.
struct RoutineScene {
    QString name;
    std::function<QWidget *()> build;
    std::function<void(QWidget *content)> open;
};

QPixmap renderScene(const RoutineScene &scene, int width)
{
    // Widths from 800 up get a height of 900, narrower ones 844: 1280 gives 1280 by 900, and 390
    // gives 390 by 844.
    PictureWindow window(width, width >= 800 ? 900 : 844);
    QPixmap picture;
    {
        QWidget *content = scene.build();
        window.show(content);
        settle(window.host(), 20);
        if (scene.open) {
            scene.open(content);
            settle(window.host(), 20);
        }
        // The picture must be taken before the window closes. Events left over from closing are
        // delivered after that, so they do not run into the next scene.
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace

QList<Picture> fitnessRoutinePictures()
{
    const QList<RoutineScene> scenes{
        {u"routines_empty"_s, [] { return routinesPage(routineBloc(seededStore(false))); }, {}},
        {u"routines_list"_s, [] { return routinesPage(routineBloc(seededStore(true))); }, {}},
        {u"routine_origin_chooser"_s, [] { return routinesPage(routineBloc(seededStore(true))); },
         [](QWidget *content) {
             // The chooser is started without waiting for its result, because nobody answers it
             // here. renderScene() settles afterwards and takes the picture while it is open.
             if (auto *page = qobject_cast<FitnessRoutinesPage *>(content))
                 spawnBestEffort(page->chooseOriginAndCreate());
         }},
        {u"routine_editor"_s, [] { return editorPage(false); }, {}},
        {u"routine_editor_schedule"_s, [] { return editorPage(true); }, scrollToSchedule},
        {u"exercise_picker"_s, [] { return editorPage(false); },
         [](QWidget *content) {
             if (auto *editor = content->findChild<RoutineEditorView *>())
                 spawnBestEffort(editor->addExercise());
         }},
        {u"custom_exercise_editor"_s, [] { return editorPage(false); },
         [](QWidget *content) {
             // Opens two layers in turn, each needing the one before: the picker, then the custom
             // exercise editor. Both are looked up from the window, as they are not sought inside
             // the page. A layer that does not appear in time is skipped by its null check, and
             // the picture shows what is there.
             if (auto *editor = content->findChild<RoutineEditorView *>())
                 spawnBestEffort(editor->addExercise());
             settleUntil([content] { return content->window()->findChild<ExercisePickerView *>() != nullptr; });
             if (auto *picker = content->window()->findChild<ExercisePickerView *>())
                 spawnBestEffort(picker->createCustom());
             settleUntil([content] { return content->window()->findChild<CustomExerciseEditor *>() != nullptr; });
             if (auto *custom = content->window()->findChild<CustomExerciseEditor *>())
                 custom->setEquipment(ExerciseEquipment::other);
         }},
        {u"fitness_settings"_s, [] { return settingsPage(); }, {}},
    };
    QList<Picture> pictures;
    // The closure copies the scene, since the local list is gone by the time a picture is
    // rendered.
    for (const RoutineScene &scene : scenes)
        pictures.append({scene.name, [scene](int width) { return renderScene(scene, width); }});
    return pictures;
}

} // namespace vevuvi::gallery
