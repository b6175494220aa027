// The files of the running program in a fresh home: the configured container over a home of its
// own (the store in its documents folder, the other files where the desktop puts them), a start,
// a record saved in each feature through its repository, the notification table and the avatar
// cache written, and the food database copied. Then the whole home is walked: every file the
// program left is its owner's alone (0600) and every folder too (0700).
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/notifications/desktop_notification_facility.h"
#include "features/account/domain/account_avatar_cache.h"
#include "features/books/domain/book_repository.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/medications/domain/medication_repository.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/nutrition/data/local/food_database/food_database.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "support/fake_notification_display.h"
#include "support/file_modes.h"

#include <QDirIterator>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

// The variables the desktop's folders follow: the home, and the base folders that would move
// them elsewhere (unset, so each falls under the home).
const char *const kHomeVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};

// Moves the process to another home for as long as the object lives and puts the old variables
// back at the end. The environment belongs to the whole process, so later tests in the same run
// depend on that restoring.
class HomeScope {
public:
    explicit HomeScope(const QString &home)
    {
        // Set and unset are kept apart: a variable that was set but empty is stored as an empty
        // value and set again later, while one that was unset is stored as nullopt and stays
        // unset.
        for (const char *name : kHomeVariables)
            _previous.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        for (const char *name : kHomeVariables)
            qunsetenv(name);
        qputenv("HOME", QFile::encodeName(home));
    }
    ~HomeScope()
    {
        for (const auto &[name, value] : _previous) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    // A copy would restore the environment a second time, possibly while the other object still
    // needs the new home.
    HomeScope(const HomeScope &) = delete;
    HomeScope &operator=(const HomeScope &) = delete;

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> _previous;
};

// The members set the umask, create the home and switch the variables before the constructor body
// runs. ProgramFixture's own members come earlier still, so its `dir` lies outside the home that
// is walked; the store is therefore moved through `storeFolder`.
class PrivateFilesInTheProgramTest : public testing::ProgramFixture {
protected:
    PrivateFilesInTheProgramTest()
    {
        // Read here because HOME already names the temporary folder, and early enough because
        // ProgramFixture::SetUp opens the store in `storeFolder`.
        storeFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Checked before the program starts. With a documents folder elsewhere, the store would be
        // written outside the temporary home and the walk would not see its files.
        ASSERT_TRUE(storeFolder.startsWith(home.path())) << storeFolder.toStdString();
        ProgramFixture::SetUp();
        // The same id as the fixture's session. It is made the active account before a record is
        // saved.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }

    // The paths under the home, with their modes, that are not the owner's alone.
    QStringList widerThanTheOwner() const
    {
        QStringList found;
        // Hidden entries are included because the desktop's default folders, such as .local and
        // .config, start with a dot. The iterator lists what lies under the home but not the home
        // folder itself.
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // A link is left out because its information follows it to the target, whose mode may
            // belong to a file outside the home.
            if (info.isSymLink())
                continue;
            const int mode = testing::modeOf(path);
            // The match is exact, so a narrower mode such as 0400 would be listed as well. Under
            // the umask of 022 a file created with 0666 ends as 0644 and a folder created with
            // 0777 as 0755; such a file appears in the list as its path followed by "(644)".
            const int wanted = info.isDir() ? 0700 : 0600;
            if (mode != wanted)
                found.append(u"%1 (%2)"_s.arg(path.mid(home.path().size()), QString::number(mode, 8)));
        }
        return found;
    }

    void saveARecordInEachFeature();

    // A umask that would leave group and others reading, so a file that trusts it shows.
    testing::UmaskScope umask{022};
    // Must stay ahead of `homeScope`, which takes its path. Destruction runs the other way, so the
    // variables are restored before the folder is removed.
    QTemporaryDir home;
    HomeScope homeScope{home.path()};
};

// Each record goes through the repository the program itself registered, so the files come from
// the real storage path. Where a save returns a task it is waited for; notes and goals are created
// by direct calls. A new feature that stores data needs a record here to be covered by the walk.
void PrivateFilesInTheProgramTest::saveARecordInEachFeature()
{
    // One fixed time for all the records, so the test does not depend on the day it runs.
    const DateTime now = DateTime::local(2025, 6, 15, 9, 0);

    TaskFields task;
    task.id = u"t1"_s;
    task.title = u"گزارش"_s;
    task.scheduledAt = now;
    task.createdAt = task.updatedAt = now;
    testing::waitFor(container.get<TaskRepository>()->createTask(Task(task)));

    NoteFields note;
    note.id = u"n1"_s;
    note.title = u"یادداشت"_s;
    note.content = u"متن"_s;
    note.createdAt = note.updatedAt = now;
    container.get<NoteRepository>()->create(Note(note));

    GoalFields goal;
    goal.id = u"g1"_s;
    goal.title = u"هدف"_s;
    goal.createdAt = goal.updatedAt = now;
    container.get<GoalRepository>()->create(Goal::create(goal));

    HabitFields habit;
    habit.id = u"h1"_s;
    habit.title = u"کتاب"_s;
    habit.createdAt = habit.updatedAt = now;
    testing::waitFor(container.get<HabitRepository>()->createHabit(Habit(habit)));

    CalendarEventFields event;
    event.id = u"e1"_s;
    event.title = u"جلسه"_s;
    event.start = now;
    event.end = now + std::chrono::hours(1);
    event.createdAt = event.updatedAt = now;
    testing::waitFor(container.get<CalendarRepository>()->saveEvent(CalendarEvent(std::move(event))));

    // The user id is the account activated in SetUp. The date is the bare day, while the time of
    // submission is 09:00 on it.
    testing::waitFor(container.get<EnergyRepository>()->saveCheckIn(MorningCheckIn{.id = u"m1"_s,
                                                                                   .userId = u"u1"_s,
                                                                                   .date = DateTime::local(2025, 6, 15),
                                                                                   .sleepMinutes = 420,
                                                                                   .sleepQuality = 4,
                                                                                   .moodScore = 7,
                                                                                   .energyScore = 6,
                                                                                   .stressScore = 3,
                                                                                   .submittedAt = now}));
    testing::waitFor(container.get<WaterRepository>()->saveIntake(WaterIntake{u"w1"_s, 250, now}));
    testing::waitFor(
        container.get<WeightRepository>()->saveEntry(WeightEntry{.id = u"kg1"_s, .weightKg = 62, .recordedAt = now}));
    testing::waitFor(container.get<NutritionRepository>()->saveEntry(
        FoodEntry{.id = u"f1"_s, .name = u"نان"_s, .calories = 120, .consumedAt = now}));

    FitnessActivity activity;
    activity.id = u"a1"_s;
    activity.userId = u"u1"_s;
    activity.type = FitnessActivityType::walking;
    activity.startedAt = now;
    activity.duration = std::chrono::minutes(30);
    testing::waitFor(container.get<FitnessRepository>()->saveActivity(activity));

    BudgetTransaction spent;
    spent.id = u"bt1"_s;
    spent.title = u"خرید"_s;
    spent.amount = 50000;
    spent.accountId = u"cash"_s;
    spent.occurredAt = spent.createdAt = now;
    testing::waitFor(container.get<BudgetRepository>()->saveTransaction(spent));

    Trip trip;
    trip.id = u"trip1"_s;
    trip.title = u"شیراز"_s;
    trip.destination = u"شیراز"_s;
    trip.startDate = DateTime::local(2025, 7, 1);
    trip.endDate = DateTime::local(2025, 7, 4);
    trip.createdAt = now;
    testing::waitFor(container.get<TravelRepository>()->saveTrip(trip));

    CycleDayLog::Fields day;
    day.id = u"d1"_s;
    day.userId = u"u1"_s;
    day.date = DateTime::local(2025, 6, 15);
    day.observations.note = u"خوب"_s;
    day.createdAt = day.updatedAt = now;
    testing::waitFor(container.get<CycleRepository>()->saveDayLog(CycleDayLog(day)));

    Book book;
    book.id = u"b1"_s;
    book.title = u"سووشون"_s;
    book.addedAt = now;
    testing::waitFor(container.get<BookRepository>()->saveBook(book));

    MedicationPlan plan;
    plan.medication.id = u"med1"_s;
    plan.medication.name = u"ویتامین"_s;
    plan.medication.createdAt = plan.medication.updatedAt = now;
    // The schedule names its medication by id, which has to equal the `med1` given above.
    plan.schedule = MedicationSchedule({.id = u"s1"_s, .medicationId = u"med1"_s, .startDate = now});
    testing::waitFor(container.get<MedicationRepository>()->savePlan(plan));

    EducationCourse course;
    course.id = u"c1"_s;
    course.title = u"ریاضی"_s;
    course.createdAt = course.updatedAt = now;
    testing::waitFor(container.get<EducationRepository>()->createCourse(course));
    // Turns the loop so that work the saves left queued can run before the caller looks at the
    // files.
    runLoop(20);
}

TEST_F(PrivateFilesInTheProgramTest, AStartAndASaveInEachFeature_LeaveOnlyTheOwnersFilesAndFolders)
{
    saveARecordInEachFeature();

    // The notification table beside them, written whole and then extended by its log.
    DesktopNotificationFacility notifications(std::make_shared<testing::FakeNotificationDisplay>(), clock, timers);
    // The container was given a fake notification facility, so a real one is built here to get its
    // table onto the disk. Only the display beneath it is fake.
    ASSERT_TRUE(testing::waitFor(notifications.initialize({}, {})));
    // Two notifications are needed, as the first causes the whole table to be written and the
    // second adds to its log. They are set one and two hours ahead of the fake clock, so both are
    // still pending.
    for (int id = 1; id <= 2; ++id)
        testing::waitFor(notifications.zonedSchedule(PlatformNotification{.id = id, .title = u"یادآوری"_s},
                                                     clock->now() + std::chrono::hours(id)));
    // The bytes are no real picture; what counts is that a file appears and which mode it has.
    testing::waitFor(container.get<AccountAvatarCache>()->write(u"u1"_s, QByteArray("picture")));
    testing::waitFor(container.get<FoodDatabase>()->open());

    // Lists the files first to prove that there is something to judge. An empty home would have no
    // path open to others, and the check at the end would then pass without having tested
    // anything.
    const QStringList written = [&] {
        QStringList all;
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            all.append(it.next());
        return all;
    }();
    // The store, the notification table, the avatar and the food database at least.
    ASSERT_GE(written.size(), 4) << written.join(u'\n').toStdString();

    // Taken last, after all the writing above, so that folders created along the way are judged
    // together with the files in them.
    const QStringList wider = widerThanTheOwner();
    EXPECT_TRUE(wider.isEmpty()) << "open to others:\n" << wider.join(u'\n').toStdString();
}

} // namespace
} // namespace vevuvi
