/*
 * Turns navigation requests into calls on whichever navigator the shared key holds at that moment.
 * The entity helpers build a path and go through pushNamed(), while the other operations look up
 * the navigator themselves, so attaching or detaching a frame takes effect from the next call.
 * Without a navigator the task-returning operations give a finished task with an empty result, and
 * pop() does nothing.
 */
#include "core/shell_contracts/navigation_service.h"

#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/navigator.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/route_constants.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Being a coroutine, this yields a task that is already complete; its callers are plain functions
// that just return it.
QCoro::Task<std::any> noResult()
{
    co_return std::any{};
}

} // namespace

// The default for a navigator that doesn't override it; the empty result looks the same as a pop
// without a value.
QCoro::Task<std::any> Navigator::pushPage(std::function<QWidget *()> builder)
{
    (void)builder;
    co_return std::any{};
}

// A null key is replaced by a fresh one, so navigator() can dereference _navigatorKey unchecked.
NavigationService::NavigationService(std::shared_ptr<NavigatorKey> navigatorKey)
    : _navigatorKey(navigatorKey ? std::move(navigatorKey) : std::make_shared<NavigatorKey>())
{
}

Navigator *NavigationService::navigator() const noexcept
{
    return _navigatorKey->currentNavigator();
}

// The navigator's own task is handed back, so nothing here outlives the call.
QCoro::Task<std::any> NavigationService::pushNamed(QString path, std::any arguments)
{
    Navigator *current = navigator();
    if (!current)
        return noResult();
    return current->push(std::move(path), std::move(arguments));
}

QCoro::Task<std::any> NavigationService::pushPage(std::function<QWidget *()> builder)
{
    Navigator *current = navigator();
    if (!current)
        return noResult();
    return current->pushPage(std::move(builder));
}

QCoro::Task<std::any> NavigationService::openLink(QString path)
{
    Navigator *current = navigator();
    if (!current)
        return noResult();
    return current->openLink(std::move(path));
}

QCoro::Task<std::any> NavigationService::replaceNamed(QString path)
{
    Navigator *current = navigator();
    if (!current)
        return noResult();
    return current->replace(std::move(path));
}

QCoro::Task<std::any> NavigationService::resetTo()
{
    Navigator *current = navigator();
    if (!current)
        return noResult();
    return current->reset(RouteConstants::splash.toString());
}

void NavigationService::pop()
{
    Navigator *current = navigator();
    // Navigator::pop() relies on its caller having checked canPop(), so the check has to stay
    // ahead of it.
    if (current && current->canPop())
        current->pop(std::any{});
}

// Pass the raw id here and in the other entity helpers: AppRoutes encodes it, so "a/b" becomes the
// single segment "a%2Fb", and an id encoded beforehand would be encoded twice.
QCoro::Task<std::any> NavigationService::openTask(const QString &taskId)
{
    return pushNamed(AppRoutes::taskDetails(taskId));
}

QCoro::Task<std::any> NavigationService::editTask(const QString &taskId)
{
    return pushNamed(AppRoutes::taskEdit(taskId));
}

QCoro::Task<std::any> NavigationService::openHabit(const QString &habitId)
{
    return pushNamed(AppRoutes::habitDetails(habitId));
}

QCoro::Task<std::any> NavigationService::openGoal(const QString &goalId)
{
    return pushNamed(AppRoutes::goalDetails(goalId));
}

QCoro::Task<std::any> NavigationService::editGoal(const QString &goalId)
{
    return pushNamed(AppRoutes::goalEdit(goalId));
}

QCoro::Task<std::any> NavigationService::createTaskForGoal(const QString &goalId, std::optional<QString> milestoneId)
{
    // The goal travels in the std::any, not in the path; a receiver must cast to exactly
    // GoalLinkedEditorArguments. A nullopt milestone links the goal alone.
    return pushNamed(RouteConstants::taskCreate.toString(), GoalLinkedEditorArguments{goalId, std::move(milestoneId)});
}

QCoro::Task<std::any> NavigationService::createHabitForGoal(const QString &goalId, std::optional<QString> milestoneId)
{
    return pushNamed(RouteConstants::habitCreate.toString(), GoalLinkedEditorArguments{goalId, std::move(milestoneId)});
}

QCoro::Task<std::any> NavigationService::openNote(const QString &noteId)
{
    return pushNamed(AppRoutes::noteDetails(noteId));
}

QCoro::Task<std::any> NavigationService::openTrip(const QString &tripId)
{
    return pushNamed(AppRoutes::tripDetails(tripId));
}

QCoro::Task<std::any> NavigationService::editTrip(const QString &tripId)
{
    return pushNamed(AppRoutes::tripEdit(tripId));
}

} // namespace vevuvi
