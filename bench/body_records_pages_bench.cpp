// The water pages over the real box store, shown offscreen at 390 × 844. The history page from
// a loaded water machine to its first paint, at 30 intakes and at a year's 2,920 (eight a day),
// against the machine's own first load of the year from a fresh repository; a delete from the
// history page (the machine's write and the list's update) at 1,000 intakes and at the year,
// restored outside the timing; and the trend card's 90-day range to its painted chart. The
// weight history and tracker pages from a loaded state to their first paint, for a week's,
// a month's and a year's weigh-ins. CPU times; the ratios printed at the end are what matters.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/body_records_pages_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/presentation/water_bloc.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/water_weight/ui/hydration_statistics_card.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/pages/weight_tracker_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const DateTime kNow = DateTime::local(2024, 12, 31, 20, 0);
constexpr int kFew = 30;
constexpr int kSmall = 1000;
constexpr int kYear = 2920;

QString name(int i)
{
    return u"i"_s + QString::number(i).rightJustified(6, u'0');
}

WaterIntake intake(int i)
{
    // Eight a day, going back from today.
    const DateTime day = DateTime::local(kNow.year(), kNow.month(), kNow.day() - i / 8);
    return WaterIntake{name(i), 250, day.add(std::chrono::hours(8 + (i % 8) * 2)), HealthRecordSource::manual};
}

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

class QuietReminders final : public WaterReminderPort {
public:
    QCoro::Task<void> syncReminder(DateTime, HydrationSettings, QList<WaterIntake>) override { co_return; }
    QCoro::Task<void> cancelReminder() override { co_return; }
    QCoro::Task<bool> ensurePermission() override { co_return true; }
};

bool pumpUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// One store seeded with `intakes` intakes, and a water machine loaded from it.
struct World {
    explicit World(int intakes) : store(u"body_records_pages_%1"_s.arg(intakes))
    {
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto put = [&](const QString &box, const ValueMap &entries) {
            const auto opened = store.openFresh(box);
            opened->putAllFromMap(entries);
            opened->flush();
            open.push_back(opened);
        };
        ValueMap entries;
        for (int i = 0; i < intakes; ++i)
            entries.insert(Value(name(i)), Value(WaterIntakeModel::toMap(intake(i))));
        put(VorrelWaterLocalDataSource::intakesBox, entries);
        put(VorrelWaterLocalDataSource::settingsBox, {});
        bloc = freshMachine();
    }

    std::shared_ptr<WaterBloc> freshMachine()
    {
        const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
        auto repository =
            std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database), dispatcher);
        auto machine = std::make_shared<WaterBloc>(WaterBloc::Dependencies{
            repository, std::make_shared<QuietReminders>(), DefaultUuidService::shared(), clock, nullptr, nullptr});
        machine->add(WaterStarted{});
        if (!pumpUntil([&] { return machine->state().status == WaterStatus::ready; }))
            qFatal("the water machine did not load");
        return machine;
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<WaterBloc> bloc;
};

World &world(int intakes)
{
    static std::map<int, std::unique_ptr<World>> worlds;
    std::unique_ptr<World> &slot = worlds[intakes];
    if (!slot)
        slot = std::make_unique<World>(intakes);
    return *slot;
}

// The machine's first load from a fresh repository over the same store.
void BM_WaterLoad(benchmark::State &state, int intakes)
{
    World &w = world(intakes);
    for (auto _ : state) {
        auto machine = w.freshMachine();
        benchmark::DoNotOptimize(machine->state().waterHistoryEntries.size());
        state.PauseTiming();
        machine->close();
        machine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

std::unique_ptr<WaterHistoryPage> shownHistory(World &w)
{
    auto page = std::make_unique<WaterHistoryPage>(w.bloc, w.clock);
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(390, 844);
    page->show();
    return page;
}

void BM_WaterHistoryFirstPaint(benchmark::State &state, int intakes)
{
    World &w = world(intakes);
    for (auto _ : state) {
        auto page = shownHistory(w);
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        state.counters["built"] = double(page->dayList()->builtCount());
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The newest intake deleted through the machine alone (its write and its patched lists), put
// back outside the timing: what the history page's own update adds to.
void BM_WaterDelete(benchmark::State &state, int intakes)
{
    World &w = world(intakes);
    for (auto _ : state) {
        const WaterIntake newest = w.bloc->state().waterHistoryEntries.last();
        w.bloc->add(WaterIntakeDeleted{newest});
        pumpUntil([&] {
            return w.bloc->state().status == WaterStatus::ready
                   && w.bloc->state().waterHistoryEntries.size() == intakes - 1;
        });
        state.PauseTiming();
        w.bloc->add(WaterIntakeDeleteUndoRequested{});
        pumpUntil([&] {
            return w.bloc->state().status == WaterStatus::ready
                   && w.bloc->state().waterHistoryEntries.size() == intakes;
        });
        state.ResumeTiming();
    }
}

// The newest intake deleted from the shown history: the machine's write and the list's update
// (and paint); put back outside the timing.
void BM_WaterHistoryDelete(benchmark::State &state, int intakes)
{
    World &w = world(intakes);
    auto page = shownHistory(w);
    page->grab();
    for (auto _ : state) {
        const WaterIntake newest = page->groups().front().intakes.front();
        w.bloc->add(WaterIntakeDeleted{newest});
        pumpUntil([&] {
            return w.bloc->state().status == WaterStatus::ready
                   && w.bloc->state().waterHistoryEntries.size() == intakes - 1;
        });
        benchmark::DoNotOptimize(page->grab().cacheKey());
        // The replaced rows go on the next loop turn, as in the running program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.PauseTiming();
        w.bloc->add(WaterIntakeDeleteUndoRequested{});
        pumpUntil([&] {
            return w.bloc->state().status == WaterStatus::ready
                   && w.bloc->state().waterHistoryEntries.size() == intakes;
        });
        state.ResumeTiming();
    }
    if (w.bloc->state().waterHistoryEntries.size() != intakes)
        qFatal("the deletes were not restored");
}

// The trend card switched to 90 days over a year of intakes, to its painted chart.
void BM_HydrationCard90Paint(benchmark::State &state)
{
    World &w = world(kYear);
    HydrationStatisticsCard card(w.clock);
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.resize(390, 420);
    card.setData(w.bloc->state().waterHistoryEntries, 2500);
    card.show();
    card.grab();
    for (auto _ : state) {
        card.selectRange(HydrationStatsRange::ninetyDays);
        benchmark::DoNotOptimize(card.chart()->grab().cacheKey());
        state.PauseTiming();
        card.selectRange(HydrationStatsRange::sevenDays);
        state.ResumeTiming();
    }
}

// A weight machine holding one weigh-in a day up to today, the newest in the evening.
class HeldWeightMachine final : public WeightBlocPort {
public:
    explicit HeldWeightMachine(int entries)
    {
        WeightMachineState held;
        held.status = WeightStatus::ready;
        held.selectedDate = kNow;
        held.weightSettings.heightCm = 176;
        for (int i = 0; i < entries; ++i)
            held.weightEntries.append(WeightEntry{u"w"_s + QString::number(i), 80 - i * 0.01,
                                                  kNow.subtract(std::chrono::hours(24 * (entries - 1 - i))),
                                                  HealthRecordSource::manual, std::nullopt});
        emitState(std::move(held));
    }
    void add(WeightEvent) override {}
};

// A weight page over a held machine, from its making to its first paint.
template <typename Page>
void BM_WeightPageFirstPaint(benchmark::State &state, int entries)
{
    const auto machine = std::make_shared<HeldWeightMachine>(entries);
    const auto clock = std::make_shared<FixedClock>();
    for (auto _ : state) {
        auto page = std::make_unique<Page>(machine, clock);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(390, 844);
        page->show();
        benchmark::DoNotOptimize(page->grab().cacheKey());
        state.PauseTiming();
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void registerAll()
{
    const auto at = [](const std::string &name, void (*fn)(benchmark::State &, int), int size) {
        benchmark::RegisterBenchmark((name + "/" + std::to_string(size)).c_str(), fn, size)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
    };
    at("BM_WaterLoad", BM_WaterLoad, kYear);
    at("BM_WaterHistoryFirstPaint", BM_WaterHistoryFirstPaint, kFew);
    at("BM_WaterHistoryFirstPaint", BM_WaterHistoryFirstPaint, kYear);
    at("BM_WaterDelete", BM_WaterDelete, kSmall);
    at("BM_WaterDelete", BM_WaterDelete, kYear);
    at("BM_WaterHistoryDelete", BM_WaterHistoryDelete, kSmall);
    at("BM_WaterHistoryDelete", BM_WaterHistoryDelete, kYear);
    at("BM_WeightHistoryFirstPaint", BM_WeightPageFirstPaint<WeightHistoryPage>, 7);
    at("BM_WeightHistoryFirstPaint", BM_WeightPageFirstPaint<WeightHistoryPage>, 30);
    at("BM_WeightHistoryFirstPaint", BM_WeightPageFirstPaint<WeightHistoryPage>, 365);
    at("BM_WeightTrackerFirstPaint", BM_WeightPageFirstPaint<WeightTrackerPage>, 7);
    at("BM_WeightTrackerFirstPaint", BM_WeightPageFirstPaint<WeightTrackerPage>, 365);
    benchmark::RegisterBenchmark("BM_HydrationCard90Paint", BM_HydrationCard90Paint)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    registerAll();
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char *a, const char *b, const char *target) {
        const double base = reporter.median(b);
        std::printf("%-36s / %-30s = %.2f (target %s)\n", a, b, base > 0 ? reporter.median(a) / base : 0.0, target);
    };
    ratio("BM_WaterHistoryFirstPaint/2920", "BM_WaterLoad/2920", "<= 2");
    ratio("BM_WaterHistoryFirstPaint/2920", "BM_WaterHistoryFirstPaint/30", "<= 1.5");
    ratio("BM_WaterHistoryDelete/2920", "BM_WaterHistoryDelete/1000", "<= 1.5");
    ratio("BM_WaterDelete/2920", "BM_WaterDelete/1000", "<= 1.5");
    // A week's seven cards leave part of the screen empty; thirty fill it, as a year does.
    ratio("BM_WeightHistoryFirstPaint/365", "BM_WeightHistoryFirstPaint/7", "<= 1.5");
    ratio("BM_WeightHistoryFirstPaint/365", "BM_WeightHistoryFirstPaint/30", "<= 1.5");
    ratio("BM_WeightTrackerFirstPaint/365", "BM_WeightTrackerFirstPaint/7", "<= 1.5");
    benchmark::Shutdown();
    return 0;
}
