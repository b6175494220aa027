// The library's reads and saves against the box store under them: a year of reading (150 books,
// 4,000 progress entries, 40 goals, 3,000 focus runs of which 1,200 on books). From freshly
// opened boxes each time: the engine alone reading every value of the four boxes (the floor),
// the library machine from its start to its ready state, and the insights of the library. Then
// one progress save, with the reload the store's watch brings the machine, in a library of 1,000
// entries and in the year's.
// Run: build-release/bench/books_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/data/book_reading_goal_store.h"
#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/books/data/focus_book_reading_activity_repository.h"
#include "features/books/data/models/book_models.h"
#include "features/books/data/repositories/book_repository_impl.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "features/books/presentation/books_blocs.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// mt19937 gives the same sequence for a given seed on any platform, so page counts, dates and book
// picks repeat from run to run. The record ids do not come from this generator.
constexpr std::uint32_t kSeed = 20250615;
// Must stay at 100 or more, because the entries and book runs pick among the first 100 ids, and no
// lower than kGoals, because goal g belongs to book g. The start benchmark also compares the
// loaded library with this count.
constexpr int kBooks = 150;
constexpr int kYearEntries = 4000;
constexpr int kSmallEntries = 1000;
constexpr int kGoals = 40;
constexpr int kFocusRuns = 3000;
constexpr int kBookRuns = 1200;
using Local = VorrelBookLocalDataSource;
const QString kFocusBox = u"vevuvi_focus_sessions"_s;

const DateTime kYearStart = DateTime::local(2024, 6, 15);
// Later than any seeded date: those reach day 359 at most, which is 9 June 2025.
const DateTime kNow = DateTime::local(2025, 6, 15, 10);

// Stands in for the system clock, so results that depend on today's date do not change with the
// day the benchmark is run. Both readings come from the same instant.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

QStringList boxes()
{
    return {Local::booksBox, Local::progressBox, VorrelBookReadingGoalLocalDataSource::goalsBox, kFocusBox};
}

// Built on the first call, which is the seeding in main, so the store comes to life after the
// application object. Later calls give the same store with whatever earlier benchmarks saved in
// it.
bench::BenchStore &yearStore()
{
    static bench::BenchStore s(u"books_bench_year"_s);
    return s;
}

bench::BenchStore &smallStore()
{
    static bench::BenchStore s(u"books_bench_small"_s);
    return s;
}

// Day and hour are folded into one span of hours: at(300, 20) adds 24 * 300 + 20 = 7,220 hours to
// the start of the year.
DateTime at(int day, int hour)
{
    return kYearStart.add(std::chrono::hours(24 * day + hour));
}

// Builds the four maps in memory, books first because the other records point to their ids, and
// then writes each box in one go. All random values come from one generator, so adding or moving a
// draw changes every value after it, and the timings are then over other data.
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
        // Books 0 to 99 are being read, 100 to 119 are completed and 120 to 149 are still wanted.
        // The picks by rng() % 100 further down therefore only hit books being read.
        book.status = b < 100 ? BookStatus::reading : (b < 120 ? BookStatus::completed : BookStatus::wantToRead);
        book.totalPages = 200 + int(rng() % 600);
        // A completed book stands at its last page and draws no random number here. The others
        // stand at 0 to 149, below the shortest possible book of 200 pages, so none of them is at
        // its end by chance.
        book.currentPage = book.status == BookStatus::completed ? *book.totalPages : int(rng() % 150);
        book.addedAt = at(int(rng() % 300), 9);
        // Days 300 to 359, while addedAt stays within days 0 to 299, so no book is read before it
        // was added.
        book.lastReadAt = at(300 + int(rng() % 60), 20);
        if (book.status == BookStatus::completed)
            book.finishedAt = book.lastReadAt;
        book.coverSeed = BookCoverSeedResolver().resolve(book.authors, std::nullopt, book.title);
        ids << book.id;
        books.insert(Value(book.id), Value(BookModel::toMap(book)));
    }
    ValueMap entries;
    for (int e = 0; e < entryCount; ++e) {
        // The day grows evenly with e and ends at 359 for either size: 999 * 360 / 1000 and 3999 *
        // 360 / 4000 both give 359. The two stores thus cover the same span and differ in density,
        // about 3 entries a day against 11. The braces evaluate left to right, so the book is
        // drawn before the hour.
        const ReadingProgressEntry entry{uuids->generateSortable(),
                                         ids[int(rng() % 100)],
                                         0,
                                         12,
                                         12,
                                         at(int(qint64(e) * 360 / entryCount), 7 + int(rng() % 14))};
        entries.insert(Value(entry.id), Value(ReadingProgressEntryModel::toMap(entry)));
    }
    ValueMap goals;
    for (int g = 0; g < kGoals; ++g) {
        BookReadingGoal goal{uuids->generateSortable(), ids[g], 20, 30, std::nullopt, kYearStart.toUtc(),
                             kYearStart.toUtc()};
        // Keyed by the book's id, unlike the other three boxes, which use the record's own id.
        // Each goal takes a different book, so the 40 keys do not collide.
        goals.insert(Value(goal.bookId), Value(BookReadingGoalModel::toMap(goal)));
    }
    ValueMap focus;
    for (int f = 0; f < kFocusRuns; ++f) {
        FocusSession session;
        session.id = uuids->generateSortable();
        session.startedAt = at(int(qint64(f) * 360 / kFocusRuns), 6 + int(rng() % 15));
        session.phaseStartedAt = session.startedAt;
        session.endedAt = session.startedAt.add(std::chrono::minutes(25));
        session.status = FocusSessionStatus::completed;
        session.actualDuration = std::chrono::minutes(25);
        // Runs are laid out by date, so the book runs are the oldest ones: the last, f = 1199,
        // falls on day 1199 * 360 / 3000 = 143. From day 144 on no run belongs to a book.
        if (f < kBookRuns) {
            session.sourceType = u"book"_s;
            session.sourceId = ids[int(rng() % 100)];
        }
        focus.insert(Value(session.id), Value(FocusModel::fromEntity(session).toMap()));
    }
    const QList<std::pair<QString, ValueMap>> filled{{Local::booksBox, books},
                                                     {Local::progressBox, entries},
                                                     {VorrelBookReadingGoalLocalDataSource::goalsBox, goals},
                                                     {kFocusBox, focus}};
    for (const auto &[name, values] : filled) {
        // Closed again after the write because the benchmarks open the boxes themselves. For the
        // three that read the year, that opening is part of the measured time.
        const auto box = store.openFresh(name);
        box->putAllFromMap(values);
        box->flush();
        box->close();
    }
}

// One wired library. The recorder is the same object the bloc holds, kept here as well so that a
// save can be awaited directly instead of being sent as an event.
struct Library {
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<BookRepository> books;
    std::shared_ptr<BooksBloc> bloc;
    std::shared_ptr<RecordBookProgressImpl> record;
};

// Wires the library by hand over a store whose boxes the caller has already opened. It sends no
// event: the caller adds BooksStarted, which lets it choose what is timed.
Library libraryOver(bench::BenchStore &store)
{
    Library library;
    library.database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    library.books = std::make_shared<BookRepositoryImpl>(std::make_shared<Local>(library.database));
    const auto clock = std::make_shared<FixedClock>();
    const auto uuids = DefaultUuidService::shared();
    const auto validator = std::make_shared<BookValidator>();
    const auto seeds = std::make_shared<BookCoverSeedResolver>();
    const auto goals = std::make_shared<BookReadingGoalRepositoryImpl>(
        std::make_shared<VorrelBookReadingGoalLocalDataSource>(library.database));
    library.record = std::make_shared<RecordBookProgressImpl>(library.books, std::make_shared<BookProgressCalculator>(),
                                                              validator, uuids, clock);
    // The fields are filled by position, so the order must follow Dependencies. Every use case
    // shares one repository with library.record; saveInto relies on this when it saves through the
    // recorder and waits for the bloc to change.
    library.bloc = std::make_shared<BooksBloc>(BooksBloc::Dependencies{
        std::make_shared<GetBooks>(library.books), std::make_shared<GetBookLibrarySummary>(library.books, clock),
        std::make_shared<CreateBook>(library.books, validator, seeds, uuids, clock),
        std::make_shared<UpdateBook>(library.books, validator, seeds, clock),
        std::make_shared<DeleteBook>(library.books, goals), library.record,
        std::make_shared<ChangeBookStatus>(library.books, validator, clock),
        std::make_shared<RateBook>(library.books, validator, clock), library.books});
    return library;
}

// Turns of the event loop until `done` holds.
bool pumpUntil(const std::function<bool()> &done)
{
    // Gives up after ten seconds instead of hanging. The condition is tested first, so one that
    // already holds costs no turn of the loop. processEvents does not sleep when nothing is
    // pending, so waiting here spins and counts as CPU time.
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void BM_EngineReadAll(benchmark::State &state)
{
    // Looking at the type of each value and handing the count to DoNotOptimize keeps the compiler
    // from dropping the reads. The count runs on over all iterations, and its value is not
    // reported.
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

void BM_LibraryStartToReady(benchmark::State &state)
{
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), boxes());
        Library library = libraryOver(yearStore());
        library.bloc->add(BooksStarted{});
        const bool ready = pumpUntil([&] { return library.bloc->state().status == BooksStatus::ready; });
        benchmark::DoNotOptimize(library.bloc->state().books.size());
        // The checks and the closing are kept out of the time. The bloc is closed before the boxes
        // under it, and both before the break, so a failed iteration does not leave them open for
        // the next benchmark. SkipWithError does not leave the loop by itself.
        state.PauseTiming();
        if (!ready || library.bloc->state().books.size() != kBooks)
            state.SkipWithError(!ready ? "the library did not load" : "books missing");
        library.bloc->close();
        open.close();
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
}

// Calls the statistics use case directly, with no bloc in between. The repositories are rebuilt
// over freshly opened boxes in each iteration, so their construction is timed too, and nothing
// they hold carries over.
void BM_InsightsOpen(benchmark::State &state)
{
    const auto clock = std::make_shared<FixedClock>();
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), boxes());
        const auto database = std::make_shared<AppDatabase>(yearStore().scopes(), yearStore().registry());
        const auto books = std::make_shared<BookRepositoryImpl>(std::make_shared<Local>(database));
        const auto focus =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), nullptr, clock);
        const auto activity = std::make_shared<FocusBookReadingActivityRepository>(focus);
        GetBookReadingStatistics statistics(books, activity, std::make_shared<BookReadingStatisticsCalculator>(),
                                            clock);
        const BookReadingStatistics result = testing::waitFor(statistics.call());
        benchmark::DoNotOptimize(result.totalPagesRead);
        state.PauseTiming();
        // The seed holds 1,200 book runs of 25 minutes, 500 hours in all. A total of zero means
        // the runs did not reach the statistics and the time measured is worthless.
        if (result.totalReadingTime <= Duration(0))
            state.SkipWithError("no reading time");
        open.close();
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
}

// One reading step saved in a started library, until the machine has reloaded for it.
void saveInto(benchmark::State &state, bench::BenchStore &store)
{
    bench::OpenBoxes open = bench::OpenBoxes::open(store, boxes());
    Library library = libraryOver(store);
    int readies = 0;
    // Counts the changes seen in the ready state. The status alone would not do, since the bloc is
    // already ready before each save; only a higher count shows that something came after it.
    QObject::connect(library.bloc.get(), &StateMachineBase::changed, [&] {
        if (library.bloc->state().status == BooksStatus::ready)
            ++readies;
    });
    library.bloc->add(BooksStarted{});
    pumpUntil([&] { return readies >= 1; });
    const QString bookId = library.bloc->state().books.front().id;
    int page = library.bloc->state().books.front().currentPage;
    for (auto _ : state) {
        // Read before the save, because the reload may already finish while the save is being
        // awaited. Read afterwards, it would include that reload, and the wait below would run to
        // its deadline.
        const int before = readies;
        // Steps through pages 1 to 150 and starts over: 149, 150, 1. Each save thus changes the
        // page, and since the shortest book has 200 pages, none reaches the end of the book.
        page = page >= 150 ? 1 : page + 1;
        testing::waitFor((*library.record)(bookId, page, BookProgressRecordMode::reading));
        if (!pumpUntil([&] { return readies > before; })) {
            state.SkipWithError("no reload");
            break;
        }
    }
    library.bloc->close();
    open.close();
}

void BM_ProgressSaveAt1k(benchmark::State &state)
{
    saveInto(state, smallStore());
}

void BM_ProgressSaveAtYear(benchmark::State &state)
{
    saveInto(state, yearStore());
}

// Benchmarks run in the order they are registered. The saves change the year's store, so they come
// after the three that read it; placed earlier, they would alter the data behind the floor and the
// ratios.
BENCHMARK(BM_EngineReadAll)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryStartToReady)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsightsOpen)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressSaveAt1k)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressSaveAtYear)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistake. Leaving here
    // spares the seeding of both stores.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed(yearStore(), kYearEntries);
    seed(smallStore(), kSmallEntries);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The engine's best time is the divisor for the table, so its own row shows 1.00. A floor of
    // zero prints 0.00 instead of dividing by it.
    const double floor = reporter.min("BM_EngineReadAll");
    std::printf("\nCPU per iteration, ms (min / median; ratio of the min to the floor's min: library <= 3):\n");
    for (const char *name : {"BM_EngineReadAll", "BM_LibraryStartToReady", "BM_InsightsOpen"}) {
        const double min = reporter.min(name);
        std::printf("  %-26s %9.2f / %9.2f   %.2f\n", name, min * 1e3, reporter.median(name) * 1e3,
                    floor > 0 ? min / floor : 0.0);
    }
    const double small = reporter.min("BM_ProgressSaveAt1k");
    const double year = reporter.min("BM_ProgressSaveAtYear");
    // With 300 µs in the small library and 420 µs in the year's, the ratio printed is 1.40, within
    // the target. The targets are only printed: a ratio above them does not change the exit code.
    std::printf("Progress save with its reload, µs (min): 1k %.1f, year %.1f, ratio %.2f (target <= 1.5)\n",
                small * 1e6, year * 1e6, small > 0 ? year / small : 0.0);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
