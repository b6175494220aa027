// The widget snapshot over a year's records (3,000 tasks, 25 habits with 365 completions each,
// 1,500 calendar events, 3,000 focus runs, 400 notes, 40 goals, and a year of drinks, weights,
// reading, spending and monthly trips) and over 1k of each core kind with 90 days of the rest.
// - One build and its JSON text, through the registration's sources over the store, against the
//   engine decoding every record of the boxes those sources read.
// - One task save with the widgets' coordinator following the account (its build waits for the
//   debounce, outside the save), at 1k and at the year: the save should not grow with the store.
// - 100 task saves 10 ms apart: the builds they give (at most 2) and the file's size.
// Run: build-rel/bench/home_widgets_bench --benchmark_repetitions=5
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/mappers/calendar_mapper.h"
#include "features/calendar/data/models/calendar_model.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/models/goal_model.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/models/habit_model.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"
#include "features/home_widgets/snapshot/home_widgets_refresh_registration.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/mappers/note_mapper.h"
#include "features/notes/data/models/note_model.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/models/task_model.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/repositories/travel_repository_impl.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "focus_seed.h"
#include "support/fake_timer_source.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Measures what the home widgets cost at two store sizes: building and encoding a snapshot, a task
// save while the coordinator listens, and a burst of saves. A WidgetWorld seeds one store and
// wires repositories, fake timers, a counting bridge, the builder and the coordinator over it. The
// benchmarks get it from widgetWorld(), which keeps a single world and rebuilds it when the size
// changes, so a world carries its edits from one benchmark to the next. Debounce time passes only
// when a benchmark advances the fake timers, while the event loop runs in real time. main clears
// the worlds before the application object ends.
const QString kWidgetTasks = u"vevuvi_tasks"_s;
const QString kWidgetHabits = u"vevuvi_habits"_s;
const QString kWidgetCompletions = u"vevuvi_habit_completions"_s;
const QString kWidgetEvents = u"vevuvi_calendar_events"_s;
const QString kWidgetSessions = u"vevuvi_focus_sessions"_s;
const QString kWidgetGoals = u"vevuvi_goals"_s;
const QString kWidgetNotes = u"vevuvi_notes"_s;
// The order matters: BM_EngineDecodesTheBoxes picks the decoder by position, from 0 for tasks to 6
// for notes, and treats position 7 onwards as feature boxes. A box added here needs a decoder
// there and a new start for that last loop.
const QStringList kWidgetBoxes{kWidgetTasks,    kWidgetHabits, kWidgetCompletions, kWidgetEvents,
                               kWidgetSessions, kWidgetGoals,  kWidgetNotes};
// The feature boxes, seeded through their repositories.
QStringList widgetFeatureBoxes()
{
    QStringList boxes{VorrelWaterLocalDataSource::intakesBox,    VorrelWaterLocalDataSource::settingsBox,
                      VorrelWeightLocalDataSource::entriesBox,   VorrelBookLocalDataSource::booksBox,
                      VorrelBookLocalDataSource::progressBox,    VorrelTravelLocalDataSource::tripsBox,
                      VorrelTravelLocalDataSource::itineraryBox, VorrelTravelLocalDataSource::reservationsBox,
                      VorrelTravelLocalDataSource::expensesBox,  VorrelTravelLocalDataSource::checklistBox};
    boxes += VorrelBudgetLocalDataSource::boxes();
    // Keeps the first of any repeated name, so that no box is listed for opening twice.
    boxes.removeDuplicates();
    return boxes;
}
const QString kWidgetUser = u"u1"_s;

// The table below fills these fields by position, so a new or moved field means editing both of
// its rows.
struct WidgetSize {
    // Days of the feature records: two drinks a day, a weight every other day, a reading entry
    // a day over 40 books, two expenses a day, a trip of 20 packing items every month.
    int featureDays;
    int tasks;
    int habits;
    // Multiplied by the habit count: 4 habits with 250 make 1,000 completions, and 25 with 365
    // make 9,125.
    int completionsPerHabit;
    int events;
    int sessions;
    int notes;
    int goals;
};

// 1k records of each kind, and a year.
constexpr WidgetSize kWidgetSizes[] = {
    {90, 1000, 4, 250, 1000, 1000, 1000, 40},
    {365, 3000, 25, 365, 1500, 3000, 400, 40},
};

// Waits for a task and drops its result, for callers that need it finished but not its value. As a
// Task<void> it can go to QCoro::waitFor even when T has no default constructor.
template <typename T>
QCoro::Task<void> awaited(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// The caller must keep out alive until the task has finished. waitValue does, since it blocks in
// waitFor while its local is in scope.
template <typename T>
QCoro::Task<void> awaitedInto(QCoro::Task<T> task, std::optional<T> *out)
{
    *out = co_await std::move(task);
}

// The result of a task whose type has no default value (QCoro::waitFor needs one).
template <typename T>
T waitValue(QCoro::Task<T> task)
{
    // Starts empty, so no T has to exist before the task delivers one.
    std::optional<T> out;
    QCoro::waitFor(awaitedInto(std::move(task), &out));
    // Filled by the time waitFor returns normally, so it can be read without a check.
    return std::move(*out);
}

// Drops minutes and seconds, so records seeded at different moments of the run still get the same
// times.
DateTime widgetToday(int hour = 0)
{
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day(), hour);
}

// Negative days give a date ahead of today. The day number may drop below 1, and DateTime::local
// is relied on to carry it into the month before: 12 days before 10 March asks for day -2. Working
// on calendar fields instead of subtracting 24-hour steps keeps the hour the same across clock
// changes.
DateTime widgetDaysBefore(int days, int hour)
{
    const DateTime t = widgetToday();
    return DateTime::local(t.year(), t.month(), t.day() - days, hour);
}

// With a span of 365, i % span - 10 runs from -10 to 354 days back: task 0 lies ten days ahead,
// task 10 is today at 8, and task 364 is 354 days old. Task 365 starts the round again. Hours run
// from 8 to 17.
Task widgetTask(int i, int span)
{
    TaskFields f;
    f.id = u"task-"_s + QString::number(i);
    f.title = u"کار شماره "_s + QString::number(i);
    f.description = u"شرح کوتاهی برای این کار"_s;
    f.createdAt = DateTime::utc(2024, 1, 1);
    f.updatedAt = f.createdAt;
    // Spread over the span; about ten a day land today or after.
    f.scheduledAt = widgetDaysBefore(i % span - 10, 8 + i % 10);
    f.kanbanOrder = double(i);
    f.tags = {u"کار"_s, u"خانه"_s};
    return Task(std::move(f));
}

// The seeded store, the repositories over it in a container, and the widgets registered there
// with a bridge that keeps the last text.
class CountingBridge final : public HomeWidgetPlatformBridge {
public:
    QCoro::Task<void> publishSnapshot(QString json) override
    {
        // Counts over the life of the world, so a benchmark takes the difference between two
        // readings.
        ++published;
        // Measured in UTF-8, as the Persian titles take more bytes there than they have UTF-16
        // units. The text itself is not kept.
        bytes = json.toUtf8().size();
        co_return;
    }
    int published = 0;
    qsizetype bytes = 0;
};

// Reports all eleven features as enabled, so none is switched off in the measured build. Updates
// are echoed back without being stored, and a reset returns the same list.
class AllFeaturesOn final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        QList<AppFeature> features;
        for (const QString &id : {u"tasks"_s, u"habits"_s, u"focus"_s, u"calendar"_s, u"goals"_s, u"notes"_s,
                                  u"water"_s, u"weight"_s, u"books"_s, u"travel"_s, u"budget"_s})
            features.append(AppFeature{.id = id, .enabled = true});
        co_return features;
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { return getFeatures(); }
};

// Construction follows a fixed order: the core boxes are written and closed, all boxes are opened,
// the repositories are made over them, the feature records are saved through those, and the
// widgets are registered last. Constructor and destructor both block on the event loop, so a world
// may exist only while the QCoreApplication does.
struct WidgetWorld {
    explicit WidgetWorld(const WidgetSize &size) : store(u"home_widgets_bench"_s), size(size)
    {
        seed();
        // Stays open until the destructor, as the repositories, the builds and the engine
        // benchmark all work on these boxes. The core names come first, which gives them positions
        // 0 to 6.
        open = bench::OpenBoxes::open(store, kWidgetBoxes + widgetFeatureBoxes());
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = SystemClockService::shared();
        const auto bus = std::make_shared<EventBus>();
        const auto dispatcher = std::make_shared<EventDispatcher>(bus);
        tasks =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        // The same bus that the dispatcher above wraps, so an event sent by a repository reaches
        // whoever takes the bus from the container.
        container.registerSingleton<EventBus>(bus);
        // With these timers a debounce ends when a benchmark calls advance, not when real time
        // passes.
        container.registerSingleton<TimerSource>(timers);
        container.registerSingleton<FeatureRepository>(std::make_shared<AllFeaturesOn>());
        // The benchmarks save through this very object, so the widgets' side and the timed saves
        // share one task repository.
        container.registerSingleton<TaskRepository>(tasks);
        container.registerSingleton<HabitRepository>(std::make_shared<HabitRepositoryImpl>(
            std::make_shared<VorrelHabitLocalDataSource>(database), std::make_shared<DisabledHabitRemoteDataSource>(),
            dispatcher, clock));
        container.registerSingleton<CalendarRepository>(
            std::make_shared<CalendarRepositoryImpl>(std::make_shared<VorrelCalendarLocalDataSource>(database),
                                                     std::vector<std::shared_ptr<ExternalCalendarPort>>{}, clock));
        container.registerSingleton<FocusRepository>(std::make_shared<FocusRepositoryImpl>(
            std::make_shared<VorrelFocusLocalDataSource>(database), std::make_shared<DisabledFocusRemoteDataSource>(),
            dispatcher, clock));
        const auto revisions =
            std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(database));
        container.registerSingleton<GoalRepository>(std::make_shared<GoalRepositoryImpl>(
            std::make_shared<VorrelGoalLocalDataSource>(database), std::make_shared<DisabledGoalRemoteDataSource>(),
            revisions, DefaultUuidService::shared(), clock));
        container.registerSingleton<NoteRepository>(std::make_shared<NoteRepositoryImpl>(
            std::make_shared<VorrelNoteLocalDataSource>(database), std::make_shared<DisabledNoteRemoteDataSource>()));
        const auto water =
            std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database), dispatcher);
        const auto weight =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher);
        const auto books = std::make_shared<BookRepositoryImpl>(std::make_shared<VorrelBookLocalDataSource>(database));
        const auto travel =
            std::make_shared<TravelRepositoryImpl>(std::make_shared<VorrelTravelLocalDataSource>(database));
        const auto budget =
            std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        // Comes before the widgets are registered, so the coordinator does not exist yet during
        // these saves. At the year size there are 2,322 of them.
        seedFeatures(*water, *weight, *books, *travel, *budget);
        container.registerSingleton<WaterRepository>(water);
        container.registerSingleton<WeightRepository>(weight);
        container.registerSingleton<BookRepository>(books);
        container.registerSingleton<TravelRepository>(travel);
        container.registerSingleton<BudgetRepository>(budget);
        container.registerSingleton<HomeWidgetPlatformBridge>(bridge);
        // Follows the registrations above, so that whatever it takes from the container is already
        // there. The two lookups after it depend on it.
        registerHomeWidgetsWithSnapshot(container);
        builder = container.get<HomeWidgetSnapshotBuilder>();
        coordinator = container.get<HomeWidgetCoordinator>();
        // The kept models decode once, at the first build, as the running program's first does.
        QCoro::waitFor(awaited(builder->build(kWidgetUser)));
    }
    ~WidgetWorld()
    {
        // Stops the coordinator while its repositories and boxes are still usable, then releases
        // the container, and closes the boxes last.
        QCoro::waitFor(coordinator->deactivate());
        container.reset();
        open.close();
    }

    // Writes the core kinds straight into their boxes in the mapped form the repositories read,
    // with one bulk write per box instead of thousands of repository saves.
    void seed()
    {
        const auto uuids = DefaultUuidService::shared();
        // The same at both sizes, so the smaller store is thinner per day and not shorter: 1,000
        // tasks give two or three a day, 3,000 give eight or nine.
        const int span = 365;
        // Gathers the entries by box name, so that each box is opened and written once at the end.
        std::map<QString, ValueMap> boxes;
        for (int i = 0; i < size.tasks; ++i)
            boxes[kWidgetTasks].insert(Value(u"task-"_s + QString::number(i)),
                                       Value(TaskMapper::toModel(widgetTask(i, span)).map()));
        for (int h = 0; h < size.habits; ++h) {
            HabitFields f;
            f.id = u"habit-"_s + QString::number(h);
            f.title = u"عادت "_s + QString::number(h);
            f.targetValue = 1;
            f.createdAt = DateTime::utc(2024, 1, 1);
            f.updatedAt = f.createdAt;
            const Habit habit(std::move(f));
            boxes[kWidgetHabits].insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
            // One completion a day from today backwards, each with value 1 against a target of 1,
            // so the days form a run without gaps.
            for (int d = 0; d < size.completionsPerHabit; ++d) {
                const HabitCompletion c{.id = uuids->generateSortable(),
                                        .habitId = habit.id(),
                                        .date = widgetDaysBefore(d, 9),
                                        .value = 1,
                                        .createdAt = DateTime::utc(2024, 1, 1)};
                boxes[kWidgetCompletions].insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
            }
        }
        for (int e = 0; e < size.events; ++e) {
            CalendarEventFields f;
            f.id = u"event-"_s + QString::number(e);
            f.title = u"جلسه "_s + QString::number(e);
            // Runs from two days ahead to 362 days back: event 0 starts in two days at 9, and
            // event 2 starts today at 11. The later part of the range is history.
            f.start = widgetDaysBefore(e % span - 2, 9 + e % 10);
            f.end = f.start.add(std::chrono::minutes(45));
            f.createdAt = f.updatedAt = DateTime::utc(2024, 1, 1);
            const CalendarEvent event(std::move(f));
            boxes[kWidgetEvents].insert(Value(event.id()), Value(CalendarMapper::eventToModel(event).toMap()));
        }
        for (int s = 0; s < size.sessions; ++s) {
            // Sessions that share a day get different hours, because 365 leaves 5 when divided by
            // 8: session 0 is at 10, session 365 at 15 and session 730 at 12.
            const FocusSession session = bench::completedFocusSession(u"session-"_s + QString::number(s),
                                                                      widgetDaysBefore(s % span, 10 + s % 8));
            boxes[kWidgetSessions].insert(Value(session.id), Value(FocusModel::fromEntity(session).toMap()));
        }
        for (int g = 0; g < size.goals; ++g) {
            GoalFields f;
            f.id = u"goal-"_s + QString::number(g);
            f.title = u"هدف "_s + QString::number(g);
            f.type = GoalType::hybrid;
            f.successCriteria = {GoalSuccessCriterion::manual};
            f.startDate = DateTime::local(2024, 1, 1);
            f.targetDate = DateTime::local(2030, 12, 30);
            f.createdAt = f.updatedAt = DateTime::utc(2024, 1, 1);
            const Goal goal = Goal::create(std::move(f));
            boxes[kWidgetGoals].insert(Value(goal.id()), Value(GoalModel::fromEntity(goal).toMap()));
        }
        for (int n = 0; n < size.notes; ++n) {
            NoteFields f;
            f.id = u"note-"_s + QString::number(n);
            f.title = u"یادداشت "_s + QString::number(n);
            f.content = QString(u"متن یادداشت برای اندازه‌گیری "_s).repeated(20);
            // Pins 20 notes of 1,000, or 8 of 400.
            f.isPinned = n % 50 == 0;
            f.createdAt = DateTime::utc(2024, 1, 1);
            // One minute apart, so the notes have a definite order by last change, with the
            // highest number newest.
            f.updatedAt = DateTime::utc(2024, 1, 1).add(std::chrono::minutes(n));
            const Note note(std::move(f));
            boxes[kWidgetNotes].insert(Value(note.id()), Value(NoteMapper::toModel(note).toMap()));
        }
        for (const auto &[name, entries] : boxes) {
            const auto box = store.openFresh(name);
            box->putAllFromMap(entries);
            // Flushed and closed before the constructor opens the same boxes for the life of the
            // world.
            box->flush();
            box->close();
        }
    }

    void seedFeatures(WaterRepository &water, WeightRepository &weight, BookRepository &books, TravelRepository &travel,
                      BudgetRepository &budget)
    {
        const DateTime created = DateTime::utc(2024, 1, 1);
        const int days = size.featureDays;
        // Books 0 to 2 are being read at page 120 of 300, and the other 37 are finished. The
        // progress entries below use d % 3, so they go to the three open books only.
        for (int b = 0; b < 40; ++b)
            QCoro::waitFor(books.saveBook(Book{.id = u"book-"_s + QString::number(b),
                                               .title = u"کتاب "_s + QString::number(b),
                                               .authors = {u"نویسنده"_s},
                                               .status = b < 3 ? BookStatus::reading : BookStatus::completed,
                                               .totalPages = 300,
                                               .currentPage = b < 3 ? 120 : 300,
                                               .addedAt = created}));
        // Adds a trip for each started block of 30 days: 3 trips for 90 days and 13 for 365.
        for (int m = 0; m * 30 < days; ++m) {
            const QString tripId = u"trip-"_s + QString::number(m);
            // Trip 0 starts 20 days from now and is the only one ahead, which fits its confirmed
            // status. Trip 1 started 10 days ago and ended 6 days ago, and later numbers lie
            // further back.
            const DateTime start = widgetDaysBefore(30 * m - 20, 0);
            QCoro::waitFor(travel.saveTrip(Trip{.id = tripId,
                                                .title = u"سفر "_s + QString::number(m),
                                                .destination = u"شیراز"_s,
                                                .startDate = start,
                                                .endDate = start.add(std::chrono::hours(24 * 4)),
                                                .status = m == 0 ? TripStatus::confirmed : TripStatus::completed,
                                                .createdAt = created}));
            // The trip id is part of the item id, so the items of different trips do not overwrite
            // each other. Seven of the 20 are packed.
            for (int i = 0; i < 20; ++i)
                QCoro::waitFor(travel.saveChecklistItem(TravelChecklistItem{.id = tripId + u'-' + QString::number(i),
                                                                            .tripId = tripId,
                                                                            .title = u"وسیله "_s + QString::number(i),
                                                                            .createdAt = created,
                                                                            .isPacked = i % 3 == 0,
                                                                            .sortOrder = i}));
        }
        // Set for the current month only. The spending below comes to 240,000 a day, or 7,200,000
        // over 30 days, which stays under this amount.
        QCoro::waitFor(budget.saveMonthlyBudget(MonthlyBudget{.id = u"month"_s,
                                                              .month = MonthlyBudget::normalizeMonth(DateTime::now()),
                                                              .amount = 30'000'000,
                                                              .createdAt = created}));
        // Day 0 is today. Each day holds 750 ml in two drinks, one reading entry and two expenses,
        // with the day number in the ids to keep them apart.
        for (int d = 0; d < days; ++d) {
            const QString day = QString::number(d);
            QCoro::waitFor(water.saveIntake(
                WaterIntake{.id = u"drink-a-"_s + day, .amountMl = 250, .consumedAt = widgetDaysBefore(d, 9)}));
            QCoro::waitFor(water.saveIntake(
                WaterIntake{.id = u"drink-b-"_s + day, .amountMl = 500, .consumedAt = widgetDaysBefore(d, 15)}));
            // Even days only, so 365 days give 183 entries. The weights run from 70.0 to 72.8 and
            // then repeat.
            if (d % 2 == 0)
                QCoro::waitFor(weight.saveEntry(WeightEntry{.id = u"weight-"_s + day,
                                                            .weightKg = 70.0 + (d % 30) / 10.0,
                                                            .recordedAt = widgetDaysBefore(d, 7)}));
            QCoro::waitFor(books.saveProgressEntry(ReadingProgressEntry{.id = u"read-"_s + day,
                                                                        .bookId = u"book-"_s + QString::number(d % 3),
                                                                        .fromPage = 1,
                                                                        .toPage = 20,
                                                                        .pagesRead = 20,
                                                                        .recordedAt = widgetDaysBefore(d, 22)}));
            for (int e = 0; e < 2; ++e)
                QCoro::waitFor(
                    budget.saveTransaction(BudgetTransaction{.id = u"spend-"_s + day + u'-' + QString::number(e),
                                                             .title = u"خرید"_s,
                                                             .amount = 120'000,
                                                             .accountId = u"cash"_s,
                                                             .categoryId = u"food"_s,
                                                             .occurredAt = widgetDaysBefore(d, 12 + e),
                                                             .createdAt = created}));
        }
    }

    // Declared first, so it is set up before the members that work on it and destroyed after them.
    // The timers and the bridge have initialisers of their own because the constructor body
    // already registers them.
    bench::BenchStore store;
    WidgetSize size;
    bench::OpenBoxes open;
    std::shared_ptr<AppDatabase> database;
    ServiceLocator container;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<CountingBridge> bridge = std::make_shared<CountingBridge>();
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<HomeWidgetSnapshotBuilder> builder;
    std::shared_ptr<HomeWidgetCoordinator> coordinator;
};

// One seeded store at a time; emptied before the application ends.
std::map<int, std::unique_ptr<WidgetWorld>> &widgetWorlds()
{
    static std::map<int, std::unique_ptr<WidgetWorld>> worlds;
    return worlds;
}

// Returns the world for an index into kWidgetSizes, seeding it only when the size differs from the
// one held. The library may call a benchmark several times to settle its iteration count, and
// those calls reuse the world. The reference stays valid until a call asks for the other size.
WidgetWorld &widgetWorld(int size)
{
    std::map<int, std::unique_ptr<WidgetWorld>> &worlds = widgetWorlds();
    std::unique_ptr<WidgetWorld> &held = worlds[size];
    if (!held) {
        // Destroys the old world before the new one is made, as both use the same store name. This
        // also ends the slot that held refers to, so the code below looks the slot up again and
        // must not touch held.
        worlds.clear();
        worlds[size] = std::make_unique<WidgetWorld>(kWidgetSizes[size]);
        return *worlds[size];
    }
    return *held;
}

void widgetLabel(benchmark::State &state, const char *what)
{
    state.SetLabel(std::string(what) + (state.range(0) == 0 ? " at 1k" : " at a year"));
}

void BM_SnapshotBuildAndEncode(benchmark::State &state)
{
    WidgetWorld &w = widgetWorld(int(state.range(0)));
    qsizetype bytes = 0;
    std::optional<HomeWidgetSnapshot> last;
    for (auto _ : state) {
        // Goes through waitValue because the snapshot is handled as a type without a default
        // value. The constructor's first build has already paid for the one-time decoding, so the
        // loop times a repeat build.
        HomeWidgetSnapshot snapshot = waitValue(w.builder->build(kWidgetUser));
        bytes = snapshot.toJsonText().toUtf8().size();
        benchmark::DoNotOptimize(bytes);
        // Kept for the section counts below, which are taken outside the timed loop.
        last = std::move(snapshot);
    }
    // Counts sections whose dataReady is anything but true. A time with sections not ready covers
    // less work than a complete build, so the count is reported beside it.
    int notReady = 0;
    for (const Value &section : last->sections().values()) {
        if (section.get(u"dataReady"_s) != Value(true))
            ++notReady;
    }
    state.counters["fileBytes"] = double(bytes);
    state.counters["sections"] = double(last->sections().size());
    state.counters["notReady"] = notReady;
    widgetLabel(state, "build + encode");
}
BENCHMARK(BM_SnapshotBuildAndEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: every record of the boxes the build reads, the core ones decoded into their
// entities once, the feature ones as the engine's values.
void BM_EngineDecodesTheBoxes(benchmark::State &state)
{
    WidgetWorld &w = widgetWorld(int(state.range(0)));
    const SystemClockService &clock = *SystemClockService::shared();
    // Lists the boxes in the order they were opened, which the numbers passed to each() depend on.
    const auto &boxes = w.open.boxes;
    for (auto _ : state) {
        // Read once per iteration, so all sessions are converted against the same moment.
        const DateTime now = DateTime::now();
        qint64 decoded = 0;
        // Runs one decoder over a whole box. The decoders return the entity's id, and passing that
        // to DoNotOptimize keeps the conversion from being dropped as unused.
        const auto each = [&](std::size_t box, const auto &decode) {
            for (const Value &value : boxes[box]->values()) {
                if (value.isMap()) {
                    benchmark::DoNotOptimize(decode(value.toMap()));
                    ++decoded;
                }
            }
        };
        each(0, [&](const ValueMap &m) { return TaskMapper::toEntity(TaskModel::fromMap(m), clock).id(); });
        each(1, [&](const ValueMap &m) { return HabitMapper::toEntity(HabitModel::fromMap(m), clock).id(); });
        each(2, [&](const ValueMap &m) {
            return HabitMapper::completionToEntity(HabitCompletionModel::fromMap(m), clock).id;
        });
        each(3,
             [&](const ValueMap &m) { return CalendarMapper::eventToEntity(CalendarModel::fromMap(m), clock).id(); });
        each(4, [&](const ValueMap &m) { return FocusModel::fromMap(m).toEntity(now).id; });
        each(5, [&](const ValueMap &m) { return GoalModel::fromMap(m).toEntity().id(); });
        each(6, [&](const ValueMap &m) { return NoteMapper::toEntity(NoteModel::fromMap(m)).id(); });
        // The feature boxes: the engine's values.
        for (std::size_t box = 7; box < boxes.size(); ++box) {
            for (const Value &value : boxes[box]->values()) {
                benchmark::DoNotOptimize(value.isMap());
                ++decoded;
            }
        }
        benchmark::DoNotOptimize(decoded);
    }
    widgetLabel(state, "engine decode");
}
BENCHMARK(BM_EngineDecodesTheBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One task save while the coordinator follows the account; the watch it holds hears the save
// on the next turns of the event loop, which run inside the iteration. The debounced build
// waits on fake timers and runs after the loop.
void BM_TaskSaveWithWidgetsFollowing(benchmark::State &state)
{
    WidgetWorld &w = widgetWorld(int(state.range(0)));
    QCoro::waitFor(w.coordinator->activate(kWidgetUser));
    // Throws if the task is absent. Both sizes seed at least 1,000 tasks, so task-1 exists.
    Task task = QCoro::waitFor(w.tasks->getTaskById(u"task-1"_s)).value();
    int n = 0;
    // Edits the task returned by the previous save, so an update never starts from an outdated
    // copy. The counter makes each title new, so each save is a real change.
    const auto save = [&] {
        TaskFields f = task.fields();
        f.title = u"کار ویرایش‌شده "_s + QString::number(n++);
        task = waitValue(w.tasks->updateTask(Task(std::move(f))));
    };
    // Each stream of the coordinator that hears a save restarts its debounce: a save is done
    // when all of them have. What the watches tell late after starting is let through first.
    const auto pumpQuietly = [] {
        // Keeps going for the full 200 ms of real time even when nothing is pending, because a
        // late watch may still queue something.
        QDeadlineTimer quiet(200);
        while (!quiet.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    pumpQuietly();
    // Learns how many debounce timers a single save starts. If the count goes from 4 to 7 here,
    // heardBy is 3, and each timed save waits for three more starts. Without the pump before it,
    // late notices from activation would be counted too.
    const quint64 calibrating = w.timers->startedCount();
    save();
    pumpQuietly();
    const quint64 heardBy = w.timers->startedCount() - calibrating;
    for (auto _ : state) {
        const quint64 before = w.timers->startedCount();
        save();
        // Two seconds of real time, so a stream that misses the save ends in an error and not in
        // an endless loop.
        QDeadlineTimer limit(2000);
        while (w.timers->startedCount() - before < heardBy && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (limit.hasExpired()) {
            // Marks the run as failed instead of reporting a time that includes the limit. The
            // library needs the loop to be left after this call.
            state.SkipWithError("a stream did not hear the save");
            break;
        }
    }
    // Shows how much the time covers: at 0 the loop above would not wait at all, and the figure
    // would be the bare save.
    state.counters["streamsHearing"] = double(heardBy);
    // The debounced build, after the timed saves.
    w.timers->advance(std::chrono::seconds(1));
    // Lets the work released by the timers run now, outside the timing, so it does not spill into
    // the next call on this world.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    widgetLabel(state, "task save");
}
BENCHMARK(BM_TaskSaveWithWidgetsFollowing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 100 saves 10 ms apart on the coordinator's clock: the builds they gave, and the file's size.
void BM_HundredChangesInASecond(benchmark::State &state)
{
    // Asks for the year size directly, as this benchmark takes no argument. It continues with the
    // world of the save benchmark if that one is still held.
    WidgetWorld &w = widgetWorld(1);
    QCoro::waitFor(w.coordinator->activate(kWidgetUser));
    Task task = QCoro::waitFor(w.tasks->getTaskById(u"task-2"_s)).value();
    int builds = 0;
    for (auto _ : state) {
        // The bridge's count runs on across benchmarks, so the builds of one iteration are a
        // difference.
        const int before = w.bridge->published;
        for (int i = 0; i < 100; ++i) {
            TaskFields f = task.fields();
            // Numbers repeat in each iteration, but neighbouring saves still differ, since 99 is
            // followed by 0.
            f.title = u"کار "_s + QString::number(i);
            task = waitValue(w.tasks->updateTask(Task(std::move(f))));
            const quint64 heard = w.timers->startedCount();
            // Gives the watches a chance to restart the debounce before the fake clock moves. The
            // wait ends at the first new timer, or after 5 ms of real time if none starts.
            QDeadlineTimer turns(5);
            while (!turns.hasExpired() && w.timers->startedCount() == heard)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            // Moves the fake clock only, so the 100 saves span exactly one second of debounce time
            // however long they really take.
            w.timers->advance(std::chrono::milliseconds(10));
        }
        // Lets a debounce still waiting after the last save run out, so that its build counts for
        // this iteration.
        w.timers->advance(std::chrono::seconds(1));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        builds = w.bridge->published - before;
    }
    // Holds the figure of the last iteration, not a sum over the three.
    state.counters["builds"] = builds;
    state.counters["fileBytes"] = double(w.bridge->bytes);
    state.SetLabel("100 saves 10 ms apart, at a year");
}
// Fixed at three, as one iteration already holds 100 saves and up to 5 ms of waiting after each.
BENCHMARK(BM_HundredChangesInASecond)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The map is a function-local static and would otherwise outlive the application object.
    // Clearing it here runs the destructor of the last world while its blocking wait still has an
    // event loop.
    widgetWorlds().clear();
    benchmark::Shutdown();
    return 0;
}
