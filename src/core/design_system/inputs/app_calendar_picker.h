#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"

#include <QAbstractButton>
#include <QColor>
#include <QDate>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QGridLayout;
class QVariantAnimation;
class QComboBox;

namespace vevuvi {

class AppButton;
class AppText;
class ClockService;

// One day of the month grid: a circle, filled when selected, ringed when today.
class CalendarDayCell : public QAbstractButton {
    Q_OBJECT

public:
    CalendarDayCell(QDate date, const QString &label, bool enabled, bool selected, bool today,
                    QWidget *parent = nullptr);

    QDate date() const noexcept { return _date; }
    bool isSelectedDay() const noexcept { return _selected; }
    bool isToday() const noexcept { return _today; }
    // Changes the look, blending from the old one over 160 ms (at once without motion).
    void setState(bool enabled, bool selected, bool today);
    // 0 shows the previous look, 1 the current one.
    double lookProgress() const noexcept { return _look; }

    QSize sizeHint() const override { return {40, 40}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QColor fill;
        QColor ring;
        QColor label;
        int weight = 400;
    };
    Look lookOf(bool enabled, bool selected, bool today) const;

    QDate _date;
    bool _selected;
    bool _today;
    Look _from;
    double _look = 1;
    QVariantAnimation *_animation = nullptr;
};

// The sheet of the calendar picker: the system switch, the month header, the grid, the
// selected day and the actions. Works on calendar days.
class AppCalendarPickerSheet : public QWidget {
    Q_OBJECT

public:
    AppCalendarPickerSheet(QDate initial, QDate first, QDate last, DateCalendarSystem system, const QString &title,
                           std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);

    QDate selectedDate() const noexcept { return _selected; }
    QDate visibleMonthAnchor() const noexcept { return _anchor; }
    DateCalendarSystem system() const noexcept { return _system; }
    QDate firstDate() const noexcept { return _first; }
    QDate lastDate() const noexcept { return _last; }

    bool canMoveMonth(int delta) const;
    void moveMonth(int delta);
    void goToToday();
    void changeSystem(DateCalendarSystem system);
    void selectDay(QDate day);
    // Applies a month chosen in the month-and-year dialog (its first day).
    void showChosenMonth(QDate anchor);
    // Opens the month-and-year dialog over the sheet.
    void selectMonthAndYear();

    // The grid: one entry per cell, null for a blank one.
    const QList<CalendarDayCell *> &cells() const noexcept { return _cells; }
    int cellCount() const noexcept { return int(_slots); }
    QAbstractButton *previousButton() const noexcept { return _previous; }
    QAbstractButton *nextButton() const noexcept { return _next; }
    QString monthTitle() const;
    QString selectedDayText() const;

private:
    void rebuild();
    // Updates the cells of the month on screen in place.
    void refreshCells();
    QDate today() const;
    void close(std::optional<QDate> day);

    QDate _selected;
    QDate _anchor;
    QDate _first;
    QDate _last;
    DateCalendarSystem _system;
    std::shared_ptr<ClockService> _clock;
    QAbstractButton *_previous;
    QAbstractButton *_next;
    QAbstractButton *_titleButton;
    QAbstractButton *_persian;
    QAbstractButton *_gregorian;
    AppText *_selectedText;
    QGridLayout *_grid;
    QList<CalendarDayCell *> _cells;
    qsizetype _slots = 0;
    QDate _builtAnchor;
    DateCalendarSystem _builtSystem = DateCalendarSystem::persian;
};

// The quick month-and-year dialog: a year list and the months of that year within the range.
class CalendarMonthYearPanel : public QWidget {
    Q_OBJECT

public:
    CalendarMonthYearPanel(QDate anchor, QDate first, QDate last, DateCalendarSystem system, QWidget *parent = nullptr);

    int year() const noexcept { return _year; }
    int month() const noexcept { return _month; }
    const QList<int> &years() const noexcept { return _years; }
    QComboBox *yearBox() const noexcept { return _yearBox; }
    QList<int> availableMonths() const;
    void changeYear(std::optional<int> year);
    void chooseMonth(int month);
    // The first day of the chosen month.
    QDate result() const;

private:
    void rebuildMonths();

    QDate _first;
    QDate _last;
    DateCalendarSystem _system;
    int _year;
    int _month;
    QList<int> _years;
    QComboBox *_yearBox;
    QWidget *_monthGrid;
    AppButton *_show;
};

// The one date picker: a modal bottom sheet (on every window size) that returns a calendar day
// at local midnight, or nothing when it is closed without confirming.
class AppCalendarPicker {
public:
    AppCalendarPicker() = delete;

    // Without a first day, 1 January ten years back; without a last day, 1 January twenty years
    // ahead. Throws ArgumentError "lastDate cannot be before firstDate." when the range is
    // reversed (before anything opens).
    static QCoro::Task<std::optional<DateTime>> show(QWidget *context, DateTime initial, QString title,
                                                     std::optional<DateTime> firstDate = std::nullopt,
                                                     std::optional<DateTime> lastDate = std::nullopt,
                                                     DateCalendarSystem initialSystem = DateCalendarSystem::persian);
};

} // namespace vevuvi
