// The budget's month reads and its saves against the box store under them: a year of records
// (3,650 transactions, 12 monthly budgets, 156 category limits, 25 scheduled payments, 8 goals,
// 3 accounts). From freshly opened boxes each time: the engine alone reading every value of the
// seven boxes (the floor), the month overview and the month report. Then the cost of one
// transaction save in a store of 1,000 transactions and in one of the year.
// Run: build-release/bench/budget_bench
#include "bench_reporter.h"
#include "bench_store.h"
#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/models/budget_record_models.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_use_cases.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// A fixed seed makes the generator give the same draws on each run, so amounts, hours and the
// choice of account and category stay comparable between runs.
constexpr std::uint32_t kSeed = 20250321;
constexpr int kYearTransactions = 3650;
constexpr int kSmallTransactions = 1000;
using Local = VorrelBudgetLocalDataSource;

// The Jalali year 1403 up to its last month: day 1 of Farvardin 1403 and the twelve months.
const DateTime kYearStart = DateTime::local(2024, 3, 20);
// Falls in the last seeded month and after the last seeded transaction, which is at most 359 days
// after kYearStart, on 14 March 2025.
const DateTime kNow = DateTime::local(2025, 3, 15, 20);

// Pins the use cases to kNow, so the month they read does not depend on the day the benchmark
// runs.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// Created on the first call and kept until the program ends. main() seeds it before any benchmark
// opens its boxes.
bench::BenchStore &yearStore()
{
    static bench::BenchStore s(u"budget_bench_year"_s);
    return s;
}

bench::BenchStore &smallStore()
{
    static bench::BenchStore s(u"budget_bench_small"_s);
    return s;
}

// Hands DateTime::local a day number beyond the month's end and relies on it to carry the excess:
// an offset of 359 asks for day 379 of March 2024, which is 14 March 2025. Counting calendar days
// rather than adding 24-hour steps keeps the given local hour across a clock change.
DateTime dayOffset(int days, int hour)
{
    return DateTime::local(kYearStart.year(), kYearStart.month(), kYearStart.day() + days, hour);
}

// Builds the content of the seven boxes as maps in memory and writes each box in one call, without
// going through the repository. Accounts and categories come first because the transactions,
// limits and payments take their ids from the lists filled there.
void seed(bench::BenchStore &store, int transactionCount)
{
    std::mt19937 rng(kSeed);
    const auto uuids = DefaultUuidService::shared();
    const DateTime created = kYearStart;
    ValueMap accounts;
    // Starts with the main account and gains two more below. The payments index this list with c %
    // 3, so it must keep at least three ids.
    QStringList accountIds{BudgetDefaults::mainAccountId};
    accounts.insert(Value(BudgetDefaults::mainAccountId),
                    Value(BudgetAccountModel::toMap(BudgetDefaults::mainAccount(created))));
    for (int a = 0; a < 2; ++a) {
        const BudgetAccount account{.id = uuids->generateSortable(),
                                    .name = u"حساب "_s + QString::number(a),
                                    .type = BudgetAccountType::bank,
                                    .openingBalance = 5'000'000,
                                    .createdAt = created};
        accountIds << account.id;
        accounts.insert(Value(account.id), Value(BudgetAccountModel::toMap(account)));
    }
    ValueMap categories;
    QStringList expenseIds;
    QStringList incomeIds;
    // Ids are split by kind so that an income transaction gets an income category and an expense
    // an expense one.
    for (const BudgetCategory &c : BudgetDefaults::categories(created)) {
        categories.insert(Value(c.id), Value(BudgetCategoryModel::toMap(c)));
        (c.kind == BudgetCategoryKind::expense ? expenseIds : incomeIds) << c.id;
    }
    // Four categories beyond the defaults, all added to expenseIds. They bring it to the 13 ids
    // that give 12 × 13 = 156 limits, the number of limits per month that BM_GetBudgetOverview
    // checks for.
    for (int k = 0; k < 4; ++k) {
        const BudgetCategory c{.id = uuids->generateSortable(),
                               .name = u"دسته "_s + QString::number(k),
                               .sortOrder = 91 + k,
                               .createdAt = created};
        expenseIds << c.id;
        categories.insert(Value(c.id), Value(BudgetCategoryModel::toMap(c)));
    }
    ValueMap transactions;
    const int days = 360;
    for (int t = 0; t < transactionCount; ++t) {
        // Spreads the transactions evenly and in date order: number 1825 of 3650 falls on day 1825
        // * 360 / 3650 = 180. The hour lies between 8 and 19. The product is taken in 64 bits
        // before dividing, so it keeps its precision and cannot overflow an int.
        const DateTime at = dayOffset(int(qint64(t) * days / transactionCount), 8 + int(rng() % 12));
        // About one transaction in ten is income.
        const bool income = rng() % 10 == 0;
        // Initialisers in braces run from left to right, so the draws for amount, account and
        // category come in a fixed order. Reordering these fields or adding a draw changes all the
        // data after it. Amounts run from 10,000 to 509,999.
        const BudgetTransaction transaction{.id = uuids->generateSortable(),
                                            .type =
                                                income ? BudgetTransactionType::income : BudgetTransactionType::expense,
                                            .title = u"تراکنش "_s + QString::number(t),
                                            .amount = 10'000 + qint64(rng() % 500'000),
                                            .accountId = accountIds[int(rng() % accountIds.size())],
                                            .categoryId = income ? incomeIds[int(rng() % incomeIds.size())]
                                                                 : expenseIds[int(rng() % expenseIds.size())],
                                            .occurredAt = at,
                                            .createdAt = at};
        // The map key is the record's own id, as for the other boxes filled here.
        transactions.insert(Value(transaction.id), Value(BudgetTransactionModel::toMap(transaction)));
    }
    ValueMap budgets;
    ValueMap limits;
    for (int m = 0; m < 12; ++m) {
        const DateTime month = MonthlyBudget::addMonths(kYearStart, m);
        // The id is derived from the month instead of generated, so there is one budget per month
        // and its key can be worked out from a date.
        const MonthlyBudget budget{
            .id = MonthlyBudget::keyFor(month), .month = month, .amount = 30'000'000, .createdAt = created};
        budgets.insert(Value(budget.id), Value(MonthlyBudgetModel::toMap(budget)));
        // Each month gets a limit for each expense category, so a change in the number of expense
        // categories also changes the count the overview benchmark expects.
        for (const QString &category : expenseIds) {
            const CategoryBudgetLimit limit{.id = uuids->generateSortable(),
                                            .month = month,
                                            .categoryId = category,
                                            .amount = 2'000'000,
                                            .createdAt = created};
            limits.insert(Value(limit.id), Value(CategoryBudgetLimitModel::toMap(limit)));
        }
    }
    ValueMap commitments;
    for (int c = 0; c < 25; ++c) {
        // Due dates run from day 360 to day 379, 15 March to 3 April 2025, so some fall inside the
        // last month and some after it. Every third payment is weekly, which makes 9 weekly and 16
        // monthly ones.
        const BudgetCommitment commitment{.id = uuids->generateSortable(),
                                          .title = u"پرداخت "_s + QString::number(c),
                                          .amount = 500'000,
                                          .accountId = accountIds[c % 3],
                                          .categoryId = expenseIds[c % expenseIds.size()],
                                          .nextDueDate = dayOffset(days + c % 20, 0),
                                          .recurrence = c % 3 == 0 ? BudgetCommitmentRecurrence::weekly
                                                                   : BudgetCommitmentRecurrence::monthly,
                                          .reminderEnabled = true,
                                          .createdAt = created};
        commitments.insert(Value(commitment.id), Value(BudgetCommitmentModel::toMap(commitment)));
    }
    ValueMap goals;
    for (int g = 0; g < 8; ++g) {
        // Progress climbs from 0 to 7,000,000 of 10,000,000, so no goal is reached.
        const FinancialGoal goal{.id = uuids->generateSortable(),
                                 .title = u"هدف "_s + QString::number(g),
                                 .targetAmount = 10'000'000,
                                 .currentAmount = 1'000'000 * g,
                                 .createdAt = created};
        goals.insert(Value(goal.id), Value(FinancialGoalModel::toMap(goal)));
    }
    // The names come from the data source itself, so the records land in the boxes the repository
    // reads.
    const QList<std::pair<QString, ValueMap>> boxes{{Local::accountsBox, accounts},
                                                    {Local::categoriesBox, categories},
                                                    {Local::transactionsBox, transactions},
                                                    {Local::monthlyBudgetsBox, budgets},
                                                    {Local::categoryLimitsBox, limits},
                                                    {Local::commitmentsBox, commitments},
                                                    {Local::goalsBox, goals}};
    for (const auto &[name, entries] : boxes) {
        // Each box is flushed and closed once written, because the benchmarks open it again
        // themselves and start from what was stored.
        const auto box = store.openFresh(name);
        box->putAllFromMap(entries);
        box->flush();
        box->close();
    }
}

// Builds a new database, data source and repository on each call, so no state held by an earlier
// repository object can shorten a later read.
std::shared_ptr<BudgetRepositoryImpl> repositoryOver(bench::BenchStore &store)
{
    const auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    return std::make_shared<BudgetRepositoryImpl>(std::make_shared<Local>(database));
}

// The floor for the two reads below: it opens the same boxes and visits every value, with no
// repository, models or calculation on top.
void BM_EngineReadAll(benchmark::State &state)
{
    // Adds up over all iterations. Its amount does not matter; it makes each value be looked at,
    // so the reads cannot be dropped.
    qint64 maps = 0;
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), Local::boxes());
        for (const auto &box : open.boxes) {
            for (const Value &value : box->values())
                maps += value.isMap() ? 1 : 0;
        }
        benchmark::DoNotOptimize(maps);
        // Closing is not part of a page's read, so it is left out of the time. It still has to
        // happen here, since the next iteration opens the same boxes again.
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

// Times opening the boxes, building the repository and use case, and running the overview to its
// end. waitFor turns the asynchronous call into a blocking one, so the whole read falls inside the
// iteration.
void BM_GetBudgetOverview(benchmark::State &state)
{
    const auto clock = std::make_shared<FixedClock>();
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), Local::boxes());
        GetBudgetOverview overview(repositoryOver(yearStore()), std::make_shared<BudgetCalculator>(), clock);
        const BudgetOverview result = testing::waitFor(overview.call(kNow));
        benchmark::DoNotOptimize(result.summary.spentAmount);
        state.PauseTiming();
        // A read that found nothing would look very fast, so the result is checked while the clock
        // is paused: the month must hold transactions and exactly 13 category limits.
        if (result.monthTransactions.isEmpty() || result.categoryLimits.size() != 13)
            state.SkipWithError("the month was not read");
        open.close();
        // SkipWithError only marks the run as failed and does not leave the loop. The break comes
        // after the boxes are closed and before ResumeTiming, which must not be called on a
        // skipped run.
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
}

// The same path as the overview with the report's use case and calculator, so both can be set
// against the one floor.
void BM_GetBudgetReport(benchmark::State &state)
{
    const auto clock = std::make_shared<FixedClock>();
    for (auto _ : state) {
        bench::OpenBoxes open = bench::OpenBoxes::open(yearStore(), Local::boxes());
        GetBudgetReport report(repositoryOver(yearStore()), std::make_shared<BudgetReportCalculator>(), clock);
        const BudgetReport result = testing::waitFor(report.call(kNow));
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        open.close();
        state.ResumeTiming();
    }
}

// One transaction save in a store already loaded; µs per save.
void saveInto(benchmark::State &state, bench::BenchStore &store)
{
    // Opened once for the whole run, unlike in the read benchmarks: what is measured is a save,
    // not an open.
    bench::OpenBoxes open = bench::OpenBoxes::open(store, Local::boxes());
    const auto repository = repositoryOver(store);
    const auto uuids = DefaultUuidService::shared();
    // Reading the month once before the loop keeps the cost of a first read from landing on the
    // first timed save.
    benchmark::DoNotOptimize(testing::waitFor(repository->getTransactionsForMonth(kNow)).size());
    int n = 0;
    for (auto _ : state) {
        // A new id each time makes every save an added record and not a replacement, so the store
        // grows by one per iteration. The amount rises too: 12,000, then 12,001.
        const BudgetTransaction t{.id = uuids->generateSortable(),
                                  .title = u"نان"_s,
                                  .amount = 12'000 + n++,
                                  .accountId = BudgetDefaults::mainAccountId,
                                  .categoryId = u"budget_category_expense_food"_s,
                                  .occurredAt = kNow,
                                  .createdAt = kNow};
        // Waits for the save to finish before the next begins, so saves do not overlap.
        testing::waitFor(repository->saveTransaction(t));
    }
    open.close();
}

void BM_SaveTransactionAt1k(benchmark::State &state)
{
    saveInto(state, smallStore());
}

void BM_SaveTransactionAtYear(benchmark::State &state)
{
    saveInto(state, yearStore());
}

// Benchmarks run in the order they are registered. The reads come before the saves, so the
// transactions that BM_SaveTransactionAtYear adds cannot enter the read figures.
BENCHMARK(BM_EngineReadAll)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBudgetOverview)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBudgetReport)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
// With the count fixed, both stores receive the same 200 saves per repetition, which keeps the two
// save figures comparable.
BENCHMARK(BM_SaveTransactionAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTransactionAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

// Seeds both stores, runs the benchmarks through a reporter that keeps their times, then prints
// the ratios the targets are set on. The application object comes first, as Qt's event handling
// needs it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Checked before seeding, so a mistyped option ends the program without the wait for a year of
    // records.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    seed(yearStore(), kYearTransactions);
    seed(smallStore(), kSmallTransactions);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Times come back in seconds, which is why they are multiplied by 1e3 for milliseconds and 1e6
    // for microseconds below.
    const double floor = reporter.min("BM_EngineReadAll");
    std::printf("\nCPU per iteration, ms (min / median; ratio of the min to the floor's min: overview <= 3, "
                "report <= 4):\n");
    for (const char *name : {"BM_EngineReadAll", "BM_GetBudgetOverview", "BM_GetBudgetReport"}) {
        // A floor of 0.020 s and an overview of 0.050 s print a ratio of 2.50. If the floor is not
        // above zero, 0.00 is printed in place of a division.
        const double min = reporter.min(name);
        std::printf("  %-26s %9.2f / %9.2f   %.2f\n", name, min * 1e3, reporter.median(name) * 1e3,
                    floor > 0 ? min / floor : 0.0);
    }
    // Shows how a save scales with the store: 40 µs at 1,000 transactions and 50 µs in the year
    // give 1.25, within the target.
    const double small = reporter.min("BM_SaveTransactionAt1k");
    const double year = reporter.min("BM_SaveTransactionAtYear");
    std::printf("Save, µs per transaction (min): 1k %.1f, year %.1f, ratio %.2f (target <= 1.5)\n", small * 1e6,
                year * 1e6, small > 0 ? year / small : 0.0);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
