/*
 * Drives the dashboard's state: a start or a refresh loads the whole day, while changed records
 * are gathered and applied to the day already held. Handlers can overlap at their awaits, so each
 * load or apply raises _generation and emits its result only if none has begun since. _pending
 * collects the changes until an apply or a load takes them. Whatever gathers during that run is
 * sent round again as a new DashboardRecordsChanged when it ends.
 */
#include "features/dashboard/presentation/dashboard_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "core/shared/stack_trace.h"
#include "core/shared/timer_source.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"

#include <utility>

namespace vevuvi {

DashboardBloc::DashboardBloc(Dependencies dependencies)
    : Bloc(DashboardState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    if (!_d.timers)
        _d.timers = std::make_shared<QtTimerSource>();
}

DashboardBloc::~DashboardBloc() = default;

// From the first event on: before it there is no day to refresh, and a start's first frame
// does not open the watched boxes.
void DashboardBloc::watchChanges()
{
    // Each event calls this, so an active subscription must make it do nothing.
    if (_changes.isActive() || isClosed())
        return;
    _changes = _d.changes->call([this](const DashboardChanges &change) {
        // The ids are sets, so a record changed twice before the timer fires is applied once. The
        // unknown flag stays raised until _pending is emptied.
        _pending.taskIds.unite(change.taskIds);
        _pending.habitIds.unite(change.habitIds);
        _pending.completionIds.unite(change.completionIds);
        _pending.goalIds.unite(change.goalIds);
        _pending.unknown = _pending.unknown || change.unknown;
        scheduleChangeRefresh();
    });
}

void DashboardBloc::onClose()
{
    _changeTimer.reset();
    _changes.cancel();
}

void DashboardBloc::scheduleChangeRefresh()
{
    if (isClosed())
        return;
    _changeTimer = _d.timers->startOneShot(changeDelay, [this] {
        // _userId is read when the timer fires, so the event carries the user of the latest load.
        if (!isClosed())
            add(DashboardRecordsChanged{_userId});
    });
}

DateTime DashboardBloc::selectedOrNow() const
{
    return state().selectedDate ? *state().selectedDate : _d.clock->now();
}

QCoro::Task<> DashboardBloc::onEvent(DashboardEvent event)
{
    watchChanges();
    if (const auto *started = std::get_if<DashboardStarted>(&event)) {
        co_await load(_d.clock->now(), started->userId, false, false);
    } else if (const auto *refresh = std::get_if<DashboardRefreshRequested>(&event)) {
        co_await load(selectedOrNow(), refresh->userId, true, false);
    } else if (const auto *changed = std::get_if<DashboardDependenciesChanged>(&event)) {
        if (state().dashboard)
            co_await load(selectedOrNow(), changed->userId, true, true);
    } else if (const auto *records = std::get_if<DashboardRecordsChanged>(&event)) {
        // Changes that arrive during an apply or a load stay in _pending for the end of that run.
        // A needed rebuild does not wait: its load raises the generation, and an apply still
        // running then loses its result.
        if (!state().dashboard)
            _pending = {};
        else if (!_d.apply || _pending.needsRebuild())
            co_await load(selectedOrNow(), records->userId, true, true);
        else if (!_applying && !_loadRunning && !_pending.isEmpty())
            co_await applyPending(records->userId);
    }
}

QCoro::Task<> DashboardBloc::applyPending(QString userId)
{
    const std::shared_ptr<ApplyDashboardChanges> apply = _d.apply;
    const quint64 generation = ++_generation;
    // Emptied before the await, so changes that come during the apply gather for the next one.
    const DashboardChanges changes = std::exchange(_pending, {});
    _applying = true;
    bool failed = false;
    try {
        QCoro::Task<DailyDashboard> applying = apply->call(*state().dashboard, changes, userId);
        DailyDashboard dashboard = co_await std::move(applying);
        if (isClosed())
            co_return;
        _applying = false;
        if (generation == _generation) {
            DashboardState ready = state();
            ready.status = DashboardViewStatus::ready;
            ready.dashboard = std::move(dashboard);
            ready.failure.reset();
            emitState(std::move(ready));
        }
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the flag carries the failure to the
        // load below.
        failed = true;
    }
    if (isClosed())
        co_return;
    _applying = false;
    // A failed apply loads the day again, silently; changes that came meanwhile go next.
    if (failed && generation == _generation)
        co_await load(selectedOrNow(), userId, true, true);
    else if (!_pending.isEmpty() && generation == _generation)
        add(DashboardRecordsChanged{userId});
}

QCoro::Task<> DashboardBloc::load(DateTime date, QString userId, bool refresh, bool silent)
{
    // The load takes the next generation as it starts.
    const quint64 generation = _generation + 1;
    _loadRunning = true;
    // A QCoro task runs at once up to its first suspension, so loadDay() has raised _generation
    // before another handler can: from 4, both hold 5.
    QCoro::Task<> loading = loadDay(date, std::move(userId), refresh, silent);
    co_await std::move(loading);
    // An overtaken load leaves _loadRunning set, because the newer load is still reading and
    // clears it itself.
    if (isClosed() || generation != _generation)
        co_return;
    _loadRunning = false;
    // Changes that came while the day was read are applied to it now.
    if (!_pending.isEmpty())
        add(DashboardRecordsChanged{_userId});
}

QCoro::Task<> DashboardBloc::loadDay(DateTime date, QString userId, bool refresh, bool silent)
{
    const quint64 generation = ++_generation;
    _userId = userId;
    // The day is read from scratch: what changed before now is in it.
    _pending = {};
    if (!silent) {
        DashboardState loading = state();
        loading.status = refresh ? DashboardViewStatus::refreshing : DashboardViewStatus::loading;
        loading.selectedDate = date;
        loading.failure.reset();
        emitState(std::move(loading));
    }
    std::exception_ptr error;
    try {
        QCoro::Task<DailyDashboard> loading =
            refresh ? _d.refresh->call(date, userId) : _d.getDashboard->call(date, userId);
        DailyDashboard dashboard = co_await std::move(loading);
        if (isClosed() || generation != _generation)
            co_return;
        DashboardState ready = state();
        ready.status = DashboardViewStatus::ready;
        ready.dashboard = std::move(dashboard);
        ready.selectedDate = date;
        ready.failure.reset();
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    // A silent load that fails emits nothing, so the day already shown stays.
    if (!error || isClosed() || generation != _generation || silent)
        co_return;
    // Starts from a copy of the state, so a day held from before remains in it beside the failure.
    DashboardState failed = state();
    failed.status = DashboardViewStatus::failure;
    failed.failure = ErrorMapper::map(error, StackTrace::current());
    emitState(std::move(failed));
}

} // namespace vevuvi
