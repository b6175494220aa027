#pragma once

#include "features/partner/domain/partner_space.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppPullToRefresh;
class ClockService;
class PartnerDashboardCubit;
class TimerSource;

namespace partner_ui {
class SnapshotGrid;
}

// The body of the partner page while the space is active: the hero with both pictures, four
// counts and the cards of the shared tasks, progress, upcoming events, the partner's tasks and
// the latest shared items. It only reads the dashboard machine and calls its load.
class PartnerDashboardView final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onOpenCalendar;
        std::function<void()> onOpenSharedTasks;
        std::function<void()> onOpenGrowth;
        std::function<void()> onOpenPartnerTasks;
        std::function<void()> onOpenReceived;
        std::function<void()> onCreateSharedTask;
    };

    PartnerDashboardView(PartnerSpace space, Actions actions, std::shared_ptr<PartnerDashboardCubit> cubit,
                         std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers = {},
                         QWidget *parent = nullptr);
    ~PartnerDashboardView() override;

    void setSpace(PartnerSpace space);
    // Card columns for a width: 1 below 1024, 2 from 1024, 3 from 1440.
    static int columnsFor(double width);
    int columns() const noexcept { return _columns; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    // Shows `body` (the spinner or the failure) in place of the hero, the counts and the cards.
    void showState(QWidget *body);
    QWidget *failureCard();

    PartnerSpace _space;
    Actions _actions;
    std::shared_ptr<PartnerDashboardCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    QScrollArea *_scroll = nullptr;
    AppPullToRefresh *_pull = nullptr;
    QVBoxLayout *_column = nullptr;
    partner_ui::SnapshotGrid *_grid = nullptr;
    QPointer<QWidget> _hero;
    QPointer<QWidget> _cards;
    QPointer<QWidget> _state;
    QList<QPointer<QWidget>> _retired;
    int _columns = 0;
};

} // namespace vevuvi
