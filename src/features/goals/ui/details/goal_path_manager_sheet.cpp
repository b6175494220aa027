/*
 * Builds the content of a bottom sheet that shows a goal's milestones as step cards and closes
 * with at most one action for the caller to carry out. The constructor sorts the milestones, then
 * stacks the intro, one card per milestone and the part that creates milestones. buildStep() files
 * each card's texts and controls in _steps under the milestone id, and the step accessors read
 * them back from there. The check boxes, task rows and buttons all end in finish(), which keeps
 * the action in _result and closes the surrounding overlay surface. No goal or task is changed
 * here; whoever awaits show() acts on the result.
 */
#include "features/goals/ui/details/goal_path_manager_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/details/goal_path_values.h"
#include "features/goals/ui/details/milestone_timeline.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A ring filled to the ratio, with a check inside when done.
class RatioRing final : public QWidget {
public:
    // The ring does no clamping of its own, so the ratio has to lie within 0 to 1 already, as
    // buildStep() ensures; a larger one would draw the arc past a full turn.
    RatioRing(double ratio, bool done, QWidget *parent) : QWidget(parent), _ratio(ratio), _done(done)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        // The 3 px pen is centred on the outline and reaches 1.5 px beyond the box; the 3 px
        // margin inside the 28 px widget keeps the stroke from being cut off.
        const QRectF box(3, 3, 22, 22);
        painter.setPen(QPen(scheme.outlineVariant, 3));
        painter.drawEllipse(box);
        painter.setPen(QPen(scheme.primary, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 90 * 16 puts the start at the top, and the negative span runs clockwise: a
        // ratio of 0.25 gives -1440, a quarter turn that ends at three o'clock.
        painter.drawArc(box, 90 * 16, -int(std::lround(_ratio * 360 * 16)));
        if (_done)
            AppIcons::paint(painter, box.adjusted(4, 4, -4, -4), u"check_rounded"_s, scheme.primary);
    }

private:
    double _ratio;
    bool _done;
};

// One clickable row for a task: a status mark and the title, held to a single line. Only
// TaskStatus::completed gets the check mark; every other status shows the open circle.
class TaskLine final : public QWidget {
public:
    TaskLine(const Task &task, std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        const bool completed = task.status() == TaskStatus::completed;
        auto *mark =
            new AppIconView(completed ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s, 18, this);
        mark->setColor(completed ? schemeOf(parent).primary : mutedColor(parent));
        line->addWidget(mark);
        auto *title = new AppText(task.title(), TypeRole::bodySmall, this);
        title->setMaxLines(1);
        line->addWidget(title, 1);
    }

protected:
    // The callback comes last because it leads to finish(), which closes the sheet that holds this
    // row; nothing after it should touch the row's members.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

GoalPathManagerSheet::GoalPathManagerSheet(Goal goal, QList<Task> tasks, GoalProgress progress, QWidget *parent)
    : QWidget(parent), _finished(goal.isFinished())
{
    setObjectName(u"goal-path-manager"_s);
    const QList<Milestone> milestones = goal_path::sortedMilestones(goal.milestones());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The builders append to the same column, so their call order is the order on screen. They
    // also read _finished, which the initializer list has set by now.
    buildIntro(column, goal, progress, milestones);
    for (const Milestone &milestone : milestones)
        column->addWidget(buildStep(milestone, tasks, progress));
    buildMilestoneAction(column, milestones.isEmpty());
}

void GoalPathManagerSheet::buildIntro(QVBoxLayout *column, const Goal &goal, const GoalProgress &progress,
                                      const QList<Milestone> &milestones)
{
    const AppColorScheme &scheme = schemeOf(this);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *route = new AppIconView(u"account_tree_rounded"_s, 24, this);
    route->setColor(scheme.primary);
    header->addWidget(route, 0, Qt::AlignTop);
    // Kept as a member so that subtitleText() returns the very string given to the label; _info
    // below serves infoText() in the same way.
    _subtitle = goal_path::subtitle(goal, progress);
    auto *subtitle = new AppText(_subtitle, TypeRole::bodyMedium, this);
    subtitle->setMuted(true);
    subtitle->setWordWrap(true);
    header->addWidget(subtitle, 1);
    _close = new AppIconButton(
        u"close_rounded"_s, u"بستن"_s, [this] { finish(std::nullopt); }, this);
    header->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(header);

    _info = goal_path::infoText(milestones);
    auto *infoText = new AppText(_info, TypeRole::bodySmall, this);
    infoText->setWordWrap(true);
    auto *info = new AppCard(infoText, this);
    info->setPadding(12);
    QColor infoTint = scheme.primary;
    infoTint.setAlphaF(0.08);
    info->setBackgroundColor(infoTint);
    column->addWidget(info);
}

// Makes one of two kinds of card. A milestone with tasks gets a ring that cannot be clicked and
// rows for its tasks; one without gets a check box to toggle it by hand. The parts are gathered in
// a local Step and filed at the end, so an accessor sees null or empty for whatever this card left
// out.
QWidget *GoalPathManagerSheet::buildStep(const Milestone &milestone, const QList<Task> &tasks,
                                         const GoalProgress &progress)
{
    const AppColorScheme &scheme = schemeOf(this);
    const QString id = milestone.id();
    // Clamped once here so that ring, bar, percentage and the done state agree: a ratio of 1.3
    // counts as 1.0 in all of them. As done is judged on the clamped value, completeRatio must not
    // exceed 1.0 or no step could ever be done.
    const double ratio = std::clamp(goal_path::ratioOf(progress, id), 0.0, 1.0);
    const bool done = ratio >= goal_path::completeRatio;
    Step step;
    step.tasks = goal_path::stepTasks(tasks, id);
    const bool taskDriven = !step.tasks.isEmpty();
    auto *body = new QWidget;
    auto *stepColumn = new QVBoxLayout(body);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    stepColumn->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    if (taskDriven) {
        top->addWidget(new RatioRing(ratio, done, body), 0, Qt::AlignTop);
    } else {
        step.check = new QCheckBox(body);
        // The state is set before the signal is connected. The other way round, a step that is
        // already done would emit toggled here and call finish() while the sheet is still being
        // built.
        step.check->setChecked(done);
        step.check->setAccessibleName(milestone.title());
        step.check->setEnabled(!_finished);
        // The new check state is not passed on: the action carries only the milestone id, and the
        // receiver works out which way to switch. The id is captured by value because the
        // milestone reference is valid only during this call.
        connect(step.check, &QCheckBox::toggled, this, [this, id] {
            finish(GoalPathManagerAction{.type = GoalPathManagerActionType::toggleMilestone, .milestoneId = id});
        });
        top->addWidget(step.check, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new AppText(milestone.title(), TypeRole::titleSmall, body);
    title->setWordWrap(true);
    // Only a step with a check box is struck through when done; with tasks, the check inside the
    // ring shows it. Starting from the effective style leaves the rest of the title's look as it
    // was.
    if (done && !taskDriven) {
        AppTextStyle style = title->effectiveStyle();
        style.strikeOut = true;
        title->setTextStyle(style);
    }
    texts->addWidget(title);
    // A description of nothing but white space counts as none, so it leaves no blank line in the
    // card.
    if (!milestone.description().trimmed().isEmpty()) {
        auto *description = new AppText(milestone.description(), TypeRole::bodySmall, body);
        description->setMuted(true);
        description->setWordWrap(true);
        texts->addWidget(description);
    }
    step.status = goal_path::stepStatusText(step.tasks, done);
    auto *status = new AppText(step.status, TypeRole::bodySmall, body);
    status->setWordWrap(true);
    if (taskDriven)
        status->setColor(scheme.primary);
    else
        status->setMuted(true);
    texts->addWidget(status);
    top->addLayout(texts, 1);
    step.percent = goal_path::percentText(ratio);
    top->addWidget(new AppText(step.percent, TypeRole::labelLarge, body), 0, Qt::AlignTop);
    stepColumn->addLayout(top);
    stepColumn->addWidget(new MilestoneProgressBar(ratio, false, body));
    if (taskDriven) {
        // At most four rows: with six tasks, indexes 0 to 3 are shown. stepTaskTitles() and
        // openStepTask() repeat this limit, so all three have to change together.
        for (qsizetype i = 0; i < std::min<qsizetype>(step.tasks.size(), 4); ++i) {
            // Copied out for the lambda, which runs long after the local step is gone.
            const QString taskId = step.tasks[i].id();
            stepColumn->addWidget(new TaskLine(
                step.tasks[i],
                [this, taskId] {
                    finish(GoalPathManagerAction{.type = GoalPathManagerActionType::openTask, .taskId = taskId});
                },
                body));
        }
        // Takes the full task count, not the number left over, so six tasks pass 6. An empty text
        // means that no line is added.
        step.more = goal_path::moreTasksText(int(step.tasks.size()));
        if (!step.more.isEmpty()) {
            auto *more = new AppText(step.more, TypeRole::bodySmall, body);
            more->setMuted(true);
            stepColumn->addWidget(more);
        }
    }
    // A finished goal offers no way to add work, and step.createTask stays null.
    if (!_finished) {
        step.createTask = new AppTextButton(
            taskDriven ? u"افزودن کار به این قدم"_s : u"ساخت کار برای این قدم"_s,
            [this, id] {
                finish(GoalPathManagerAction{.type = GoalPathManagerActionType::createTask, .milestoneId = id});
            },
            body);
        step.createTask->setFullWidth(false);
        stepColumn->addWidget(step.createTask, 0, Qt::AlignLeading);
    }
    auto *card = new AppCard(body, this);
    card->setPadding(14);
    card->setVariant(AppCardVariant::outlined);
    // Filed last because the hash stores a copy, and later changes to the local step would not
    // reach it. Ids are expected to be unique: a repeated one would appear twice in _stepIds while
    // _steps kept only the later card.
    _stepIds << id;
    _steps.insert(id, step);
    return card;
}

// An empty path gets a card with a hint, plus a button unless the goal is finished. A path with
// steps gets just the button, and on a finished goal nothing at all, so _createMilestone stays
// null.
void GoalPathManagerSheet::buildMilestoneAction(QVBoxLayout *column, bool empty)
{
    // Shared by both buttons. It sets no milestoneId, since the milestone does not exist yet.
    const auto createMilestone = [this] {
        finish(GoalPathManagerAction{.type = GoalPathManagerActionType::createMilestone});
    };
    if (empty) {
        auto *body = new QWidget;
        auto *emptyColumn = new QVBoxLayout(body);
        emptyColumn->setSpacing(8);
        auto *tree = new AppIconView(u"account_tree_rounded"_s, 32, body);
        tree->setColor(mutedColor(this));
        emptyColumn->addWidget(tree, 0, Qt::AlignHCenter);
        emptyColumn->addWidget(new AppText(u"هنوز قدمی تعریف نشده"_s, TypeRole::titleSmall, body), 0, Qt::AlignHCenter);
        auto *hint = new AppText(
            u"مثلاً برای «آمادگی آزمون»: مطالعه منابع، مرور، آزمون آزمایشی و جمع‌بندی."_s,
            TypeRole::bodySmall, body);
        hint->setMuted(true);
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignHCenter);
        emptyColumn->addWidget(hint);
        if (!_finished) {
            _createMilestone = new PrimaryButton(u"ساخت اولین قدم"_s, createMilestone, body);
            emptyColumn->addWidget(_createMilestone);
        }
        auto *card = new AppCard(body, this);
        card->setPadding(16);
        card->setVariant(AppCardVariant::outlined);
        column->addWidget(card);
    } else if (!_finished) {
        _createMilestone = new SecondaryButton(u"افزودن قدم جدید"_s, createMilestone, this);
        _createMilestone->setIconName(u"add_rounded"_s);
        column->addWidget(_createMilestone);
    }
}

QCoro::Task<std::optional<GoalPathManagerAction>> GoalPathManagerSheet::show(QWidget *context, Goal goal,
                                                                             QList<Task> tasks, GoalProgress progress)
{
    QCoro::Task<std::optional<GoalPathManagerAction>> shown = BottomSheetContainer::show<GoalPathManagerAction>(
        context, u"مدیریت مسیر"_s,
        [goal = std::move(goal), tasks = std::move(tasks), progress = std::move(progress)]() -> QWidget * {
            // The lambda is not mutable, so its captures are const and the constructor receives
            // copies; the captured data stays intact after the call.
            return new GoalPathManagerSheet(goal, tasks, progress);
        });
    co_return co_await std::move(shown);
}

QString GoalPathManagerSheet::subtitleText() const
{
    return _subtitle;
}

QString GoalPathManagerSheet::infoText() const
{
    return _info;
}

QStringList GoalPathManagerSheet::stepIds() const
{
    return _stepIds;
}

// For an unknown id, QHash::value() yields a default Step, so this and the other step accessors
// return empty text, false or null without a check of their own.
QString GoalPathManagerSheet::stepStatusText(const QString &milestoneId) const
{
    return _steps.value(milestoneId).status;
}

QString GoalPathManagerSheet::stepPercentText(const QString &milestoneId) const
{
    return _steps.value(milestoneId).percent;
}

bool GoalPathManagerSheet::stepHasCheckBox(const QString &milestoneId) const
{
    return _steps.value(milestoneId).check != nullptr;
}

bool GoalPathManagerSheet::stepChecked(const QString &milestoneId) const
{
    const QCheckBox *check = _steps.value(milestoneId).check;
    return check && check->isChecked();
}

bool GoalPathManagerSheet::stepCheckEnabled(const QString &milestoneId) const
{
    const QCheckBox *check = _steps.value(milestoneId).check;
    return check && check->isEnabled();
}

void GoalPathManagerSheet::toggleStep(const QString &milestoneId)
{
    // Toggling the box emits the same signal as a click and so ends in finish(). toggle() would
    // flip a disabled box too, so the isEnabled() test is what protects a finished goal.
    if (QCheckBox *check = _steps.value(milestoneId).check; check && check->isEnabled())
        check->toggle();
}

QStringList GoalPathManagerSheet::stepTaskTitles(const QString &milestoneId) const
{
    QStringList titles;
    const QList<Task> tasks = _steps.value(milestoneId).tasks;
    for (qsizetype i = 0; i < std::min<qsizetype>(tasks.size(), 4); ++i)
        titles << tasks[i].title();
    return titles;
}

QString GoalPathManagerSheet::stepMoreTasksText(const QString &milestoneId) const
{
    return _steps.value(milestoneId).more;
}

// Accepts only the rows on screen: with six tasks, 0 to 3 open a task, while -1 and 4 do nothing.
// An unknown milestone has no tasks, so no index passes.
void GoalPathManagerSheet::openStepTask(const QString &milestoneId, int index)
{
    const QList<Task> tasks = _steps.value(milestoneId).tasks;
    if (index >= 0 && index < std::min<qsizetype>(tasks.size(), 4))
        finish(GoalPathManagerAction{.type = GoalPathManagerActionType::openTask, .taskId = tasks[index].id()});
}

AppButton *GoalPathManagerSheet::stepCreateTaskButton(const QString &milestoneId) const
{
    return _steps.value(milestoneId).createTask;
}

AppButton *GoalPathManagerSheet::createMilestoneButton() const
{
    return _createMilestone;
}

AppIconButton *GoalPathManagerSheet::closeButton() const
{
    return _close;
}

// _result is stored before the close, so nothing touches the sheet afterwards. The std::any must
// hold exactly a GoalPathManagerAction, the type show() asks the container for; an empty one
// stands for no choice.
void GoalPathManagerSheet::finish(std::optional<GoalPathManagerAction> action)
{
    _result = action;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(action ? std::any(*action) : std::any());
}

} // namespace vevuvi
