#pragma once

#include "features/goals/presentation/details/goal_details_values.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

namespace vevuvi {

// The goal menu of the details page's app bar.
class GoalDetailsMenu {
public:
    GoalDetailsMenu() = delete;

    static QString labelOf(goal_details::GoalMenuAction action);
    static QString iconOf(goal_details::GoalMenuAction action);
    // The rows for the status, each entry 48 high with its icon at 20 and a gap of 10; the
    // delete entry in the theme's error colour. A choice goes to `onChoose`.
    static QMenu *build(std::optional<GoalStatus> status, std::function<void(goal_details::GoalMenuAction)> onChoose,
                        QWidget *parent);
    // The labels of a built menu's entries, in order ("—" for a divider).
    static QStringList labels(const QMenu *menu);
    // The colour an entry's label is drawn in.
    static QColor labelColor(const QMenu *menu, goal_details::GoalMenuAction action);
    // Chooses an entry of a built menu as a click would.
    static void choose(QMenu *menu, goal_details::GoalMenuAction action);
};

} // namespace vevuvi
