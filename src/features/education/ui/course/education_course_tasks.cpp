/*
 * Picks out one course's tasks, splits them into open and done, and draws them as a card that is
 * rebuilt whole for each state. The static rules of EducationCourseTasks do the filtering, sorting
 * and wording without any widget, and showState turns their lists into rows. The section never
 * changes a task itself: clicks go out through the actions, and the view changes when the task
 * machine reports a new state. Each rebuild also refills the recorded titles, dates and flags that
 * the getters return, so these match the body on screen.
 */
#include "features/education/ui/course/education_course_tasks.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/ui/education_look.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A row's rounded, tinted ground; a press anywhere on it opens the task.
class CourseTaskRow final : public QWidget {
public:
    // The done flag is fixed for the row's life; a task that changes status gets a new row at the
    // next rebuild.
    CourseTaskRow(bool done, std::function<void()> onTap) : _done(done), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        // Both container tones are optional in the scheme, so plain surface stands in when one is
        // unset.
        QColor ground = _done ? scheme.surfaceContainerHighest.value_or(scheme.surface)
                              : scheme.surfaceContainerLow.value_or(scheme.surface);
        ground.setAlphaF(_done ? 0.45 : 0.8);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 17, 17);
        p.fillPath(path, ground);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only inside the row, so dragging off before letting go
        // cancels it. An empty callback is skipped, as calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    bool _done;
    std::function<void()> _onTap;
};

// The refresh notice's strip: rounded 14, the error container's tone.
class NoticeStrip final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ground = AppTheme::of(this).colorScheme.errorContainer;
        ground.setAlphaF(0.55);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(path, ground);
    }
};

// Sort key for done tasks. A completed task without a completion time is placed by its last
// update.
DateTime completionOf(const Task &task)
{
    return task.completedAt().value_or(task.updatedAt());
}

} // namespace

TaskFilter EducationCourseTasks::filterFor(const QString &courseId)
{
    TaskFilter filter;
    // The id is trimmed here just as in courseTasks, so the filter and the later tag check use the
    // same id.
    filter.tags = EducationTaskLink::tagsForCourse(courseId.trimmed());
    filter.includeArchived = false;
    filter.sortField = TaskSortField::manual;
    filter.sortDirection = TaskSortDirection::ascending;
    return filter;
}

// The two lists may share tasks, so the hash maps each id to its index in the result. With tasks
// A, B and completed B2, C, where B2 has B's id, the result is A, B2, C.
QList<Task> EducationCourseTasks::courseTasks(const QList<Task> &tasks, const QList<Task> &completed,
                                              const QString &courseId)
{
    QList<Task> out;
    const QString id = courseId.trimmed();
    // A blank id would leave only the prefix as the tag to look for, so it yields no tasks at all.
    if (id.isEmpty())
        return out;
    const QString tag = QString::fromUtf16(EducationTaskLink::coursePrefix) + id;
    QHash<QString, qsizetype> at;
    auto take = [&](const QList<Task> &list) {
        for (const Task &task : list) {
            if (!task.tags().contains(tag))
                continue;
            const auto found = at.constFind(task.id());
            if (found != at.cend()) {
                // The later copy replaces the earlier one in place, so a copy from the completed
                // list wins over one from the open list while the position stays.
                out[*found] = task;
                continue;
            }
            at.insert(task.id(), out.size());
            out.append(task);
        }
    };
    // The order of these two calls decides which copy wins; swapping them would let a copy from
    // tasks override the completed one.
    take(tasks);
    take(completed);
    return out;
}

std::optional<DateTime> EducationCourseTasks::dateOf(const Task &task)
{
    return task.dueAt() ? task.dueAt() : task.scheduledAt();
}

// Used by std::stable_sort, so it has to stay a strict ordering: for two tasks equal in all keys
// each check must end in false.
bool EducationCourseTasks::compareOpenTasks(const Task &a, const Task &b)
{
    const std::optional<DateTime> ka = dateOf(a);
    const std::optional<DateTime> kb = dateOf(b);
    // Exactly one has a date, and that one goes first.
    if (ka.has_value() != kb.has_value())
        return ka.has_value();
    // Past the check above both dates exist or neither does, so kb can be read whenever ka holds a
    // value. Equal moments fall through to the update time.
    if (ka && !ka->isAtSameMomentAs(*kb))
        return ka->isBefore(*kb);
    return b.updatedAt().isBefore(a.updatedAt());
}

QList<Task> EducationCourseTasks::openTasks(const QList<Task> &courseTasks)
{
    QList<Task> open;
    for (const Task &task : courseTasks) {
        const TaskStatus s = task.status();
        // Open is defined by exclusion, so a status added to the enum later counts as open until
        // it is listed here. Cancelled and archived tasks appear in neither the open nor the done
        // list.
        if (s != TaskStatus::completed && s != TaskStatus::cancelled && s != TaskStatus::archived)
            open.append(task);
    }
    std::stable_sort(open.begin(), open.end(), &EducationCourseTasks::compareOpenTasks);
    return open;
}

QList<Task> EducationCourseTasks::doneTasks(const QList<Task> &courseTasks)
{
    QList<Task> done;
    for (const Task &task : courseTasks)
        if (task.status() == TaskStatus::completed)
            done.append(task);
    // The operands are swapped to get the newest first; tasks completed at the same moment keep
    // the order of courseTasks.
    std::stable_sort(done.begin(), done.end(),
                     [](const Task &a, const Task &b) { return completionOf(b).isBefore(completionOf(a)); });
    return done;
}

QString EducationCourseTasks::summary(qsizetype open, qsizetype done)
{
    // With nothing open the done count is left out: 0 open and 4 done gives only this invitation,
    // while 3 open and 2 done gives both counts joined by a bullet.
    if (open == 0)
        return u"کاری باز نیست؛ هر وقت لازم شد یکی اضافه کن."_s;
    QString line = education_ui::number(open) + u" کار باز"_s;
    if (done > 0)
        line += u" • "_s + education_ui::number(done) + u" انجام‌شده"_s;
    return line;
}

// Builds the fixed frame, a glass card around _column, and leaves its content to showState. The
// actions and the clock are kept as given and tested before each use, so either may be empty.
EducationCourseTaskSection::EducationCourseTaskSection(EducationCourse course, std::shared_ptr<TaskBloc> tasks,
                                                       EducationCourseTaskActions actions,
                                                       std::function<DateTime()> now, QWidget *parent)
    : QWidget(parent),
      _course(std::move(course)),
      _tasks(std::move(tasks)),
      _actions(std::move(actions)),
      _now(std::move(now))
{
    setObjectName(u"education-course-tasks"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    _column = new QVBoxLayout(inner);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    outer->addWidget(new EducationGlassCard(inner, QMargins(18, 18, 18, 18), true));
    if (_tasks) {
        // The section is the connection's context object, so the link ends when the section is
        // destroyed and the lambda cannot run on a dead widget.
        connect(_tasks.get(), &StateMachineBase::changed, this, [this] { showState(_tasks->state()); });
        // The signal reports only later changes, so the state already held is shown once by hand.
        showState(_tasks->state());
    } else {
        // Without a machine nothing will load: the known (empty) list is all there is.
        TaskState none;
        // Initial or loading would show the spinner here for good; ready with empty lists leads to
        // the empty card.
        none.status = TaskViewStatus::ready;
        showState(none);
    }
}

// Rebuilds everything from the given state: it clears the recorded values, fills a new body and
// then swaps it for the old one. Nothing is carried over from the previous state, so it can be
// called at any time and in any order of states.
void EducationCourseTaskSection::showState(const TaskState &state)
{
    // The time is read once, so all rows of one rebuild judge overdue against the same moment.
    const DateTime now = _now ? _now() : DateTime::now();
    const QList<Task> all = EducationCourseTasks::courseTasks(state.tasks, state.completedTasks, _course.id);
    const QList<Task> open = EducationCourseTasks::openTasks(all);
    const QList<Task> done = EducationCourseTasks::doneTasks(all);
    const QColor colour = education_ui::courseColour(_course.colorValue);

    _summary = EducationCourseTasks::summary(open.size(), done.size());
    // row() appends to these four lists, so without clearing them the entries of earlier states
    // would pile up. They hold only the rows shown, not the tasks cut off by the limits.
    _openTitles.clear();
    _doneTitles.clear();
    _openDates.clear();
    _doneDates.clear();
    _more.clear();
    _showsEmpty = false;
    _showsNotice = false;
    _showsSpinner = false;

    // The new body has no parent until it is added to _column at the end.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new EducationIconTile(u"checklist_rounded"_s, colour, 46, 0.14, 15));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(education_ui::text(u"کار‌های این درس"_s, TypeRole::titleMedium, true));
    AppText *line = education_ui::text(_summary, TypeRole::bodySmall, false, true);
    line->setObjectName(u"education-course-tasks-summary"_s);
    titles->addWidget(line);
    head->addLayout(titles, 1);
    // The action is looked up when the button is clicked, and an empty one makes the click do
    // nothing.
    auto *add = new AppIconButton(u"add_rounded"_s, u"افزودن کار برای "_s + _course.title, [this] {
        if (_actions.add)
            _actions.add();
    });
    add->setObjectName(u"education-course-task-add"_s);
    head->addWidget(add);
    column->addLayout(head);
    column->addSpacing(14);

    // The notice is added above the content and does not replace it. Tasks in the failed state are
    // still listed below, and with none the empty card follows.
    if (state.status == TaskViewStatus::failure) {
        _showsNotice = true;
        auto *notice = new NoticeStrip;
        notice->setObjectName(u"education-course-task-notice"_s);
        auto *strip = new QHBoxLayout(notice);
        strip->setContentsMargins(12, 8, 12, 8);
        strip->setSpacing(8);
        strip->addWidget(
            new EducationIconTile(u"sync_problem_rounded"_s, AppTheme::of(this).colorScheme.error, 28, 0.12, 14));
        strip->addWidget(education_ui::text(u"به‌روزرسانی کار‌های این درس کامل نشد."_s,
                                            TypeRole::bodyMedium),
                         1);
        auto *retry = new AppTextButton(u"دوباره"_s, [this] {
            if (_actions.retry)
                _actions.retry();
        });
        retry->setObjectName(u"education-course-task-retry"_s);
        strip->addWidget(retry);
        column->addWidget(notice);
        column->addSpacing(10);
    }

    // Until the first load ends nothing is known: the spinner, not the empty card.
    const bool loading = state.status == TaskViewStatus::initial || state.status == TaskViewStatus::loading;
    // The spinner needs both conditions: a reload that still has tasks in its state keeps showing
    // the rows, so they do not vanish while it runs.
    if (loading && all.isEmpty()) {
        _showsSpinner = true;
        column->addSpacing(18);
        column->addWidget(new AppProgressRing(20, 2.0), 0, Qt::AlignHCenter);
        column->addSpacing(18);
    } else if (!all.isEmpty()) {
        // With 7 open tasks and a limit of 5, five rows are built and the line below them reports
        // the other 2. The template argument is spelled out so that both values have one type for
        // std::min.
        const qsizetype shownOpen = std::min<qsizetype>(open.size(), EducationCourseTasks::shownOpen);
        for (qsizetype i = 0; i < shownOpen; ++i) {
            // The gap goes between rows only, so none is left above the first.
            if (i > 0)
                column->addSpacing(8);
            column->addWidget(row(open[i], false, now));
        }
        if (open.size() > shownOpen) {
            _more = education_ui::number(open.size() - shownOpen) + u" کار دیگر در بخش برنامه قابل مشاهده است."_s;
            column->addSpacing(9);
            column->addWidget(education_ui::text(_more, TypeRole::bodySmall, false, true));
        }
        if (!done.isEmpty()) {
            column->addSpacing(16);
            column->addWidget(education_ui::text(u"تازه انجام‌شده"_s, TypeRole::labelLarge, true, true));
            column->addSpacing(8);
            // Done tasks past the limit are left out without a line that counts them; the header
            // summary still has their full number.
            const qsizetype shownDone = std::min<qsizetype>(done.size(), EducationCourseTasks::shownDone);
            for (qsizetype i = 0; i < shownDone; ++i) {
                if (i > 0)
                    column->addSpacing(8);
                column->addWidget(row(done[i], true, now));
            }
        }
    } else {
        _showsEmpty = true;
        auto *empty = new QWidget;
        empty->setObjectName(u"education-course-task-empty"_s);
        auto *e = new QVBoxLayout(empty);
        e->setContentsMargins(0, 8, 0, 4);
        e->setSpacing(6);
        e->addWidget(new EducationIconTile(u"task_alt_rounded"_s, colour, 44, 0.12, 22), 0, Qt::AlignHCenter);
        AppText *title = education_ui::text(u"برای این درس هنوز کاری نداری"_s, TypeRole::titleSmall, true);
        title->setAlignment(Qt::AlignHCenter);
        e->addWidget(title);
        AppText *hint = education_ui::text(
            u"تمرین، پروژه یا هر کاری که باید انجام شود را همین‌جا اضافه کن."_s,
            TypeRole::bodySmall, false, true);
        hint->setAlignment(Qt::AlignHCenter);
        hint->setWordWrap(true);
        e->addWidget(hint);
        // Runs the same add action as the button in the header.
        auto *first = new AppTextButton(u"افزودن اولین کار"_s, [this] {
            if (_actions.add)
                _actions.add();
        });
        first->setIconName(u"add_rounded"_s);
        first->setObjectName(u"education-course-task-first"_s);
        e->addWidget(first, 0, Qt::AlignHCenter);
        column->addWidget(empty);
    }

    // Null on the first call, when there is no old body to take out.
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        // Deletion waits for the event loop because this rebuild may have been started by a click
        // on a button inside the old body, whose handler is still running. Hiding it first keeps
        // it from showing beside the new one until then.
        _body->deleteLater();
    }
    _body = body;
    _column->addWidget(_body);
}

// Builds one row and records its title and date line for the getters, so it must run once per
// shown task and in display order. The callbacks capture the task by value, because the reference
// points into a list local to showState that is gone by the time of a click.
QWidget *EducationCourseTaskSection::row(const Task &task, bool done, const DateTime &now)
{
    const QColor colour = education_ui::courseColour(_course.colorValue);
    // The theme is taken from the section, since the row being built has no parent yet.
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *ground = new CourseTaskRow(done, [this, task] {
        if (_actions.open)
            _actions.open(task);
    });
    ground->setObjectName(u"education-course-task:"_s + task.id());
    auto *layout = new QHBoxLayout(ground);
    layout->setContentsMargins(8, 8, 10, 8);
    layout->setSpacing(8);

    auto *toggle = new AppIconButton(
        done ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s,
        done ? u"بازگرداندن به کار‌های باز"_s : u"انجام شد"_s, [this, task, done] {
            // A done row asks for notCompleted and an open one for completed. The icon is not
            // switched here; it changes when a new state rebuilds the row.
            if (_actions.changeStatus)
                _actions.changeStatus(task, done ? TaskStatus::notCompleted : TaskStatus::completed);
        });
    toggle->setObjectName(u"education-course-task-toggle"_s);
    if (done)
        toggle->setColor(colour);
    layout->addWidget(toggle);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *title = education_ui::text(task.title(), TypeRole::bodyLarge, true, done);
    title->setMaxLines(2);
    if (done) {
        QFont struck = title->font();
        struck.setStrikeOut(true);
        title->setFont(struck);
    }
    texts->addWidget(title);
    // A done row also shows its due or scheduled date, although its place in the list comes from
    // the completion time.
    const std::optional<DateTime> date = EducationCourseTasks::dateOf(task);
    const bool reminder = task.reminder().enabled;
    // Stays empty for a task without a date but is still recorded below, so titles and dates keep
    // matching indexes.
    QString dateLine;
    // A reminder alone is enough for the details line, which then holds just the bell.
    if (date || reminder) {
        auto *details = new QHBoxLayout;
        details->setSpacing(4);
        if (date) {
            // Done rows are never overdue, and a date exactly equal to now is not overdue yet.
            const bool overdue = !done && date->isBefore(now);
            dateLine = DateFormatter::format(date->toLocal(), AppDateFormatStyle::compact);
            if (overdue)
                dateLine = u"نیاز به توجه • "_s + dateLine;
            AppText *when = education_ui::text(dateLine, TypeRole::bodySmall, overdue, !overdue);
            if (overdue)
                when->setColor(scheme.error);
            details->addWidget(when);
        }
        if (reminder) {
            details->addWidget(new AppIconView(u"notifications_active_rounded"_s, 16));
        }
        details->addStretch(1);
        texts->addLayout(details);
    }
    layout->addLayout(texts, 1);
    // Only a task that is still open can start a focus session.
    if (!done) {
        auto *focus = new AppIconButton(u"play_arrow_rounded"_s, u"شروع تمرکز"_s, [this, task] {
            if (_actions.focus)
                _actions.focus(task);
        });
        focus->setObjectName(u"education-course-task-focus"_s);
        layout->addWidget(focus);
    }
    layout->addWidget(new AppIconView(u"chevron_left_rounded"_s, 20));

    (done ? _doneTitles : _openTitles).append(task.title());
    (done ? _doneDates : _openDates).append(dateLine);
    return ground;
}

} // namespace vevuvi
