// The partner readers against the JSON decoding of the same bytes: a 2,000-task shared-task
// answer, and a feed of ten pages of 200 items collected without repeats. And the pending-invite
// write into a preferences box of 1,000 and of a year's keys: a write touches its key only.
#include "bench_reporter.h"
#include "bench_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/json.h"
#include "features/partner/data/local_partner_invite_store.h"
#include "features/partner/shared/data/partner_shared_life_models.h"
#include "features/partner/sharing/data/partner_sharing_models.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The text is produced by serialising a value tree, so its quoting and escaping are always valid
// JSON. Only the id, title, createdByMe and revision vary: item 0 is "task-0", created by me,
// revision 1, and the last of 2,000 has revision 2,000.
QString sharedTasksAnswer(int count)
{
    ValueList tasks;
    for (int i = 0; i < count; ++i) {
        // The empty Value for dueAt is written as an explicit null, so the reader meets a key that
        // is present without a value in each task.
        tasks.append(Value(ValueMap{{u"id"_s, u"task-"_s + QString::number(i)},
                                    {u"title"_s, u"Shared task "_s + QString::number(i)},
                                    {u"description"_s, u"Something to do together"_s},
                                    {u"assignment"_s, u"together"_s},
                                    {u"assignmentStatus"_s, u"accepted"_s},
                                    {u"assignedToMe"_s, true},
                                    {u"createdByMe"_s, i % 2 == 0},
                                    {u"scheduledAt"_s, u"2025-03-21T08:30:00.000Z"_s},
                                    {u"dueAt"_s, Value()},
                                    {u"status"_s, u"open"_s},
                                    {u"completedByMe"_s, false},
                                    {u"completedByPartner"_s, false},
                                    {u"revision"_s, qint64(i + 1)},
                                    {u"createdAt"_s, u"2025-03-01T08:30:00.000Z"_s},
                                    {u"updatedAt"_s, u"2025-03-02T08:30:00.000Z"_s}}));
    }
    return toJson(Value(ValueMap{{u"tasks"_s, Value(tasks)}}));
}

// Each string is one complete page answer, in the order in which a collector would ask for them.
QStringList feedPages(int pages, int perPage)
{
    QStringList texts;
    for (int p = 0; p < pages; ++p) {
        ValueList items;
        for (int i = 0; i < perPage; ++i) {
            // Numbering runs on across pages, so no record id occurs twice: page 3, item 5 at 200
            // per page is 605. Collecting without repeats thus keeps all 2,000 items and does its
            // full bookkeeping.
            const int n = p * perPage + i;
            items.append(Value(ValueMap{{u"featureId"_s, u"tasks"_s},
                                        {u"featureLabel"_s, u"کارها"_s},
                                        {u"recordId"_s, u"record-"_s + QString::number(n)},
                                        {u"projection"_s, Value(ValueMap{{u"title"_s, u"Item "_s + QString::number(n)},
                                                                         {u"status"_s, u"open"_s}})},
                                        {u"updatedAt"_s, u"2025-03-02T08:30:00.000Z"_s},
                                        {u"effectiveShared"_s, true},
                                        {u"decision"_s, u"inherit"_s}}));
        }
        // Only the last page ends the chain. With ten pages, page 0 announces cursor "c1", while
        // page 9 gives 10 < 10, which is false, and so carries a null cursor and hasMore false.
        const bool more = p + 1 < pages;
        texts << toJson(Value(ValueMap{{u"items"_s, Value(items)},
                                       {u"nextCursor"_s, more ? Value(u"c"_s + QString::number(p + 1)) : Value()},
                                       {u"hasMore"_s, more}}));
    }
    return texts;
}

// Times parsing plus conversion to task models. The text is built before the loop, so producing it
// is not counted.
void BM_SharedTaskAnswer(benchmark::State &state)
{
    const QString text = sharedTasksAnswer(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(PartnerSharedLifeModels::taskList(parseJson(text)).size());
}
BENCHMARK(BM_SharedTaskAnswer)->Unit(benchmark::kMillisecond);

void BM_SharedTaskAnswerJsonOnly(benchmark::State &state)
{
    // This must ask for the same count as BM_SharedTaskAnswer, because the summary divides one
    // median by the other and the ratio means something only over identical bytes.
    const QString text = sharedTasksAnswer(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(text).isMap());
}
BENCHMARK(BM_SharedTaskAnswerJsonOnly)->Unit(benchmark::kMillisecond);

void BM_FeedCollected(benchmark::State &state)
{
    const QStringList pages = feedPages(10, 200);
    // Taken once, so reading the system clock is not part of the measurement and all pages are
    // read against the same moment.
    const DateTime now = DateTime::now();
    for (auto _ : state) {
        // The counter restarts for each collection; carried over, the second iteration would begin
        // at pages[10], past the end.
        int next = 0;
        // The cursor and limit are ignored and pages are handed out in sequence, so the collector
        // must stop at hasMore false and never ask for an eleventh. The captures live in this
        // closure, not in the coroutine frame, so it has to stay a named local that outlives the
        // collection.
        PartnerSharingRepositoryImpl::FetchPage fetch = [&](std::optional<QString>,
                                                            int) -> QCoro::Task<PartnerShareItemPage> {
            co_return PartnerSharingModels::page(parseJson(pages[next++]), now);
        };
        QCoro::Task<QList<PartnerShareItem>> collecting = PartnerSharingRepositoryImpl::collectPages(fetch, true);
        // Waiting here finishes the collection before `fetch` and `next` go out of scope.
        benchmark::DoNotOptimize(QCoro::waitFor(std::move(collecting)).size());
    }
}
BENCHMARK(BM_FeedCollected)->Unit(benchmark::kMillisecond);

// The baseline for BM_FeedCollected: the same ten pages parsed, with no models built and nothing
// collected.
void BM_FeedJsonOnly(benchmark::State &state)
{
    const QStringList pages = feedPages(10, 200);
    for (auto _ : state) {
        for (const QString &page : pages)
            benchmark::DoNotOptimize(parseJson(page).isMap());
    }
}
BENCHMARK(BM_FeedJsonOnly)->Unit(benchmark::kMillisecond);

// A preferences box of `keys` other entries, then a pending-invite write per iteration.
void BM_InviteWrite(benchmark::State &state, int keys)
{
    // Declared first and so destroyed last, after the database that was opened on its scopes and
    // registry.
    bench::BenchStore store(u"partner-invite-bench"_s);
    // The box is filled before the database is opened and before the loop, so only the invite
    // writes are timed.
    bench::fillPreferences(store, keys);
    auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    LocalPartnerInviteStore invites(database);
    PartnerInvite invite{u"invite-1"_s, u"ABCD-EFGH-JKLM-NPQR"_s, DateTime::utc(2025, 3, 23, 8, 30)};
    int n = 0;
    for (auto _ : state) {
        // A new id each time means that no write repeats the value before it, while the user stays
        // the same. Waiting for each write keeps them from overlapping.
        invite.id = u"invite-"_s + QString::number(++n);
        QCoro::waitFor(invites.write(u"user-1"_s, invite));
    }
}
BENCHMARK_CAPTURE(BM_InviteWrite, keys1000, 1000)->Unit(benchmark::kMicrosecond);
// Twenty times the keys of the case above: a cost that grew with the box would show up as a ratio
// far over the 1.5 printed at the end.
BENCHMARK_CAPTURE(BM_InviteWrite, keys20000, 20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // No widgets are used here, so the core application is enough; it provides the event loop
    // machinery that QCoro::waitFor relies on.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vevuvi::bench::SpreadReporter reporter;
    // The summary below reads what the reporter gathered during this call, so it can only be
    // printed afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration (min / median / max):\n");
    for (const char *name :
         {"BM_SharedTaskAnswer", "BM_SharedTaskAnswerJsonOnly", "BM_FeedCollected", "BM_FeedJsonOnly"})
        reporter.printSpread(name, 1e3, "ms", 3);
    // Writes are shown in microseconds, hence the factor 1e6: a median of 0.000042 s prints as 42
    // µs.
    for (const char *name : {"BM_InviteWrite/keys1000", "BM_InviteWrite/keys20000"})
        reporter.printSpread(name, 1e6, "µs", 3);
    std::printf("Ratios of the medians:\n");
    // A ratio of 1 would mean that the models cost nothing on top of parsing. Medians of 30 ms and
    // 20 ms print 1.50. Missing a target does not change the exit code.
    std::printf("  2,000-task answer / its JSON      %.2f (target <= 2)\n",
                reporter.medianRatio("BM_SharedTaskAnswer", "BM_SharedTaskAnswerJsonOnly"));
    std::printf("  10 x 200 feed / its JSON          %.2f (target <= 2)\n",
                reporter.medianRatio("BM_FeedCollected", "BM_FeedJsonOnly"));
    std::printf("  invite write 20,000 / 1,000 keys  %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_InviteWrite/keys20000", "BM_InviteWrite/keys1000"));
    return 0;
}
