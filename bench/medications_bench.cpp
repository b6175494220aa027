// The medications machine over the real encrypted store and the desktop notification service
// with its pending table in the store's folder: a year of 8 medications with 12 dose times and
// about 5,800 dose logs (12 scheduled and 4 as-needed a day), and the same at about 1k logs.
//  - BM_CubitStart: a fresh machine over a fresh store reader, start until ready (the first read
//    decodes the boxes), against BM_EngineDecode, the engine decoding the four boxes with their
//    models (target: start at most 3x the engine).
//  - BM_SetDoseStatus: one dose marked, with its store write and the reminder sync that follows,
//    at 1k logs and at the year (target: the year at most 1.5x the 1k); "pendingWrites" counts
//    the pending-table file writes per mark (target: at most 2).
// Run: taskset -c 7 build-release/bench/medications_bench --benchmark_repetitions=5
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_display.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"
#include "features/medications/data/models/medication_record_models.h"
#include "features/medications/data/repositories/medication_repository_impl.h"
#include "features/medications/domain/local_medication_reminder_coordinator.h"
#include "features/medications/domain/medication_alarm_coordinator.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medications_cubit.h"

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

struct Size {
    // Days of logs back from yesterday.
    int days;
};

// 16 logs a day: 63 days make about 1k, a year about 5,800.
constexpr Size kSizes[] = {{63}, {365}};
constexpr int kMedications = 8;

// Shows nothing: the reminders here are only planned.
class SilentDisplay final : public NotificationDisplay {
public:
    void setHandlers(IdHandler, IdHandler) override {}
    void show(const DisplayedNotification &) override {}
    void close(int) override {}
};

template <typename T>
T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

void run(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

DateTime today()
{
    return medication_days::startOfDay(DateTime::now());
}

// The dose times: two for the first four medications, one for the others (12 in all).
QList<MedicationTime> timesOf(int medication)
{
    if (medication < 4)
        return {{8, medication * 5}, {20, medication * 5}};
    return {{13, medication}};
}

struct World {
    explicit World(const Size &size) : store(u"medications_bench"_s)
    {
        for (const QString &name :
             {VorrelMedicationLocalDataSource::medicationsBox, VorrelMedicationLocalDataSource::schedulesBox,
              VorrelMedicationLocalDataSource::doseLogsBox, VorrelMedicationLocalDataSource::reminderSettingsBox})
            open.push_back(store.openFresh(name));
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        seed(size);
        facility = std::make_shared<DesktopNotificationFacility>(std::make_shared<SilentDisplay>(), clock,
                                                                 std::make_shared<QtTimerSource>(), store.folder());
        notifications = std::make_shared<LocalNotificationService>(facility, clock);
        run(notifications->initialize());
        reminders = std::make_shared<LocalMedicationReminderCoordinator>(
            notifications, std::make_shared<MedicationAlarmCoordinator>());
        renew();
    }

    void seed(const Size &size)
    {
        const DateTime created = DateTime::utc(2024, 1, 1);
        const DateTime start = medication_days::addDays(today(), -size.days);
        ValueMap medications;
        ValueMap schedules;
        ValueMap settings;
        for (int m = 0; m < kMedications; ++m) {
            Medication medication;
            medication.id = u"med-"_s + QString::number(m);
            medication.name = u"دارو "_s + QString::number(m);
            medication.form = MedicationForm::tablet;
            medication.doseUnit = u"قرص"_s;
            medication.createdAt = created;
            medication.updatedAt = created;
            medications.insert(Value(medication.id), Value(MedicationModel::toMap(medication)));
            const MedicationSchedule schedule({.id = u"sch-"_s + QString::number(m),
                                               .medicationId = medication.id,
                                               .startDate = start,
                                               .times = timesOf(m)});
            schedules.insert(Value(schedule.id()), Value(MedicationScheduleModel::toMap(schedule)));
            MedicationReminderSettings reminder = MedicationReminderSettings::defaults(medication.id);
            reminder.mode = MedicationReminderMode::notification;
            reminder.followUpEnabled = m % 2 == 0;
            settings.insert(Value(reminder.medicationId), Value(MedicationReminderSettingsModel::toMap(reminder)));
            plans.append({medication, schedule});
        }
        ValueMap logs;
        for (int d = 1; d <= size.days; ++d) {
            const DateTime day = medication_days::addDays(today(), -d);
            for (const MedicationDoseOccurrence &occurrence :
                 MedicationScheduleResolver::occurrencesForDay(day, plans)) {
                const MedicationDoseLog log = MedicationDoseLogFactory::forOccurrence(
                    occurrence, d % 7 == 0 ? MedicationDoseStatus::skipped : MedicationDoseStatus::taken,
                    occurrence.scheduledAt);
                logs.insert(Value(log.id), Value(MedicationDoseLogModel::toMap(log)));
            }
            for (int a = 0; a < 4; ++a) {
                MedicationDoseLog log;
                log.id = u"asneeded-"_s + QString::number(d) + u"-"_s + QString::number(a);
                log.medicationId = plans[a].medication.id;
                log.scheduleId = plans[a].schedule.id();
                log.kind = MedicationDoseLogKind::asNeeded;
                log.takenAt = day + std::chrono::hours(10 + a);
                log.loggedAt = *log.takenAt;
                logs.insert(Value(log.id), Value(MedicationDoseLogModel::toMap(log)));
            }
        }
        logCount = logs.size();
        database->putAll(VorrelMedicationLocalDataSource::medicationsBox, medications);
        database->putAll(VorrelMedicationLocalDataSource::schedulesBox, schedules);
        database->putAll(VorrelMedicationLocalDataSource::reminderSettingsBox, settings);
        database->putAll(VorrelMedicationLocalDataSource::doseLogsBox, logs);
    }

    // A fresh store reader and repository: their first read decodes the boxes.
    void renew()
    {
        repository = std::make_shared<MedicationRepositoryImpl>(
            std::make_shared<VorrelMedicationLocalDataSource>(database), clock,
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    }

    std::shared_ptr<MedicationsCubit> cubit() const
    {
        return std::make_shared<MedicationsCubit>(MedicationsCubit::Dependencies{
            .repository = repository,
            .resolver = std::make_shared<MedicationScheduleResolver>(),
            .plans = std::make_shared<MedicationPlanFactory>(DefaultUuidService::shared(), clock),
            .doseLogs = std::make_shared<MedicationDoseLogFactory>(DefaultUuidService::shared(), clock),
            .reminders = reminders,
            .permission = nullptr,
            .clock = clock,
        });
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<ClockService> clock = SystemClockService::shared();
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::shared_ptr<LocalNotificationService> notifications;
    std::shared_ptr<LocalMedicationReminderCoordinator> reminders;
    std::shared_ptr<MedicationRepositoryImpl> repository;
    QList<MedicationPlan> plans;
    qsizetype logCount = 0;
};

World &world(int index)
{
    static std::unique_ptr<World> worlds[2];
    if (!worlds[index])
        worlds[index] = std::make_unique<World>(kSizes[index]);
    return *worlds[index];
}

void BM_CubitStart(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.renew();
        state.ResumeTiming();
        const std::shared_ptr<MedicationsCubit> cubit = w.cubit();
        run(cubit->start());
        if (cubit->state().status != MedicationsStatus::ready)
            state.SkipWithError("not ready");
        benchmark::DoNotOptimize(cubit->state().recentLogs.size());
    }
    state.counters["logs"] = double(w.logCount);
}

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

// The engine's share: every value of the four boxes, decoded by its model.
void BM_EngineDecode(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            decodeBox<MedicationModel>(w, VorrelMedicationLocalDataSource::medicationsBox)
            + decodeBox<MedicationScheduleModel>(w, VorrelMedicationLocalDataSource::schedulesBox)
            + decodeBox<MedicationDoseLogModel>(w, VorrelMedicationLocalDataSource::doseLogsBox)
            + decodeBox<MedicationReminderSettingsModel>(w, VorrelMedicationLocalDataSource::reminderSettingsBox));
    }
}

// Today's first dose (its medication has a follow-up) marked taken from unrecorded: the write,
// the cancel of its reminders and the sync that moves its follow-up. Cleared again untimed.
void BM_SetDoseStatus(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.renew();
    const std::shared_ptr<MedicationsCubit> cubit = w.cubit();
    run(cubit->start());
    const MedicationDoseOccurrence dose = cubit->state().occurrences.first();
    qint64 writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cubit->state().logForOccurrence(dose.id))
            run(cubit->clearDoseStatus(dose));
        const int before = w.facility->pendingTable().writeCount();
        state.ResumeTiming();
        if (!run(cubit->setDoseStatus(dose, MedicationDoseStatus::taken))) {
            state.SkipWithError("not written");
            break;
        }
        writes += w.facility->pendingTable().writeCount() - before;
    }
    state.counters["pendingWrites"] = benchmark::Counter(double(writes), benchmark::Counter::kAvgIterations);
    state.counters["logs"] = double(w.logCount);
    state.counters["pending"] = double(w.facility->pendingTable().entries().size());
}

BENCHMARK(BM_CubitStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetDoseStatus)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
