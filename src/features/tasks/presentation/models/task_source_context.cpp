/*
 * Derives a task's source from its tags first and from its note and goal ids after that. The
 * checks are a chain of early returns, so their order is the precedence.
 */
#include "features/tasks/presentation/models/task_source_context.h"

#include "features/tasks/domain/entities/task.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool hasTag(const Task &task, const QString &tag)
{
    return task.tags().contains(tag);
}

// Matches the start of a tag, case-sensitively: "book:12" matches "book:" but "book-reading" does
// not, so `fromTask` tests such whole tags separately.
bool hasTagStarting(const Task &task, const QString &prefix)
{
    for (const QString &tag : task.tags()) {
        if (tag.startsWith(prefix))
            return true;
    }
    return false;
}

// An unset, empty or whitespace-only id counts as absent.
bool notBlank(const std::optional<QString> &id)
{
    return id && !id->trimmed().isEmpty();
}

} // namespace

std::optional<TaskSourceContext> TaskSourceContext::fromTask(const Task &task)
{
    if (hasTag(task, u"source:education"_s) || hasTagStarting(task, u"education:course:"_s))
        return TaskSourceContext{TaskSourceKind::education, u"تحصیل"_s, u"school_rounded"_s};
    if (hasTag(task, u"book-reading"_s) || hasTagStarting(task, u"book:"_s))
        return TaskSourceContext{TaskSourceKind::book, u"کتاب"_s, u"menu_book_rounded"_s};
    if (hasTag(task, u"travel"_s) || hasTagStarting(task, u"travel:"_s))
        return TaskSourceContext{TaskSourceKind::travel, u"سفر"_s, u"luggage_rounded"_s};
    if (hasTagStarting(task, u"template:"_s))
        return TaskSourceContext{TaskSourceKind::template_, u"قالب"_s, u"content_copy_rounded"_s};
    // Reached only when no tag matched: a task tagged "travel" that also has a note is shown as
    // travel.
    if (notBlank(task.noteId()))
        return TaskSourceContext{TaskSourceKind::note, u"یادداشت"_s, u"sticky_note_2_rounded"_s};
    if (notBlank(task.goalId()))
        return TaskSourceContext{TaskSourceKind::goal, u"هدف"_s, u"flag_rounded"_s};
    return std::nullopt;
}

} // namespace vevuvi
