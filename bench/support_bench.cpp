// The support cache and drafts over the box store, as the screens write them: the cache and
// preferences boxes holding 1,000 tickets' entries (detail, messages and a message draft each)
// and a year's worth (12,000). Timed: one new-ticket draft save and one ticket-detail cache
// write. Each touches its one key, so the year's write should cost about the same as the
// thousand's (ratio <= 1.5). CPU times.
// Run: taskset -c 9 build-release/bench/support_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/clock_service.h"
#include "features/support/data/vorrel_support_local_data_source.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <QCoroTask>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const int kSizes[] = {1000, 12000};
const char *const kSizeNames[] = {"1k", "year"};

SupportTicket benchTicket(int i)
{
    SupportTicket t;
    t.ticketId = u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'));
    t.subject = u"گفتگوی شماره %1"_s.arg(i);
    t.category = SupportTicketCategory::technical;
    t.status = i % 2 ? SupportTicketStatus::waitingUser : SupportTicketStatus::waitingAdmin;
    t.priority = SupportTicketPriority::normal;
    t.version = 3;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 8) + std::chrono::seconds(-60 * i);
    t.createdAt = DateTime::utc(2025, 1, 1);
    t.updatedAt = t.lastMessageAt;
    return t;
}

struct SupportCache {
    explicit SupportCache(int tickets) : store(u"support_bench"_s)
    {
        for (const char16_t *box : {DatabaseBoxes::cache, DatabaseBoxes::preferences})
            open.push_back(store.openFresh(QString::fromUtf16(box)));
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        local = std::make_shared<VorrelSupportLocalDataSource>(database, std::make_shared<SystemClockService>());
        // The boxes hold `tickets` tickets' entries: a cached detail and messages page in the
        // cache box and a message draft in the preferences box, each the size the screens write.
        const QString cache = QString::fromUtf16(DatabaseBoxes::cache);
        const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
        for (int i = 0; i < tickets; ++i) {
            const SupportTicket t = benchTicket(i);
            ValueMap detail;
            detail.insert(u"ticketId"_s, t.ticketId);
            detail.insert(u"subject"_s, t.subject);
            detail.insert(u"status"_s, u"waiting_user"_s);
            detail.insert(u"lastMessageAt"_s, t.lastMessageAt.toIso8601String());
            ValueList messages;
            for (int m = 0; m < 4; ++m) {
                ValueMap message;
                message.insert(u"messageId"_s, u"%1-%2"_s.arg(i).arg(m));
                message.insert(u"body"_s, u"متن پیام %1 در گفتگوی %2"_s.arg(m).arg(i));
                messages.append(Value(message));
            }
            const bool last = i + 1 == tickets;
            database->put(cache, Value(u"bench.detail."_s + t.ticketId), Value(detail), false);
            database->put(cache, Value(u"bench.messages."_s + t.ticketId), Value(messages), last);
            database->put(preferences, Value(u"bench.draft."_s + t.ticketId), Value(u"پیش‌نویس پاسخ"_s),
                          last);
        }
    }

    bench::BenchStore store;
    std::vector<std::shared_ptr<boxstore::Box>> open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<VorrelSupportLocalDataSource> local;
};

std::unique_ptr<SupportCache> caches[std::size(kSizes)];

SupportCache &cacheOf(std::size_t size)
{
    if (!caches[size])
        caches[size] = std::make_unique<SupportCache>(kSizes[size]);
    return *caches[size];
}

void draftSave(benchmark::State &state, std::size_t size)
{
    SupportCache &c = cacheOf(size);
    int n = 0;
    for (auto _ : state) {
        SupportCreateDraft draft{u"برنامه ذخیره نمی‌شود"_s, SupportTicketCategory::technical,
                                 u"متن پیام تا این‌جا %1"_s.arg(++n)};
        QCoro::waitFor(c.local->saveCreateDraft(std::move(draft)));
    }
}

void detailWrite(benchmark::State &state, std::size_t size)
{
    SupportCache &c = cacheOf(size);
    SupportTicket t = benchTicket(7);
    for (auto _ : state) {
        ++t.version;
        QCoro::waitFor(c.local->cacheTicketDetail(SupportTicketDetail{t, std::nullopt, std::nullopt}));
    }
}

void registerAll()
{
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        const std::string suffix = std::string("/") + kSizeNames[size];
        benchmark::RegisterBenchmark(("BM_DraftSave" + suffix).c_str(), draftSave, size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DetailWrite" + suffix).c_str(), detailWrite, size)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per write (min / median / max):\n");
    for (const char *bench : {"BM_DraftSave/", "BM_DetailWrite/"})
        for (const char *size : kSizeNames)
            reporter.printSpread(std::string(bench) + size, 1e6, "µs");
    std::printf("Ratios of the medians, a year / 1k:\n");
    std::printf("  draft save    %.2f (target <= 1.5)\n", reporter.medianRatio("BM_DraftSave/year", "BM_DraftSave/1k"));
    std::printf("  detail write  %.2f (target <= 1.5)\n",
                reporter.medianRatio("BM_DetailWrite/year", "BM_DetailWrite/1k"));
    std::fflush(stdout);
    for (auto &cache : caches)
        cache.reset();
    benchmark::Shutdown();
    return 0;
}
