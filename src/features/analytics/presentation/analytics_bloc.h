#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "features/analytics/presentation/analytics_event.h"
#include "features/analytics/presentation/analytics_state.h"

#include <QStringList>

#include <memory>

namespace vevuvi {

class ClockService;
class EventBus;
class ExportReport;
class GetBasicTrendSummary;
class GetLifeTrendOverview;
class GetProductivityReport;
class Timer;
class TimerSource;

// The insight screens' machine: loads the seven-day summary, the life trend overview and the
// productivity report of a range, reloads (debounced) when other features publish changes,
// and exports the report. Events are handled as they arrive; only the newest load emits.
class AnalyticsBloc final : public Bloc<AnalyticsState, AnalyticsBlocEvent> {
    Q_OBJECT

public:
    using Event = AnalyticsBlocEvent;

    // The event names that start a refresh.
    static const QStringList refreshPrefixes;
    static constexpr Duration refreshDebounce = std::chrono::milliseconds(180);

    struct Dependencies {
        std::shared_ptr<GetProductivityReport> getProductivityReport;
        std::shared_ptr<GetBasicTrendSummary> getBasicTrendSummary;
        std::shared_ptr<GetLifeTrendOverview> getLifeTrendOverview;
        std::shared_ptr<ExportReport> exportReport;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<EventBus> eventBus;
        std::shared_ptr<TimerSource> timers;
    };

    explicit AnalyticsBloc(Dependencies dependencies);
    ~AnalyticsBloc() override;

protected:
    QCoro::Task<> onEvent(AnalyticsBlocEvent event) override;
    void onClose() override;

private:
    QCoro::Task<> load(DateTime from, DateTime to);
    void onExport();
    // Another feature published the event of this name.
    void onAppEvent(const QString &name);
    void onDebounceFired();
    bool isLatest(int generation) const { return generation == _loadGeneration && !isClosed(); }

    Dependencies _d;
    Subscription _eventSubscription;
    std::unique_ptr<Timer> _refreshDebounce;
    bool _refreshPending = false;
    int _loadGeneration = 0;
};

} // namespace vevuvi
