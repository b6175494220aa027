#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class PageRegistry;
class PageScope;
class ServiceLocator;
class TaskBloc;
struct PageContext;
struct TaskEditorInputs;
struct TaskEditorServices;

// Gives the router the task routes and pages: the list, the editor of "/tasks/new" (linked to
// a goal or prefilled by its argument) and of the by-id edit page, the details page, the board
// and the task calendar; and the main shell the editor its create-task action opens. Every page
// works on the shell's one TaskBloc.
void registerTasksPages(ServiceLocator &container, PageRegistry &registry);

// The task list as its route builds it, without the guide: for the goal and ownership scope
// given, with the partner cubit (where the partner repositories are registered) loaded,
// refreshing itself and closed with the page.
QWidget *buildTaskListRoute(ServiceLocator &container, const PageRegistry &registry, const PageContext &context,
                            std::optional<QString> initialGoalId, TaskOwnershipScope scope, const QString &path);

// The program hub as the main shell's "program" destination (part of registerTasksPages).
void registerProgramPage(ServiceLocator &container, PageRegistry &registry);

// What the task editor is given from the container and the shell's scope: the clock, the
// settings and permission ports and the alarm coordinator where they are registered.
TaskEditorServices taskEditorServices(ServiceLocator &container, const std::shared_ptr<PageScope> &scope);

// The editor on the scope's TaskBloc.
QWidget *buildTaskEditor(ServiceLocator &container, const std::shared_ptr<PageScope> &scope, TaskEditorInputs inputs);

} // namespace vevuvi
