// The course workspace over the box store. A course page opened over a year of education
// records (8 courses, 96 chapters, 300 agenda items, 24 plans, 1,800 studies, 900 tests) and
// 3,000 tasks, from freshly opened boxes to its first picture with the section's machine and the
// page's own task machine ready, against the engine alone reading every value of those boxes
// (the floor; target ≤ 2×), with its parts; and the same page as a tap on its card opens it, the
// section's machine and the task repository already loaded. The course history's first picture
// over the year against one over ten records (target ≤ 1.5×), also as pairs drawn in turn, and
// over ten records of a course with the year's twelve chapters. Then µs per chapter save and per manual study capture
// in a store of 1,000 records and in one of the year (target ≤ 1.5×). Run: QT_QPA_PLATFORM=offscreen taskset -c 12-14
// build-release/bench/education_workspace_bench (repetitions interleaved at random;
// --benchmark_enable_random_interleaving=false runs each row's together)
#include "bench_reporter.h"
#include "bench_state.h"
#include "bench_store.h"
#include "education_store_seed.h"

#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/design_system/theme/app_theme.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_display.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/education/data/repositories/education_repository_impl.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/domain/local_education_reminder_coordinator.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/course/education_course_detail_page.h"
#include "features/education/ui/course/education_course_tasks.h"
#include "features/education/ui/workspace/education_course_activity_page.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/repositories/task_activity_repository_impl.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/domain/usecases/get_task_activity_reports.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::bench::education_seed;

namespace {

constexpr int kTasks = 3000;
const QString kCourse = u"course-1"_s;

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

const std::shared_ptr<FixedClock> &fixedClock()
{
    static const auto clock = std::make_shared<FixedClock>();
    return clock;
}

class SilentDisplay final : public NotificationDisplay {
public:
    void setHandlers(IdHandler, IdHandler) override {}
    void show(const DisplayedNotification &) override {}
    void close(int) override {}
};

// The desktop's notifications on a display that shows nothing, as the task reminders plan them.
const std::shared_ptr<NotificationScheduler> &notificationScheduler()
{
    static QTemporaryDir folder;
    static const auto service = [] {
        auto facility = std::make_shared<DesktopNotificationFacility>(std::make_shared<SilentDisplay>(), fixedClock(),
                                                                      std::make_shared<QtTimerSource>(), folder.path());
        auto s = std::make_shared<LocalNotificationService>(facility, fixedClock());
        testing::waitFor(s->initialize());
        return s;
    }();
    static const auto scheduler = std::make_shared<NotificationScheduler>(service, fixedClock());
    return scheduler;
}

bench::BenchStore &yearStore()
{
    static bench::BenchStore s(u"education_workspace_year"_s);
    return s;
}
bench::BenchStore &thousandStore()
{
    static bench::BenchStore s(u"education_workspace_1k"_s);
    return s;
}
bench::BenchStore &tenStore()
{
    static bench::BenchStore s(u"education_workspace_ten"_s);
    return s;
}
// Ten records again, the course with the year's twelve chapters (its filter's chips).
bench::BenchStore &tenWithChaptersStore()
{
    static bench::BenchStore s(u"education_workspace_ten_chapters"_s);
    return s;
}

QString tasksBox()
{
    return QString::fromUtf16(DatabaseBoxes::tasks);
}

// 3,000 tasks, a third done; one in three tagged for one of the eight courses (half of those done).
void seedTasks(bench::BenchStore &store)
{
    ValueMap entries;
    for (int i = 0; i < kTasks; ++i) {
        TaskFields f;
        f.id = u"task-"_s + QString::number(i);
        f.title = u"کار "_s + QString::number(i);
        f.createdAt = at(i % 250, 9);
        f.updatedAt = f.createdAt;
        f.status = i % 3 == 0 ? TaskStatus::completed : TaskStatus::planned;
        if (f.status == TaskStatus::completed)
            f.completedAt = f.updatedAt;
        if (i % 2 == 0)
            f.scheduledAt = at(i % 250 + 1, 10);
        if (i % 6 == 1 || i % 6 == 3)
            f.tags = EducationTaskLink::tagsForCourse(u"course-"_s + QString::number((i / 6) % 8));
        f.kanbanOrder = double(i);
        const Task task(std::move(f));
        entries.insert(Value(task.id()), Value(TaskMapper::toModel(task).map()));
    }
    const auto box = store.openFresh(tasksBox());
    box->putAllFromMap(entries);
    box->flush();
    box->close();
}

QStringList pageBoxes()
{
    QStringList names = allBoxes();
    names.append(tasksBox());
    names.append(TaskActivityRepositoryImpl::boxName);
    return names;
}

std::shared_ptr<AppDatabase> databaseOf(bench::BenchStore &store)
{
    return std::make_shared<AppDatabase>(store.scopes(), store.registry());
}

std::shared_ptr<EducationRepositoryImpl> educationOver(const std::shared_ptr<AppDatabase> &database)
{
    return std::make_shared<EducationRepositoryImpl>(std::make_shared<VorrelEducationLocalDataSource>(database),
                                                     nullptr);
}

std::shared_ptr<EducationBloc> educationBloc(const std::shared_ptr<EducationRepositoryImpl> &repository)
{
    EducationBloc::Dependencies d;
    d.getSetup = std::make_shared<GetEducationSetup>(repository, nullptr);
    return std::make_shared<EducationBloc>(std::move(d));
}

// The program's task repository over the store's task box.
struct TaskStore {
    explicit TaskStore(const std::shared_ptr<AppDatabase> &database)
        : database(database),
          repository(std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                          std::make_shared<DisabledTaskRemoteDataSource>(),
                                                          std::make_shared<EventDispatcher>(bus), fixedClock()))
    {
    }
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<TaskRepositoryImpl> repository;
};

// A task machine that only lists, over the store's task and activity boxes.
std::shared_ptr<TaskBloc> taskBloc(const TaskStore &store)
{
    TaskBloc::Dependencies d;
    d.eventBus = store.bus;
    d.getTasks = std::make_shared<GetTasks>(store.repository, nullptr);
    d.getActivityReports = std::make_shared<GetTaskActivityReports>(
        std::make_shared<TaskActivityRepositoryImpl>(store.database, fixedClock()));
    d.repository = store.repository;
    d.clock = fixedClock();
    // Each load plans the task reminders again, as in the program; nothing rings alarms here.
    d.reminders = std::make_shared<TaskReminderCoordinator>(
        store.repository, std::make_shared<InMemorySettingsRepository>(), notificationScheduler(), fixedClock());
    d.alarms = std::make_shared<TaskAlarmCoordinator>(nullptr, nullptr, store.repository);
    return std::make_shared<TaskBloc>(std::move(d));
}

template <typename Predicate>
bool turnUntil(Predicate done)
{
    for (int turns = 0; turns < 1'000'000; ++turns) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return false;
}

// The page drawn once at a laptop's width, as its first frame.
void firstPicture(QWidget &page)
{
    page.resize(1280, 800);
    benchmark::DoNotOptimize(page.grab().width());
}

// The engine alone: every value of the education and task boxes from freshly opened boxes.
void BM_EngineReadEducationAndTasks(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
        // The values stay alive until the clock stops, as the page keeps what it read.
        std::vector<QList<Value>> read;
        read.reserve(open.boxes.size());
        for (const auto &box : open.boxes) {
            read.push_back(box->values());
            for (const Value &value : read.back())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        read.clear();
        open.close();
        state.ResumeTiming();
    }
}

// The course page from freshly opened boxes: the section's machine started, the page built on
// it with its own task machine on the course's tags, both ready, and its first picture.
class ColdCoursePage {
public:
    ColdCoursePage()
        : _open(bench::OpenBoxes::open(yearStore(), pageBoxes())),
          _database(databaseOf(yearStore())),
          _education(educationBloc(educationOver(_database))),
          _tasks(taskBloc(TaskStore(_database)))
    {
        _education->add(EducationStarted{});
        _actions.makeTasks = [tasks = _tasks] { return tasks; };
        _page = std::make_unique<EducationCourseDetailPage>(_education, kCourse, _actions, fixedClock());
        _ready = turnUntil([&] {
            return _education->state().status == EducationViewStatus::ready && !_education->pendingEvents()
                   && _tasks->state().status == TaskViewStatus::ready && !_tasks->pendingEvents()
                   && _page->taskSection() != nullptr;
        });
        firstPicture(*_page);
    }

    bool ready() const { return _ready; }
    const EducationCourseDetailPage &page() const { return *_page; }

    // Closing the page and its machines is not part of opening it.
    void close()
    {
        _page.reset();
        _education->close();
        _tasks->close();
        _actions = {};
        _tasks.reset();
        _education.reset();
        _database.reset();
        _open.close();
    }

private:
    bench::OpenBoxes _open;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<EducationBloc> _education;
    std::shared_ptr<TaskBloc> _tasks;
    EducationCourseDetailActions _actions;
    std::unique_ptr<EducationCourseDetailPage> _page;
    bool _ready = false;
};

void BM_OpenCoursePage(benchmark::State &state)
{
    qsizetype openTasks = 0;
    qsizetype agenda = 0;
    for (auto _ : state) {
        ColdCoursePage cold;
        state.PauseTiming();
        const EducationCourseDetailPage &page = cold.page();
        if (!cold.ready() || page.showsNotFound() || page.taskSection()->openTitles().isEmpty()
            || page.taskSection()->doneTitles().isEmpty()) {
            state.SkipWithError(!cold.ready() ? "the course page was not ready"
                                              : "the course page lacks its course or tasks");
            break;
        }
        openTasks = page.taskSection()->openTitles().size();
        agenda = page.agendaIds().size();
        cold.close();
        state.ResumeTiming();
    }
    state.counters["openRows"] = double(openTasks);
    state.counters["agenda"] = double(agenda);
}

std::vector<double> &pairedCoursePageRatios()
{
    static std::vector<double> ratios;
    return ratios;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The engine reading the boxes and the cold course page in turn, a few milliseconds apart: a
// change of the machine's load between two rows' runs moves both sides of each pair alike.
void BM_OpenCoursePagePaired(benchmark::State &state)
{
    for (auto _ : state) {
        double start = processCpuSeconds();
        {
            bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
            std::vector<QList<Value>> read;
            read.reserve(open.boxes.size());
            for (const auto &box : open.boxes)
                read.push_back(box->values());
            const double floor = processCpuSeconds() - start;
            state.PauseTiming();
            read.clear();
            open.close();
            state.ResumeTiming();
            start = processCpuSeconds();
            ColdCoursePage cold;
            const double spent = processCpuSeconds() - start;
            state.PauseTiming();
            const bool ready = cold.ready();
            if (ready && floor > 0)
                pairedCoursePageRatios().push_back(spent / floor);
            cold.close();
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError("the course page was not ready");
                break;
            }
        }
    }
}

// The course page as a tap on its card opens it: the section's machine is ready and the task
// repository has its tasks, so only the page and its own task machine are new.
void BM_OpenCoursePageFromTheSection(benchmark::State &state)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
    const auto database = databaseOf(yearStore());
    const std::shared_ptr<EducationBloc> education = educationBloc(educationOver(database));
    education->add(EducationStarted{});
    const TaskStore taskStore(database);
    benchmark::DoNotOptimize(testing::waitFor(taskStore.repository->getTasks()).size());
    if (!turnUntil([&] { return education->state().status == EducationViewStatus::ready; })) {
        bench::skipBeforeLoop(state, "not ready");
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<TaskBloc> tasks = taskBloc(taskStore);
        EducationCourseDetailActions actions;
        actions.makeTasks = [tasks] { return tasks; };
        auto page = std::make_unique<EducationCourseDetailPage>(education, kCourse, actions, fixedClock());
        const bool ready = turnUntil([&] {
            return tasks->state().status == TaskViewStatus::ready && !tasks->pendingEvents()
                   && page->taskSection() != nullptr;
        });
        firstPicture(*page);
        state.PauseTiming();
        if (!ready || page->taskSection()->openTitles().isEmpty()) {
            state.SkipWithError("the course page lacks its tasks");
            break;
        }
        page.reset();
        tasks->close();
        actions = {};
        tasks.reset();
        state.ResumeTiming();
    }
    education->close();
    open.close();
}
BENCHMARK(BM_OpenCoursePageFromTheSection)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The course page's cost in parts: the section's machine to ready and the page's task machine to
// ready on the course's tags, each from freshly opened boxes, and the page built and drawn over
// a loaded machine without tasks.
void BM_PartEducationMachine(benchmark::State &state)
{
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
        std::shared_ptr<AppDatabase> database = databaseOf(yearStore());
        std::shared_ptr<EducationBloc> education = educationBloc(educationOver(database));
        education->add(EducationStarted{});
        turnUntil(
            [&] { return education->state().status == EducationViewStatus::ready && !education->pendingEvents(); });
        state.PauseTiming();
        education->close();
        education.reset();
        database.reset();
        open.close();
        state.ResumeTiming();
    }
}
void BM_PartTaskMachine(benchmark::State &state)
{
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
        std::shared_ptr<AppDatabase> database = databaseOf(yearStore());
        std::shared_ptr<TaskBloc> tasks = taskBloc(TaskStore(database));
        tasks->add(TaskFilterChanged{EducationCourseTasks::filterFor(kCourse)});
        turnUntil([&] { return tasks->state().status == TaskViewStatus::ready && !tasks->pendingEvents(); });
        state.PauseTiming();
        tasks->close();
        tasks.reset();
        database.reset();
        open.close();
        state.ResumeTiming();
    }
}
void BM_PartPageOverLoaded(benchmark::State &state)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), pageBoxes());
    const auto database = databaseOf(yearStore());
    const std::shared_ptr<EducationBloc> education = educationBloc(educationOver(database));
    education->add(EducationStarted{});
    turnUntil([&] { return education->state().status == EducationViewStatus::ready && !education->pendingEvents(); });
    for (auto _ : state) {
        EducationCourseDetailPage page(education, kCourse, {}, fixedClock());
        firstPicture(page);
    }
    education->close();
    open.close();
}
BENCHMARK(BM_PartEducationMachine)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartTaskMachine)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartPageOverLoaded)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The course history over a loaded machine: built and drawn for the first time.
void historyOver(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, allBoxes());
    const std::shared_ptr<EducationBloc> education = educationBloc(educationOver(databaseOf(store)));
    education->add(EducationStarted{});
    if (!turnUntil([&] { return education->state().status == EducationViewStatus::ready; })) {
        bench::skipBeforeLoop(state, "not ready");
        return;
    }
    EducationActivityServices services;
    services.clock = fixedClock();
    // One page drawn before the clock, on either store alike: what the first page of a run pays
    // once (its texts' glyphs, the icons' pictures) is not part of a first screen.
    {
        EducationCourseHistoryPage warm(education, kCourse, services);
        firstPicture(warm);
    }
    int built = 0;
    qsizetype entries = 0;
    for (auto _ : state) {
        auto page = std::make_unique<EducationCourseHistoryPage>(education, kCourse, services);
        firstPicture(*page);
        state.PauseTiming();
        const bool shown = !page->showsNotFound() && !page->entryIds().isEmpty();
        built = page->builtRows();
        entries = page->entryIds().size();
        // Closing the page is not part of its first picture.
        page.reset();
        if (!shown) {
            state.SkipWithError("the history did not show the course");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
    state.counters["builtRows"] = double(built);
    education->close();
    open.close();
}

void BM_HistoryFirstScreenAtTen(benchmark::State &state)
{
    historyOver(state, tenStore());
}
void BM_HistoryFirstScreenAtTenWithChapters(benchmark::State &state)
{
    historyOver(state, tenWithChaptersStore());
}
void BM_HistoryFirstScreenAtYear(benchmark::State &state)
{
    historyOver(state, yearStore());
}

// Each ratio of a year's first screen over ten records' taken from two pages drawn in turn.
std::vector<double> &pairedHistoryRatios()
{
    static std::vector<double> ratios;
    return ratios;
}

// The two first screens in turn, a few milliseconds apart: a change of the machine's load
// between two rows' runs moves both sides of each pair alike.
void BM_HistoryFirstScreenPaired(benchmark::State &state)
{
    bench::OpenBoxes tenOpen = bench::OpenBoxes::open(tenStore(), allBoxes());
    bench::OpenBoxes yearOpen = bench::OpenBoxes::open(yearStore(), allBoxes());
    const std::shared_ptr<EducationBloc> ten = educationBloc(educationOver(databaseOf(tenStore())));
    const std::shared_ptr<EducationBloc> year = educationBloc(educationOver(databaseOf(yearStore())));
    ten->add(EducationStarted{});
    year->add(EducationStarted{});
    EducationActivityServices services;
    services.clock = fixedClock();
    const std::shared_ptr<EducationBloc> machines[] = {ten, year};
    if (!turnUntil([&] {
            return ten->state().status == EducationViewStatus::ready
                   && year->state().status == EducationViewStatus::ready;
        })) {
        bench::skipBeforeLoop(state, "not ready");
    } else {
        for (const auto &machine : machines) {
            EducationCourseHistoryPage warm(machine, kCourse, services);
            firstPicture(warm);
        }
        for (auto _ : state) {
            double spent[2] = {0, 0};
            for (int side = 0; side < 2; ++side) {
                const double start = processCpuSeconds();
                auto page = std::make_unique<EducationCourseHistoryPage>(machines[side], kCourse, services);
                firstPicture(*page);
                spent[side] = processCpuSeconds() - start;
                state.PauseTiming();
                page.reset();
                state.ResumeTiming();
            }
            if (spent[0] > 0)
                pairedHistoryRatios().push_back(spent[1] / spent[0]);
        }
    }
    ten->close();
    year->close();
    tenOpen.close();
    yearOpen.close();
}

EducationUseCaseServices servicesOver(const std::shared_ptr<EducationRepositoryImpl> &repository)
{
    // Reminders that plan nothing: the store's cost alone.
    return EducationUseCaseServices{
        repository, DefaultUuidService::shared(), fixedClock(),
        std::make_shared<LocalEducationReminderCoordinator>(nullptr, nullptr, fixedClock(), nullptr)};
}

// One chapter saved with a new stage and progress, again and again; µs per save.
void chapterSaveInto(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, allBoxes());
    const auto repository = educationOver(databaseOf(store));
    std::optional<EducationChapter> chapter = testing::waitFor(repository->getSetup()).chapterById(u"chapter-1"_s);
    if (!chapter) {
        bench::skipBeforeLoop(state, "no chapter");
        return;
    }
    UpdateEducationChapter update(servicesOver(repository));
    int i = 0;
    for (auto _ : state) {
        ++i;
        chapter = testing::waitFor(update.call(UpdateEducationChapterInput{*chapter, u"فصل "_s + QString::number(i % 7),
                                                                           EducationChapterStage(i % 4), 10 + i % 80}));
    }
    open.close();
}

// One manual study of a chapter captured; µs per capture.
void captureInto(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, allBoxes());
    const auto repository = educationOver(databaseOf(store));
    benchmark::DoNotOptimize(testing::waitFor(repository->getSetup()).studySessions.size());
    const EducationUseCaseServices services = servicesOver(repository);
    CreateEducationManualStudySession capture(services, std::make_shared<RecordEducationStudySession>(services));
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing::waitFor(capture.call(CreateEducationManualStudySessionInput{
                                                      kCourse, u"chapter-1"_s, u"حل تمرین"_s, 30,
                                                      EducationStudyActivityType::practice, kNow}))
                                     .id);
    }
    open.close();
}

void BM_ChapterSaveAt1k(benchmark::State &state)
{
    chapterSaveInto(state, thousandStore());
}
void BM_ChapterSaveAtYear(benchmark::State &state)
{
    chapterSaveInto(state, yearStore());
}
void BM_ManualCaptureAt1k(benchmark::State &state)
{
    captureInto(state, thousandStore());
}
void BM_ManualCaptureAtYear(benchmark::State &state)
{
    captureInto(state, yearStore());
}

BENCHMARK(BM_EngineReadEducationAndTasks)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCoursePage)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCoursePagePaired)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFirstScreenAtTen)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFirstScreenAtTenWithChapters)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFirstScreenAtYear)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFirstScreenPaired)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterSaveAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterSaveAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManualCaptureAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManualCaptureAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void printRatio(const bench::SpreadReporter &r, const char *name, const std::string &value, const std::string &floor,
                double limit)
{
    const double ratio = r.medianRatio(value, floor);
    if (ratio <= 0) {
        std::printf("%s: not run\n", name);
        return;
    }
    std::printf("%s: median ratio %.2f (limit %.1f) %s\n", name, ratio, limit, ratio <= limit ? "ok" : "MISSED");
}

// The median of ratios taken in pairs, with their range.
void printPairs(const char *name, std::vector<double> ratios, double limit)
{
    if (ratios.empty()) {
        std::printf("%s: not run\n", name);
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    std::printf("%s: median ratio %.2f (%.2f to %.2f over %zu pairs, limit %.1f) %s\n", name, median, ratios.front(),
                ratios.back(), n, limit, median <= limit ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // As the program shows its pages: right to left, in the app's theme and its style sheet.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    // Repetitions of all rows interleaved at random: a change of the machine's load during a
    // run reaches both sides of a ratio alike. A flag given on the command line still decides.
    std::vector<char *> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    seed(yearStore(), Counts{});
    seedTasks(yearStore());
    // About 1,000 records.
    seed(thousandStore(),
         Counts{.courses = 8, .chapters = 40, .agenda = 100, .weekly = 8, .plans = 10, .studies = 570, .tests = 280});
    // Ten: two courses, two chapters, four studies and two tests.
    seed(tenStore(),
         Counts{.courses = 2, .chapters = 2, .agenda = 0, .weekly = 0, .plans = 0, .studies = 4, .tests = 2});
    // Ten again, the course with the year's twelve chapters.
    seed(tenWithChaptersStore(),
         Counts{.courses = 2, .chapters = 24, .agenda = 0, .weekly = 0, .plans = 0, .studies = 4, .tests = 2});
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nCPU per iteration, min / median / max:\n");
    reporter.printSpread("BM_EngineReadEducationAndTasks", 1e3, "ms");
    reporter.printSpread("BM_OpenCoursePage", 1e3, "ms");
    reporter.printSpread("BM_OpenCoursePageFromTheSection", 1e3, "ms");
    for (const char *name : {"BM_PartEducationMachine", "BM_PartTaskMachine", "BM_PartPageOverLoaded"})
        reporter.printSpread(name, 1e3, "ms");
    reporter.printSpread("BM_HistoryFirstScreenAtTen", 1e3, "ms");
    reporter.printSpread("BM_HistoryFirstScreenAtTenWithChapters", 1e3, "ms");
    reporter.printSpread("BM_HistoryFirstScreenAtYear", 1e3, "ms");
    for (const char *name :
         {"BM_ChapterSaveAt1k", "BM_ChapterSaveAtYear", "BM_ManualCaptureAt1k", "BM_ManualCaptureAtYear"})
        reporter.printSpread(name, 1e6, "µs");
    printRatio(reporter, "Course page over the engine reading its boxes", "BM_OpenCoursePage",
               "BM_EngineReadEducationAndTasks", 2.0);
    printPairs("Course page and the engine reading its boxes in turn", pairedCoursePageRatios(), 2.0);
    printRatio(reporter, "Course page from the loaded section over the engine reading its boxes",
               "BM_OpenCoursePageFromTheSection", "BM_EngineReadEducationAndTasks", 2.0);
    printRatio(reporter, "History's first screen, year over ten records", "BM_HistoryFirstScreenAtYear",
               "BM_HistoryFirstScreenAtTen", 1.5);
    printPairs("History's first screen, year over ten records drawn in turn", pairedHistoryRatios(), 1.5);
    printRatio(reporter, "History's first screen, year over ten records of a course with its chapters",
               "BM_HistoryFirstScreenAtYear", "BM_HistoryFirstScreenAtTenWithChapters", 1.5);
    printRatio(reporter, "Chapter save, year over 1k", "BM_ChapterSaveAtYear", "BM_ChapterSaveAt1k", 1.5);
    printRatio(reporter, "Manual capture, year over 1k", "BM_ManualCaptureAtYear", "BM_ManualCaptureAt1k", 1.5);
    return 0;
}
