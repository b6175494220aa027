/*
 * Lets the user link an item to a goal and, within it, to a milestone, by a switch, two drop-downs
 * and a summary box. The widget keeps the chosen ids itself and tells its owner through two
 * callbacks; the goals come from a shared bloc, given or looked up, whose changes trigger render.
 * setLinkingEnabled, chooseGoal and chooseMilestone follow one path: update the ids, call back,
 * then render. render derives the whole view from the ids, the switch state and the bloc's state,
 * and rebuilds the choices from nothing each time.
 */
#include "features/goals/ui/widgets/goal_link_fields.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/ui/widgets/goal_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The switch starts on when a goal id is given. The fixed widgets are built first because
// connectBloc may call render at once, and render writes to them.
GoalLinkFields::GoalLinkFields(std::optional<QString> goalId, std::optional<QString> milestoneId, Changed onGoalChanged,
                               Changed onMilestoneChanged, QString itemLabel, QWidget *parent,
                               std::shared_ptr<GoalBloc> goals)
    : QWidget(parent),
      _goalId(std::move(goalId)),
      _milestoneId(std::move(milestoneId)),
      _onGoalChanged(std::move(onGoalChanged)),
      _onMilestoneChanged(std::move(onMilestoneChanged)),
      _itemLabel(std::move(itemLabel)),
      _goals(std::move(goals)),
      _linkingEnabled(_goalId.has_value())
{
    setObjectName(u"goal-link-fields"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner, 1, this);
    column->addWidget(_loading);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *flag = new AppIconView(u"flag_outlined"_s, 22, this);
    flag->setObjectName(u"goal-link-flag"_s);
    row->addWidget(flag, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new AppText(_itemLabel + u" برای یک هدف است"_s, TypeRole::bodyLarge, this);
    texts->addWidget(_title);
    _subtitle = new AppText(QString(), TypeRole::bodySmall, this);
    _subtitle->setMuted(true);
    _subtitle->setWordWrap(true);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _switch = new AppSwitch(_linkingEnabled, this);
    _switch->setObjectName(u"goalLinkSwitch"_s);
    _switch->setAccessibleName(_title->text());
    row->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(row);
    // _linkingEnabled is the state that counts; a toggle that merely matches it is not a change by
    // the user and is dropped.
    connect(_switch, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != _linkingEnabled)
            setLinkingEnabled(on);
    });
    _choices = new QWidget(this);
    _choicesLayout = new QVBoxLayout(_choices);
    _choicesLayout->setContentsMargins(0, 0, 0, 0);
    _choicesLayout->setSpacing(10);
    column->addWidget(_choices);
    _note = new AppText(u"هنوز هدف فعالی ساخته نشده است."_s, TypeRole::bodySmall, this);
    _note->setMuted(true);
    column->addWidget(_note);
    connectBloc();
    render();
    // The bloc may not be reachable until the widget sits in its final parent, so one more attempt
    // runs from the event loop, besides the one on a change of parent.
    if (!_connection)
        QTimer::singleShot(0, this, [this] { connectBloc(); });
}

void GoalLinkFields::connectBloc()
{
    if (!_goals)
        _goals = GoalScope::goalsOf(this);
    if (!_goals || _connection)
        return;
    // Connected before the load is requested below, so the state changes that follow from it reach
    // render. The check above keeps this to one subscription.
    _connection = connect(_goals.get(), &StateMachineBase::changed, this, [this] { render(); });
    const GoalState &state = _goals->state();
    // Asks for a load when no goals are there and none are on their way. A closed bloc is left
    // alone and its last state is shown.
    if (state.goals.isEmpty() && state.status != GoalViewStatus::loading && !_goals->isClosed())
        _goals->add(GoalStarted{});
    render();
}

bool GoalLinkFields::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        connectBloc();
    return QWidget::event(event);
}

QList<Goal> GoalLinkFields::linkableGoals() const
{
    QList<Goal> linkable;
    if (!_goals)
        return linkable;
    for (const Goal &goal : _goals->state().goals) {
        // A finished goal is left out unless it is the linked one, so an item that already belongs
        // to it keeps showing its link. An unset _goalId matches no goal.
        if (!goal.isFinished() || goal.id() == _goalId)
            linkable.append(goal);
    }
    return linkable;
}

QString GoalLinkFields::noteText() const
{
    // isHidden tells whether the note itself was hidden, so the answer is right even while the
    // window is not on screen, when isVisible would be false.
    return _note->isHidden() ? QString() : _note->text();
}

void GoalLinkFields::setLinkingEnabled(bool on)
{
    _linkingEnabled = on;
    if (on) {
        const QList<Goal> linkable = linkableGoals();
        // With a single candidate there is nothing to choose, so it is linked and reported at
        // once. With none or several the goal stays as it was and the user has to pick.
        if (linkable.size() == 1) {
            _goalId = linkable.first().id();
            if (_onGoalChanged)
                _onGoalChanged(_goalId);
        }
    } else {
        // Both ids are cleared before either callback runs, so an owner that reads this widget
        // from a callback does not see a milestone without its goal.
        _milestoneId = std::nullopt;
        _goalId = std::nullopt;
        if (_onMilestoneChanged)
            _onMilestoneChanged(std::nullopt);
        if (_onGoalChanged)
            _onGoalChanged(std::nullopt);
    }
    render();
}

// An empty id means no goal and also turns the switch off. The milestone is dropped on each call,
// even when the same goal is chosen again, because milestones belong to a goal.
void GoalLinkFields::chooseGoal(std::optional<QString> goalId)
{
    if (goalId && goalId->isEmpty())
        goalId = std::nullopt;
    if (!goalId)
        _linkingEnabled = false;
    _goalId = goalId;
    _milestoneId = std::nullopt;
    if (_onGoalChanged)
        _onGoalChanged(_goalId);
    if (_onMilestoneChanged)
        _onMilestoneChanged(std::nullopt);
    // Later: the choice's own drop-down may be what runs this.
    QTimer::singleShot(0, this, [this] { render(); });
}

// An empty id places the item directly under the goal; the goal itself is not touched.
void GoalLinkFields::chooseMilestone(std::optional<QString> milestoneId)
{
    if (milestoneId && milestoneId->isEmpty())
        milestoneId = std::nullopt;
    _milestoneId = milestoneId;
    if (_onMilestoneChanged)
        _onMilestoneChanged(_milestoneId);
    // Put off as in chooseGoal, since render disposes of the drop-down this call may come from.
    // With `this` as context the call is dropped if the widget is gone by then.
    QTimer::singleShot(0, this, [this] { render(); });
}

void GoalLinkFields::render()
{
    const GoalState state = _goals ? _goals->state() : GoalState{};
    const QList<Goal> linkable = linkableGoals();
    // The spinner is for a first load. A reload with goals at hand keeps the choices on screen.
    const bool loading = state.status == GoalViewStatus::loading && linkable.isEmpty();
    _loading->setVisible(loading);
    {
        // Without the blocker, setChecked would emit toggled for a change that comes from the code
        // and not from the user.
        const QSignalBlocker blocker(_switch);
        _switch->setChecked(_linkingEnabled);
    }
    if (auto *flag = findChild<AppIconView *>(u"goal-link-flag"_s))
        flag->setIconName(_linkingEnabled ? u"flag_rounded"_s : u"flag_outlined"_s);
    _subtitle->setText(_goalId           ? u"انجام آن در پیشرفت هدف محاسبه می‌شود."_s
                       : _linkingEnabled ? u"هدف و در صورت نیاز قدم را انتخاب کن."_s
                                         : u"بدون هدف هم می‌توانی ذخیره‌اش کنی."_s);

    std::optional<Goal> current;
    // Stays empty while the linked goal is not in the list, for example before the goals have
    // loaded. _goalId is kept, so the link shows up with a later render.
    for (const Goal &goal : linkable) {
        if (goal.id() == _goalId) {
            current = goal;
            break;
        }
    }
    const std::optional<Milestone> milestone =
        current && _milestoneId ? current->milestoneById(*_milestoneId) : std::nullopt;

    // The old widgets go through deleteLater, as one of them may still be handling an event, and
    // are hidden now so they do not show beside the new ones. takeAt hands over the layout item,
    // which has to be deleted here; its widget is not null, as this layout receives widgets only.
    while (QLayoutItem *item = _choicesLayout->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    // The old widgets are about to be deleted, so these pointers are cleared and stay null for the
    // parts not rebuilt below.
    _goalChoice = nullptr;
    _milestoneChoice = nullptr;
    _summary = nullptr;
    if (!loading && _linkingEnabled && !linkable.isEmpty()) {
        // The first entry has an empty id for "no goal", which the callback below turns into
        // nullopt.
        std::vector<QString> entries{QString()};
        QHash<QString, QString> titles{{QString(), u"بدون هدف"_s}};
        for (const Goal &goal : linkable) {
            entries.push_back(goal.id());
            titles.insert(goal.id(), goal.title());
        }
        const QString value = current ? current->id() : QString();
        auto *choice = new AppDropdown<QString>(
            entries, [titles](const QString &id) { return titles.value(id); }, value,
            [this](const QString &id) { chooseGoal(id.isEmpty() ? std::nullopt : std::optional<QString>(id)); },
            _choices);
        choice->setObjectName(u"goal-"_s + _goalId.value_or(QString()));
        choice->setLabel(u"هدف"_s);
        choice->setHint(u"یک هدف انتخاب کن"_s);
        choice->setPrefixIcon(u"flag_rounded"_s);
        _choicesLayout->addWidget(choice);
        _goalChoice = choice;
    }
    // Left out for a goal without milestones, where directly under the goal is the one possible
    // place.
    if (current && !current->milestones().isEmpty()) {
        std::vector<QString> entries{QString()};
        QHash<QString, QString> titles{{QString(), u"مستقیم زیر هدف"_s}};
        for (const Milestone &step : current->milestones()) {
            entries.push_back(step.id());
            titles.insert(step.id(), step.title().isEmpty() ? u"قدم"_s : step.title());
        }
        auto *choice = new AppDropdown<QString>(
            entries, [titles](const QString &id) { return titles.value(id); }, milestone ? milestone->id() : QString(),
            [this](const QString &id) { chooseMilestone(id.isEmpty() ? std::nullopt : std::optional<QString>(id)); },
            _choices);
        // The name carries both ids: goal "g1" with milestone "m2" gives "milestone-g1-m2", and
        // without a milestone "milestone-g1-".
        choice->setObjectName(u"milestone-"_s + _goalId.value_or(QString()) + u"-"_s
                              + _milestoneId.value_or(QString()));
        choice->setLabel(u"قدم هدف"_s);
        choice->setHint(u"مستقیم زیر هدف"_s);
        choice->setPrefixIcon(u"account_tree_rounded"_s);
        _choicesLayout->addWidget(choice);
        _milestoneChoice = choice;
    }
    if (current) {
        const QColor colour = QColor::fromRgba(quint32(current->colorValue()));
        auto *box = new QWidget(_choices);
        box->setObjectName(u"goal-link-summary"_s);
        // A plain QWidget needs this attribute to paint the background and border of its style
        // sheet. The selector by name keeps that style off the child widgets.
        box->setAttribute(Qt::WA_StyledBackground, true);
        QColor fill = colour;
        fill.setAlphaF(0.10);
        QColor border = colour;
        border.setAlphaF(0.28);
        // HexArgb keeps the alpha in the colour string; the default name format would drop it and
        // give a solid box.
        box->setStyleSheet(u"#goal-link-summary { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
            fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(10);
        auto *icon = new AppIconView(PersistedMaterialIcon::resolve(current->iconCodePoint()).iconName(), 22, box);
        icon->setColor(colour);
        line->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new AppText(current->title(), TypeRole::bodyMedium, box);
        title->setMaxLines(1);
        texts->addWidget(title);
        auto *where =
            new AppText(milestone ? u"قدم: "_s + milestone->title() : u"مستقیم زیر هدف"_s, TypeRole::bodySmall, box);
        where->setObjectName(u"goal-link-summary-milestone"_s);
        where->setMuted(true);
        texts->addWidget(where);
        line->addLayout(texts, 1);
        _choicesLayout->addWidget(box);
        _summary = box;
    }
    // Hidden when empty, so the column does not reserve spacing for it.
    _choices->setVisible(_choicesLayout->count() > 0);
    // Waits for the ready state, so neither a running load nor another state is presented as
    // having no goals. It also shows when goals exist but all of them are finished and none is
    // linked.
    _note->setVisible(linkable.isEmpty() && state.status == GoalViewStatus::ready);
}

} // namespace vevuvi
