#pragma once

#include "features/habit_tracker/domain/entities/habit.h"
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

class AppIconButton;
class AppMotionSelection;
class AppText;

// The Persian week (Saturday to Friday) of a date.
struct HabitWeek {
    HabitWeek() = delete;

    // The Saturday on or before the day: back ((weekday − 6) mod 7) days.
    static HabitDay startOf(HabitDay day);
    // Saturday to Friday of the day's week, by calendar days (a 25-hour day counts once).
    static QList<HabitDay> daysOf(HabitDay day);
    // "2025-6-15": Gregorian fields, no leading zeros.
    static QString dayKey(HabitDay day);
    // "ش", "ی", "د", "س", "چ", "پ", "ج" for 1 Monday … 7 Sunday.
    static QString weekdayInitial(int weekday);
};

// One day of the week strip: its initial, its Jalali day of the month and up to three dots.
class HabitWeekDay final : public QAbstractButton {
    Q_OBJECT

public:
    HabitWeekDay(HabitDay day, int dueCount, bool selected, bool today, QWidget *parent = nullptr);

    void setState(HabitDay day, int dueCount, bool selected, bool today);
    HabitDay day() const noexcept { return _day; }
    int dueCount() const noexcept { return _due; }
    bool isSelected() const noexcept { return _selected; }
    // At most three.
    int dotCount() const;
    QString monthDayText() const;

    QSize sizeHint() const override { return QSize(44, 68); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HabitDay _day;
    int _due = 0;
    bool _selected = false;
    bool _today = false;
    AppMotionSelection *_selection;
};

// The week strip: previous and next week around the seven days of the anchor's week.
class HabitWeekNavigator final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        HabitDay anchor;
        HabitDay selected;
        HabitDay today;
        QList<Habit> habits;
        QList<HabitCompletion> completions;
        std::function<void()> onPrevious;
        std::function<void()> onNext;
        std::function<void(HabitDay)> onSelect;
    };

    explicit HabitWeekNavigator(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    const QList<HabitWeekDay *> &dayCells() const noexcept { return _cells; }
    AppIconButton *previousButton() const noexcept { return _previous; }
    AppIconButton *nextButton() const noexcept { return _next; }

private:
    void render();

    Inputs _inputs;
    AppIconButton *_previous;
    AppIconButton *_next;
    QList<HabitWeekDay *> _cells;
};

// The heading of a day card: a dot, "امروز", "فردا" or the weekday, the compact date and the
// count of habits due.
class HabitDayHeader final : public QWidget {
    Q_OBJECT

public:
    HabitDayHeader(HabitDay day, HabitDay today, int dueCount, bool selected, QWidget *parent = nullptr);

    void setState(HabitDay day, HabitDay today, int dueCount, bool selected);
    static QString titleFor(HabitDay day, HabitDay today);
    AppText *titleText() const noexcept { return _title; }
    AppText *dateText() const noexcept { return _date; }
    AppText *countText() const noexcept { return _count; }

private:
    QWidget *_dot;
    AppText *_title;
    AppText *_date;
    AppText *_count;
};

// "انجام‌شده (<count>)" with a check, in the primary colour.
class HabitCompletedInlineLabel final : public QWidget {
    Q_OBJECT

public:
    explicit HabitCompletedInlineLabel(int count, QWidget *parent = nullptr);
    void setCount(int count);
    AppText *text() const noexcept { return _text; }

private:
    AppText *_text;
};

// One day of the days view: its heading, then its open habits, then its done ones, each with
// progress controls stepping that day; the empty card when nothing is due. New inputs update
// the card in place: its lists keep their rows.
class HabitDayCard final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        HabitDay day;
        HabitDay today;
        bool selected = false;
        QList<Habit> habits;
        QList<HabitCompletion> completions;
        // Steps already aimed at this card's day.
        HabitRowActions actions;
    };

    explicit HabitDayCard(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    HabitDay day() const noexcept { return _day; }
    HabitDayHeader *header() const noexcept { return _header; }
    // Null when the day has no open habit.
    HabitTodayList *pendingList() const { return shown(_pending); }
    HabitTodayList *doneList() const { return shown(_done); }
    // The empty list when nothing is due.
    HabitTodayList *emptyList() const { return shown(_empty); }

private:
    static HabitTodayList *shown(HabitTodayList *list) { return list && !list->isHidden() ? list : nullptr; }
    // Shows `list` with `inputs` (made at `index` of the column the first time), or hides it.
    void place(HabitTodayList *&list, bool visible, int index, HabitTodayList::Inputs inputs);

    HabitDay _day;
    QWidget *_body;
    QVBoxLayout *_column;
    HabitDayHeader *_header;
    HabitTodayList *_pending = nullptr;
    HabitCompletedInlineLabel *_doneLabel = nullptr;
    HabitTodayList *_done = nullptr;
    HabitTodayList *_empty = nullptr;
};

} // namespace vevuvi
