/*
 * Hangs shared goal machines on a widget through a hidden child object and finds them again from
 * the widgets below it. A lookup climbs the parents to the nearest holder and falls back to the
 * page scope when that holder is missing or lacks the wanted machine.
 */
#include "features/goals/ui/widgets/goal_scope.h"

#include "core/shell_contracts/route_wiring.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_reference_cubit.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Owned by its widget as a QObject child, so its shares of the machines are released when the
// widget is destroyed. It has no Q_OBJECT, hence the dynamic_cast in the lookups.
class GoalScopeHolder final : public QObject {
public:
    explicit GoalScopeHolder(QObject *parent) : QObject(parent) { setObjectName(u"goal-scope"_s); }
    std::shared_ptr<GoalReferenceCubit> references;
    std::shared_ptr<GoalBloc> goals;
};

// The nearest holder ends the climb even if one of its pointers is empty; holders further up are
// not asked. A null widget gives nullptr.
const GoalScopeHolder *holderOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        for (QObject *child : w->children()) {
            if (auto *holder = dynamic_cast<GoalScopeHolder *>(child))
                return holder;
        }
    }
    return nullptr;
}

} // namespace

void GoalScope::attach(QWidget *widget, std::shared_ptr<GoalReferenceCubit> references, std::shared_ptr<GoalBloc> goals)
{
    GoalScopeHolder *holder = nullptr;
    for (QObject *child : widget->children()) {
        if ((holder = dynamic_cast<GoalScopeHolder *>(child)))
            break;
    }
    // A second attach() reuses the holder, since holderOf() stops at the first one and would go on
    // returning the old machines. Both pointers are replaced, so leaving out `goals` clears an
    // earlier one.
    if (!holder)
        holder = new GoalScopeHolder(widget);
    holder->references = std::move(references);
    holder->goals = std::move(goals);
}

std::shared_ptr<GoalReferenceCubit> GoalScope::referencesOf(const QWidget *widget)
{
    if (const GoalScopeHolder *holder = holderOf(widget); holder && holder->references)
        return holder->references;
    const std::shared_ptr<PageScope> scope = pageScopeOf(widget);
    return scope ? scope->get<GoalReferenceCubit>() : nullptr;
}

std::shared_ptr<GoalBloc> GoalScope::goalsOf(const QWidget *widget)
{
    if (const GoalScopeHolder *holder = holderOf(widget); holder && holder->goals)
        return holder->goals;
    const std::shared_ptr<PageScope> scope = pageScopeOf(widget);
    return scope ? scope->get<GoalBloc>() : nullptr;
}

} // namespace vevuvi
