// The reading statistics page from an insights machine that has loaded to the page's first paint,
// over a library of 1,000 progress entries and over a year's (150 books, 4,000 entries, 3,000
// focus runs of which 1,200 on books). The page only shows what the machine computed, so both
// sizes should cost the same.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/books_stats_bench
#include "bench_state.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/focus_book_reading_activity_repository.h"
#include "features/books/data/models/book_models.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "features/books/presentation/books_blocs.h"
#include "features/books/ui/pages/book_statistics_page.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Each seed() call restarts its generator from this value and draws the books before anything
// else, so both libraries get books with the same page counts, dates and ratings. The entry count
// changes what is drawn after them.
constexpr std::uint32_t kSeed = 20250615;
constexpr int kBooks = 150;
constexpr int kYearEntries = 4000;
constexpr int kSmallEntries = 1000;
constexpr int kFocusRuns = 3000;
constexpr int kBookRuns = 1200;
using Local = VorrelBookLocalDataSource;
const QString kFocusBox = u"vevuvi_focus_sessions"_s;

// kNow lies 365 days and 10 hours after this start, so activity placed on day offsets 0 to 364
// falls before the fixed present.
const DateTime kYearStart = DateTime::local(2024, 6, 15);
const DateTime kNow = DateTime::local(2025, 6, 15, 10);

// Pins the present to kNow, so that the result does not depend on the date of the run and the
// seeded year stays the latest one.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Adds one duration of 24 * day + hour hours: at(300, 20) lies 7,220 hours after kYearStart.
DateTime at(int day, int hour)
{
    return kYearStart.add(std::chrono::hours(24 * day + hour));
}

void seed(bench::BenchStore &store, int entryCount)
{
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    ValueMap books;
    QStringList ids;
    for (int b = 0; b < kBooks; ++b) {
        Book book;
        book.id = uuids->generateSortable();
        book.title = u"کتاب "_s + QString::number(b);
        book.authors = {u"نویسنده "_s + QString::number(b % 40)};
        // Books 0 to 99 are being read, 100 to 119 are completed and the last 30 are still wanted.
        // Entries and book runs below draw from ids[0] to ids[99], so activity falls on books that
        // are being read.
        book.status = b < 100 ? BookStatus::reading : (b < 120 ? BookStatus::completed : BookStatus::wantToRead);
        book.totalPages = 200 + int(rng() % 600);
        // A book that is not completed stays below page 150 while its total is at least 200, so it
        // cannot look finished; a completed one stands on its last page.
        book.currentPage = book.status == BookStatus::completed ? *book.totalPages : int(rng() % 150);
        // Added on days 0 to 299 and last read on days 300 to 359, so a book is added before it is
        // read.
        book.addedAt = at(int(rng() % 300), 9);
        book.lastReadAt = at(300 + int(rng() % 60), 20);
        if (book.status == BookStatus::completed) {
            book.finishedAt = book.lastReadAt;
            book.rating = 1 + int(rng() % 5);
        }
        book.coverSeed = BookCoverSeedResolver().resolve(book.authors, std::nullopt, book.title);
        ids << book.id;
        books.insert(Value(book.id), Value(BookModel::toMap(book)));
    }
    ValueMap entries;
    for (int e = 0; e < entryCount; ++e) {
        // The day follows the position, which spreads any entry count over the whole year: entry
        // 500 of 1,000 and entry 2,000 of 4,000 both land on day 182.
        const ReadingProgressEntry entry{uuids->generateSortable(),
                                         ids[int(rng() % 100)],
                                         0,
                                         12,
                                         12,
                                         at(int(qint64(e) * 365 / entryCount), 7 + int(rng() % 14))};
        entries.insert(Value(entry.id), Value(ReadingProgressEntryModel::toMap(entry)));
    }
    ValueMap focus;
    for (int f = 0; f < kFocusRuns; ++f) {
        FocusSession session;
        session.id = uuids->generateSortable();
        session.startedAt = at(int(qint64(f) * 365 / kFocusRuns), 6 + int(rng() % 15));
        session.phaseStartedAt = session.startedAt;
        session.endedAt = session.startedAt.add(std::chrono::minutes(25));
        session.status = FocusSessionStatus::completed;
        session.actualDuration = std::chrono::minutes(25);
        // Runs are laid out in date order, so those tied to a book fill the first days: run 1,199
        // falls on day 1199 * 365 / 3000 = 145. Later runs carry no source.
        if (f < kBookRuns) {
            session.sourceType = u"book"_s;
            session.sourceId = ids[int(rng() % 100)];
        }
        focus.insert(Value(session.id), Value(FocusModel::fromEntity(session).toMap()));
    }
    const QList<std::pair<QString, ValueMap>> filled{
        {Local::booksBox, books}, {Local::progressBox, entries}, {kFocusBox, focus}};
    // Writes the three boxes in bulk and closes them again, because the benchmark opens them by
    // the same names later.
    for (const auto &[name, values] : filled) {
        const auto box = store.openFresh(name);
        box->putAllFromMap(values);
        box->flush();
        box->close();
    }
}

// Both stores are created on the first call and live until the process ends. An entry count other
// than kSmallEntries selects the year's store.
bench::BenchStore &storeOf(int entries)
{
    static bench::BenchStore small(u"books_stats_bench_small"_s);
    static bench::BenchStore year(u"books_stats_bench_year"_s);
    return entries == kSmallEntries ? small : year;
}

// Turns the event loop by hand until done() holds or ten seconds have passed. The condition is
// tested first, so one that already holds returns true without processing an event.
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

// The insights machine of the whole library, loaded.
std::shared_ptr<BookInsightsBlocPort> loadedInsights(bench::BenchStore &store)
{
    const auto clock = std::make_shared<FixedClock>();
    const auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    const auto books = std::make_shared<BookRepositoryImpl>(std::make_shared<Local>(database));
    const auto focus =
        std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                              std::make_shared<DisabledFocusRemoteDataSource>(), nullptr, clock);
    const auto activity = std::make_shared<FocusBookReadingActivityRepository>(focus);
    auto bloc = std::make_shared<BookInsightsBloc>(BookInsightsBloc::Dependencies{
        std::make_shared<GetBookReadingStatistics>(books, activity, std::make_shared<BookReadingStatisticsCalculator>(),
                                                   clock),
        std::make_shared<GetBookReadingHistory>(books, activity, std::make_shared<BookReadingHistoryBuilder>())});
    auto port = std::make_shared<BooksPortOver<BookInsightsBlocPort, BookInsightsBloc>>(bloc);
    port->add(BookInsightsOpened{std::nullopt});
    // A load that misses the deadline is not reported from here; the caller recognises it by the
    // absent statistics.
    pumpUntil([&] { return port->state().status == BookInsightsStatus::ready; });
    return port;
}

void BM_StatisticsFirstPaint(benchmark::State &state)
{
    // The boxes are opened before the repositories are built on the store and closed after the
    // insights, on the early exit as well.
    bench::OpenBoxes open =
        bench::OpenBoxes::open(storeOf(int(state.range(0))), {Local::booksBox, Local::progressBox, kFocusBox});
    const std::shared_ptr<BookInsightsBlocPort> insights = loadedInsights(storeOf(int(state.range(0))));
    if (!insights->state().statistics) {
        insights->close();
        open.close();
        bench::skipBeforeLoop(state, "the insights did not load");
        return;
    }
    // One image serves all iterations, so its allocation stays out of the timing.
    QImage frame(1300, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Construction, layout and painting of a new page are timed. The page is destroyed at the
        // end of the loop body, after ResumeTiming, so its teardown counts too.
        BookStatisticsPage page(insights);
        page.resize(1300, 900);
        QPainter painter(&frame);
        page.QWidget::render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        if (page.view() != BookStatisticsPage::View::content)
            state.SkipWithError("no figures shown");
        // SkipWithError does not leave the loop by itself, and the timer must not be resumed once
        // an error is set.
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
    insights->close();
    open.close();
}

BENCHMARK(BM_StatisticsFirstPaint)
    ->Arg(kSmallEntries)
    ->Arg(kYearEntries)
    ->Iterations(20)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform has to be set before QApplication is constructed, which reads it. A value
    // already in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Both libraries are written before any benchmark runs, so seeding is not part of a
    // measurement.
    seed(storeOf(kSmallEntries), kSmallEntries);
    seed(storeOf(kYearEntries), kYearEntries);
    benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
