/*
 * Declares a week view in three levels: a page that holds the navigation state, a widget that
 * spreads a list of events over seven days, and a card that lists one day's share. Events travel
 * down through setWeek() and the card constructor, and taps on them travel back through
 * std::function callbacks. The page reads events from a shared machine but asks for a new range
 * through a separate send function.
 */
#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vevuvi {

class ClockService;
template <typename S>
class Cubit;

// One day's card of the week: its date, the number of its events and, expanded, their rows.
class WeekDayCard : public QWidget {
    Q_OBJECT

public:
    WeekDayCard(const DateTime &day, DateCalendarSystem system, QList<CalendarEvent> events, bool today,
                std::function<void(const CalendarEvent &)> onEventTap, QWidget *parent = nullptr);

    const DateTime &day() const noexcept { return _day; }
    const QList<CalendarEvent> &events() const noexcept { return _events; }
    QString titleText() const;
    QString countText() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    DateTime _day;
    // The rows are built from this list in the constructor, so changing it later would not change
    // what is shown.
    QList<CalendarEvent> _events;
    QLabel *_title = nullptr;
    QLabel *_count = nullptr;
    // Its hidden flag is the sole record of whether the card is expanded.
    QWidget *_rows = nullptr;
};

// The seven days from the week start, each with the calendar events that occur on it.
class WeekCalendar : public QWidget {
    Q_OBJECT

public:
    explicit WeekCalendar(QWidget *parent = nullptr);

    void setWeek(const DateTime &weekStart, const QList<CalendarEvent> &events, DateCalendarSystem system,
                 const DateTime &today, std::function<void(const CalendarEvent &)> onEventTap);
    // The pointers are good until the next setWeek(), which schedules these cards for deletion and
    // refills the list.
    const QList<WeekDayCard *> &cards() const noexcept { return _cards; }

private:
    QVBoxLayout *_layout = nullptr;
    // In day order, with the week start at index 0; the widgets belong to this calendar as their
    // parent.
    QList<WeekDayCard *> _cards;
};

// The calendar's own events of one week, day by day, in the Jalali or Gregorian calendar.
class CalendarWeekPage : public QWidget {
    Q_OBJECT

public:
    CalendarWeekPage(std::shared_ptr<Cubit<CalendarState>> calendar,
                     std::function<void(CalendarPresentationEvent)> sendCalendar, std::shared_ptr<ClockService> clock,
                     QWidget *parent = nullptr);

    DateCalendarSystem calendarSystem() const noexcept { return _system; }
    DateTime weekStart() const;
    void changeSystem(DateCalendarSystem system);
    // The direction is a signed number of weeks: -1 goes back 7 days and 1 goes forward 7.
    void moveWeek(int direction);
    void goToday();

    WeekCalendar *week() const noexcept { return _week; }
    QLabel *weekLabel() const noexcept { return _label; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    DateTime today() const;
    void requestRange();
    void render();

    std::shared_ptr<Cubit<CalendarState>> _calendar;
    std::function<void(CalendarPresentationEvent)> _send;
    std::shared_ptr<ClockService> _clock;
    DateCalendarSystem _system = DateCalendarSystem::persian;
    // Some day within the shown week, not necessarily its first.
    DateTime _anchor;
    bool _shownOnce = false;
    QPushButton *_persian = nullptr;
    QPushButton *_gregorian = nullptr;
    QLabel *_label = nullptr;
    WeekCalendar *_week = nullptr;
};

} // namespace vevuvi
