/*
 * Divides one task into parts and builds the task to be saved from them. A successful
 * initializeFrom comes first, because new parts take their task id from the task it stores. After
 * that, time mode cuts the total into timed parts, while steps mode keeps a chosen number of parts
 * without durations. Rebuilding reuses existing parts by position, so their ids and completion
 * survive a change of size or mode. All edits stay in the model's own list until updatedTask
 * applies it to the task passed in.
 */
#include "features/tasks/ui/pages/task_decomposer_model.h"

#include "core/extensions/string_x.h"
#include "core/shared/uuid.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_lookup.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

Duration minutesDuration(int minutes)
{
    return std::chrono::duration_cast<Duration>(std::chrono::minutes(minutes));
}

const QStringList &numberWords()
{
    static const QStringList words{u"یک"_s,     u"دو"_s,     u"سه"_s,    u"چهار"_s,   u"پنج"_s,
                                   u"شش"_s,     u"هفت"_s,    u"هشت"_s,   u"نه"_s,     u"ده"_s,
                                   u"یازده"_s,  u"دوازده"_s, u"سیزده"_s, u"چهارده"_s, u"پانزده"_s,
                                   u"شانزده"_s, u"هفده"_s,   u"هجده"_s,  u"نوزده"_s,  u"بیست"_s};
    return words;
}

} // namespace

TaskDecomposerModel::TaskDecomposerModel() : newId([] { return uuidV4(); }) {}

// The cast truncates toward zero, so a started minute is not counted.
int TaskDecomposerModel::wholeMinutes(Duration duration)
{
    return int(std::chrono::duration_cast<std::chrono::minutes>(duration).count());
}

QString TaskDecomposerModel::durationText(int minutes)
{
    // Zero parts are left out: 45 gives minutes only, 120 gives two hours, and 90 gives one hour
    // and 30 minutes.
    if (minutes < 60)
        return StringX::persianNumber(minutes) + u" دقیقه"_s;
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return StringX::persianNumber(hours) + u" ساعت"_s;
    return StringX::persianNumber(hours) + u" ساعت و "_s + StringX::persianNumber(rest) + u" دقیقه"_s;
}

QString TaskDecomposerModel::defaultStepTitle(int position)
{
    return u"بخش "_s + StringX::persianNumber(position + 1);
}

// Lets regenerateTimedBlocks tell numbered titles from the user's own. The pattern must match the
// whole trimmed title, so a number followed by more text counts as a custom title. Numbers written
// as words are recognised only after گام, from one to twenty.
bool TaskDecomposerModel::isDefaultStepTitle(const QString &title)
{
    static const QRegularExpression pattern(u"^(گام|بخش)\\s+[۰-۹0-9]+$"_s, // ascii-digits: digit class
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = title.trimmed();
    if (pattern.match(trimmed).hasMatch())
        return true;
    for (const QString &word : numberWords())
        if (trimmed == u"گام "_s + word)
            return true;
    return false;
}

bool TaskDecomposerModel::initializeFrom(const TaskState &state, const QString &taskId)
{
    if (initialized)
        return false;
    const std::optional<Task> found = findTask(state, taskId);
    // A failed lookup leaves initialized false, so a later state can still supply the task.
    if (!found)
        return false;
    task = found;
    total = found->estimatedDuration() ? std::optional<int>(wholeMinutes(*found->estimatedDuration())) : std::nullopt;
    if (!found->blocks().isEmpty()) {
        blocks = found->blocks();
        bool allTimed = true;
        int sum = 0;
        for (int i = 0; i < blocks.size(); ++i) {
            blocks[i].order = i;
            if (blocks[i].estimatedDuration)
                sum += wholeMinutes(*blocks[i].estimatedDuration);
            else
                allTimed = false;
        }
        // One part without a duration is enough for steps mode. The sum stands in for the total
        // only when the task has no estimate: parts of 45 and 30 minutes give 75. A task without
        // parts leaves the mode unset.
        mode = allTimed ? SplitMode::time : SplitMode::steps;
        if (!total && allTimed)
            total = sum;
    }
    initialized = true;
    return true;
}

void TaskDecomposerModel::selectMode(SplitMode next)
{
    // An unset mode equals neither value, so the first choice always goes through.
    if (mode == next)
        return;
    mode = next;
    if (next == SplitMode::time) {
        if (!total && task && task->estimatedDuration())
            total = wholeMinutes(*task->estimatedDuration());
        regenerateTimedBlocks();
        return;
    }
    if (blocks.isEmpty())
        setManualCount(3);
    else
        rebuildWithoutDurations();
}

void TaskDecomposerModel::regenerateTimedBlocks()
{
    // Without a task or a positive total the current parts stay as they are.
    if (!task || !total || *total <= 0)
        return;
    QList<TaskBlock> next;
    int remaining = *total;
    for (int i = 0; remaining > 0; ++i) {
        // The last part takes what remains: a total of 100 with size 45 gives 45, 45 and 10.
        const int size = std::min(blockSize, remaining);
        // This points into blocks, so the new list is built apart and moved in only after the
        // loop. Old parts beyond the new count are dropped.
        const TaskBlock *old = i < blocks.size() ? &blocks[i] : nullptr;
        TaskBlock part;
        part.id = old ? old->id : newId();
        part.taskId = task->id();
        const QString title = old ? old->title.trimmed() : QString();
        // A default title is written anew to match its position; a custom one is kept, trimmed.
        part.title = title.isEmpty() || isDefaultStepTitle(title) ? defaultStepTitle(i) : title;
        part.order = i;
        part.estimatedDuration = minutesDuration(size);
        part.isCompleted = old && old->isCompleted;
        if (old) {
            part.scheduledStart = old->scheduledStart;
            part.scheduledEnd = old->scheduledEnd;
        }
        next.append(part);
        remaining -= size;
    }
    blocks = std::move(next);
}

// Reads the task unchecked, so callers must first make sure that it is set.
TaskBlock TaskDecomposerModel::newBlock(int position) const
{
    TaskBlock part;
    part.id = newId();
    part.taskId = task->id();
    part.title = defaultStepTitle(position);
    part.order = position;
    return part;
}

void TaskDecomposerModel::rebuildWithoutDurations()
{
    for (int i = 0; i < blocks.size(); ++i) {
        blocks[i].order = i;
        blocks[i].estimatedDuration.reset();
    }
}

void TaskDecomposerModel::setManualCount(int n)
{
    if (!task)
        return;
    // A request for 0 gives one part and 50 gives 20. Shrinking removes parts from the end, and
    // growing again creates new ones with new ids.
    n = std::clamp(n, 1, maxManualCount);
    while (blocks.size() > n)
        blocks.removeLast();
    while (blocks.size() < n)
        blocks.append(newBlock(int(blocks.size())));
    rebuildWithoutDurations();
}

void TaskDecomposerModel::addStep()
{
    if (!task || blocks.size() >= maxManualCount)
        return;
    // The new part has no duration, so previewLine then shows only the count, even if the others
    // are timed.
    blocks.append(newBlock(int(blocks.size())));
}

void TaskDecomposerModel::chooseTotal(int minutes)
{
    total = minutes;
    regenerateTimedBlocks();
}

void TaskDecomposerModel::chooseBlockSize(int minutes)
{
    blockSize = minutes;
    regenerateTimedBlocks();
}

QList<TaskBlock> TaskDecomposerModel::finalBlocks() const
{
    // Works on a copy, so the titles in the working list stay as typed.
    QList<TaskBlock> out = blocks;
    for (int i = 0; i < out.size(); ++i) {
        const QString title = out[i].title.trimmed();
        out[i].title = title.isEmpty() ? defaultStepTitle(i) : title;
        out[i].order = i;
    }
    return out;
}

Task TaskDecomposerModel::updatedTask(const Task &base) const
{
    TaskPatch patch;
    patch.blocks = finalBlocks();
    // The estimate of base decides here, not that of the stored task: an estimate already on base
    // is kept even when another total was chosen.
    if (mode == SplitMode::time && !base.estimatedDuration() && total && *total > 0)
        patch.estimatedDuration = minutesDuration(*total);
    return base.copyWith(patch);
}

int TaskDecomposerModel::totalBlockMinutes() const
{
    int sum = 0;
    for (const TaskBlock &part : blocks)
        if (part.estimatedDuration)
            sum += wholeMinutes(*part.estimatedDuration);
    return sum;
}

QString TaskDecomposerModel::previewLine() const
{
    // An empty list also counts as fully timed and shows zero parts with zero minutes.
    const bool allTimed = std::all_of(blocks.begin(), blocks.end(),
                                      [](const TaskBlock &part) { return part.estimatedDuration.has_value(); });
    const QString count = StringX::persianNumber(int(blocks.size()));
    if (allTimed)
        return count + u" بخش · "_s + durationText(totalBlockMinutes());
    return count + u" بخش"_s;
}

} // namespace vevuvi
