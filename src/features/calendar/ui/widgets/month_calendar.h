#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/presentation/models/calendar_day_items.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QVariantAnimation;

namespace vevuvi {

// The strip of one day's markers: a dot per item type (at most four) and "+n" beyond.
class CalendarDayMarkersStrip : public QWidget {
    Q_OBJECT

public:
    explicit CalendarDayMarkersStrip(QWidget *parent = nullptr);

    void setItems(const QList<CalendarDayItem> &dayItems);
    const QList<QColor> &dotColors() const noexcept { return _dots; }
    // "+2", or empty.
    const QString &moreText() const noexcept { return _more; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> _dots;
    QString _more;
};

// One day of the month grid: its number, its markers, the selected fill and today's ring.
class MonthDayCell : public QAbstractButton {
    Q_OBJECT

public:
    MonthDayCell(DateTime day, int number, QWidget *parent = nullptr);

    const DateTime &day() const noexcept { return _day; }
    int number() const noexcept { return _number; }
    void setState(bool selected, bool today, const QList<CalendarDayItem> &dayItems);
    bool isSelectedDay() const noexcept { return _selected; }
    bool isToday() const noexcept { return _today; }
    CalendarDayMarkersStrip *markers() const noexcept { return _markers; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DateTime _day;
    int _number;
    bool _selected = false;
    bool _today = false;
    // 0 plain … 1 selected; animated between.
    double _fill = 0.0;
    QVariantAnimation *_animation = nullptr;
    CalendarDayMarkersStrip *_markers = nullptr;
};

// The month grid: seven columns from Saturday (at the right under right-to-left) to Friday,
// one cell per day of a Jalali or Gregorian month, and the markers of each day's items.
class MonthCalendar : public QWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    void setMonth(const DateTime &monthStart, DateCalendarSystem system, const QList<CalendarDayItem> &items,
                  const DateTime &selectedDate, const DateTime &today);
    void setOnDaySelected(std::function<void(const DateTime &)> onDaySelected);

    int leadingBlanks() const noexcept { return _blanks; }
    const QList<MonthDayCell *> &cells() const noexcept { return _cells; }
    // The cell of the date's day, or null.
    MonthDayCell *cellOf(const DateTime &date) const;
    // The items of the shown month's day that holds the date, in calendarItemSort order; empty
    // outside the month.
    QList<CalendarDayItem> itemsOn(const DateTime &date) const { return _days.itemsOn(date); }
    // The weekday letters of the header, Saturday first.
    static QStringList weekdayLetters();
    // The column of the month's first day: Saturday 0 … Friday 6.
    static int firstColumn(const DateTime &monthStart);

private:
    void rebuild();

    DateTime _monthStart;
    DateCalendarSystem _system = DateCalendarSystem::persian;
    CalendarDayBuckets _days;
    DateTime _selected;
    DateTime _today;
    int _blanks = 0;
    bool _built = false;
    QGridLayout *_grid = nullptr;
    QList<QWidget *> _blankWidgets;
    QList<MonthDayCell *> _cells;
    std::function<void(const DateTime &)> _onDaySelected;
};

} // namespace vevuvi
