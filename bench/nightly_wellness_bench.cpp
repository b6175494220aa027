// The nightly reviews and the wellness summaries over the encrypted box store.
// A review save through the repository with a watcher open, and that watcher's delivery, at 30
// stored reviews and at 1,100. The wellness period summary of 30 and of 7 days over a year of
// records in the seven stores it reads (water, weight, food, fitness, energy, nightly reviews,
// cycle), against one decode of the records of the same days; and a burst of 100 wellness
// changes through a live period watch, until its 100 summaries have arrived.
// Run: taskset -c 14 build-release/bench/nightly_wellness_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/models/fitness_activity_model.h"
#include "features/fitness/data/models/workout_session_model.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"
#include "features/nightly_review/data/models/nightly_review_model.h"
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/nutrition/data/models/food_entry_model.h"
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vevuvi;

namespace {

// Two fixtures feed these benchmarks, and both are built on first use, ahead of the timed loop
// that asked for them. One holds a review repository with a live watcher that counts its
// deliveries; a benchmark reads the count, saves, and pumps the Qt event loop until the count has
// moved. The other seeds a year of records and keeps the same maps in memory, so a period summary
// can be set against a plain decode of the same days. Dates and record contents come from a fixed
// day and the loop index. main runs the benchmarks and prints spreads and ratios under their
// registered names.
const QString kUser = u"local-user"_s;
const QString kReviews = u"vevuvi_nightly_reviews"_s;
const QString kActivities = u"vevuvi_fitness_activities"_s;
const QString kWorkouts = u"vevuvi_fitness_workout_sessions"_s;
const QString kCheckIns = u"vevuvi_morning_check_ins"_s;
const QString kSleep = u"vevuvi_sleep_records"_s;
// The fixed present of the whole benchmark. Record dates count back from this day, so the stored
// data doesn't depend on when the program runs.
const DateTime kNow = DateTime::local(2025, 6, 15, 21, 30);
// Day indexes run from 0, today, to 364, the oldest day with daily records.
constexpr int kYearDays = 365;

// Handed to the energy repository, so that its idea of today agrees with the seeded days rather
// than with the machine's clock.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Midnight of the day n days before kNow. It counts on DateTime::local rolling day numbers below 1
// into earlier months: dayBack(20) asks for June -5, which is May 26. Callers add the time of day
// themselves.
DateTime dayBack(int n)
{
    return DateTime::local(kNow.year(), kNow.month(), kNow.day() - n);
}

// Pads the number to six digits, so ids with one prefix sort as text in number order:
// name("water-", 11) gives water-000011. A longer number is kept whole, not cut.
QString name(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(6, u'0');
}

// The same daysBack gives the same review with the same id, so saving reviewOf(0) again targets
// one record instead of adding new ones. Scores vary with the day inside fixed ranges: for
// daysBack 10, mood is 3 + 3 = 6, focus 2 + 2 = 4 and anxiety 1 + 1 = 2.
NightlyReview reviewOf(int daysBack)
{
    NightlyReview review;
    review.id = name("review-", daysBack);
    review.reviewDate = dayBack(daysBack).add(21h);
    // Today's review is submitted at 21:10, which is still before the 21:30 of kNow.
    review.submittedAt = review.reviewDate.add(10min).toUtc();
    review.moodScore = 3 + daysBack % 7;
    review.focusScore = 2 + daysBack % 8;
    review.anxietyScore = 1 + daysBack % 9;
    review.userId = kUser;
    review.notes = u"روز خوبی بود"_s;
    review.completionRate = 0.5;
    review.unfinishedTaskIds = {name("task-", daysBack)};
    // The decision names the same task id as the unfinished list, so the two fields agree.
    review.decisions = {DeferredTaskDecision(name("task-", daysBack), DeferredTaskAction::keep)};
    review.createdAt = review.reviewDate.toUtc();
    review.updatedAt = *review.submittedAt;
    return review;
}

// Seeds a box from its entries, then keeps it open as the program does.
void fill(bench::BenchStore &store, const QString &box, const ValueMap &entries,
          std::vector<std::shared_ptr<boxstore::Box>> &open)
{
    // The box that took the writes is flushed and closed before the name is opened again, so the
    // benchmarks work on a box opened from the seeded data and not on the instance that wrote it.
    const auto seeded = store.openFresh(box);
    seeded->putAllFromMap(entries);
    seeded->flush();
    seeded->close();
    // The caller's list owns the reopened box and so decides how long it stays open. Both fixtures
    // keep that list as a member for their whole life.
    open.push_back(store.openFresh(box));
}

// Runs the event loop on this thread until done() holds. processEvents returns at once when
// nothing is pending, so this spins instead of sleeping, and inside a timed section the wait
// counts as CPU time. There is no deadline: pass a condition that is sure to come true.
void settle(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// --- Nightly reviews ------------------------------------------------------------------------

struct Reviews {
    explicit Reviews(int stored) : store(u"nightly_wellness_bench_reviews"_s)
    {
        ValueMap entries;
        // Today's is the one the iterations save again.
        for (int d = 1; d <= stored; ++d)
            entries.insert(Value(reviewOf(d).id), Value(NightlyReviewModel::fromEntity(reviewOf(d)).toMap()));
        // The box is filled and open before the database and the repository are made on top of the
        // store.
        fill(store, kReviews, entries, open);
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        repository = std::make_shared<NightlyReviewRepositoryImpl>(
            std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
            std::make_shared<DisabledNightlyReviewRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
        // The callback captures this, so the fixture must stay at one address while the watch
        // lives. reviews() holds it through a unique_ptr for that.
        watch = repository->watchReviews([this](const QList<NightlyReview> &reviews) {
            ++delivered;
            benchmark::DoNotOptimize(reviews.size());
        });
        // Waits out the watcher's opening list. Without this it could arrive during the first
        // measured save and be taken for that save's delivery.
        settle([this] { return delivered > 0; });
    }

    // Today's review with new content, so two saves in a row never carry the same record. The mood
    // uses the counter before it is raised: the first call gives mood 1, revision 1 and updatedAt
    // one second later, the second gives mood 2, revision 2 and two seconds. The mood runs from 1
    // to 10 and starts over.
    NightlyReview next()
    {
        NightlyReview review = reviewOf(0);
        review.moodScore = 1 + revision % 10;
        review.revision = ++revision;
        review.updatedAt = review.updatedAt.add(std::chrono::seconds(revision));
        return review;
    }

    // Members are destroyed from the bottom up: the watch goes first, then the repository, the
    // database and the open boxes, and last the store under them. Keep this order when adding a
    // member.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<NightlyReviewRepositoryImpl> repository;
    WatchHandle watch;
    // Raised by the watcher on each delivery. Benchmarks compare it with an earlier reading and
    // never reset it.
    int delivered = 0;
    int revision = 0;
};

// Keeps one fixture at a time. Asking for another size destroys the present one, so a reference
// from an earlier call with a different size must not be used again.
Reviews &reviews(int stored)
{
    static std::map<int, std::unique_ptr<Reviews>> held;
    auto &kept = held[stored];
    if (!kept) {
        // Both sizes open a BenchStore under the same name, so the old fixture has to be gone
        // before the new one is made. Clearing the map also ends the reference kept, which is why
        // the entry is looked up again below.
        held.clear();
        held[stored] = std::make_unique<Reviews>(stored);
        return *held[stored];
    }
    return *kept;
}

// The save until its task completes; the watcher's delivery runs outside the timing.
void BM_ReviewSave(benchmark::State &state, int stored)
{
    Reviews &r = reviews(stored);
    for (auto _ : state) {
        // Read before the save, because waitFor may run an event loop in which the delivery
        // already arrives. Read afterwards, the count could include it, and settle would wait for
        // a delivery that never comes.
        const int before = r.delivered;
        benchmark::DoNotOptimize(QCoro::waitFor(r.repository->save(r.next())).revision);
        state.PauseTiming();
        // Waiting here, with the clock stopped, keeps this delivery from running inside the next
        // iteration's timed save.
        settle([&] { return r.delivered > before; });
        state.ResumeTiming();
    }
    // The number seeded, without today's review: after the first save the box at 30 holds 31.
    state.counters["reviews"] = stored;
}

// From a finished save until the watcher has its list.
void BM_ReviewWatchDelivery(benchmark::State &state, int stored)
{
    Reviews &r = reviews(stored);
    for (auto _ : state) {
        state.PauseTiming();
        // As in BM_ReviewSave, the count is taken ahead of the save. Here the save is the untimed
        // part and the wait is what the clock sees.
        const int before = r.delivered;
        QCoro::waitFor(r.repository->save(r.next()));
        state.ResumeTiming();
        settle([&] { return r.delivered > before; });
    }
    state.counters["reviews"] = stored;
}

// The save with its delivery, as a user's submission ends.
void BM_ReviewSaveDelivered(benchmark::State &state, int stored)
{
    // The clock is never paused in this loop, so its time spans the save, the wait for the task
    // and the watcher's callback.
    Reviews &r = reviews(stored);
    for (auto _ : state) {
        const int before = r.delivered;
        QCoro::waitFor(r.repository->save(r.next()));
        settle([&] { return r.delivered > before; });
    }
    state.counters["reviews"] = stored;
}

// The second argument becomes the end of the name, as in BM_ReviewSave/at30, and main looks
// results up by these names, so rename both together. The sizes alternate, so each switch rebuilds
// the fixture, before the timed loop starts.
BENCHMARK_CAPTURE(BM_ReviewSave, at30, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewSave, at1100, 1100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewWatchDelivery, at30, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewWatchDelivery, at1100, 1100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewSaveDelivered, at30, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewSaveDelivered, at1100, 1100)->Unit(benchmark::kMicrosecond);

// --- Wellness over a year -------------------------------------------------------------------

// The stored maps of one box by the local day they belong to (days back from today).
using Decoder = void (*)(const ValueMap &);
struct DayMaps {
    // One decoder serves the whole box, so a box must hold a single kind of record.
    Decoder decode;
    // Pairs of days back and stored map, in the order they were added. decodeDays scans them all
    // and needs no sorting.
    std::vector<std::pair<int, ValueMap>> maps;
};

// A year of records twice over: in boxes behind the real repositories for the coordinator, and as
// plain maps for the decode floor. Both copies come from the same add calls, which is what makes
// the two timings comparable.
struct Wellness {
    Wellness() : store(u"nightly_wellness_bench_year"_s)
    {
        seed();
        // These boxes get no records here. They are opened and held beside the seeded ones before
        // the repositories are built.
        for (const QString &box :
             {QString::fromUtf16(DatabaseBoxes::preferences), VorrelWaterLocalDataSource::settingsBox,
              VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox,
              u"vevuvi_energy_profiles"_s, u"vevuvi_fitness_exercises"_s, u"vevuvi_fitness_routines"_s,
              u"vevuvi_fitness_settings"_s, u"vevuvi_fitness_step_records"_s, u"vevuvi_fitness_step_summaries"_s,
              u"vevuvi_fitness_walking_sessions"_s})
            open.push_back(store.openFresh(box));
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = std::make_shared<FixedClock>();
        // The repositories' dispatcher sits on the same bus that the coordinator is given below
        // and that the burst publishes to. With separate buses the period watch would not hear the
        // burst.
        const auto dispatcher = std::make_shared<EventDispatcher>(bus);
        WellnessTrendCoordinator::Sources sources;
        sources.nutrition = std::make_shared<NutritionRepositoryImpl>(
            std::make_shared<VorrelNutritionLocalDataSource>(database), bus, nullptr);
        sources.water =
            std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database), dispatcher);
        sources.weight =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher);
        sources.fitness = std::make_shared<FitnessRepositoryImpl>(
            std::make_shared<VorrelFitnessLocalDataSource>(database, DefaultUuidService::shared()),
            std::make_shared<const FitnessDataIntegrityService>(), dispatcher);
        sources.energy = std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                                std::make_shared<DisabledEnergyRemoteDataSource>(),
                                                                dispatcher, clock);
        sources.nightlyReviews = std::make_shared<NightlyReviewRepositoryImpl>(
            std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
            std::make_shared<DisabledNightlyReviewRemoteDataSource>(), dispatcher);
        sources.cycles =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        // Answers with the id that the seeded records carry in their userId field.
        sources.userId = []() -> QCoro::Task<QString> { co_return kUser; };
        sources.bus = bus;
        trend = std::make_shared<WellnessTrendCoordinator>(std::move(sources));
        // The first read decodes and keeps the stores, as the program's first screen has done.
        benchmark::DoNotOptimize(QCoro::waitFor(trend->getPeriodSummary(dayBack(kYearDays - 1), today())).days.size());
    }

    // Midnight at the start of today, not the 21:30 of kNow. Period bounds are given as days in
    // this form.
    static DateTime today() { return dayBack(0); }

    // Records one map in both places: stored, which seed() later writes to the boxes, and days,
    // which decodeDays walks. Ids must be unique within a box, since stored is keyed by id while
    // days keeps an entry for each call.
    template <typename Model>
    void add(const QString &box, int daysBack, const QString &id, const ValueMap &map)
    {
        stored[box].insert(Value(id), Value(map));
        DayMaps &kept = days[box];
        // Model is one of the decode structs below. The lambda captures nothing, so it converts to
        // a plain function pointer, and DayMaps needs no type parameter.
        kept.decode = [](const ValueMap &m) { benchmark::DoNotOptimize(Model::decode(m)); };
        kept.maps.emplace_back(daysBack, map);
    }

    // Defined after the decode structs, because its add calls need those types complete.
    void seed();

    // Decodes the stored records of the last `span` days, every store.
    qsizetype decodeDays(int span) const
    {
        // For a span of 30 this comes to 629: 20 daily records on 30 days, 15 workouts on the even
        // days and 14 cycles. For 7 days it is 140 + 4 + 14 = 158.
        qsizetype decoded = 0;
        for (const auto &[box, kept] : days)
            for (const auto &[back, map] : kept.maps)
                if (back < span) {
                    kept.decode(map);
                    ++decoded;
                }
        return decoded;
    }

    // The store comes first and so is destroyed last, after the coordinator, the database and the
    // boxes that rest on it.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::map<QString, ValueMap> stored;
    std::map<QString, DayMaps> days;
    std::shared_ptr<AppDatabase> database;
    // Made by its initializer before the constructor body runs, as the body already hands it to
    // the dispatcher and the repositories.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<WellnessTrendCoordinator> trend;
};

// One decode per kind: the stored map to the record the repositories hand out.
struct WaterDecode {
    static WaterIntake decode(const ValueMap &m) { return WaterIntakeModel::fromMap(m); }
};
struct WeightDecode {
    static WeightEntry decode(const ValueMap &m) { return WeightEntryModel::fromMap(m); }
};
struct FoodDecode {
    static FoodEntry decode(const ValueMap &m) { return FoodEntryModel::fromMap(m); }
};
struct ActivityDecode {
    static FitnessActivity decode(const ValueMap &m) { return FitnessActivityModel::fromMap(m).entity; }
};
struct WorkoutDecode {
    static WorkoutSession decode(const ValueMap &m) { return WorkoutSessionModel::fromMap(m).entity; }
};
// The time passed to toEntity is the fixed kNow, here and for sleep below, not the machine's
// clock.
struct CheckInDecode {
    static MorningCheckIn decode(const ValueMap &m) { return MorningCheckInModel(m).toEntity(kNow); }
};
struct SleepDecode {
    static SleepRecord decode(const ValueMap &m) { return SleepRecordModel(m).toEntity(kNow); }
};
struct ReviewDecode {
    static NightlyReview decode(const ValueMap &m) { return NightlyReviewModel::fromMap(m).toEntity(); }
};
struct DayLogDecode {
    static CycleDayLog decode(const ValueMap &m) { return CycleDayLogModel::fromMap(m); }
};
struct CycleDecode {
    static MenstrualCycle decode(const ValueMap &m) { return MenstrualCycleModel::fromMap(m); }
};

// A year: eight glasses, six meals, a weigh-in, an activity, a check-in, a night's sleep, a
// review and a cycle day log a day; a workout every other day; a cycle every 28 days.
void Wellness::seed()
{
    // One day before the oldest daily record. Day logs and cycles share it as their creation time.
    const DateTime created = dayBack(kYearDays).toUtc();
    for (int d = 0; d < kYearDays; ++d) {
        const DateTime day = dayBack(d);
        for (int g = 0; g < 8; ++g) {
            // d * 8 + g gives each glass of the year its own number: day 1, glass 3 is 11. The
            // glasses are two hours apart, from 8:00 to 22:00.
            const QString id = name("water-", d * 8 + g);
            add<WaterDecode>(VorrelWaterLocalDataSource::intakesBox, d, id,
                             WaterIntakeModel::toMap(WaterIntake{id, 250, day.add(std::chrono::hours(8 + g * 2)),
                                                                 HealthRecordSource::manual}));
        }
        for (int m = 0; m < 6; ++m) {
            // Numbered like the glasses but with six a day: day 2, meal 1 is 13. The times run
            // from 8:00 to 18:00.
            const QString id = name("food-", d * 6 + m);
            const FoodEntry entry{.id = id,
                                  .name = u"برنج ایرانی پخته"_s,
                                  .calories = 195,
                                  .mealType = MealType::lunch,
                                  .consumedAt = day.add(std::chrono::hours(8 + m * 2)),
                                  .foodId = u"pc_0001"_s,
                                  .source = u"persian_curated"_s,
                                  .amountDescription = u"۱ × یک کفگیر"_s,
                                  .grams = 150,
                                  .protein = 4,
                                  .fat = 0.5,
                                  .carbohydrate = 42};
            add<FoodDecode>(VorrelNutritionLocalDataSource::entriesBox, d, id, FoodEntryModel::toMap(entry));
        }
        {
            const QString id = name("weight-", d);
            // The weight moves between 70.0 and 70.9 kg on a ten-day pattern; day 13 gives 70.3.
            add<WeightDecode>(VorrelWeightLocalDataSource::entriesBox, d, id,
                              WeightEntryModel::toMap(WeightEntry{id, 70 + (d % 10) * 0.1, day.add(7h),
                                                                  HealthRecordSource::manual, u"صبح"_s}));
        }
        {
            const QString id = name("activity-", d);
            const DateTime start = day.add(6h);
            add<ActivityDecode>(kActivities, d, id,
                                FitnessActivityModel{FitnessActivity{.id = id,
                                                                     .userId = kUser,
                                                                     .type = FitnessActivityType::running,
                                                                     .startedAt = start,
                                                                     .duration = 40min,
                                                                     .distanceMeters = 5000.0,
                                                                     .note = u"تمرین صبح"_s,
                                                                     .createdAt = start,
                                                                     .updatedAt = start}}
                                    .toMap());
        }
        // Even days, today among them, which makes 183 workouts in the year.
        if (d % 2 == 0) {
            const QString id = name("workout-", d);
            const DateTime start = day.add(18h);
            WorkoutSession session{.id = id,
                                   .userId = kUser,
                                   .title = u"پا"_s,
                                   .startedAt = start,
                                   .endedAt = start.add(1h),
                                   .status = WorkoutSessionStatus::completed,
                                   .createdAt = start,
                                   .updatedAt = start.add(1h)};
            for (int e = 0; e < 3; ++e) {
                // The exercise gets its id first, because the set ids are built from it:
                // workout-000002-e1-s2. Its sets are filled before the append below, which stores
                // a copy.
                WorkoutExercise exercise{.id = id + u"-e"_s + QString::number(e),
                                         .exerciseId = u"x"_s + QString::number(e),
                                         .exerciseNameSnapshot = u"اسکوات هالتر"_s,
                                         .orderIndex = e};
                for (int s = 0; s < 3; ++s)
                    exercise.sets.append(WorkoutSet{.id = exercise.id + u"-s"_s + QString::number(s),
                                                    .orderIndex = s,
                                                    .weightKg = 60.0,
                                                    .reps = 10,
                                                    .completedAt = start.add(std::chrono::minutes(3 * (e * 3 + s)))});
                session.exercises.append(exercise);
            }
            add<WorkoutDecode>(kWorkouts, d, id, WorkoutSessionModel{session}.toMap());
        }
        {
            MorningCheckIn checkIn;
            checkIn.id = name("checkin-", d);
            checkIn.userId = kUser;
            checkIn.date = day.add(7h);
            // From 420 to 479 minutes; day 65 gives 425. The scores below cycle with the day in
            // the same way.
            checkIn.sleepMinutes = 420 + d % 60;
            checkIn.sleepQuality = 3 + d % 3;
            checkIn.moodScore = 3 + d % 7;
            checkIn.energyScore = 2 + d % 8;
            checkIn.submittedAt = checkIn.date.toUtc();
            add<CheckInDecode>(kCheckIns, d, checkIn.id, MorningCheckInModel::fromEntity(checkIn).toMap());
        }
        {
            // The night runs from 23:00 of the evening before to 7:00 and is filed under the day
            // of waking.
            SleepRecord sleep{.id = name("sleep-", d),
                              .userId = kUser,
                              .sleepStart = day.subtract(1h),
                              .wakeTime = day.add(7h),
                              .quality = 4,
                              .interruptions = d % 3,
                              .createdAt = day.add(7h).toUtc()};
            add<SleepDecode>(kSleep, d, sleep.id, SleepRecordModel::fromEntity(sleep).toMap());
        }
        // Today's review is stored here too, unlike in the Reviews fixture, which leaves it for
        // the saves.
        add<ReviewDecode>(kReviews, d, reviewOf(d).id, NightlyReviewModel::fromEntity(reviewOf(d)).toMap());
        {
            const CycleDayLog log(
                {.id = name("log-", d),
                 .userId = kUser,
                 .date = day,
                 .observations = {.bleeding = d % 28 < 5 ? BleedingIntensity::medium : BleedingIntensity::none,
                                  .moodTags = {CycleMoodTag::calm},
                                  .discharge = CervicalDischarge::creamy,
                                  .note = u"یادداشت روز"_s},
                 .createdAt = created,
                 .updatedAt = created});
            add<DayLogDecode>(VorrelCycleLocalDataSource::dayLogsBox, d, log.id(), CycleDayLogModel::toMap(log));
        }
    }
    // Cycles start 28 days apart, the newest 10 days ago.
    const int cycles = kYearDays / 28 + 1;
    for (int i = 0; i < cycles; ++i) {
        // Index 0 is the oldest cycle, 10 + 28 * 13 = 374 days back, and index 13 the newest, 10
        // days back.
        const int back = 10 + 28 * (cycles - 1 - i);
        // Equal to the start of the following cycle: the one that began 38 days back ends where
        // the one of 10 days back begins. The newest has no successor and stays open.
        const std::optional<DateTime> next = i + 1 < cycles ? std::optional(dayBack(back - 28)) : std::nullopt;
        const MenstrualCycle cycle({.id = name("cycle-", i),
                                    .userId = kUser,
                                    .startDate = dayBack(back),
                                    .periodEndDate = dayBack(back - 4),
                                    .periodEndStatus = PeriodEndStatus::ended,
                                    .nextCycleStartDate = next,
                                    .createdAt = created,
                                    .updatedAt = created});
        // Every cycle is read for each summary, whatever its range.
        add<CycleDecode>(VorrelCycleLocalDataSource::cyclesBox, 0, cycle.id(), MenstrualCycleModel::toMap(cycle));
    }
    // Written at the end, when the maps are complete, so a box is filled by one putAllFromMap call
    // instead of record by record.
    for (const auto &[box, entries] : stored)
        fill(store, box, entries, open);
}

// Built once, on the first call, and shared by the summary, decode and burst benchmarks. Callers
// fetch it before their loop, so the seeding and the first year-long read stay out of the timing.
Wellness &wellness()
{
    static Wellness w;
    return w;
}

void BM_PeriodSummary(benchmark::State &state, int span)
{
    Wellness &w = wellness();
    // One less than the span because both ends count: 30 days run from dayBack(29), May 17, to
    // June 15.
    const DateTime from = dayBack(span - 1);
    const DateTime to = Wellness::today();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(w.trend->getPeriodSummary(from, to)).days.size());
    state.counters["days"] = span;
}

// The floor: the stored records of the same days decoded once.
void BM_DecodeDays(benchmark::State &state, int span)
{
    Wellness &w = wellness();
    qsizetype decoded = 0;
    for (auto _ : state)
        decoded = w.decodeDays(span);
    state.counters["records"] = double(decoded);
}

// 100 changes of today's water published at once, until the 30-day watch has told them all.
void BM_WellnessBurst(benchmark::State &state)
{
    Wellness &w = wellness();
    int summaries = 0;
    int errors = 0;
    // The callbacks write to the local counters above. The watch is declared after them and is
    // therefore destroyed first, so no callback outlives its counter.
    WatchHandle watch = w.trend->watchPeriodSummary(
        dayBack(29), Wellness::today(), [&](const WellnessPeriodSummary &) { ++summaries; },
        [&](std::exception_ptr) { ++errors; });
    // The opening summary must be in before the count starts, or it would pass for the answer to a
    // published change.
    settle([&] { return summaries > 0; });
    // Runs on across iterations, so no two events of a run share an entity id.
    int n = 0;
    int missed = 0;
    for (auto _ : state) {
        const int before = summaries;
        for (int i = 0; i < 100; ++i)
            w.bus->publish(WellnessDataChangedEvent({.changeType = u"created"_s,
                                                     .entityId = name("burst-", n++),
                                                     .kind = WellnessDataKind::hydration,
                                                     .effectiveAt = Wellness::today().add(12h)}));
        // Unlike settle, this wait gives up after ten seconds, so a summary that never arrives
        // shows in the counter instead of hanging the run.
        QDeadlineTimer deadline(10s);
        while (summaries < before + 100 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // With 1 summary before and 98 after, this adds 1 + 100 - 98 = 3. When the full hundred
        // arrive it adds nothing.
        missed += before + 100 - summaries;
    }
    state.counters["missedSummaries"] = missed;
    state.counters["errors"] = errors;
}

// Each summary is registered beside the decode of the same span, the pair whose medians main
// divides.
BENCHMARK_CAPTURE(BM_PeriodSummary, days30, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeDays, days30, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PeriodSummary, days7, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeDays, days7, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WellnessBurst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, since the fixtures and the waits process its events.
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv. Whatever is left is unknown and ends
    // the program with 1 before anything is run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration (min / median / max):\n");
    for (const char *name :
         {"BM_ReviewSave/at30", "BM_ReviewSave/at1100", "BM_ReviewWatchDelivery/at30", "BM_ReviewWatchDelivery/at1100",
          "BM_ReviewSaveDelivered/at30", "BM_ReviewSaveDelivered/at1100", "BM_PeriodSummary/days30",
          "BM_DecodeDays/days30", "BM_PeriodSummary/days7", "BM_DecodeDays/days7"})
        reporter.printSpread(name, 1e6, "µs");
    reporter.printSpread("BM_WellnessBurst", 1e3, "ms");
    std::printf("Ratios of the medians:\n");
    std::printf("  review save 1,100 / 30            %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_ReviewSave/at1100", "BM_ReviewSave/at30"));
    std::printf("  watch delivery 1,100 / 30         %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_ReviewWatchDelivery/at1100", "BM_ReviewWatchDelivery/at30"));
    std::printf("  save with delivery 1,100 / 30     %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_ReviewSaveDelivered/at1100", "BM_ReviewSaveDelivered/at30"));
    // The decode is the divisor, so 2.00 means that the summary spends as much on its other work
    // as on one decode of its records.
    std::printf("  30-day summary / its decode       %.2f (target <= 2)\n",
                reporter.medianRatio("BM_PeriodSummary/days30", "BM_DecodeDays/days30"));
    std::printf("  7-day summary / its decode        %.2f (target <= 2)\n",
                reporter.medianRatio("BM_PeriodSummary/days7", "BM_DecodeDays/days7"));
    std::fflush(stdout);
    benchmark::Shutdown();
    // The targets are only printed. A ratio above its target doesn't change the exit code.
    return 0;
}
