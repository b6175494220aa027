// The start a user waits for, with a year of one person's data: a store folder seeded through
// the repositories (10k tasks, 200 habits with a year of completions, 5,000 notes, 200 goals, 3,000 water intakes,
// 365 weigh-ins), then fresh processes of
// the configured program (seeded test secure storage holding the store key and the session, offscreen, no window
// manager) timed from main to the first painted frame of the main shell, each against a process that only opens the
// same boxes with the engine (the floor) and one that only shows a bare Qt Widgets window (the toolkit's floor). Five
// runs of each on the first starts of the folder, then again after 40 more starts of the program on the same folder
// (each of those on until the sync activation's reconcile after the first frame has ended);
// CPU and wall time, peak resident memory, min/median/max, and the split the program marks: container, session, ready
// root, first paint. Run: QT_QPA_PLATFORM=offscreen build/bench/startup_bench [folder]   (the folder is seeded once and
// kept; `startup_bench program|settle|floor|bare|content <folder>` runs one process by hand; `content` runs
// on to the frame that paints Today's habit and task rows, marked "content-frame"). `startup_bench actions-runs
// <folder>` (a folder seeded by a run) times a habit tick, a task tick, a water add on Today and opening the notes
// list in five fresh processes of the program, each tap to the program's own mark of its answer and to the program
// being quiet again; `startup_bench water-taps <folder>` runs one process that adds water ten times on Today and
// ten times on the water page (to profile).
#include "app/bootstrap/start_app.h"
#include "app/bootstrap/startup_marks.h"
#include "app/bootstrap/vevuvi_application.h"
#include "app/config/app_config.h"
#include "app/root/deep_link_source.h"
#include "app/root/shell_scope.h"
#include "app/state/app_bloc.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "composition/configure_dependencies.h"
#include "composition/register_pages.h"
#include "composition/shell_platform.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/security/stored_token_session.h"
#include "core/security/token_manager.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/sync/sync_manager.h"
#include "features/auth/data/auth_session_store.h"
#include "features/auth/domain/auth_repository.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_action_section.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/onboarding/domain/entities/onboarding_profile.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/water/ui/pages/water_tracker_page.h"
#include "features/weight/domain/weight_repository.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

extern char **environ;

namespace {

constexpr int kTasks = 10'000;
constexpr int kHabits = 200;
constexpr int kCompletionDays = 365;
constexpr int kNotes = 5'000;
constexpr int kGoals = 200;
constexpr int kIntakes = 3'000;
constexpr int kWeighIns = 365;
constexpr int kRuns = 5;
// The starts between the two measured rounds.
constexpr int kLaterStarts = 40;
constexpr std::uint32_t kSeed = 20240320;

AppConfig config()
{
    return AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1:9"_s, u"api.vevuvi.example"_s);
}

QString secretsFile(const QString &folder)
{
    return folder + u"/secure-storage.json"_s;
}

// The platform of the program with test secure storage and the store in `folder`.
ShellPlatform platformIn(const QString &folder, std::shared_ptr<testing::FakeSecureStorage> storage)
{
    ShellPlatform platform = ShellPlatform::system();
    platform.secureStorage = std::move(storage);
    auto engine = std::make_shared<boxstore::VorrelImpl>();
    platform.vorrel = engine;
    platform.initializeEngine = [engine, folder](const QString &name) { engine->init(folder + u'/' + name); };
    return platform;
}

std::shared_ptr<testing::FakeSecureStorage> loadSecrets(const QString &folder)
{
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    QFile file(secretsFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no seeded secure storage in %s", qPrintable(folder));
    const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        storage->entries.insert(it.key(), it.value().toString());
    return storage;
}

AuthSession seededSession()
{
    AuthSession session;
    session.id = u"session-bench"_s;
    session.user.id = u"bench-user"_s;
    session.user.profileCompleted = true;
    session.user.accountStatus = AccountStatus::active;
    session.createdAt = DateTime::now();
    session.expiresAt = DateTime::now().add(std::chrono::hours(24 * 365));
    return session;
}

QString words(std::mt19937 &rng, int count)
{
    static const QStringList pool{u"خرید"_s,  u"نان"_s,  u"شیر"_s,    u"جلسه"_s, u"گزارش"_s,
                                  u"تمرین"_s, u"کتاب"_s, u"پروژه"_s,  u"تماس"_s, u"مادر"_s,
                                  u"ورزش"_s,  u"صبح"_s,  u"برنامه"_s, u"هفته"_s, u"پرداخت"_s};
    QString text;
    for (int i = 0; i < count; ++i)
        text += (i ? u" "_s : QString()) + pool.at(int(rng() % pool.size()));
    return text;
}

// The rest of a year: habits done on most days, notes written along the year, goals with a few
// milestones each, water drunk through each day and a weigh-in every morning, all through their
// repositories.
void seedOtherFeatures(ServiceLocator &container, std::mt19937 &rng, const DateTime &start)
{
    const auto habits = container.get<HabitRepository>();
    for (int h = 0; h < kHabits; ++h) {
        HabitFields f;
        f.id = DefaultUuidService::shared()->generateSortable();
        f.title = words(rng, 2);
        f.createdAt = start;
        f.updatedAt = start;
        f.isArchived = h % 10 == 9;
        const Habit habit = testing::waitFor(habits->createHabit(Habit(std::move(f))));
        for (int day = 0; day < kCompletionDays; ++day) {
            if (rng() % 10 < 2)
                continue;
            HabitCompletion done;
            done.id = DefaultUuidService::shared()->generateSortable();
            done.habitId = habit.id();
            done.date = start.add(std::chrono::hours(24 * day + 9));
            done.createdAt = done.date;
            testing::waitFor(habits->saveCompletion(done));
        }
    }
    const auto notes = container.get<NoteRepository>();
    for (int n = 0; n < kNotes; ++n) {
        NoteFields f;
        f.id = DefaultUuidService::shared()->generateSortable();
        f.title = words(rng, 3);
        f.content = words(rng, 40 + int(rng() % 80));
        f.isPinned = n % 250 == 0;
        f.isArchived = n % 7 == 0;
        f.createdAt = start.add(std::chrono::minutes(n * 105));
        f.updatedAt = f.createdAt;
        notes->create(Note(std::move(f)));
    }
    const auto goals = container.get<GoalRepository>();
    for (int g = 0; g < kGoals; ++g) {
        GoalFields f;
        f.id = DefaultUuidService::shared()->generateSortable();
        f.title = words(rng, 3);
        f.description = words(rng, 12);
        f.status = g % 4 == 3 ? GoalStatus::completed : GoalStatus::active;
        f.startDate = start.add(std::chrono::hours(24 * (g % 300)));
        f.targetDate = f.startDate->add(std::chrono::hours(24 * 90));
        for (int m = 0; m < 4; ++m) {
            MilestoneFields milestone;
            milestone.id = DefaultUuidService::shared()->generateSortable();
            milestone.title = words(rng, 2);
            milestone.order = m;
            milestone.weight = 0.25;
            f.milestones.append(Milestone(std::move(milestone)));
        }
        f.createdAt = *f.startDate;
        f.updatedAt = f.createdAt;
        goals->create(Goal::create(std::move(f)));
    }
    // Someone who logs water and weight has both switched on.
    const auto features = container.get<FeatureRepository>();
    for (AppFeature feature : testing::waitFor(features->getFeatures())) {
        if (feature.id == u"water"_s || feature.id == u"weight"_s) {
            feature.enabled = true;
            testing::waitFor(features->updateFeature(std::move(feature)));
        }
    }
    const auto water = container.get<WaterRepository>();
    const auto spacing = std::chrono::minutes(365 * 24 * 60 / kIntakes);
    for (int i = 0; i < kIntakes; ++i) {
        WaterIntake intake{.id = DefaultUuidService::shared()->generateSortable(),
                           .amountMl = double(150 + 50 * int(rng() % 6)),
                           .consumedAt = start.add(spacing * i),
                           .source = HealthRecordSource::manual};
        testing::waitFor(water->saveIntake(std::move(intake)));
    }
    const auto weight = container.get<WeightRepository>();
    for (int day = 0; day < kWeighIns; ++day) {
        WeightEntry entry{.id = DefaultUuidService::shared()->generateSortable(),
                          .weightKg = 70 + double(rng() % 40) / 10,
                          .recordedAt = start.add(std::chrono::hours(24 * day + 7)),
                          .source = HealthRecordSource::manual,
                          .note = std::nullopt};
        testing::waitFor(weight->saveEntry(std::move(entry)));
    }
}

// A year of tasks through the task repository of the signed-in account: one every 52 minutes,
// those of the last two weeks open, the older ones completed, cancelled or archived.
void seed(const QString &folder)
{
    QDir().mkpath(folder);
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    ServiceLocator &container = serviceLocator();
    testing::waitFor(configureDependencies(config(), container, platformIn(folder, storage)));
    registerApplicationPages(container);
    const AuthSession session = seededSession();
    StoredTokenSession tokens;
    tokens.accessToken = u"bench-access"_s;
    tokens.refreshToken = u"bench-refresh"_s;
    tokens.accessExpiresAt = session.expiresAt;
    tokens.refreshExpiresAt = session.expiresAt.add(std::chrono::hours(1));
    tokens.userId = session.user.id;
    testing::waitFor(container.get<TokenManager>()->saveSession(tokens));
    testing::waitFor(container.get<AuthSessionStore>()->write(session));
    // Restoring the session opens the account's store scope, as the program's start does.
    if (!testing::waitFor(container.get<AuthRepository>()->getCurrentSession()))
        qFatal("the seeded session does not restore");
    // A person with a year of data has long finished the first-run questions.
    OnboardingProfile profile;
    profile.id = DefaultUuidService::shared()->generateSortable();
    profile.userId = session.user.id;
    profile.displayName = u"بنچ"_s;
    profile.createdAt = DateTime::now().subtract(std::chrono::hours(24 * 366));
    profile.updatedAt = profile.createdAt;
    testing::waitFor(container.get<OnboardingRepository>()->complete(profile));
    AppState state;
    state.status = AppStatus::ready;
    state.session = session;
    auto scope = std::make_shared<ShellScope>(container, state);
    scope->provideExisting<AppBloc>(container.get<AppBloc>());
    const std::shared_ptr<TaskRepository> tasks = container.get<TaskRepository>();
    std::mt19937 rng(kSeed);
    const DateTime start = DateTime::now().subtract(std::chrono::hours(24 * 365));
    const DateTime recent = DateTime::now().subtract(std::chrono::hours(24 * 14));
    for (int i = 0; i < kTasks; ++i) {
        TaskFields f;
        f.id = DefaultUuidService::shared()->generateSortable();
        f.title = words(rng, 2 + int(rng() % 4));
        f.description = rng() % 3 == 0 ? words(rng, 6) : QString();
        f.priority = static_cast<TaskPriority>(rng() % 4);
        f.createdAt = start.add(std::chrono::minutes(i * 52));
        f.updatedAt = f.createdAt.add(std::chrono::hours(rng() % 72));
        if (i % 2 == 0)
            f.scheduledAt = f.createdAt.add(std::chrono::hours(rng() % 72));
        // What a person leaves behind: the last two weeks open, the rest mostly done.
        if (f.createdAt.isAfter(recent)) {
            f.status = static_cast<TaskStatus>(rng() % 3);
        } else {
            const unsigned r = rng() % 20;
            f.status = r < 17 ? TaskStatus::completed : (r < 18 ? TaskStatus::cancelled : TaskStatus::archived);
            if (f.status == TaskStatus::completed)
                f.completedAt = f.updatedAt;
        }
        testing::waitFor(tasks->createTask(Task(std::move(f))));
    }
    const QList<Task> all = testing::waitFor(tasks->getTasks());
    seedOtherFeatures(container, rng, start);
    std::printf("seeded %lld listed tasks (of %d) in %s\n", static_cast<long long>(all.size()), kTasks,
                qPrintable(folder));
    scope.reset();
    QJsonObject entries;
    for (auto it = storage->entries.begin(); it != storage->entries.end(); ++it)
        entries.insert(it.key(), it.value());
    QFile file(secretsFile(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(secretsFile(folder)));
    file.write(QJsonDocument(entries).toJson());
}

// The pages a start opens by link: the mode's suffix, the link's destination and the boxes the
// page reads.
struct LinkedPage {
    const char *mode;
    const char *destination;
    const char *route;
    std::vector<const char *> boxes;
};

const std::vector<LinkedPage> &linkedPages()
{
    static const std::vector<LinkedPage> pages{
        {"tasks", "tasks", "/tasks", {"vevuvi_tasks"}},
        {"habits", "habits", "/habits", {"vevuvi_habits", "vevuvi_habit_completions", "vevuvi_habit_streaks"}},
        {"notes", "notes", "/notes", {"vevuvi_notes"}},
        {"goals", "goals", "/goals", {"vevuvi_goals", "vevuvi_goal_revisions"}},
    };
    return pages;
}

const LinkedPage *linkedPage(const std::string &suffix)
{
    for (const LinkedPage &page : linkedPages()) {
        if (suffix == page.mode)
            return &page;
    }
    return nullptr;
}

// The mark a mode's run ends at.
std::string targetOf(const std::string &mode)
{
    const std::string prefix = "program-";
    if (mode.rfind(prefix, 0) == 0) {
        if (const LinkedPage *page = linkedPage(mode.substr(prefix.size())))
            return std::string("first-paint-") + page->route;
    }
    return "first-paint-main";
}

// The start's work after its first frame: the account's sync activation, with its reconcile of
// the records written while nobody watched, joined (or, when done, followed by one more pass).
// Ends the program once it is over, marking "settled".
QCoro::Task<void> settleThenExit()
{
    const std::shared_ptr<SyncManager> sync = serviceLocator().get<SyncManager>();
    const QString account = seededSession().user.id;
    QCoro::Task<bool> activation = sync->activateAccount(account);
    co_await std::move(activation);
    markStartup("settled");
    QCoreApplication::exit(0);
}

// The configured program up to the first painted frame of the main shell, or with the link
// of a page up to the page's first painted frame; with `settle`, on past the first frame until
// the deferred work has finished (at most 60 s).
int runProgram(int argc, char **argv, const QString &folder, const LinkedPage *linked, bool settle = false,
               void (*afterFirstPaint)() = nullptr)
{
    markStartup("main");
    VevuviApplication app(argc, argv);
    const auto storage = loadSecrets(folder);
    ConfigureStep configure = [folder, storage](const AppConfig &built) -> QCoro::Task<void> {
        const AppConfig copy = built;
        co_await configureDependencies(copy, serviceLocator(), platformIn(folder, storage));
        registerApplicationPages(serviceLocator());
    };
    QStringList arguments{u"startup_bench"_s};
    if (linked)
        arguments.append(u"vevuvi://widget/"_s + QString::fromLatin1(linked->destination));
    DeepLinkSource links(arguments, u"startup-bench-%1"_s.arg(::getpid()));
    const std::string target = linked ? std::string("first-paint-") + linked->route : "first-paint-main";
    std::optional<QCoro::Task<void>> settling;
    setStartupMarkListener([target, settle, &settling, afterFirstPaint](const char *name) {
        if (target != name)
            return;
        if (settle)
            QTimer::singleShot(0, qApp, [&settling] { settling.emplace(settleThenExit()); });
        else if (afterFirstPaint)
            QTimer::singleShot(0, qApp, afterFirstPaint);
        else
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    startApp(config(), std::move(configure), &links);
    QTimer::singleShot(60'000, &app, [] { QCoreApplication::exit(3); });
    const int status = app.exec();
    if (settle && !settling)
        std::fprintf(stderr, "the start ended before its deferred work began\n");
    return status;
}

double processCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// Runs the event loop for `ms` of wall time, sleeping while it has nothing to do.
void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the loop until `done` holds or `limitMs` of wall time have passed.
template <typename Done>
bool pumpUntil(Done done, int limitMs)
{
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < limitMs)
        runLoopFor(5);
    return done();
}

// Runs the loop until a 250 ms stretch costs under 2 ms of CPU (at most 20 s): the program's
// answer to the last tap is over.
bool pumpUntilQuiet()
{
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < 20'000) {
        const double before = processCpuMs();
        runLoopFor(250);
        if (processCpuMs() - before < 2.0)
            return true;
    }
    return false;
}

DashboardPage *todayPage()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *page = window->findChild<DashboardPage *>())
            return page;
    }
    return nullptr;
}

DashboardWaterSummary *todayWater()
{
    DashboardPage *page = todayPage();
    return page ? page->findChild<DashboardWaterSummary *>() : nullptr;
}

// Marks "saved-water" when a water intake is written.
boxstore::BoxSubscription markWaterSaves()
{
    return serviceLocator().get<AppDatabase>()->watch(u"vevuvi_water_intakes"_s).listen([](const boxstore::BoxEvent &) {
        markStartup("saved-water");
    });
}

// After the main shell's first paint and its deferred work: `kWaterTaps` water adds on Today,
// then as many on the water page ("/life/water", Today below it), each run until the program is
// quiet again, with the CPU of each from the tap to quiet printed and its span in the monotonic
// clock (`perf record -k CLOCK_MONOTONIC` then `perf report --time a,b`): what a profiler runs to
// see a water save's follow-up work.
constexpr int kWaterTaps = 10;

double monotonicSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void tapWater(const char *where, const std::function<void()> &add)
{
    std::vector<double> spent;
    for (int i = 0; i < kWaterTaps; ++i) {
        const double before = processCpuMs();
        const double from = monotonicSeconds();
        add();
        pumpUntilQuiet();
        spent.push_back(processCpuMs() - before);
        std::fprintf(stderr, "water tap on %s cpu_ms=%.1f monotonic=%.6f,%.6f\n", where, spent.back(), from,
                     monotonicSeconds());
    }
    std::sort(spent.begin(), spent.end());
    std::fprintf(stderr, "water taps on %s=%d cpu_ms min=%.1f median=%.1f max=%.1f (each with its quiet stretch)\n",
                 where, kWaterTaps, spent.front(), spent[spent.size() / 2], spent.back());
}

WaterTrackerPage *waterPage()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *page = window->findChild<WaterTrackerPage *>())
            return page;
    }
    return nullptr;
}

void driveWaterTaps()
{
    const bool shown = pumpUntil([] { return todayWater() != nullptr; }, 30'000);
    if (!shown) {
        std::fprintf(stderr, "Today showed no water card\n");
        QCoreApplication::exit(4);
        return;
    }
    pumpUntilQuiet();
    tapWater("Today", [] { todayWater()->quickAdd(); });
    static std::optional<QCoro::Task<std::any>> opened;
    opened.emplace(serviceLocator().get<NavigationService>()->pushNamed(u"/life/water"_s));
    if (!pumpUntil([] { return waterPage() != nullptr; }, 10'000)) {
        std::fprintf(stderr, "the water page did not open\n");
        QCoreApplication::exit(4);
        return;
    }
    pumpUntilQuiet();
    tapWater("the water page", [] { waterPage()->addWater(250); });
    QCoreApplication::exit(0);
}

// After the main shell's first paint: on until Today lists its habit and task rows, then the
// frame that paints them, marked "content-frame", and the end of the program.
void markContentFrame()
{
    const bool shown = pumpUntil(
        [] {
            DashboardPage *page = todayPage();
            TodayActionSection *actions = page ? page->actionSection() : nullptr;
            return actions && !actions->habitRows().isEmpty() && !actions->taskRows().isEmpty();
        },
        30'000);
    if (!shown) {
        std::fprintf(stderr, "Today showed no habit or task row\n");
        QCoreApplication::exit(4);
        return;
    }
    // The rows asked for a paint: the next turn of the loop draws them.
    QCoreApplication::processEvents();
    markStartup("content-frame");
    QCoreApplication::exit(0);
}

// After the main shell's first paint and the start's deferred work: a habit ticked on Today,
// then a task ticked on Today, then the notes list opened, each marked before the tap
// ("action-…"), at the program's own mark of its answer ("saved-habit", "saved-task",
// "first-paint-/notes") and once the program is quiet again ("quiet-…").
void driveActions()
{
    static std::set<std::string> seen;
    setStartupMarkListener([](const char *name) { seen.insert(name); });
    static boxstore::BoxSubscription water = markWaterSaves();
    const auto marked = [](const char *name) { return [name] { return seen.count(name) > 0; }; };
    TodayActionSection *actions = nullptr;
    const bool shown = pumpUntil(
        [&] {
            DashboardPage *page = todayPage();
            actions = page ? page->actionSection() : nullptr;
            return actions && !actions->habitRows().isEmpty() && !actions->taskRows().isEmpty();
        },
        30'000);
    if (!shown) {
        std::fprintf(stderr, "Today showed no habit or task row\n");
        QCoreApplication::exit(4);
        return;
    }
    if (!pumpUntilQuiet())
        std::fprintf(stderr, "the start's deferred work did not end within 20 s\n");
    const auto tap = [&](const char *action, const char *answer, auto press) {
        markStartup(action);
        press();
        if (!pumpUntil(marked(answer), 10'000))
            std::fprintf(stderr, "no %s mark within 10 s\n", answer);
        pumpUntilQuiet();
        markStartup((std::string("quiet-") + (action + std::strlen("action-"))).c_str());
    };
    tap("action-habit", "saved-habit", [&] { actions->habitRows().first()->tickButton()->click(); });
    tap("action-task", "saved-task", [&] { actions->taskRows().first()->tickButton()->click(); });
    tap("action-water", "saved-water", [] { todayWater()->quickAdd(); });
    const std::shared_ptr<NavigationService> navigation = serviceLocator().get<NavigationService>();
    static std::optional<QCoro::Task<std::any>> notes;
    tap("action-notes", "first-paint-/notes", [&] { notes.emplace(navigation->pushNamed(u"/notes"_s)); });
    navigation->pop();
    pumpUntil([] { return notes->isReady(); }, 5'000);
    QCoreApplication::exit(0);
}

// The engine alone: every box file of the folder opened with the store key, every value read;
// with `only`, just the boxes of those names.
int runFloor(const QString &folder, const std::vector<const char *> &only = {})
{
    markStartup("main");
    const auto storage = loadSecrets(folder);
    const QByteArray key = QByteArray::fromBase64(storage->entries.value(u"database_encryption_key"_s).toLatin1(),
                                                  QByteArray::Base64UrlEncoding);
    qint64 values = 0;
    QDirIterator it(folder, {u"*.vorrel"_s}, QDir::Files, QDirIterator::Subdirectories);
    std::map<QString, std::shared_ptr<boxstore::VorrelImpl>> engines;
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const char *name) {
                return file.completeBaseName().section(u"__scope_"_s, 0, 0) == QLatin1StringView(name);
            }))
            continue;
        auto &engine = engines[file.absolutePath()];
        if (!engine) {
            engine = std::make_shared<boxstore::VorrelImpl>();
            engine->init(file.absolutePath());
        }
        std::shared_ptr<boxstore::Box> box;
        try {
            box = engine->openBox(file.completeBaseName(),
                                  key.size() == 32 ? std::make_shared<boxstore::VorrelAesCipher>(key) : nullptr);
        } catch (...) {
            box = engine->openBox(file.completeBaseName(), nullptr);
        }
        values += box->values().size();
    }
    markStartup("first-paint-main");
    std::fprintf(stderr, "floor values=%lld\n", static_cast<long long>(values));
    return 0;
}

// A bare Qt Widgets window up to its first painted frame: the toolkit's own start.
int runBare(int argc, char **argv)
{
    markStartup("main");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    markFirstPaint(&window, "first-paint-main");
    setStartupMarkListener([](const char *name) {
        if (std::strcmp(name, "first-paint-main") == 0)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    window.show();
    QTimer::singleShot(60'000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}

struct Sample {
    double cpuMs = 0;
    double wallMs = 0;
    double peakMb = 0;
    std::map<std::string, double> wallAt; // mark → ms after the spawn
    std::map<std::string, double> cpuAt;
};

double nowMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// One fresh process of this program in `mode`; its marks read from its standard error.
Sample spawnOnce(const char *self, const char *mode, const QString &folder)
{
    const QString log = folder + u"/marks.log"_s;
    const QByteArray folderArg = QFile::encodeName(folder);
    const QByteArray logPath = QFile::encodeName(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::setenv("VEVUVI_STARTUP_MARKS", "1", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char *args[] = {const_cast<char *>(self), const_cast<char *>(mode), const_cast<char *>(folderArg.constData()),
                    nullptr};
    const double start = nowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        qFatal("cannot start %s", self);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Sample s;
    s.wallMs = nowMs() - start;
    s.cpuMs = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
               + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3);
    s.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    QFile marks(log);
    if (marks.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : marks.readAll().split('\n')) {
            char name[128];
            double wall = 0;
            double cpu = 0;
            if (std::sscanf(line.constData(), "vevuvi-startup %127s wall_ms=%lf cpu_ms=%lf", name, &wall, &cpu) == 3) {
                s.wallAt[name] = wall - start;
                s.cpuAt[name] = cpu;
            }
        }
    }
    const std::string target = targetOf(mode);
    if (std::strcmp(mode, "seed") != 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !s.wallAt.count(target)))
        std::fprintf(stderr, "%s run ended with status %d before its first paint; see %s\n", mode, status,
                     qPrintable(log));
    return s;
}

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

void report(const char *label, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return;
    std::printf("  %-44s %9.1f %9.1f %9.1f\n", label, v.front(), v[v.size() / 2], v.back());
}

// Fresh processes of the program each ticking a habit and a task on Today and opening the notes
// list (see driveActions): the CPU from each tap to the program's mark of its answer and to
// the program being quiet again.
int reportActions(const QString &folder)
{
    if (!QFile::exists(secretsFile(folder)))
        qFatal("no seeded folder %s; run the benchmark on it first", qPrintable(folder));
    const struct {
        const char *action;
        const char *answer;
        const char *quiet;
    } rows[] = {{"action-habit", "saved-habit", "quiet-habit"},
                {"action-task", "saved-task", "quiet-task"},
                {"action-water", "saved-water", "quiet-water"},
                {"action-notes", "first-paint-/notes", "quiet-notes"}};
    std::map<std::string, std::vector<double>> toAnswer, toQuiet;
    for (int run = 0; run < kRuns; ++run) {
        const Sample s = spawnOnce("/proc/self/exe", "actions", folder);
        for (const auto &row : rows) {
            if (!s.cpuAt.count(row.action) || !s.cpuAt.count(row.answer) || !s.cpuAt.count(row.quiet)) {
                std::fprintf(stderr, "run %d: %s left a mark out; see %s/marks.log\n", run, row.action,
                             qPrintable(folder));
                continue;
            }
            toAnswer[row.action].push_back(s.cpuAt.at(row.answer) - s.cpuAt.at(row.action));
            toQuiet[row.action].push_back(s.cpuAt.at(row.quiet) - s.cpuAt.at(row.action));
        }
    }
    std::printf("the running program, %d fresh processes: ms CPU from the tap, min median max\n", kRuns);
    for (const auto &row : rows) {
        report((std::string(row.action) + " to " + row.answer).c_str(), toAnswer[row.action]);
        report((std::string(row.action) + " to quiet").c_str(), toQuiet[row.action]);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const auto suffix = [&](const std::string &prefix) -> const LinkedPage * {
        return mode.rfind(prefix, 0) == 0 ? linkedPage(mode.substr(prefix.size())) : nullptr;
    };
    if (mode == "program" && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), nullptr);
    if (mode == "actions" && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), nullptr, false, &driveActions);
    if (mode == "water-taps" && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), nullptr, false, &driveWaterTaps);
    if (mode == "content" && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), nullptr, false, &markContentFrame);
    if (mode == "actions-runs" && argc > 2)
        return reportActions(QString::fromLocal8Bit(argv[2]));
    if (mode == "settle" && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), nullptr, true);
    if (const LinkedPage *page = suffix("program-"); page && argc > 2)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), page);
    if (mode == "floor" && argc > 2)
        return runFloor(QString::fromLocal8Bit(argv[2]));
    if (const LinkedPage *page = suffix("floor-"); page && argc > 2)
        return runFloor(QString::fromLocal8Bit(argv[2]), page->boxes);
    if (mode == "bare" && argc > 2)
        return runBare(argc, argv);
    if (mode == "seed" && argc > 2) {
        VevuviApplication app(argc, argv);
        seed(QString::fromLocal8Bit(argv[2]));
        return 0;
    }

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + u"/startup_bench-year"_s;
    QDir().mkpath(folder);
    if (!QFile::exists(secretsFile(folder))) {
        // In a process of its own, which lets go of the store when it ends.
        const Sample seeding = spawnOnce("/proc/self/exe", "seed", folder);
        std::printf("seeding took %.0f ms CPU\n", seeding.cpuMs);
        if (!QFile::exists(secretsFile(folder)))
            qFatal("seeding failed; see %s/marks.log", qPrintable(folder));
    }
    std::vector<std::string> modes{"program", "floor", "bare"};
    for (const LinkedPage &page : linkedPages()) {
        modes.push_back(std::string("program-") + page.mode);
        if (std::strcmp(page.mode, "tasks") != 0)
            modes.push_back(std::string("floor-") + page.mode);
    }
    const auto measure = [&](const char *title) {
        std::map<std::string, std::vector<Sample>> samples;
        for (int run = 0; run < kRuns; ++run) {
            for (const std::string &m : modes)
                samples[m].push_back(spawnOnce("/proc/self/exe", m.c_str(), folder));
        }
        std::printf("%s: %d fresh processes each, ms (memory MB): min median max\n", title, kRuns);
        std::map<std::string, double> cpuMin;
        std::map<std::string, double> pageMin;
        for (const std::string &m : modes) {
            const auto &runs = samples[m];
            std::vector<double> cpu, wall, peak;
            std::map<std::string, std::vector<double>> wallAt, cpuAt;
            for (const Sample &s : runs) {
                cpu.push_back(s.cpuMs);
                wall.push_back(s.wallMs);
                peak.push_back(s.peakMb);
                for (const auto &[name, ms] : s.wallAt)
                    wallAt[name].push_back(ms);
                for (const auto &[name, ms] : s.cpuAt)
                    cpuAt[name].push_back(ms);
            }
            std::printf("%s\n", m.c_str());
            report("whole process CPU", cpu);
            report("whole process wall", wall);
            report("peak resident memory", peak);
            for (const auto &[name, v] : cpuAt)
                report(("CPU at " + name).c_str(), v);
            for (const auto &[name, v] : wallAt)
                report(("wall at " + name).c_str(), v);
            const std::string target = targetOf(m);
            if (!cpuAt[target].empty())
                cpuMin[m] = *std::min_element(cpuAt[target].begin(), cpuAt[target].end());
            // A linked page's own cost: CPU from its build to its first paint.
            const std::string page = target.substr(std::strlen("first-paint-"));
            if (m != "program" && cpuAt.count("page-" + page) && cpuAt[target].size() == cpuAt["page-" + page].size()) {
                std::vector<double> span;
                for (std::size_t i = 0; i < cpuAt[target].size(); ++i)
                    span.push_back(cpuAt[target][i] - cpuAt["page-" + page][i]);
                report(("CPU from page-" + page + " to its first paint").c_str(), span);
                pageMin[m] = *std::min_element(span.begin(), span.end());
            }
        }
        if (cpuMin["bare"] > 0 && cpuMin["floor"] > 0)
            std::printf("first paint CPU, min over min: main shell %.2fx the bare window, %.2fx the engine floor; "
                        "\"/tasks\" %.2fx the bare window\n",
                        cpuMin["program"] / cpuMin["bare"], cpuMin["program"] / cpuMin["floor"],
                        cpuMin["program-tasks"] / cpuMin["bare"]);
        for (const LinkedPage &page : linkedPages()) {
            const std::string program = std::string("program-") + page.mode;
            const std::string floor = std::string("floor-") + page.mode;
            if (pageMin[program] > 0 && cpuMin[floor] > 0)
                std::printf("%s from its build to its first paint, min over min: %.2fx the engine reading its boxes\n",
                            page.route, pageMin[program] / cpuMin[floor]);
        }
    };
    measure("first starts");
    // Each of these starts runs on until its deferred work is done, as a person's start does
    // before they close the program; the measured starts end at their first paint.
    const qint64 before = folderBytes(folder);
    std::vector<double> settledCpu, settledWall, settledPeak, afterPaintCpu;
    int unsettled = 0;
    for (int start = 0; start < kLaterStarts; ++start) {
        const Sample s = spawnOnce("/proc/self/exe", "settle", folder);
        if (s.cpuAt.count("settled")) {
            settledCpu.push_back(s.cpuAt.at("settled"));
            settledWall.push_back(s.wallAt.at("settled"));
            settledPeak.push_back(s.peakMb);
            if (s.cpuAt.count("first-paint-main"))
                afterPaintCpu.push_back(s.cpuAt.at("settled") - s.cpuAt.at("first-paint-main"));
        } else {
            ++unsettled;
        }
    }
    std::printf("%d more starts, each on until its deferred work is done (%d did not finish within 60 s); "
                "store folder %.1f MB before, %.1f MB after\n",
                kLaterStarts, unsettled, double(before) / 1e6, double(folderBytes(folder)) / 1e6);
    report("CPU at settled", settledCpu);
    report("CPU after the first paint until settled", afterPaintCpu);
    report("wall at settled", settledWall);
    // The whole start, deferred work included: what a person's running program holds.
    report("peak resident memory until settled", settledPeak);
    measure("after 40 more starts");
    return 0;
}
