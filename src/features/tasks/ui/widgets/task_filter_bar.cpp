/*
 * Shows a one-line summary with a search button and a filter button above a collapsible search
 * field, and reports each filter the user makes to the owner. Typing, closing the search and
 * applying the filter sheet all end in report(), which stores the filter, refreshes the display
 * and then calls the owner. The owner's own changes come in through setFilter(), which does not
 * call back. The sheet edits a working copy, so the bar sees its changes only after the apply
 * button closes it.
 */
#include "features/tasks/ui/widgets/task_filter_bar.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/tasks/domain/entities/task_enums.h"

#include <QAction>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The statuses that get a chip in the sheet. Archived is left out here but is part of
// `allStatuses`, so a filter that already holds it keeps it when other chips are toggled.
constexpr TaskStatus offeredStatuses[] = {TaskStatus::inbox,        TaskStatus::planned,   TaskStatus::inProgress,
                                          TaskStatus::notCompleted, TaskStatus::completed, TaskStatus::cancelled};
constexpr TaskStatus allStatuses[] = {TaskStatus::inbox,        TaskStatus::planned,   TaskStatus::inProgress,
                                      TaskStatus::notCompleted, TaskStatus::completed, TaskStatus::cancelled,
                                      TaskStatus::archived};

// Rebuilds the set from scratch, taking `on` for the given status and the old membership for the
// others. With {inbox, planned}, planned and false, inbox is copied and planned is skipped, which
// leaves {inbox}. A status missing from `allStatuses` would be lost here.
EnumSet<TaskStatus> toggled(const EnumSet<TaskStatus> &set, TaskStatus status, bool on)
{
    EnumSet<TaskStatus> out;
    for (const TaskStatus s : allStatuses) {
        if (s == status ? on : set.contains(s))
            out = out.with(s);
    }
    return out;
}

// The working copy of the filters surface: goal, statuses, and the two buttons.
class TaskFiltersSheet : public QWidget {
public:
    // `desktop` only decides the top margin. The goal selector comes last in the constructor
    // because it needs `_goalSlot` in place.
    explicit TaskFiltersSheet(TaskFilter filter, bool desktop) : _working(std::move(filter))
    {
        setObjectName(u"task-filters-sheet"_s);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *content = new QWidget;
        _column = new QVBoxLayout(content);
        _column->setContentsMargins(20, desktop ? 20 : 0, 20, 20);
        _column->setSpacing(14);
        _column->addWidget(new AppText(u"فیلتر کارها"_s, TypeRole::titleLarge, content));
        _goalSlot = new QVBoxLayout;
        _goalSlot->setContentsMargins(0, 0, 0, 0);
        _column->addLayout(_goalSlot);
        _column->addWidget(new AppText(u"وضعیت"_s, TypeRole::titleSmall, content));
        auto *chips = new WrappingRow(8, content);
        chips->setPackedAtStart(true);
        for (const TaskStatus status : offeredStatuses) {
            auto *chip = new AppSelectionChip(
                taskStatusLabel(status), _working.statuses.contains(status),
                [this, status](bool on) {
                    // The set is replaced first and the chips are then redrawn from it, so
                    // `_working` stays the one source of what is selected.
                    _working.statuses = toggled(_working.statuses, status, on);
                    refreshChips();
                },
                chips);
            chips->addWidget(chip);
            _chips.append({status, chip});
        }
        _column->addWidget(chips);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        auto *clear = new AppTextButton(
            u"پاک کردن فیلترها"_s, [this] { clearFilters(); }, content);
        clear->setFullWidth(false);
        auto *apply = new PrimaryButton(
            u"اعمال"_s,
            [this] {
                // Closes with a copy of the whole working filter, including the fields this sheet
                // does not show, such as the query. Any other way out returns no filter.
                if (OverlaySurface *surface = OverlaySurface::of(this))
                    surface->close(std::any(_working));
            },
            content);
        apply->setIconName(u"check_rounded"_s);
        apply->setFullWidth(false);
        buttons->addWidget(clear);
        buttons->addStretch(1);
        buttons->addWidget(apply);
        _column->addLayout(buttons);
        _column->addStretch(1);
        _scroll = new FittingScrollArea(content, this);
        outer->addWidget(_scroll);
        rebuildGoalSelector();
    }

    // 520 is the preferred width; the height is whatever the scrolled content needs at that width.
    QSize sizeHint() const override { return {520, _scroll->heightForWidth(520)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _scroll->heightForWidth(width); }

private:
    // When both are set, "without goal" wins over a goal id, so the selector is given one choice
    // or the other.
    GoalFilterValue goalValue() const
    {
        if (_working.onlyWithoutGoal)
            return GoalFilterValue{std::nullopt, true};
        return GoalFilterValue{_working.goalId, false};
    }

    // Makes a new selector from the working filter instead of updating the old one, so that
    // clearing the filters also resets what it displays. The old one is deleted on a later turn of
    // the event loop.
    void rebuildGoalSelector()
    {
        if (_goal)
            _goal->deleteLater();
        std::shared_ptr<GoalWidgets> goals = GoalWidgets::current();
        // The selector's callback holds a guarded pointer and does nothing once the sheet is gone.
        QPointer<TaskFiltersSheet> self(this);
        _goal = goals->filterSelector(
            goalValue(),
            [self](GoalFilterValue value) {
                if (!self)
                    return;
                // Choosing "without goal" drops the goal id, so a choice made here cannot leave
                // both conditions set.
                self->_working.goalId = value.withoutGoal ? std::nullopt : value.goalId;
                self->_working.onlyWithoutGoal = value.withoutGoal;
            },
            u"هدف مرتبط"_s, nullptr);
        _goal->setObjectName(u"task-filter-goal"_s);
        _goalSlot->addWidget(_goal);
    }

    void refreshChips()
    {
        for (const auto &[status, chip] : _chips)
            chip->setSelected(_working.statuses.contains(status));
    }

    // Resets only the statuses and the goal; the query and the other fields of the working filter
    // stay. Nothing reaches the bar until the apply button is pressed.
    void clearFilters()
    {
        _working.statuses = {};
        _working.goalId = std::nullopt;
        _working.onlyWithoutGoal = false;
        refreshChips();
        rebuildGoalSelector();
    }

    TaskFilter _working;
    FittingScrollArea *_scroll;
    QVBoxLayout *_column;
    QVBoxLayout *_goalSlot;
    QPointer<QWidget> _goal;
    QList<std::pair<TaskStatus, AppSelectionChip *>> _chips;
};

} // namespace

TaskTonalIconButton::TaskTonalIconButton(QString iconName, const QString &tooltip, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(iconName))
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TaskTonalIconButton::setIconName(const QString &name)
{
    _icon = name;
    update();
}

void TaskTonalIconButton::setBadgeCount(int count)
{
    // A negative count is stored as 0, which means no badge.
    _badge = std::max(0, count);
    update();
}

QString TaskTonalIconButton::badgeText() const
{
    return _badge > 0 ? StringX::toPersianDigits(QString::number(_badge)) : QString();
}

QSize TaskTonalIconButton::sizeHint() const
{
    return {44, 44};
}

void TaskTonalIconButton::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted size of 44 the circle is 40 across and centred on 22, so the 22-pixel glyph
    // runs from 11 to 33.
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor fill = scheme.secondaryContainer;
    if (isDown())
        fill = fill.darker(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    const double glyph = 22;
    AppIcons::paint(painter, QRectF(circle.center().x() - glyph / 2, circle.center().y() - glyph / 2, glyph, glyph),
                    _icon, scheme.onSecondaryContainer);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scheme.primary, 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    if (_badge > 0) {
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        const QString text = badgeText();
        // The badge is at least as wide as it is high, so a short number sits in a circle. A text
        // 6 wide gives 14, raised to 16; a text 12 wide gives a pill of 20.
        const double w = std::max(16.0, QFontMetricsF(font).horizontalAdvance(text) + 8);
        // Painted coordinates are not mirrored, so the badge is moved to the left corner by hand
        // in a right-to-left layout.
        const QRectF badge(layoutDirection() == Qt::RightToLeft ? 0 : width() - w, 0, w, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.error);
        painter.drawRoundedRect(badge, 8, 8);
        painter.setPen(scheme.onError);
        painter.drawText(badge, Qt::AlignCenter, text);
    }
}

TaskFilterBar::TaskFilterBar(TaskFilter filter, std::function<void(TaskFilter)> onChanged, QWidget *parent)
    : QWidget(parent), _filter(std::move(filter)), _onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    _summary = new AppText(QString(), TypeRole::bodyMedium, this);
    _summary->setMuted(true);
    _summary->setMaxLines(1);
    _summary->setWordWrap(false);
    // With its natural width ignored, a long summary cannot force the bar wider; it takes what the
    // two buttons leave.
    _summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _searchButton = new TaskTonalIconButton(u"search_rounded"_s, u"جست‌وجوی کارها"_s, this);
    _searchButton->setObjectName(u"task-search-toggle"_s);
    connect(_searchButton, &QAbstractButton::clicked, this, [this] { toggleSearch(); });
    _filterButton = new TaskTonalIconButton(u"checklist_rounded"_s, u"فیلتر کارها"_s, this);
    _filterButton->setObjectName(u"task-filter-button"_s);
    // The click handler cannot wait for the sheet, so the coroutine is started here and runs on by
    // itself.
    connect(_filterButton, &QAbstractButton::clicked, this, [this] { spawnReported(showFilters()); });
    row->addWidget(_summary, 1);
    row->addWidget(_searchButton);
    row->addWidget(_filterButton);
    column->addLayout(row);

    // The slot switches between an empty page and the field, while its fixed height, 0 or the
    // field's own, does the opening and closing.
    _searchSlot = new QStackedWidget(this);
    _searchHidden = new QWidget(_searchSlot);
    _searchHidden->setObjectName(u"task-search-hidden"_s);
    _searchField = new AppTextField(_filter.query, _searchSlot);
    _searchField->setObjectName(u"task-search"_s);
    _searchField->setHint(u"جست‌وجوی کارها"_s);
    _searchField->setPrefixIcon(u"search_rounded"_s);
    _searchField->setShowClearButton(true);
    _searchField->clearAction()->setToolTip(u"پاک کردن جست‌وجو"_s);
    _searchField->setOnChanged([this](const QString &text) { report(_filter.copyWith({.query = text})); });
    _searchSlot->addWidget(_searchHidden);
    _searchSlot->addWidget(_searchField);
    column->addWidget(_searchSlot);

    // A bar created with a query starts with the field open and without animation. A query of
    // spaces alone counts as none.
    _searchOpen = !_filter.query.trimmed().isEmpty();
    _searchSlot->setCurrentWidget(_searchOpen ? static_cast<QWidget *>(_searchField) : _searchHidden);
    _searchSlot->setFixedHeight(_searchOpen ? _searchField->sizeHint().height() : 0);
    refresh();
}

// Takes the owner's filter. The field is touched only if its text differs, so an owner that echoes
// what was just typed does not move the cursor. A new query that is not blank also opens a closed
// search.
void TaskFilterBar::setFilter(const TaskFilter &filter)
{
    _filter = filter;
    if (filter.query != _searchField->text()) {
        _searchField->setText(filter.query);
        _searchField->lineEdit()->setCursorPosition(int(filter.query.size()));
        if (!filter.query.trimmed().isEmpty() && !_searchOpen) {
            _searchOpen = true;
            setSearchShown(true);
        }
    }
    refresh();
}

void TaskFilterBar::toggleSearch()
{
    _searchOpen = !_searchOpen;
    setSearchShown(_searchOpen);
    // Closing the search also removes its query, so no hidden text goes on filtering the list. An
    // already empty field is not reported.
    if (!_searchOpen && !_searchField->text().isEmpty()) {
        _searchField->setText(QString());
        report(_filter.copyWith({.query = QString()}));
    }
    refresh();
}

// Animates the slot from its present height to the field's height or to 0. `_searchOpen` is not
// changed here; callers set it first.
void TaskFilterBar::setSearchShown(bool shown)
{
    const int from = _searchSlot->height();
    const int to = shown ? _searchField->sizeHint().height() : 0;
    // The field must be the current page before the slot grows, or the opening would show the
    // empty page. When closing, `finish` switches pages only after the slot has shrunk.
    if (shown)
        _searchSlot->setCurrentWidget(_searchField);
    const auto duration = AppMotionPolicy::effectiveDuration(this, 190ms);
    auto finish = [this, shown, to] {
        _searchSlot->setFixedHeight(to);
        if (!shown)
            _searchSlot->setCurrentWidget(_searchHidden);
    };
    // With motion turned off, or with no height to change, the end state is applied at once.
    if (duration.count() <= 0 || from == to) {
        finish();
    } else {
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(int(duration.count()));
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { _searchSlot->setFixedHeight(value.toInt()); });
        connect(animation, &QVariantAnimation::finished, this, finish);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (shown)
        _searchField->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Null while the search is closed, although the field itself exists all the time.
QLineEdit *TaskFilterBar::searchLine() const
{
    return _searchOpen ? _searchField->lineEdit() : nullptr;
}

QString TaskFilterBar::summaryText() const
{
    return _summary->text();
}

void TaskFilterBar::report(TaskFilter filter)
{
    // The field's text is the query until the owner passes its filter back.
    _filter = filter;
    // The stored filter and the display are up to date before the owner is called, so the owner
    // may call setFilter() from inside the callback. `filter` is moved away last because nothing
    // reads it afterwards.
    refresh();
    if (_onChanged)
        _onChanged(std::move(filter));
}

void TaskFilterBar::refresh()
{
    _summary->setText(_filter.isEmpty() ? u"جست‌وجو و فیلتر فقط وقتی لازم است."_s
                                        : compactSummary(_filter));
    // The icon, the tooltip and the accessible name change together, since the same button opens
    // and closes the search.
    _searchButton->setIconName(_searchOpen ? u"close_rounded"_s : u"search_rounded"_s);
    const QString tip = _searchOpen ? u"بستن جست‌وجو"_s : u"جست‌وجوی کارها"_s;
    _searchButton->setToolTip(tip);
    _searchButton->setAccessibleName(tip);
    _filterButton->setBadgeCount(activeFilterCount(_filter));
}

QCoro::Task<void> TaskFilterBar::showFilters()
{
    // The bar can be destroyed while the sheet is open, so after the wait it is reached only
    // through this guarded pointer.
    QPointer<TaskFilterBar> self(this);
    // A copy taken before the wait, so the builder needs nothing from the bar.
    const TaskFilter start = _filter;
    const bool desktop = AppBreakpoints::windowWidth(this) >= AppBreakpoints::expandedMin;
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 560;
    options.maxHeight = 720;
    options.barrierLabel = u"بستن فیلتر کارها"_s;
    std::function<QWidget *()> builder = [start, desktop] { return new TaskFiltersSheet(start, desktop); };
    const std::optional<TaskFilter> applied = co_await showAdaptiveQuickSurface<TaskFilter>(this, builder, options);
    // Without a result, as on a dismissal, the present filter stays as it is and nothing is
    // reported.
    if (!self || !applied)
        co_return;
    self->report(*applied);
}

// Counts each status and at most one for the goal, whether an id or "without goal". Two statuses
// and a goal give 3. The query is not counted, so searching alone shows no badge.
int TaskFilterBar::activeFilterCount(const TaskFilter &filter)
{
    return filter.statuses.size() + ((filter.goalId || filter.onlyWithoutGoal) ? 1 : 0);
}

// Names the statuses in the order of `allStatuses`, then the goal condition. The goal is not
// named, as the filter holds only its id. An empty result means that neither is set.
QString TaskFilterBar::filterSummary(const TaskFilter &filter)
{
    QStringList parts;
    for (const TaskStatus status : allStatuses) {
        if (filter.statuses.contains(status))
            parts << taskStatusLabel(status);
    }
    if (filter.onlyWithoutGoal)
        parts << u"بدون هدف"_s;
    else if (filter.goalId)
        parts << u"یک هدف انتخاب شده"_s;
    return parts.join(u" · "_s);
}

// Puts a search note in front of filterSummary(). The fallback text covers a filter whose only
// conditions are ones that neither part mentions.
QString TaskFilterBar::compactSummary(const TaskFilter &filter)
{
    QStringList parts;
    if (!filter.query.trimmed().isEmpty())
        parts << u"جست‌وجو فعال"_s;
    const QString summary = filterSummary(filter);
    if (!summary.isEmpty())
        parts << summary;
    return parts.isEmpty() ? u"جست‌وجو و فیلتر"_s : parts.join(u" · "_s);
}

} // namespace vevuvi
