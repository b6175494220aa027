/*
 * Turns the screens' events and other features' domain events into loads of one state. A load
 * takes a new generation number, awaits the life overview, hands the records read for it to the
 * summary and builds the report last. Handlers may overlap, so after each wait a load checks that
 * it is still the newest before it emits. Domain events pass through a debounce timer and end in
 * the same refresh event that a screen can send.
 */
#include "features/analytics/presentation/analytics_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/events/domain_event.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_basic_trend_summary.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The same clock time `days` calendar days earlier.
DateTime calendarDaysBefore(const DateTime &time, int days)
{
    const DateTime local = time.toLocal();
    // Subtracting on the day field keeps the clock time across a clock change, which a fixed 24
    // hours per day would shift. On 3 May, 6 days back passes day -3, which DateTime::local has to
    // carry into 27 April.
    return DateTime::local(local.year(), local.month(), local.day() - days, local.hour(), local.minute(),
                           local.second(), local.millisecond(), local.microsecond());
}

} // namespace

// Compared as plain prefixes; the closing dot keeps "book." from matching a name such as
// "booking.created".
const QStringList AnalyticsBloc::refreshPrefixes{
    u"task."_s,           u"habit."_s,          u"focus_session."_s, u"wellness."_s,  u"morning_check_in."_s,
    u"nightly_review."_s, u"energy_profile."_s, u"fitness."_s,       u"steps."_s,     u"nutrition."_s,
    u"water."_s,          u"weight."_s,         u"calendar."_s,      u"education."_s, u"book."_s,
    u"goal."_s,           u"cycle."_s,          u"medication."_s,    u"travel."_s,    u"budget."_s,
};

AnalyticsBloc::AnalyticsBloc(Dependencies dependencies)
    : Bloc(AnalyticsState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    if (!_d.timers)
        _d.timers = std::make_shared<QtTimerSource>();
    if (_d.eventBus) {
        _eventSubscription =
            _d.eventBus->on<AppEvent>().listen([this](const AppEvent &event) { onAppEvent(event.name()); });
    }
}

AnalyticsBloc::~AnalyticsBloc()
{
    _refreshDebounce.reset();
    _eventSubscription.cancel();
}

void AnalyticsBloc::onClose()
{
    if (_refreshDebounce) {
        _refreshDebounce->cancel();
        _refreshDebounce.reset();
    }
    _eventSubscription.cancel();
}

QCoro::Task<> AnalyticsBloc::onEvent(AnalyticsBlocEvent event)
{
    if (auto *e = std::get_if<AnalyticsStarted>(&event)) {
        const DateTime now = _d.clock->now();
        // Today is one of the days, hence the minus one: 30 days start 29 days before now.
        QCoro::Task<> loading = load(calendarDaysBefore(now, e->days - 1), now);
        co_await std::move(loading);
    } else if (auto *e = std::get_if<AnalyticsRangeChanged>(&event)) {
        QCoro::Task<> loading = load(e->from, e->to);
        co_await std::move(loading);
    } else if (std::holds_alternative<AnalyticsRefreshRequested>(event)) {
        const DateTime to = state().to.value_or(_d.clock->now());
        const DateTime from = state().from.value_or(calendarDaysBefore(to, 6));
        QCoro::Task<> loading = load(from, to);
        co_await std::move(loading);
    } else if (std::holds_alternative<AnalyticsExportRequested>(event)) {
        onExport();
    }
}

QCoro::Task<> AnalyticsBloc::load(DateTime from, DateTime to)
{
    // The object may be destroyed while the coroutine is suspended. self then turns null and has
    // to be tested before isLatest, which reads members. The copy in d keeps the use cases alive
    // across the waits.
    const QPointer<AnalyticsBloc> self(this);
    const Dependencies d = _d;
    // With loads 4 and 5 running, load 4 resumes, finds _loadGeneration at 5 and ends without
    // emitting.
    const int generation = ++_loadGeneration;
    // Only the failure and the export are cleared; an earlier summary, report and overview stay in
    // the state during the load.
    emitState(state().copyWith(
        {.status = AnalyticsViewStatus::loading, .from = from, .to = to, .clearFailure = true, .clearExport = true}));
    try {
        const DateTime now = d.clock->now();
        // The summary takes what the overview has read of its seven days.
        QCoro::Task<GetLifeTrendOverview::Read> overviewing = d.getLifeTrendOverview->callKeepingSources(from, to, now);
        GetLifeTrendOverview::Read read = co_await std::move(overviewing);
        if (self && isLatest(generation)) {
            LifeTrendOverview overview = std::move(read.overview);
            QCoro::Task<BasicTrendSummary> summarising =
                d.getBasicTrendSummary->call(now, d.getLifeTrendOverview->repositories(), std::move(read.sources));
            BasicTrendSummary summary = co_await std::move(summarising);
            if (self && isLatest(generation)) {
                // From here to the emit nothing is awaited, so the check above still holds when
                // the state goes out.
                std::optional<ProductivityReport> report = state().report;
                try {
                    report = d.getProductivityReport->call(from, to);
                } catch (...) {
                    // A report that cannot be built keeps the one shown.
                }
                emitState(state().copyWith({.status = AnalyticsViewStatus::ready,
                                            .from = from,
                                            .to = to,
                                            .basicSummary = std::move(summary),
                                            .report = std::move(report),
                                            .lifeOverview = std::move(overview),
                                            .clearFailure = true}));
            }
        }
    } catch (...) {
        if (self && isLatest(generation))
            emitState(state().copyWith({.status = AnalyticsViewStatus::failure, .failure = ErrorMapper::mapCurrent()}));
    }
    // A superseded load leaves the flag to the newest one. The zero timer adds the event once
    // control is back in the event loop, and with this as its context the call is dropped if the
    // object is gone.
    if (self && isLatest(generation) && _refreshPending) {
        _refreshPending = false;
        QTimer::singleShot(0, this, [this] {
            if (!isClosed())
                add(AnalyticsRefreshRequested{});
        });
    }
}

void AnalyticsBloc::onExport()
{
    if (!state().report)
        return;
    emitState(state().copyWith({.status = AnalyticsViewStatus::exporting}));
    const QString json = _d.exportReport->call(*state().report);
    emitState(state().copyWith({.status = AnalyticsViewStatus::ready, .exportedJson = json}));
}

void AnalyticsBloc::onAppEvent(const QString &name)
{
    // Before the first summary has been loaded there is nothing to bring up to date, so events are
    // ignored.
    if (isClosed() || !state().basicSummary)
        return;
    const bool matches = std::any_of(refreshPrefixes.begin(), refreshPrefixes.end(),
                                     [&name](const QString &prefix) { return name.startsWith(prefix); });
    if (!matches)
        return;
    // A further matching event restarts the 180 ms wait: events at 0, 100 and 200 ms lead to one
    // refresh at 380 ms.
    if (_refreshDebounce)
        _refreshDebounce->cancel();
    _refreshDebounce = _d.timers->startOneShot(refreshDebounce, [this] { onDebounceFired(); });
}

void AnalyticsBloc::onDebounceFired()
{
    if (isClosed())
        return;
    // The running load may have read its records before the change, so another refresh is noted
    // for its end. Several changes during one load merge into one refresh.
    if (state().status == AnalyticsViewStatus::loading) {
        _refreshPending = true;
        return;
    }
    add(AnalyticsRefreshRequested{});
}

} // namespace vevuvi
