#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace vevuvi {

// The planner's selected day: its long date and how many items it has.
class ProgramSelectedDayHeader : public QWidget {
    Q_OBJECT

public:
    ProgramSelectedDayHeader(const DateTime &date, int count, QWidget *parent = nullptr);

    QLabel *dateLabel() const noexcept { return _date; }
    QLabel *countLabel() const noexcept { return _count; }

private:
    QLabel *_date = nullptr;
    QLabel *_count = nullptr;
};

// One item as a tinted surface: a tick box (tasks and habits) or the type's icon, the title,
// the subtitle, the type's chip and a chevron.
class ProgramPlanSurface : public CalendarTintedSurface {
    Q_OBJECT

public:
    ProgramPlanSurface(const CalendarDayItem &item, bool tickable, CalendarItemAction onOpen,
                       CalendarItemAction onToggle, QWidget *parent = nullptr);

    QCheckBox *tickBox() const noexcept { return _tick; }
    QLabel *titleLabel() const noexcept { return _title; }
    // The goal label in place of the subtitle; null without a goal id.
    QWidget *goalLabel() const noexcept { return _goalLabel; }

private:
    QCheckBox *_tick = nullptr;
    QLabel *_title = nullptr;
    QWidget *_goalLabel = nullptr;
};

// A day of the planner in three sections: timed (a timeline), all-day and without hour; or
// the empty day.
class ProgramDayPlan : public QWidget {
    Q_OBJECT

public:
    // `items` are the day's items in display order.
    ProgramDayPlan(const QList<CalendarDayItem> &items, CalendarItemAction onOpen, CalendarItemAction onToggle,
                   QWidget *parent = nullptr);

    // The section titles shown with their counts ("زمان‌دار ۲", …), in order.
    QStringList sectionTexts() const { return _sections; }
    // The timed rows' rails, in order.
    const QList<CalendarTimelineRail *> &rails() const noexcept { return _rails; }
    const QList<ProgramPlanSurface *> &surfaces() const noexcept { return _surfaces; }
    // The no-hour rows' tick boxes.
    const QList<QCheckBox *> &noHourTicks() const noexcept { return _noHourTicks; }
    // The no-hour rows' second lines: the goal label, or "کار" / "عادت" without a goal id.
    const QList<QWidget *> &noHourSubtitles() const noexcept { return _noHourSubtitles; }
    bool isEmptyDay() const noexcept { return _empty; }

private:
    QStringList _sections;
    QList<CalendarTimelineRail *> _rails;
    QList<ProgramPlanSurface *> _surfaces;
    QList<QCheckBox *> _noHourTicks;
    QList<QWidget *> _noHourSubtitles;
    bool _empty = false;
};

// The tasks that have no day yet, in an outlined card; the first 8 (roomy) or 5 are listed.
class ProgramPlanningPool : public QWidget {
    Q_OBJECT

public:
    ProgramPlanningPool(const QList<Task> &tasks, bool roomy, std::function<void(const QString &)> onOpenTask,
                        QWidget *parent = nullptr);

    QLabel *countLabel() const noexcept { return _count; }
    // The listed rows, in order.
    const QList<QWidget *> &rows() const noexcept { return _rows; }
    // "1 کار دیگر در نمای کارها", or null.
    QLabel *moreLabel() const noexcept { return _more; }
    QLabel *emptyLabel() const noexcept { return _emptyLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_count = nullptr;
    QList<QWidget *> _rows;
    QLabel *_more = nullptr;
    QLabel *_emptyLabel = nullptr;
};

} // namespace vevuvi
