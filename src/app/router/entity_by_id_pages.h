#pragma once

#include "core/shared/state_machine.h"
#include "features/goals/domain/goal.h"
#include "features/notes/domain/note.h"
#include "features/tasks/domain/entities/task.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class GoalBlocPort;
class NoteBlocPort;
struct TaskState;

// What a by-id page shows: the waiting page while the list loads, the editor once the entity
// is found, the missing page otherwise.
enum class EntityPageView { waiting, editor, missing };

// Shows one child at a time and swaps it only when the view (or the edited entity) changes,
// so an open editor keeps what the user typed across list updates.
class EntityByIdPageBase : public QWidget {
    Q_OBJECT

public:
    EntityPageView view() const noexcept { return _view; }
    QWidget *child() const noexcept { return _child; }

protected:
    explicit EntityByIdPageBase(QWidget *parent);
    void show(EntityPageView view, const QString &entityId, const std::function<QWidget *()> &build);

private:
    QVBoxLayout *_layout;
    QWidget *_child = nullptr;
    EntityPageView _view = EntityPageView::waiting;
    QString _entityId;
    bool _shown = false;
};

struct EntityPageBuilders {
    // The start-up page without a tip.
    std::function<QWidget *()> waiting;
    // The missing page for the entity.
    std::function<QWidget *()> missing;
};

// The task editor for a task of the shell's task list: looked up among the loaded tasks, then
// among the completed ones. Does not load the list itself.
class TaskByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    TaskByIdPage(QString taskId, std::shared_ptr<Cubit<TaskState>> tasks, std::function<QWidget *(const Task &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

private:
    void render();

    QString _taskId;
    std::shared_ptr<Cubit<TaskState>> _tasks;
    std::function<QWidget *(const Task &)> _editor;
    EntityPageBuilders _builders;
};

// The goal editor for a goal of the shell's goal list; asks for the list once when it is empty.
class GoalByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    GoalByIdPage(QString goalId, std::shared_ptr<GoalBlocPort> goals, std::function<QWidget *(const Goal &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

private:
    void render();

    QString _goalId;
    std::shared_ptr<GoalBlocPort> _goals;
    std::function<QWidget *(const Goal &)> _editor;
    EntityPageBuilders _builders;
};

// The note editor for a note of the shell's note list. A note not in the list asks for a
// reload and waits for it; once found, the note is kept for the life of the page.
class NoteByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    NoteByIdPage(QString noteId, std::shared_ptr<NoteBlocPort> notes, std::function<QWidget *(const Note &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

    bool isWaiting() const noexcept { return _waiting; }
    const std::optional<Note> &keptNote() const noexcept { return _kept; }

private:
    void onNotesChanged();
    void render();

    QString _noteId;
    std::shared_ptr<NoteBlocPort> _notes;
    std::function<QWidget *(const Note &)> _editor;
    EntityPageBuilders _builders;
    std::optional<Note> _kept;
    bool _waiting = false;
    QList<Note> _lastNotes;
};

} // namespace vevuvi
