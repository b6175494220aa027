/*
 * Wires a real workout bloc and its use cases to one shared store, so a test can drive the screen
 * by events and then look at the page, the bloc's state or the stored records. Events enter
 * through send(), which returns once the bloc has no pending events and the event loop has turned
 * a few more times. Time moves only through wait(), which advances the clock and the timers
 * together. A test stores any earlier sessions first, then calls open(), and only then starts a
 * workout or looks up exercises.
 */
#pragma once

// A workout logger over an in-memory store, fake clock and fake timers, and its screen inside
// an overlay host, for the workout screen's tests.
#include "core/design_system/overlay/overlay_host.h"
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
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"

#include <QHash>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vevuvi::testing {

// Workouts, exercises and settings kept by id.
class WorkoutPageStore final : public FitnessRepositoryStub {
public:
    // The flag is ignored, so the user's exercises come back whatever its value, in the
    // unspecified order of a QHash.
    QCoro::Task<QList<Exercise>> getExercises(QString userId, bool) override
    {
        QList<Exercise> list;
        for (const auto &e : exercises)
            if (e.userId == userId)
                list.append(e);
        co_return list;
    }
    // Saving under an id that exists replaces the record, so this serves for both creating and
    // updating.
    QCoro::Task<void> saveExercise(Exercise exercise) override
    {
        exercises.insert(exercise.id, exercise);
        co_return;
    }
    // Both time bounds are ignored: the user's sessions are returned whatever their dates.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        QList<WorkoutSession> list;
        for (const auto &s : sessions)
            if (s.userId == userId)
                list.append(s);
        co_return list;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        // Counts each save, including one that overwrites. Deleting, or placing a session in the
        // map directly, leaves the count alone.
        ++sessionWrites;
        sessions.insert(session.id, session);
        co_return;
    }
    // Looks at the session id only. An id that is not stored changes nothing.
    QCoro::Task<void> deleteWorkoutSession(QString, QString id) override
    {
        sessions.remove(id);
        co_return;
    }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        // There is a single slot for settings, so a user other than the one last saved gets none.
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
    int sessionWrites = 0;
};

// Types `text` character by character, as a keyboard does (any script).
inline void typeWorkoutText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Qt::Key_unknown with the text attached works for scripts without key codes of their own,
    // because a line edit inserts the event's text. The loop runs over UTF-16 units, which is
    // enough for the digits and marks used here.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class WorkoutPageFixture {
public:
    WorkoutPageFixture()
    {
        // The bloc and the seeding of default exercises draw their ids from the same source.
        auto uuid = std::make_shared<FakeUuidService>();
        // The member initialisers have run by now, so store, clock and timers exist. All use cases
        // get the same store, which lets one of them see what another wrote.
        bloc = std::make_shared<FitnessWorkoutBloc>(FitnessWorkoutBloc::Dependencies{
            clock, uuid, timers, std::make_shared<GetWorkoutSessions>(store),
            std::make_shared<SaveWorkoutSession>(store), std::make_shared<DeleteWorkoutSession>(store),
            std::make_shared<GetRoutines>(store), std::make_shared<GetExercises>(store),
            std::make_shared<SaveExercise>(store),
            std::make_shared<EnsureDefaultExercises>(store, std::make_shared<DefaultExerciseCatalog>(), uuid, clock),
            std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store)});
        host.resize(800, 900);
    }
    ~WorkoutPageFixture()
    {
        // Open overlays are dismissed and given some turns while the bloc still works, since their
        // closing may still reach it. Only then is the bloc closed and its remaining events
        // drained.
        host.dismissAll();
        pumpTurns(5, 5);
        bloc->close();
        settle();
    }

    // The page is in the shown host before the start event goes out, so it goes through the first
    // load as a live screen. The load has settled when this returns.
    FitnessWorkoutPage *open(FitnessWorkoutPage::Callbacks callbacks = {})
    {
        page = new FitnessWorkoutPage(bloc, std::move(callbacks));
        host.setContent(page);
        host.show();
        send(FitnessWorkoutStarted{QStringLiteral("u1")});
        return page;
    }
    void settle()
    {
        // An empty event queue does not mean that the widgets have caught up, so a few more turns
        // follow.
        pumpUntil([this] { return bloc->pendingEvents() == 0; });
        pumpTurns(5, 5);
    }
    void send(FitnessWorkoutEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void wait(Duration d)
    {
        // The clock moves first, so a timer that fires during the second call already reads the
        // new time.
        clock->advance(d);
        timers->advance(d);
        settle();
    }
    // Takes the first exercise of the type that is not archived, from the bloc's state and not
    // from the store. It therefore needs open() first, and gives an empty id when nothing matches.
    QString libraryExercise(ExerciseMeasurementType type) const
    {
        for (const Exercise &e : bloc->state().exercises)
            if (e.measurementType == type && !e.archivedAt)
                return e.id;
        return {};
    }
    // A free workout with `count` weight-and-reps exercises of one set each.
    void startWith(int count)
    {
        send(FitnessWorkoutFreeStarted{QStringLiteral("تمرین آزاد")});
        // Each request settles before the next one is sent, so the exercises join the workout one
        // after another.
        for (int k = 0; k < count; ++k)
            send(FitnessWorkoutExerciseAddRequested{libraryExercise(ExerciseMeasurementType::weightAndReps)});
    }
    // Writes straight into the store, past the bloc and the write count. Call it before open()
    // when the first load should find the session. The user is the one open() starts with.
    WorkoutSession storedSession(const QString &id, DateTime startedAt, DateTime updatedAt, WorkoutSessionStatus status)
    {
        WorkoutSession s;
        s.id = id;
        s.userId = QStringLiteral("u1");
        s.title = QStringLiteral("جلسه ") + id;
        s.startedAt = startedAt;
        s.createdAt = startedAt;
        s.updatedAt = updatedAt;
        s.status = status;
        // Only a completed session gets an end, at its last update; with another status it has
        // none.
        if (status == WorkoutSessionStatus::completed)
            s.endedAt = updatedAt;
        store->sessions.insert(s.id, s);
        return s;
    }

    std::shared_ptr<WorkoutPageStore> store = std::make_shared<WorkoutPageStore>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2025, 6, 15, 19));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FitnessWorkoutBloc> bloc;
    // Declared after the bloc and so destroyed before it, while the fixture still holds the bloc.
    OverlayHost host;
    // Null until open() is called.
    FitnessWorkoutPage *page = nullptr;
};

} // namespace vevuvi::testing
