#pragma once

#include "features/water_weight/ui/body_records_frame.h"
#include "features/water_weight/ui/weight_trend_chart.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace vevuvi {

class AnimatedWeightHero;
class AppButton;
class AppGuideScope;
class AppIconButton;
class AppText;
class BmiGaugeCard;
class BusyFade;
class ClockService;
class WeightRecentHistoryCard;
class WeightStatisticsCard;
class WeightSummaryStrip;

// The full-width "ثبت وزن جدید"; while a save runs a ring stands in for its label, it fades to
// 72 % and takes no press.
class WeightAddButton final : public QWidget {
    Q_OBJECT

public:
    explicit WeightAddButton(std::function<void()> onPress, QWidget *parent = nullptr);
    void setSaving(bool saving);
    bool isSaving() const noexcept { return _saving; }
    // What a press does (the surface's tap).
    void press();
    AppButton *button() const noexcept { return _button; }
    // Dims the button to 72 % while saving.
    BusyFade *fade() const noexcept { return _fade; }

private:
    std::function<void()> _onPress;
    bool _saving = false;
    AppButton *_button;
    BusyFade *_fade;
};

struct WeightTrackerCallbacks {
    // The guided tour's scope of the anchors (none outside the main shell).
    AppGuideScope *guideScope = nullptr;
};

// "/life/weight": the latest weight and its change with the trend chart, the starting and
// lowest weight and the goal range, the add button, the statistics, the body-mass gauge and
// the newest three entries, leading to the history and the goal and reminder sheets. It reads
// the scope's weight machine and sends it events; it never creates or closes it.
class WeightTrackerPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = WeightTrackerCallbacks;

    WeightTrackerPage(std::shared_ptr<WeightBlocPort> weight, std::shared_ptr<ClockService> clock,
                      Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~WeightTrackerPage() override;

    enum class Body { loading, failure, content };
    Body body() const;

    AppIconButton *reminderButton() const noexcept { return _reminder; }
    AppIconButton *settingsButton() const noexcept { return _settings; }
    AnimatedWeightHero *hero() const noexcept { return _hero; }
    WeightSummaryStrip *summaryStrip() const noexcept { return _strip; }
    WeightAddButton *addButton() const noexcept { return _add; }
    WeightStatisticsCard *statisticsCard() const noexcept { return _statistics; }
    BmiGaugeCard *bmiCard() const noexcept { return _bmi; }
    WeightRecentHistoryCard *recentHistory() const noexcept { return _recent; }
    // Shown only while there is no entry.
    QWidget *firstEntryHint() const noexcept { return _hint; }
    WeightTrendRange range() const noexcept { return _range; }
    // Whether the two columns stand side by side (1024 wide or more).
    bool isSideBySide() const noexcept { return _twoGroups.isSideBySide(); }

    // The page's actions, as its controls run them.
    QCoro::Task<void> addWeight();
    QCoro::Task<void> editWeightSettings();
    QCoro::Task<void> editWeightReminder();
    QCoro::Task<void> openHistory();
    void selectRange(WeightTrendRange range);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    void render(const WeightMachineState &state);
    void feedback(const WeightMachineState &state);
    void arrangeColumns(int width);
    void sendSettings(WeightSettings settings);

    std::shared_ptr<WeightBlocPort> _weight;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    WeightTrendRange _range = WeightTrendRange::sevenDays;
    std::optional<QString> _lastMessage;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_failure = nullptr;
    QWidget *_content = nullptr;
    QWidget *_main = nullptr;
    QWidget *_side = nullptr;
    body_records_frame::TwoGroups _twoGroups;
    AppIconButton *_reminder;
    AppIconButton *_settings;
    AnimatedWeightHero *_hero = nullptr;
    WeightSummaryStrip *_strip = nullptr;
    WeightAddButton *_add = nullptr;
    WeightStatisticsCard *_statistics = nullptr;
    BmiGaugeCard *_bmi = nullptr;
    WeightRecentHistoryCard *_recent = nullptr;
    QWidget *_hint = nullptr;
    QWidget *_hintGap = nullptr;
};

} // namespace vevuvi
