// The cycle tracking machine over the encrypted box store, as the cycle route runs it: cycles
// and day logs of 1,000 days and of ten years, and a year of check-ins, nightly reviews, focus
// sessions, weigh-ins and 30 habits with their completions. Timed: a visit's start to ready (a
// fresh machine, as the route's factory makes it, started for the user until its first ready
// state, then closed) and one date change to ready on a started machine, each against one decode
// of the records of those boxes. The stores are read once before the timing, as the program's
// first screen has done. CPU times; the ratios printed at the end are what matters (<= 2).
// Run: taskset -c 9 build-release/bench/cycle_tracking_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_display.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"
#include "features/nightly_review/data/models/nightly_review_model.h"
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "focus_seed.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vevuvi;

namespace {

// One user for the seeded records that carry an id and for the machines started below.
const QString kUser = u"local-user"_s;
const QString kReviews = u"vevuvi_nightly_reviews"_s;
const QString kCheckIns = u"vevuvi_morning_check_ins"_s;
const QString kSessions = u"vevuvi_focus_sessions"_s;
// The habits name is held as UTF-16 text, so it is converted once here to serve as a key like the
// other names.
const QString kHabits = QString::fromUtf16(DatabaseBoxes::habits);
const QString kCompletions = u"vevuvi_habit_completions"_s;
// The present moment for the whole program. Seeded dates count back from its day and the services
// get it through FixedClock, so the data has the same age on whatever day the program runs.
const DateTime kNow = DateTime::local(2026, 6, 15, 9, 30);
constexpr int kYearDays = 365;
constexpr int kTenYearDays = 3650;
constexpr int kHabitCount = 30;

// Both readings are the same instant, so local and UTC stamps made during a run agree.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Takes the place of a desktop display: handlers are not kept and notifications go nowhere, so the
// notification code runs without putting anything on screen.
class SilentDisplay final : public NotificationDisplay {
public:
    void setHandlers(IdHandler, IdHandler) override {}
    void show(const DisplayedNotification &) override {}
    void close(int) override {}
};

// Ids come from a counter, which makes them the same from run to run. The counter is mutable
// because the interface's methods are const.
class SequenceUuids final : public UuidService {
public:
    QString generate() const override { return u"uuid-"_s + QString::number(++_next); }
    QString generateSortable() const override { return generate(); }

private:
    mutable int _next = 0;
};

// Local midnight, n calendar days before the day of kNow: 0 gives 15 June 2026 and 14 gives 1
// June. Callers add hours to it for a time of day.
DateTime dayBack(int n)
{
    return addCalendarDays(DateTime::local(kNow.year(), kNow.month(), kNow.day()), -n);
}

// Pads the number to six digits, so ids of one kind have equal length and sort as text in number
// order: 42 with the prefix log- gives log-000042.
QString name(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(6, u'0');
}

// One decode per kind: the stored map to the record the repositories hand out.
struct CycleDecode {
    static MenstrualCycle decode(const ValueMap &m) { return MenstrualCycleModel::fromMap(m); }
};
struct DayLogDecode {
    static CycleDayLog decode(const ValueMap &m) { return CycleDayLogModel::fromMap(m); }
};
// The entity is made for the fixed moment, so decoding does not read the system clock; the
// session, habit and completion decoders do the same.
struct CheckInDecode {
    static MorningCheckIn decode(const ValueMap &m) { return MorningCheckInModel(m).toEntity(kNow); }
};
struct ReviewDecode {
    static NightlyReview decode(const ValueMap &m) { return NightlyReviewModel::fromMap(m).toEntity(); }
};
struct SessionDecode {
    static FocusSession decode(const ValueMap &m) { return FocusModel::fromMap(m).toEntity(kNow); }
};
struct WeightDecode {
    static WeightEntry decode(const ValueMap &m) { return WeightEntryModel::fromMap(m); }
};
struct HabitDecode {
    static Habit decode(const ValueMap &m) { return HabitMapper::toEntity(HabitModel(m), FixedClock()); }
};
struct CompletionDecode {
    static HabitCompletion decode(const ValueMap &m)
    {
        return HabitMapper::completionToEntity(HabitCompletionModel(m), FixedClock());
    }
};

// QCoro's waitFor never returns when the task throws: this one rethrows.
template <typename T>
T settled(QCoro::Task<T> task)
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // A void task has no value to hold, so a monostate stands in for it and both kinds can share
    // one optional.
    std::optional<Stored> result;
    std::exception_ptr failure;
    // The lambda captures by reference, which holds because it is a named object and waitFor
    // returns only when its coroutine is done. Catching inside lets that coroutine finish normally
    // even when the task throws.
    const auto awaited = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result.emplace();
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(awaited());
    // Must come before the result is read: after a failure the optional is empty.
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Turns the event loop until the condition holds; false after a long wait.
bool pumpUntil(const std::function<bool()> &done)
{
    // The limit is a number of turns and not a time. processEvents returns at once when nothing is
    // waiting, so this spins and does not sleep, which adds no idle delay to a timed visit. The
    // condition is tested before the first turn, so one that already holds costs no turn at all.
    for (int turns = 0; turns < 1'000'000; ++turns) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The last turn may have been the one that met the condition, so it is tested once more.
    return done();
}

using Decoder = void (*)(const ValueMap &);
// The maps of one box and the function that decodes them. A plain function pointer hides the
// record type, so boxes of different kinds fit in one table.
struct BoxMaps {
    Decoder decode;
    std::vector<ValueMap> maps;
};

// One seeded store with the services over it. The constructor seeds, opens the remaining boxes,
// wires the repositories, makes one visit and leaves a started machine behind; visit(),
// changeDate() and decodeAll() are then what the benchmarks time.
struct Tracking {
    // The count of days sets the span of cycles and day logs alone. The other records cover one
    // year in both sizes, so the two fixtures differ just in cycle history.
    explicit Tracking(int logDays) : days(logDays), store(u"cycle_tracking_bench"_s)
    {
        seed();
        // These boxes get no seeded records but are opened all the same, so the data sources find
        // them in the store. The handles are kept in the same list as the seeded ones for the life
        // of the fixture.
        for (const QString &box : {QString::fromUtf16(DatabaseBoxes::preferences),
                                   VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox,
                                   u"vevuvi_energy_profiles"_s, u"vevuvi_sleep_records"_s, u"vevuvi_analytics"_s})
            open.push_back(store.openFresh(box));
        // Built on the scopes and the registry of the bench store, through which the boxes above
        // were opened.
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto dispatcher = std::make_shared<EventDispatcher>(bus);
        const auto repository =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        // Brings the energy, focus, habit, analytics, weight and review repositories together as
        // the one source of life data for the forecast and the life analytics. The remote sources
        // passed in are the disabled ones, so the work is on the local store.
        const auto life = std::make_shared<VevuviCycleLifeDataAdapter>(
            std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                   std::make_shared<DisabledEnergyRemoteDataSource>(), dispatcher,
                                                   clock),
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock),
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock),
            std::make_shared<AnalyticsRepositoryImpl>(
                std::make_shared<VorrelAnalyticsLocalDataSource>(database, [] { return kNow; }),
                std::make_shared<ProductivityScoreCalculator>(), clock),
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database), dispatcher),
            std::make_shared<NightlyReviewRepositoryImpl>(
                std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
                std::make_shared<DisabledNightlyReviewRemoteDataSource>(), dispatcher));
        facility = std::make_shared<DesktopNotificationFacility>(std::make_shared<SilentDisplay>(), clock,
                                                                 std::make_shared<QtTimerSource>(), store.folder());
        notifications = std::make_shared<LocalNotificationService>(facility, clock);
        // Run through settled(), so a failure here is thrown out of the constructor and reported
        // by tracking() instead of leaving the program waiting.
        settled(notifications->initialize());
        const auto uuids = std::make_shared<SequenceUuids>();
        // One calculator, shared by the analytics and the statistics use case below, so both work
        // from the same rules.
        const auto statistics = std::make_shared<const CycleStatisticsCalculator>(12);
        // Kept as a member because make() builds every machine from it. A fresh machine therefore
        // starts with empty state of its own but over repositories that have already been used.
        dependencies = CycleTrackingBloc::Dependencies{
            .repository = repository,
            .ensureProfile = std::make_shared<EnsureCycleProfile>(repository, uuids, clock),
            .getDayLog = std::make_shared<GetCycleDayLog>(repository),
            .logging = std::make_shared<CycleLoggingService>(repository, uuids, clock),
            .updateTrackingFields = std::make_shared<UpdateCycleTrackingFields>(repository),
            .prediction = std::make_shared<const CalculateCyclePrediction>(),
            .analytics = std::make_shared<const CalculateCycleAnalytics>(
                std::make_shared<const CycleAnalyticsCalculator>(statistics, 12)),
            .bodyMoodForecast = std::make_shared<CalculateCycleBodyMoodForecast>(repository, life),
            .lifeAnalytics = std::make_shared<CalculateCycleLifeAnalytics>(life),
            .statistics = std::make_shared<const CalculateCycleStatistics>(statistics),
            .notifications = std::make_shared<CycleNotificationCoordinator>(notifications),
            .clearData = std::make_shared<ClearCycleData>(repository),
            .healthNotices = std::make_shared<const CycleHealthNoticeEvaluator>(),
            .clock = clock,
        };
        // The first visit stores the profile and reads every store, as the program's first
        // screen has done.
        visit();
        // This machine stays open for the date changes. It is separate from the ones visit() makes
        // and closes.
        started = make();
        started->add(CycleTrackingStarted{.userId = kUser});
        // A failure to get ready ends the program, since every date change timed later would rest
        // on a machine that never loaded.
        if (!pumpUntil([&] { return started->state().status == CycleTrackingStatus::ready; })) {
            std::fprintf(stderr, "the machine did not get ready\n");
            std::abort();
        }
    }

    // Ends the started machine's work before the program goes.
    void finish()
    {
        // Closing comes first and the loop is then turned until no event is pending. The loop is
        // needed for that, so this has to run while the application object is still alive.
        started->close();
        pumpUntil([&] { return started->pendingEvents() == 0; });
    }

    std::shared_ptr<CycleTrackingBloc> make() const { return std::make_shared<CycleTrackingBloc>(dependencies); }

    // A visit: a fresh machine started for the user, until its first ready state.
    qsizetype visit() const
    {
        const std::shared_ptr<CycleTrackingBloc> machine = make();
        machine->add(CycleTrackingStarted{.userId = kUser});
        // Waits for the queue to empty as well as for loading to end, so a status seen before the
        // start event was handled does not count. Any status other than loading ends the wait,
        // which lets a failed start reach the check below at once and not use up all the turns.
        const bool ready = pumpUntil(
            [&] { return machine->pendingEvents() == 0 && machine->state().status != CycleTrackingStatus::loading; });
        if (!ready || machine->state().status != CycleTrackingStatus::ready) {
            std::fprintf(stderr, "a visit did not get ready\n");
            std::abort();
        }
        // Read before the machine is closed. The count is returned so that the benchmark can
        // report it.
        const qsizetype shown = machine->state().visibleLogs.size();
        machine->close();
        return shown;
    }

    // The selected day moves to `day`, until the machine is ready on it.
    void changeDate(const DateTime &day)
    {
        started->add(CycleTrackingDateChanged{day});
        // The outcome of the wait is not looked at here, because the check below tests the state
        // itself.
        pumpUntil([&] { return started->pendingEvents() == 0; });
        // The status alone would prove nothing: the machine was ready on the previous day too.
        // Only the selected date shows that this change went through.
        if (started->state().status != CycleTrackingStatus::ready || started->state().selectedDate != day) {
            std::fprintf(stderr, "the date change did not get ready\n");
            std::abort();
        }
    }

    template <typename Model>
    void add(const QString &box, int, const QString &id, const ValueMap &map)
    {
        // Each record is kept twice, once for filling the box and once for the decode floor, so
        // the floor decodes the same maps the store was given. Ids must be unique within a box: a
        // repeated one would replace the stored entry yet still add a second map to the floor.
        stored[box].insert(Value(id), Value(map));
        BoxMaps &kept = decodable[box];
        // Without captures the lambda converts to the plain pointer, one for each Model.
        // DoNotOptimize makes the compiler produce the decoded record, which nothing else uses. A
        // box has one decoder, so all records added to it must be of the same kind.
        kept.decode = [](const ValueMap &m) { benchmark::DoNotOptimize(Model::decode(m)); };
        kept.maps.push_back(map);
    }

    void seed();

    // Every stored record of those boxes decoded once.
    qsizetype decodeAll() const
    {
        // Counted as it goes, so the reported number of records is what was decoded and not what
        // was meant to be seeded.
        qsizetype decoded = 0;
        for (const auto &[box, kept] : decodable)
            for (const ValueMap &map : kept.maps) {
                kept.decode(map);
                ++decoded;
            }
        return decoded;
    }

    // The span of the cycles and day logs, in days back from today.
    int days;
    // Declared before the box handles and the database, so it is destroyed after them.
    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    // Filled by add() and written out at the end of seed(), keyed by box name.
    std::map<QString, ValueMap> stored;
    std::map<QString, BoxMaps> decodable;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::shared_ptr<LocalNotificationService> notifications;
    CycleTrackingBloc::Dependencies dependencies;
    // The long-lived machine of changeDate(). The constructor brings it to ready and finish()
    // closes it.
    std::shared_ptr<CycleTrackingBloc> started;
};

// Ten years of day logs and a cycle every 28 days; a year of one check-in, one review, two focus
// sessions and one weigh-in a day; 30 daily habits, each done on most days.
void Tracking::seed()
{
    // The oldest end of the history, so no cycle or day log is dated before its own creation day.
    const DateTime created = dayBack(days).toUtc();
    for (int d = 0; d < days; ++d) {
        const DateTime day = dayBack(d);
        // Runs from 0 to 27 and climbs as the dates come nearer to today: with 1,000 days, 17 days
        // back gives 983 % 28 = 3 and 16 days back gives 4.
        const int cycleDay = (days - d) % 28;
        CycleDayObservations observations{.bleeding =
                                              cycleDay < 5 ? BleedingIntensity::medium : BleedingIntensity::none,
                                          .moodTags = {CycleMoodTag::calm},
                                          .discharge = CervicalDischarge::creamy,
                                          .note = u"یادداشت روز"_s};
        // The last four values of the round, 24 to 27, carry two symptoms, so the logs are not all
        // of one shape.
        if (cycleDay >= 24)
            observations.symptoms = {{CycleSymptomType::headache, CycleIntensity::mild},
                                     {CycleSymptomType::bloating, CycleIntensity::moderate}};
        const CycleDayLog log({.id = name("log-", d),
                               .userId = kUser,
                               .date = day,
                               .observations = observations,
                               .createdAt = created,
                               .updatedAt = created});
        add<DayLogDecode>(VorrelCycleLocalDataSource::dayLogsBox, d, log.id(), CycleDayLogModel::toMap(log));
    }
    // Cycles start 28 days apart, the newest 24 days ago, so today is late in a cycle.
    const int cycleCount = days / 28;
    for (int i = 0; i < cycleCount; ++i) {
        // Index 0 is the oldest. 1,000 days make 35 cycles, the first starting 24 + 28 * 34 = 976
        // days back; 3,650 make 130, the first 3,636 days back. Both lie inside the span of the
        // day logs.
        const int back = 24 + 28 * (cycleCount - 1 - i);
        // The next start is 28 days nearer to today. The newest cycle must have none: its formula
        // would give 24 - 28 = -4, a date four days ahead.
        const std::optional<DateTime> next = i + 1 < cycleCount ? std::optional(dayBack(back - 28)) : std::nullopt;
        const MenstrualCycle cycle({.id = name("cycle-", i),
                                    .userId = kUser,
                                    .startDate = dayBack(back),
                                    .periodEndDate = dayBack(back - 4),
                                    .periodEndStatus = PeriodEndStatus::ended,
                                    .nextCycleStartDate = next,
                                    .createdAt = created,
                                    .updatedAt = created});
        add<CycleDecode>(VorrelCycleLocalDataSource::cyclesBox, back, cycle.id(), MenstrualCycleModel::toMap(cycle));
    }

    // Kept in order so the completions below can name their habit by index.
    QStringList habitIds;
    for (int h = 0; h < kHabitCount; ++h) {
        HabitFields f;
        f.id = name("habit-", h);
        f.title = u"عادت "_s + QString::number(h);
        // 395 days back, a month before the oldest completion, so each habit exists before it is
        // first done.
        f.createdAt = dayBack(kYearDays + 30).toUtc();
        f.updatedAt = f.createdAt;
        const Habit habit(f);
        habitIds.append(habit.id());
        // Written through the mapper to the model's own map, the form HabitDecode reads back.
        add<HabitDecode>(kHabits, 0, habit.id(), HabitMapper::toModel(habit).map());
    }
    for (int d = 0; d < kYearDays; ++d) {
        const DateTime day = dayBack(d);
        {
            MorningCheckIn checkIn;
            checkIn.id = name("checkin-", d);
            checkIn.userId = kUser;
            checkIn.date = day.add(7h);
            // From 420 to 479 minutes. This and the scores below cycle with the day number, so
            // neighbouring days differ while every run gets the same data.
            checkIn.sleepMinutes = 420 + d % 60;
            checkIn.sleepQuality = 3 + d % 3;
            checkIn.moodScore = 3 + d % 7;
            checkIn.energyScore = 2 + d % 8;
            checkIn.submittedAt = checkIn.date.toUtc();
            add<CheckInDecode>(kCheckIns, d, checkIn.id, MorningCheckInModel::fromEntity(checkIn).toMap());
        }
        {
            NightlyReview review;
            review.id = name("review-", d);
            review.reviewDate = day.add(21h);
            review.submittedAt = review.reviewDate.add(10min).toUtc();
            review.moodScore = 3 + d % 7;
            review.anxietyScore = 1 + d % 9;
            review.userId = kUser;
            review.notes = u"روز خوبی بود"_s;
            review.createdAt = review.reviewDate.toUtc();
            review.updatedAt = *review.submittedAt;
            add<ReviewDecode>(kReviews, d, review.id, NightlyReviewModel::fromEntity(review).toMap());
        }
        // Two sessions, at 10:00 and 13:00. Numbering them d * 2 + s keeps the ids apart: day 3
        // has numbers 6 and 7, and the year makes 730.
        for (int s = 0; s < 2; ++s) {
            const FocusSession session = bench::completedFocusSession(name("focus-", d * 2 + s),
                                                                      day.add(std::chrono::hours(10 + 3 * s)).toUtc());
            add<SessionDecode>(kSessions, d, session.id, FocusModel::fromEntity(session).toMap());
        }
        {
            const QString id = name("weight-", d);
            // The weight moves from 62.0 to 62.9 in steps of 0.1 over ten days and then starts
            // again.
            add<WeightDecode>(VorrelWeightLocalDataSource::entriesBox, d, id,
                              WeightEntryModel::toMap(WeightEntry{id, 62 + (d % 10) * 0.1, day.add(7h),
                                                                  HealthRecordSource::manual, std::nullopt}));
        }
        for (int h = 0; h < kHabitCount; ++h) {
            // Leaves out one habit in four, shifted by one each day: habit 0 is missed on days 0,
            // 4 and 8, habit 1 on days 3 and 7. Each day so has 22 or 23 of the 30 done, and no
            // habit has an unbroken streak.
            if ((d + h) % 4 == 0)
                continue;
            // The number is taken from day and habit and not from a running count, so skipped ones
            // leave gaps but never a clash: day 2 with habit 5 is always 65.
            const HabitCompletion c{.id = name("done-", d * kHabitCount + h),
                                    .habitId = habitIds[h],
                                    .date = day,
                                    .value = 1.0,
                                    .createdAt = day.add(20h)};
            add<CompletionDecode>(kCompletions, d, c.id, HabitMapper::completionToModel(c).map());
        }
    }
    // Each box is filled, flushed and closed, then opened anew, so the benchmarks work on a box
    // that was loaded from the store and not on the object that was just filled. The new handle is
    // kept open for the fixture's life.
    for (const auto &[box, entries] : stored) {
        const auto seeded = store.openFresh(box);
        seeded->putAllFromMap(entries);
        seeded->flush();
        seeded->close();
        open.push_back(store.openFresh(box));
    }
}

// Matched by index with kSizeNames and with fixtures; a new size needs its name there as well.
constexpr int kSizes[] = {1000, kTenYearDays};
// Globals, destroyed after main has returned and the application object is gone. That is why main
// has the fixtures finish their work before it ends.
std::unique_ptr<Tracking> fixtures[std::size(kSizes)];

// Builds the fixture of a size on first use and hands out the same one from then on, so
// repetitions and the three benchmarks share one seeding. Filtering out a size also saves the time
// of building it.
Tracking &tracking(std::size_t size)
{
    try {
        if (!fixtures[size])
            fixtures[size] = std::make_unique<Tracking>(kSizes[size]);
        return *fixtures[size];
    } catch (const std::exception &error) {
        // Reports the reason and stops, since no benchmark of this size can run without its
        // fixture.
        std::fprintf(stderr, "seeding failed: %s\n", error.what());
        std::abort();
    }
}

// A visit of the cycle route: a fresh machine started for the user, to its first ready state.
void startToReady(benchmark::State &state, std::size_t size)
{
    // Fetched before the loop, so a first call that seeds the store is not part of the timing.
    Tracking &t = tracking(size);
    qsizetype shown = 0;
    for (auto _ : state)
        shown = t.visit();
    state.counters["visibleLogs"] = double(shown);
}

// One date change on a started machine, back and forth between two days of the last cycle.
void dateChange(benchmark::State &state, std::size_t size)
{
    Tracking &t = tracking(size);
    // Flips after each iteration, so each one asks for a different day than the one before it and
    // the machine has a real change to work through.
    bool back = false;
    for (auto _ : state) {
        t.changeDate(dayBack(back ? 3 : 2));
        back = !back;
    }
}

// The floor: every stored record of those boxes decoded once.
void decodeAll(benchmark::State &state, std::size_t size)
{
    Tracking &t = tracking(size);
    qsizetype decoded = 0;
    for (auto _ : state)
        decoded = t.decodeAll();
    // For the 1k size: 1,000 logs, 35 cycles, 30 habits, 365 check-ins, 365 reviews, 730 sessions,
    // 365 weigh-ins and 8,212 completions make 11,102. Ten years give 13,847, as only the logs and
    // cycles grow.
    state.counters["records"] = double(decoded);
}

// These end the benchmark names, and main builds its lookups from the same table.
const char *const kSizeNames[] = {"1k", "10y"};

void registerAll()
{
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        const std::string suffix = std::string("/") + kSizeNames[size];
        // Registered at run time because the size index is passed on as an extra argument. The
        // name, such as BM_StartToReady/1k, must match what main asks the reporter for, or the
        // summary finds no times.
        benchmark::RegisterBenchmark(("BM_StartToReady" + suffix).c_str(), startToReady, size)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DateChange" + suffix).c_str(), dateChange, size)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodeAll" + suffix).c_str(), decodeAll, size)->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before the run, since the benchmarks are not registered by macros here.
    registerAll();
    benchmark::Initialize(&argc, argv);
    // A mistyped flag ends the program here, before any store is seeded.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Collects the times of the repetitions by benchmark name, from which the summary below takes
    // its minimum, median and maximum.
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The scale turns the reporter's values into the printed unit: with 1e6, a value of 0.0015
    // prints as 1500.00 µs.
    const auto row = [&](const std::string &name, double scale, const char *unit) {
        std::printf("  %-20s %10.2f / %10.2f / %10.2f %s\n", name.c_str(), reporter.min(name) * scale,
                    reporter.median(name) * scale, reporter.max(name) * scale, unit);
    };
    // Compares medians, which one slow repetition hardly moves. When the floor has no time above
    // zero the result is 0.00 in place of a division by zero, so that figure is no measurement to
    // hold against the target.
    const auto ratio = [&](const std::string &a, const std::string &b) {
        const double below = reporter.median(b);
        return below > 0 ? reporter.median(a) / below : 0.0;
    };
    std::printf("\nCPU per iteration (min / median / max):\n");
    for (const char *size : kSizeNames)
        for (const char *bench : {"BM_StartToReady/", "BM_DateChange/", "BM_DecodeAll/"})
            row(std::string(bench) + size, 1e6, "µs");
    std::printf("Ratios of the medians:\n");
    for (const char *size : kSizeNames) {
        // Each size is held against its own floor, as the number of records to decode differs
        // between them.
        const std::string floor = std::string("BM_DecodeAll/") + size;
        std::printf("  %-3s start to ready / one decode  %.2f (target <= 2)\n", size,
                    ratio(std::string("BM_StartToReady/") + size, floor));
        std::printf("  %-3s date change / one decode     %.2f (target <= 2)\n", size,
                    ratio(std::string("BM_DateChange/") + size, floor));
    }
    std::fflush(stdout);
    // A size that was filtered out has no fixture. The others need the event loop to wind down, so
    // this comes before app goes out of scope.
    for (const std::unique_ptr<Tracking> &fixture : fixtures)
        if (fixture)
            fixture->finish();
    benchmark::Shutdown();
    return 0;
}
