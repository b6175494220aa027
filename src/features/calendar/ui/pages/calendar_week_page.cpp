/*
 * Shows one week as a column of seven expandable day cards, with buttons to step by a week, jump
 * to today and switch between the Persian and Gregorian calendars. The page keeps two pieces of
 * view state, an anchor day and a calendar system, and works out the week start from them whenever
 * it is needed. A navigation changes that state, sends the new range to the calendar machine and
 * redraws from the events the machine already holds; its change signal then causes another redraw.
 * A redraw replaces the cards instead of updating them, so which cards were expanded is not
 * carried over.
 */
#include "features/calendar/ui/pages/calendar_week_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/datetime/week_boundary.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/state_machine.h"
#include "features/calendar/presentation/models/calendar_month_math.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Event titles reach these labels, so the format is fixed to plain text; QLabel would otherwise
// detect markup in a title and render it. A size of 0 keeps the label's own font size.
QLabel *plain(const QString &text, QWidget *parent, int pixels = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    if (pixels > 0)
        f.setPixelSize(pixels);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

// Serves both as the card header and as an event row. The tap is a std::function and not a signal,
// so the class needs no Q_OBJECT.
class HeaderRow : public QWidget {
public:
    HeaderRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Plain labels ignore mouse events, which then propagate to this parent, so a click on the
        // icon or the text counts as well. An empty callback makes the row inert.
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// Builds the whole card once; afterwards just the visibility of the rows changes. The today flag
// picks the header icon and opens the card, while other days start collapsed.
WeekDayCard::WeekDayCard(const DateTime &day, DateCalendarSystem system, QList<CalendarEvent> events, bool today,
                         std::function<void(const CalendarEvent &)> onEventTap, QWidget *parent)
    : QWidget(parent), _day(day), _events(std::move(events))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(4);
    auto *header = new HeaderRow([this] { setExpanded(!isExpanded()); }, this);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(header);
    icon->setPixmap(AppIcons::pixmap(today ? u"today_rounded"_s : u"calendar_today_rounded"_s, 22,
                                     schemeOf(this).primary, devicePixelRatioF()));
    h->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    _title = plain(DateFormatter::format(day, system, AppDateFormatStyle::weekdayLong), header, 15, true);
    texts->addWidget(_title);
    _count = plain(StringX::toPersianDigits(QString::number(_events.size())) + u" رویداد"_s, header, 12);
    texts->addWidget(_count);
    h->addLayout(texts, 1);
    v->addWidget(header);
    _rows = new QWidget(this);
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(24, 0, 0, 0);
    for (const CalendarEvent &event : std::as_const(_events)) {
        // The event is captured by value, so the tap does not refer back into the list being
        // looped over.
        auto *row = new HeaderRow(
            [event, onEventTap] {
                if (onEventTap)
                    onEventTap(event);
            },
            _rows);
        auto *r = new QHBoxLayout(row);
        r->setContentsMargins(0, 4, 0, 4);
        auto *clock = new QLabel(row);
        clock->setPixmap(AppIcons::pixmap(u"schedule_rounded"_s, 18, mutedColor(this), devicePixelRatioF()));
        r->addWidget(clock);
        auto *t = new QVBoxLayout;
        // A right-to-left mark keeps a time of digits alone at the right.
        t->addWidget(plain(event.title(), row, 0, true));
        t->addWidget(
            plain(event.isAllDay() ? u"تمام‌روز"_s : u"\u200F"_s + TimeFormatter::formatClock(event.start()),
                  row, 12));
        r->addLayout(t, 1);
        rows->addWidget(row);
    }
    v->addWidget(_rows);
    _rows->setVisible(today);
}

QString WeekDayCard::titleText() const
{
    return _title->text();
}

QString WeekDayCard::countText() const
{
    return _count->text();
}

// Reads the rows' own hidden flag. isVisible() would also be false while a parent is off screen,
// and the header toggle would then misjudge the card.
bool WeekDayCard::isExpanded() const
{
    return !_rows->isHidden();
}

void WeekDayCard::setExpanded(bool expanded)
{
    _rows->setVisible(expanded);
}

WeekCalendar::WeekCalendar(QWidget *parent) : QWidget(parent)
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(8);
}

// Filters the events once per day, so an event that occurs on several days gets a row in each of
// those cards. Cancelled events are missing from the rows and therefore from the count.
void WeekCalendar::setWeek(const DateTime &weekStart, const QList<CalendarEvent> &events, DateCalendarSystem system,
                           const DateTime &today, std::function<void(const CalendarEvent &)> onEventTap)
{
    for (WeekDayCard *card : std::as_const(_cards)) {
        // deleteLater() keeps an old card alive until control returns to the event loop, in case
        // one of its own handlers is still running. Until then it must be out of the layout and
        // hidden, or it would show beside its replacement.
        _layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    _cards.clear();
    for (int i = 0; i < 7; ++i) {
        // i runs from 0 to 6, so a week that starts on the 10th covers the 10th to the 16th.
        const DateTime day = CalendarMonthMath::dayAfter(weekStart, i);
        QList<CalendarEvent> dayEvents;
        for (const CalendarEvent &event : events) {
            if (event.status() != CalendarEventStatus::cancelled && event.occursOn(day))
                dayEvents.append(event);
        }
        // A stable sort leaves events with the same start in the order they arrived, so they do
        // not swap places between redraws.
        std::stable_sort(dayEvents.begin(), dayEvents.end(),
                         [](const CalendarEvent &a, const CalendarEvent &b) { return a.start().isBefore(b.start()); });
        auto *card = new WeekDayCard(day, system, dayEvents, CalendarMonthMath::sameDay(day, today), onEventTap, this);
        _layout->addWidget(card);
        _cards.append(card);
    }
}

// The collaborators are optional: without a machine the week is drawn empty, without a send
// function no range is requested, and without a clock the system time is used.
CalendarWeekPage::CalendarWeekPage(std::shared_ptr<Cubit<CalendarState>> calendar,
                                   std::function<void(CalendarPresentationEvent)> sendCalendar,
                                   std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _calendar(std::move(calendar)), _send(std::move(sendCalendar)), _clock(std::move(clock))
{
    setObjectName(u"calendarWeekPage"_s);
    // Must come before requestRange() and render() below, because both compute the week start from
    // the anchor.
    _anchor = today();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CompactPageAppBarOptions options;
    options.subtitle = u"برنامه هفته با تقویم شمسی یا میلادی"_s;
    options.icon = u"view_agenda_rounded"_s;
    outer->addWidget(new CompactPageAppBar(u"نمای هفتگی"_s, options, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setMaximumWidth(1480);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(16, 12, 16, 24);
    v->setSpacing(12);
    auto *switchRow = new QHBoxLayout;
    _persian = new QPushButton(u"شمسی"_s, content);
    _gregorian = new QPushButton(u"میلادی"_s, content);
    // autoExclusive works among siblings, and both buttons have content as their parent, so
    // checking one unchecks the other.
    for (QPushButton *b : {_persian, _gregorian}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        switchRow->addWidget(b);
    }
    connect(_persian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::persian); });
    connect(_gregorian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::gregorian); });
    switchRow->addStretch(1);
    v->addLayout(switchRow);
    auto *weekRow = new QHBoxLayout;
    // The layout mirrors the button positions in a right-to-left interface but not the icons, so
    // the chevrons are swapped by hand to keep pointing outwards.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *previous = new QToolButton(content);
    previous->setToolTip(u"هفته قبل"_s);
    previous->setAccessibleName(u"هفته قبل"_s);
    previous->setIcon(
        AppIcons::icon(rtl ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s, schemeOf(this).onSurface, 22));
    connect(previous, &QToolButton::clicked, this, [this] { moveWeek(-1); });
    auto *next = new QToolButton(content);
    next->setToolTip(u"هفته بعد"_s);
    next->setAccessibleName(u"هفته بعد"_s);
    next->setIcon(
        AppIcons::icon(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, schemeOf(this).onSurface, 22));
    connect(next, &QToolButton::clicked, this, [this] { moveWeek(1); });
    _label = plain(QString(), content, 15, true);
    _label->setAlignment(Qt::AlignCenter);
    auto *todayButton = new QPushButton(u"امروز"_s, content);
    todayButton->setFlat(true);
    connect(todayButton, &QPushButton::clicked, this, [this] { goToday(); });
    weekRow->addWidget(previous);
    weekRow->addWidget(_label, 1);
    weekRow->addWidget(next);
    weekRow->addWidget(todayButton);
    v->addLayout(weekRow);
    _week = new WeekCalendar(content);
    v->addWidget(_week);
    v->addStretch(1);
    auto *centre = new QWidget(scroll);
    auto *c = new QHBoxLayout(centre);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(content, 1, Qt::AlignTop);
    scroll->setWidget(centre);
    outer->addWidget(scroll, 1);
    // The page is the context object, so the connection ends with it even if the shared machine
    // lives on.
    if (_calendar)
        connect(_calendar.get(), &StateMachineBase::changed, this, [this] { render(); });
    requestRange();
    render();
}

DateTime CalendarWeekPage::today() const
{
    return CalendarMonthMath::dayOf(_clock ? _clock->now() : DateTime::now());
}

// Switching the system alone can move the start of the week, which is why changeSystem() requests
// the range again.
DateTime CalendarWeekPage::weekStart() const
{
    return WeekBoundary::startOf(_anchor, _system);
}

void CalendarWeekPage::requestRange()
{
    // The end sent is the day after the last card: a week starting on the 10th sends the 10th and
    // the 17th, while the label in render() ends at the 16th.
    if (_send)
        _send(CalendarRangeChanged{weekStart(), CalendarMonthMath::dayAfter(weekStart(), 7)});
}

void CalendarWeekPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The constructor has already sent the first request, so the first show is skipped. Later
    // shows ask again, since the machine is shared and may have been given another range
    // meanwhile.
    if (_shownOnce)
        requestRange();
    _shownOnce = true;
}

void CalendarWeekPage::changeSystem(DateCalendarSystem system)
{
    // Clicking the button that is already checked still emits clicked; returning here avoids a
    // needless request and a redraw that would reset the expanded cards.
    if (system == _system)
        return;
    _system = system;
    requestRange();
    render();
}

void CalendarWeekPage::moveWeek(int direction)
{
    _anchor = CalendarMonthMath::dayAfter(_anchor, 7 * direction);
    requestRange();
    render();
}

void CalendarWeekPage::goToday()
{
    _anchor = today();
    requestRange();
    render();
}

void CalendarWeekPage::render()
{
    // setChecked() does not emit clicked, so matching the buttons to the state here cannot lead
    // back into changeSystem().
    _persian->setChecked(_system == DateCalendarSystem::persian);
    _gregorian->setChecked(_system == DateCalendarSystem::gregorian);
    const DateTime start = weekStart();
    _label->setText(DateFormatter::formatRange(start, CalendarMonthMath::dayAfter(start, 6), _system));
    _week->setWeek(start, _calendar ? _calendar->state().events : QList<CalendarEvent>{}, _system, today(),
                   [](const CalendarEvent &) {});
}

} // namespace vevuvi
