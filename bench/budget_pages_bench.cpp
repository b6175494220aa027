// The budget pages from a ready machine to their first paint, shown offscreen at 390 × 844: the
// home and the month's transactions list in a month of a year's store (3,650 transactions,
// about 300 in the month shown) against the same page in a month of ten. Then the cost of one
// transaction saved from the editor until the home beside it shows the new state, in a store
// of 1,000 transactions and in the year's.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/budget_pages_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_use_cases.h"
#include "features/budget/domain/budget_validator.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"
#include "support/wait_for.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Fixed so that each run draws the same categories and amounts.
constexpr std::uint32_t kSeed = 20250321;
using Local = VorrelBudgetLocalDataSource;

// 24 Esfand 1403, evening: the last month of the year seeded.
const DateTime kNow = DateTime::local(2025, 3, 14, 20);
// The start of the spread for the year's store and the 1,000 store, and the date given to the
// default categories looked up while seeding.
const DateTime kYearStart = DateTime::local(2024, 3, 20);

// Keeps the pages, the editor and the use cases in the month that was seeded, whatever the real
// date is.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Fills the reminder slot the use cases need with coroutines that finish at once, so saving a
// payment does no reminder work.
class NoReminders final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment, DateTime) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
};

// A store, its boxes kept open, and a budget machine over it.
struct Fixture {
    explicit Fixture(const QString &name) : store(name) {}

    // Declared before the open boxes on purpose: members are destroyed in reverse order, so the
    // boxes go before the store they belong to.
    bench::BenchStore store;
    bench::OpenBoxes open;
    std::shared_ptr<ClockService> clock = std::make_shared<FixedClock>();
    std::shared_ptr<BudgetRepositoryImpl> repository;
    BudgetUseCaseServices services;

    // Must run before bloc() or any save, because it fills the repository and services they use.
    // The order inside matters as well: boxes, then the repository over them, then the services,
    // and last the budget's own initialisation, waited for so that it is complete when seeding
    // begins.
    void start()
    {
        open = bench::OpenBoxes::open(store, Local::boxes());
        const auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<Local>(database));
        services = {repository, std::make_shared<BudgetValidator>(), DefaultUuidService::shared(), clock,
                    std::make_shared<NoReminders>()};
        testing::waitFor(InitializeBudget(services).call());
    }

    // Gives each benchmark a new machine over the fixture's shared repository. What was saved
    // stays between machines, but the state held in a machine does not.
    std::shared_ptr<BudgetBloc> bloc() const
    {
        // One instance serves both adding a transaction and paying a scheduled payment.
        const auto create = std::make_shared<CreateBudgetTransaction>(services);
        return std::make_shared<BudgetBloc>(BudgetBloc::Dependencies{
            .initialize = std::make_shared<InitializeBudget>(services),
            .getOverview = std::make_shared<GetBudgetOverview>(repository, std::make_shared<BudgetCalculator>(), clock),
            .createTransaction = create,
            .updateTransaction = std::make_shared<UpdateBudgetTransaction>(services),
            .deleteTransaction = std::make_shared<DeleteBudgetTransaction>(services),
            .saveAccount = std::make_shared<SaveBudgetAccount>(services),
            .deleteAccount = std::make_shared<DeleteBudgetAccount>(services),
            .saveCategory = std::make_shared<SaveBudgetCategory>(services),
            .deleteCategory = std::make_shared<DeleteBudgetCategory>(services),
            .setMonthlyBudget = std::make_shared<SetMonthlyBudget>(services),
            .deleteMonthlyBudget = std::make_shared<DeleteMonthlyBudget>(services),
            .setCategoryLimit = std::make_shared<SetCategoryBudgetLimit>(services),
            .saveCommitment = std::make_shared<SaveBudgetCommitment>(services),
            .deleteCommitment = std::make_shared<DeleteBudgetCommitment>(services),
            .payCommitment = std::make_shared<PayBudgetCommitment>(services, create),
            .clock = clock,
        });
    }

    // `count` transactions spread over the days from `from` to now, with the month's budget
    // and a few payments.
    void seed(int count, DateTime from)
    {
        // Seeding starts the fixture itself, so main() needs just this one call per store.
        start();
        std::mt19937 rng(kSeed);
        const auto uuids = DefaultUuidService::shared();
        const QList<BudgetCategory> categories = BudgetDefaults::categories(kYearStart);
        // Measured in milliseconds, so the same formula spreads transactions over a year or over
        // part of a month.
        const qint64 span = kNow.millisecondsSinceEpoch() - from.millisecondsSinceEpoch();
        for (int t = 0; t < count; ++t) {
            // Multiplying before dividing keeps the steps even. With a count of 4, the
            // transactions fall at 0, 1/4, 1/2 and 3/4 of the span: the first exactly at the
            // start, and none at kNow itself.
            const DateTime at = from + std::chrono::milliseconds(span * t / count);
            // Draws from the first nine entries of the default list, which must therefore hold at
            // least nine.
            const BudgetCategory &category = categories[int(rng() % 9)];
            // Saved one at a time through the repository, each waited for. This is slower than
            // filling a box in one call but takes the same path as a real save, and it happens
            // before anything is timed.
            testing::waitFor(repository->saveTransaction({.id = uuids->generateSortable(),
                                                          .title = u"تراکنش "_s + QString::number(t),
                                                          .amount = 10'000 + qint64(rng() % 500'000),
                                                          .accountId = BudgetDefaults::mainAccountId,
                                                          .categoryId = category.id,
                                                          .occurredAt = at,
                                                          .createdAt = at}));
        }
        testing::waitFor(SetMonthlyBudget(services).call(30'000'000, kNow));
        for (int c = 0; c < 5; ++c) {
            testing::waitFor(SaveBudgetCommitment(services).call(
                {.accountId = BudgetDefaults::mainAccountId,
                 .amount = 500'000,
                 .categoryId = categories[5].id,
                 .nextDueDate = MonthlyBudget::normalizeMonth(kNow) + std::chrono::hours(24 * (25 + c)),
                 .recurrence = BudgetCommitmentRecurrence::monthly,
                 .title = u"پرداخت "_s + QString::number(c)}));
        }
    }
};

// Each of the three fixtures has its own store name, so their records stay apart. They are created
// on first use and live until the program ends, with their boxes open.
Fixture &yearStore()
{
    static Fixture f(u"budget_pages_year"_s);
    return f;
}
Fixture &tenStore()
{
    static Fixture f(u"budget_pages_ten"_s);
    return f;
}
Fixture &thousandStore()
{
    static Fixture f(u"budget_pages_1k"_s);
    return f;
}

// Runs the event loop until the machine has nothing queued and has left its initial, loading and
// saving states. The initial state counts as busy because a machine just started may not have
// begun its first event. An empty queue alone is not enough, as a load can still be under way.
void settle(const std::shared_ptr<BudgetBloc> &bloc)
{
    while (bloc->pendingEvents() > 0 || bloc->state().status == BudgetStatus::loading
           || bloc->state().status == BudgetStatus::saving || bloc->state().status == BudgetStatus::initial)
        QApplication::processEvents();
}

// Returns a machine whose first load is over. The callers read its overview straight away, so they
// depend on this wait.
std::shared_ptr<BudgetBloc> readyBloc(Fixture &fixture)
{
    const auto bloc = fixture.bloc();
    bloc->add(BudgetStarted{kNow});
    settle(bloc);
    return bloc;
}

// Times building a page, showing it and painting it once, on a machine that already holds its
// data. The page comes from a factory, so the home and the transactions list share this loop.
template <typename Make>
void firstPaint(benchmark::State &state, Fixture &fixture, Make make)
{
    const auto bloc = readyBloc(fixture);
    // Reported beside the time to show how many transactions the month held, which is the
    // difference between the two stores that the ratio is about.
    state.counters["month_transactions"] = double(bloc->state().overview->monthTransactions.size());
    for (auto _ : state) {
        std::unique_ptr<QWidget> page(make(bloc, fixture.clock));
        // Set before show(), so the page is laid out and treated as visible without a window
        // appearing.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(390, 844);
        page->show();
        // Draws the page into a pixmap at once, so the paint falls inside the timed part without
        // waiting for the event loop.
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        // Deleting the page and working off the events it left behind is done with the clock
        // stopped. Without this the leftovers of one page would be charged to the next.
        state.PauseTiming();
        page.reset();
        settle(bloc);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bloc->close();
}

// Returns a bare pointer that firstPaint takes into a unique_ptr. The function below has the same
// signature, though its page needs no clock, so that either can be passed as the factory.
QWidget *home(const std::shared_ptr<BudgetBloc> &bloc, const std::shared_ptr<ClockService> &clock)
{
    return new BudgetPage(bloc, {}, clock);
}

QWidget *transactions(const std::shared_ptr<BudgetBloc> &bloc, const std::shared_ptr<ClockService> &)
{
    return new BudgetTransactionsPage(bloc, {});
}

void BM_HomeFirstPaintYear(benchmark::State &state)
{
    firstPaint(state, yearStore(), home);
}
void BM_HomeFirstPaintTen(benchmark::State &state)
{
    firstPaint(state, tenStore(), home);
}
void BM_TransactionsFirstPaintYear(benchmark::State &state)
{
    firstPaint(state, yearStore(), transactions);
}
void BM_TransactionsFirstPaintTen(benchmark::State &state)
{
    firstPaint(state, tenStore(), transactions);
}

// One expense typed in the editor and saved, until the home on the same machine shows it.
void saveFromEditor(benchmark::State &state, Fixture &fixture)
{
    // The home and the editor share this one machine, which is how a save in the editor reaches
    // the home.
    const auto bloc = readyBloc(fixture);
    BudgetPage page(bloc, {}, fixture.clock);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(390, 844);
    page.show();
    // Lets the home deal with its first events before the loop, so they are not counted in the
    // first save.
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the editor, whose close callback refers to it, so it outlives the editor
        // within each iteration.
        bool closed = false;
        BudgetTransactionPage editor(bloc, BudgetTransactionType::expense, std::nullopt,
                                     {.close = [&closed] { closed = true; }}, fixture.clock);
        // Filling in the form is preparation and is not timed. The amount differs from one save to
        // the next.
        editor.amountField()->setText(QString::number(12'000 + n++));
        // Taken before submitting, as the loop below recognises the new state by this count plus
        // one.
        const qsizetype before = bloc->state().overview->monthTransactions.size();
        state.ResumeTiming();
        editor.submit();
        // All three conditions are needed: the editor has asked to close, the machine's queue is
        // empty, and the month holds one more transaction than before. From 300 it waits for
        // exactly 301. The new expense has to fall in the month shown, which the shared fixed
        // clock provides for.
        while (!closed || bloc->pendingEvents() > 0 || bloc->state().overview->monthTransactions.size() != before + 1)
            QApplication::processEvents();
    }
    bloc->close();
}

void BM_SaveFromEditorAt1k(benchmark::State &state)
{
    saveFromEditor(state, thousandStore());
}
void BM_SaveFromEditorAtYear(benchmark::State &state)
{
    saveFromEditor(state, yearStore());
}

// The paints are registered before the saves and so run first. The 50 transactions that
// BM_SaveFromEditorAtYear adds to the year's store therefore do not change the month being
// painted.
BENCHMARK(BM_HomeFirstPaintYear)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFirstPaintTen)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionsFirstPaintYear)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionsFirstPaintTen)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFromEditorAt1k)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFromEditorAtYear)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before any page is built, so all of them are laid out from right to left.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Done after the arguments are checked and before the run, since the benchmarks expect
    // fixtures that are already started.
    yearStore().seed(3650, kYearStart);
    // Starting from the beginning of the current month puts all ten transactions into the month
    // shown, while the other two stores spread theirs over the year.
    tenStore().seed(10, MonthlyBudget::normalizeMonth(kNow));
    thousandStore().seed(1000, kYearStart);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Divides the best time of the first benchmark by that of the second: 30 ms against 24 ms
    // gives 1.25. It gives 0 when the second time is not above zero.
    const auto ratio = [&](const char *a, const char *b) {
        const double y = reporter.min(b);
        return y > 0 ? reporter.min(a) / y : 0.0;
    };
    std::printf("\nRatios of the min (target <= 1.5): home %.2f, transactions %.2f, save %.2f\n",
                ratio("BM_HomeFirstPaintYear", "BM_HomeFirstPaintTen"),
                ratio("BM_TransactionsFirstPaintYear", "BM_TransactionsFirstPaintTen"),
                ratio("BM_SaveFromEditorAtYear", "BM_SaveFromEditorAt1k"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
