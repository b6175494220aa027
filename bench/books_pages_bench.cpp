// The book details page from ready machines to its first paint, shown offscreen at 390 × 844
// and at 1300 × 900: the library, the plan and the insights of one book already loaded over a
// store of 150 books, 40 goals and 3,000 focus runs (1,200 of them on books), with 1,000 progress
// entries and with a year's 4,000. The page reads only its book, so both should cost the same.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/books_pages_bench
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
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"
#include "features/books/domain/book_rules.h"
#include "features/books/presentation/books_blocs.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/pages/book_details_page.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

constexpr std::uint32_t kSeed = 20250615;
// The draws by rng() % 100 and the goals of the first 40 books index into the ids made from this
// count, so it must not drop below 100.
constexpr int kBooks = 150;
constexpr int kYearEntries = 4000;
constexpr int kSmallEntries = 1000;
constexpr int kGoals = 40;
constexpr int kFocusRuns = 3000;
constexpr int kBookRuns = 1200;
using Local = VorrelBookLocalDataSource;
const QString kFocusBox = u"vevuvi_focus_sessions"_s;

const DateTime kYearStart = DateTime::local(2024, 6, 15);
// Fixed 365 days after kYearStart. The plan, the summary and the statistics are all given this
// date, so the page has the same content whatever day the benchmark runs.
const DateTime kNow = DateTime::local(2025, 6, 15, 10);

class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Fills the planner's place in ScheduleBookReading. No benchmark here schedules a reading, so an
// empty result is enough.
class NoPlanner final : public BookStudyPlanner {
public:
    QCoro::Task<QString> schedule(QString, QString, Duration, DateTime) override { co_return QString(); }
};

// Answers at once with no result and opens no window. The page takes a presenter when it is built,
// but nothing here asks for the sheet.
class NoSheet final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        co_return std::nullopt;
    }
};

QStringList boxes()
{
    return {Local::booksBox, Local::progressBox, VorrelBookReadingGoalLocalDataSource::goalsBox, kFocusBox};
}

DateTime at(int day, int hour)
{
    return kYearStart.add(std::chrono::hours(24 * day + hour));
}

// Gives the books' ids in the order made; the first forty have a goal.
QStringList seed(bench::BenchStore &store, int entryCount)
{
    // Seeded afresh on each call, so the books of both stores get the same pages, dates and
    // states. The entries are drawn next, and their number differs, so the later draws for the
    // focus runs differ between the stores.
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    ValueMap books;
    QStringList ids;
    for (int b = 0; b < kBooks; ++b) {
        Book book;
        book.id = uuids->generateSortable();
        book.title = u"کتاب "_s + QString::number(b);
        book.authors = {u"نویسنده "_s + QString::number(b % 40)};
        // The first 100 books are being read, the next 20 are completed and the last 30 are
        // wanted. Book 0, the one the page shows, is therefore being read.
        book.status = b < 100 ? BookStatus::reading : (b < 120 ? BookStatus::completed : BookStatus::wantToRead);
        book.totalPages = 200 + int(rng() % 600);
        // Only one side of the choice is evaluated: a completed book takes its page count and
        // draws nothing. For the rest, 0 to 149 is always short of the 200 pages a book has at
        // least.
        book.currentPage = book.status == BookStatus::completed ? *book.totalPages : int(rng() % 150);
        book.addedAt = at(int(rng() % 300), 9);
        book.lastReadAt = at(300 + int(rng() % 60), 20);
        if (book.status == BookStatus::completed)
            book.finishedAt = book.lastReadAt;
        book.coverSeed = BookCoverSeedResolver().resolve(book.authors, std::nullopt, book.title);
        ids << book.id;
        books.insert(Value(book.id), Value(BookModel::toMap(book)));
    }
    ValueMap entries;
    for (int e = 0; e < entryCount; ++e) {
        // Each entry goes to one of the first 100 books, so a book gets about 10 entries of the
        // 1,000 and about 40 of the 4,000. The shown book's own history thus grows with the store
        // too, though far less than the total.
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
        // The book's id is the key, so the goal of a book can be found without knowing the goal's
        // id.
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
        // The first 1,200 runs belong to books, about 12 for each of the 100. As the date rises
        // with f, they fill days 0 to 143, and the later runs have no source.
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
    // Each box is written whole, flushed and closed, so it is free to be opened again by Machines
    // once seeding is done.
    for (const auto &[name, values] : filled) {
        const auto box = store.openFresh(name);
        box->putAllFromMap(values);
        box->flush();
        box->close();
    }
    return ids;
}

// Turns of the event loop until `done` holds.
bool pumpUntil(const std::function<bool()> &done)
{
    // Bounds the wait at ten seconds and then reports false. A condition that already holds
    // returns true without handling any event.
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// A seeded store with its boxes open and the three machines of its first book, ready.
struct Machines {
    // The order of the steps matters: the store is seeded while its boxes are closed, then they
    // are opened, then the database and the machines are built over them. All of it runs once for
    // each store, before any page is timed.
    Machines(const QString &name, int entries) : store(name)
    {
        // The first book is being read, has a goal and is among those that entries and runs are
        // drawn for, so the page has data for its plan and its insights.
        bookId = seed(store, entries).front();
        open = bench::OpenBoxes::open(store, boxes());
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        const auto clock = std::make_shared<FixedClock>();
        const auto uuids = DefaultUuidService::shared();
        const auto validator = std::make_shared<BookValidator>();
        const auto seeds = std::make_shared<BookCoverSeedResolver>();
        const auto repository = std::make_shared<BookRepositoryImpl>(std::make_shared<Local>(database));
        const auto goals = std::make_shared<BookReadingGoalRepositoryImpl>(
            std::make_shared<VorrelBookReadingGoalLocalDataSource>(database));
        const auto focus =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), nullptr, clock);
        const auto activity = std::make_shared<FocusBookReadingActivityRepository>(focus);
        const auto calculator = std::make_shared<BookReadingGoalCalculator>();
        // The page takes ports and not blocs, so each bloc is wrapped in one. The three blocs
        // share one repository, and the plan and the insights also share one source of reading
        // activity. Dependencies are filled by position and must keep their order.
        books = std::make_shared<BooksPortOver<BooksBlocPort, BooksBloc>>(
            std::make_shared<BooksBloc>(BooksBloc::Dependencies{
                std::make_shared<GetBooks>(repository), std::make_shared<GetBookLibrarySummary>(repository, clock),
                std::make_shared<CreateBook>(repository, validator, seeds, uuids, clock),
                std::make_shared<UpdateBook>(repository, validator, seeds, clock),
                std::make_shared<DeleteBook>(repository, goals),
                std::make_shared<RecordBookProgressImpl>(repository, std::make_shared<BookProgressCalculator>(),
                                                         validator, uuids, clock),
                std::make_shared<ChangeBookStatus>(repository, validator, clock),
                std::make_shared<RateBook>(repository, validator, clock), repository}));
        plan = std::make_shared<BooksPortOver<BookReadingPlanBlocPort, BookReadingPlanBloc>>(
            std::make_shared<BookReadingPlanBloc>(BookReadingPlanBloc::Dependencies{
                std::make_shared<GetBookReadingPlan>(repository, goals, activity, calculator, clock),
                std::make_shared<SaveBookReadingGoal>(repository, goals, calculator, uuids, clock),
                std::make_shared<DeleteBookReadingGoal>(goals),
                std::make_shared<ScheduleBookReading>(repository, std::make_shared<NoPlanner>(), clock)}));
        insights = std::make_shared<BooksPortOver<BookInsightsBlocPort, BookInsightsBloc>>(
            std::make_shared<BookInsightsBloc>(BookInsightsBloc::Dependencies{
                std::make_shared<GetBookReadingStatistics>(repository, activity,
                                                           std::make_shared<BookReadingStatisticsCalculator>(), clock),
                std::make_shared<GetBookReadingHistory>(repository, activity,
                                                        std::make_shared<BookReadingHistoryBuilder>())}));
        // The library is loaded before the plan and the insights are opened for the book, so the
        // three loads do not all start together. settle then waits until all of them are done.
        books->add(BooksStarted{});
        pumpUntil([&] { return books->state().status == BooksStatus::ready; });
        plan->add(BookReadingPlanOpened{bookId});
        insights->add(BookInsightsOpened{bookId});
        settle();
    }

    // Waits until the three machines are ready at the same time, with pumpUntil's limit of ten
    // seconds. It costs almost nothing when they already are, so it can be called after each page.
    void settle()
    {
        pumpUntil([&] {
            return books->state().status == BooksStatus::ready && plan->state().status == BookReadingPlanStatus::ready
                   && insights->state().status == BookInsightsStatus::ready;
        });
    }

    // Members are destroyed from the last to the first, so the machines are released before the
    // database, and that before the open boxes and the store. Keep this order when adding a
    // member.
    bench::BenchStore store;
    bench::OpenBoxes open;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<BooksBlocPort> books;
    std::shared_ptr<BookReadingPlanBlocPort> plan;
    std::shared_ptr<BookInsightsBlocPort> insights;
    QString bookId;
};

// Seeded and loaded on the first call. That call is an argument of firstPaint, so it is finished
// before the timed loop starts. The narrow and the wide benchmark share these machines, and a
// filter that leaves both out also saves the seeding.
Machines &yearMachines()
{
    static Machines m(u"books_pages_year"_s, kYearEntries);
    return m;
}

Machines &smallMachines()
{
    static Machines m(u"books_pages_1k"_s, kSmallEntries);
    return m;
}

void firstPaint(benchmark::State &state, Machines &machines, QSize size)
{
    // Shows the length of the loaded history beside the times, which helps tell a slower page from
    // one that simply has more history to show.
    state.counters["history"] = double(machines.insights->state().history.size());
    for (auto _ : state) {
        // A new page in each iteration, since a page kept from the last one would already be built
        // and laid out. The time covers its construction, showing and painting, but not the
        // loading of data.
        auto page = std::make_unique<BookDetailsPage>(machines.bookId, machines.books, machines.plan, machines.insights,
                                                      BookDetailsCallbacks{}, std::make_shared<NoSheet>(), nullptr);
        // Has to be set before show(): the widget then goes through showing and layout as usual,
        // but no window appears on the screen.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(size);
        page->show();
        // grab() renders the page into a pixmap before it returns, so the paint is inside the
        // timed part without waiting for a paint event.
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        // Guards against timing the wrong thing: a page that shows some other body could paint
        // quickly and look like a good result.
        if (page->body() != BookDetailsPage::Body::book)
            state.SkipWithError("the book is not shown");
        // The page is destroyed first, then the events it left behind are handled, and then the
        // machines are given time to be ready again. Without this, the next page could start on
        // leftover work or on a machine still loading, and its time would include that.
        page.reset();
        QApplication::processEvents();
        machines.settle();
        // SkipWithError marks the run as failed but does not end the loop, so the break has to. It
        // comes after the cleanup, which leaves the shared machines ready for the next benchmark.
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
}

void BM_DetailsFirstPaintAt1k(benchmark::State &state)
{
    firstPaint(state, smallMachines(), {390, 844});
}
void BM_DetailsFirstPaintAtYear(benchmark::State &state)
{
    firstPaint(state, yearMachines(), {390, 844});
}
// Uses the same machines as the narrow benchmark, so the two differ only in the size of the page.
void BM_DetailsWideFirstPaintAt1k(benchmark::State &state)
{
    firstPaint(state, smallMachines(), {1300, 900});
}
void BM_DetailsWideFirstPaintAtYear(benchmark::State &state)
{
    firstPaint(state, yearMachines(), {1300, 900});
}

// A fixed count of 20 pages for each benchmark, so both stores are measured over equally many
// paints.
BENCHMARK(BM_DetailsFirstPaintAt1k)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsFirstPaintAtYear)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsWideFirstPaintAt1k)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsWideFirstPaintAtYear)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets and pixmaps need a QApplication, and it has to exist before the machines are built,
    // as their loading turns its event loop.
    QApplication app(argc, argv);
    // Set before any page is made, so every page is laid out from right to left, in keeping with
    // the Persian titles in the seed.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each row is the shared start of two benchmark names, completed by At1k and AtYear. These
    // must match the registered function names, or the times are not found.
    for (const char *row : {"BM_DetailsFirstPaint", "BM_DetailsWideFirstPaint"}) {
        const double small = reporter.min(std::string(row) + "At1k");
        const double year = reporter.min(std::string(row) + "AtYear");
        // A pair is printed only when both times are above zero, which also keeps the division
        // valid. Times of 0.010 s and 0.012 s print as 10.00, 12.00 and ratio 1.20. row + 3 skips
        // the leading BM_.
        if (small > 0 && year > 0)
            std::printf("%s, ms (min): 1k entries %.2f, a year %.2f, ratio %.2f (target <= 1.5)\n", row + 3,
                        small * 1e3, year * 1e3, year / small);
    }
    benchmark::Shutdown();
    return 0;
}
