/*
 * Three event-driven state machines turn screen events into use-case calls and emit the resulting
 * states: one for a month's budget, one for savings goals, one for the monthly report. A load
 * emits a loading state, awaits its use case, then emits ready or failure. A change emits saving,
 * goes through mutate and, on success, fetches the data again rather than patching the state.
 * Handlers overlap at their awaits, so before a result is emitted isClosed() is checked and a
 * load's serial is compared with _serial. Failures end as a message in the state, chosen by
 * messageOf.
 */
#include "features/budget/presentation/budget_blocs.h"

#include "core/errors/app_exception.h"
#include "core/extensions/money_math.h"
#include "core/shared/clock_service.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The Persian message of an application exception, else the machine's own text.
QString messageOf(const std::exception_ptr &error, const QString &fallback)
{
    // Rethrowing recovers the type behind the exception_ptr. The pointer must not be null, so
    // callers come here only with a caught error.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message().isEmpty() ? fallback : e.message();
    } catch (...) {
        // Any other exception, even a std::exception with a text of its own, shows the fallback.
        return fallback;
    }
}

// Wraps a use-case call in a task that mutate can await, dropping any result. The shared pointer
// and the arguments are taken by value so that they live in the coroutine frame until the call
// ends; references could dangle after the first suspension. A QCoro task starts at once, so the
// call is under way before mutate awaits it.
template <typename UseCase, typename... Args>
QCoro::Task<> run(std::shared_ptr<UseCase> useCase, Args... args)
{
    co_await useCase->call(std::move(args)...);
}

const QString budgetLoadFailed = u"اطلاعات بودجه بارگذاری نشد."_s;
const QString monthLoadFailed = u"گزارش این ماه بارگذاری نشد."_s;
const QString budgetChangeFailed = u"عملیات مالی انجام نشد."_s;
const QString goalFailed = u"عملیات هدف مالی انجام نشد."_s;
const QString reportFailed = u"گزارش مالی بارگذاری نشد."_s;

} // namespace

// The copy carries the overview along, so the last figures stay through loading, saving and
// failure. Leaving out the message clears the old one, which keeps a success text from coming back
// with the next state.
BudgetState BudgetState::copyWith(BudgetStatus next, std::optional<DateTime> nextMonth,
                                  std::optional<QString> nextMessage) const
{
    BudgetState copy = *this;
    copy.status = next;
    if (nextMonth)
        copy.month = nextMonth;
    copy.message = std::move(nextMessage);
    return copy;
}

BudgetBloc::BudgetBloc(Dependencies dependencies)
    : Bloc(BudgetState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Until a load has put a month in the state, the clock's month stands in, so an early change still
// has a month to write to and reload.
DateTime BudgetBloc::currentMonth() const
{
    return state().month ? *state().month : MonthlyBudget::normalizeMonth(_d.clock->now());
}

QCoro::Task<> BudgetBloc::loadMonth(DateTime month, bool initialize, QString fallback)
{
    // Taken before the first await. If one month step takes serial 5 and the next takes 6, the
    // first finds 5 != 6 when its answer arrives and drops it, whichever answer comes first.
    const quint64 serial = ++_serial;
    // The requested month enters the state before its data arrives, so currentMonth() already
    // returns it during the load.
    emitState(state().copyWith(BudgetStatus::loading, month));
    // The copy holds the shared pointers in the coroutine frame, which keeps the use cases alive
    // across the awaits.
    const Dependencies d = _d;
    std::optional<BudgetOverview> overview;
    std::exception_ptr error;
    try {
        if (initialize)
            co_await d.initialize->call();
        overview = co_await d.getOverview->call(month);
    } catch (...) {
        // Held instead of handled here, so that one closed-or-superseded check below covers
        // success and failure alike.
        error = std::current_exception();
    }
    if (isClosed() || serial != _serial)
        co_return;
    if (error) {
        emitState(state().copyWith(BudgetStatus::failure, month, messageOf(error, fallback)));
        co_return;
    }
    // Braced initialisers are evaluated left to right, so overview->month is read before overview
    // is moved from; keep this order.
    emitState(BudgetState{BudgetStatus::ready, overview->month, std::move(overview), std::nullopt});
}

QCoro::Task<> BudgetBloc::mutate(QCoro::Task<> work, QString success)
{
    const Dependencies d = _d;
    std::exception_ptr error;
    try {
        co_await work;
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    // A failed change returns before taking a serial, so a month load in flight stays valid and
    // can still emit its result.
    if (error) {
        emitState(state().copyWith(BudgetStatus::failure, std::nullopt, messageOf(error, budgetChangeFailed)));
        co_return;
    }
    // A month load asked for meanwhile supersedes this reload.
    const quint64 serial = ++_serial;
    std::optional<BudgetOverview> overview;
    try {
        // The month is read after the work has ended. If the user changed month meanwhile, the
        // state already holds the new one and the reload fetches that, not the month the change
        // was made in.
        overview = co_await d.getOverview->call(currentMonth());
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed() || serial != _serial)
        co_return;
    if (error) {
        emitState(state().copyWith(BudgetStatus::failure, std::nullopt, messageOf(error, budgetChangeFailed)));
        co_return;
    }
    emitState(BudgetState{BudgetStatus::ready, overview->month, std::move(overview), std::move(success)});
}

// The event is a by-value parameter in the coroutine frame, which keeps the get_if pointers valid
// across awaits. Start, month change and payment return early; the remaining events share the
// saving state and the captured month further down.
QCoro::Task<> BudgetBloc::onEvent(BudgetEvent event)
{
    if (const auto *started = std::get_if<BudgetStarted>(&event)) {
        // A second start during a load is ignored, whereas a month change is let through and
        // supersedes the load by its serial.
        if (state().status == BudgetStatus::loading)
            co_return;
        co_await loadMonth(MonthlyBudget::normalizeMonth(started->month ? *started->month : _d.clock->now()), true,
                           budgetLoadFailed);
        co_return;
    }
    if (const auto *changed = std::get_if<BudgetMonthChanged>(&event)) {
        co_await loadMonth(MonthlyBudget::normalizeMonth(changed->month), false, monthLoadFailed);
        co_return;
    }
    if (const auto *paid = std::get_if<BudgetCommitmentPaid>(&event)) {
        if (_paying.contains(paid->id))
            co_return;
        const QString id = paid->id;
        // Inserted before the first await, so a repeated event for the same id meets the check
        // above while this one is suspended.
        _paying.insert(id);
        emitState(state().copyWith(BudgetStatus::saving));
        co_await mutate(run(_d.payCommitment, id), u"پرداخت ثبت شد و بودجه به‌روز شد."_s);
        // Reached after failure too, because mutate catches what the work throws. The id stays
        // blocked until the reload has ended as well.
        _paying.remove(id);
        co_return;
    }
    emitState(state().copyWith(BudgetStatus::saving));
    // A reference is enough here: run copies the shared pointer it needs before mutate can
    // suspend.
    const Dependencies &d = _d;
    // Fixed before the work starts, so a budget or limit is written to the month current when the
    // event was handled, even if the user moves on.
    const DateTime month = currentMonth();
    if (auto *created = std::get_if<BudgetTransactionCreated>(&event)) {
        co_await mutate(run(d.createTransaction, std::move(created->input)), u"تراکنش ثبت شد."_s);
    } else if (auto *updated = std::get_if<BudgetTransactionUpdated>(&event)) {
        co_await mutate(run(d.updateTransaction, std::move(updated->transaction)), u"تراکنش ویرایش شد."_s);
    } else if (auto *deleted = std::get_if<BudgetTransactionDeleted>(&event)) {
        co_await mutate(run(d.deleteTransaction, deleted->id), u"تراکنش حذف شد."_s);
    } else if (auto *account = std::get_if<BudgetAccountSaved>(&event)) {
        // Read before the input is moved into the task; the order of evaluation between the two
        // arguments below is not fixed.
        const bool isNew = !account->input.id;
        co_await mutate(run(d.saveAccount, std::move(account->input)),
                        isNew ? u"حساب اضافه شد."_s : u"حساب ویرایش شد."_s);
    } else if (auto *accountDeleted = std::get_if<BudgetAccountDeleted>(&event)) {
        co_await mutate(run(d.deleteAccount, accountDeleted->id), u"حساب حذف شد."_s);
    } else if (auto *category = std::get_if<BudgetCategorySaved>(&event)) {
        const bool isNew = !category->input.id;
        co_await mutate(run(d.saveCategory, std::move(category->input)),
                        isNew ? u"دسته‌بندی اضافه شد."_s
                              : u"دسته‌بندی ویرایش شد."_s);
    } else if (auto *categoryDeleted = std::get_if<BudgetCategoryDeleted>(&event)) {
        co_await mutate(run(d.deleteCategory, categoryDeleted->id), u"دسته‌بندی حذف شد."_s);
    } else if (auto *budget = std::get_if<MonthlyBudgetSet>(&event)) {
        // The use case keeps the budget in its own currency.
        co_await mutate(run(d.setMonthlyBudget, budget->amount, month), u"بودجه ماه ذخیره شد."_s);
    } else if (std::holds_alternative<MonthlyBudgetDeleted>(event)) {
        co_await mutate(run(d.deleteMonthlyBudget, month), u"بودجه ماه حذف شد."_s);
    } else if (auto *limit = std::get_if<CategoryBudgetLimitSet>(&event)) {
        // Affects the message only; the use case gets the amount unchanged. An amount of 0 reports
        // a removed limit, 1 a saved one.
        const bool removes = limit->amount < 1;
        co_await mutate(run(d.setCategoryLimit, limit->amount, limit->categoryId, limit->currencyCode, month),
                        removes ? u"سقف دسته حذف شد."_s : u"سقف دسته ذخیره شد."_s);
    } else if (auto *commitment = std::get_if<BudgetCommitmentSaved>(&event)) {
        const bool isNew = !commitment->input.id;
        co_await mutate(run(d.saveCommitment, std::move(commitment->input)),
                        isNew ? u"پرداخت آینده اضافه شد."_s : u"پرداخت آینده ویرایش شد."_s);
    } else if (auto *commitmentDeleted = std::get_if<BudgetCommitmentDeleted>(&event)) {
        co_await mutate(run(d.deleteCommitment, commitmentDeleted->id), u"پرداخت آینده حذف شد."_s);
    }
}

// An empty list gives 0, which overallProgress treats as having no target.
qint64 FinancialGoalState::totalTarget() const
{
    qint64 total = 0;
    for (const FinancialGoal &goal : goals)
        total = MoneyMath::add(total, goal.targetAmount);
    return total;
}

// Not capped per goal, unlike overallProgress: 150 saved towards 100 counts as 150 here.
qint64 FinancialGoalState::totalSaved() const
{
    qint64 total = 0;
    for (const FinancialGoal &goal : goals)
        total = MoneyMath::add(total, goal.currentAmount);
    return total;
}

// Capping each goal keeps a surplus in one from hiding a gap in another. With 150 of 100 and 0 of
// 100, counted is 100 and target 200, giving 0.5; uncapped it would be 0.75.
double FinancialGoalState::overallProgress() const
{
    const qint64 target = totalTarget();
    if (target < 1)
        return 0.0;
    qint64 counted = 0;
    for (const FinancialGoal &goal : goals)
        counted = MoneyMath::add(counted, std::min(goal.currentAmount, goal.targetAmount));
    return double(counted) / double(target);
}

FinancialGoalBloc::FinancialGoalBloc(Dependencies dependencies)
    : Bloc(FinancialGoalState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Both ways to fail, the work itself and the reload after it, leave their exception in error and
// meet at the end, where the failed state is built. Success returns from inside the second try.
QCoro::Task<> FinancialGoalBloc::mutate(QCoro::Task<> work, QString success)
{
    const Dependencies d = _d;
    std::exception_ptr error;
    try {
        co_await work;
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (!error) {
        // Taken only once the work has succeeded, so this reload supersedes goal loads begun
        // earlier, whose lists may predate the change.
        const quint64 serial = ++_serial;
        try {
            QList<FinancialGoal> goals = co_await d.getGoals->call();
            if (isClosed() || serial != _serial)
                co_return;
            emitState(FinancialGoalState{FinancialGoalStatus::ready, std::move(goals), std::move(success)});
            co_return;
        } catch (...) {
            error = std::current_exception();
        }
        if (isClosed() || serial != _serial)
            co_return;
    }
    // Copied from the current state, so the goals already loaded stay visible beside the failure
    // message.
    FinancialGoalState failed = state();
    failed.status = FinancialGoalStatus::failure;
    failed.message = messageOf(error, goalFailed);
    emitState(std::move(failed));
}

QCoro::Task<> FinancialGoalBloc::onEvent(FinancialGoalEvent event)
{
    const Dependencies &d = _d;
    FinancialGoalState next = state();
    next.message.reset();
    if (std::holds_alternative<FinancialGoalsStarted>(event)) {
        next.status = FinancialGoalStatus::loading;
        emitState(std::move(next));
        const quint64 serial = ++_serial;
        // d only refers to the member, so this local copy is what keeps the use case alive during
        // the await.
        const std::shared_ptr<GetFinancialGoals> getGoals = d.getGoals;
        std::exception_ptr error;
        try {
            QList<FinancialGoal> goals = co_await getGoals->call();
            if (isClosed() || serial != _serial)
                co_return;
            emitState(FinancialGoalState{FinancialGoalStatus::ready, std::move(goals), std::nullopt});
            co_return;
        } catch (...) {
            error = std::current_exception();
        }
        if (isClosed() || serial != _serial)
            co_return;
        // The state is read again after the await instead of reusing an earlier copy, because
        // other handlers may have emitted new goals meanwhile.
        FinancialGoalState failed = state();
        failed.status = FinancialGoalStatus::failure;
        failed.message = messageOf(error, goalFailed);
        emitState(std::move(failed));
        co_return;
    }
    next.status = FinancialGoalStatus::saving;
    emitState(std::move(next));
    if (auto *saved = std::get_if<FinancialGoalSaved>(&event)) {
        const bool isNew = !saved->input.id;
        co_await mutate(run(d.saveGoal, std::move(saved->input)),
                        isNew ? u"هدف مالی اضافه شد."_s : u"هدف مالی ویرایش شد."_s);
    } else if (auto *progress = std::get_if<FinancialGoalProgressSet>(&event)) {
        co_await mutate(run(d.setProgress, progress->currentAmount, progress->id),
                        u"پیشرفت هدف به‌روز شد."_s);
    } else if (auto *deleted = std::get_if<FinancialGoalDeleted>(&event)) {
        co_await mutate(run(d.deleteGoal, deleted->id), u"هدف مالی حذف شد."_s);
    }
}

BudgetReportBloc::BudgetReportBloc(std::shared_ptr<GetBudgetReport> getReport, std::shared_ptr<ClockService> clock)
    : Bloc(BudgetReportState{}, BlocMode::concurrent), _getReport(std::move(getReport)), _clock(std::move(clock))
{
}

// Start and month change share one path: both become a normalised month and load it. A start
// during a load is not ignored here; it takes a newer serial and supersedes that load.
QCoro::Task<> BudgetReportBloc::onEvent(BudgetReportEvent event)
{
    DateTime month;
    if (const auto *started = std::get_if<BudgetReportStarted>(&event))
        month = started->month ? *started->month : _clock->now();
    else
        month = std::get<BudgetReportMonthChanged>(event).month;
    month = MonthlyBudget::normalizeMonth(month);
    const quint64 serial = ++_serial;
    // Starting from the current state keeps the previous report available while the new month
    // loads.
    BudgetReportState loading = state();
    loading.status = BudgetReportStatus::loading;
    loading.month = month;
    loading.message.reset();
    emitState(std::move(loading));
    const std::shared_ptr<GetBudgetReport> getReport = _getReport;
    std::optional<BudgetReport> report;
    std::exception_ptr error;
    try {
        report = co_await getReport->call(month);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed() || serial != _serial)
        co_return;
    if (error) {
        BudgetReportState failed = state();
        failed.status = BudgetReportStatus::failure;
        failed.month = month;
        failed.message = messageOf(error, reportFailed);
        emitState(std::move(failed));
        co_return;
    }
    // Copied out before report is moved into the state; the month shown is the report's own.
    const DateTime shown = report->month;
    emitState(BudgetReportState{BudgetReportStatus::ready, shown, std::move(report), std::nullopt});
}

} // namespace vevuvi
