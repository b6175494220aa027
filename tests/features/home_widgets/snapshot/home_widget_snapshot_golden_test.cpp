// The whole widget document, built through the feature's registration over the features'
// repositories on a seeded store, compared as text with the golden files. The day is Berlin's
// 30 March 2025, 23 hours long: a task 30 minutes after its midnight is tomorrow's.
// On a mismatch the document is written beside the test as <name>.actual.json.
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/uuid_service.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"
#include "features/home_widgets/snapshot/home_widgets_refresh_registration.h"
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"
#include "features/medications/data/repositories/medication_repository_impl.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/repositories/travel_repository_impl.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "support/store_scope_fixture.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// 30 March 2025 in Berlin: the clocks go forward at 02:00, so the day has 23 hours.
const DateTime kGoldenNow = DateTime::local(2025, 3, 30, 10);
// A fixed UTC instant well before the golden day, used for the created and updated times so that
// seeded rows do not vary between runs.
const DateTime kGoldenCreated = DateTime::utc(2025, 1, 5, 8);

// Builds a local time in March 2025, so the result depends on the zone the test runs in. In Berlin
// goldenAt(31, 0) comes 23 hours after goldenAt(30, 0), and goldenAt(31, 0, 30) comes 23 and a
// half hours after it.
DateTime goldenAt(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 3, day, hour, minute);
}

// An in-memory feature list. It returns just the ids in enabled, so a feature that is switched off
// is absent from the answer and not present with enabled set to false.
class GoldenFeatures final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        QList<AppFeature> features;
        for (const QString &id : enabled)
            features.append(AppFeature{.id = id, .enabled = true});
        co_return features;
    }
    // Hands the argument back and stores nothing, so an update does not change what getFeatures()
    // returns.
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { return getFeatures(); }
    // Set by build() for each case. The container holds the same object, so a change made after
    // registration is still seen.
    QStringList enabled;
};

// Either time may be empty, which lets the seed cover a task that is only scheduled, one that is
// only due and one with neither.
Task goldenTask(const QString &id, const QString &title, TaskStatus status, std::optional<DateTime> scheduledAt,
                std::optional<DateTime> dueAt, double order)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = status;
    f.scheduledAt = scheduledAt;
    f.dueAt = dueAt;
    // Only a completed task gets a completion time. It is fixed at 09:30 on the golden day, half
    // an hour before the golden now, so it lies in the past.
    if (status == TaskStatus::completed)
        f.completedAt = goldenAt(30, 9, 30);
    f.createdAt = kGoldenCreated;
    f.updatedAt = kGoldenCreated;
    f.kanbanOrder = order;
    return Task(std::move(f));
}

Habit goldenHabit(const QString &id, const QString &title, double target)
{
    HabitFields f;
    f.id = id;
    f.title = title;
    f.targetValue = target;
    f.createdAt = kGoldenCreated;
    f.updatedAt = kGoldenCreated;
    return Habit(std::move(f));
}

// Makes a finished session of one round whose planned, actual and completed durations all agree
// and whose end is the start plus the minutes. A start of 07:00 with 50 minutes ends at 07:50.
FocusSession goldenFocus(const QString &id, const DateTime &start, int minutes)
{
    FocusSession s;
    s.id = id;
    s.startedAt = start;
    s.phaseStartedAt = start;
    s.plannedDuration = std::chrono::minutes(minutes);
    s.totalRounds = 1;
    s.actualDuration = std::chrono::minutes(minutes);
    s.completedFocusDuration = std::chrono::minutes(minutes);
    s.status = FocusSessionStatus::completed;
    s.currentPhase = FocusTimerPhase::completed;
    s.endedAt = start.add(std::chrono::minutes(minutes));
    return s;
}

// One document to build. The name serves both as the stem of the golden file and as the suffix of
// the test name, so it must be unique and hold only letters, digits and underscores.
struct GoldenCase {
    const char *name;
    QStringList enabled;
    // A device setting held apart from the enabled list: medications can be an enabled feature and
    // still be hidden on this device.
    bool showMedications;
};

// The ids of the enabled features, not the order of the sections. Focus stands before calendar
// here, while the builder's own test expects the calendar section first.
const QStringList kGoldenCore{u"tasks"_s, u"habits"_s, u"focus"_s, u"calendar"_s, u"goals"_s, u"notes"_s};
// Nutrition is enabled although no food log is registered, so the document also covers a feature
// section whose source is absent.
const QStringList kGoldenFeatures{u"water"_s, u"weight"_s, u"nutrition"_s, u"medications"_s,
                                  u"books"_s, u"travel"_s, u"budget"_s};

// Builds the repositories over one store, seeds them and registers them, all in the constructor. A
// test body then only has to pick the features and build the document.
class HomeWidgetSnapshotGoldenTest : public testing::StoreScopeFixture,
                                     public ::testing::WithParamInterface<GoldenCase> {
protected:
    HomeWidgetSnapshotGoldenTest()
    {
        // Comes first because the repositories below take the database and the clock of the base
        // fixture.
        initialize();
        // Holds the clock still. If it moved on with each reading, the times in the document would
        // depend on how often the clock was read, and the text could not match a fixed file.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(kGoldenNow);
        const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
        tasks =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        habits =
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
        // The list of external calendars is empty, so the events come from the local store alone.
        calendar =
            std::make_shared<CalendarRepositoryImpl>(std::make_shared<VorrelCalendarLocalDataSource>(database),
                                                     std::vector<std::shared_ptr<ExternalCalendarPort>>{}, clock);
        focus =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock);
        // Built before the goals because their repository takes it as a dependency.
        const auto revisions =
            std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(database));
        goals = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(database),
                                                     std::make_shared<DisabledGoalRemoteDataSource>(), revisions,
                                                     DefaultUuidService::shared(), clock);
        notes = std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                     std::make_shared<DisabledNoteRemoteDataSource>());
        water =
            std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database), dispatcher);
        weight =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher);
        books = std::make_shared<BookRepositoryImpl>(std::make_shared<VorrelBookLocalDataSource>(database));
        travel = std::make_shared<TravelRepositoryImpl>(std::make_shared<VorrelTravelLocalDataSource>(database));
        budget = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        medications = std::make_shared<MedicationRepositoryImpl>(
            std::make_shared<VorrelMedicationLocalDataSource>(database), clock, dispatcher);
        // Runs after every repository exists, since it writes through them. The container is given
        // the same instances afterwards, so the builder reads what was written here.
        seed();

        // Each object is registered under its interface type, which is the key it is looked up by.
        // Registering under the concrete type would leave a lookup by interface without an entry.
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<FeatureRepository>(features);
        container.registerSingleton<TaskRepository>(tasks);
        container.registerSingleton<HabitRepository>(habits);
        container.registerSingleton<CalendarRepository>(calendar);
        container.registerSingleton<FocusRepository>(focus);
        container.registerSingleton<GoalRepository>(goals);
        container.registerSingleton<NoteRepository>(notes);
        container.registerSingleton<WaterRepository>(water);
        container.registerSingleton<WeightRepository>(weight);
        container.registerSingleton<BookRepository>(books);
        container.registerSingleton<TravelRepository>(travel);
        container.registerSingleton<BudgetRepository>(budget);
        container.registerSingleton<MedicationRepository>(medications);
        // No food log is registered: the nutrition section cannot be read.
        registerHomeWidgetsWithSnapshot(container);
    }
    // Lets go of the container's references in the destructor body, while the repositories and the
    // base fixture's store still exist. Members and the base part are destroyed only after this
    // body has run.
    ~HomeWidgetSnapshotGoldenTest() override { container.reset(); }

    // Picks values that sit on the edges of the rules: midnight bounds, the habit tolerance, a
    // budget of zero, a blank title. Changing one of them changes the document, so the golden
    // files must change with it. No medication is seeded.
    void seed()
    {
        // Today's: done, open with a due time, an archived one (left out everywhere) and one
        // half an hour after the next midnight (tomorrow's, 23 hours after today's start).
        for (const Task &task : {
                 // t1 is scheduled and done, t2 has only a due time at 18:00, and t5 has neither
                 // time and sits in the inbox. The last argument is the kanban order, rising from
                 // 1 to 5 in the order listed.
                 goldenTask(u"t1"_s, u"خرید نان"_s, TaskStatus::completed, goldenAt(30, 9), std::nullopt, 1),
                 goldenTask(u"t2"_s, u"تماس با مادر"_s, TaskStatus::planned, std::nullopt, goldenAt(30, 18), 2),
                 goldenTask(u"t3"_s, u"بایگانی‌شده"_s, TaskStatus::archived, goldenAt(30, 11), std::nullopt,
                            3),
                 goldenTask(u"t4"_s, u"پس از نیمه‌شب"_s, TaskStatus::planned, goldenAt(31, 0, 30),
                            std::nullopt, 4),
                 goldenTask(u"t5"_s, u"بی‌زمان"_s, TaskStatus::inbox, std::nullopt, std::nullopt, 5),
             }) {
            testing::waitFor(tasks->createTask(task));
        }
        // Within 1e-9 of the target counts as done; 0.99 of 1 does not.
        testing::waitFor(habits->createHabit(goldenHabit(u"h1"_s, u"آب"_s, 1)));
        testing::waitFor(habits->createHabit(goldenHabit(u"h2"_s, u"مطالعه"_s, 1)));
        // Falls short of the target 1 by 0.0000000005, which is half of the tolerance of
        // 0.000000001, so h1 counts as done.
        testing::waitFor(habits->saveCompletion(HabitCompletion{.id = u"c1"_s,
                                                                .habitId = u"h1"_s,
                                                                .date = goldenAt(30, 8),
                                                                .value = 0.9999999995,
                                                                .createdAt = kGoldenNow}));
        // Falls short by 0.01, far beyond the tolerance. With h1 done and h2 not, one of the two
        // habits is completed.
        testing::waitFor(habits->saveCompletion(HabitCompletion{
            .id = u"c2"_s, .habitId = u"h2"_s, .date = goldenAt(30, 8), .value = 0.99, .createdAt = kGoldenNow}));

        // Starts at 11:00, an hour after the golden now, so it is still ahead when the document is
        // built.
        testing::waitFor(calendar->saveEvent(CalendarEvent({.id = u"e1"_s,
                                                            .title = u"جلسهٔ تیم"_s,
                                                            .start = goldenAt(30, 11),
                                                            .end = goldenAt(30, 12),
                                                            .createdAt = kGoldenCreated,
                                                            .updatedAt = kGoldenCreated})));
        // On the same day and also still ahead, so its cancelled status is what sets it apart from
        // the first event.
        testing::waitFor(calendar->saveEvent(CalendarEvent({.id = u"e2"_s,
                                                            .title = u"لغوشده"_s,
                                                            .start = goldenAt(30, 14),
                                                            .end = goldenAt(30, 15),
                                                            .status = CalendarEventStatus::cancelled,
                                                            .createdAt = kGoldenCreated,
                                                            .updatedAt = kGoldenCreated})));

        // 90 minutes of the 120-minute target.
        testing::waitFor(focus->saveSession(goldenFocus(u"f1"_s, goldenAt(30, 7), 50)));
        // 50 and 40 minutes add up to the 90. The sessions end at 07:50 and 08:40, both before the
        // golden now of 10:00.
        testing::waitFor(focus->saveSession(goldenFocus(u"f2"_s, goldenAt(30, 8), 40)));

        GoalFields goal;
        goal.id = u"g1"_s;
        goal.title = u"دویدن ۵۰ کیلومتر"_s;
        goal.type = GoalType::numeric;
        goal.startValue = 0;
        // 20 on the way from 0 to 50 is 40 percent of the goal.
        goal.currentValue = 20;
        goal.targetValue = 50;
        goal.startDate = goldenAt(1, 0);
        // Counted from 31 March, after the clocks have changed, so 720 hours are exactly 30 local
        // days and end at midnight on 30 April. Counted from midnight on 30 March, the same hours
        // would end at 01:00 on 29 April.
        goal.targetDate = goldenAt(31, 0).add(std::chrono::hours(24 * 30));
        goal.createdAt = kGoldenCreated;
        goal.updatedAt = kGoldenCreated;
        goals->create(Goal::create(std::move(goal)));

        NoteFields note;
        note.id = u"n1"_s;
        // Not empty but made of blanks only, so a plain check for an empty title would let it
        // through. The content is Persian for a text that does not appear in the file.
        note.title = u"   "_s;
        note.content = u"متنی که در پرونده نمی‌آید"_s;
        note.isPinned = true;
        note.createdAt = kGoldenCreated;
        note.updatedAt = kGoldenCreated;
        notes->create(Note(std::move(note)));

        testing::waitFor(water->saveIntake(WaterIntake{.id = u"w1"_s, .amountMl = 500, .consumedAt = goldenAt(30, 9)}));
        // The only weight is ten days old: no weekly change.
        testing::waitFor(weight->saveEntry(WeightEntry{.id = u"k1"_s, .weightKg = 72, .recordedAt = goldenAt(20, 7)}));

        // Page 50 of 200 puts the book at 25 percent.
        testing::waitFor(books->saveBook(Book{.id = u"b1"_s,
                                              .title = u"بوف کور"_s,
                                              .authors = {u"صادق هدایت"_s},
                                              .status = BookStatus::reading,
                                              .totalPages = 200,
                                              .currentPage = 50,
                                              .addedAt = kGoldenCreated}));
        // A trip without a packing list: no readiness.
        testing::waitFor(travel->saveTrip(Trip{.id = u"trip1"_s,
                                               .title = u"سفر شیراز"_s,
                                               .destination = u"شیراز"_s,
                                               .startDate = goldenAt(31, 0).add(std::chrono::hours(24 * 5)),
                                               .endDate = goldenAt(31, 0).add(std::chrono::hours(24 * 9)),
                                               .status = TripStatus::confirmed,
                                               .createdAt = kGoldenCreated}));
        // A budget of 0: no rate, and the remaining amount is minus the spending. An expense at
        // today's midnight is today's, one at the next midnight is not; a transfer is neither.
        testing::waitFor(budget->saveMonthlyBudget(MonthlyBudget{.id = u"m1"_s,
                                                                 .month = MonthlyBudget::normalizeMonth(kGoldenNow),
                                                                 .amount = 0,
                                                                 .createdAt = kGoldenCreated}));
        // Only a transfer gets a target account. Expenses leave it empty, and all the transactions
        // share the title and the source account, so they differ in id, type, amount and time.
        const auto transaction = [](const QString &id, BudgetTransactionType type, qint64 amount, const DateTime &at) {
            return BudgetTransaction{
                .id = id,
                .type = type,
                .title = u"خرید"_s,
                .amount = amount,
                .accountId = u"a1"_s,
                .toAccountId = type == BudgetTransactionType::transfer ? std::optional<QString>(u"a2"_s) : std::nullopt,
                .occurredAt = at,
                .createdAt = kGoldenCreated};
        };
        // Lies exactly on the first instant of the day, so the lower bound of today has to be
        // inclusive for it to count.
        testing::waitFor(
            budget->saveTransaction(transaction(u"x1"_s, BudgetTransactionType::expense, 150000, goldenAt(30, 0))));
        // Exactly 23 hours after the first expense. A day taken as 24 hours would end at 01:00 on
        // 31 March and wrongly count these 20000 as today's. The date is still in March, the month
        // of the budget.
        testing::waitFor(
            budget->saveTransaction(transaction(u"x2"_s, BudgetTransactionType::expense, 20000, goldenAt(31, 0))));
        // Lies well inside today, so its type and not its time is what keeps the 90000 out of the
        // spending.
        testing::waitFor(
            budget->saveTransaction(transaction(u"x3"_s, BudgetTransactionType::transfer, 90000, goldenAt(30, 9))));
    }

    // Applies the switches of the case before asking the container for the builder, then returns
    // the document as JSON text. The data was already seeded by the constructor.
    QString build(const GoldenCase &c)
    {
        features->enabled = c.enabled;
        // Waited for, so that the setting is stored before the build can read it.
        testing::waitFor(container.get<HomeWidgetDeviceSettings>()->setShowMedications(c.showMedications));
        const std::shared_ptr<HomeWidgetSnapshotBuilder> builder = container.get<HomeWidgetSnapshotBuilder>();
        const HomeWidgetSnapshot snapshot = testing::waitFor(builder->build(u"user-1"_s));
        return snapshot.toJsonText();
    }

    // Created with the member itself, so it is there before the constructor body registers it.
    std::shared_ptr<GoldenFeatures> features = std::make_shared<GoldenFeatures>();
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<HabitRepositoryImpl> habits;
    std::shared_ptr<CalendarRepositoryImpl> calendar;
    std::shared_ptr<FocusRepositoryImpl> focus;
    std::shared_ptr<GoalRepositoryImpl> goals;
    std::shared_ptr<NoteRepositoryImpl> notes;
    std::shared_ptr<WaterRepositoryImpl> water;
    std::shared_ptr<WeightRepositoryImpl> weight;
    std::shared_ptr<BookRepositoryImpl> books;
    std::shared_ptr<TravelRepositoryImpl> travel;
    std::shared_ptr<BudgetRepositoryImpl> budget;
    std::shared_ptr<MedicationRepositoryImpl> medications;
    // Declared last, so it is the first of these members to be destroyed, although the destructor
    // has already emptied it by then.
    ServiceLocator container;
};

TEST_P(HomeWidgetSnapshotGoldenTest, TheDocumentMatchesItsGoldenFile)
{
    const GoldenCase &c = GetParam();
    const QString actual = build(c);
    const QString name = QString::fromLatin1(c.name);
    // The directory comes from a macro that must expand to a string literal, as QStringLiteral
    // accepts nothing else.
    QFile golden(QStringLiteral(HOME_WIDGETS_GOLDEN_DIR) + u'/' + name + u".json"_s);
    // Stops the test here if the file cannot be opened, so no actual document is written in that
    // case. A new case needs a golden file, even an empty one, before its output can be collected.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // Trimmed so that a line break at the end of the golden file does not count as a difference.
    // The built text is compared as it is.
    const QString expected = QString::fromUtf8(golden.readAll()).trimmed();
    if (actual != expected) {
        // Goes to the working directory of the test run, not to the golden directory, so a
        // mismatch does not overwrite the expected text. If it cannot be opened the comparison
        // below still reports the failure.
        QFile written(QDir::current().filePath(name + u".actual.json"_s));
        if (written.open(QIODevice::WriteOnly))
            written.write(actual.toUtf8() + '\n');
    }
    // Compared as std::string so that a failure prints readable text with the differing lines.
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

// The last two cases differ only in showMedications, so a difference between their documents comes
// from that setting. In tasks_off the calendar, goals and notes are switched off too, leaving
// habits and focus. Each case runs on a fixture object of its own, so the switches of one do not
// reach the next.
INSTANTIATE_TEST_SUITE_P(Documents, HomeWidgetSnapshotGoldenTest,
                         ::testing::Values(GoldenCase{"core_only", kGoldenCore, false},
                                           GoldenCase{"tasks_off", QStringList{u"habits"_s, u"focus"_s}, false},
                                           GoldenCase{"features", kGoldenCore + kGoldenFeatures, true},
                                           GoldenCase{"features_medications_hidden", kGoldenCore + kGoldenFeatures,
                                                      false}),
                         [](const ::testing::TestParamInfo<GoldenCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
