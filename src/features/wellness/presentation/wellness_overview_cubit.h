#pragma once

#include "core/shared/state_machine.h"
#include "core/shared/watch_handle.h"
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_summaries.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class Timer;
class TimerSource;
class WellnessTrendCoordinator;

enum class WellnessOverviewStatus { initial, loading, ready, failure };

enum class WellnessOverviewPeriod { sevenDays, thirtyDays };

// The period's length in days.
constexpr int wellnessPeriodDays(WellnessOverviewPeriod period)
{
    return period == WellnessOverviewPeriod::sevenDays ? 7 : 30;
}

// What a copy of the overview state replaces.
struct WellnessOverviewChanges {
    std::optional<WellnessPeriodSummary> summary;
    std::optional<WellnessGoalOverview> goals;
    std::optional<QList<WellnessInsight>> insights;
    std::optional<QString> errorMessage;
    bool clearError = false;
};

struct WellnessOverviewState {
    WellnessOverviewStatus status = WellnessOverviewStatus::initial;
    WellnessOverviewPeriod period = WellnessOverviewPeriod::sevenDays;
    // The last summary accepted for this period.
    std::optional<WellnessPeriodSummary> summary;
    // The last goals loaded, whatever the period.
    std::optional<WellnessGoalOverview> goals;
    QList<WellnessInsight> insights;
    std::optional<QString> errorMessage;

    // The period stays; summary, goals and insights keep their content unless given; the error
    // message is the one given (none when not given or with clearError).
    WellnessOverviewState copyWith(WellnessOverviewStatus nextStatus, WellnessOverviewChanges changes = {}) const;
};

// The wellness overview: the live summary of the last 7 or 30 days with the current goals and
// the insights. A newer request makes every pending step of an older one stale. The period
// starts again at each local midnight, so the range always ends today.
class WellnessOverviewCubit : public Cubit<WellnessOverviewState> {
    Q_OBJECT

public:
    static constexpr char16_t failureMessage[] = u"دریافت نمای سلامت انجام نشد. دوباره تلاش کن.";

    struct Dependencies {
        std::shared_ptr<WellnessTrendCoordinator> trend;
        std::shared_ptr<WellnessGoalOverviewCoordinator> goals;
        std::shared_ptr<const WellnessInsightEngine> insights;
        // The system clock and Qt timers when null.
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<TimerSource> timers;
    };

    explicit WellnessOverviewCubit(Dependencies dependencies);
    ~WellnessOverviewCubit() override;

    // selectPeriod with the current period; also the reload.
    void start();
    // Switches to the period and (re)starts its live summary.
    void selectPeriod(WellnessOverviewPeriod period);

protected:
    void onClose() override;

private:
    static QCoro::Task<void> acceptSummary(QPointer<WellnessOverviewCubit> self, WellnessPeriodSummary summary,
                                           int request, int serial);
    bool isCurrent(int request) const { return !isClosed() && request == _request; }
    void armMidnight();

    Dependencies _deps;
    WatchHandle _watch;
    std::unique_ptr<Timer> _midnight;
    int _request = 0;
    // Summaries of one request in arrival order; a slower goal read never lets an older one win.
    int _summarySerial = 0;
    int _acceptedSerial = 0;
};

} // namespace vevuvi
