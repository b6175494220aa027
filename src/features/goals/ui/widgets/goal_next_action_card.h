#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/usecases/get_goal_connections.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppText;

// The one task or habit to do next, with buttons to act on it; or, without one, why not and a
// way to add something.
class GoalNextActionCard final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(const QString &)> onOpenTask;
        std::function<void(const QString &)> onOpenHabit;
        std::function<void(const QString &)> onCompleteTask;
        std::function<void(const QString &)> onHabitDoneToday;
        std::function<void(const QString &)> onStartFocus;
        std::function<void()> onAdd;
    };

    GoalNextActionCard(GoalConnections connections, Callbacks callbacks, DateTime now, QWidget *parent = nullptr);

    // "امروز، ۱۰:۳۰", "فردا", or the compact date; no clock part at midnight.
    static QString scheduleLabel(const DateTime &at, const DateTime &now);

    QString titleText() const { return _title; }
    QString subtitleText() const { return _subtitle; }
    // The buttons' labels, in order.
    const QStringList &buttons() const noexcept { return _buttons; }
    // Presses the button with that label.
    void press(const QString &label);

private:
    QStringList _buttons;
    QList<std::function<void()>> _actions;
    QString _title;
    QString _subtitle;
};

} // namespace vevuvi
