#pragma once

#include "core/shared/state_machine.h"
#include "core/shared/watch_handle.h"
#include "features/dashboard/domain/entities/dashboard_changes.h"
#include "features/dashboard/presentation/dashboard_state.h"

#include <memory>

namespace vevuvi {

class ApplyDashboardChanges;
class ClockService;
class GetDailyDashboard;
class RefreshDashboard;
class Timer;
class TimerSource;
class WatchDashboardChanges;

// Loads the day's dashboard; 140 ms after the last change of the goals, tasks, habits or
// completions it applies the changed records to the day it holds, silently (or loads the day
// again when no apply step is given or too much changed at once). Loads overlap; only the
// newest one shows its result. One apply runs at a time; changes meanwhile wait for the next.
class DashboardBloc final : public Bloc<DashboardState, DashboardEvent> {
    Q_OBJECT

public:
    using Event = DashboardEvent;

    static constexpr Duration changeDelay = std::chrono::milliseconds(140);

    struct Dependencies {
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<GetDailyDashboard> getDashboard;
        std::shared_ptr<RefreshDashboard> refresh;
        std::shared_ptr<WatchDashboardChanges> changes;
        std::shared_ptr<TimerSource> timers;
        // Without it a change loads the day again.
        std::shared_ptr<ApplyDashboardChanges> apply;
    };

    explicit DashboardBloc(Dependencies dependencies);
    ~DashboardBloc() override;

protected:
    QCoro::Task<> onEvent(DashboardEvent event) override;
    void onClose() override;

private:
    void watchChanges();
    void scheduleChangeRefresh();
    QCoro::Task<> load(DateTime date, QString userId, bool refresh, bool silent);
    QCoro::Task<> loadDay(DateTime date, QString userId, bool refresh, bool silent);
    QCoro::Task<> applyPending(QString userId);
    DateTime selectedOrNow() const;

    Dependencies _d;
    WatchHandle _changes;
    std::unique_ptr<Timer> _changeTimer;
    quint64 _generation = 0;
    // The records changed since the last load began, not yet applied.
    DashboardChanges _pending;
    bool _applying = false;
    // The newest load has not ended yet.
    bool _loadRunning = false;
    // The user of the last load, for the change refresh.
    QString _userId = QStringLiteral("local-user");
};

} // namespace vevuvi
