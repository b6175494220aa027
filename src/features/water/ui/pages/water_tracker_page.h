#pragma once

#include "features/water/presentation/water_bloc_port.h"
#include "features/water_weight/ui/body_records_frame.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppGuideScope;
class AppIconButton;
class ClockService;
class DailyHydrationTip;
class HydrationHero;
class HydrationStatisticsCard;
class WaterGlassesStrip;
class WaterQuickAddPanel;
class WaterRecentHistoryCard;

enum class WaterReminderChoice { notification, alarm };

struct WaterTrackerCallbacks {
    // Opens the alarm editor with the water reminder's prefill; completes when it is popped.
    std::function<QCoro::Task<void>()> openAlarmEditor;
    // The guided tour's scope of the anchors (none outside the main shell).
    AppGuideScope *guideScope = nullptr;
};

// "/life/water": the day's water at a glance, one-tap adds, the goal, the one-tap amounts and
// the reminders, the trend card, the newest three intakes, the day's tip and the history. It
// reads the scope's water machine and sends it events; it never creates or closes it.
class WaterTrackerPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = WaterTrackerCallbacks;

    WaterTrackerPage(std::shared_ptr<WaterBlocPort> water, std::shared_ptr<ClockService> clock,
                     Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~WaterTrackerPage() override;

    enum class Body { loading, failure, content };
    Body body() const;

    AppIconButton *reminderButton() const noexcept { return _reminder; }
    AppIconButton *goalButton() const noexcept { return _goal; }
    HydrationHero *hero() const noexcept { return _hero; }
    WaterGlassesStrip *glassesStrip() const noexcept { return _strip; }
    WaterQuickAddPanel *quickAddPanel() const noexcept { return _quickAdd; }
    HydrationStatisticsCard *statisticsCard() const noexcept { return _statistics; }
    WaterRecentHistoryCard *recentHistory() const noexcept { return _recent; }
    DailyHydrationTip *dailyTip() const noexcept { return _tip; }
    // Whether the two groups stand side by side (1024 wide or more).
    bool isSideBySide() const noexcept { return _twoGroups.isSideBySide(); }

    // The page's actions, as its controls run them.
    void addWater(double amountMl);
    QCoro::Task<void> addCustomAmount();
    QCoro::Task<void> editQuickAddAmounts();
    QCoro::Task<void> editDailyGoal();
    QCoro::Task<void> editReminder();
    QCoro::Task<void> openReminderOptions();
    QCoro::Task<void> openHistory();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    void render(const WaterMachineState &state);
    void feedback(const WaterMachineState &state);
    void arrangeGroups(int width);
    void sendSettings(HydrationSettings settings);

    std::shared_ptr<WaterBlocPort> _water;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    std::optional<QString> _lastMessage;
    // The list last shown, kept so that its storage cannot be freed and reused by a new list.
    std::optional<QList<WaterIntake>> _historyShown;
    double _goalShown = -1;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_failure = nullptr;
    QWidget *_content = nullptr;
    QWidget *_groupOne = nullptr;
    QWidget *_groupTwo = nullptr;
    body_records_frame::TwoGroups _twoGroups;
    AppIconButton *_reminder;
    AppIconButton *_goal;
    HydrationHero *_hero = nullptr;
    WaterGlassesStrip *_strip = nullptr;
    WaterQuickAddPanel *_quickAdd = nullptr;
    HydrationStatisticsCard *_statistics = nullptr;
    WaterRecentHistoryCard *_recent = nullptr;
    DailyHydrationTip *_tip = nullptr;
};

} // namespace vevuvi
