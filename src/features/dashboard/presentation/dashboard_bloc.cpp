#include "features/dashboard/presentation/dashboard_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "core/shared/stack_trace.h"
#include "core/shared/timer_source.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"

namespace vevuvi {

DashboardBloc::DashboardBloc(Dependencies dependencies)
    : Bloc(DashboardState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    if (!_d.timers)
        _d.timers = std::make_shared<QtTimerSource>();
    _changes = _d.changes->call([this] { scheduleChangeRefresh(); });
}

DashboardBloc::~DashboardBloc() = default;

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
        if (!isClosed())
            add(DashboardDependenciesChanged{_userId});
    });
}

DateTime DashboardBloc::selectedOrNow() const
{
    return state().selectedDate ? *state().selectedDate : _d.clock->now();
}

QCoro::Task<> DashboardBloc::onEvent(DashboardEvent event)
{
    if (const auto *started = std::get_if<DashboardStarted>(&event)) {
        co_await load(_d.clock->now(), started->userId, false, false);
    } else if (const auto *refresh = std::get_if<DashboardRefreshRequested>(&event)) {
        co_await load(selectedOrNow(), refresh->userId, true, false);
    } else if (const auto *changed = std::get_if<DashboardDependenciesChanged>(&event)) {
        if (state().dashboard)
            co_await load(selectedOrNow(), changed->userId, true, true);
    }
}

QCoro::Task<> DashboardBloc::load(DateTime date, QString userId, bool refresh, bool silent)
{
    const quint64 generation = ++_generation;
    _userId = userId;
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
    if (!error || isClosed() || generation != _generation || silent)
        co_return;
    DashboardState failed = state();
    failed.status = DashboardViewStatus::failure;
    failed.failure = ErrorMapper::map(error, StackTrace::current());
    emitState(std::move(failed));
}

} // namespace vevuvi
