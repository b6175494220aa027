// Travel's reads and saves against the box store under them: a year of travel (30 trips, 600
// itinerary items of which half mirrored, 300 reservations, 900 expenses, 1,500 packing items).
// From freshly opened boxes each time: the engine alone reading every value of the five boxes
// (the floor), the machine from a trip's request to its ready state, and from the start to the
// ready trip list. Then one packing toggle, until the trip's packing watch has told the change, in
// a store of about 1,000 records and in the year's.
// Run: build-release/bench/travel_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/models/travel_models.h"
#include "features/travel/data/repositories/travel_repository_impl.h"
#include "features/travel/domain/travel_use_cases.h"
#include "features/travel/presentation/travel_bloc.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Fills two box stores of different size, then times Travel's whole stack over them and prints
// each cost beside a reference. seed writes the boxes and closes them; the benchmarks open them
// again, let travelOver build a new database, repository and machine on top, and turn the Qt event
// loop through pumpUntil until the answer is there. The stores are function statics shared by the
// benchmarks, so main has to seed both before any benchmark runs. The random seed is constant, so
// the drawn hours and amounts repeat from run to run; the record ids do not come from it.
constexpr std::uint32_t kSeed = 20250615;
using Local = VorrelTravelLocalDataSource;

// Trips start every 12 days from here: the last of 30 starts on day 348 and ends on day 352,
// before kNow. By the clock the use cases are given, every trip in both stores is over.
const DateTime kYearStart = DateTime::local(2024, 6, 15);
const DateTime kNow = DateTime::local(2025, 6, 15, 10);

struct Sizes {
    int trips;
    int itinerary;
    int reservations;
    int expenses;
    int packing;
};
// A trip has the same share in both stores, 20 itinerary items, 10 reservations and 30 expenses,
// except for packing: 50 items here against 40 in kSmall. With totals of 3,330 and 1,010 records,
// the stores differ mainly in how many records belong to other trips. Keep the counts divisible by
// the trips, because the packing check below expects exactly packing / trips items.
constexpr Sizes kYear{30, 600, 300, 900, 1500};
constexpr Sizes kSmall{10, 200, 100, 300, 400};

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Hands back the link ids the item already carries, so a use case that syncs links gets an
// unchanged answer and no planner or calendar work enters the timing. Neither coroutine suspends.
class NoMirrors final : public TravelPlannerPort {
public:
    QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem item, Trip) override
    {
        co_return TravelPlannerLink{item.linkedTaskId, item.linkedCalendarEventId};
    }
    QCoro::Task<void> deleteLinks(TravelItineraryItem) override { co_return; }
};

// seed names the same five boxes in its own list; a box added in one place has to be added in the
// other.
QStringList boxes()
{
    return {Local::tripsBox, Local::itineraryBox, Local::reservationsBox, Local::expensesBox, Local::checklistBox};
}

// Built on the first call and then the same object for the whole run, which firstTripId relies on
// when it uses the address as a key.
bench::BenchStore &yearStore()
{
    static bench::BenchStore s(u"travel_bench_year"_s);
    return s;
}

bench::BenchStore &smallStore()
{
    static bench::BenchStore s(u"travel_bench_small"_s);
    return s;
}

// Local midnight, or the given hour, d days from kYearStart. The sum aims at noon, so a clock
// change of an hour on the way cannot tip it into a neighbouring date; the date is then rebuilt
// with the wanted hour. day(12) goes 300 hours on, to noon on 27 June, and gives 27 June 00:00.
// Negative days work too: day(-20, 9) goes 468 hours back, to noon on 26 May, and gives 26 May
// 09:00.
DateTime day(int d, int hour = 0)
{
    const DateTime at = kYearStart.add(std::chrono::hours(24 * d + 12));
    return DateTime::local(at.year(), at.month(), at.day(), hour);
}

// Builds all five maps in memory first, trips before the rest because the other records take their
// trip's id and start date. Itinerary and expenses draw from one generator in turn, so a change to
// the itinerary draws also changes the expense amounts and hours.
void seed(bench::BenchStore &store, const Sizes &sizes)
{
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    ValueMap trips;
    QList<Trip> made;
    for (int t = 0; t < sizes.trips; ++t) {
        Trip trip;
        trip.id = uuids->generateSortable();
        trip.title = u"سفر "_s + QString::number(t);
        trip.destination = u"مقصد "_s + QString::number(t);
        trip.startDate = day(t * 12);
        trip.endDate = day(t * 12 + 4);
        trip.createdAt = day(t * 12 - 20, 9);
        trip.budgetAmount = 10'000'000;
        // Every fifth trip is still in planning: 6 of the 30, and 2 of the 10.
        trip.status = t % 5 ? TripStatus::confirmed : TripStatus::planning;
        made << trip;
        trips.insert(Value(trip.id), Value(TripModel::toMap(trip)));
    }
    // Deals records out to the trips in turn: with 30 trips, record 31 goes to trip 1. It returns
    // a reference into the list, so the list must not grow from here on.
    const auto tripOf = [&](int i) -> const Trip & { return made[i % sizes.trips]; };
    ValueMap items;
    for (int i = 0; i < sizes.itinerary; ++i) {
        const Trip &trip = tripOf(i);
        TravelItineraryItem item;
        item.id = uuids->generateSortable();
        item.tripId = trip.id;
        item.title = u"برنامه "_s + QString::number(i);
        // Gives 8 to 113 hours after the trip's start: one of its five days, between 08:00 and
        // 17:00.
        item.startAt = trip.startDate.add(std::chrono::hours(24 * int(rng() % 5) + 8 + int(rng() % 10)));
        item.endAt = item.startAt.add(std::chrono::hours(1));
        item.createdAt = kYearStart.toUtc();
        // Both stores have an even number of trips, so i and its trip's index are odd or even
        // together. The mirrored half is therefore whole trips: every item of trip 0 has both
        // links, and none of trip 1 has.
        if (i % 2 == 0) {
            item.linkedTaskId = uuids->generateSortable();
            item.linkedCalendarEventId = uuids->generateSortable();
        } else {
            item.addToPlanner = false;
            item.addToCalendar = false;
        }
        items.insert(Value(item.id), Value(TravelItineraryItemModel::toMap(item)));
    }
    ValueMap reservations;
    for (int r = 0; r < sizes.reservations; ++r) {
        TravelReservation reservation;
        reservation.id = uuids->generateSortable();
        reservation.tripId = tripOf(r).id;
        reservation.title = u"رزرو "_s + QString::number(r);
        reservation.type = TravelReservationType(r % 7);
        reservation.provider = u"ارائه‌دهنده"_s;
        reservation.startAt = tripOf(r).startDate.add(std::chrono::hours(9));
        reservation.createdAt = kYearStart.toUtc();
        reservations.insert(Value(reservation.id), Value(TravelReservationModel::toMap(reservation)));
    }
    ValueMap expenses;
    for (int e = 0; e < sizes.expenses; ++e) {
        TravelExpense expense;
        expense.id = uuids->generateSortable();
        expense.tripId = tripOf(e).id;
        expense.title = u"هزینه "_s + QString::number(e);
        expense.amount = 10'000 + double(rng() % 500'000);
        expense.occurredAt = tripOf(e).startDate.add(std::chrono::hours(10 + int(rng() % 80)));
        expense.createdAt = kYearStart.toUtc();
        expense.category = TravelExpenseCategory(e % 6);
        expenses.insert(Value(expense.id), Value(TravelExpenseModel::toMap(expense)));
    }
    ValueMap packing;
    for (int p = 0; p < sizes.packing; ++p) {
        TravelChecklistItem item;
        item.id = uuids->generateSortable();
        item.tripId = tripOf(p).id;
        item.title = u"وسیله "_s + QString::number(p);
        item.category = TravelChecklistCategory(p % 7);
        item.createdAt = tripOf(p).createdAt;
        item.isRequired = p % 3 == 0;
        // Packed items also fall by whole trips, for the same reason as the mirrored ones: trip 0
        // starts fully packed and trip 1 with nothing packed.
        item.isPacked = p % 2 == 0;
        // The item's place within its own trip: with 30 trips, item 61 belongs to trip 1 and gets
        // order 2.
        item.sortOrder = p / sizes.trips;
        packing.insert(Value(item.id), Value(TravelChecklistItemModel::toMap(item)));
    }
    const QList<std::pair<QString, ValueMap>> filled{{Local::tripsBox, trips},
                                                     {Local::itineraryBox, items},
                                                     {Local::reservationsBox, reservations},
                                                     {Local::expensesBox, expenses},
                                                     {Local::checklistBox, packing}};
    // Each box is flushed and closed here, because the benchmarks open the boxes themselves and
    // count that opening in their time.
    for (const auto &[name, values] : filled) {
        const auto box = store.openFresh(name);
        box->putAllFromMap(values);
        box->flush();
        box->close();
    }
}

// The toggle is the same object the machine holds, kept apart so that toggleIn can call it without
// sending the machine an event.
struct Travel {
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<TravelRepository> repository;
    std::shared_ptr<TravelBloc> bloc;
    std::shared_ptr<ToggleChecklistItem> toggle;
};

// Makes every layer anew, so nothing a former repository or machine had loaded can shorten the
// next measurement. Callers open the boxes first.
Travel travelOver(bench::BenchStore &store)
{
    Travel travel;
    travel.database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    travel.repository = std::make_shared<TravelRepositoryImpl>(std::make_shared<Local>(travel.database));
    const TravelServices s{travel.repository, std::make_shared<TravelValidator>(), std::make_shared<NoMirrors>(),
                           DefaultUuidService::shared(), std::make_shared<FixedClock>()};
    travel.toggle = std::make_shared<ToggleChecklistItem>(s);
    travel.bloc = std::make_shared<TravelBloc>(TravelBloc::UseCases{
        std::make_shared<GetTrips>(s), std::make_shared<GetTripDetails>(s), std::make_shared<CreateTrip>(s),
        std::make_shared<UpdateTrip>(s), std::make_shared<DeleteTrip>(s), std::make_shared<AddChecklistItem>(s),
        std::make_shared<UpdateChecklistItem>(s), travel.toggle, std::make_shared<DeleteChecklistItem>(s),
        std::make_shared<AddItineraryItem>(s), std::make_shared<UpdateItineraryItem>(s),
        std::make_shared<ToggleItineraryItem>(s), std::make_shared<DeleteItineraryItem>(s),
        std::make_shared<AddTravelExpense>(s), std::make_shared<UpdateTravelExpense>(s),
        std::make_shared<DeleteTravelExpense>(s), std::make_shared<AddTravelReservation>(s),
        std::make_shared<UpdateTravelReservation>(s), std::make_shared<DeleteTravelReservation>(s)});
    return travel;
}

// Turns of the event loop until `done` holds.
bool pumpUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Ids are new in each run, so one has to be read back from the store. The first call for a store
// opens the boxes, asks the repository and closes them again, leaving the caller free to open them
// itself; later calls answer from the hash. The store must have been seeded, since front() needs
// at least one trip.
QString firstTripId(bench::BenchStore &store)
{
    static QHash<const bench::BenchStore *, QString> ids;
    if (!ids.contains(&store)) {
        bench::OpenBoxes open = bench::OpenBoxes::open(store, boxes());
        Travel travel = travelOver(store);
        ids.insert(&store, testing::waitFor(travel.repository->getTrips()).front().id);
        open.close();
    }
    return ids.value(&store);
}

// Opening the boxes is timed and closing them is not, the same split as in the two machine
// benchmarks, so that their times can be divided by this one. The count only gives the loop a
// result that the compiler must keep.
void BM_EngineReadAll(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), boxes());
        for (const auto &box : open.boxes) {
            for (const Value &value : box->values())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

void BM_TripRequestedToReady(benchmark::State &state)
{
    const QString tripId = firstTripId(yearStore());
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), boxes());
        Travel travel = travelOver(yearStore());
        travel.bloc->add(TravelTripRequested{tripId});
        // The machine is new in each iteration, so a ready state cannot be left over from the one
        // before.
        if (!pumpUntil([&] { return travel.bloc->state().status == TravelViewStatus::ready; }))
            state.SkipWithError("the trip did not load");
        benchmark::DoNotOptimize(travel.bloc->state().checklist.size());
        state.PauseTiming();
        // Guards the measurement: a ready state with fewer or more than 1500 / 30 = 50 packing
        // items would be a time for different work. The check and the closing stay outside the
        // timing, and the machine is closed before the boxes under it.
        if (travel.bloc->state().checklist.size() != kYear.packing / kYear.trips)
            state.SkipWithError("packing items missing");
        travel.bloc->close();
        open.close();
        state.ResumeTiming();
    }
}

void BM_TripListToReady(benchmark::State &state)
{
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), boxes());
        Travel travel = travelOver(yearStore());
        travel.bloc->add(TravelStarted{});
        if (!pumpUntil([&] { return travel.bloc->state().status == TravelViewStatus::ready; }))
            state.SkipWithError("the list did not load");
        benchmark::DoNotOptimize(travel.bloc->state().trips.size());
        state.PauseTiming();
        if (travel.bloc->state().trips.size() != kYear.trips)
            state.SkipWithError("trips missing");
        travel.bloc->close();
        open.close();
        state.ResumeTiming();
    }
}

// One packing toggle in a trip whose packing list is watched, until the watch has told it.
void toggleIn(benchmark::State &state, bench::BenchStore &store)
{
    const QString tripId = firstTripId(store);
    bench::OpenBoxes open = bench::OpenBoxes::open(store, boxes());
    Travel travel = travelOver(store);
    int told = 0;
    QList<TravelChecklistItem> shown;
    // The callback has to run once before this call returns, because shown.front() is read right
    // after it with no turn of the event loop between. It writes to told and shown by reference,
    // so both are declared before the watch and outlive it.
    WatchHandle watch = travel.repository->watchChecklistItems(tripId, [&](const QList<TravelChecklistItem> &items) {
        shown = items;
        ++told;
    });
    const QString itemId = shown.front().id;
    for (auto _ : state) {
        // Taken before the toggle, since the delivery may already arrive while waitFor runs; a
        // count read afterwards would miss it and wait for one more.
        const int before = told;
        testing::waitFor(travel.toggle->call(itemId));
        if (!pumpUntil([&] { return told > before; }))
            state.SkipWithError("no delivery");
    }
    watch.cancel();
    open.close();
}

void BM_PackingToggleAt1k(benchmark::State &state)
{
    toggleIn(state, smallStore());
}

void BM_PackingToggleAtYear(benchmark::State &state)
{
    toggleIn(state, yearStore());
}

// Iterations are fixed because each of these three opens the whole year store again; the five
// repetitions give the reporter its minimum and median.
BENCHMARK(BM_EngineReadAll)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripRequestedToReady)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripListToReady)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackingToggleAt1k)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackingToggleAtYear)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Stops on an unknown argument before any time is spent on seeding.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed(yearStore(), kYear);
    seed(smallStore(), kSmall);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter's figures are in seconds, whatever unit a benchmark was registered with. A
    // floor of 0.004 and a minimum of 0.010 print as 4.00 and 10.00 with a ratio of 2.50. A floor
    // of zero prints 0.00 in place of a division. The targets are only printed: the exit code does
    // not depend on them.
    const double floor = reporter.min("BM_EngineReadAll");
    std::printf("\nCPU per iteration, ms (min / median; ratio of the min to the floor's min: machine <= 3):\n");
    for (const char *name : {"BM_EngineReadAll", "BM_TripRequestedToReady", "BM_TripListToReady"}) {
        const double min = reporter.min(name);
        std::printf("  %-26s %9.2f / %9.2f   %.2f\n", name, min * 1e3, reporter.median(name) * 1e3,
                    floor > 0 ? min / floor : 0.0);
    }
    const double small = reporter.min("BM_PackingToggleAt1k");
    const double year = reporter.min("BM_PackingToggleAtYear");
    std::printf("Packing toggle with its watch delivery, µs (min): 1k %.1f, year %.1f, ratio %.2f (target <= 1.5)\n",
                small * 1e6, year * 1e6, small > 0 ? year / small : 0.0);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
