#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"

#include <QColor>
#include <QFrame>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace vevuvi {

using CalendarItemAction = std::function<void(const CalendarDayItem &)>;

// A rounded surface tinted with one colour; a tap runs its action.
class CalendarTintedSurface : public QFrame {
    Q_OBJECT

public:
    CalendarTintedSurface(QColor tint, double opacity, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    void setRadius(double radius) { _radius = radius; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor _tint;
    double _opacity;
    double _radius = 16;
    std::function<void()> _onTap;
};

// A small pill with a text in a colour on that colour at 12 %.
QLabel *calendarBadge(const QString &text, QColor color, QWidget *parent);
// A bold one-line title, struck through when done.
QLabel *calendarItemTitle(const CalendarDayItem &item, QWidget *parent);

// The horizontal "now" rule in the error colour with "اکنون HH:MM" in its middle.
class CalendarCurrentTimeMarker : public QWidget {
    Q_OBJECT

public:
    CalendarCurrentTimeMarker(const DateTime &now, QWidget *parent = nullptr);

    const QString &text() const noexcept { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

// The rail of a timeline row: a dot in the item's colour and, unless last, a thin line down.
class CalendarTimelineRail : public QWidget {
    Q_OBJECT

public:
    CalendarTimelineRail(QColor color, bool isLast, QWidget *parent = nullptr);

    bool isLast() const noexcept { return _isLast; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    bool _isLast;
};

// One entry of the selected day's timeline: the time, the rail and a card that opens the item;
// a tick box when `onToggle` is given, else the type's icon.
class CalendarTimelineEntry : public QWidget {
    Q_OBJECT

public:
    CalendarTimelineEntry(const CalendarDayItem &item, bool isLast, CalendarItemAction onOpen,
                          CalendarItemAction onToggle, QWidget *parent = nullptr);

    const CalendarDayItem &item() const noexcept { return _item; }
    QCheckBox *tickBox() const noexcept { return _tick; }
    QLabel *timeLabel() const noexcept { return _time; }
    QLabel *titleLabel() const noexcept { return _title; }
    // The goal label under the title; null without a goal id.
    QWidget *goalLabel() const noexcept { return _goalLabel; }
    CalendarTintedSurface *card() const noexcept { return _card; }
    CalendarTimelineRail *rail() const noexcept { return _rail; }

private:
    CalendarDayItem _item;
    QCheckBox *_tick = nullptr;
    QLabel *_time = nullptr;
    QLabel *_title = nullptr;
    QWidget *_goalLabel = nullptr;
    CalendarTintedSurface *_card = nullptr;
    CalendarTimelineRail *_rail = nullptr;
};

// A task or habit of the day without a time: tick box, title, what is missing, a chevron.
class CalendarUnscheduledTile : public CalendarTintedSurface {
    Q_OBJECT

public:
    CalendarUnscheduledTile(const CalendarDayItem &item, CalendarItemAction onToggle, CalendarItemAction onOpen,
                            QWidget *parent = nullptr);

    const CalendarDayItem &item() const noexcept { return _item; }
    QCheckBox *tickBox() const noexcept { return _tick; }
    QLabel *titleLabel() const noexcept { return _title; }
    // The goal label under the title; null without a goal id.
    QWidget *goalLabel() const noexcept { return _goalLabel; }

private:
    CalendarDayItem _item;
    QCheckBox *_tick = nullptr;
    QLabel *_title = nullptr;
    QWidget *_goalLabel = nullptr;
};

} // namespace vevuvi
