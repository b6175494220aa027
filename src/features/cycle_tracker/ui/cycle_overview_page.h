#pragma once

#include "core/datetime/date_calendar_system.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCard;
class AppGuideScope;
class AppText;
class CycleObservedStatusText;
class CycleQuickActionsCard;
class CycleRing;
class CycleWeekStrip;

// What the overview shows of a state, worked out anew on every change.
struct CycleOverviewView {
    CycleSettings settings{QStringLiteral("local-user")};
    CycleTrackingMode mode = CycleTrackingMode::cycleTracking;
    DateTime selectedDate;
    DateTime today;
    DateCalendarSystem calendar = DateCalendarSystem::persian;
    ObservedCycleStatus observed;
    bool isToday = true;
    bool isFuture = false;
    // A pill plan is active on the selected day.
    bool hormonal = false;
    // An ongoing period of the day's bleeding context.
    bool ongoingPeriod = false;
    bool pregnancy = false;
    bool busy = false;

    static CycleOverviewView of(const CycleTrackingState &state, const DateTime &now);
};

// The today section under its section bar: the selected day in the recorded cycle, its
// quick actions, the summary of its log, the week around it and the partner entries. It keeps
// nothing: each state of the machine lays it out again. The floating log button lives on the
// host page, in its end corner.
class CycleOverviewPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::shared_ptr<CycleTrackingMachine> machine;
        CycleSelectSection select;
        // Each opener is given the state it opens on; a button whose opener is absent is off.
        std::function<void(const CycleTrackingState &)> openQuickLog;
        std::function<void(const CycleTrackingState &)> openPastPeriod;
        std::function<void(const CycleTrackingState &)> openPredictionSettings;
        std::function<void(const CycleTrackingState &)> openPillSetup;
        std::function<void()> openFullLog;
        std::function<void(const QString &userId)> openPartnerSharing;
        std::function<void(const QString &userId)> openPartnerSupport;
        // The clock's time, for a state without dates.
        std::function<DateTime()> now;
        // The guide's anchors on the quick actions and the day's summary register here.
        AppGuideScope *guideScope = nullptr;
    };

    static const QString observedPeriodLine;
    static const QString calendarOnlyLine;
    static const QString fullLogLabel;

    CycleOverviewPage(Inputs inputs, QWidget *floatingHost, QWidget *parent = nullptr);
    ~CycleOverviewPage() override;

    const CycleOverviewView &view() const noexcept { return _view; }
    // Null in pregnancy.
    AppButton *floatingButton() const;
    // Null while the ring card is not shown.
    CycleRing *ring() const noexcept { return _ringCard ? _ring : nullptr; }
    CycleObservedStatusText *observedStatus() const noexcept { return _ringCard ? _status : nullptr; }
    CycleWeekStrip *weekStrip() const noexcept { return _strip; }
    CycleQuickActionsCard *quickActions() const noexcept { return _actions; }
    AppButton *fullLogButton() const noexcept { return _fullLog; }
    // What the current state laid out.
    QWidget *body() const noexcept { return _body; }
    // The object names of the shown cards, top to bottom.
    QStringList shownItems() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void add(QWidget *item);
    // The item under the guide anchor, when a guide scope is given.
    QWidget *anchored(const QString &anchorId, QWidget *item) const;
    void placeFloatingButton();
    void buildRingCard();
    void updateFloatingButton(const CycleTrackingState &state);

    Inputs _in;
    QPointer<QWidget> _host;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    CycleOverviewView _view;
    QPointer<AppButton> _fab;
    QPointer<AppCard> _ringCard;
    CycleRing *_ring = nullptr;
    CycleObservedStatusText *_status = nullptr;
    AppText *_explanation = nullptr;
    CycleWeekStrip *_strip = nullptr;
    CycleQuickActionsCard *_actions = nullptr;
    AppButton *_fullLog = nullptr;
};

} // namespace vevuvi
