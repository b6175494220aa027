#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/ui/goal_widgets.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AppDropdownBase;
class GoalReferenceCubit;

// The goal choice of a filter: "همه هدف‌ها", "بدون هدف", then the goals by status and title.
// A goal id that is not among the goals shows as all goals.
class GoalFilterSelector final : public QWidget {
    Q_OBJECT

public:
    static inline const QString allGoalsKey = QStringLiteral("__all_goals__");
    static inline const QString withoutGoalKey = QStringLiteral("__without_goal__");

    GoalFilterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged, QString label,
                       QWidget *parent = nullptr, std::shared_ptr<GoalReferenceCubit> references = {});

    // The keys of the entries in order, and the selected one.
    const QStringList &keys() const noexcept { return _keys; }
    QString currentKey() const;
    AppDropdownBase *dropdown() const noexcept { return _dropdown; }
    // Chooses the entry with that key as the user would.
    void choose(const QString &key);

    // Active, draft, paused, completed, abandoned, archived; then by title.
    static QList<Goal> sortedGoals(QList<Goal> goals);

protected:
    bool event(QEvent *event) override;

private:
    void connectCubit();
    void rebuild(const QList<Goal> &goals);

    GoalFilterValue _value;
    std::function<void(GoalFilterValue)> _onChanged;
    QString _label;
    std::shared_ptr<GoalReferenceCubit> _references;
    QMetaObject::Connection _connection;
    QList<Goal> _goals;
    QStringList _keys;
    AppDropdownBase *_dropdown = nullptr;
};

} // namespace vevuvi
