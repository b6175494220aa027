// The partner's cycle page from a snapshot of ten years of cycles and a year of daily insights:
// the answer's bytes decoded as the server client hands them over and the page laid out to its
// first frame, against parseJson of the same answer (as text, and as bytes). And the support-preference write into a
// preferences box of 1,000 and of a year's keys: a write touches its key only.
#include "bench_reporter.h"
#include "bench_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/clock_service.h"
#include "core/shared/json.h"
#include "features/cycle_tracker/data/period_partner/local_period_partner_support_preference_store.h"
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Gives the date alone with no time part, so June 15, 2025 becomes 2025-06-15, the same form as
// the prediction's hand-written dates below.
QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

// About 130 cycles of 28 days ending near the clock's day, and one insight per day of the last year.
QString longSnapshotText()
{
    // The same day as BenchClock's now() and the answer's generatedAt. Change the three together,
    // or the page's day no longer fits its data.
    const QDate today(2025, 6, 15);
    ValueList calendar;
    // A cycle is added only if it has ended by today. Ten years back from 2025-06-15 is 3,653
    // days, which gives 130 whole cycles; the last runs from 2025-05-05 to 2025-06-02. The
    // period's end is inclusive: start plus 4 days makes the 5 of periodLength.
    for (QDate start = today.addYears(-10); start.addDays(28) <= today; start = start.addDays(28))
        calendar.append(Value(ValueMap{{u"startDate"_s, iso(start)},
                                       {u"periodEndDate"_s, iso(start.addDays(4))},
                                       {u"nextCycleStartDate"_s, iso(start.addDays(28))},
                                       {u"cycleLength"_s, 28},
                                       {u"periodLength"_s, 5}}));
    ValueList insights;
    // Oldest first, from 2024-06-15 (i = 365) to 2025-06-14 (i = 1); today itself has no insight.
    for (int i = 365; i >= 1; --i)
        insights.append(Value(ValueMap{
            {u"date"_s, iso(today.addDays(-i))},
            {u"moodTags"_s, Value(ValueList{Value(u"calm"_s), Value(u"tired"_s)})},
            {u"symptoms"_s, Value(ValueList{Value(ValueMap{{u"type"_s, u"cramps"_s}, {u"intensity"_s, u"mild"_s}})})},
            {u"pain"_s,
             Value(ValueList{Value(ValueMap{{u"location"_s, u"head"_s}, {u"intensity"_s, u"moderate"_s}})})}}));
    // Every kind of data put in the answer has its flag on here, so that nothing in it is marked
    // as unshared.
    const ValueMap permissions{{u"shareCyclePhase"_s, true},      {u"sharePredictedPeriod"_s, true},
                               {u"shareGeneralCalendar"_s, true}, {u"shareMood"_s, true},
                               {u"shareSymptoms"_s, true},        {u"sharePain"_s, true}};
    return toJson(Value(
        ValueMap{{u"connectionId"_s, u"c1"_s},
                 {u"generatedAt"_s, u"2025-06-15T06:30:00Z"_s},
                 {u"permissions"_s, Value(permissions)},
                 {u"today"_s,
                  Value(ValueMap{{u"currentPhase"_s, u"luteal"_s}, {u"periodActive"_s, false}, {u"cycleDay"_s, 20}})},
                 {u"prediction"_s, Value(ValueMap{{u"mostLikelyStart"_s, u"2025-06-24"_s},
                                                  {u"windowStart"_s, u"2025-06-22"_s},
                                                  {u"windowEnd"_s, u"2025-06-26"_s},
                                                  {u"confidence"_s, u"high"_s},
                                                  {u"sourceCycleCount"_s, 12}})},
                 {u"calendar"_s, Value(calendar)},
                 {u"dailyInsights"_s, Value(insights)}}));
}

// One viewer connection; the snapshot decoded from the answer's bytes on each request.
class BenchSharing final : public PeriodPartnerRepository {
public:
    explicit BenchSharing(QByteArray bytes) : _bytes(std::move(bytes)) {}
    // This and the coroutines below await nothing, so a QCoro task is already finished when the
    // call returns; no network wait enters the timing.
    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        // The id matches the answer's connectionId, and partnerSpaceId matches the space that
        // BenchSpace returns.
        co_return QList<PeriodPartnerConnection>{
            {.id = u"c1"_s, .role = PeriodPartnerRole::viewer, .partnerSpaceId = u"s1"_s, .partnerSpaceLinked = true}};
    }
    // Decoding happens here and not in the constructor, so each page's request pays for it inside
    // the timed loop. The connection id is ignored, as there is one snapshot.
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString) override
    {
        PeriodPartnerSnapshot snapshot = PeriodPartnerSnapshotModel::fromUtf8(_bytes);
        co_return snapshot;
    }
    // The remaining operations only complete the interface: they return nothing or a default
    // connection and leave the stored bytes unchanged.
    QCoro::Task<void> revokeConnection(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString) override { co_return PeriodPartnerConnection{}; }
    QCoro::Task<void> revokeInvite(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString, PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }

private:
    QByteArray _bytes;
};

// Supplies the one space that the viewer connection is linked to, again without waiting.
class BenchSpace final : public PartnerRepository {
public:
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> space = PartnerSpace{.id = u"s1"_s, .partnerDisplayName = u"سارا"_s};
        co_return space;
    }
};

// Time stands still, so the page gets the same day on every run and the snapshot does not grow old
// against the machine's clock.
class BenchClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::utc(2025, 6, 15, 6, 30); }
    DateTime utcNow() const override { return now(); }
};

void BM_SnapshotToFirstFrame(benchmark::State &state)
{
    // Built once, before the loop: composing the text and turning it into UTF-8 is not timed.
    // Being declared before host, the services also outlive it.
    const PeriodPartnerPageServices services{
        std::make_shared<BenchSharing>(longSnapshotText().toUtf8()), std::make_shared<BenchSpace>(),
        std::make_shared<NoPeriodPartnerInviteStore>(), std::make_shared<BenchClock>(), nullptr};
    QWidget host;
    host.resize(1100, 900);
    // A child widget counts as visible only when its ancestors are, so without this the wait below
    // could never succeed.
    host.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // A new page per iteration, so each one starts with no snapshot loaded. The host owns it
        // as its parent, which also covers the error path, where the loop ends before the delete
        // below.
        auto *page = new PeriodPartnerPage({.userId = u"u1"_s, .onChangeExperience = {}, .onOpenPartnerSpace = [] {}},
                                           services, &host);
        page->resize(1100, 900);
        page->show();
        // The turns until the snapshot's cards are shown.
        const auto shown = [page] {
            // The state alone is not enough: it may be ready before the cards exist. The lookup by
            // object name gives null until then, which counts as not shown.
            if (page->cubit()->state().snapshotStatus != PeriodPartnerSnapshotStatus::ready)
                return false;
            const QWidget *today = page->findChild<QWidget *>(u"period-partner-today"_s);
            return today && today->isVisible();
        };
        // Bounded, so that a page that never becomes ready ends in an error and not in an endless
        // loop.
        for (int turn = 0; turn < 1000 && !shown(); ++turn)
            QApplication::processEvents();
        if (!shown()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the snapshot's cards were not shown");
            break;
        }
        // Laid out for the first frame (its painting is the toolkit's and left out).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(page->sizeHint());
        // Taking the page down is not part of showing it, so the clock stops until its events are
        // drained.
        state.PauseTiming();
        delete page;
        // Objects released with deleteLater are asked for by event type, since processEvents alone
        // can leave them waiting and they would pile up across iterations.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotToFirstFrame)->Unit(benchmark::kMillisecond);

// The reader alone, to tell its part of the first frame from the page's.
void BM_SnapshotDecode(benchmark::State &state)
{
    // Prepared outside the loop, so only the decoding from bytes to models is timed.
    const QByteArray bytes = longSnapshotText().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(PeriodPartnerSnapshotModel::fromUtf8(bytes).dailyInsights.size());
}
BENCHMARK(BM_SnapshotDecode)->Unit(benchmark::kMillisecond);

// The base of two ratios in main. It parses text already held as a QString, so no UTF-8 decoding
// is counted.
void BM_SnapshotJsonOnly(benchmark::State &state)
{
    const QString text = longSnapshotText();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(text).isMap());
}
BENCHMARK(BM_SnapshotJsonOnly)->Unit(benchmark::kMillisecond);

// The same answer read from its bytes, as the transport reads a JSON answer.
void BM_SnapshotJsonUtf8Only(benchmark::State &state)
{
    const QByteArray bytes = longSnapshotText().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJsonUtf8(bytes).isMap());
}
BENCHMARK(BM_SnapshotJsonUtf8Only)->Unit(benchmark::kMillisecond);

// A preferences box of `keys` other entries, then a support-preference write per iteration.
void BM_SupportPreferenceWrite(benchmark::State &state, int keys)
{
    bench::BenchStore store(u"period-partner-support-bench"_s);
    // The box is filled before the database is opened over the store, and outside the timed loop.
    bench::fillPreferences(store, keys);
    auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    LocalPeriodPartnerSupportPreferenceStore support(database);
    PeriodPartnerSupportPreferences chosen{
        .selected = {PeriodPartnerSupportPreference::listenOnly, PeriodPartnerSupportPreference::affection}};
    int n = 0;
    for (auto _ : state) {
        // The text differs on each pass, ending in 1, then 2 and so on, so no write repeats the
        // value before it. The user stays the same.
        chosen.customText = u"چای داغ "_s + QString::number(++n);
        // Blocks until the write's task has finished, so its whole course is timed and writes
        // never overlap.
        QCoro::waitFor(support.write(u"user-1"_s, chosen));
    }
}
// The capture's name becomes part of the benchmark's name, BM_SupportPreferenceWrite/keys1000,
// which main looks up as a string. Rename both together.
BENCHMARK_CAPTURE(BM_SupportPreferenceWrite, keys1000, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SupportPreferenceWrite, keys20000, 20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // Must exist before any widget is made. It also takes Qt's own options out of argv, so they
    // are not reported as unrecognized below.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Passed to the run and then asked for the spreads and ratios, so it has to outlive the run.
    vevuvi::bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration (min / median / max):\n");
    for (const char *name :
         {"BM_SnapshotToFirstFrame", "BM_SnapshotDecode", "BM_SnapshotJsonOnly", "BM_SnapshotJsonUtf8Only"})
        reporter.printSpread(name, 1e3, "ms", 3);
    // The factor goes with the unit: 1e6 for µs here, against 1e3 for ms above.
    for (const char *name : {"BM_SupportPreferenceWrite/keys1000", "BM_SupportPreferenceWrite/keys20000"})
        reporter.printSpread(name, 1e6, "µs", 3);
    std::printf("Ratios of the medians:\n");
    // First name over second: medians of 30 ms and 20 ms print 1.50. The target is printed for the
    // reader only; the exit code does not depend on it.
    std::printf("  snapshot to first frame / its JSON          %.2f (target <= 2)\n",
                reporter.medianRatio("BM_SnapshotToFirstFrame", "BM_SnapshotJsonOnly"));
    std::printf("  snapshot to first frame / its JSON bytes    %.2f\n",
                reporter.medianRatio("BM_SnapshotToFirstFrame", "BM_SnapshotJsonUtf8Only"));
    std::printf("  snapshot decoded / its JSON                 %.2f\n",
                reporter.medianRatio("BM_SnapshotDecode", "BM_SnapshotJsonOnly"));
    // The box grows twentyfold between the two, so a cost independent of its size prints about
    // 1.00, and one proportional to it about 20.
    std::printf("  support write 20,000 / 1,000 keys           %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_SupportPreferenceWrite/keys20000", "BM_SupportPreferenceWrite/keys1000"));
    return 0;
}
