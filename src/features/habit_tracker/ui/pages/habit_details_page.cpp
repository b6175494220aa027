/*
 * Builds the details page of one habit, the streak badge and heatmap it embeds, and the dialog
 * that confirms a minimum version. Control runs in a circle: select() and the buttons add events
 * to the bloc, its changed signal reaches onState(), and that either selects again after a save or
 * calls render() when the state differs from the one last drawn. render() throws the old body away
 * and builds a new one, with the build methods called in screen order because they append to the
 * shared text and action lists. The two coroutines can outlast the page, so they check that it
 * still exists after waiting.
 */
#include "features/habit_tracker/ui/pages/habit_details_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Puts the child in a rounded box filled with the given colour at 14 percent opacity, whatever
// alpha the colour had. The box takes over the child but has no parent itself, so the caller must
// add it to a layout.
QWidget *tinted(QWidget *child, QColor color, int radius)
{
    QColor tint = color;
    tint.setAlphaF(0.14);
    auto *box = new QWidget;
    box->setObjectName(u"tint"_s);
    // The id selector keeps the background off the child inside. HexArgb is needed to carry the
    // alpha into the style sheet; the default name format drops it.
    box->setStyleSheet(u"#tint { background: %1; border-radius: %2px; }"_s.arg(tint.name(QColor::HexArgb)).arg(radius));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(child);
    return box;
}

} // namespace

StreakBadge::StreakBadge(int days, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"streak-badge"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    auto *icon = new AppIconView(u"local_fire_department_rounded"_s, 18, this);
    icon->setColor(scheme.onTertiaryContainer);
    row->addWidget(icon);
    _label = new AppText(StringX::toPersianDigits(QString::number(days)) + u" روز"_s, TypeRole::labelLarge, this);
    _label->setColor(scheme.onTertiaryContainer);
    row->addWidget(_label);
    // A plain QWidget subclass doesn't paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the namespace separator as two dashes, so this selector must follow
    // any rename of the class or the namespace, or the background silently disappears.
    setStyleSheet(u"vevuvi--StreakBadge { background: %1; border-radius: 14px; }"_s.arg(
        scheme.tertiaryContainer.name(QColor::HexArgb)));
}

// ---------------------------------------------------------------------------------------------

HabitHeatmap::HabitHeatmap(QHash<HabitDay, HabitCompletion> metDays, HabitDay today, int days, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"habit-heatmap"_s);
    const AppColorScheme &scheme = schemeOf(this);
    // Both ends count: with 84 days the start lies 83 days back, cell 0 is the oldest and cell 83
    // is today.
    const HabitDay start = today.plusDays(-(days - 1));
    for (int i = 0; i < days; ++i) {
        const HabitDay day = start.plusDays(i);
        // The neutral colour stays for a day without an entry in metDays, and such a day's tooltip
        // holds the date alone.
        QColor color = scheme.surfaceContainerHighest.value_or(scheme.outlineVariant);
        QString tooltip = DateFormatter::format(day.start(), AppDateFormatStyle::long_);
        const auto met = metDays.constFind(day);
        if (met != metDays.constEnd()) {
            switch (met->level) {
            case HabitCompletionLevel::minimum:
                color = primaryContainerColor(this);
                break;
            case HabitCompletionLevel::standard:
                color = scheme.primary;
                break;
            case HabitCompletionLevel::excellent:
                // A theme may leave the tertiary colour invalid; the secondary one then marks the
                // excellent level.
                color = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
                break;
            }
            tooltip += u" — "_s + habitCompletionLevelLabel(met->level);
        }
        auto *cell = new QWidget(this);
        cell->setFixedSize(cellSize, cellSize);
        cell->setToolTip(tooltip);
        cell->setObjectName(u"heat-cell"_s);
        cell->setAttribute(Qt::WA_StyledBackground);
        cell->setStyleSheet(u"#heat-cell { background: %1; border-radius: 4px; }"_s.arg(color.name(QColor::HexArgb)));
        _cells.append(cell);
        // _cells and _colors run in parallel, so one index finds both the square and its colour.
        _colors.append(color);
    }
    place();
}

// QList::value gives an invalid colour for an index outside the list instead of failing.
QColor HabitHeatmap::colorAt(int index) const
{
    return _colors.value(index);
}

// The range is checked by hand because operator[] must not be called with a bad index; outside it
// the tooltip is empty.
QString HabitHeatmap::tooltipAt(int index) const
{
    return index >= 0 && index < _cells.size() ? _cells[index]->toolTip() : QString();
}

// Must use the same column arithmetic as place(), or the reserved height won't fit the rows. A row
// has no gap after its last cell, hence the added 4: at width 304, 308 / 22 gives 14 cells a row,
// 84 cells round up to 6 rows, and the height is 6 * 22 - 4 = 128. A width too narrow for one cell
// still counts as one column.
int HabitHeatmap::heightForWidth(int width) const
{
    const int perRow = std::max(1, (width + 4) / (cellSize + 4));
    const int rows = int((_cells.size() + perRow - 1) / perRow);
    return rows * (cellSize + 4) - 4;
}

// Prefers 14 cells a row, two weeks: 14 * 22 - 4 = 304 pixels wide, and 128 high for 84 cells.
QSize HabitHeatmap::sizeHint() const
{
    return QSize(14 * (cellSize + 4) - 4, heightForWidth(14 * (cellSize + 4) - 4));
}

void HabitHeatmap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Positions the cells by hand, as no layout manages them; the constructor calls it once and each
// resize calls it again.
void HabitHeatmap::place()
{
    // At least one cell wide, so the mirrored position below never turns negative in a very narrow
    // widget.
    const int w = std::max(width(), cellSize);
    const int perRow = std::max(1, (w + 4) / (cellSize + 4));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < _cells.size(); ++i) {
        const int col = i % perRow;
        const int row = i / perRow;
        int x = col * (cellSize + 4);
        // Mirrors the column so that the oldest day starts at the right edge: at width 304, column
        // 0 moves to x = 286 and column 13 to x = 0.
        if (rtl)
            x = w - x - cellSize;
        _cells[i]->move(x, row * (cellSize + 4));
    }
    // Tells the parent layout to ask for the size again, since the height depends on the width.
    updateGeometry();
}

// ---------------------------------------------------------------------------------------------

AppDialog *MinimumVersionDialog::build(const Habit &habit)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const std::optional<MinimumHabitVersion> &minimum = habit.minimumVersion();
    // A habit without a minimum version still gets a dialog, with a line saying that none is
    // defined.
    if (!minimum) {
        column->addWidget(new AppText(u"نسخهٔ حداقلی تعریف نشده است."_s, TypeRole::bodyMedium, content));
    } else {
        column->addWidget(new AppText(minimum->title, TypeRole::titleMedium, content));
        if (!minimum->description.isEmpty())
            column->addWidget(new AppText(minimum->description, TypeRole::bodyMedium, content));
        // The cast drops the remainder: 90 seconds show as 1 minute.
        const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(minimum->duration).count();
        column->addWidget(new AppText(StringX::toPersianDigits(QString::number(minutes)) + u" دقیقه"_s,
                                      TypeRole::bodyMedium, content));
    }
    auto *cancel = new AppButton(AppButtonVariant::text, u"لغو"_s);
    cancel->setObjectName(u"minimum-cancel"_s);
    auto *confirm = new AppButton(AppButtonVariant::primary, u"ثبت"_s);
    confirm->setObjectName(u"minimum-confirm"_s);
    auto *dialog = new AppDialog(u"نسخهٔ حداقلی"_s, u"spa_rounded"_s, content, {cancel, confirm});
    // The actions are set after the dialog exists because they capture it. The surface is looked
    // up at the tap, since build() runs before the dialog is handed to the overlay; without a
    // surface the tap does nothing.
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(false);
    });
    // Without a minimum version the confirm button gets no action, so such a dialog can't answer
    // yes.
    if (minimum) {
        confirm->setAction([dialog] {
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(true);
        });
    }
    return dialog;
}

// Answers true only when the confirm button closed the surface. A missing overlay host, a cancel
// and a dismissal all answer false. The habit comes by value, so the coroutine keeps its own copy
// while suspended.
QCoro::Task<bool> MinimumVersionDialog::show(QWidget *context, Habit habit)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return false;
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    // Dismissing the dialog without a button counts as a no.
    options.dismissedResult = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(build(habit), std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast yields null for a result of another type, where the reference
    // form would throw.
    const bool *confirmed = std::any_cast<bool>(&result);
    co_return confirmed &&*confirmed;
}

// ---------------------------------------------------------------------------------------------

HabitDetailsPage::HabitDetailsPage(Inputs inputs, HabitBloc *bloc, std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _bloc(bloc),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"habit-details-page"_s);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(holder);
    // Caps the width of the content on wide windows; the top alignment below keeps a short page
    // from being stretched down the viewport.
    content->setMaximumWidth(1040);
    holderRow->addWidget(content, 1, Qt::AlignTop);
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(16, 12, 16, 32);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches this on for its widget, so it has to be cleared after that
    // call for the background behind to show through.
    holder->setAutoFillBackground(false);

    CompactPageAppBarOptions bar;
    bar.icon = u"repeat_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"جزئیات عادت"_s, std::move(bar));
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // With the page as context object, the connection ends when the page is destroyed.
        connect(_bloc.data(), &StateMachineBase::changed, this, [this] { onState(); });
        // Seeds the previous status, so a page opened in the middle of a save still notices the
        // change from saving to ready.
        _lastStatus = _bloc->state().status;
    }
    // Draws what the bloc holds now, then asks for this habit; the answer comes back through
    // onState().
    render();
    select();
}

HabitDetailsPage::~HabitDetailsPage() = default;

// Asks the bloc to select this page's habit and returns at once. Called on construction, on a
// later show, after a save and after the editor closes.
void HabitDetailsPage::select()
{
    if (_bloc)
        _bloc->add(HabitSelected{_inputs.habitId});
}

void HabitDetailsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The actions end the page: it scrolls them clear of a message in the feedback pill.
    _column->setContentsMargins(16, 12, 16, std::max(32, AppFeedbackHost::clearance(this)));
}

void HabitDetailsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again (back from another page): read the habit anew.
    if (_shownOnce)
        select();
    // Set after the check, so the first show doesn't repeat the selection that the constructor
    // already made.
    _shownOnce = true;
}

// Words a schedule for the header pill and the facts. Monthly schedules list their days of the
// month; any other recurrence type is described by its weekdays.
QString HabitDetailsPage::scheduleText(const HabitSchedule &schedule)
{
    if (schedule.recurrenceType() == HabitRecurrenceType::monthly) {
        // Sorts a copy, as the schedule is const: days 15 and 1 read as 1, 15. A single day gets
        // the singular wording below.
        QList<int> days = schedule.monthlyDays();
        std::sort(days.begin(), days.end());
        if (days.size() == 1)
            return u"روز "_s + StringX::toPersianDigits(QString::number(days.front())) + u" هر ماه شمسی"_s;
        QStringList parts;
        for (int day : days)
            parts << StringX::toPersianDigits(QString::number(day));
        return u"روزهای "_s + parts.join(u"، "_s) + u" هر ماه شمسی"_s;
    }
    // The count alone decides, which presumes that no weekday is listed twice.
    if (schedule.weekdays().size() == 7)
        return u"هر روز"_s;
    QList<int> days = schedule.weekdays();
    std::sort(days.begin(), days.end());
    QStringList names;
    // Weekdays run from 1 to 7. A number outside that range is shown as digits and not passed to
    // weekdayName().
    for (int day : days)
        names << (day >= 1 && day <= 7 ? DateFormatter::weekdayName(day)
                                       : StringX::toPersianDigits(QString::number(day)));
    return names.join(u"، "_s);
}

QString HabitDetailsPage::reminderText(const HabitSchedule &schedule)
{
    if (!schedule.reminderTime())
        return u"بدون ساعت"_s;
    // The reminder is a duration from midnight and loses its seconds here: 450 minutes become 7
    // and 30. The modulo 24 wraps longer values, so 1500 minutes give hour 1, minute 0.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*schedule.reminderTime()).count();
    return TimeFormatter::formatTimeOfDay(TimeOfDay{int((minutes / 60) % 24), int(minutes % 60)});
}

// Insert replaces an existing entry, so the later one in list order wins. A completion that misses
// the target is skipped and therefore doesn't erase an earlier one of the same day that met it.
// The heatmap and the step button both rely on this result.
QHash<HabitDay, HabitCompletion> HabitDetailsPage::metDays(const Habit &habit,
                                                           const QList<HabitCompletion> &completions)
{
    QHash<HabitDay, HabitCompletion> met;
    for (const HabitCompletion &completion : completions) {
        if (meetsTarget(completion.value, habit.targetValue()))
            met.insert(completion.day(), completion);
    }
    return met;
}

void HabitDetailsPage::onState()
{
    if (!_bloc)
        return;
    const HabitState &state = _bloc->state();
    // Stored before any return, so each transition is seen once and the next call compares against
    // this status.
    const std::optional<HabitViewStatus> previous = std::exchange(_lastStatus, state.status);
    // A change that ended ready: the streak and the completions are read anew.
    if (previous == HabitViewStatus::saving && state.status == HabitViewStatus::ready) {
        select();
        // No render here: the body on screen stays until a later state arrives.
        return;
    }
    // isSharedWith() only compares whether two lists use the same buffer. _rendered keeps a copy,
    // so a change to the bloc's list must detach it and shows up here, while equal content in a
    // new buffer merely costs one extra render. The has_value() test must come before the revision
    // and id tests, which read both optionals. The id is compared too, since two habits can have
    // the same revision.
    const bool same =
        _rendered && _rendered->status == state.status
        && _rendered->selectedHabitCompletions.isSharedWith(state.selectedHabitCompletions)
        && _rendered->habits.isSharedWith(state.habits) && _rendered->streak == state.streak
        && _rendered->selectedHabit.has_value() == state.selectedHabit.has_value()
        && (!state.selectedHabit || _rendered->selectedHabit->revision() == state.selectedHabit->revision())
        && (!state.selectedHabit || _rendered->selectedHabit->id() == state.selectedHabit->id());
    if (!same)
        render();
}

// Adds a label and records its text. The order of calls is therefore the order that texts()
// reports, and callers must add from top to bottom. The role is a TypeRole passed as an int. The
// label is returned for further settings, as the line limit in buildFacts().
AppText *HabitDetailsPage::addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted,
                                   QWidget *parent)
{
    auto *label = new AppText(text, TypeRole(role), parent);
    if (bold) {
        AppTextStyle style = AppTheme::of(this).textTheme.style(TypeRole(role));
        // Bold replaces the whole text style, so it starts from the theme's style for the role,
        // without that style's fixed colour.
        style.color.reset();
        style.weight = 700;
        label->setTextStyle(style);
    }
    label->setMuted(muted);
    column->addWidget(label);
    _texts << text;
    return label;
}

// Rebuilds the whole body from the state. It ends in one of three ways: not found, loading, or the
// habit with all its sections.
void HabitDetailsPage::render()
{
    const HabitState state = _bloc ? _bloc->state() : HabitState{};
    // Remembered before the early return below, so the loading and not-found views are also
    // compared in onState().
    _rendered = state;
    // Deletes all widgets of the last render with it. The member pointers into the old body dangle
    // from here on, so they are reset below before anything reads them; the sections that are
    // built set them again.
    delete _body;
    _body = new QWidget;
    _column->addWidget(_body);
    _texts.clear();
    _actions.clear();
    _streak = nullptr;
    _heatmap = nullptr;
    _goalCard = nullptr;
    _step = nullptr;
    _factCount = 0;
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    _shown.reset();
    _notFound = false;
    _loading = false;
    // The selection in the bloc may belong to another habit; it is ignored unless the id is this
    // page's own.
    if (state.selectedHabit && state.selectedHabit->id() == _inputs.habitId)
        _shown = state.selectedHabit;
    if (!_shown) {
        bool known = false;
        for (const Habit &habit : state.habits)
            known = known || habit.id() == _inputs.habitId;
        // Not found needs both a ready status and a list without the id. When the list has the
        // habit but the selection hasn't arrived, the page counts as loading.
        if (state.status == HabitViewStatus::ready && !known) {
            _notFound = true;
            column->addWidget(
                new EmptyState(u"عادت پیدا نشد."_s, QString(), u"search_rounded"_s, std::nullopt, {}, _body));
            _texts << u"عادت پیدا نشد."_s;
        } else {
            _loading = true;
            column->addWidget(new LoadingState(std::nullopt, LoadingStateType::spinner, 4, _body));
        }
        return;
    }
    const Habit habit = *_shown;
    const QColor color = habitColor(habit);
    // One reading of the clock serves the heatmap and the test for a done day, so both speak of
    // the same date even around midnight.
    const HabitDay today = HabitDay::of(_clock->now());
    const QHash<HabitDay, HabitCompletion> met = metDays(habit, state.selectedHabitCompletions);
    buildHeader(column, habit, color, state.streak.current);
    buildDescription(column, habit, color);
    buildFacts(column, habit, color);
    // A goal id of blanks counts as no goal, and goalCard() then stays null.
    if (habit.goalId() && !habit.goalId()->trimmed().isEmpty())
        buildGoal(column, habit, color);
    buildProgress(column, met, today, color);
    // Done means that today's completion meets the target; partial progress leaves the step button
    // usable.
    buildActions(column, habit, met.contains(today));
}

void HabitDetailsPage::addCardHead(QVBoxLayout *column, const QString &icon, const QString &title, const QColor &color,
                                   QWidget *parent)
{
    auto *head = new QHBoxLayout;
    auto *glyph = new AppIconView(icon, 20, parent);
    glyph->setColor(color);
    head->addWidget(glyph);
    // addText() needs a vertical layout, so the title gets one of its own inside the row.
    auto *titleColumn = new QVBoxLayout;
    addText(titleColumn, title, int(TypeRole::titleSmall), true, false, parent);
    head->addLayout(titleColumn, 1);
    column->addLayout(head);
}

// The icon beside the title, the streak and the schedule.
void HabitDetailsPage::buildHeader(QVBoxLayout *column, const Habit &habit, const QColor &color, int streak)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    auto *icon = new AppIconView(habitIconName(habit), 32, _body);
    icon->setColor(color);
    header->addWidget(tinted(icon, color, 16), 0, Qt::AlignTop);
    auto *headTexts = new QVBoxLayout;
    headTexts->setSpacing(8);
    addText(headTexts, habit.title(), int(TypeRole::headlineSmall), true, false, _body);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    _streak = new StreakBadge(streak, _body);
    chips->addWidget(_streak);
    // The badge makes its label itself, past addText(), so its text is recorded by hand; the same
    // goes for the pill below. Badge first, then pill, to match the screen.
    _texts << _streak->label()->text();
    auto *pillText = new AppText(scheduleText(habit.schedule()), TypeRole::labelLarge, _body);
    pillText->setColor(color);
    pillText->setWordWrap(false);
    _texts << pillText->text();
    QWidget *pill = tinted(pillText, color, 14);
    // The pill doesn't wrap, so a long list of days is held to 260 pixels.
    pill->setMaximumWidth(260);
    chips->addWidget(pill);
    chips->addStretch(1);
    headTexts->addLayout(chips);
    header->addLayout(headTexts, 1);
    column->addLayout(header);
}

void HabitDetailsPage::buildDescription(QVBoxLayout *column, const Habit &habit, const QColor &color)
{
    auto *descriptionBody = new QWidget;
    auto *descriptionColumn = new QVBoxLayout(descriptionBody);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    addCardHead(descriptionColumn, u"sticky_note_2_rounded"_s, u"توضیحات"_s, color, descriptionBody);
    // A description of blanks is treated as empty and gives way to a muted placeholder.
    const QString description = habit.description().trimmed();
    addText(descriptionColumn, description.isEmpty() ? u"برای این عادت توضیحی ثبت نشده است."_s : description,
            int(TypeRole::bodyMedium), false, description.isEmpty(), descriptionBody);
    auto *descriptionCard = new AppCard(descriptionBody);
    descriptionCard->setPadding(16);
    column->addWidget(descriptionCard);
}

// The target, schedule, reminder and minimum version as tiles, two a line from 592 pixels.
void HabitDetailsPage::buildFacts(QVBoxLayout *column, const Habit &habit, const QColor &color)
{
    struct Fact {
        QString icon;
        QString label;
        QString value;
    };
    QList<Fact> facts{
        {u"flag_rounded"_s, u"هدف روزانه"_s, HabitBloc::formatProgress(habit.targetValue()) + u' ' + habit.unit()},
        {u"event_note_rounded"_s, u"تکرار"_s, scheduleText(habit.schedule())},
        {u"notifications_rounded"_s, u"یادآوری"_s, reminderText(habit.schedule())},
    };
    if (habit.minimumVersion())
        facts.append({u"spa_rounded"_s, u"نسخه حداقلی"_s, habit.minimumVersion()->title});
    // Three facts, or four with a minimum version.
    _factCount = int(facts.size());
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    // The 32 are the side margins of 16 that the page column sets, so two columns need 560 pixels
    // for the tiles: a width of 592 gives two, 591 gives one.
    const bool twoColumns = width() >= 560 + 32;
    for (int i = 0; i < facts.size(); ++i) {
        auto *tileBody = new QWidget;
        auto *tileRow = new QHBoxLayout(tileBody);
        tileRow->setContentsMargins(0, 0, 0, 0);
        auto *factIcon = new AppIconView(facts[i].icon, 22, tileBody);
        factIcon->setColor(color);
        tileRow->addWidget(factIcon, 0, Qt::AlignTop);
        auto *tileTexts = new QVBoxLayout;
        addText(tileTexts, facts[i].label, int(TypeRole::labelMedium), false, true, tileBody);
        addText(tileTexts, facts[i].value, int(TypeRole::bodyLarge), true, false, tileBody)->setMaxLines(3);
        tileRow->addLayout(tileTexts, 1);
        auto *tile = new AppCard(tileBody);
        tile->setPadding(14);
        // Fills row by row: tile 3 lands in row 1, column 1, and with three facts the last stands
        // alone in row 1.
        if (twoColumns)
            grid->addWidget(tile, i / 2, i % 2);
        else
            grid->addWidget(tile, i, 0);
    }
    column->addLayout(grid);
}

// Runs only for a habit with a goal id that isn't blank; render() checks that.
void HabitDetailsPage::buildGoal(QVBoxLayout *column, const Habit &habit, const QColor &color)
{
    auto *goalBody = new QWidget;
    auto *goalColumn = new QVBoxLayout(goalBody);
    goalColumn->setContentsMargins(0, 0, 0, 0);
    addCardHead(goalColumn, u"flag_rounded"_s, u"هدف مرتبط"_s, color, goalBody);
    // The label may be null; the card then shows its heading alone.
    if (QWidget *label =
            GoalWidgets::current()->referenceLabel(habit.goalId(), habit.milestoneId(), false, 2, goalBody))
        goalColumn->addWidget(label);
    auto *goalCard = new AppCard(goalBody);
    goalCard->setPadding(16);
    _goalCard = goalCard;
    column->addWidget(goalCard);
}

// The last twelve weeks.
void HabitDetailsPage::buildProgress(QVBoxLayout *column, const QHash<HabitDay, HabitCompletion> &met, HabitDay today,
                                     const QColor &color)
{
    auto *progressBody = new QWidget;
    auto *progressColumn = new QVBoxLayout(progressBody);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->setSpacing(12);
    addCardHead(progressColumn, u"insights_rounded"_s, u"روند انجام"_s, color, progressBody);
    // 84 days are 12 weeks of 7, ending today.
    _heatmap = new HabitHeatmap(met, today, 84, progressBody);
    progressColumn->addWidget(_heatmap);
    auto *progressCard = new AppCard(progressBody);
    progressCard->setPadding(16);
    column->addWidget(progressCard);
}

// Edit, one step today and, with a minimum version, recording it.
void HabitDetailsPage::buildActions(QVBoxLayout *column, const Habit &habit, bool doneToday)
{
    // A button action is a plain call, so the coroutine is spawned from it. The captured page
    // outlives the button, which sits inside its body.
    auto *edit = new AppButton(
        AppButtonVariant::primary, u"ویرایش عادت"_s, [this] { spawnReported(editHabit()); }, _body);
    edit->setIconName(u"edit_rounded"_s);
    column->addWidget(edit);
    // Kept in the order shown: edit, step, then the minimum version if there is one.
    _actions << edit;
    // Disabled while today is done: a done day must not answer a tap with the completion message.
    const QString id = habit.id();
    _step = new AppButton(AppButtonVariant::secondary, u"ثبت یک بار امروز"_s,
                          doneToday ? std::function<void()>() : [this, id] {
                              // The day is read at the tap and not at render, so a page left open
                              // past midnight records on the new day. The id was copied, since the
                              // habit of the render is gone by then.
                              if (_bloc)
                                  _bloc->add(HabitToggleRequested{id, HabitDay::of(_clock->now()).start(), 1});
                          },
                          _body);
    _step->setIconName(u"check_rounded"_s);
    column->addWidget(_step);
    _actions << _step;
    if (habit.minimumVersion()) {
        auto *minimum = new AppButton(
            AppButtonVariant::secondary, u"نسخه حداقلی امروز"_s, [this] { spawnReported(recordMinimum()); }, _body);
        minimum->setIconName(u"spa_rounded"_s);
        column->addWidget(minimum);
        _actions << minimum;
    }
}

// Opens the editor and selects the habit again once it closes. Does nothing while no habit is
// shown or no editor was supplied.
QCoro::Task<void> HabitDetailsPage::editHabit()
{
    if (!_shown || !_inputs.openEditor)
        co_return;
    // The page may be destroyed while the editor is open; the guarded pointer turns null then, and
    // no member may be touched before it is checked.
    QPointer<HabitDetailsPage> self(this);
    // A copy, because a render during the wait resets _shown.
    const Habit habit = *_shown;
    co_await _inputs.openEditor(this, habit);
    if (self)
        self->select();
}

// Asks first and adds the event only on a yes. The habit is copied before the wait, so the one
// recorded is the one the dialog described, even if the page has rendered again.
QCoro::Task<void> HabitDetailsPage::recordMinimum()
{
    if (!_shown)
        co_return;
    QPointer<HabitDetailsPage> self(this);
    const Habit habit = *_shown;
    const bool confirmed = co_await MinimumVersionDialog::show(this, habit);
    // The order matters: the page is checked before its bloc is read, and the bloc can itself be
    // gone by now.
    if (self && confirmed && self->_bloc)
        self->_bloc->add(HabitMinimumRequested{habit.id()});
}

} // namespace vevuvi
