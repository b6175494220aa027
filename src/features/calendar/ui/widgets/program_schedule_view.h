#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/presentation/models/program_schedule_model.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "features/tasks/domain/entities/task.h"

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace vevuvi {

class MonthCalendar;
class ProgramDayPlan;
class ProgramPlanningPool;

// One day of the planner's week strip: the weekday letter, the Jalali day and up to three dots.
class ProgramWeekDayButton : public QAbstractButton {
    Q_OBJECT

public:
    ProgramWeekDayButton(const DateTime &day, bool selected, bool today, QList<QColor> dots, QWidget *parent = nullptr);

    const DateTime &day() const noexcept { return _day; }
    bool isSelectedDay() const noexcept { return _selected; }
    // "ش", and the day as the numeric date writes it ("۰۱").
    const QString &letter() const noexcept { return _letter; }
    const QString &dayText() const noexcept { return _dayText; }
    const QList<QColor> &dots() const noexcept { return _dots; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DateTime _day;
    bool _selected;
    bool _today;
    QList<QColor> _dots;
    QString _letter;
    QString _dayText;
};

// What the planner is given by its host, on every build.
struct ProgramScheduleInputs {
    DateTime selectedDate;
    // The merged items of the loaded span, all sources.
    QList<CalendarDayItem> items;
    // The tasks with neither a scheduled nor a due time.
    QList<Task> unscheduledTasks;
    DateTime now;
    std::function<void(const DateTime &)> onDateSelected;
    CalendarItemAction onOpenItem;
    CalendarItemAction onToggleItem;
    // Without it the sync button is disabled.
    std::function<void()> onSync;
    // Given only while a shared event can be created.
    std::function<void()> onCreateShared;
    std::function<void(const QString &)> onOpenTask;
};

// The day planner of the program hub: the selected day inside its week and month, a filter of
// sources, how full the week is, and the tasks without a day. Lays itself out by its own width.
class ProgramScheduleView : public QWidget {
    Q_OBJECT

public:
    enum class Layout { narrow, medium, wide };

    explicit ProgramScheduleView(QWidget *parent = nullptr);

    void setInputs(ProgramScheduleInputs inputs);
    const ProgramScheduleInputs &inputs() const noexcept { return _in; }

    const QSet<ProgramScheduleSource> &shownSources() const noexcept { return _shown; }
    void setShownSources(QSet<ProgramScheduleSource> shown);
    Layout currentLayout() const noexcept { return _layout; }
    static Layout layoutFor(int width);

    // The day's visible items in the planner's order.
    QList<CalendarDayItem> dayItems() const;
    ProgramWeekTrend weekTrend() const;
    // The hidden-source count on the filter button ("4"), empty when none is hidden.
    QString filterBadge() const;

    void movePersianMonth(int delta);
    // Opens the source filter; the shown set changes only on "اعمال".
    void showFilters();
    // The filter's content over its working set (what showFilters opens); at least one source
    // always stays ticked.
    QWidget *buildFilterSurface(std::shared_ptr<QSet<ProgramScheduleSource>> working);

    QToolButton *previousMonthButton() const noexcept { return _previousMonth; }
    QToolButton *nextMonthButton() const noexcept { return _nextMonth; }
    QPushButton *todayButton() const noexcept { return _today; }
    QToolButton *sharedButton() const noexcept { return _shared; }
    QToolButton *filterButton() const noexcept { return _filter; }
    QToolButton *syncButton() const noexcept { return _sync; }
    QLabel *monthTitle() const noexcept { return _monthTitle; }
    MonthCalendar *grid() const noexcept { return _grid; }
    ProgramDayPlan *dayPlan() const noexcept { return _plan; }
    ProgramPlanningPool *pool() const noexcept { return _pool; }
    const QList<ProgramWeekDayButton *> &weekStrip() const noexcept { return _strip; }
    QWidget *dayColumn() const noexcept { return _dayColumn; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    QWidget *buildHeader(bool wide);
    QWidget *buildWeekStrip();

    ProgramScheduleInputs _in;
    QSet<ProgramScheduleSource> _shown = allProgramScheduleSources();
    Layout _layout = Layout::narrow;
    QVBoxLayout *_outer = nullptr;
    QHBoxLayout *_centre = nullptr;
    QWidget *_body = nullptr;
    QToolButton *_previousMonth = nullptr;
    QToolButton *_nextMonth = nullptr;
    QPushButton *_today = nullptr;
    QToolButton *_shared = nullptr;
    QToolButton *_filter = nullptr;
    QToolButton *_sync = nullptr;
    QLabel *_monthTitle = nullptr;
    MonthCalendar *_grid = nullptr;
    ProgramDayPlan *_plan = nullptr;
    ProgramPlanningPool *_pool = nullptr;
    QWidget *_dayColumn = nullptr;
    QList<ProgramWeekDayButton *> _strip;
};

} // namespace vevuvi
