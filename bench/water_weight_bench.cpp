// Water and weight over the real box store. A year's 2,920 intakes (eight a day) against 1,000,
// and a year's 365 weigh-ins and ten years' 3,650 against 1,000 of them. The first load of a
// fresh repository is timed against the engine decoding the same box; an add through the
// machine, with the machine's reload after it, is timed at both sizes (the ratio should stay
// near 1: a save writes one record). CPU times; the ratios printed at the end are what matters.
// Run: build-release/bench/water_weight_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/presentation/water_bloc.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "features/weight/domain/ports/weight_reminder_port.h"
#include "features/weight/presentation/weight_bloc.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// Times the water and weight features over seeded boxes, both reading and adding, at sizes that
// show how the cost grows. world keeps one seeded World for each pair of sizes, and the benchmarks
// share them, so whatever adds a record has to take it out again before others measure there.
// First loads call renew to get repositories with nothing loaded, while the decode benchmarks go
// past the repositories to the database. Adds go through the real machines, with a fixed clock and
// silent reminders, and need turns of the Qt event loop. Benchmarks are registered at run time,
// and main looks them up by name and size.
const DateTime kNow = DateTime::local(2024, 12, 31, 20, 0);

// Relies on DateTime::local carrying a day of zero or less back into earlier months: n = 31 asks
// for day 0 of December, which is 30 November.
DateTime dayBack(int n)
{
    return DateTime::local(kNow.year(), kNow.month(), kNow.day() - n);
}

// Pads to six digits, so ids sort as text in the order of their numbers: i000009 comes before
// i000010.
QString name(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(6, u'0');
}

// Hours run from 08:00 to 22:00 in steps of two: intake 9 is yesterday's second, at 10:00. At
// eight a day, 2,920 intakes cover 365 days and 1,000 cover 125.
WaterIntake intake(int i)
{
    // Eight a day, going back from today.
    return WaterIntake{name("i", i), 250, dayBack(i / 8).add(std::chrono::hours(8 + (i % 8) * 2)),
                       HealthRecordSource::manual};
}

// One a day at 07:00, with weights going round from 70.0 to 70.9: entry 13 lies 13 days back with
// 70.3. The early hour matters to BM_WeightAddWithReload, whose own entry has to be the latest of
// all.
WeightEntry weighIn(int i)
{
    return WeightEntry{name("w", i), 70 + (i % 10) * 0.1, dayBack(i).add(7h), HealthRecordSource::manual, u"صبح"_s};
}

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Answers every call at once and grants the permission, so no reminder work is counted in an add.
class QuietWaterReminders final : public WaterReminderPort {
public:
    QCoro::Task<void> syncReminder(DateTime, HydrationSettings, QList<WaterIntake>) override { co_return; }
    QCoro::Task<void> cancelReminder() override { co_return; }
    QCoro::Task<bool> ensurePermission() override { co_return true; }
};

class QuietWeightReminders final : public WeightReminderPort {
public:
    QCoro::Task<void> syncReminder(std::optional<WeightEntry>, DateTime, WeightSettings) override { co_return; }
    QCoro::Task<void> cancelReminder() override { co_return; }
};

// One store seeded with `intakes` intakes and `weighIns` weigh-ins, its sources and repositories.
struct World {
    World(int intakes, int weighIns) : store(u"water_weight_bench"_s)
    {
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        // Writes one box and keeps its handle in open for the World's whole life. Without that
        // handle the box would not stay open for the repositories.
        const auto put = [&](const QString &box, const ValueMap &entries) {
            const auto opened = store.openFresh(box);
            opened->putAllFromMap(entries);
            opened->flush();
            // The store reads only boxes that are open, as the program keeps them.
            open.push_back(opened);
        };
        ValueMap entries;
        for (int i = 0; i < intakes; ++i)
            entries.insert(Value(name("i", i)), Value(WaterIntakeModel::toMap(intake(i))));
        put(VorrelWaterLocalDataSource::intakesBox, entries);
        // The map is reused, so it has to be emptied, or the intakes would be written into the
        // weight box too.
        entries.clear();
        for (int i = 0; i < weighIns; ++i)
            entries.insert(Value(name("w", i)), Value(WeightEntryModel::toMap(weighIn(i))));
        put(VorrelWeightLocalDataSource::entriesBox, entries);
        // Nothing is stored here; the box only has to be open when the water settings are read.
        put(VorrelWaterLocalDataSource::settingsBox, {});
        renew();
    }

    // Fresh sources and repositories: their first read loads the boxes.
    void renew()
    {
        const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
        water =
            std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database), dispatcher);
        weight =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher);
    }

    // The order of the members counts: they are destroyed from the last to the first, so
    // repositories and database go before the box handles, and the handles before the store.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<WaterRepositoryImpl> water;
    std::shared_ptr<WeightRepositoryImpl> weight;
};

constexpr int kSmall = 1000;
constexpr int kYearIntakes = 2920;
constexpr int kYearWeighIns = 365;
constexpr int kTenYearsWeighIns = 3650;

// Builds the World on the first request for a pair, which is before the caller's timed loop, and
// returns the same one afterwards. The reference stays good because adding to a std::map does not
// move its other entries.
World &world(int intakes, int weighIns)
{
    static std::map<std::pair<int, int>, std::unique_ptr<World>> worlds;
    std::unique_ptr<World> &slot = worlds[{intakes, weighIns}];
    if (!slot)
        slot = std::make_unique<World>(intakes, weighIns);
    return *slot;
}

// The task's result; a failure ends the program (QCoro::waitFor would wait for ever).
template <typename T>
T run(QCoro::Task<T> task)
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // Empty until the task has ended. A void task has no result to keep, so monostate marks its
    // end.
    std::optional<Stored> value;
    // The task and the pointer are parameters and not captures, so they live in the coroutine's
    // own frame and do not depend on the lambda object.
    auto runner = [](QCoro::Task<T> awaited, std::optional<Stored> *out) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await awaited;
                out->emplace();
            } else {
                out->emplace(co_await awaited);
            }
        } catch (const std::exception &error) {
            qFatal("a store call failed: %s", error.what());
        } catch (...) {
            qFatal("a store call failed");
        }
    };
    QCoro::waitFor(runner(std::move(task), &value));
    // The value is surely there: the runner either filled it or ended the program through qFatal.
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// Only the first read of a new repository is timed. Dropping the former repository, with all it
// had loaded, happens in renew while the clock is stopped.
void BM_WaterFirstLoad(benchmark::State &state, int intakes)
{
    World &w = world(intakes, kSmall);
    for (auto _ : state) {
        state.PauseTiming();
        w.renew();
        state.ResumeTiming();
        benchmark::DoNotOptimize(run(w.water->getIntakes()).size());
    }
}

void BM_WeightFirstLoad(benchmark::State &state, int weighIns)
{
    World &w = world(kSmall, weighIns);
    for (auto _ : state) {
        state.PauseTiming();
        w.renew();
        state.ResumeTiming();
        benchmark::DoNotOptimize(run(w.weight->getEntries()).size());
    }
}

// The least work a load can do: visit every entry, turn each map into a model and drop it. No list
// is built or sorted, so the gap between this and a first load is what the repository adds.
// Entries that are missing or not maps are passed over and not counted.
template <typename Model>
qsizetype decodeBox(World &w, const QString &box)
{
    qsizetype decoded = 0;
    w.database->forEachEntry(
        box, [](const boxstore::FrameKey &) { return true; },
        [&](const boxstore::FrameKey &, const Value *stored) {
            if (stored && stored->isMap()) {
                benchmark::DoNotOptimize(Model::fromMap(stored->toMap()));
                ++decoded;
            }
        });
    return decoded;
}

// Needs no renew, since it does not touch the repositories and decodes every entry again in each
// iteration.
void BM_EngineDecodeWater(benchmark::State &state, int intakes)
{
    World &w = world(intakes, kSmall);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBox<WaterIntakeModel>(w, VorrelWaterLocalDataSource::intakesBox));
}

void BM_EngineDecodeWeight(benchmark::State &state, int weighIns)
{
    World &w = world(kSmall, weighIns);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBox<WeightEntryModel>(w, VorrelWeightLocalDataSource::entriesBox));
}

// An intake added through the machine (the save and the machine's reload of the day and of
// every intake); undone outside the timing, so the store keeps its size.
void BM_WaterAddWithReload(benchmark::State &state, int intakes)
{
    World &w = world(intakes, kSmall);
    auto bloc = std::make_shared<WaterBloc>(WaterBloc::Dependencies{w.water, std::make_shared<QuietWaterReminders>(),
                                                                    DefaultUuidService::shared(),
                                                                    std::make_shared<FixedClock>(), nullptr, nullptr});
    // Starting and the first load happen before the loop, so they are not part of the time of an
    // add.
    bloc->add(WaterStarted{});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        bloc->add(WaterIntakeAdded{300, std::nullopt, HealthRecordSource::manual});
        // The status is read straight after the event was added, so the wait counts on the machine
        // having entered the saving state by then.
        while (bloc->state().status == WaterStatus::saving)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(bloc->state().waterHistoryEntries.size());
        state.PauseTiming();
        bloc->add(WaterIntakeUndoRequested{});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Proves that the undos kept up with the adds. The World is shared and its size is what the
    // ratio compares, so a leftover intake would spoil later results, and the program stops.
    if (bloc->state().waterHistoryEntries.size() != intakes)
        qFatal("the adds were not undone");
    bloc->close();
}

// A weigh-in added through the machine (the save and the machine's reload); deleted outside
// the timing.
void BM_WeightAddWithReload(benchmark::State &state, int weighIns)
{
    World &w = world(kSmall, weighIns);
    auto bloc = std::make_shared<WeightBloc>(
        WeightBloc::Dependencies{w.weight, std::make_shared<QuietWeightReminders>(), DefaultUuidService::shared(),
                                 std::make_shared<FixedClock>()});
    bloc->add(WeightStarted{});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        bloc->add(WeightEntryAdded{71.5, kNow, u"عصر"_s, HealthRecordSource::manual});
        while (bloc->state().status == WeightStatus::saving)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(bloc->state().weightEntries.size());
        state.PauseTiming();
        // The last entry must be the one just added. It is dated kNow, 20:00 today, later than
        // every seeded weigh-in, the newest of which is at 07:00 today. Were the list ordered
        // another way, a seeded record would be deleted in its place.
        const QString id = bloc->state().weightEntries.last().id;
        // Deleted through the repository and not by an event; the turn of the loop after it lets
        // the machine take in the change before the clock runs again.
        run(w.weight->deleteEntry(id));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bloc->close();
}

// Each name is joined to its size, so BM_WaterFirstLoad at 2,920 becomes "BM_WaterFirstLoad/2920",
// the text main asks for; a changed size constant has to be changed there too. First loads and
// decodes are registered in pairs of equal size, and adds at a small and a large size.
void registerAll()
{
    const auto at = [](const std::string &name, void (*fn)(benchmark::State &, int), int size) {
        benchmark::RegisterBenchmark((name + "/" + std::to_string(size)).c_str(), fn, size)
            ->Unit(benchmark::kMicrosecond);
    };
    at("BM_WaterFirstLoad", BM_WaterFirstLoad, kYearIntakes);
    at("BM_EngineDecodeWater", BM_EngineDecodeWater, kYearIntakes);
    at("BM_WeightFirstLoad", BM_WeightFirstLoad, kYearWeighIns);
    at("BM_EngineDecodeWeight", BM_EngineDecodeWeight, kYearWeighIns);
    at("BM_WeightFirstLoad", BM_WeightFirstLoad, kTenYearsWeighIns);
    at("BM_EngineDecodeWeight", BM_EngineDecodeWeight, kTenYearsWeighIns);
    at("BM_WaterAddWithReload", BM_WaterAddWithReload, kSmall);
    at("BM_WaterAddWithReload", BM_WaterAddWithReload, kYearIntakes);
    at("BM_WeightAddWithReload", BM_WeightAddWithReload, kSmall);
    at("BM_WeightAddWithReload", BM_WeightAddWithReload, kTenYearsWeighIns);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints the median of a over the median of b, or 0.00 when b has no time to divide by. The
    // first three calls compare a load with bare decoding at one size; the last two compare the
    // same add at two sizes, where 2.92 or 3.65 would mean that the cost grows in step with the
    // records.
    const auto ratio = [&](const char *a, const char *b) {
        const double base = reporter.median(b);
        std::printf("%-40s / %-40s = %.2f\n", a, b, base > 0 ? reporter.median(a) / base : 0.0);
    };
    ratio("BM_WaterFirstLoad/2920", "BM_EngineDecodeWater/2920");
    ratio("BM_WeightFirstLoad/365", "BM_EngineDecodeWeight/365");
    ratio("BM_WeightFirstLoad/3650", "BM_EngineDecodeWeight/3650");
    ratio("BM_WaterAddWithReload/2920", "BM_WaterAddWithReload/1000");
    ratio("BM_WeightAddWithReload/3650", "BM_WeightAddWithReload/1000");
    benchmark::Shutdown();
    return 0;
}
