#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/calendar/presentation/models/calendar_day_timeline.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vevuvi {

class CalendarCurrentTimeMarker;

// Everything on the selected day: the date, chips per kind, the timeline with the "now" rule on
// today, and the day's tasks and habits without a time. Holds no state; every action goes back
// to the host.
class SelectedDayTimelinePanel : public QWidget {
    Q_OBJECT

public:
    explicit SelectedDayTimelinePanel(QWidget *parent = nullptr);

    // `dayItems` occur on `date`, in calendarItemSort order. Without `onToday` there is no
    // "امروز" button (the date is today).
    void setDay(const DateTime &date, DateCalendarSystem system, const QList<CalendarDayItem> &dayItems,
                const DateTime &now, std::function<void()> onToday);
    void setActions(CalendarItemAction onOpen, CalendarItemAction onToggle);

    const CalendarDayTimeline &timeline() const noexcept { return _timeline; }
    QLabel *dateLabel() const noexcept { return _date; }
    QPushButton *todayButton() const noexcept { return _today; }
    // The chip texts ("۳ کار", …), in order.
    QStringList chipTexts() const { return _chipTexts; }
    QString timelineCountText() const;
    // Timeline rows in order: entries and, where it stands, the marker.
    const QList<QWidget *> &timelineRows() const noexcept { return _rows; }
    CalendarCurrentTimeMarker *marker() const noexcept { return _marker; }
    const QList<CalendarUnscheduledTile *> &unscheduledTiles() const noexcept { return _tiles; }
    // The empty texts shown now ("" when the section has content).
    QString emptyTimelineText() const;
    QString emptyUnscheduledText() const;

private:
    void render();

    DateTime _day;
    DateCalendarSystem _system = DateCalendarSystem::persian;
    QList<CalendarDayItem> _items;
    DateTime _now;
    std::function<void()> _onToday;
    CalendarItemAction _onOpen;
    CalendarItemAction _onToggle;
    CalendarDayTimeline _timeline;

    QVBoxLayout *_layout = nullptr;
    QWidget *_body = nullptr;
    QLabel *_date = nullptr;
    QPushButton *_today = nullptr;
    QLabel *_timelineCount = nullptr;
    QLabel *_emptyTimeline = nullptr;
    QLabel *_emptyUnscheduled = nullptr;
    QStringList _chipTexts;
    QList<QWidget *> _rows;
    CalendarCurrentTimeMarker *_marker = nullptr;
    QList<CalendarUnscheduledTile *> _tiles;
};

} // namespace vevuvi
