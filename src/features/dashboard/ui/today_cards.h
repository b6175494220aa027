#pragma once

#include "core/datetime/date_time.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/focus_timer/domain/focus_session.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace vevuvi {

class AppButton;
class AppCard;
class AppIconButton;
class AppText;
class FocusBloc;
struct TimerState;

// "MM:SS" below an hour, else "HH:MM:SS"; at least two digits each.
QString focusCardClockText(Duration remaining);
// The phase as the card names it.
QString focusPhaseLabel(FocusTimerPhase phase);
// "7 ساعت و 30 دقیقه", or "8 ساعت" for whole hours.
QString formatSleepMinutes(int minutes);
// The texts of a recorded check-in, in order: the title, the sleep (when recorded), the scores.
QStringList morningCheckInItems(const MorningCheckIn &checkIn);

// A progress circle over a value of 0 … 1, with an icon in its centre.
class FocusProgressRing final : public QWidget {
    Q_OBJECT

public:
    explicit FocusProgressRing(QWidget *parent = nullptr);
    void setValue(double value);
    double value() const noexcept { return _target; }
    void setIconName(const QString &name);
    const QString &iconName() const noexcept { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _target = 0;
    double _shown = 0;
    QString _icon;
    QVariantAnimation *_animation;
};

// Controls the running focus session from the today page: phase, round, time left and ring,
// pause and resume, abandoning a paused session after a confirmation, and opening the timer.
class FocusQuickStartCard final : public QWidget {
    Q_OBJECT

public:
    FocusQuickStartCard(std::shared_ptr<FocusBloc> bloc, std::function<void()> onOpenFocusTimer,
                        QWidget *parent = nullptr);
    ~FocusQuickStartCard() override;

    bool isIdle() const noexcept { return _idle; }
    AppText *titleText() const noexcept { return _title; }
    AppText *roundText() const noexcept { return _round; }
    AppText *clockText() const noexcept { return _clock; }
    FocusProgressRing *ring() const noexcept { return _ring; }
    AppButton *toggleButton() const noexcept { return _toggle; }
    // Null unless the session is paused.
    AppButton *abandonButton() const noexcept { return _abandon; }
    AppIconButton *openButton() const noexcept { return _open; }

    QCoro::Task<void> confirmAbandon();

private:
    void render();
    void buildIdle();
    void buildRunning(const FocusSession &session, const TimerState &timer);

    std::shared_ptr<FocusBloc> _bloc;
    std::function<void()> _onOpenFocusTimer;
    std::optional<FocusSession> _shownSession;
    std::optional<std::tuple<int, Duration, Duration, bool>> _shownTimer;
    bool _rendered = false;
    bool _idle = true;
    QWidget *_content = nullptr;
    AppText *_title = nullptr;
    AppText *_round = nullptr;
    AppText *_clock = nullptr;
    FocusProgressRing *_ring = nullptr;
    AppButton *_toggle = nullptr;
    AppButton *_abandon = nullptr;
    AppIconButton *_open = nullptr;
};

// Invites the morning check-in, or shows the recorded one with an edit action.
class MorningCheckInCard final : public QWidget {
    Q_OBJECT

public:
    MorningCheckInCard(std::optional<MorningCheckIn> checkIn, std::function<void()> onOpenCheckIn,
                       QWidget *parent = nullptr);

    bool hasCheckIn() const noexcept { return _checkIn.has_value(); }
    AppCard *card() const noexcept { return _card; }
    AppButton *actionButton() const noexcept { return _action; }
    // The texts shown, in order.
    QStringList texts() const;

private:
    std::optional<MorningCheckIn> _checkIn;
    AppCard *_card;
    AppButton *_action;
    QList<AppText *> _texts;
    QStringList _items;
};

} // namespace vevuvi
