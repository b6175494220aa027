#pragma once

#include "features/fitness/presentation/fitness_steps_bloc.h"
#include "features/fitness/ui/steps/step_period_chart.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;

namespace vevuvi {

class AppAnimatedDouble;
class AppButton;
class AppCard;
class AppSegmentedControl;
class AppText;
class AppTextField;
class ClockService;
class HourlyStepChart;
class StepTrendSummaryCard;

// This desktop build counts no steps itself: the page always shows the synced layout (steps come
// from the account's other devices), never the access card, the live-walk card or the
// unavailable panel.
inline constexpr bool fitnessStepsTrackingLayout = false;

// Two metrics side by side from 390 logical pixels, one above the other below.
class StepMetricPair final : public QWidget {
    Q_OBJECT

public:
    StepMetricPair(QWidget *first, QWidget *second, QWidget *parent = nullptr);
    bool isSideBySide() const noexcept { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *_layout;
    bool _sideBySide = true;
};

// The goal ring: today's steps inside, the share of the goal as the arc; both glide to new values.
class StepGoalRing final : public QWidget {
    Q_OBJECT

public:
    explicit StepGoalRing(QWidget *parent = nullptr);
    void setValues(double progress, qint64 steps);
    double progressTarget() const;
    // The count the ring shows now ("۱۲۰۰۰").
    QString countText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppAnimatedDouble *_progress;
    AppAnimatedDouble *_count;
};

// The goal sheet's content: the typed goal, its range check and the remove button when a goal is
// stored. It closes its surface with the goal, or −1 for "remove".
class StepGoalForm final : public QWidget {
    Q_OBJECT

public:
    explicit StepGoalForm(std::optional<int> stored, QWidget *parent = nullptr);
    // Closes with the typed goal when it is 100..100000; else shows the range error and stays.
    std::optional<int> submit();
    void removeGoal();
    AppTextField *field() const noexcept { return _field; }
    AppButton *saveButton() const noexcept { return _save; }
    // Null when no goal is stored.
    AppButton *removeButton() const noexcept { return _remove; }
    // What the form closed with when it has no surface (tests).
    const std::optional<int> &result() const noexcept { return _result; }

    // Persian, Arabic-Indic and Latin digits, "," and "٬" dropped, trimmed; none when no integer.
    static std::optional<int> parseGoal(const QString &text);

private:
    void close(int value);

    AppTextField *_field;
    AppButton *_save;
    AppButton *_remove = nullptr;
    std::optional<int> _result;
};

// Opens the goal sheet with the stored goal; completes with the new goal, −1 for "remove", none
// when dismissed.
QCoro::Task<std::optional<int>> showStepGoalSheet(QWidget *context, std::optional<int> stored);

// The steps page: today's steps against the personal goal, today hour by hour, the history by
// day, week, month or year and the trend, over a fresh steps machine of the route.
class FitnessStepsPage final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        // Opens the saved walks of the user.
        std::function<void(const QString &userId)> onOpenWalkHistory;
    };

    FitnessStepsPage(std::shared_ptr<FitnessStepsBloc> bloc, std::shared_ptr<ClockService> clock,
                     Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~FitnessStepsPage() override;

    StepHistoryPeriod period() const noexcept { return _period; }
    void setPeriod(StepHistoryPeriod period);
    void refresh();
    // Opens the goal sheet with the stored goal and sends what it closes with.
    void editGoal();

    // "۰۹–۱۰".
    static QString hourRange(int hour);

    bool isLoadingShown() const;
    QString goalLine() const;
    QString goalButtonLabel() const;
    QString busiestHourText() const;
    QString thisHourText() const;
    bool showsIncompleteNote() const;
    bool showsTrend() const;
    bool showsAccessCard() const { return fitnessStepsTrackingLayout; }
    bool showsLiveWalkCard() const { return fitnessStepsTrackingLayout; }
    bool showsUnavailablePanel() const { return fitnessStepsTrackingLayout; }
    bool walkHistoryTappable() const;
    StepGoalRing *ring() const noexcept { return _ring; }
    HourlyStepChart *hourlyChart() const noexcept { return _hourly; }
    StepPeriodChart *periodChart() const noexcept { return _periodChart; }
    StepMetricPair *metricPair() const noexcept { return _metrics; }
    AppSegmentedControl *periodControl() const noexcept { return _segments; }
    AppButton *goalButton() const noexcept { return _goalButton; }
    AppCard *walkHistoryCard() const noexcept { return _walkHistory; }
    int shownMessages() const noexcept { return _shownMessages; }

private:
    void render();
    void handleFeedback(const FitnessStepsState &state);
    QCoro::Task<> editGoalTask();

    std::shared_ptr<FitnessStepsBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    StepHistoryPeriod _period = StepHistoryPeriod::week;
    int _lastToken = 0;
    int _shownMessages = 0;
    bool _sheetOpen = false;

    QWidget *_loading;
    QWidget *_content;
    StepGoalRing *_ring;
    AppText *_goalLine;
    AppButton *_goalButton;
    AppCard *_walkHistory;
    HourlyStepChart *_hourly;
    AppText *_thisHour;
    AppText *_busiest;
    StepMetricPair *_metrics;
    QWidget *_incompleteNote;
    AppSegmentedControl *_segments;
    StepPeriodChart *_periodChart;
    QWidget *_trendHolder;
    StepTrendSummaryCard *_trend = nullptr;
};

} // namespace vevuvi
