/*
 * Offers a drop-down of two fixed entries followed by the goals and reports a choice as a filter
 * value. The goals come from a shared cubit, given to the constructor or looked up from the
 * widget's place in the tree; connectCubit subscribes to it and its state changes go through
 * rebuild. rebuild replaces the whole drop-down and keeps _keys in the same order as its items,
 * which lets choose turn a key into an index. _value outlives these rebuilds, so a selection
 * survives a reload of the goals.
 */
#include "features/goals/ui/widgets/goal_filter_selector.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/widgets/goal_scope.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

int statusRank(GoalStatus status)
{
    switch (status) {
    case GoalStatus::active:
        return 0;
    case GoalStatus::draft:
        return 1;
    case GoalStatus::paused:
        return 2;
    case GoalStatus::completed:
        return 3;
    case GoalStatus::abandoned:
        return 4;
    case GoalStatus::archived:
        return 5;
    }
    // Reached by a value outside the listed ones, which then sorts last.
    return 6;
}

// Order counts as well as content. Titles are compared on top of ==, so a renamed goal is noticed
// whatever == takes into account.
bool sameGoals(const QList<Goal> &a, const QList<Goal> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]) || a[i].title() != b[i].title())
            return false;
    }
    return true;
}

} // namespace

GoalFilterSelector::GoalFilterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged,
                                       QString label, QWidget *parent, std::shared_ptr<GoalReferenceCubit> references)
    : QWidget(parent),
      _value(std::move(value)),
      _onChanged(std::move(onChanged)),
      _label(std::move(label)),
      _references(std::move(references))
{
    setObjectName(u"goal-filter-selector"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Runs with no goals first, so that a drop-down with the fixed entries exists even before a
    // cubit is found.
    rebuild({});
    connectCubit();
    // The parent chain may not be complete during construction, so the lookup is tried again once
    // control returns to the event loop; a change of parent tries it too.
    if (!_connection)
        QTimer::singleShot(0, this, [this] { connectCubit(); });
}

QList<Goal> GoalFilterSelector::sortedGoals(QList<Goal> goals)
{
    // Stable, so goals with equal status and title keep the order they came in. Rank decides
    // before title: an active "B" comes before a draft "A".
    std::stable_sort(goals.begin(), goals.end(), [](const Goal &a, const Goal &b) {
        const int ra = statusRank(a.status());
        const int rb = statusRank(b.status());
        if (ra != rb)
            return ra < rb;
        return a.title() < b.title();
    });
    return goals;
}

QString GoalFilterSelector::currentKey() const
{
    if (_value.withoutGoal)
        return withoutGoalKey;
    // An id missing from _keys stays in _value, so a goal that arrives with a later load is
    // selected then.
    if (_value.goalId && _keys.contains(*_value.goalId))
        return *_value.goalId;
    return allGoalsKey;
}

void GoalFilterSelector::choose(const QString &key)
{
    const qsizetype index = _keys.indexOf(key);
    if (index < 0)
        return;
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
    // signal is sent by hand.
    _dropdown->comboBox()->setCurrentIndex(int(index));
    Q_EMIT _dropdown->comboBox()->activated(int(index));
}

void GoalFilterSelector::connectCubit()
{
    if (!_references)
        _references = GoalScope::referencesOf(this);
    // An existing connection ends the call here, so repeated attempts do not subscribe twice.
    if (!_references || _connection)
        return;
    _connection =
        connect(_references.get(), &StateMachineBase::changed, this, [this] { rebuild(_references->state().goals); });
    rebuild(_references->state().goals);
}

void GoalFilterSelector::rebuild(const QList<Goal> &goals)
{
    if (_dropdown && sameGoals(goals, _goals))
        return;
    _goals = goals;
    const QList<Goal> sorted = sortedGoals(goals);
    // Filled before the drop-down is made, because currentKey looks the selected goal up in _keys.
    _keys = QStringList{allGoalsKey, withoutGoalKey};
    QHash<QString, QString> titles{{allGoalsKey, u"همه هدف‌ها"_s}, {withoutGoalKey, u"بدون هدف"_s}};
    for (const Goal &goal : sorted) {
        _keys.append(goal.id());
        titles.insert(goal.id(), goal.title());
    }
    delete _dropdown;
    std::vector<QString> items(_keys.begin(), _keys.end());
    auto *dropdown = new AppDropdown<QString>(
        items, [titles](const QString &key) { return titles.value(key); }, currentKey(),
        [this](const QString &key) {
            if (key == withoutGoalKey)
                _value = GoalFilterValue{std::nullopt, true};
            else if (key == allGoalsKey || key.isEmpty())
                _value = GoalFilterValue{};
            else
                _value = GoalFilterValue{key, false};
            if (_onChanged)
                _onChanged(_value);
        },
        this);
    dropdown->setLabel(_label);
    dropdown->setPrefixIcon(u"flag_outlined"_s);
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const Goal &goal = sorted[i];
        // The fixed entries take items 0 and 1, so the goal at sorted index 0 is item 2.
        dropdown->comboBox()->setItemIcon(
            int(i + 2), AppIcons::icon(PersistedMaterialIcon::resolve(goal.iconCodePoint()).iconName(),
                                       QColor::fromRgba(quint32(goal.colorValue())), 18));
    }
    _dropdown = dropdown;
    layout()->addWidget(_dropdown);
}

bool GoalFilterSelector::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        connectCubit();
    return QWidget::event(event);
}

} // namespace vevuvi
