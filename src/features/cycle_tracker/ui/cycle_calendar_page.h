#pragma once

#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppButton;
class AppIconButton;
class AppSegmentedControl;
class AppText;
class CycleCalendarLegend;
class CycleMonthCalendar;
struct CycleCalendarDay;
class WrappingRow;

// The calendar section's content under its section bar: the calendar switch, the month header
// and grid, the legend, the selected day and the note on estimates. It keeps the month on show
// and sends every choice to the tracking machine.
class CycleCalendarView final : public QWidget {
    Q_OBJECT

public:
    static const QString noStateShownText;
    static const QString noStateRecordedText;
    static const QString openDayLabel;
    static const QString suppressedText;
    static const QString footnoteText;
    // The month title's and the month grid's cross-fades.
    static constexpr std::chrono::milliseconds titleFade{190};
    static constexpr std::chrono::milliseconds gridFade{260};

    CycleCalendarView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                      QWidget *parent = nullptr);
    ~CycleCalendarView() override;

    const DateTime &monthAnchor() const noexcept { return _anchor; }
    void shiftMonth(int delta);
    void goToday();
    void chooseCalendar(CycleCalendarSystem system);

    AppSegmentedControl *calendarSwitch() const noexcept { return _switch; }
    AppIconButton *previousButton() const noexcept { return _previous; }
    AppIconButton *nextButton() const noexcept { return _next; }
    AppButton *todayButton() const noexcept { return _todayButton; }
    AppText *monthTitle() const noexcept { return _title; }
    CycleMonthCalendar *monthGrid() const noexcept { return _grid; }
    // The title and the grid sit in these: another month fades in, the same one is redrawn in place.
    AppAsyncStateSwitcher *monthTitleSwitch() const noexcept { return _titleSwitch; }
    AppAsyncStateSwitcher *monthGridSwitch() const noexcept { return _gridSwitch; }
    CycleCalendarLegend *legend() const noexcept { return _legend; }
    // Null unless the suppressed-fertility notice is shown.
    QWidget *suppressedNotice() const noexcept { return _notice; }
    AppText *selectedDayTitle() const noexcept { return _dayTitle; }
    // The chips of the selected day, or the empty text when none applies.
    QStringList selectedDayTexts() const;
    // Null for a future day.
    AppButton *openDayButton() const noexcept { return _openDay; }

private:
    struct Derived;
    using DayProjection = std::function<CycleCalendarDay(const DateTime &)>;
    Derived derive() const;
    // The card of the switch, the month header and the grid lasts; render() refreshes it.
    void buildCalendarCard();
    void refreshCalendarCard(const Derived &d, const DayProjection &project);
    void render();
    void requestMonth(std::optional<CycleCalendarSystem> system = std::nullopt);
    CycleCalendarSystem currentSystem() const;

    std::shared_ptr<CycleTrackingMachine> _machine;
    CycleSelectSection _select;
    DateTime _anchor;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    AppSegmentedControl *_switch = nullptr;
    AppIconButton *_previous = nullptr;
    AppIconButton *_next = nullptr;
    AppButton *_todayButton = nullptr;
    AppText *_title = nullptr;
    AppAsyncStateSwitcher *_titleSwitch = nullptr;
    CycleMonthCalendar *_grid = nullptr;
    AppAsyncStateSwitcher *_gridSwitch = nullptr;
    CycleCalendarLegend *_legend = nullptr;
    QWidget *_notice = nullptr;
    AppText *_dayTitle = nullptr;
    QStringList _dayTexts;
    AppButton *_openDay = nullptr;
};

} // namespace vevuvi
