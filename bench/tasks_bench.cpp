// The task repository against the box store under it, on 10k tasks in an encrypted box:
// the engine alone opening the box and reading every value, against the repository
// listing every task and then a first filtered list (a query, two statuses, ordered by
// scheduled time), each from a freshly opened box, and the same two lists once the
// repository has loaded the tasks. CPU times; the ratio printed at the end is what matters.
// Run: build-rel/bench/tasks_bench
#include "bench_store.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/repositories/task_repository_impl.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// Seeds one box with generated tasks, then times separate stretches of the way from stored records
// to filtered task lists. main runs seed before any benchmark, because seed writes the box and
// fills expected, the counts that later checks compare against. The benchmarks reopen that box
// through openFresh and differ mainly in which steps fall inside the timing, so subtracting or
// dividing their results isolates one step. RatioReporter collects the CPU times as the runs are
// reported and prints the comparisons at the end, looking the benchmarks up by function name.
constexpr std::uint32_t kSeed = 20240320;
constexpr int kTasks = 10'000;

// What the seeded box must give back: every task, the tasks the unfiltered list shows (all but
// the archived ones) and those of the first filtered list.
struct Expected {
    qsizetype listed = 0;
    qsizetype filtered = 0;
};
// Written once by seed and read by listedAll. A benchmark that ran before seed would compare its
// lists with zero.
Expected expected;

bench::BenchStore &store()
{
    // Built on first use, which is in seed, and kept until the process exits, so the seeding and
    // the benchmarks work on the same store.
    static bench::BenchStore s(u"tasks_bench"_s);
    return s;
}

QString physicalBox()
{
    // Both seed and openFresh go through this name, so the box that is read is the box that was
    // filled.
    return store().scopes()->resolve(QString::fromUtf16(DatabaseBoxes::tasks));
}

QString words(std::mt19937 &rng, int count)
{
    // The pool contains the query word of firstFilter, which is how titles and descriptions come
    // to match it. Taking that word out would leave the filtered list empty and stop seed at its
    // check.
    static const QStringList pool{u"خرید"_s,  u"نان"_s,  u"شیر"_s,    u"جلسه"_s, u"گزارش"_s,
                                  u"تمرین"_s, u"کتاب"_s, u"پروژه"_s,  u"تماس"_s, u"مادر"_s,
                                  u"ورزش"_s,  u"صبح"_s,  u"برنامه"_s, u"هفته"_s, u"پرداخت"_s};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += u' ';
        text += pool.at(int(rng() % pool.size()));
    }
    return text;
}

const TaskFilter &firstFilter()
{
    // The same filter object serves the expected count and the timed calls. Changing it here
    // changes both together, so the checks stay valid.
    static const TaskFilter filter{.query = u"گزارش"_s,
                                   .statuses = {TaskStatus::planned, TaskStatus::inProgress},
                                   .sortField = TaskSortField::scheduledAt};
    return filter;
}

// 10k records as the task writer makes them: 0–6 tags, a third with 1–8 blocks, half scheduled.
void seed()
{
    // All draws come from this one generator in sequence, so adding, removing or moving a draw
    // changes every task value drawn after it.
    std::mt19937 rng(kSeed);
    static const QStringList tagPool{u"work"_s,   u"home"_s,         u"source:education"_s, u"book-reading"_s,
                                     u"travel"_s, u"milestone:m1"_s, u"urgent"_s,           u"family"_s,
                                     u"health"_s, u"errand"_s};
    const auto uuids = DefaultUuidService::shared();
    ValueMap entries;
    entries.reserve(kTasks);
    QList<Task> seeded;
    seeded.reserve(kTasks);
    for (int i = 0; i < kTasks; ++i) {
        TaskFields f;
        f.id = uuids->generateSortable();
        // Titles have 2 to 5 words, as the remainder is 0 to 3.
        f.title = words(rng, 2 + int(rng() % 4));
        f.description = rng() % 3 == 0 ? words(rng, 6) : QString();
        // The casts check nothing, so the moduli 7, 4 and 3 have to stay within the values of
        // their enums.
        f.status = static_cast<TaskStatus>(rng() % 7);
        f.priority = static_cast<TaskPriority>(rng() % 4);
        f.energyRequirement = static_cast<TaskEnergyRequirement>(rng() % 3);
        if (rng() % 2)
            f.estimatedDuration = std::chrono::minutes(5 + rng() % 120);
        // Days stop at 28 so that the date exists in every month, February included. C++ leaves
        // the evaluation order of these arguments open, so another compiler may give other dates
        // from the same seed; the expected counts are computed from the tasks themselves and
        // follow along.
        f.createdAt = DateTime::utc(2024, 1 + int(rng() % 12), 1 + int(rng() % 28), int(rng() % 24), int(rng() % 60));
        f.updatedAt = f.createdAt.add(std::chrono::hours(rng() % 48));
        if (i % 2 == 0) {
            f.scheduledAt = f.createdAt.add(std::chrono::hours(rng() % 300));
            // Minute 540 of the day is 9:00, the same for each scheduled task; the enabled flag
            // and the offset vary.
            f.reminder = {.enabled = rng() % 2 == 0, .offsetMinutes = int(rng() % 60), .minuteOfDay = 540};
        }
        if (rng() % 4 == 0)
            f.dueAt = f.createdAt.add(std::chrono::hours(24 + rng() % 300));
        // Keeps the record consistent: a completion time is set for completed tasks alone, and it
        // equals the last update.
        if (f.status == TaskStatus::completed)
            f.completedAt = f.updatedAt;
        // Microseconds since the epoch are about 1.7e15 for 2024, below 2^53 (about 9.0e15), so
        // the double holds them exactly.
        f.kanbanOrder = double(f.createdAt.microsecondsSinceEpoch());
        const int tags = int(rng() % 7);
        // Tags are drawn independently, so one task can draw the same tag twice.
        for (int t = 0; t < tags; ++t)
            f.tags.append(tagPool.at(int(rng() % tagPool.size())));
        // Starting from index 0, every third task gets blocks, which makes 3334 of the 10000.
        if (i % 3 == 0) {
            const int blocks = 1 + int(rng() % 8);
            for (int b = 0; b < blocks; ++b)
                f.blocks.append(TaskBlock{.id = uuids->generate(),
                                          .taskId = f.id,
                                          .title = words(rng, 2),
                                          .order = b,
                                          .estimatedDuration = std::chrono::minutes(5 + rng() % 30),
                                          .isCompleted = rng() % 2 == 0});
        }
        if (rng() % 5 == 0)
            f.goalId = u"goal-"_s + QString::number(rng() % 20);
        f.deferCount = int(rng() % 4);
        // The fields are moved out here, so everything below reads from task and not from f.
        const Task task(std::move(f));
        // The key is the task id. Two tasks with the same id would share one entry, which the size
        // check after the loop catches.
        entries.insert(Value(task.id()), Value(TaskMapper::toModel(task).map()));
        seeded.append(task);
    }
    // Counted on the tasks in memory, before anything is stored, so a task lost or altered on its
    // way through the box can show up as a different count.
    expected.listed = TaskRepositoryImpl::applyFilter(seeded, {}).size();
    expected.filtered = TaskRepositoryImpl::applyFilter(seeded, firstFilter()).size();
    // Empty expected lists must stop the run: a listing that returned nothing would otherwise pass
    // listedAll.
    if (entries.size() != kTasks || expected.listed == 0 || expected.filtered == 0)
        qFatal("the seed does not give %d distinct tasks and non-empty lists", kTasks);
    const auto box = store().registry().openBox(physicalBox(), store().cipher());
    box->putAllFromMap(entries);
    box->flush();
    // The seeding box is closed so that the benchmarks start from an opening of their own.
    box->close();
}

std::shared_ptr<boxstore::Box> openFresh()
{
    return store().registry().openBox(physicalBox(), store().cipher());
}

// The callers drop the returned task and read *out on the next lines, so getTasks has to finish
// without suspending; a list still empty then fails listedAll. The repository and the filter are
// taken by value because a coroutine keeps its parameters in its own frame, where references to
// temporaries such as {} would dangle.
QCoro::Task<void> listInto(std::shared_ptr<TaskRepositoryImpl> repository, TaskFilter filter, QList<Task> *out)
{
    *out = co_await repository->getTasks(std::move(filter));
}

// Closes the box and frees what a sample read, outside the timing: freeing every record of
// the box is not part of reading it.
template <typename... Lists>
void release(std::shared_ptr<boxstore::Box> &box, Lists &...lists)
{
    ((lists = {}), ...);
    // The explicit close does not depend on this being the last shared_ptr to the box. With no
    // lists passed, the fold above expands to nothing and just the box is closed.
    box->close();
    box.reset();
}

// Gives the denominator of the main ratio. Opening the box is inside the timing, as it is in
// BM_RepositoryListAndFilter, so both sides of the ratio carry that cost.
void BM_EngineReadAll(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        auto box = openFresh();
        QList<Value> values = box->values();
        // Touches each value and feeds the count to DoNotOptimize, so the compiler cannot drop the
        // reads.
        for (const Value &value : values)
            maps += value.isMap() ? 1 : 0;
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        // Checked with the timer paused. A failed check marks the run as an error, and
        // RatioReporter leaves such runs out of its figures.
        if (values.size() != kTasks)
            state.SkipWithError("the box does not hold every task");
        release(box, values);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// Compares sizes only; the order and the contents of the lists are not checked.
bool listedAll(const QList<Task> &all, const QList<Task> &filtered)
{
    return all.size() == expected.listed && filtered.size() == expected.filtered;
}

std::shared_ptr<TaskRepositoryImpl> makeRepository()
{
    // One database object serves all repositories made here, so a fresh repository means a new
    // repository, data source and event bus over the same database.
    static const auto database = std::make_shared<AppDatabase>(store().scopes(), store().registry());
    return std::make_shared<TaskRepositoryImpl>(
        std::make_shared<VorrelTaskLocalDataSource>(database), std::make_shared<DisabledTaskRemoteDataSource>(),
        std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), SystemClockService::shared());
}

// A process's first list: a fresh repository over a box opened inside the timing.
void BM_RepositoryListAndFilter(benchmark::State &state)
{
    qsizetype found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto repository = makeRepository();
        state.ResumeTiming();
        // Opened after the timer resumes, unlike in BM_RepositoryOnOpenedBox; the gap between the
        // two benchmarks is roughly the cost of opening.
        auto box = openFresh();
        QList<Task> all;
        QList<Task> filtered;
        listInto(repository, {}, &all);
        listInto(repository, firstFilter(), &filtered);
        found += all.size() + filtered.size();
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        if (!listedAll(all, filtered))
            state.SkipWithError("the lists do not hold the seeded tasks");
        // The repository goes first, while the box is still open, and its destruction stays
        // outside the timing.
        repository.reset();
        release(box, all, filtered);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The repository's share of the first list: the same two lists from a fresh repository, the
// box opened fresh but outside the timing.
void BM_RepositoryOnOpenedBox(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto repository = makeRepository();
        auto box = openFresh();
        state.ResumeTiming();
        QList<Task> all;
        QList<Task> filtered;
        listInto(repository, {}, &all);
        listInto(repository, firstFilter(), &filtered);
        benchmark::DoNotOptimize(all.data());
        benchmark::DoNotOptimize(filtered.data());
        state.PauseTiming();
        if (!listedAll(all, filtered))
            state.SkipWithError("the lists do not hold the seeded tasks");
        repository.reset();
        release(box, all, filtered);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The list page's two calls once the tasks have been loaded: the box stays open and the
// repository keeps what it mapped.
void BM_RepositoryAfterFirstLoad(benchmark::State &state)
{
    auto repository = makeRepository();
    auto box = openFresh();
    QList<Task> all;
    QList<Task> filtered;
    // Runs before the loop and is therefore not timed; it does the loading that the iterations are
    // meant to find already done.
    listInto(repository, {}, &all);
    for (auto _ : state) {
        listInto(repository, {}, &all);
        listInto(repository, firstFilter(), &filtered);
        benchmark::DoNotOptimize(all.data());
        benchmark::DoNotOptimize(filtered.data());
        state.PauseTiming();
        if (!listedAll(all, filtered))
            state.SkipWithError("the lists do not hold the seeded tasks");
        // Emptied with the timer paused, so freeing is not counted and the next iteration cannot
        // pass the check with lists left over from this one.
        all.clear();
        filtered.clear();
        state.ResumeTiming();
    }
    repository.reset();
    release(box);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The engine's share of the same: every value of a box opened outside the timing.
void BM_ValuesOnOpenedBox(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = openFresh();
        state.ResumeTiming();
        QList<Value> values = box->values();
        for (const Value &value : values)
            maps += value.isMap() ? 1 : 0;
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        if (values.size() != kTasks)
            state.SkipWithError("the box does not hold every task");
        release(box, values);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The walk of the key store that values() cannot avoid: every key of a box opened outside
// the timing (a key is a shared text, as a value is a shared map).
void BM_KeysOnOpenedBox(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto box = openFresh();
        state.ResumeTiming();
        QList<boxstore::FrameKey> keys = box->keys();
        benchmark::DoNotOptimize(keys.data());
        state.PauseTiming();
        if (keys.size() != kTasks)
            state.SkipWithError("the box does not hold every task");
        release(box, keys);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The mapping alone: decoded records to tasks, once.
void BM_MapRecordsToTasks(benchmark::State &state)
{
    const auto box = openFresh();
    // Read once before the loop, so neither the store nor the decoding enters the timing.
    const QList<Value> values = box->values();
    const SystemClockService &clock = *SystemClockService::shared();
    for (auto _ : state) {
        // Declared inside the loop with no pause, so destroying the list is part of this
        // measurement, unlike in the benchmarks that call release.
        QList<Task> tasks;
        tasks.reserve(values.size());
        for (const Value &value : values)
            tasks.append(TaskMapper::toEntity(TaskModel::fromMap(value.toMap()), clock));
        benchmark::DoNotOptimize(tasks.data());
    }
    box->close();
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// The filter alone over mapped tasks.
void BM_FilterOnly(benchmark::State &state)
{
    const auto box = openFresh();
    QList<Task> tasks;
    for (const Value &value : box->values())
        tasks.append(TaskMapper::toEntity(TaskModel::fromMap(value.toMap())));
    // The tasks are in memory by now and the loop no longer needs the box.
    box->close();
    for (auto _ : state) {
        QList<Task> all = TaskRepositoryImpl::applyFilter(tasks, {});
        QList<Task> filtered = TaskRepositoryImpl::applyFilter(tasks, firstFilter());
        benchmark::DoNotOptimize(all.data());
        benchmark::DoNotOptimize(filtered.data());
        // Stays inside the timing, where two size comparisons cost next to nothing beside
        // filtering 10000 tasks.
        if (!listedAll(all, filtered))
            state.SkipWithError("the lists do not hold the seeded tasks");
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// A fixed 10 iterations and 7 repetitions give seven samples, each the mean of ten passes. The 7
// is repeated in the heading printed by Finalize, and the function names are repeated in its
// lookups, so change them together.
BENCHMARK(BM_EngineReadAll)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryListAndFilter)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValuesOnOpenedBox)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysOnOpenedBox)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryOnOpenedBox)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryAfterFirstLoad)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRecordsToTasks)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterOnly)->Iterations(10)->Repetitions(7)->Unit(benchmark::kMillisecond);

// Keeps the median and the minimum CPU time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Skips failed runs and guards the divisions below against zero iterations.
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) {
                // The accumulated time is the sum over the run in seconds: 0.5 s over 10
                // iterations gives 0.05, printed later as 50 ms.
                const double cpu = run.cpu_accumulated_time / double(run.iterations);
                // emplace stores the first sample and leaves an existing entry alone; a later one
                // replaces it only when smaller. Samples of 52, 49 and 50 ms leave 49.
                auto [it, added] = _min.emplace(name, cpu);
                if (!added && cpu < it->second)
                    it->second = cpu;
            } else if (run.aggregate_name == "median") {
                // The library scales aggregate times to their own iteration count, so the same
                // division gives the median per iteration.
                _median[name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time per iteration, ms (min / median of %d samples):\n", 7);
        for (const char *name :
             {"BM_EngineReadAll", "BM_RepositoryListAndFilter", "BM_ValuesOnOpenedBox", "BM_KeysOnOpenedBox",
              "BM_RepositoryOnOpenedBox", "BM_RepositoryAfterFirstLoad", "BM_MapRecordsToTasks", "BM_FilterOnly"})
            std::printf("  %-34s %8.2f / %8.2f\n", name, get(_min, name) * 1e3, get(_median, name) * 1e3);
        const auto ratio = [&](const std::map<std::string, double> &m) {
            // Divides minimum by minimum, or median by median, so the two times may come from
            // different repetitions. With 180 ms for the repository and 100 ms for the engine it
            // gives 1.80, within the target. Without an engine time, for example when a
            // command-line filter left that benchmark out, it gives 0.
            const double engine = get(m, "BM_EngineReadAll");
            return engine > 0 ? get(m, "BM_RepositoryListAndFilter") / engine : 0.0;
        };
        std::printf("Repository (list + first filtered list) / engine alone (target <= 2): min %.2f, median %.2f\n",
                    ratio(_min), ratio(_median));
        std::printf("Repository CPU per 10k tasks, box already open (target < 50 ms): min %.2f ms, median %.2f ms\n",
                    get(_min, "BM_RepositoryOnOpenedBox") * 1e3, get(_median, "BM_RepositoryOnOpenedBox") * 1e3);
        const auto valuesRatio = [&](const std::map<std::string, double> &m) {
            const double keys = get(m, "BM_KeysOnOpenedBox");
            return keys > 0 ? get(m, "BM_ValuesOnOpenedBox") / keys : 0.0;
        };
        std::printf("values() / walk of the key store, 10k tasks (target <= 1.3): min %.2f, median %.2f\n",
                    valuesRatio(_min), valuesRatio(_median));
        std::printf("Repository CPU per 10k tasks after the first load (target < 20 ms): min %.2f ms, median %.2f ms\n",
                    get(_min, "BM_RepositoryAfterFirstLoad") * 1e3, get(_median, "BM_RepositoryAfterFirstLoad") * 1e3);
        std::fflush(stdout);
    }

private:
    // Matches by prefix because the stored run names carry suffixes for the iterations and
    // repetitions after the function name. The first match in map order wins, so no benchmark name
    // here may be the beginning of another. A missing name yields 0.
    static double get(const std::map<std::string, double> &m, const std::string &prefix)
    {
        for (const auto &[name, value] : m) {
            if (name.rfind(prefix, 0) == 0)
                return value;
        }
        return 0.0;
    }

    std::map<std::string, double> _min;
    std::map<std::string, double> _median;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so anything left is a mistake, and the program
    // ends before spending time on seeding.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
