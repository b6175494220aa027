#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppText;

// The goal's route status, its result, adherence and expected lines, and its fact chips.
class GoalProgressIndicator final : public QWidget {
    Q_OBJECT

public:
    GoalProgressIndicator(Goal goal, GoalProgress progress, std::function<void()> onHelp, QWidget *parent = nullptr);

    QString statusLabel() const { return _statusLabel; }
    // The lines' captions, in order (empty where a line has none).
    const QStringList &captions() const noexcept { return _captions; }
    // The fact chips' texts, in order.
    const QStringList &chips() const noexcept { return _chips; }
    // The chips' icons, in order.
    const QStringList &chipIcons() const noexcept { return _chipIcons; }

    static QString routeLabel(GoalRouteStatus status);

private:
    QString _statusLabel;
    QStringList _captions;
    QStringList _chips;
    QStringList _chipIcons;
};

// "آخرین ثبت‌های پیشرفت": the goal's newest entries, at most `count`; nothing without any.
class GoalProgressHistory final : public QWidget {
    Q_OBJECT

public:
    GoalProgressHistory(Goal goal, int count = 5, QWidget *parent = nullptr);

    // Each shown entry's summary line, newest first.
    const QStringList &summaries() const noexcept { return _summaries; }

    static QString summaryOf(const Goal &goal, const GoalProgressEntry &entry);

private:
    QStringList _summaries;
};

} // namespace vevuvi
