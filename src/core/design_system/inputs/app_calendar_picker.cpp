/*
 * Shows a calendar sheet at the bottom of the overlay and resumes the awaiting caller with the
 * chosen day at local midnight, or with nullopt when the sheet is dismissed. The sheet's state is
 * the selected day, the anchor that marks the visible month, and the calendar system. Its handlers
 * change that state and then call rebuild, which brings the header, buttons and day cells into
 * line with it. A second dialog picks a month and year and hands an anchor back to the sheet. Both
 * results travel as a QDate through the overlay surface that hosts the widget.
 */
#include "core/design_system/inputs/app_calendar_picker.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/calendar_month_math.h"
#include "core/design_system/inputs/picker_clock.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace calendar_math;

namespace {

// The week starts on Saturday. These are the headings of grid columns 0 to 6, so the blank cells
// before the first of a month must be counted from Saturday as well.
const QStringList &weekdayLetters()
{
    static const QStringList letters{u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};
    return letters;
}

QString monthName(DateCalendarSystem system, int month)
{
    return system == DateCalendarSystem::gregorian ? DateFormatter::gregorianMonthName(month)
                                                   : DateFormatter::jalaliMonthName(month);
}

DateTime localMidnight(QDate day)
{
    return DateTime::local(day.year(), day.month(), day.day());
}

// Drops the time of day, so the range checks compare whole days: a last date given as 09:00 still
// allows that day.
QDate dayOf(const DateTime &value)
{
    return QDate(value.year(), value.month(), value.day());
}

// The button has no text, so the tooltip also serves as its accessible name. The icon is tinted
// here from the parent's theme.
QToolButton *iconButton(const QString &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    const AppColorScheme &c = AppTheme::of(parent).colorScheme;
    button->setIcon(AppIcons::icon(icon, c.onSurface, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setFixedSize(42, 42);
    return button;
}

// Qt matches style sheet property selectors when a widget is polished, so a changed appVariant
// shows only after the unpolish and polish pair.
void markFilled(QPushButton *button, bool filled)
{
    button->setProperty("appVariant", filled ? u"filled"_s : QString());
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// The narrowest the sheet becomes to fit a low window.
constexpr int narrowestSheet = 360;

} // namespace

CalendarDayCell::CalendarDayCell(QDate date, const QString &label, bool enabled, bool selected, bool today,
                                 QWidget *parent)
    : QAbstractButton(parent), _date(date), _selected(selected), _today(today)
{
    setText(label);
    setEnabled(enabled);
    // Only the selected cell is checkable. This has to come before setChecked, which has no effect
    // on a button that is not checkable.
    setCheckable(selected);
    setChecked(selected);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(32, 32);
    // Days outside the range are left out of the tab order.
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

// Describes how a state looks, without reading the cell's own fields, so setState can ask for the
// outgoing look and paintEvent for the target one. Selection wins over today: a selected today has
// the filled circle and no ring, but both states use weight 700.
CalendarDayCell::Look CalendarDayCell::lookOf(bool enabled, bool selected, bool today) const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    Look look;
    // The hidden fill is the primary colour at zero opacity rather than transparent black, so both
    // ends of a fade share the same hue.
    look.fill = selected ? c.primary : withOpacity(c.primary, 0);
    look.ring = today && !selected ? c.primary : withOpacity(c.primary, 0);
    look.label = selected ? c.onPrimary : c.onSurface;
    if (!enabled)
        look.label = withOpacity(look.label, 0.32);
    look.weight = selected || today ? 700 : 400;
    return look;
}

// Moves the cell to a new state with a short cross-fade. An unchanged state returns at once, so
// refreshing a whole month starts animations only in cells that differ.
void CalendarDayCell::setState(bool enabled, bool selected, bool today)
{
    if (enabled == isEnabled() && selected == _selected && today == _today)
        return;
    // Taken before the fields change, because afterwards lookOf on the current state gives the
    // target look.
    _from = lookOf(isEnabled(), _selected, _today);
    setEnabled(enabled);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    _selected = selected;
    _today = today;
    setCheckable(selected);
    setChecked(selected);
    const std::chrono::milliseconds length = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(160));
    // With no motion allowed, the cell jumps to the end of the blend, where paintEvent ignores the
    // saved look.
    if (length.count() <= 0) {
        _look = 1;
        update();
        return;
    }
    // Created at the first change that animates and reused afterwards, with the cell as its
    // parent.
    if (!_animation) {
        _animation = new QVariantAnimation(this);
        _animation->setStartValue(0.0);
        _animation->setEndValue(1.0);
        connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _look = value.toDouble();
            update();
        });
    }
    // Calling start on a running animation does nothing, so a second change during the fade has to
    // stop it first to begin again from 0.
    _animation->stop();
    _animation->setDuration(int(length.count()));
    _look = 0;
    _animation->start();
}

void CalendarDayCell::paintEvent(QPaintEvent *)
{
    // The target look is worked out at each paint, so it uses the theme colours of that moment.
    const Look to = lookOf(isEnabled(), _selected, _today);
    // Once the blend has reached 1, the saved look is out of date and the target stands in for
    // both ends.
    const Look from = _look < 1 ? _from : to;
    const double t = _look;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 2 pixels around the circle on the shorter side: a cell of 40 by 36 gets a circle of
    // 32 placed at (4, 2).
    const double side = std::min(width(), height()) - 4;
    const QRectF circle(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lerpColor(from.fill, to.fill, t));
    painter.drawEllipse(circle);
    const QColor ring = lerpColor(from.ring, to.ring, t);
    if (ring.alpha() > 0) {
        painter.setPen(QPen(ring, 1.3));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its outline, so moving in by half of 1.3 keeps the ring within the
        // circle.
        painter.drawEllipse(circle.adjusted(0.65, 0.65, -0.65, -0.65));
    }
    // The focus tint lies over the fill and under the label. A selected cell keeps its plain fill.
    if (hasFocus() && !_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::of(this).focusColor);
        painter.drawEllipse(circle);
    }
    AppTextStyle style = AppTextStyles::role(this, TypeRole::bodyMedium);
    // The weight is not blended like the colours; it switches at the middle of the fade.
    style.weight = t < 0.5 ? from.weight : to.weight;
    painter.setFont(style.toFont());
    painter.setPen(lerpColor(from.label, to.label, t));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// Expects the initial day to lie within first and last, which AppCalendarPicker::show ensures by
// clamping. The clock must not be null, because the rebuild at the end of the constructor already
// asks it for today.
AppCalendarPickerSheet::AppCalendarPickerSheet(QDate initial, QDate first, QDate last, DateCalendarSystem system,
                                               const QString &title, std::shared_ptr<ClockService> clock,
                                               QWidget *parent)
    : QWidget(parent), _selected(initial), _first(first), _last(last), _system(system), _clock(std::move(clock))
{
    _anchor = monthStartFor(_system, initial);
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);

    auto *handle = new QWidget(this);
    handle->setFixedSize(42, 4);
    handle->setObjectName(u"calendarHandle"_s);
    handle->setStyleSheet(u"background: %1; border-radius: 2px;"_s.arg(
        withOpacity(AppTheme::of(this).colorScheme.onSurfaceVariant.value_or(Qt::gray), 0.35).name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto *header = new QHBoxLayout;
    header->addWidget(new AppText(title, TypeRole::titleLarge, this), 1);
    QToolButton *closeButton = iconButton(u"close_rounded"_s, u"بستن"_s, this);
    closeButton->setObjectName(u"calendarClose"_s);
    connect(closeButton, &QToolButton::clicked, this, [this] { close(std::nullopt); });
    header->addWidget(closeButton);
    column->addLayout(header);

    auto *systems = new QHBoxLayout;
    systems->setSpacing(0);
    auto *persian = new QPushButton(u"شمسی"_s, this);
    auto *gregorian = new QPushButton(u"میلادی"_s, this);
    persian->setObjectName(u"systemPersian"_s);
    gregorian->setObjectName(u"systemGregorian"_s);
    // A click toggles a checkable button by itself and no button group ties these two together, so
    // rebuild sets both from the current system after each click.
    for (QPushButton *button : {persian, gregorian}) {
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        systems->addWidget(button);
    }
    _persian = persian;
    _gregorian = gregorian;
    connect(persian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::persian); });
    connect(gregorian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::gregorian); });
    column->addLayout(systems);

    auto *monthHeader = new QHBoxLayout;
    _previous = iconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
        u"ماه قبل"_s, this);
    _previous->setObjectName(u"previousMonth"_s);
    _next = iconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
        u"ماه بعد"_s, this);
    _next->setObjectName(u"nextMonth"_s);
    auto *titleButton = new QPushButton(this);
    titleButton->setObjectName(u"monthTitle"_s);
    titleButton->setFlat(true);
    titleButton->setStyleSheet(u"QPushButton { border: none; font-weight: 700; }"_s);
    titleButton->setToolTip(u"انتخاب سریع ماه و سال"_s);
    titleButton->setIcon(AppIcons::icon(u"arrow_drop_down_rounded"_s, AppTheme::of(this).colorScheme.onSurface, 22));
    // The arrow follows the Persian title, on its left.
    titleButton->setLayoutDirection(Qt::LeftToRight);
    _titleButton = titleButton;
    connect(_previous, &QAbstractButton::clicked, this, [this] { moveMonth(-1); });
    connect(_next, &QAbstractButton::clicked, this, [this] { moveMonth(1); });
    connect(titleButton, &QPushButton::clicked, this, [this] { selectMonthAndYear(); });
    monthHeader->addWidget(_previous);
    monthHeader->addStretch(1);
    monthHeader->addWidget(titleButton);
    monthHeader->addStretch(1);
    monthHeader->addWidget(_next);
    column->addLayout(monthHeader);

    _grid = new QGridLayout;
    _grid->setSpacing(2);
    // The headings stay in row 0 for the life of the sheet, and rebuild replaces only the day
    // cells from row 1 down. Equal stretch gives the seven columns the same share of the width.
    for (int i = 0; i < 7; ++i) {
        auto *letter = new AppText(weekdayLetters().at(i), TypeRole::labelMedium, this);
        letter->setMuted(true);
        letter->setAlignment(Qt::AlignHCenter);
        _grid->addWidget(letter, 0, i);
        _grid->setColumnStretch(i, 1);
    }
    column->addLayout(_grid);

    auto *card = new QFrame(this);
    card->setProperty("appSurface", u"card"_s);
    card->setStyleSheet(u"QFrame { background: %1; border-radius: 11px; }"_s.arg(
        AppTheme::of(this)
            .colorScheme.surfaceContainerHighest.value_or(AppTheme::of(this).colorScheme.surface)
            .name()));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(12, 10, 12, 10);
    cardRow->setSpacing(10);
    auto *cardIcon = new AppIconView(u"calendar_today_rounded"_s, 22, card);
    cardIcon->setColor(AppTheme::of(this).colorScheme.primary);
    cardRow->addWidget(cardIcon, 0, Qt::AlignVCenter);
    auto *cardText = new QVBoxLayout;
    cardText->setSpacing(2);
    auto *caption = new AppText(u"تاریخ انتخاب‌شده"_s, TypeRole::labelMedium, card);
    caption->setMuted(true);
    cardText->addWidget(caption);
    _selectedText = new AppText(QString(), TypeRole::titleSmall, card);
    cardText->addWidget(_selectedText);
    cardRow->addLayout(cardText, 1);
    column->addWidget(card);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto *todayButton = new AppTextButton(
        u"امروز"_s, [this] { goToToday(); }, this);
    todayButton->setObjectName(u"calendarToday"_s);
    todayButton->setFullWidth(false);
    actions->addWidget(todayButton);
    actions->addStretch(1);
    auto *cancel = new SecondaryButton(
        u"انصراف"_s, [this] { close(std::nullopt); }, this);
    cancel->setObjectName(u"calendarCancel"_s);
    cancel->setFullWidth(false);
    actions->addWidget(cancel);
    // The action reads the selection when it is pressed, so it returns the latest chosen day and
    // not the initial one.
    auto *confirm = new PrimaryButton(
        u"تأیید تاریخ"_s, [this] { close(_selected); }, this);
    confirm->setObjectName(u"calendarConfirm"_s);
    confirm->setFullWidth(false);
    actions->addWidget(confirm);
    column->addLayout(actions);
    // Has to come last: it writes to the segments, the month title, the arrows, the grid and the
    // selected-day text, which must all exist by then.
    rebuild();
}

// Asks the clock each time, so a sheet left open past midnight marks the new day at its next
// rebuild.
QDate AppCalendarPickerSheet::today() const
{
    return dayOf(_clock->now());
}

QString AppCalendarPickerSheet::monthTitle() const
{
    return DateFormatter::formatMonthYear(localMidnight(_anchor), _system);
}

QString AppCalendarPickerSheet::selectedDayText() const
{
    return DateFormatter::format(localMidnight(_selected), _system, AppDateFormatStyle::weekdayLong);
}

// A month can be reached when at least one of its days is in range. With a last date of 10 May in
// the Gregorian system, May qualifies although it ends later, while June starts after the limit
// and is refused.
bool AppCalendarPickerSheet::canMoveMonth(int delta) const
{
    // The bounds come as the last day first and the first day second.
    const auto [end, start] = monthBounds(_system, shiftMonth(_system, _anchor, delta));
    return !(end < _first) && !(start > _last);
}

// Does no range check of its own: rebuild disables an arrow when canMoveMonth refuses its
// direction. The selected day stays as it is, even when it is no longer in view.
void AppCalendarPickerSheet::moveMonth(int delta)
{
    _anchor = shiftMonth(_system, _anchor, delta);
    rebuild();
}

void AppCalendarPickerSheet::goToToday()
{
    const QDate day = today();
    // When today is out of range, both the selection and the visible month stay unchanged.
    if (day < _first || day > _last)
        return;
    _selected = day;
    _anchor = monthStartFor(_system, day);
    rebuild();
}

void AppCalendarPickerSheet::changeSystem(DateCalendarSystem system)
{
    if (system == _system) {
        rebuild(); // keeps exactly one segment checked
        return;
    }
    _system = system;
    // The anchor must be a month start in the new system, and it is taken from the selected day. A
    // month the user had only browsed to is therefore left behind.
    _anchor = monthStartFor(_system, _selected);
    rebuild();
}

void AppCalendarPickerSheet::selectDay(QDate day)
{
    if (day < _first || day > _last)
        return;
    _selected = day;
    rebuild();
}

// Keeps the day number where the new month allows it. With the 31st selected, moving to a month of
// 30 days selects the 30th, and the result is then clamped to the range. The panel offers only
// months that overlap the range, so that clamp stays within the month shown.
void AppCalendarPickerSheet::showChosenMonth(QDate anchor)
{
    const int day = std::min(dayOfMonth(_system, _selected), daysInMonth(_system, anchor));
    const YearMonth ym = calendarYearMonth(_system, anchor);
    QDate chosen = calendarDate(_system, ym.year, ym.month, day);
    chosen = std::clamp(chosen, _first, _last);
    _anchor = anchor;
    _selected = chosen;
    rebuild();
}

namespace {

// The sheet can be destroyed while the dialog is open, so the coroutine holds it through a
// QPointer and checks it again after the await.
QCoro::Task<> runMonthYearDialog(QPointer<AppCalendarPickerSheet> sheet)
{
    OverlayHost *host = OverlayHost::of(sheet.data());
    auto *panel =
        new CalendarMonthYearPanel(sheet->visibleMonthAnchor(), sheet->firstDate(), sheet->lastDate(), sheet->system());
    auto *cancel = new SecondaryButton(u"انصراف"_s);
    cancel->setObjectName(u"monthYearCancel"_s);
    auto *show = new PrimaryButton(u"نمایش ماه"_s);
    show->setObjectName(u"monthYearShow"_s);
    show->setEnabled(!panel->availableMonths().isEmpty());
    auto *dialog = new AppDialog(u"انتخاب سریع ماه و سال"_s, u"calendar_month_rounded"_s, panel, {cancel, show});
    // The buttons are built before the dialog that takes them, so their actions can be set only
    // now that there is a dialog to capture.
    cancel->setAction([dialog] { OverlaySurface::of(dialog)->dismiss(); });
    show->setAction([dialog, panel] {
        if (!panel->availableMonths().isEmpty())
            OverlaySurface::of(dialog)->close(panel->result());
    });
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.placement = [](const QRect &area, QWidget *p) {
        return dialog_detail::centredPlacement(area, p, 420, area.height(), 16);
    };
    const std::any result = co_await host->open(dialog, std::move(options));
    if (!sheet)
        co_return;
    // The sheet may still exist after its surface has closed. Its result is then settled, so the
    // chosen month is not applied.
    OverlaySurface *surface = OverlaySurface::of(sheet.data());
    if (surface && surface->isClosed())
        co_return;
    // The pointer form of any_cast gives null when the result holds no QDate, so the sheet then
    // keeps its month and selection.
    if (const QDate *anchor = std::any_cast<QDate>(&result))
        sheet->showChosenMonth(*anchor);
}

} // namespace

void AppCalendarPickerSheet::selectMonthAndYear()
{
    // Started without waiting, so the click handler returns while the dialog is still open.
    spawnReported(runMonthYearDialog(this));
}

// The single way out for the close, cancel and confirm buttons. It does nothing when the sheet is
// not on an overlay surface.
void AppCalendarPickerSheet::close(std::optional<QDate> day)
{
    OverlaySurface *surface = OverlaySurface::of(this);
    if (!surface)
        return;
    // Hands over the plain QDate and not the optional, because show casts the result to exactly
    // that type.
    if (day)
        surface->close(*day);
    else
        surface->dismiss();
}

// Applies the current state to the widgets. The header, arrows and selected-day text are updated
// on each call, while the cells are recreated only when the month or the calendar system has
// changed.
void AppCalendarPickerSheet::rebuild()
{
    _persian->setChecked(_system == DateCalendarSystem::persian);
    _gregorian->setChecked(_system == DateCalendarSystem::gregorian);
    markFilled(static_cast<QPushButton *>(_persian), _system == DateCalendarSystem::persian);
    markFilled(static_cast<QPushButton *>(_gregorian), _system == DateCalendarSystem::gregorian);
    _titleButton->setText(monthTitle());
    _previous->setEnabled(canMoveMonth(-1));
    _next->setEnabled(canMoveMonth(1));
    _selectedText->setText(selectedDayText());

    // In an unchanged month the cells are kept, which lets them animate to their new state. It
    // also keeps a clicked cell alive: selectDay runs inside that cell's clicked signal, and
    // deleting the cell there would pull it from under its own handler.
    if (!_cells.isEmpty() && _builtAnchor == _anchor && _builtSystem == _system) {
        refreshCells();
        return;
    }
    _builtAnchor = _anchor;
    _builtSystem = _system;
    // Deleting a cell also takes it out of the grid layout. The null entries for blank slots are
    // harmless to delete.
    for (CalendarDayCell *cell : std::as_const(_cells))
        delete cell;
    _cells.clear();
    const QDate start = monthBounds(_system, _anchor).second;
    const int days = daysInMonth(_system, start);
    const int blanks = leadingBlanks(start);
    _slots = calendar_math::cellCount(days, blanks);
    const QDate now = today();
    for (int i = 0; i < _slots; ++i) {
        // k is the offset from the first of the month. With 4 blanks and 31 days, slot 4 gives k =
        // 0, the 1st, in row 1 and column 4; slot 34 gives k = 30, the 31st, in row 5 and column
        // 6.
        const int k = i - blanks;
        if (k < 0 || k >= days) {
            // Blank slots are kept as null so that a list index equals its grid slot; code that
            // walks the list must skip them.
            _cells.append(nullptr);
            continue;
        }
        const QDate date = start.addDays(k);
        const QString label = StringX::toPersianDigits(QString::number(dayOfMonth(_system, date)));
        const bool enabled = !(date < _first) && !(date > _last);
        auto *cell = new CalendarDayCell(date, label, enabled, date == _selected, date == now, this);
        connect(cell, &QAbstractButton::clicked, this, [this, date] { selectDay(date); });
        _grid->addWidget(cell, 1 + i / 7, i % 7);
        _cells.append(cell);
    }
}

// Passes each cell its state for the current selection. When the selection moves within the month
// and today stays the same, only the old and the new day change, since setState ignores the rest.
void AppCalendarPickerSheet::refreshCells()
{
    const QDate now = today();
    for (CalendarDayCell *cell : std::as_const(_cells)) {
        if (!cell)
            continue;
        const QDate date = cell->date();
        cell->setState(!(date < _first) && !(date > _last), date == _selected, date == now);
    }
}

// Works with a year and month number in the given calendar system and turns them back into a date
// only in result. The range is used to limit which years and months are offered.
CalendarMonthYearPanel::CalendarMonthYearPanel(QDate anchor, QDate first, QDate last, DateCalendarSystem system,
                                               QWidget *parent)
    : QWidget(parent), _first(first), _last(last), _system(system)
{
    const YearMonth ym = calendarYearMonth(system, anchor);
    _year = ym.year;
    _month = ym.month;
    _years = calendarYears(system, first, last);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *yearCaption = new AppText(u"سال"_s, TypeRole::labelLarge, this);
    yearCaption->setMuted(true);
    column->addWidget(yearCaption);
    _yearBox = new QComboBox(this);
    _yearBox->setObjectName(u"monthYearYears"_s);
    // The field keeps room for a whole year and its arrow whatever holds it: the drop-down is
    // laid out as the design system's dropdowns lay it out, and the field never gets shorter
    // than its text.
    _yearBox->setStyleSheet(u"QComboBox { padding: 9px 14px; }"
                            "QComboBox::drop-down { border: none; width: 28px; }"
                            "QComboBox::down-arrow { image: url(:/icons/arrow_drop_down_rounded.svg);"
                            " width: 22px; height: 22px; }"_s);
    _yearBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _yearBox->setMinimumContentsLength(6);
    _yearBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // No icon before the year: under a style sheet a right-to-left combo box with an item icon
    // draws its text mirrored over the arrow, where only a sliver of it shows.
    for (int year : std::as_const(_years))
        _yearBox->addItem(StringX::toPersianDigits(QString::number(year)), year);
    // Measured after the style sheet and the years are in place, since both affect the size hint.
    _yearBox->setMinimumHeight(std::max(44, _yearBox->sizeHint().height()));
    // Box rows and the year list share the same indexes, which the handler below relies on. A year
    // that is not in the list gives -1 and leaves the box without a selection.
    _yearBox->setCurrentIndex(int(_years.indexOf(_year)));
    // The activated signal comes from a user's choice and not from setCurrentIndex, so code can
    // set the year without entering changeYear.
    connect(_yearBox, &QComboBox::activated, this,
            [this](int index) { changeYear(index >= 0 ? std::optional<int>(_years.at(index)) : std::nullopt); });
    column->addWidget(_yearBox);
    auto *monthCaption = new AppText(u"ماه"_s, TypeRole::labelLarge, this);
    monthCaption->setMuted(true);
    column->addWidget(monthCaption);
    _monthGrid = new QWidget(this);
    auto *grid = new QGridLayout(_monthGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    column->addWidget(_monthGrid);
    _show = nullptr;
    rebuildMonths();
}

// A month counts as available when it overlaps the range, even in part. In the Gregorian system, a
// range from 15 March 2024 to the end of 2026 gives months 3 to 12 for 2024.
QList<int> CalendarMonthYearPanel::availableMonths() const
{
    QList<int> months;
    for (int month = 1; month <= 12; ++month) {
        if (monthIntersectsRange(_system, _first, _last, _year, month))
            months.append(month);
    }
    return months;
}

void CalendarMonthYearPanel::changeYear(std::optional<int> year)
{
    if (!year || *year == _year)
        return;
    _year = *year;
    // The chosen month is kept if the new year has it, otherwise the first available one is taken:
    // with months 3 to 12 on offer, a chosen 2 becomes 3.
    const QList<int> months = availableMonths();
    if (!months.isEmpty() && !months.contains(_month))
        _month = months.first();
    rebuildMonths();
}

void CalendarMonthYearPanel::chooseMonth(int month)
{
    _month = month;
    rebuildMonths();
}

QDate CalendarMonthYearPanel::result() const
{
    return calendarMonthAnchor(_system, _year, _month);
}

void CalendarMonthYearPanel::rebuildMonths()
{
    auto *grid = static_cast<QGridLayout *>(_monthGrid->layout());
    // takeAt only detaches the layout item, so both the tile and the item have to be deleted here.
    // Asking for index 0 each time empties the grid, as the remaining items move up.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<int> months = availableMonths();
    for (qsizetype i = 0; i < months.size(); ++i) {
        const int month = months.at(i);
        auto *tile = new QPushButton(monthName(_system, month), _monthGrid);
        tile->setObjectName(u"month%1"_s.arg(month));
        tile->setCheckable(true);
        tile->setChecked(month == _month);
        markFilled(tile, month == _month);
        tile->setMinimumHeight(40);
        connect(tile, &QPushButton::clicked, this, [this, month] { chooseMonth(month); });
        // Tiles fill rows of three by their place among the available months, not by month number.
        // If the year starts at month 3, that tile is at row 0, column 0, and month 7, at index 4,
        // is at row 1, column 1.
        grid->addWidget(tile, int(i / 3), int(i % 3));
    }
}

// Opens the sheet and suspends until it closes. The dates and title are taken by value, so they
// outlive the suspension, while the context pointer is used only before it.
QCoro::Task<std::optional<DateTime>> AppCalendarPicker::show(QWidget *context, DateTime initial, QString title,
                                                             std::optional<DateTime> firstDate,
                                                             std::optional<DateTime> lastDate,
                                                             DateCalendarSystem initialSystem)
{
    const std::shared_ptr<ClockService> clock = PickerClock::get();
    const DateTime now = clock->now();
    // Without limits the range runs from 1 January ten years back to 1 January twenty years ahead:
    // in 2025 that is 2015-01-01 to 2045-01-01, so 2045 offers a single day.
    const QDate first = firstDate ? dayOf(*firstDate) : QDate(now.year() - 10, 1, 1);
    const QDate last = lastDate ? dayOf(*lastDate) : QDate(now.year() + 20, 1, 1);
    // Checked before the clamp, because std::clamp is undefined when the lower bound is above the
    // upper one.
    if (last < first)
        throw ArgumentError(u"lastDate cannot be before firstDate."_s, u"lastDate"_s);
    const QDate start = std::clamp(dayOf(initial), first, last);

    auto *sheet = new AppCalendarPickerSheet(start, first, last, initialSystem, title, clock);
    auto *scroll = new FittingScrollArea(sheet);
    auto *frame = new AppSurfaceFrame(scroll, 28, true);
    frame->setDraggable(true);
    OverlayHost *host = OverlayHost::of(context);
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 87);
    options.barrierLabel = u"بستن"_s;
    options.entrance = OverlayEntrance::sheet;
    options.entranceDuration = std::chrono::milliseconds(260);
    options.shadowBlur = 0;
    // Chooses the width first, because the height follows from it, then places the sheet centred
    // at the bottom of the area.
    options.placement = [scroll](const QRect &area, QWidget *panel) {
        // The sheet takes at most 88% of the height: 880 of an area 1000 high.
        const int limit = int(area.height() * 0.88);
        scroll->setMaximumContentHeight(limit);
        // The day cells are square, so the month grows with the width: a sheet narrower than
        // 560 keeps the month and its buttons in view on a low window before it has to scroll.
        int width = std::min(area.width(), 560);
        // The height the frame adds around the scroll area. It is measured once at the starting
        // width and reused for the narrower widths tried below.
        const int extra = std::max(0, panel->heightForWidth(width) - scroll->heightForWidth(width));
        // Narrows in steps of 8 until the content fits: from 560, at most 25 steps down to 360. An
        // area of 360 or less skips the loop and keeps its full width, and content that is still
        // too tall then scrolls.
        while (width > narrowestSheet && scroll->contentHeightFor(width) + extra > limit)
            width -= 8;
        const int height = std::min(panel->heightForWidth(width), limit);
        // QRect::bottom is the last row inside the rectangle, hence the + 1. For an area from 0
        // with height 1000 it is 999, so a sheet 600 high starts at 400 and ends flush with the
        // area.
        return QRect(area.x() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height);
    };
    const std::any result = co_await host->open(frame, std::move(options));
    if (const QDate *day = std::any_cast<QDate>(&result))
        co_return localMidnight(*day);
    co_return std::nullopt;
}

} // namespace vevuvi
