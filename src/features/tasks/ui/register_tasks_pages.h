#pragma once

#include <QPointer>

#include <memory>

class QWidget;

namespace vevuvi {

class PageRegistry;
class PageScope;
class ServiceLocator;
class TaskBloc;
struct TaskEditorInputs;
struct TaskEditorServices;

// Gives the router the task pages: the editor of "/tasks/new" and of the by-id edit page, the
// details page, the board and the task calendar; and the main shell the editor its create-task
// action opens. Every page works on the shell's one TaskBloc.
void registerTasksPages(ServiceLocator &container, PageRegistry &registry);

// The program hub as the main shell's "program" destination (part of registerTasksPages).
void registerProgramPage(ServiceLocator &container, PageRegistry &registry);

// What the task editor is given from the container and the shell's scope: the clock, the
// settings and permission ports and the alarm coordinator where they are registered.
TaskEditorServices taskEditorServices(ServiceLocator &container, const std::shared_ptr<PageScope> &scope);

// The editor on the scope's TaskBloc.
QWidget *buildTaskEditor(ServiceLocator &container, const std::shared_ptr<PageScope> &scope, TaskEditorInputs inputs);

} // namespace vevuvi
