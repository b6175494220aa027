// The cost of one cycle mutation through the logging service over the real encrypted store: a
// day log save, a period start and an undo of that start, at 1k day logs (36 cycles) and at ten
// years (130 cycles, 3,650 day logs). Each reports, per mutation, the file writes and flushes
// the store made and the change events announced; a mutation should write what it changes, so
// the ten-year times stay within 1.5 times the 1k ones. A plain flushed store put of a day log
// stands beside them as the floor of a save.
// Run: taskset -c 7 build-release/bench/cycle_logging_bench --benchmark_repetitions=5
#include "boxstore/backend_manager.h"
#include "boxstore/file_layer.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// The seeded records and the mutations carry this one id, so the logging service works on the
// seeded history.
const QString kUser = u"bench-user"_s;

struct Size {
    int cycles;
    int dayLogs;
};

// The benchmark argument is an index into this table, 0 or 1, not a count. Cycles of 28 days cover
// 36 * 28 = 1,008 days for the 1,000 logs and 130 * 28 = 3,640 days for the 3,650, so in the
// larger set the nine oldest logs lie before the first cycle.
constexpr Size kSizes[] = {{36, 1000}, {130, 3650}};

// The POSIX layer counting the writes and flushes of files.
class CountingFileLayer final : public boxstore::PosixFileLayer {
public:
    // Counts calls, not bytes. The count goes up before the base call, so a write that throws is
    // counted too.
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        ++writes;
        PosixFileLayer::write(file, data, length, offset);
    }
    void sync(const boxstore::FileHandle &file) override
    {
        ++flushes;
        PosixFileLayer::sync(file);
    }

    // Running totals since the layer was made, seeding included. They are not reset; Tally works
    // with differences, so what came before a mutation stays out of its figures.
    qint64 writes = 0;
    qint64 flushes = 0;
};

// Drops the result of a task so that waitFor has a plain void task to run. The task is taken by
// value: it then lives in this coroutine's frame until the await is over, where a reference could
// outlive a temporary argument.
template <typename T>
QCoro::Task<void> awaited(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Local midnight of the current day. It comes from the real clock, as World gives the logging
// service the system clock; a fixed date here would drift away from what the service takes for
// today.
DateTime today()
{
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day());
}

// Counts in calendar days, not in spans of 24 hours, so the result stays at local midnight across
// a clock change. The day number may leave its month: one day before 1 March asks for day 0 of
// March, and DateTime::local has to carry that over into February. A negative count goes forward,
// as seed uses for the end of a period.
DateTime daysBefore(const DateTime &day, int days)
{
    return DateTime::local(day.year(), day.month(), day.day() - days);
}

// Cycles of 28 days back from yesterday, each ended and linked to the next; one day log a day
// for the latest days, with a few observations each.
void seed(AppDatabase &database, const Size &size)
{
    // The history stops at yesterday, which leaves today free for the day log and the period start
    // the benchmarks make.
    const DateTime end = daysBefore(today(), 1);
    const DateTime created = DateTime::utc(2015, 1, 1);
    ValueMap cycles;
    for (int i = 0; i < size.cycles; ++i) {
        // Index 0 is the oldest cycle. With 36 cycles it starts 28 * 36 = 1,008 days before the
        // end, and the last one, index 35, 28 days before it.
        const DateTime start = daysBefore(end, 28 * (size.cycles - i));
        // The same formula as the start, for index i + 1, so each link equals the start of the
        // following cycle exactly. The newest cycle has none and stays open.
        const std::optional<DateTime> next =
            i + 1 < size.cycles ? std::optional(daysBefore(end, 28 * (size.cycles - i - 1))) : std::nullopt;
        const MenstrualCycle cycle({.id = u"cycle-"_s + QString::number(i),
                                    .userId = kUser,
                                    .startDate = start,
                                    .periodEndDate = daysBefore(start, -4),
                                    .periodEndStatus = PeriodEndStatus::ended,
                                    .nextCycleStartDate = next,
                                    .createdAt = created,
                                    .updatedAt = created});
        cycles.insert(Value(cycle.id()), Value(MenstrualCycleModel::toMap(cycle)));
    }
    // The whole map goes over in one putAll, so seeding costs one store call for each of the two
    // boxes and not one for each record.
    database.putAll(VorrelCycleLocalDataSource::cyclesBox, cycles);
    ValueMap logs;
    for (int i = 0; i < size.dayLogs; ++i) {
        const CycleDayLog log(
            {.id = u"log-"_s + QString::number(i),
             .userId = kUser,
             .date = daysBefore(end, i),
             .observations = {.bleeding = i % 28 < 5 ? BleedingIntensity::medium : BleedingIntensity::none,
                              .moodTags = {CycleMoodTag::calm},
                              .discharge = CervicalDischarge::creamy,
                              .note = u"یادداشت روز"_s},
             .createdAt = created,
             .updatedAt = created});
        logs.insert(Value(log.id()), Value(CycleDayLogModel::toMap(log)));
    }
    database.putAll(VorrelCycleLocalDataSource::dayLogsBox, logs);
}

// A whole stack from counted files up to the logging service, in a folder of its own. Each
// benchmark function builds one before its timing loop, so seeding and first reads are not timed
// and no run sees the records of another.
struct World {
    explicit World(const Size &size)
        : dir(QDir::tempPath() + u"/cycle_logging_bench-XXXXXX"_s),
          cipher(std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)))),
          scopes(std::make_shared<DatabaseScopeController>())
    {
        // The engine's backend gets the counting layer, which is how the file traffic of the store
        // reaches the tallies.
        engine.init(dir.path(), std::make_shared<boxstore::BackendManager>(files));
        // The boxes must be open before seed writes to them. Each name is resolved by the same
        // scope controller that AppDatabase gets below, so both sides agree on the box that is
        // meant, and the cipher goes only to the names listed as encrypted.
        for (const QString &name : {VorrelCycleLocalDataSource::cyclesBox, VorrelCycleLocalDataSource::dayLogsBox,
                                    VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox})
            engine.openBox(scopes->resolve(name), DatabaseBoxes::isEncrypted(name) ? cipher : nullptr);
        database = std::make_shared<AppDatabase>(scopes, engine);
        // Seeding writes to the database directly, past the repository and the dispatcher, so it
        // announces no change.
        seed(*database, size);
        // The handler keeps this pointer, so a World must stay where it was built and not be
        // copied or moved.
        dispatcher->registerHandler<WellnessDataChangedEvent>(EventHandlerKey{this, u"count"_s},
                                                              [this](const WellnessDataChangedEvent &) { ++events; });
        // The repository announces through the same dispatcher the counter listens on; with
        // another one the events figure would stay at zero.
        repository =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        // The service gets the very repository that is read below, so the records kept by those
        // reads serve the timed mutations as well.
        logging = std::make_shared<CycleLoggingService>(repository, DefaultUuidService::shared(),
                                                        SystemClockService::shared());
        // The first read decodes and keeps the records, as the running program's first screen does.
        QCoro::waitFor(awaited(repository->getCycles(kUser)));
        QCoro::waitFor(awaited(repository->getDayLogs(kUser)));
    }

    // Members are destroyed in reverse order. As the first member the folder goes last, after the
    // services, the database and the engine that has its files open.
    QTemporaryDir dir;
    std::shared_ptr<CountingFileLayer> files = std::make_shared<CountingFileLayer>();
    std::shared_ptr<boxstore::VorrelAesCipher> cipher;
    std::shared_ptr<DatabaseScopeController> scopes;
    boxstore::VorrelImpl engine;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<CycleRepositoryImpl> repository;
    std::shared_ptr<CycleLoggingService> logging;
    qint64 events = 0;
};

// What the timed mutations did, per mutation.
class Tally {
public:
    explicit Tally(World &world) : _w(world) {}
    // Only copies the three totals, so it adds next to nothing when called inside the timed
    // region. The order writes, flushes, events is the one end() reads back.
    void begin() { _start = {_w.files->writes, _w.files->flushes, _w.events}; }
    // Adds the growth since begin(): with 100 writes at begin() and 103 here, three are added.
    // Work between an end() and the next begin() is left out, which keeps the untimed undo or
    // start of the period benchmarks out of the figures.
    void end()
    {
        _writes += _w.files->writes - _start[0];
        _flushes += _w.files->flushes - _start[1];
        _events += _w.events - _start[2];
    }
    void report(benchmark::State &state) const
    {
        // Makes the library divide each sum by the iteration count: 300 writes over 100 iterations
        // are reported as 3.
        const auto perMutation = benchmark::Counter::kAvgIterations;
        state.counters["writes"] = benchmark::Counter(double(_writes), perMutation);
        state.counters["flushes"] = benchmark::Counter(double(_flushes), perMutation);
        state.counters["events"] = benchmark::Counter(double(_events), perMutation);
    }

private:
    World &_w;
    std::array<qint64, 3> _start{};
    qint64 _writes = 0;
    qint64 _flushes = 0;
    qint64 _events = 0;
};

// The number is written into the note and picks the mood tag by its parity, so two inputs in a row
// differ in both and a save has a real change to store. Number 1 gives the happy tag and a note
// ending in 1.
CycleDayInput inputOf(qint64 n)
{
    return CycleDayInput(
        {.moodTags = {n % 2 ? CycleMoodTag::happy : CycleMoodTag::calm}, .note = u"امروز "_s + QString::number(n)});
}

void BM_DayLogSave(benchmark::State &state)
{
    World w(kSizes[state.range(0)]);
    Tally tally(w);
    const DateTime day = today();
    qint64 n = 0;
    for (auto _ : state) {
        tally.begin();
        // The day stays the same through the loop and only the input changes. Preincrement makes
        // the first input number 1.
        QCoro::waitFor(awaited(w.logging->saveDayTracking(kUser, day, inputOf(++n))));
        tally.end();
    }
    tally.report(state);
}

// The floor a day log save cannot beat: the same record put straight into the store and flushed.
void BM_DayLogStorePut(benchmark::State &state)
{
    World w(kSizes[state.range(0)]);
    Tally tally(w);
    const DateTime day = today();
    const DateTime created = DateTime::utc(2015, 1, 1);
    // One fixed key, so each put replaces the record before it and the box stays the same size
    // however many iterations run.
    const QString id = u"log-put"_s;
    qint64 n = 0;
    for (auto _ : state) {
        tally.begin();
        // Building the record and its map is timed as well, since a save through the service needs
        // them too.
        const CycleDayLog log({.id = id,
                               .userId = kUser,
                               .date = day,
                               .observations = inputOf(++n).observations(),
                               .createdAt = created,
                               .updatedAt = DateTime::now()});
        w.database->put(VorrelCycleLocalDataSource::dayLogsBox, Value(id), Value(CycleDayLogModel::toMap(log)), true);
        tally.end();
    }
    tally.report(state);
}

// Times the start alone. Each start is undone while the clock is paused, so the next iteration
// meets the same history and not a period that has already begun.
void BM_PeriodStart(benchmark::State &state)
{
    World w(kSizes[state.range(0)]);
    Tally tally(w);
    const DateTime day = today();
    for (auto _ : state) {
        tally.begin();
        // The lambda captures nothing and takes its arguments by value: they are kept in the
        // coroutine frame, while captures would live in the temporary lambda object. The optional
        // it returns is unwrapped by the leading star.
        const CycleMutationResult result =
            *QCoro::waitFor([](std::shared_ptr<CycleLoggingService> logging,
                               DateTime on) -> QCoro::Task<std::optional<CycleMutationResult>> {
                co_return co_await logging->startPeriod(kUser, on, CycleBleedingContext::naturalCycle);
            }(w.logging, day));
        // Closed before the undo, whose writes and events would otherwise be charged to the start.
        tally.end();
        state.PauseTiming();
        QCoro::waitFor(w.logging->undo(result.undoSnapshot));
        state.ResumeTiming();
    }
    tally.report(state);
}

// The mirror of BM_PeriodStart: the start is made while the clock is paused, and the undo that
// takes it back is what is timed and tallied.
void BM_PeriodStartUndo(benchmark::State &state)
{
    World w(kSizes[state.range(0)]);
    Tally tally(w);
    const DateTime day = today();
    for (auto _ : state) {
        state.PauseTiming();
        const CycleMutationResult result =
            *QCoro::waitFor([](std::shared_ptr<CycleLoggingService> logging,
                               DateTime on) -> QCoro::Task<std::optional<CycleMutationResult>> {
                co_return co_await logging->startPeriod(kUser, on, CycleBleedingContext::naturalCycle);
            }(w.logging, day));
        state.ResumeTiming();
        // Taken after the start has finished, so its writes are already in the snapshot and drop
        // out of the difference.
        tally.begin();
        QCoro::waitFor(w.logging->undo(result.undoSnapshot));
        tally.end();
    }
    tally.report(state);
}

// Registers both indexes of kSizes, so results end in /0 for the 1k history and /1 for ten years.
void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DayLogSave)->Apply(sizes);
BENCHMARK(BM_DayLogStorePut)->Apply(sizes);
BENCHMARK(BM_PeriodStart)->Apply(sizes);
BENCHMARK(BM_PeriodStartUndo)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    // The application object has to exist before any benchmark runs, as waitFor turns a Qt event
    // loop until its task is done.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
