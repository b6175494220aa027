/*
 * Shows a goal's title, milestone and status as one clickable line and collapses to nothing while
 * the goal is unknown. connectCubit() finds the goal source and subscribes to it once, follow()
 * compares its goal with the kept copy, and render() rebuilds the view from that copy. The
 * constructor, a timer and the parent and show events lead into connectCubit(), because a source
 * looked up through the parents is only found once the label sits under its page. Mouse and
 * keyboard both end in click().
 */
#include "features/goals/ui/widgets/goal_reference_label.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/widgets/goal_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Blank ids count as absent: "  " gives nullopt and " g1 " gives "g1", so later code need only ask
// whether an id is there.
std::optional<QString> trimmedId(const std::optional<QString> &id)
{
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    return id->trimmed();
}

} // namespace

GoalReferenceLabel::GoalReferenceLabel(std::optional<QString> goalId, std::optional<QString> milestoneId, bool compact,
                                       OpenGoal onOpen, QWidget *parent, std::shared_ptr<GoalReferenceCubit> references)
    : QWidget(parent),
      _goalId(trimmedId(goalId)),
      _milestoneId(trimmedId(milestoneId)),
      _compact(compact),
      _onOpen(std::move(onOpen)),
      _references(std::move(references))
{
    setObjectName(u"goal-reference-label"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, compact ? 1 : 2, 0, compact ? 1 : 2);
    row->setSpacing(compact ? 4 : 6);
    _icon = new AppIconView(QString(), compact ? 14 : 16, this);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    _text = new AppText(QString(), compact ? TypeRole::labelSmall : TypeRole::bodySmall, this);
    _text->setMaxLines(1);
    row->addWidget(_text, 1);
    // The icon and the text must exist by now: a goal found here is drawn at once through follow()
    // and render().
    connectCubit();
    // Needed even after connectCubit(): without a goal follow() sees no change and skips render(),
    // so this call does the first collapse.
    render();
    // Made before being put into its page: look for the page's goals once it is there.
    if (_goalId && !_connection)
        QTimer::singleShot(0, this, [this] { connectCubit(); });
}

std::optional<QString> GoalReferenceLabel::statusWord(GoalStatus status)
{
    switch (status) {
    case GoalStatus::draft:
        return u"پیش‌نویس"_s;
    case GoalStatus::paused:
        return u"متوقف‌شده"_s;
    case GoalStatus::completed:
        return u"تکمیل‌شده"_s;
    case GoalStatus::abandoned:
        return u"کنارگذاشته‌شده"_s;
    case GoalStatus::archived:
        return u"بایگانی‌شده"_s;
    case GoalStatus::active:
        break;
    }
    return std::nullopt;
}

QString GoalReferenceLabel::textFor(const Goal &goal, const std::optional<QString> &milestoneId)
{
    QString text = u"هدف: "_s + goal.title();
    if (const std::optional<QString> id = trimmedId(milestoneId)) {
        if (const std::optional<Milestone> milestone = goal.milestoneById(*id))
            text += u" · "_s + milestone->title();
    }
    if (const std::optional<QString> word = statusWord(goal.status()))
        text += u" · "_s + *word;
    return text;
}

QString GoalReferenceLabel::text() const
{
    return _goal ? _text->text() : QString();
}

// Can be called repeatedly: it subscribes once, and the first source found stays, even if the
// label later moves to another page.
void GoalReferenceLabel::connectCubit()
{
    if (!_goalId)
        return;
    if (!_references)
        _references = GoalScope::referencesOf(this);
    if (!_references || _connection)
        return;
    _connection = connect(_references.get(), &StateMachineBase::changed, this, [this] { follow(); });
    follow();
}

void GoalReferenceLabel::follow()
{
    if (!_references)
        return;
    const std::optional<Goal> found = _references->state().goalById(_goalId);
    // Equal when both are absent, or both are present with the same value; whatever else changed
    // in the cubit causes no redraw.
    const bool same = found.has_value() == _goal.has_value() && (!found || *found == *_goal);
    if (same)
        return;
    _goal = found;
    render();
}

void GoalReferenceLabel::render()
{
    if (!_goal) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    // Lifts the fixed size of the collapsed state, which would otherwise keep the label at 0 by 0
    // after show().
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // fromRgba() takes the alpha from the top byte as well: 0x80FF0000 is a half-transparent red.
    const QColor colour = QColor::fromRgba(quint32(_goal->colorValue()));
    _icon->setIconName(PersistedMaterialIcon::resolve(_goal->iconCodePoint()).iconName());
    _icon->setColor(colour);
    AppTextStyle style = AppTheme::of(this).textTheme.style(_compact ? TypeRole::labelSmall : TypeRole::bodySmall);
    style.weight = 700;
    style.color = colour;
    _text->setTextStyle(style);
    _text->setText(textFor(*_goal, _milestoneId));
    setAccessibleName(u"بازکردن هدف "_s + _goal->title());
    show();
}

void GoalReferenceLabel::click()
{
    if (_goal && _onOpen)
        _onOpen(_goal->id());
}

bool GoalReferenceLabel::event(QEvent *event)
{
    // Put into a page after it was made: find the page's goals then.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        connectCubit();
    return QWidget::event(event);
}

void GoalReferenceLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressing and then dragging off the label before the release opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(event);
}

void GoalReferenceLabel::keyPressEvent(QKeyEvent *event)
{
    // These keys stop here: the event stays accepted, so the parent widget does not handle it too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vevuvi
