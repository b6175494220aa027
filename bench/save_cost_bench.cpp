// The cost of one save through a repository, with one watcher open as the running program
// has, at 1k records of its kind and at a year's (58k habit completions, 10k tasks, 5k notes,
// 200 goals with 25 revisions each, 1.5k focus sessions, 2.5k calendar events), against the
// floor of one AppDatabase::put of the same record into the same box, and the goal save's
// writes alone (as two store calls and as the one cross-box call the save makes). Each
// iteration saves and runs the event loop until the watcher has its list. The calendar's
// week read is there too: it should cost the week, not the year.
// Run: build-release/bench/save_cost_bench --benchmark_repetitions=5; to compare the saves
// with their floors, --benchmark_enable_random_interleaving=true spreads each row's repeats
// over the run, so that the machine's drift falls on them alike (one size at a time, e.g.
// --benchmark_filter='/1': each change of size seeds a store anew).
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/mappers/calendar_mapper.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/models/goal_model.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/mappers/note_mapper.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/repositories/task_repository_impl.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const QString kHabits = u"vevuvi_habits"_s;
const QString kCompletions = u"vevuvi_habit_completions"_s;
const QString kTasks = u"vevuvi_tasks"_s;
const QString kNotes = u"vevuvi_notes"_s;
const QString kGoals = u"vevuvi_goals"_s;
const QString kRevisions = u"vevuvi_goal_revisions"_s;
const QString kSessions = u"vevuvi_focus_sessions"_s;
const QString kEvents = u"vevuvi_calendar_events"_s;

struct Size {
    int habits;
    int completionsPerHabit;
    int tasks;
    int notes;
    int goals;
    int revisionsPerGoal;
    int sessions;
    int events;
};

// 1k records of each kind, and a year.
constexpr Size kSizes[] = {
    {4, 250, 1000, 1000, 40, 25, 1000, 1000},
    {200, 290, 10000, 5000, 200, 25, 1500, 2500},
};

// Awaits a task whose result has no default value (QCoro::waitFor needs one).
template <typename T>
QCoro::Task<void> awaited(QCoro::Task<T> task)
{
    co_await std::move(task);
}

DateTime today()
{
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day(), 9);
}

Habit habitOf(int i)
{
    HabitFields f;
    f.id = u"habit-"_s + QString::number(i);
    f.title = u"عادت "_s + QString::number(i);
    f.targetValue = 1;
    f.createdAt = DateTime::utc(2024, 1, 1);
    f.updatedAt = f.createdAt;
    return Habit(std::move(f));
}

Task taskOf(int i)
{
    TaskFields f;
    f.id = u"task-"_s + QString::number(i);
    f.title = u"کار شماره "_s + QString::number(i);
    f.description = u"شرح کوتاهی برای این کار"_s;
    f.createdAt = DateTime::utc(2024, 1 + i % 12, 1 + i % 28, 8);
    f.updatedAt = f.createdAt;
    f.scheduledAt = f.createdAt.add(std::chrono::hours(i % 300));
    f.kanbanOrder = double(i);
    f.tags = {u"کار"_s, u"خانه"_s};
    return Task(std::move(f));
}

Note noteOf(int i)
{
    NoteFields f;
    f.id = u"note-"_s + QString::number(i);
    f.title = u"یادداشت "_s + QString::number(i);
    f.content = QString(u"متن یادداشت برای اندازه‌گیری "_s).repeated(20);
    f.tags = {u"کار"_s};
    f.createdAt = DateTime::utc(2024, 1, 1);
    f.updatedAt = DateTime::utc(2024, 1, 1).add(std::chrono::minutes(i));
    return Note(std::move(f));
}

// Progress entries a goal of the benchmark holds at most: each save adds one and drops the
// oldest beyond them, so the record keeps its size however long the benchmark runs.
constexpr int kProgressEntries = 5;

GoalProgressEntry progressEntryOf(const QString &id, const DateTime &at)
{
    return GoalProgressEntry({.id = id, .recordedAt = at, .createdAt = at, .resultRatio = 0.5});
}

Goal goalOf(int i)
{
    GoalFields f;
    f.id = u"goal-"_s + QString::number(i);
    f.title = u"هدف "_s + QString::number(i);
    f.type = GoalType::hybrid;
    f.successCriteria = {GoalSuccessCriterion::manual};
    f.startDate = DateTime::local(2024, 1, 1);
    f.targetDate = DateTime::local(2026, 12, 30);
    f.createdAt = DateTime::utc(2024, 1, 1);
    f.updatedAt = f.createdAt;
    return Goal::create(std::move(f));
}

FocusSession sessionOf(int i)
{
    FocusSession s;
    s.id = u"session-"_s + QString::number(i);
    s.startedAt = DateTime::utc(2024, 1, 1).add(std::chrono::hours(5 * i));
    s.phaseStartedAt = s.startedAt;
    s.endedAt = s.startedAt.add(std::chrono::minutes(25));
    s.plannedDuration = std::chrono::minutes(25);
    s.actualDuration = std::chrono::minutes(25);
    s.completedFocusDuration = std::chrono::minutes(25);
    s.status = FocusSessionStatus::completed;
    s.currentPhase = FocusTimerPhase::completed;
    return s;
}

// Seven events a day, the newest today, an hour each; every fiftieth lasts three days.
CalendarEvent eventOf(int i)
{
    const DateTime start = today().add(-std::chrono::minutes(24 * 60 / 7) * i);
    const auto length = i % 50 == 0 ? std::chrono::hours(72) : std::chrono::hours(1);
    return CalendarEvent({.id = u"event-"_s + QString::number(i),
                          .title = u"رویداد "_s + QString::number(i),
                          .start = start,
                          .end = start.add(length),
                          .createdAt = DateTime::utc(2024, 1, 1),
                          .updatedAt = DateTime::utc(2024, 1, 1)});
}

DateTime weekStart()
{
    return today().add(-std::chrono::hours(24 * 7));
}

// A store seeded with one size, its boxes open, the repositories over it and one watcher on
// each of them.
struct World {
    explicit World(const Size &size) : store(u"save_cost_bench"_s), size(size)
    {
        seed();
        for (const QString &name : {kHabits, kCompletions, kTasks, kNotes, kGoals, kRevisions, kSessions, kEvents})
            store.openFresh(name);
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = SystemClockService::shared();
        const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
        habits =
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
        tasks =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        notes = std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                     std::make_shared<DisabledNoteRemoteDataSource>());
        revisions =
            std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(database));
        goals = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(database),
                                                     std::make_shared<DisabledGoalRemoteDataSource>(), revisions,
                                                     DefaultUuidService::shared(), clock);
        sessions =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock);
        calendar =
            std::make_shared<CalendarRepositoryImpl>(std::make_shared<VorrelCalendarLocalDataSource>(database),
                                                     std::vector<std::shared_ptr<ExternalCalendarPort>>{}, clock);
        watch();
        // The revisions are read once before the first save, as any earlier save has done in
        // the running program: the saves measure what each one costs, not that first read.
        benchmark::DoNotOptimize(revisions->getForGoal(goalOf(0).id(), 1).size());
    }

    // One watcher on each repository, as the running program has.
    void watch()
    {
        watches.push_back(calendar->watchEvents(weekStart(), today().add(std::chrono::hours(24)),
                                                [this](const QList<CalendarEvent> &) { ++delivered; }));
        watches.push_back(habits->watchCompletions([this](const QList<HabitCompletion> &) { ++delivered; }));
        taskWatch = tasks->watchTasks({}, [this](const QList<Task> &) { ++delivered; });
        watches.push_back(notes->watchNotes([this](const QList<Note> &) { ++delivered; }));
        watches.push_back(goals->watchGoals(false, [this](const QList<Goal> &) { ++delivered; }));
        watches.push_back(sessions->watchSessions([this](const QList<FocusSession> &) { ++delivered; }));
    }
    // The store alone, for the floors; watch() again after them.
    void unwatch()
    {
        watches.clear();
        taskWatch = {};
    }

    void seed()
    {
        const auto uuids = DefaultUuidService::shared();
        const DateTime first = today().add(-std::chrono::hours(24) * size.completionsPerHabit);
        std::map<QString, ValueMap> boxes;
        for (int h = 0; h < size.habits; ++h) {
            const Habit habit = habitOf(h);
            boxes[kHabits].insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
            // Every day up to yesterday.
            for (int d = 0; d < size.completionsPerHabit; ++d) {
                const HabitCompletion c{.id = uuids->generateSortable(),
                                        .habitId = habit.id(),
                                        .date = first.add(std::chrono::hours(24) * d),
                                        .createdAt = DateTime::utc(2024, 1, 1)};
                boxes[kCompletions].insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
            }
        }
        for (int i = 0; i < size.tasks; ++i)
            boxes[kTasks].insert(Value(taskOf(i).id()), Value(TaskMapper::toModel(taskOf(i)).map()));
        for (int i = 0; i < size.notes; ++i)
            boxes[kNotes].insert(Value(noteOf(i).id()), Value(NoteMapper::toModel(noteOf(i)).toMap()));
        for (int g = 0; g < size.goals; ++g) {
            const Goal goal = goalOf(g);
            boxes[kGoals].insert(Value(goal.id()), Value(GoalModel::fromEntity(goal).toMap()));
            for (int r = 0; r < size.revisionsPerGoal; ++r) {
                const GoalRevision revision{uuids->generateSortable(),
                                            goal.id(),
                                            r + 1,
                                            DateTime::utc(2024, 1, 1).add(std::chrono::hours(r)),
                                            u"نسخه "_s + QString::number(r),
                                            goal};
                boxes[kRevisions].insert(Value(revision.id), Value(GoalRevisionModel::fromEntity(revision).toMap()));
            }
        }
        for (int i = 0; i < size.sessions; ++i)
            boxes[kSessions].insert(Value(sessionOf(i).id), Value(FocusModel::fromEntity(sessionOf(i)).toMap()));
        for (int i = 0; i < size.events; ++i)
            boxes[kEvents].insert(Value(eventOf(i).id()), Value(CalendarMapper::eventToModel(eventOf(i)).toMap()));
        for (const auto &[name, entries] : boxes) {
            const auto box = store.openFresh(name);
            box->putAllFromMap(entries);
            box->flush();
            box->close();
        }
    }

    // Runs the event loop until the watcher has heard of the save.
    void settle(int before)
    {
        while (delivered == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    bench::BenchStore store;
    Size size;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<HabitRepositoryImpl> habits;
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<NoteRepositoryImpl> notes;
    std::shared_ptr<GoalRevisionRepositoryImpl> revisions;
    std::shared_ptr<GoalRepositoryImpl> goals;
    std::shared_ptr<FocusRepositoryImpl> sessions;
    std::shared_ptr<CalendarRepositoryImpl> calendar;
    std::vector<WatchHandle> watches;
    TaskWatch taskWatch;
    int delivered = 0;
};

World &world(int size)
{
    static std::map<int, std::unique_ptr<World>> worlds;
    std::unique_ptr<World> &held = worlds[size];
    if (!held) {
        // One seeded store at a time.
        worlds.clear();
        worlds[size] = std::make_unique<World>(kSizes[size]);
        return *worlds[size];
    }
    return *held;
}

void label(benchmark::State &state, const char *what)
{
    state.SetLabel(std::string(what) + (state.range(0) == 0 ? " at 1k" : " at a year"));
}

// Ticks today of a habit: the day's earlier record gives way to the new one.
void BM_HabitCompletionSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const auto uuids = DefaultUuidService::shared();
    // What the tap itself does not compute: the habits' ids and the day.
    QStringList habitIds;
    for (int h = 0; h < w.size.habits; ++h)
        habitIds.append(habitOf(h).id());
    const DateTime day = today();
    int n = 0;
    for (auto _ : state) {
        const HabitCompletion c{.id = uuids->generateSortable(),
                                .habitId = habitIds.at(n++ % w.size.habits),
                                .date = day,
                                .createdAt = DateTime::now()};
        const int before = w.delivered;
        QCoro::waitFor(w.habits->saveCompletion(c));
        w.settle(before);
    }
    label(state, "habit completion");
}

// The day's first tick of a habit: nothing gives way, a new record is put after the seeded
// days. The tick before it of the same habit is undone outside the timing, so every tick finds
// its day empty.
void BM_HabitFirstTickSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const auto uuids = DefaultUuidService::shared();
    QStringList habitIds;
    for (int h = 0; h < w.size.habits; ++h)
        habitIds.append(habitOf(h).id());
    QStringList ticked(w.size.habits);
    const DateTime day = today();
    int n = 0;
    for (auto _ : state) {
        const int h = n++ % w.size.habits;
        if (!ticked.at(h).isEmpty()) {
            state.PauseTiming();
            const int before = w.delivered;
            QCoro::waitFor(w.habits->deleteCompletion(ticked.at(h)));
            w.settle(before);
            state.ResumeTiming();
        }
        const HabitCompletion c{
            .id = uuids->generateSortable(), .habitId = habitIds.at(h), .date = day, .createdAt = DateTime::now()};
        ticked[h] = c.id;
        const int before = w.delivered;
        QCoro::waitFor(w.habits->saveCompletion(c));
        w.settle(before);
    }
    label(state, "habit first tick of a day");
}

// A step of today's record of a habit, its id kept, as the habits screen's plus makes it.
void BM_HabitStepSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const auto uuids = DefaultUuidService::shared();
    QList<HabitCompletion> records;
    for (int h = 0; h < w.size.habits; ++h) {
        HabitCompletion c{
            .id = uuids->generateSortable(), .habitId = habitOf(h).id(), .date = today(), .createdAt = DateTime::now()};
        QCoro::waitFor(w.habits->saveCompletion(c));
        records.append(c);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int n = 0;
    for (auto _ : state) {
        HabitCompletion &c = records[n++ % w.size.habits];
        c.value += 1.0;
        const int before = w.delivered;
        QCoro::waitFor(w.habits->saveCompletion(c));
        w.settle(before);
    }
    label(state, "habit step of the day's record");
}

void BM_TaskSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Task task = *QCoro::waitFor(w.tasks->getTaskById(taskOf(n % w.size.tasks).id()));
        TaskFields f = task.fields();
        f.title = u"کار ویرایش‌شده "_s + QString::number(n++);
        f.updatedAt = DateTime::now();
        const Task changed(std::move(f));
        state.ResumeTiming();
        const int before = w.delivered;
        QCoro::waitFor(awaited(w.tasks->updateTask(changed)));
        w.settle(before);
    }
    label(state, "task");
}

void BM_NoteSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        NoteFields f = noteOf(n % w.size.notes).fields();
        f.title = u"یادداشت ویرایش‌شده "_s + QString::number(n++);
        f.updatedAt = DateTime::now();
        const Note changed(std::move(f));
        const int before = w.delivered;
        w.notes->update(changed);
        w.settle(before);
    }
    label(state, "note");
}

// A manual progress entry: the goal's previous state becomes a revision, the oldest
// revisions beyond those kept go, and the goal is written. The goal's oldest entry beyond
// kProgressEntries gives way, so every repetition saves records of one size.
void BM_GoalProgressSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const auto uuids = DefaultUuidService::shared();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Goal goal = *w.goals->getById(goalOf(n++ % w.size.goals).id());
        QList<GoalProgressEntry> entries = goal.progressEntries();
        while (entries.size() >= kProgressEntries)
            entries.removeFirst();
        entries.append(progressEntryOf(uuids->generateSortable(), DateTime::now()));
        const Goal changed = goal.copyWith({.progressEntries = entries});
        state.ResumeTiming();
        const int before = w.delivered;
        w.goals->update(changed);
        w.settle(before);
    }
    label(state, "goal progress entry");
}

void BM_FocusSessionSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        FocusSession session = sessionOf(n % w.size.sessions);
        session.note = u"یادداشت جلسه "_s + QString::number(n++);
        const int before = w.delivered;
        QCoro::waitFor(w.sessions->saveSession(session));
        w.settle(before);
    }
    label(state, "focus session");
}

// Moves an event of this week by a minute.
void BM_CalendarEventSave(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        const CalendarEvent event = eventOf(n % 40);
        CalendarEventFields f = event.fields();
        f.start = f.start.add(std::chrono::minutes(n / 40 % 2));
        f.end = f.end.add(std::chrono::minutes(n / 40 % 2));
        ++n;
        const int before = w.delivered;
        QCoro::waitFor(awaited(w.calendar->saveEvent(CalendarEvent(std::move(f)))));
        w.settle(before);
    }
    label(state, "calendar event");
}

// The events of the last week, as the calendar's week view reads them.
void BM_CalendarWeekRead(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const DateTime from = weekStart();
    const DateTime to = today().add(std::chrono::hours(24));
    for (auto _ : state) {
        const QList<CalendarEvent> events =
            *QCoro::waitFor([](std::shared_ptr<CalendarRepositoryImpl> calendar, DateTime a,
                               DateTime b) -> QCoro::Task<std::optional<QList<CalendarEvent>>> {
                co_return co_await calendar->getEvents(a, b);
            }(w.calendar, from, to));
        benchmark::DoNotOptimize(events.size());
    }
    label(state, "calendar week read");
}

// The floor: one put of a record of the kind into its box, as the save writes it.
void BM_PutFloor(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const int kind = int(state.range(1));
    const auto uuids = DefaultUuidService::shared();
    const HabitCompletion c{
        .id = uuids->generateSortable(), .habitId = habitOf(0).id(), .date = today(), .createdAt = DateTime::now()};
    // A goal with as many progress entries as the progress save keeps.
    QList<GoalProgressEntry> entries;
    for (int e = 0; e < kProgressEntries; ++e)
        entries.append(progressEntryOf(uuids->generateSortable(), DateTime::now()));
    const Goal goal = goalOf(1).copyWith({.progressEntries = entries});
    const struct {
        const char *name;
        QString box;
        Value key;
        Value value;
    } records[] = {
        {"put of a habit completion", kCompletions, Value(c.id), Value(HabitMapper::completionToModel(c).map())},
        {"put of a task", kTasks, Value(taskOf(1).id()), Value(TaskMapper::toModel(taskOf(1)).map())},
        {"put of a note", kNotes, Value(noteOf(1).id()), Value(NoteMapper::toModel(noteOf(1)).toMap())},
        {"put of a goal", kGoals, Value(goal.id()), Value(GoalModel::fromEntity(goal).toMap())},
        {"put of a focus session", kSessions, Value(sessionOf(1).id),
         Value(FocusModel::fromEntity(sessionOf(1)).toMap())},
        {"put of a calendar event", kEvents, Value(eventOf(1).id()),
         Value(CalendarMapper::eventToModel(eventOf(1)).toMap())},
    };
    const auto &record = records[kind];
    // Without the repositories' watchers: the store alone.
    w.unwatch();
    for (auto _ : state) {
        w.database->put(record.box, record.key, record.value);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    w.watch();
    state.SetLabel(std::string(record.name) + (state.range(0) == 0 ? " at 1k" : " at a year"));
}

// A goal save's writes straight to the store, without the repositories' watchers: `write` is
// handed the goal's record, the revision's record, the revision's new key and the oldest
// revision's key (which it deletes), once per iteration.
template <typename Write>
void runGoalWrites(benchmark::State &state, const char *label, Write write)
{
    World &w = world(int(state.range(0)));
    const auto uuids = DefaultUuidService::shared();
    QList<GoalProgressEntry> entries;
    for (int e = 0; e < kProgressEntries; ++e)
        entries.append(progressEntryOf(uuids->generateSortable(), DateTime::now()));
    const Goal goal = goalOf(1).copyWith({.progressEntries = entries});
    const ValueMap goalRecord = GoalModel::fromEntity(goal).toMap();
    const GoalRevision revision{uuids->generateSortable(), goal.id(),         goal.revision(),
                                DateTime::now(),           u"پیش از تغییر"_s, goal};
    const ValueMap revisionRecord = GoalRevisionModel::fromEntity(revision, goalRecord).toMap();
    w.unwatch();
    QString oldest = uuids->generateSortable();
    w.database->put(kRevisions, Value(oldest), Value(revisionRecord));
    for (auto _ : state) {
        const QString added = uuids->generateSortable();
        write(*w.database, goal.id(), goalRecord, revisionRecord, added, oldest);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        oldest = added;
    }
    w.database->deleteKey(kRevisions, Value(oldest));
    w.watch();
    state.SetLabel(std::string(label) + (state.range(0) == 0 ? " at 1k" : " at a year"));
}

// What a goal save wrote before the cross-box step: the revision put with the oldest
// revision's deletion in one batch of the revisions' box, and the goal put into its own box.
void BM_GoalWritesFloor(benchmark::State &state)
{
    runGoalWrites(state, "a goal save's two store calls",
                  [](AppDatabase &database, const QString &goalId, const ValueMap &goalRecord,
                     const ValueMap &revisionRecord, const QString &added, const QString &oldest) {
                      ValueMap puts;
                      puts.insert(Value(added), Value(revisionRecord));
                      database.writeAll(kRevisions, puts, ValueList{Value(oldest)});
                      database.put(kGoals, Value(goalId), Value(goalRecord));
                  });
}

// The same writes as one cross-box step (AppDatabase::writeBoxes), as the goal save makes
// them: the goal first, then the revision with the oldest revision's deletion.
void BM_GoalBoxWriteFloor(benchmark::State &state)
{
    runGoalWrites(state, "a goal save's one cross-box call",
                  [](AppDatabase &database, const QString &goalId, const ValueMap &goalRecord,
                     const ValueMap &revisionRecord, const QString &added, const QString &oldest) {
                      ValueMap puts;
                      puts.insert(Value(added), Value(revisionRecord));
                      ValueMap goals;
                      goals.insert(Value(goalId), Value(goalRecord));
                      database.writeBoxes({{kGoals, goals, {}}, {kRevisions, puts, ValueList{Value(oldest)}}});
                  });
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HabitCompletionSave)->Apply(sizes);
BENCHMARK(BM_HabitFirstTickSave)->Apply(sizes);
BENCHMARK(BM_HabitStepSave)->Apply(sizes);
BENCHMARK(BM_TaskSave)->Apply(sizes);
BENCHMARK(BM_NoteSave)->Apply(sizes);
BENCHMARK(BM_GoalProgressSave)->Apply(sizes);
BENCHMARK(BM_FocusSessionSave)->Apply(sizes);
BENCHMARK(BM_CalendarEventSave)->Apply(sizes);
BENCHMARK(BM_CalendarWeekRead)->Apply(sizes);
BENCHMARK(BM_PutFloor)->ArgsProduct({{1}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoalWritesFloor)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoalBoxWriteFloor)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
