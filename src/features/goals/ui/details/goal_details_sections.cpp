/*
 * Builds the lower sections of the goal page: the foldable tile, the two-chart grid, the path, the
 * analysis and the about text. Constructors create the lasting widgets once, and setContent or
 * setGoal then fills them, shows or hides them and rebuilds the parts that depend on the goal. The
 * path and analysis sections store their callbacks in a member that button handlers read at click
 * time, so new callbacks take effect without new buttons. Rebuilt parts go through clearLayout,
 * which hides old widgets at once and deletes them later. The analysis and about sections both sit
 * inside the foldable tile, which starts closed.
 */
#include "features/goals/ui/details/goal_details_sections.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/presentation/details/goal_details_values.h"
#include "features/goals/ui/charts/goal_progress_charts.h"
#include "features/goals/ui/charts/goal_progress_indicator.h"
#include "features/goals/ui/details/goal_advanced_planning_card.h"
#include "features/goals/ui/details/goal_change_history.h"
#include "features/goals/ui/details/goal_criterion_breakdown.h"
#include "features/goals/ui/details/goal_weekly_review.h"
#include "features/goals/ui/details/milestone_timeline.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The tonal button of the details page: the primary container with its text colour.
AppButton *tonalButton(const QString &icon, const QString &label, std::function<void()> action, QWidget *parent)
{
    // Colours are read from the parent's theme while the button is built, so the parent must
    // already be known here. Full width is turned off because the callers place the button with an
    // alignment.
    auto *button = new AppButton(AppButtonVariant::primary, label, std::move(action), parent);
    const AppColorScheme &scheme = schemeOf(parent);
    button->setColors(primaryContainerColor(parent), scheme.onPrimaryContainer);
    button->setIconName(icon);
    button->setFullWidth(false);
    return button;
}

// Empties a layout for a rebuild, including nested layouts. The loop takes item 0 until none is
// left, so an empty layout is fine.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop because the rebuild may have been started by one
            // of these very widgets, such as a button whose click handler is still running. Hiding
            // comes first, or the old widget would stay on screen beside its replacement until
            // then.
            widget->hide();
            widget->deleteLater();
        }
        // A nested layout does not delete its widgets when it is destroyed, so it has to be
        // emptied before the item goes.
        if (QLayout *inner = item->layout())
            clearLayout(inner);
        // takeAt hands the item over to the caller. Deleting it frees the layout entry only; the
        // widget is freed by deleteLater above.
        delete item;
    }
}

QWidget *aboutTextBlock(const QString &icon, const QString &title, const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    // The style sheet below selects by this name, so the background and the rounded corners stay
    // on the box and are not inherited by the icon and texts inside it.
    box->setObjectName(u"goal-about-block"_s);
    box->setAttribute(Qt::WA_StyledBackground, true);
    const AppColorScheme &scheme = schemeOf(parent);
    // Falls back to the plain surface colour when the scheme has no low container colour. HexArgb
    // keeps the alpha channel, which the default colour name would drop.
    box->setStyleSheet(u"#goal-about-block { background: %1; border-radius: 16px; }"_s.arg(
        scheme.surfaceContainerLow.value_or(scheme.surface).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(new AppIconView(icon, 20, box), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new AppText(title, TypeRole::titleSmall, box));
    auto *body = new AppText(text, TypeRole::bodyMedium, box);
    column->addWidget(body);
    row->addLayout(column, 1);
    return box;
}

QWidget *infoRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    auto *name = new AppText(label, TypeRole::bodySmall, row);
    name->setMuted(true);
    // The fixed label width makes the values of all rows start at the same place, although each
    // row is a separate widget with its own layout.
    name->setFixedWidth(112);
    layout->addWidget(name, 0, Qt::AlignTop);
    auto *text = new AppText(value, TypeRole::bodyMedium, row);
    // Starts from the theme's body style and changes only the weight, so font and size still
    // follow the theme.
    AppTextStyle style = AppTheme::of(parent).textTheme.style(TypeRole::bodyMedium);
    style.weight = 600;
    text->setTextStyle(style);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// The tile's fold arrow, turned when open.
class GoalExpandableSection::Chevron final : public AppIconView {
public:
    // Begins with the down arrow, which stands for the folded state. The turn is a change of icon
    // name in setExpanded, not a rotation.
    explicit Chevron(QWidget *parent) : AppIconView(u"keyboard_arrow_down_rounded"_s, 24, parent) {}
};

// The tile's row: a click (or Enter and Space) folds or opens the content.
class GoalExpandableSection::Header final : public QWidget {
public:
    Header(std::function<void()> onToggle, QWidget *parent) : QWidget(parent), _onToggle(std::move(onToggle))
    {
        // Lets the row take focus by Tab as well as by click; without focus the key handler below
        // would never be called.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only if the pointer is still inside the row, so a press can be
        // cancelled by dragging away before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onToggle();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Other keys go to the base class, which leaves them unaccepted so that a parent widget
        // can still use them.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            _onToggle();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _onToggle;
};

// Stacks header, divider and content in one inner widget, which the outlined card then wraps.
// Callers add their own widgets through the content layout and never touch the header.
GoalExpandableSection::GoalExpandableSection(QString icon, QString title, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *inner = new QWidget;
    inner->setLayout(column);

    // The handler reads the flag at the moment of the click, so it also toggles correctly after
    // setExpanded was called from code.
    _header = new Header([this] { setExpanded(!_expanded); }, inner);
    _header->setObjectName(u"goal-section-header"_s);
    _header->setAccessibleName(title);
    _header->setCursor(Qt::PointingHandCursor);
    auto *headerRow = new QHBoxLayout(_header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->setSpacing(16);
    headerRow->addWidget(new AppIconView(icon, 24, _header));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new AppText(title, TypeRole::titleMedium, _header);
    texts->addWidget(_title);
    _subtitle = new AppText(QString(), TypeRole::bodySmall, _header);
    _subtitle->setMuted(true);
    // One line without wrapping keeps the header at the same height however long the summary gets.
    _subtitle->setMaxLines(1);
    _subtitle->setWordWrap(false);
    texts->addWidget(_subtitle);
    headerRow->addLayout(texts, 1);
    _chevron = new Chevron(_header);
    headerRow->addWidget(_chevron);
    column->addWidget(_header);
    _divider = new QWidget(inner);
    _divider->setFixedHeight(1);
    _divider->setAttribute(Qt::WA_StyledBackground, true);
    _divider->setStyleSheet(u"background: %1;"_s.arg(schemeOf(parent).outlineVariant.name(QColor::HexArgb)));
    column->addWidget(_divider);
    _content = new QWidget(inner);
    _contentLayout = new QVBoxLayout(_content);
    _contentLayout->setContentsMargins(16, 12, 16, 16);
    _contentLayout->setSpacing(16);
    column->addWidget(_content);

    auto *card = new AppCard(inner);
    card->setVariant(AppCardVariant::outlined);
    card->setRadius(14);
    // The card has no padding of its own, so the divider reaches both edges; the header and the
    // content bring their own margins.
    card->setPadding(0);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Must come last, because setExpanded uses the divider, the content and the chevron.
    setExpanded(false);
}

void GoalExpandableSection::setSubtitle(const QString &subtitle)
{
    _subtitle->setText(subtitle);
}

QString GoalExpandableSection::subtitle() const
{
    return _subtitle->text();
}

QString GoalExpandableSection::title() const
{
    return _title->text();
}

// Keeps the flag, the divider, the content and the arrow in step. Folding only hides the content,
// so its widgets keep their state and can still be updated while closed.
void GoalExpandableSection::setExpanded(bool expanded)
{
    _expanded = expanded;
    _divider->setVisible(expanded);
    _content->setVisible(expanded);
    _chevron->setIconName(expanded ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
}

// ---------------------------------------------------------------------------------------------

GoalAnalyticsGrid::GoalAnalyticsGrid(const GoalProgress &progress, QWidget *parent) : QWidget(parent)
{
    _weekly = new GoalWeeklyPerformanceChart(progress.weeklyPerformance, this);
    _velocity = new GoalVelocityChart(progress.velocity, this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Gives the charts a geometry right away instead of waiting for the first resize event.
    place(width());
}

// Must follow the same arithmetic as place, or the reserved height would not fit the charts. With
// chart heights of 200 and 240, side by side needs 240, and stacked needs 200 + 16 + 240 = 456.
int GoalAnalyticsGrid::heightForWidth(int width) const
{
    const auto heightOf = [](QWidget *chart, int w) {
        return chart->hasHeightForWidth() ? chart->heightForWidth(w) : chart->sizeHint().height();
    };
    if (width >= sideBySideWidth) {
        const int half = (width - 16) / 2;
        return std::max(heightOf(_weekly, half), heightOf(_velocity, half));
    }
    return heightOf(_weekly, width) + 16 + heightOf(_velocity, width);
}

QSize GoalAnalyticsGrid::sizeHint() const
{
    // Assumes at least 320 pixels, so a grid that has not been laid out yet does not derive its
    // height from a tiny width.
    const int w = std::max(width(), 320);
    return QSize(w, heightForWidth(w));
}

QSize GoalAnalyticsGrid::minimumSizeHint() const
{
    // A minimum width of 0 lets the parent narrow the grid freely. The height is asked for at
    // least 1 pixel of width, so a chart is never measured at zero.
    return QSize(0, heightForWidth(std::max(width(), 1)));
}

void GoalAnalyticsGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(event->size().width());
}

// Positions both charts by hand, since the grid has no layout object. Each chart keeps its own
// height, so the two need not end at the same line.
void GoalAnalyticsGrid::place(int width)
{
    const bool side = width >= sideBySideWidth;
    const auto heightOf = [](QWidget *chart, int w) {
        return chart->hasHeightForWidth() ? chart->heightForWidth(w) : chart->sizeHint().height();
    };
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (side) {
        // The integer division leaves an odd pixel to the gap. For a width of 617 each half is
        // 300, and from left to right the second chart starts at 617 - 300 = 317, which makes the
        // gap 17.
        const int half = (width - 16) / 2;
        // The weekly chart stands at the start edge.
        const QRect start(rtl ? width - half : 0, 0, half, heightOf(_weekly, half));
        const QRect end(rtl ? 0 : width - half, 0, half, heightOf(_velocity, half));
        _weekly->setGeometry(start);
        _velocity->setGeometry(end);
    } else {
        const int top = heightOf(_weekly, width);
        _weekly->setGeometry(0, 0, width, top);
        _velocity->setGeometry(0, top + 16, width, heightOf(_velocity, width));
    }
    // The parent layout is told only when the arrangement switches. Asking at each resize would
    // request another layout pass from within the one that caused it.
    if (side != _sideBySide) {
        _sideBySide = side;
        updateGeometry();
    }
}

// ---------------------------------------------------------------------------------------------

GoalPathSection::GoalPathSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-path-section"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new AppIconView(u"directions_walk_rounded"_s, 24, this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppText(u"مسیر رسیدن به هدف"_s, TypeRole::titleLarge, this));
    _subtitle = new AppText(QString(), TypeRole::bodySmall, this);
    _subtitle->setMuted(true);
    texts->addWidget(_subtitle);
    header->addLayout(texts, 1);
    // The handler looks up the action when clicked, so setContent can swap the callbacks freely.
    // An action that was not set makes the click do nothing.
    _add = new AppIconButton(u"add_rounded"_s, u"قدم جدید"_s, [this] {
        if (_actions.onCreateMilestone)
            _actions.onCreateMilestone();
    });
    _add->setObjectName(u"goal-path-add"_s);
    header->addWidget(_add, 0, Qt::AlignTop);
    column->addLayout(header);

    _manager = tonalButton(
        u"directions_walk_rounded"_s, u"مدیریت مسیر و ثبت پیشرفت قدم‌ها"_s,
        [this] {
            if (_actions.onOpenManager)
                _actions.onOpenManager();
        },
        this);
    _manager->setObjectName(u"goal-path-manager"_s);
    column->addWidget(_manager, 0, Qt::AlignLeading);

    _timeline = new MilestoneTimeline(MilestoneTimelineContent{});
    auto *timelineCard = new AppCard(_timeline, this);
    timelineCard->setVariant(AppCardVariant::glass);
    timelineCard->setPadding(16);
    _timelineCard = timelineCard;
    column->addWidget(_timelineCard);

    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(8);
    emptyColumn->addWidget(new AppIconView(u"account_tree_rounded"_s, 36, emptyBody), 0, Qt::AlignHCenter);
    auto *emptyTitle = new AppText(u"قدم‌های مسیر را مشخص کن"_s, TypeRole::titleMedium, emptyBody);
    emptyTitle->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyTitle);
    auto *emptyText = new AppText(
        u"هر قدم بدون کار را مستقیم تیک بزن؛ اگر برایش کار بسازی، پیشرفت آن قدم از همان کارها خودکار محاسبه می‌شود."_s,
        TypeRole::bodySmall, emptyBody);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyText->setMuted(true);
    emptyColumn->addWidget(emptyText);
    // Runs the same action as the add button in the header; it is merely offered a second time
    // inside the empty card.
    _first = tonalButton(
        u"directions_walk_rounded"_s, u"ساخت اولین قدم"_s,
        [this] {
            if (_actions.onCreateMilestone)
                _actions.onCreateMilestone();
        },
        emptyBody);
    _first->setObjectName(u"goal-path-first"_s);
    emptyColumn->addWidget(_first, 0, Qt::AlignHCenter);
    auto *emptyCard = new AppCard(emptyBody, this);
    emptyCard->setVariant(AppCardVariant::outlined);
    emptyCard->setPadding(20);
    _empty = emptyCard;
    column->addWidget(_empty);
}

void GoalPathSection::setContent(const GoalConnections &connections, const Goal &goal,
                                 const std::optional<GoalProgress> &progress, Actions actions)
{
    // Stored before the early return further down, because a goal without milestones still needs
    // working buttons.
    _actions = std::move(actions);
    const bool live = goal_details::isLive(goal.status());
    const QList<Milestone> &milestones = goal.milestones();
    const int n = int(milestones.size());
    // Picks one of three texts. With 2 of 5 milestones done and a progress of 40, the line names 2
    // of 5 steps and 40 percent, in Persian digits. Without progress it gives only the number of
    // steps, and without milestones it invites the user to add some.
    if (n > 0 && progress) {
        _subtitle->setText(StringX::toPersianDigits(QString::number(progress->completedMilestones)) + u" از "_s
                           + StringX::toPersianDigits(QString::number(n)) + u" قدم کامل شده · "_s
                           + StringX::toPersianDigits(QString::number(progress->percentage())) + u"٪ پیشرفت"_s);
    } else if (n > 0) {
        _subtitle->setText(StringX::toPersianDigits(QString::number(n)) + u" قدم برای این مسیر تعریف شده است."_s);
    } else {
        _subtitle->setText(
            u"می‌توانی این هدف را به چند قدم روشن و قابل انجام تقسیم کنی."_s);
    }
    _add->setVisible(live);
    // Depends on progress alone, not on the goal being live, so the manager can also be reached
    // for a goal that no longer accepts new steps.
    _manager->setVisible(progress.has_value());
    _timelineCard->setVisible(n > 0);
    _empty->setVisible(n == 0);
    _first->setVisible(live);
    // The timeline keeps its former content here, which does not show because its card has just
    // been hidden.
    if (n == 0)
        return;
    MilestoneTimelineContent content;
    content.milestones = milestones;
    // Each milestone starts at zero, so one without any work still has an entry. The loops below
    // then count only known ids: with milestones a and b and tasks on a, a and x, the result is a
    // = 2 and b = 0, and x is skipped.
    for (const Milestone &milestone : milestones) {
        content.taskCounts.insert(milestone.id(), 0);
        content.habitCounts.insert(milestone.id(), 0);
    }
    for (const Task &task : connections.linkedTasks) {
        if (task.milestoneId() && content.taskCounts.contains(*task.milestoneId()))
            ++content.taskCounts[*task.milestoneId()];
    }
    for (const Habit &habit : connections.linkedHabits) {
        if (habit.milestoneId() && content.habitCounts.contains(*habit.milestoneId()))
            ++content.habitCounts[*habit.milestoneId()];
    }
    // While progress is missing, the ratios and the current milestone keep their default values,
    // and the timeline still gets the milestones and the counts.
    if (progress) {
        content.ratios = progress->milestoneRatios;
        content.currentMilestoneId = progress->currentMilestoneId;
    }
    _timeline->setContent(std::move(content));
}

QString GoalPathSection::subtitleText() const
{
    return _subtitle->text();
}

AppIconButton *GoalPathSection::addButton() const
{
    // Asks isHidden and not isVisible, so the answer reflects what setContent decided, even if the
    // page itself is not on screen.
    return _add->isHidden() ? nullptr : _add;
}

AppButton *GoalPathSection::managerButton() const
{
    return _manager->isHidden() ? nullptr : _manager;
}

AppButton *GoalPathSection::firstMilestoneButton() const
{
    // Both checks are needed: hiding the empty card does not mark the button inside it as hidden.
    return _empty->isHidden() || _first->isHidden() ? nullptr : _first;
}

// ---------------------------------------------------------------------------------------------

GoalAnalysisSection::GoalAnalysisSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-analysis-section"_s);
    _section = new GoalExpandableSection(u"insights_rounded"_s, u"پیشرفت و تحلیل"_s, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_section);
    QVBoxLayout *content = _section->contentLayout();
    _skeleton = new LoadingState(std::nullopt, LoadingStateType::skeleton, 3, _section->content());
    content->addWidget(_skeleton);
    _body = new QWidget(_section->content());
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The holder keeps this place in the column while the indicator inside it is replaced on each
    // update. The grid and the progress history use holders for the same reason.
    _indicatorHolder = new QWidget(_body);
    _indicatorHolder->setObjectName(u"goal-analysis-indicator"_s);
    new QVBoxLayout(_indicatorHolder);
    _indicatorHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_indicatorHolder);
    _breakdown = new GoalCriterionBreakdown(_body);
    _breakdown->setObjectName(u"goal-analysis-breakdown"_s);
    column->addWidget(_breakdown);
    _comparison = new GoalProgressComparisonChart({}, _body);
    _comparison->setObjectName(u"goal-analysis-comparison"_s);
    column->addWidget(_comparison);
    _gridHolder = new QWidget(_body);
    _gridHolder->setObjectName(u"goal-analysis-grid"_s);
    new QVBoxLayout(_gridHolder);
    _gridHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_gridHolder);
    _weekly = new GoalWeeklyReviewCard(_body);
    _weekly->setObjectName(u"goal-analysis-weekly-review"_s);
    column->addWidget(_weekly);
    _historyHolder = new QWidget(_body);
    _historyHolder->setObjectName(u"goal-analysis-progress-history"_s);
    new QVBoxLayout(_historyHolder);
    _historyHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_historyHolder);
    _reviews = new GoalWeeklyReviewHistory(_body);
    _reviews->setObjectName(u"goal-analysis-review-history"_s);
    column->addWidget(_reviews);
    _changes = new GoalChangeHistory(_body);
    _changes->setObjectName(u"goal-analysis-change-history"_s);
    column->addWidget(_changes);
    content->addWidget(_body);
}

void GoalAnalysisSection::setContent(const Goal &goal, const GoalState &state,
                                     const std::optional<GoalProgress> &progress, Actions actions)
{
    // Replaced before the return for missing progress, so the handlers that stay alive do not call
    // outdated actions.
    _actions = std::move(actions);
    _section->setSubtitle(
        progress ? StringX::toPersianDigits(QString::number(progress->percentage())) + u"٪ پیشرفت · "_s
                       + StringX::toPersianDigits(QString::number(progress->adherencePercentage())) + u"٪ پایبندی"_s
                 : u"در حال محاسبه پیشرفت"_s);
    // The skeleton and the body take turns, and exactly one of them is set to show. When progress
    // is missing, the rest of the body is left as it was, since it is hidden.
    _skeleton->setVisible(!progress);
    _body->setVisible(progress.has_value());
    if (!progress)
        return;
    // Built anew because the goal and its progress are constructor arguments. The old indicator
    // outlives this call until the event loop runs, so an update that begins in its own click
    // handler can finish.
    clearLayout(_indicatorHolder->layout());
    _indicatorHolder->layout()->addWidget(new GoalProgressIndicator(
        goal, *progress,
        [this] {
            if (_actions.onExplain)
                _actions.onExplain();
        },
        _indicatorHolder));
    _breakdown->setProgress(*progress);

    if (state.advancedSummary) {
        GoalAdvancedPlanningOptions options;
        options.onEditPlanning = [this] {
            if (_actions.onEditPlanning)
                _actions.onEditPlanning();
        };
        const GoalSchedulePlan &plan = state.advancedSummary->schedulePlan;
        // Redistribution is offered only for a ready plan with at least one active day left.
        // Otherwise the callback stays empty.
        if (plan.status == GoalSchedulePlanStatus::ready && plan.activeDaysRemaining > 0) {
            options.onRedistribute = [this] {
                if (_actions.onRedistribute)
                    _actions.onRedistribute();
            };
        }
        // Both loading and saving count as busy for the planning card, whereas the weekly card
        // below is given the saving state alone.
        const bool busy = state.status == GoalViewStatus::loading || state.status == GoalViewStatus::saving;
        if (!_planning) {
            _planning = new GoalAdvancedPlanningCard(goal, *state.advancedSummary, busy, options, _body);
            _planning->setObjectName(u"goal-analysis-planning"_s);
            // Index 2 puts the card after the indicator (0) and the breakdown (1) and before the
            // comparison chart. Adding a widget above it in the constructor means changing this
            // number. The cast holds because the constructor gave the body a vertical box layout.
            static_cast<QVBoxLayout *>(_body->layout())->insertWidget(2, _planning);
        } else {
            _planning->setContent(goal, *state.advancedSummary, busy, options);
        }
    }
    // A card created once is kept and only hidden when the summary is gone, then filled again when
    // a summary returns.
    if (_planning)
        _planning->setVisible(state.advancedSummary.has_value());

    _comparison->setPoints(progress->history);
    clearLayout(_gridHolder->layout());
    // The pointer moves on to the new grid at once; the former one was handed to deleteLater a
    // line earlier and must not be used any more.
    _grid = new GoalAnalyticsGrid(*progress, _gridHolder);
    _gridHolder->layout()->addWidget(_grid);

    _weekly->setVisible(state.weeklyReviewSummary.has_value());
    if (state.weeklyReviewSummary) {
        // Copied because the handler below keeps it after this call, when the state passed in may
        // no longer exist.
        const GoalWeeklyReviewSummary summary = *state.weeklyReviewSummary;
        _weekly->setData(goal, summary, state.status == GoalViewStatus::saving);
        // Set again on each update, so the review opens with the same summary that the card
        // displays.
        _weekly->onReview = [this, summary] {
            if (_actions.onWeeklyReview)
                _actions.onWeeklyReview(summary);
        };
    }
    // Cleared even when there are no entries, so no history of an earlier goal state remains in
    // the hidden holder.
    clearLayout(_historyHolder->layout());
    _historyHolder->setVisible(!goal.progressEntries().isEmpty());
    if (!goal.progressEntries().isEmpty())
        _historyHolder->layout()->addWidget(new GoalProgressHistory(goal, 5, _historyHolder));
    _reviews->setVisible(!goal.weeklyReviews().isEmpty());
    // Set even when the list is empty, which replaces the old reviews instead of only hiding them.
    // The change history below is treated alike.
    _reviews->setReviews(goal.weeklyReviews());
    _changes->setVisible(!goal.changeHistory().isEmpty());
    _changes->setHistory(goal.changeHistory());
}

// Lists the object names of the parts that are switched on, from top to bottom. It uses isHidden,
// so a folded section still reports them; while the skeleton is shown the list is empty.
QStringList GoalAnalysisSection::parts() const
{
    QStringList names;
    if (_body->isHidden())
        return names;
    for (int i = 0; i < _body->layout()->count(); ++i) {
        QWidget *widget = _body->layout()->itemAt(i)->widget();
        if (widget && !widget->isHidden())
            names << widget->objectName();
    }
    return names;
}

// ---------------------------------------------------------------------------------------------

GoalAboutSection::GoalAboutSection(std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent), _onEdit(std::move(onEdit))
{
    _section = new GoalExpandableSection(u"info_outline_rounded"_s, u"درباره هدف"_s, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_section);
}

// Rebuilds the whole content, as the set of rows depends on which fields the goal has. The tile
// itself stays, so it remains open or closed as the user left it.
void GoalAboutSection::setGoal(const Goal &goal)
{
    _section->setSubtitle(goal.importanceReason().isEmpty() ? u"توضیحات و تنظیمات اصلی هدف"_s
                                                            : u"دلیل اهمیت، توضیحات و تنظیمات اصلی"_s);
    clearLayout(_section->contentLayout());
    // These lists mirror the text on screen for rows and blockTitles, so they must be emptied
    // together with the layout, or they would grow with each update.
    _rows.clear();
    _blocks.clear();
    _body = new QWidget(_section->content());
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reason and description each get a block only when they have text. The spacing is added
    // inside the branch, so a missing block leaves no gap.
    if (!goal.importanceReason().isEmpty()) {
        _blocks << u"چرا این هدف مهم است؟"_s;
        column->addWidget(aboutTextBlock(u"favorite_border_rounded"_s, _blocks.last(), goal.importanceReason(), _body));
        column->addSpacing(12);
    }
    if (!goal.description().isEmpty()) {
        _blocks << u"توضیحات"_s;
        column->addWidget(aboutTextBlock(u"sticky_note_2_rounded"_s, _blocks.last(), goal.description(), _body));
        column->addSpacing(12);
    }
    // Records the text and adds the widget in one step, which keeps the list and the screen in the
    // same order. A label L with the value V is stored as "L: V".
    const auto row = [this, column](const QString &label, const QString &value) {
        _rows << label + u": "_s + value;
        column->addWidget(infoRow(label, value, _body));
    };
    row(u"دسته‌بندی"_s, goal_details::categoryLabel(goal.category()));
    row(u"روش پیشرفت"_s, goal_details::typeLabel(goal.type()));
    row(u"وضعیت"_s, goal_details::statusLabel(goal.status()));
    // Start date, target date and target value are optional and add a row only when set. The other
    // rows are present for any goal.
    if (goal.startDate())
        row(u"شروع"_s, DateFormatter::format(*goal.startDate(), AppDateFormatStyle::long_));
    if (goal.targetDate())
        row(u"تاریخ هدف"_s, DateFormatter::format(*goal.targetDate(), AppDateFormatStyle::long_));
    QStringList criteria;
    for (GoalSuccessCriterion criterion : goal.successCriteria())
        criteria << goal_details::criterionLabel(criterion);
    // Several criteria share one row, joined with the Persian comma; with no criteria the value is
    // empty.
    row(u"معیار موفقیت"_s, criteria.join(u"، "_s));
    if (goal.targetValue())
        row(u"مقدار"_s, goal_details::valueText(goal));
    column->addSpacing(12);
    // Recreated with the body, so a pointer to the button taken earlier must not be kept across
    // setGoal. The handler reads the stored callback and does nothing if that is empty.
    _edit = new SecondaryButton(
        u"ویرایش اطلاعات هدف"_s,
        [this] {
            if (_onEdit)
                _onEdit();
        },
        _body);
    _edit->setObjectName(u"goal-about-edit"_s);
    _edit->setIconName(u"edit_rounded"_s);
    _edit->setFullWidth(false);
    column->addWidget(_edit, 0, Qt::AlignLeading);
    _section->contentLayout()->addWidget(_body);
}

QStringList GoalAboutSection::rows() const
{
    return _rows;
}

QStringList GoalAboutSection::blockTitles() const
{
    return _blocks;
}

} // namespace vevuvi
