// The water pages over the real box store, shown offscreen at 390 × 844. The history page from
// a loaded water machine to its first paint, at 30 intakes and at a year's 2,920 (eight a day),
// against the machine's own first load of the year from a fresh repository; a delete from the
// history page (the machine's write and the list's update) at 1,000 intakes and at the year,
// restored outside the timing; the trend card's 90-day range to its painted chart; the
// nutrition page's date change to its painted content over a year of meals, against the
// machine's reload of that day alone; and the weight history and tracker pages from a loaded
// state to their first paint, for a week's, a month's and a year's weigh-ins. CPU times; the
// ratios printed at the end are what matters.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/body_records_pages_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/nutrition/data/models/food_entry_model.h"
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/ui/pages/nutrition_page.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/presentation/water_bloc.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/water_weight/ui/hydration_statistics_card.h"
#include "features/weight/domain/weight_repository.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/pages/weight_tracker_page.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"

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

// --- Nutrition: a year of meals, five a day ---

constexpr int kMealDays = 365;

FoodEntry meal(int day, int k)
{
    const DateTime midnight = DateTime::local(kNow.year(), kNow.month(), kNow.day() - day);
    FoodEntry entry;
    entry.id = u"m"_s + QString::number(day * 5 + k).rightJustified(6, u'0');
    entry.name = u"غذای "_s + QString::number(k);
    entry.calories = 150 + 40 * k;
    entry.mealType = QList<MealType>{MealType::breakfast, MealType::snack, MealType::lunch, MealType::afternoonSnack,
                                     MealType::dinner}[k];
    entry.consumedAt = midnight.add(std::chrono::hours(8 + 3 * k));
    entry.amountDescription = u"۱ عدد"_s;
    entry.protein = 10;
    entry.carbohydrate = 20;
    entry.fat = 5;
    return entry;
}

// The food log's store without the food database: the page's start asks for suggestions only.
class StoredFoodLog final : public NutritionRepository {
public:
    explicit StoredFoodLog(std::shared_ptr<NutritionRepository> stored) : _stored(std::move(stored)) {}
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) override { return _stored->getEntriesForDay(day); }
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) override
    {
        return _stored->getEntriesForRange(from, to);
    }
    QCoro::Task<double> getDailyCalorieGoal() override { return _stored->getDailyCalorieGoal(); }
    QCoro::Task<void> setDailyCalorieGoal(double calories) override { return _stored->setDailyCalorieGoal(calories); }
    QCoro::Task<void> saveEntry(FoodEntry entry) override { return _stored->saveEntry(std::move(entry)); }
    QCoro::Task<void> deleteEntry(QString id) override { return _stored->deleteEntry(std::move(id)); }
    QCoro::Task<QList<FoodItem>> searchFoods(QString) override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodServing>> getFoodServings(QString) override { co_return QList<FoodServing>{}; }

private:
    std::shared_ptr<NutritionRepository> _stored;
};

class NoWeighIns final : public WeightRepository {
public:
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>{}; }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return QList<WeightEntry>{}; }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

struct MealWorld {
    MealWorld() : store(u"body_records_pages_meals"_s)
    {
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        ValueMap entries;
        for (int day = 0; day < kMealDays; ++day)
            for (int k = 0; k < 5; ++k) {
                const FoodEntry entry = meal(day, k);
                entries.insert(Value(entry.id), Value(FoodEntryModel::toMap(entry)));
            }
        const auto opened = store.openFresh(VorrelNutritionLocalDataSource::entriesBox);
        opened->putAllFromMap(entries);
        opened->flush();
        open.push_back(opened);
        open.push_back(store.openFresh(QString::fromUtf16(DatabaseBoxes::preferences)));
        auto bus = std::make_shared<EventBus>();
        auto log = std::make_shared<StoredFoodLog>(std::make_shared<NutritionRepositoryImpl>(
            std::make_shared<VorrelNutritionLocalDataSource>(database), bus, nullptr));
        bloc = std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
            .repository = log,
            .coordinator = std::make_shared<HealthNutritionCoordinator>(log, std::make_shared<NoWeighIns>(), bus),
            .clock = clock,
            .uuids = DefaultUuidService::shared(),
        });
        bloc->add(NutritionStarted{});
        if (!pumpUntil([&] { return bloc->state().status == NutritionStatus::ready && bloc->pendingEvents() == 0; }))
            qFatal("the nutrition machine did not load: status %d, %s", int(bloc->state().status),
                   qPrintable(bloc->state().message.value_or(QString())));
    }

    // Shows the other of two days and waits until the machine has it.
    void changeDay()
    {
        const int back = (++turn % 2) ? 1 : 2;
        const DateTime day = DateTime::local(kNow.year(), kNow.month(), kNow.day() - back, 12);
        bloc->add(NutritionDateChanged{day});
        pumpUntil([&] { return bloc->state().status == NutritionStatus::ready && bloc->pendingEvents() == 0; });
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<NutritionBloc> bloc;
    int turn = 0;
};

MealWorld &mealWorld()
{
    static MealWorld w;
    return w;
}

// The machine's reload of another day (its entries, goal, targets and the seven-day series).
void BM_NutritionDayReload(benchmark::State &state)
{
    MealWorld &w = mealWorld();
    for (auto _ : state)
        w.changeDay();
}

// The same date change with the page shown, to its painted content.
void BM_NutritionDateChangePaint(benchmark::State &state)
{
    MealWorld &w = mealWorld();
    NutritionPage page(w.bloc, w.clock);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(390, 844);
    page.show();
    pumpUntil([&] { return w.bloc->pendingEvents() == 0; });
    page.grab();
    for (auto _ : state) {
        w.changeDay();
        benchmark::DoNotOptimize(page.grab().cacheKey());
    }
}

// The shown page painted again with nothing changed: the floor under the date change's paint.
void BM_NutritionPagePaint(benchmark::State &state)
{
    MealWorld &w = mealWorld();
    NutritionPage page(w.bloc, w.clock);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(390, 844);
    page.show();
    pumpUntil([&] { return w.bloc->pendingEvents() == 0; });
    page.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(page.grab().cacheKey());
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
    benchmark::RegisterBenchmark("BM_NutritionDayReload", BM_NutritionDayReload)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("BM_NutritionDateChangePaint", BM_NutritionDateChangePaint)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("BM_NutritionPagePaint", BM_NutritionPagePaint)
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
    ratio("BM_NutritionDateChangePaint", "BM_NutritionDayReload", "<= 2");
    ratio("BM_NutritionDateChangePaint", "BM_NutritionPagePaint", "the paint's own floor");
    // A week's seven cards leave part of the screen empty; thirty fill it, as a year does.
    ratio("BM_WeightHistoryFirstPaint/365", "BM_WeightHistoryFirstPaint/7", "<= 1.5");
    ratio("BM_WeightHistoryFirstPaint/365", "BM_WeightHistoryFirstPaint/30", "<= 1.5");
    ratio("BM_WeightTrackerFirstPaint/365", "BM_WeightTrackerFirstPaint/7", "<= 1.5");
    benchmark::Shutdown();
    return 0;
}
