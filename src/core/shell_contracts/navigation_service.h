#pragma once

#include <QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class Navigator;
class NavigatorKey;

// Moves between screens by the paths of the route table, for code outside the view tree.
// It reaches the navigator through the global navigator key. Every operation but pop()
// completes when the pushed route is popped, with its result; with no navigator attached
// it completes at once with no result and nothing is remembered.
class NavigationService {
public:
    explicit NavigationService(std::shared_ptr<NavigatorKey> navigatorKey = {});

    // The key the application frame attaches its navigator to.
    const std::shared_ptr<NavigatorKey> &navigatorKey() const noexcept { return _navigatorKey; }

    QCoro::Task<std::any> pushNamed(QString path, std::any arguments = {});
    // Pushes the page `builder` makes, a page without a route (see Navigator::pushPage).
    QCoro::Task<std::any> pushPage(std::function<QWidget *()> builder);
    // Replaces the top route; the replaced route completes with no result.
    QCoro::Task<std::any> replaceNamed(QString path);
    // Clears the stack down to the root path "/".
    QCoro::Task<std::any> resetTo();
    // Pops the top route with no result; nothing when the navigator cannot pop.
    void pop();
    // Opens the path of a link from outside the pages: a main destination is selected in the
    // shell rather than pushed as a page of its own.
    QCoro::Task<std::any> openLink(QString path);

    QCoro::Task<std::any> openTask(const QString &taskId);
    QCoro::Task<std::any> editTask(const QString &taskId);
    QCoro::Task<std::any> openHabit(const QString &habitId);
    QCoro::Task<std::any> openGoal(const QString &goalId);
    QCoro::Task<std::any> editGoal(const QString &goalId);
    // "/tasks/new" and "/habits/new" with a GoalLinkedEditorArguments.
    QCoro::Task<std::any> createTaskForGoal(const QString &goalId, std::optional<QString> milestoneId = std::nullopt);
    QCoro::Task<std::any> createHabitForGoal(const QString &goalId, std::optional<QString> milestoneId = std::nullopt);
    QCoro::Task<std::any> openNote(const QString &noteId);
    QCoro::Task<std::any> openTrip(const QString &tripId);
    QCoro::Task<std::any> editTrip(const QString &tripId);

private:
    Navigator *navigator() const noexcept;

    std::shared_ptr<NavigatorKey> _navigatorKey;
};

} // namespace vevuvi
