/*
 * Keeps a by-id page in step with the list state it shares with the shell. Each page looks its
 * entity up in the current state, chooses editor, waiting or missing view, and passes that choice
 * with a builder to the base's show(), which decides whether the child is really replaced. The
 * constructors subscribe to the state's change signal and then render once, so a page has its
 * first child without waiting for a signal. The note page also keeps its own copy of the note and
 * tracks a reload.
 */
#include "app/router/entity_by_id_pages.h"

#include "features/goals/presentation/goal_bloc_port.h"
#include "features/notes/presentation/note_bloc_port.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_lookup.h"

#include <QVBoxLayout>

namespace vevuvi {
namespace {

const QString &idOf(const Goal &goal)
{
    return goal.id;
}
const QString &idOf(const Note &note)
{
    return note.id;
}

// The first match wins. The result points into the list, so callers copy the entity before doing
// anything that could replace the list.
template <typename T>
const T *findById(const QList<T> &items, const QString &id)
{
    for (const T &item : items) {
        if (idOf(item) == id)
            return &item;
    }
    return nullptr;
}

} // namespace

EntityByIdPageBase::EntityByIdPageBase(QWidget *parent) : QWidget(parent), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
}

// Calls the builder only when a swap is due. With the editor open for "a", another editor call for
// "a" returns early, while one for "b" rebuilds. Waiting and missing ignore the id.
void EntityByIdPageBase::show(EntityPageView view, const QString &entityId, const std::function<QWidget *()> &build)
{
    // _view starts as waiting, so without _shown a first request for the waiting view would return
    // here and leave the page without a child.
    if (_shown && view == _view && (view != EntityPageView::editor || entityId == _entityId))
        return;
    _shown = true;
    _view = view;
    _entityId = entityId;
    if (_child) {
        _layout->removeWidget(_child);
        // Deletion is deferred because the change may have been started by the old child itself,
        // whose handler is then still running.
        _child->deleteLater();
    }
    _child = build();
    _layout->addWidget(_child);
}

TaskByIdPage::TaskByIdPage(QString taskId, std::shared_ptr<Cubit<TaskState>> tasks,
                           std::function<QWidget *(const Task &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _taskId(std::move(taskId)),
      _tasks(std::move(tasks)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    // The page as context object ends the connection when the page is destroyed, so the captured
    // pointer is not used afterwards.
    connect(_tasks.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

void TaskByIdPage::render()
{
    const TaskState &state = _tasks->state();
    if (const std::optional<Task> task = findTask(state, _taskId)) {
        const Task found = *task;
        show(EntityPageView::editor, found.id(), [this, found] { return _editor(found); });
    } else if (state.status == TaskViewStatus::initial || state.status == TaskViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

GoalByIdPage::GoalByIdPage(QString goalId, std::shared_ptr<GoalBlocPort> goals,
                           std::function<QWidget *(const Goal &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _goalId(std::move(goalId)),
      _goals(std::move(goals)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    // Only an empty list triggers the request; a filled list without this goal leads to the
    // missing view once loading is over. Requested before render(), which then reads whatever
    // state results.
    if (_goals->state().goals.isEmpty())
        _goals->add(GoalStarted{});
    connect(_goals.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

void GoalByIdPage::render()
{
    const GoalState &state = _goals->state();
    if (const Goal *goal = findById(state.goals, _goalId)) {
        // Copied out of the bloc's state, which the editor builder could cause to change while it
        // runs.
        const Goal found = *goal;
        show(EntityPageView::editor, found.id, [this, found] { return _editor(found); });
    } else if (state.status == GoalViewStatus::initial || state.status == GoalViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

NoteByIdPage::NoteByIdPage(QString noteId, std::shared_ptr<NoteBlocPort> notes,
                           std::function<QWidget *(const Note &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _noteId(std::move(noteId)),
      _notes(std::move(notes)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    // Baseline that onNotesChanged() compares with to tell a new list from a mere status change.
    _lastNotes = _notes->state().notes;
    if (const Note *note = findById(_lastNotes, _noteId)) {
        _kept = *note;
    } else {
        _waiting = true;
        _notes->add(NoteStarted{});
    }
    connect(_notes.get(), &StateMachineBase::changed, this, [this] { onNotesChanged(); });
    render();
}

void NoteByIdPage::onNotesChanged()
{
    const NoteState &state = _notes->state();
    if (state.notes != _lastNotes) {
        _lastNotes = state.notes;
        // Once a note is kept, later lists neither refresh nor drop it, even when they no longer
        // contain it.
        if (!_kept) {
            if (const Note *note = findById(state.notes, _noteId)) {
                _kept = *note;
                // A changed list without the note ends the wait only on ready or failure; while
                // loading continues, the page keeps waiting.
                _waiting = false;
            } else if (state.status == NoteViewStatus::ready || state.status == NoteViewStatus::failure) {
                _waiting = false;
            }
        }
    } else if (!_kept && _waiting
               && (state.status == NoteViewStatus::ready || state.status == NoteViewStatus::failure)) {
        // The reload ended with the same list: the note is not there.
        _waiting = false;
    }
    render();
}

void NoteByIdPage::render()
{
    const NoteState &state = _notes->state();
    std::optional<Note> note = _kept;
    if (!note) {
        // Covers a note that is in the list but not kept, as when the constructor's request filled
        // the list before the signal was connected.
        if (const Note *found = findById(state.notes, _noteId))
            note = *found;
    }
    if (note) {
        const Note found = *note;
        // The id stays the same across updates, so show() leaves an open editor alone.
        show(EntityPageView::editor, found.id, [this, found] { return _editor(found); });
    } else if (_waiting || state.status == NoteViewStatus::initial || state.status == NoteViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

} // namespace vevuvi
