#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

struct TaskState;

// What the decomposer page edits before it saves: the task taken over, the chosen way of
// dividing it and the working list of parts. Nothing of it is stored until saved.
struct TaskDecomposerModel {
    enum class SplitMode { time, steps };

    static constexpr int maxManualCount = 20;
    static constexpr int defaultBlockSize = 45;

    std::optional<Task> task;
    std::optional<SplitMode> mode;
    QList<TaskBlock> blocks;
    int blockSize = defaultBlockSize;
    std::optional<int> total;
    bool initialized = false;
    // Ids of new parts (random UUIDs).
    std::function<QString()> newId;

    TaskDecomposerModel();

    // Takes the task over from the first state that holds it; later states change nothing.
    // True when it did so now.
    bool initializeFrom(const TaskState &state, const QString &taskId);
    void selectMode(SplitMode next);
    void regenerateTimedBlocks();
    void setManualCount(int n);
    void addStep();
    // A total chip: sets the total and regenerates.
    void chooseTotal(int minutes);
    // A block size chip, the selected one included: sets the size and regenerates.
    void chooseBlockSize(int minutes);

    // The parts as saved: titles trimmed (a blank one gets its default title), order = position.
    QList<TaskBlock> finalBlocks() const;
    // `base` (the task as held at save time) with the final parts and, in time mode for a task
    // without an estimate, the total as its estimate; nothing else changes.
    Task updatedTask(const Task &base) const;

    // "<count> بخش · <duration>" when every part has a duration, else "<count> بخش".
    QString previewLine() const;
    // The sum of the parts' whole minutes (a part without duration counts 0).
    int totalBlockMinutes() const;

    static QString durationText(int minutes);
    static QString defaultStepTitle(int position);
    static bool isDefaultStepTitle(const QString &title);
    static int wholeMinutes(Duration duration);

private:
    void rebuildWithoutDurations();
    TaskBlock newBlock(int position) const;
};

} // namespace vevuvi
