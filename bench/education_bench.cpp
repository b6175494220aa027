// The education setup read and its saves against the box store under them: a year of records
// (8 courses, 96 chapters, 300 agenda items of which 16 weekly classes, 24 plans, 1,800 study
// and 900 test sessions). From freshly opened boxes each time: the engine alone reading every
// value of the seven boxes (the floor) and the setup loaded by a fresh store and repository.
// Then the cost of one recorded study session and of one assignment toggle in a store of 1,000
// records and in one of the year, with the file reads and writes each one costs; and the
// machine's start to ready with its reminders planned, then started again (nothing to plan),
// both over the 1k store.
// Run: build-release/bench/education_bench
#include "bench_reporter.h"
#include "bench_state.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "boxstore/file_layer.h"
#include "core/database/app_database.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_display.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/preferences_port.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "education_store_seed.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/education/data/repositories/education_repository_impl.h"
#include "features/education/domain/local_education_reminder_coordinator.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::bench::education_seed;

namespace {

// Both calls answer from the same kNow and never advance, so times that depend on the clock come
// out the same in every run.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// The file layer counting what the store reads and writes.
class CountingFileLayer final : public boxstore::PosixFileLayer {
public:
    // One call counts as one read whatever its length, and it is counted before the real read, so
    // a read that fails still shows in the total.
    qint64 read(const boxstore::FileHandle &file, char *data, qint64 length, qint64 offset) override
    {
        ++reads;
        return PosixFileLayer::read(file, data, length, offset);
    }
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        ++writes;
        PosixFileLayer::write(file, data, length, offset);
    }

    // Running totals that nothing resets. Both stores share one layer, so a figure for a stretch
    // of work is the difference of two readings, which FileTally takes.
    qint64 reads = 0;
    qint64 writes = 0;
};

class SilentDisplay final : public NotificationDisplay {
public:
    // The handlers are dropped, so no notification can call back into the facility from here.
    void setHandlers(IdHandler, IdHandler) override {}
    void show(const DisplayedNotification &) override {}
    void close(int) override {}
};

class MemoryPreferences final : public PreferencesPort {
public:
    // A key that was not written gives a default-constructed Value, as QHash::value does.
    Value read(const QString &key) override { return _values.value(key); }
    void write(const QString &key, const Value &value) override { _values.insert(key, value); }
    void writeAll(const ValueMap &entries) override
    {
        // Each key is turned into the same string form that read() looks up; a key already held
        // gets the new value.
        for (const auto &entry : entries)
            _values.insert(entry.key.toString(), entry.value);
    }
    void remove(const QString &key) override { _values.remove(key); }

private:
    QHash<QString, Value> _values;
};

const std::shared_ptr<CountingFileLayer> &countingFiles()
{
    // Built on first use. Each store calls this for its constructor argument, so the layer is
    // complete before the store is and, at exit, is destroyed after it.
    static const auto layer = std::make_shared<CountingFileLayer>();
    return layer;
}
CountingFileLayer &files()
{
    return *countingFiles();
}

bench::BenchStore &yearStore()
{
    // main() makes the first call when it seeds the store; the benchmarks rely on finding it
    // filled.
    static bench::BenchStore s(u"education_bench_year"_s, countingFiles());
    return s;
}
bench::BenchStore &smallStore()
{
    // It passes the same layer object as the year store, so a tally describes one store only while
    // the other is idle.
    static bench::BenchStore s(u"education_bench_small"_s, countingFiles());
    return s;
}

// The file reads and writes of the timed calls, per call.
class FileTally {
public:
    // Must come before each end(), which subtracts these readings.
    void begin() { _start = {files().reads, files().writes}; }
    void end()
    {
        // Only the difference is added: 40 reads at begin() and 43 at end() add 3. Work done
        // between an end() and the next begin() is left out.
        _reads += files().reads - _start.first;
        _writes += files().writes - _start.second;
    }
    void report(benchmark::State &state) const
    {
        // kAvgIterations divides the sum by the iteration count, so 600 writes over 200 iterations
        // are reported as 3.
        state.counters["fileReads"] = benchmark::Counter(double(_reads), benchmark::Counter::kAvgIterations);
        state.counters["fileWrites"] = benchmark::Counter(double(_writes), benchmark::Counter::kAvgIterations);
    }

private:
    std::pair<qint64, qint64> _start;
    qint64 _reads = 0;
    qint64 _writes = 0;
};

std::shared_ptr<EducationRepositoryImpl> repositoryOver(bench::BenchStore &store)
{
    // Database, data source and repository are built anew for each call, so whatever these objects
    // keep from an earlier load is not carried over.
    const auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    return std::make_shared<EducationRepositoryImpl>(std::make_shared<VorrelEducationLocalDataSource>(database),
                                                     nullptr);
}

void BM_EngineReadAll(benchmark::State &state)
{
    // Gives the loop over the values a result that depends on each of them, so the compiler cannot
    // drop the reads.
    qint64 maps = 0;
    for (auto _ : state) {
        // Opening is inside the timed part here and in the setup benchmark alike, so that their
        // ratio compares like with like.
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), allBoxes());
        for (const auto &box : open.boxes) {
            for (const Value &value : box->values())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        // Closing is left off the clock but has to happen in every iteration, or the next one
        // would not start from freshly opened boxes.
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

void BM_GetEducationSetup(benchmark::State &state)
{
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), allBoxes());
        // The null stands where the reminder coordinator goes, so no planning is mixed into the
        // time of the read.
        GetEducationSetup load(repositoryOver(yearStore()), nullptr);
        const EducationSetup setup = testing::waitFor(load());
        benchmark::DoNotOptimize(setup.studySessions.size());
        // A load that came back short would look fast. The two counts are those of the seeded
        // year, so a change to the default seed has to be made here too.
        if (setup.studySessions.size() != 1800 || setup.agendaItems.size() != 300) {
            state.SkipWithError("the setup was not read");
            // SkipWithError does not leave the loop by itself, and the break passes over the usual
            // close below, so the boxes are closed here first.
            open.close();
            break;
        }
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

EducationUseCaseServices servicesOver(const std::shared_ptr<EducationRepositoryImpl> &repository)
{
    // Reminders that plan nothing: the store's cost alone.
    const auto clock = std::make_shared<FixedClock>();
    // The use cases and the coordinator share one clock, so they agree on the present time.
    return EducationUseCaseServices{
        repository, DefaultUuidService::shared(), clock,
        std::make_shared<LocalEducationReminderCoordinator>(nullptr, nullptr, clock, nullptr)};
}

// One study session recorded in a store already loaded; µs per record. The sessions are
// deleted again afterwards, so every benchmark finds the seeded store in whatever order they run.
void recordInto(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, allBoxes());
    const auto repository = repositoryOver(store);
    // The whole setup is read once before the loop, so the first timed record does not pay for
    // that load.
    benchmark::DoNotOptimize(testing::waitFor(repository->getSetup()).studySessions.size());
    RecordEducationStudySession record(servicesOver(repository));
    const auto uuids = DefaultUuidService::shared();
    FileTally tally;
    QStringList recorded;
    for (auto _ : state) {
        RecordEducationStudySessionInput input;
        // A new id for each record keeps the sessions distinct and lets the clean-up below find
        // each one.
        input.id = uuids->generateSortable();
        input.courseId = u"course-1"_s;
        input.plannedMinutes = 25;
        // The numbers agree: from 30 to 5 minutes before kNow is 25 minutes, which is 1,500
        // seconds and the planned length.
        input.actualSeconds = 1500;
        input.startedAt = kNow.subtract(std::chrono::minutes(30));
        input.endedAt = kNow.subtract(std::chrono::minutes(5));
        input.completed = true;
        input.mastery = 3;
        // The tally encloses the use case alone; the file counts leave out the rest of the
        // iteration.
        tally.begin();
        benchmark::DoNotOptimize(testing::waitFor(record.call(input)).id);
        tally.end();
        recorded.append(input.id);
    }
    tally.report(state);
    // Runs after the timed loop and after the report, so the deletions enter neither figure. Left
    // in place, five repetitions of 200 would add 1,000 sessions to a small store seeded with 570.
    for (const QString &id : recorded)
        testing::waitFor(repository->deleteStudySession(id));
    open.close();
}

// One assignment toggled back and forth; µs per toggle.
void toggleInto(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, allBoxes());
    const auto repository = repositoryOver(store);
    const EducationSetup setup = testing::waitFor(repository->getSetup());
    std::optional<EducationAgendaItem> item;
    // The first assignment in the agenda serves; exams and classes are passed over.
    for (const EducationAgendaItem &candidate : setup.agendaItems) {
        if (candidate.kind == EducationAgendaKind::assignment) {
            item = candidate;
            break;
        }
    }
    if (!item) {
        open.close();
        bench::skipBeforeLoop(state, "no assignment");
        return;
    }
    ToggleEducationAssignment toggle(servicesOver(repository));
    FileTally tally;
    for (auto _ : state) {
        tally.begin();
        // The returned item replaces the old one, so each toggle starts from the result of the one
        // before and switches it back. Passing the first copy every time would ask for the same
        // change again.
        item = testing::waitFor(toggle.call(*item));
        tally.end();
    }
    tally.report(state);
    open.close();
}

void BM_RecordStudyAt1k(benchmark::State &state)
{
    recordInto(state, smallStore());
}
void BM_RecordStudyAtYear(benchmark::State &state)
{
    recordInto(state, yearStore());
}
void BM_ToggleAssignmentAt1k(benchmark::State &state)
{
    toggleInto(state, smallStore());
}
void BM_ToggleAssignmentAtYear(benchmark::State &state)
{
    toggleInto(state, yearStore());
}

// The machine with real reminders on a silent desktop facility, over the 1k store: the plan
// of every reminder is one batch, one write of the pending table ("pendingWrites").
struct BlocWorld {
    // Members are initialised in the order of their declaration below, not of this list. The clock
    // has to stay declared before the facility and the service, which are given it here.
    explicit BlocWorld(const QString &folder)
        : facility(std::make_shared<DesktopNotificationFacility>(std::make_shared<SilentDisplay>(), clock,
                                                                 std::make_shared<QtTimerSource>(), folder)),
          service(std::make_shared<LocalNotificationService>(facility, clock))
    {
        // The body runs after all members are built, and waits so that no benchmark starts with
        // the service half initialised.
        testing::waitFor(service->initialize());
    }

    // A machine over the one coordinator, as the program keeps it.
    std::shared_ptr<EducationBloc> bloc(const std::shared_ptr<EducationRepositoryImpl> &repository) const
    {
        EducationBloc::Dependencies d;
        // Here the coordinator is passed, so loading the setup also brings the reminders up to
        // date. Every bloc made from this world shares it.
        d.getSetup = std::make_shared<GetEducationSetup>(repository, reminders);
        return std::make_shared<EducationBloc>(std::move(d));
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::shared_ptr<LocalNotificationService> service;
    // Uses service, clock and preferences, and so has to stay the last member.
    std::shared_ptr<LocalEducationReminderCoordinator> reminders = std::make_shared<LocalEducationReminderCoordinator>(
        std::make_shared<NotificationScheduler>(service, clock), service, clock, preferences);
};

// Started, until ready (the reminders planned on the way).
bool startReady(EducationBloc &bloc)
{
    bloc.add(EducationStarted{});
    // The limit is a number of turns, not a time. AllEvents returns at once when the queue is
    // empty, so the loop spins without sleeping.
    for (int turns = 0; turns < 1'000'000; ++turns) {
        // The ready status alone is not enough: events still pending could have work left, which
        // would fall outside the timing.
        if (bloc.state().status == EducationViewStatus::ready && !bloc.pendingEvents())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return false;
}

// From fresh boxes and no reminder planned: start to ready, every reminder planned.
void BM_EducationBlocStart(benchmark::State &state)
{
    qint64 written = 0;
    qsizetype pending = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder and a new world for each iteration mean that no plan from an earlier one is
        // found. The folder is declared first so that it outlives the world using it.
        QTemporaryDir folder;
        BlocWorld world(folder.path());
        bench::OpenBoxes open = bench::OpenBoxes::open(smallStore(), allBoxes());
        const std::shared_ptr<EducationBloc> bloc = world.bloc(repositoryOver(smallStore()));
        // Read after the set-up, so any write made while the world was built is not charged to the
        // start.
        const int before = world.facility->pendingTable().writeCount();
        state.ResumeTiming();
        if (!startReady(*bloc)) {
            state.SkipWithError("not ready");
            bloc->close();
            open.close();
            break;
        }
        state.PauseTiming();
        written += world.facility->pendingTable().writeCount() - before;
        // Overwritten each time, so the counter shows the last iteration's table, while the writes
        // are summed and averaged.
        pending = qsizetype(world.facility->pendingTable().entries().size());
        bloc->close();
        open.close();
        state.ResumeTiming();
    }
    state.counters["pending"] = double(pending);
    state.counters["pendingWrites"] = benchmark::Counter(double(written), benchmark::Counter::kAvgIterations);
}

// Started again with everything planned already: the sync schedules and cancels nothing.
void BM_EducationBlocRestart(benchmark::State &state)
{
    QTemporaryDir folder;
    BlocWorld world(folder.path());
    bench::OpenBoxes open = bench::OpenBoxes::open(smallStore(), allBoxes());
    const auto repository = repositoryOver(smallStore());
    const std::shared_ptr<EducationBloc> first = world.bloc(repository);
    // This untimed first start does the planning that the timed ones should find already done.
    const bool ready = startReady(*first);
    first->close();
    if (!ready) {
        open.close();
        bench::skipBeforeLoop(state, "not ready");
        return;
    }
    const qsizetype planned = qsizetype(world.facility->pendingTable().entries().size());
    const int before = world.facility->pendingTable().writeCount();
    for (auto _ : state) {
        // A new machine each time over the same repository and world, so the pending table carries
        // over from one start to the next.
        const std::shared_ptr<EducationBloc> bloc = world.bloc(repository);
        if (!startReady(*bloc)) {
            state.SkipWithError("not ready");
            bloc->close();
            break;
        }
        state.PauseTiming();
        bloc->close();
        state.ResumeTiming();
    }
    const int written = world.facility->pendingTable().writeCount() - before;
    // Both tests are needed. Cancelling one reminder and scheduling another keeps the number of
    // entries but adds a write; a change not yet written shows only in the number.
    if (written != 0 || qsizetype(world.facility->pendingTable().entries().size()) != planned)
        state.SkipWithError("a repeated sync changed the planned reminders");
    state.counters["pending"] = double(planned);
    state.counters["pendingWrites"] = double(written);
    open.close();
}

// The function names double as keys: main() looks the results up by them, so a renamed function
// needs its lookup changed too.
BENCHMARK(BM_EngineReadAll)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetEducationSetup)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordStudyAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordStudyAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToggleAssignmentAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToggleAssignmentAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
// One iteration per repetition, so each of the five results is a single start.
BENCHMARK(BM_EducationBlocStart)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EducationBlocRestart)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the stores are seeded and the blocs run, as Qt's event processing needs
    // an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; anything left ends the run before time is spent
    // on seeding.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The default counts add up to 8 + 96 + 300 + 24 + 1,800 + 900 = 3,128 records. The small
    // store gets 8 + 40 + 100 + 10 + 570 + 280 = 1,008, about a third; its weekly classes are part
    // of the 100.
    seed(yearStore(), Counts{});
    // About 1,000 records.
    seed(smallStore(),
         Counts{.courses = 8, .chapters = 40, .agenda = 100, .weekly = 8, .plans = 10, .studies = 570, .tests = 280});
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter's minimum is in seconds, hence the factors 1e3 for ms and 1e6 for µs. A floor
    // that is not above zero prints a ratio of 0.00 instead of dividing by it.
    const double floor = reporter.min("BM_EngineReadAll");
    std::printf("\nSetup from fresh boxes, ms (min): engine %.2f, setup %.2f, ratio %.2f (target <= 3)\n", floor * 1e3,
                reporter.min("BM_GetEducationSetup") * 1e3,
                floor > 0 ? reporter.min("BM_GetEducationSetup") / floor : 0.0);
    for (const char *pair : {"RecordStudy", "ToggleAssignment"}) {
        // The key is put together from the pair, so "RecordStudy" becomes "BM_RecordStudyAt1k"
        // here and "BM_RecordStudyAtYear" below, and both have to match registered names.
        const double small = reporter.min((u"BM_"_s + QString::fromLatin1(pair) + u"At1k"_s).toStdString());
        const double year = reporter.min((u"BM_"_s + QString::fromLatin1(pair) + u"AtYear"_s).toStdString());
        std::printf("%s, µs (min): 1k %.1f, year %.1f, ratio %.2f (target <= 1.5)\n", pair, small * 1e6, year * 1e6,
                    small > 0 ? year / small : 0.0);
    }
    return 0;
}
