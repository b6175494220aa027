// One partner dashboard pass to ready over data already in memory (the CPU outside I/O): the
// five lists copied out of their sources, ordered and filtered, with the avatars. At 1,000
// shared tasks and at a year's shared data (2,000 tasks, 400 events, 30 habits with a year of
// days each, 50 goals, 100 feed items).
#include "bench_reporter.h"

#include "core/shared/broadcast.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Every date in the fixtures is an offset from this moment and the fake clock is set to it as
// well, so relative ages and orderings are the same on every run. Reading the real clock here
// would change which items count as past or upcoming from one run to the next.
const DateTime benchNow = DateTime::local(2025, 6, 15, 10, 0);

struct DashboardData {
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedGoal> goals;
    QList<PartnerShareItem> feed;
};

// Values come from the index through remainders, so the lists are repeatable without random
// numbers. Task 42, for example, is assigned to me and pending (42 % 7 = 0), completed (42 % 3 =
// 0), created 42 hours before benchNow, updated 1,554 minutes before it and scheduled 546 hours
// after it.
DashboardData dashboardData(int tasks, int events, int habits, int goals, int feed)
{
    DashboardData data;
    for (int i = 0; i < tasks; ++i) {
        // createdAt falls steadily with the index, but updatedAt wraps at 5,000 minutes: task 136
        // gives 5,032 % 5,000 = 32 and is newer than task 1 at 37. A sort by update time therefore
        // has real work to do. The update never precedes the creation, since i * 37 minutes is at
        // most i hours.
        PartnerSharedTask task{.id = u"task-%1"_s.arg(i),
                               .title = u"Shared task %1"_s.arg(i),
                               .assignedToMe = i % 7 == 0,
                               .status =
                                   i % 3 == 0 ? PartnerSharedTaskStatus::completed : PartnerSharedTaskStatus::open,
                               .revision = i + 1,
                               .createdAt = benchNow.add(-std::chrono::hours(i)),
                               .updatedAt = benchNow.add(-std::chrono::minutes(i * 37 % 5000))};
        // Odd tasks keep no scheduled time, so both cases are present in equal numbers. Even ones
        // spread over the next 2,000 hours out of index order: task 154 gives 2,002 % 2,000 = 2
        // hours.
        if (i % 2 == 0)
            task.scheduledAt = benchNow.add(std::chrono::hours(i * 13 % 2000));
        if (i % 7 == 0)
            task.assignmentStatus = PartnerSharedAssignmentStatus::pending;
        data.tasks.append(task);
    }
    for (int i = 0; i < events; ++i) {
        // Starts fall within 1,080 hours (45 days) from benchNow, none before it, and not in index
        // order: event 37 starts 1,073 hours ahead and event 38 wraps to 22.
        const DateTime starts = benchNow.add(std::chrono::hours(i * 29 % 1080));
        data.events.append(PartnerSharedEvent{
            .id = u"event-%1"_s.arg(i), .title = u"Event %1"_s.arg(i), .startsAt = starts, .endsAt = starts.add(1h)});
    }
    for (int i = 0; i < habits; ++i) {
        PartnerSharedHabit habit{.id = u"habit-%1"_s.arg(i), .title = u"Habit %1"_s.arg(i)};
        // Steps of 24 hours back from 10:00 land on 365 different local dates even where the clock
        // shifts by an hour. Day 0 is done by both, day 2 by me alone, day 3 by the partner alone
        // and day 5 by neither.
        for (int day = 0; day < 365; ++day) {
            habit.completionDays.insert(PartnerSharedHabit::dayKey(benchNow.add(-std::chrono::hours(24 * day))),
                                        PartnerSharedHabitDayCompletion{.me = day % 2 == 0, .partner = day % 3 == 0});
        }
        habit.updatedAt = benchNow.add(-std::chrono::hours(i * 5));
        data.habits.append(habit);
    }
    for (int i = 0; i < goals; ++i) {
        // Progress stays below 100 as long as there are at most 50 goals (goal 49 has 98). The
        // update ages wrap at 300 hours, so goal 28 at 8 hours is newer than goal 1 at 11.
        data.goals.append(PartnerSharedGoal{.id = u"goal-%1"_s.arg(i),
                                            .title = u"Goal %1"_s.arg(i),
                                            .progress = i * 2,
                                            .updatedAt = benchNow.add(-std::chrono::hours(i * 11 % 300))});
    }
    for (int i = 0; i < feed; ++i) {
        // Every tenth item carries a single space as its feature id, which makes 10 of the 100
        // items, so the feed is not uniform.
        data.feed.append(PartnerShareItem{.featureId = i % 10 == 0 ? u" "_s : u"tasks"_s,
                                          .featureLabel = u"کارها"_s,
                                          .recordId = u"item-%1"_s.arg(i),
                                          .projection = ValueMap{{u"title"_s, u"Item %1"_s.arg(i)}},
                                          .updatedAt = benchNow.add(-std::chrono::minutes(i * 17)),
                                          .effectiveShared = true});
    }
    return data;
}

// Each read answers a copy of its list at once, as a decoded answer would be.
class InMemorySharedLife final : public NoPartnerSharedLifeRepository {
public:
    // The pointer is not owned: the data must outlive this object and any machine still reading
    // through it.
    explicit InMemorySharedLife(const DashboardData *data) : _data(data) {}
    // QList is implicitly shared, so this copy only raises a reference count. The elements are
    // copied when the receiver first modifies its list, for instance to sort it, and that cost
    // then belongs to the pass.
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return _data->tasks; }
    // The requested window is ignored and the full list is answered, so any narrowing by date is
    // left to the caller.
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override { co_return _data->events; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return _data->habits; }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override { co_return _data->goals; }

private:
    const DashboardData *_data;
};

// Only the feed carries data; the overview and the item list answer empty, and a decision is
// accepted without being stored.
class InMemorySharing final : public PartnerSharingRepository {
public:
    explicit InMemorySharing(const DashboardData *data) : _data(data) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return PartnerSharingOverview{}; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return QList<PartnerShareItem>{}; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override { co_return _data->feed; }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

private:
    const DashboardData *_data;
};

class InMemoryAvatars final : public PartnerAvatarSource {
public:
    QCoro::Task<PartnerAvatarBundle> load() override
    {
        // Each avatar is 49,152 bytes of one repeated letter: the weight of a payload without
        // being a real image. Both arrays are allocated anew on each load, inside the timed pass.
        co_return PartnerAvatarBundle{.self = QByteArray(48 * 1024, 'a'), .partner = QByteArray(48 * 1024, 'b')};
    }
};

class QuietInvalidations final : public PartnerInvalidationSource {
public:
    // The error callback is dropped, and nothing in this benchmark sends on the stream, so no
    // invalidation can start a second load during a pass.
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// The data is taken by value and lives in this frame, which keeps the raw pointers handed to the
// repositories valid for the whole loop. BENCHMARK_CAPTURE evaluates its arguments at each call of
// this function, so the fixture is built before the loop and is not timed.
void BM_DashboardPass(benchmark::State &state, DashboardData data)
{
    auto sharedLife = std::make_shared<InMemorySharedLife>(&data);
    auto sharing = std::make_shared<InMemorySharing>(&data);
    auto avatars = std::make_shared<InMemoryAvatars>();
    auto invalidations = std::make_shared<QuietInvalidations>();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto clock = std::make_shared<testing::FakeClockService>(benchNow);
    for (auto _ : state) {
        // A new machine per iteration makes each pass start from the initial state; the stateless
        // sources around it are reused.
        auto cubit =
            std::make_shared<PartnerDashboardCubit>(avatars, invalidations, sharedLife, sharing, timers, clock);
        QCoro::waitFor(cubit->load());
        // A pass that stopped early would look fast, so it is reported as an error instead of a
        // timing.
        if (cubit->state().status != PartnerDashboardStatus::ready)
            state.SkipWithError("the pass did not end ready");
        benchmark::DoNotOptimize(cubit->state().sharedTasks.size());
        // Closing and releasing the machine are inside the loop and count towards the pass.
        cubit->close();
    }
}
// The case label becomes part of the name, as in "BM_DashboardPass/tasks1000". The main function
// looks results up by these strings, so rename both together.
BENCHMARK_CAPTURE(BM_DashboardPass, tasks1000, dashboardData(1000, 200, 15, 25, 100))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DashboardPass, year, dashboardData(2000, 400, 30, 50, 100))->Unit(benchmark::kMillisecond);

// One feature's own items, all of them on one page.
class FeatureItems final : public PartnerSharingRepository {
public:
    explicit FeatureItems(int count)
    {
        overview.policies = {PartnerSharePolicy{PartnerShareFeature{u"tasks"_s, u"کارها"_s, true, false},
                                                PartnerShareMode::selected, false, PartnerShareDetailLevel::standard}};
        // Every third item is explicitly shared and the others inherit, so 50 items hold 17 shared
        // ones and 2,000 hold 667.
        for (int i = 0; i < count; ++i) {
            PartnerShareItem item;
            item.featureId = u"tasks"_s;
            item.featureLabel = u"کارها"_s;
            item.recordId = u"record-%1"_s.arg(i);
            item.projection = ValueMap{{Value(u"title"_s), Value(u"Task %1"_s.arg(i))}};
            item.updatedAt = benchNow.add(-std::chrono::minutes(i));
            item.effectiveShared = i % 3 == 0;
            item.decision = i % 3 == 0 ? PartnerShareDecision::shared : PartnerShareDecision::inherit;
            items.append(item);
        }
    }
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return overview; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return items; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override { co_return QList<PartnerShareItem>{}; }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

    PartnerSharingOverview overview;
    QList<PartnerShareItem> items;
};

// The feature page built, shown and painted over a machine holding `count` items: only its
// first screen of tiles is built.
void BM_FeaturePageFirstScreen(benchmark::State &state, int count)
{
    auto repository = std::make_shared<FeatureItems>(count);
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto cubit = std::make_shared<PartnerSharingCubit>(repository, std::make_shared<QuietInvalidations>(), timers);
    // The machine is loaded and the feature opened once, before the loop, so iterations measure
    // only the page. The size check below guards against timing an empty page.
    QCoro::waitFor(cubit->load());
    QCoro::waitFor(cubit->openFeature(u"tasks"_s));
    if (cubit->state().selectedItems.size() != count)
        state.SkipWithError("the items did not load");
    for (auto _ : state) {
        auto page = std::make_unique<PartnerFeatureSharingPage>(u"tasks"_s, cubit);
        // The widget goes through its show and layout steps without a window appearing on screen.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1100, 900);
        page->show();
        // grab() renders the whole widget into a pixmap, which forces the layout and painting
        // being measured; using the cache key keeps the result alive.
        benchmark::DoNotOptimize(page->grab().cacheKey());
        state.PauseTiming();
        // The counter is overwritten each time, so it reports the tiles of the last page. It
        // should stay about the same for 50 and 2,000 items.
        state.counters["built"] = double(page->builtItemTiles());
        page.reset();
        // Deferred deletions are sent explicitly because processEvents() does not deliver them
        // when no event loop is running. Otherwise widgets released with deleteLater() would pile
        // up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    cubit->close();
}
BENCHMARK_CAPTURE(BM_FeaturePageFirstScreen, items50, 50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeaturePageFirstScreen, items2000, 2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // This has to come before QApplication, which picks its platform plugin on construction. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // QApplication has already removed the Qt options from argv and this call removes the
    // benchmark ones; anything left over is rejected just below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vevuvi::bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per pass (min / median / max):\n");
    for (const char *name : {"BM_DashboardPass/tasks1000", "BM_DashboardPass/year", "BM_FeaturePageFirstScreen/items50",
                             "BM_FeaturePageFirstScreen/items2000"}) {
        // The factor 1e3 turns seconds into milliseconds for display.
        reporter.printSpread(name, 1e3, "ms", 3);
    }
    // The guard avoids dividing by zero when there is no 50-item figure; 0.00 is printed then.
    // Medians of 12 ms and 15 ms would print 1.25, within the target. The target is only printed
    // and does not affect the exit code.
    const double few = reporter.median("BM_FeaturePageFirstScreen/items50");
    std::printf("feature page first screen, 2,000 items / 50 items = %.2f (target <= 1.5)\n",
                few > 0 ? reporter.median("BM_FeaturePageFirstScreen/items2000") / few : 0.0);
    return 0;
}
