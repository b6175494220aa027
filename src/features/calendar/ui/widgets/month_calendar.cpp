/*
 * Shows one month as a grid of day cells under a row of weekday letters. setMonth is the single
 * entry for data: it rebuilds the cells only when the month or calendar system changes, sorts the
 * items into one bucket per day and hands each cell its state. A cell paints its number and fades
 * its selection, while a strip inside it paints dots for the day's items. A click only reports the
 * day through the callback; the selection moves when setMonth is called with the new date.
 */
#include "features/calendar/ui/widgets/month_calendar.h"

#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/presentation/models/calendar_month_math.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

constexpr int kDot = 5;
constexpr int kDotGap = 2;
constexpr int kStripHeight = 7;

} // namespace

CalendarDayMarkersStrip::CalendarDayMarkersStrip(QWidget *parent) : QWidget(parent)
{
    // The strip lies on top of the cell, so without this it would swallow clicks on the dots.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kStripHeight);
}

void CalendarDayMarkersStrip::setItems(const QList<CalendarDayItem> &dayItems)
{
    const CalendarDayMarkers markers = calendarDayMarkers(dayItems);
    _dots.clear();
    // Colours are resolved here and kept, so painting does not need the items again.
    for (const CalendarDayItem &item : markers.shown)
        _dots.append(calendarItemColor(item, this));
    _more = markers.more > 0 ? leftToRightText(u"+"_s + StringX::toPersianDigits(QString::number(markers.more)))
                             : QString();
    update();
}

QSize CalendarDayMarkersStrip::sizeHint() const
{
    // With these constants the hint is 4 * 7 + 14 = 42 wide.
    return {4 * (kDot + kDotGap) + 14, kStripHeight};
}

void CalendarDayMarkersStrip::paintEvent(QPaintEvent *)
{
    // Without dots the count is not drawn either, and the gap sum below relies on at least one
    // dot.
    if (_dots.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // "+2" reads left to right whatever the page's direction.
    p.setLayoutDirection(Qt::LeftToRight);
    QFont small = font();
    small.setPixelSize(8);
    const int moreWidth = _more.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(_more) + 2;
    // Three dots without a count take 3 * 5 + 2 * 2 = 19 pixels; in a strip 44 wide they start at
    // x = 12.
    const int total = int(_dots.size()) * kDot + int(_dots.size() - 1) * kDotGap + moreWidth;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = (width() - total) / 2;
    const int y = (height() - kDot) / 2;
    // Reading order: the first dot at the leading edge.
    QList<QColor> order = _dots;
    if (rtl)
        std::reverse(order.begin(), order.end());
    // The painter always moves from left to right, so in a right-to-left layout the count is drawn
    // before the reversed dots and still ends up after the last one in reading order.
    if (rtl && moreWidth) {
        p.setFont(small);
        p.setPen(mutedColor(this));
        p.drawText(QRect(x, 0, moreWidth, height()), Qt::AlignCenter, _more);
        x += moreWidth;
    }
    p.setPen(Qt::NoPen);
    for (const QColor &color : order) {
        p.setBrush(color);
        p.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kDot + kDotGap;
    }
    if (!rtl && moreWidth) {
        p.setFont(small);
        p.setPen(mutedColor(this));
        p.drawText(QRect(x, 0, moreWidth, height()), Qt::AlignCenter, _more);
    }
}

MonthDayCell::MonthDayCell(DateTime day, int number, QWidget *parent)
    : QAbstractButton(parent), _day(day), _number(number)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _markers = new CalendarDayMarkersStrip(this);
    _animation = new QVariantAnimation(this);
    // Each animation step stores the selection strength, from 0 to 1, which paintEvent uses to
    // scale the fill's alpha.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _fill = value.toDouble();
        update();
    });
}

void MonthDayCell::setState(bool selected, bool today, const QList<CalendarDayItem> &dayItems)
{
    // Compared before _selected is overwritten, since only a real change may animate.
    const bool changed = selected != _selected;
    _selected = selected;
    _today = today;
    _markers->setItems(dayItems);
    // The spoken count covers all items of the day, including those the strip sums up as "+n".
    setAccessibleName(u"روز "_s + StringX::toPersianDigits(QString::number(_number)) + u"، "_s
                      + StringX::toPersianDigits(QString::number(dayItems.size())) + u" برنامه"_s);
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    const double target = selected ? 1.0 : 0.0;
    const auto duration = AppMotionPolicy::effectiveDuration(this, 190ms);
    // Stopped on both paths, because a running animation would overwrite the value set below. A
    // repeated call with the same selection during a fade therefore jumps to its end.
    _animation->stop();
    if (!changed || duration.count() == 0) {
        _fill = target;
        update();
        return;
    }
    // Starting from the current strength avoids a jump when the selection flips mid-fade: a cell
    // at 0.4 that is deselected fades from 0.4 to 0.
    _animation->setStartValue(_fill);
    _animation->setEndValue(target);
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

QSize MonthDayCell::sizeHint() const
{
    return {44, 50};
}

QSize MonthDayCell::minimumSizeHint() const
{
    return {30, 50};
}

void MonthDayCell::resizeEvent(QResizeEvent *)
{
    // The strip has no layout and is placed by hand. In a cell 50 high it starts at 50 - 7 - 6 =
    // 37.
    _markers->setGeometry(0, height() - kStripHeight - 6, width(), kStripHeight);
}

void MonthDayCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_fill > 0.0) {
        QColor fill = primaryContainerColor(this);
        fill.setAlphaF(fill.alphaF() * _fill);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
    }
    if (_today) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(scheme.primary, 1.6));
        // The inset is half the pen width of 1.6, which keeps the whole stroke inside the box.
        p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
    }
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(scheme.primary, 1, Qt::DotLine));
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 10, 10);
    }
    QFont f = font();
    f.setPixelSize(15);
    f.setBold(_selected || _today);
    p.setFont(f);
    // The text colour switches at once with the selection, while the fill behind it fades.
    p.setPen(_selected ? scheme.onPrimaryContainer : scheme.onSurface);
    // The number's area ends where the strip begins: at height 50 it runs from 4 to 4 + 33 = 37.
    p.drawText(QRectF(0, 4, width(), height() - kStripHeight - 10), Qt::AlignCenter,
               StringX::toPersianDigits(QString::number(_number)));
}

MonthCalendar::MonthCalendar(QWidget *parent) : QWidget(parent)
{
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(2);
    _grid->setVerticalSpacing(2);
    const QStringList letters = weekdayLetters();
    for (int column = 0; column < 7; ++column) {
        auto *label = new QLabel(letters.at(column), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(u"calendarWeekdayHeader"_s);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, mutedColor(this));
        label->setPalette(palette);
        // Row 0 holds the letters, so the days start in row 1. Equal stretch keeps the seven
        // columns the same width.
        _grid->addWidget(label, 0, column);
        _grid->setColumnStretch(column, 1);
    }
}

QStringList MonthCalendar::weekdayLetters()
{
    return {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};
}

int MonthCalendar::firstColumn(const DateTime &monthStart)
{
    // Shifts weekday() to the order of the letters: 6 gives column 0, 7 gives column 1 and 5 gives
    // column 6.
    return (monthStart.weekday() + 1) % 7;
}

void MonthCalendar::setOnDaySelected(std::function<void(const DateTime &)> onDaySelected)
{
    _onDaySelected = std::move(onDaySelected);
}

void MonthCalendar::setMonth(const DateTime &monthStart, DateCalendarSystem system, const QList<CalendarDayItem> &items,
                             const DateTime &selectedDate, const DateTime &today)
{
    // Any day of the month may be passed in; it is reduced to the first day in the given calendar
    // system.
    const DateTime start = CalendarMonthMath::startOfMonth(monthStart, system);
    // _built forces the first call to create the cells even if the month happens to equal the
    // initial value. Keeping the cells for the same month is what lets a selection change fade.
    const bool sameMonth = _built && start == _monthStart && system == _system;
    _monthStart = start;
    _system = system;
    _selected = CalendarMonthMath::dayOf(selectedDate);
    _today = CalendarMonthMath::dayOf(today);
    // Must follow the assignments above, which rebuild reads, and precede the buckets, which are
    // sized by the number of cells.
    if (!sameMonth)
        rebuild();
    _days = CalendarDayBuckets(items, _monthStart, int(_cells.size()));
    _days.sortEachDay(calendarItemLess);
    // Bucket i and cell i stand for the same day. A date outside the month gives a negative index,
    // which matches no cell, so nothing is marked.
    const int selected = _days.indexOf(_selected);
    const int todayIndex = _days.indexOf(_today);
    for (int i = 0; i < _cells.size(); ++i)
        _cells.at(i)->setState(i == selected, i == todayIndex, _days.itemsOfDay(i));
}

MonthDayCell *MonthCalendar::cellOf(const DateTime &date) const
{
    const int index = _days.indexOf(date);
    return index < 0 ? nullptr : _cells.at(index);
}

void MonthCalendar::rebuild()
{
    // Deleting a widget also takes it out of the grid, which frees its position for the new ones.
    for (QWidget *blank : std::as_const(_blankWidgets))
        delete blank;
    _blankWidgets.clear();
    for (MonthDayCell *cell : std::as_const(_cells))
        delete cell;
    _cells.clear();
    _built = true;
    _blanks = firstColumn(_monthStart);
    const int days = CalendarMonthMath::daysInMonth(_monthStart, _system);
    for (int i = 0; i < _blanks; ++i) {
        auto *blank = new QWidget(this);
        // The same height as a day cell, so the blanks do not alter the first row.
        blank->setFixedHeight(50);
        _grid->addWidget(blank, 1, i);
        _blankWidgets.append(blank);
    }
    for (int d = 0; d < days; ++d) {
        const int index = _blanks + d;
        const DateTime day = CalendarMonthMath::dayAfter(_monthStart, d);
        auto *cell = new MonthDayCell(day, CalendarMonthMath::dayOfMonth(day, _system), this);
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            // The haptic plays only when the tap picks another day, but the callback also runs for
            // the day already selected.
            if (!cell->isSelectedDay())
                AppHaptics::play(AppHapticKind::selection);
            if (_onDaySelected)
                _onDaySelected(cell->day());
        });
        // With 3 blanks, the first day has index 3 and goes to row 1, column 3; the fifth has
        // index 7 and opens row 2 at column 0.
        _grid->addWidget(cell, 1 + index / 7, index % 7);
        _cells.append(cell);
    }
}

} // namespace vevuvi
