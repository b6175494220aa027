#pragma once

#include "features/wellness/domain/wellness_feature_availability.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppGuideScope;
class AppPullToRefresh;
class ClockService;
class TimerSource;
class WellnessOverviewCubit;

// The wellness overview of the last 7 or 30 days: the summary card and the period choice, the
// goals, each domain's figures, the day-by-day coverage, the insights and the links to the
// health features. A view over the cubit's state; the router makes, starts and closes the cubit.
class WellnessOverviewPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        WellnessFeatureAvailability availability;
        std::function<void()> onNutrition;
        std::function<void()> onWater;
        std::function<void()> onWeight;
        std::function<void()> onActivity;
        std::function<void()> onSleepEnergy;
        std::function<void()> onNightlyReview;
        std::function<void()> onCycle;
        AppGuideScope *guideScope = nullptr;
        // The system clock when null; tells when the shown period has ended.
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<TimerSource> timers;
    };

    WellnessOverviewPage(Inputs inputs, std::shared_ptr<WellnessOverviewCubit> cubit, QWidget *parent = nullptr);
    ~WellnessOverviewPage() override;

    QScrollArea *scrollArea() const noexcept { return _scroll; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void start();

    Inputs _inputs;
    std::shared_ptr<WellnessOverviewCubit> _cubit;
    QScrollArea *_scroll = nullptr;
    AppPullToRefresh *_pull = nullptr;
    QVBoxLayout *_column = nullptr;
    QPointer<QWidget> _body;
    // The domain count of each day (by its microseconds) the coverage map showed last.
    QHash<qint64, int> _coverageShown;
    // Bodies replaced by a newer state, waiting for their deletion.
    QList<QPointer<QWidget>> _retired;
};

} // namespace vevuvi
