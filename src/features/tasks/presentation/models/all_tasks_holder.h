#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_watch.h"

#include <QList>
#include <QObject>

#include <memory>

namespace vevuvi {

class TaskRepository;

// Every task of the scope, read-only, as the task store holds it: the calendar, the focus setup
// and Today list tasks whatever the task tab's search or filter. Follows the store's watch
// from its start until destroyed.
class AllTasksHolder : public QObject {
    Q_OBJECT

public:
    enum class Start { now, onStart };

    // With `Start::onStart`, holds no tasks until `start()` (a page whose first frame does not
    // show them reads the store after it).
    explicit AllTasksHolder(std::shared_ptr<TaskRepository> repository, QObject *parent = nullptr);
    AllTasksHolder(std::shared_ptr<TaskRepository> repository, Start start, QObject *parent = nullptr);

    // Starts the watch; once started, does nothing.
    void start();
    bool isStarted() const noexcept { return _started; }

    const QList<Task> &tasks() const noexcept { return _tasks; }
    // The task with the id, or null.
    const Task *find(const QString &id) const;

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<TaskRepository> _repository;
    QList<Task> _tasks;
    TaskWatch _watch;
    bool _started = false;
};

} // namespace vevuvi
