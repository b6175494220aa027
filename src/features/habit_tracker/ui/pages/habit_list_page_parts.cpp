/*
 * Supplies the habit page's view switcher and the numbers for its adherence card. The switcher
 * turns each view mode into a segment id and back, keeps the current mode and passes a pick on to
 * its callback. The snapshot sorts completions into sections day by day, then averages the daily
 * shares; it holds no state between calls.
 */
#include "features/habit_tracker/ui/pages/habit_list_page.h"

#include "core/design_system/inputs/app_segmented_control.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"
#include "features/habit_tracker/ui/widgets/habit_week_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString habitListViewModeLabel(HabitListViewMode mode)
{
    switch (mode) {
    case HabitListViewMode::today:
        return u"امروز"_s;
    case HabitListViewMode::days:
        return u"هفته"_s;
    case HabitListViewMode::all:
        return u"همه"_s;
    }
    return {};
}

HabitListViewSelector::HabitListViewSelector(HabitListViewMode current,
                                             std::function<void(HabitListViewMode)> onChanged, QWidget *parent)
    : QWidget(parent), _current(current)
{
    setObjectName(u"habit-view-selector"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QList<AppSegment> segments;
    for (HabitListViewMode mode : {HabitListViewMode::today, HabitListViewMode::days, HabitListViewMode::all})
        segments.append({QString::number(int(mode)), habitListViewModeLabel(mode), std::nullopt});
    _control = new AppSegmentedControl(
        segments, QString::number(int(current)),
        [this, onChanged = std::move(onChanged)](const QString &id) {
            // The id is the enum's integer as text, so toInt restores the mode. Storing it before
            // the callback lets a handler that reads current() see the new view.
            _current = HabitListViewMode(id.toInt());
            if (onChanged)
                onChanged(_current);
        },
        this);
    for (const AppSegment &segment : segments) {
        if (QAbstractButton *button = _control->segmentButton(segment.id))
            button->setAccessibleName(u"نمای "_s + segment.label);
    }
    row->addWidget(_control);
}

void HabitListViewSelector::setCurrent(HabitListViewMode mode)
{
    // Does not call onChanged itself, so the caller must refresh whatever depends on the mode.
    _current = mode;
    _control->setSelectedId(QString::number(int(mode)));
}

HabitTrendSnapshot HabitTrendSnapshot::of(const QList<Habit> &habits, const QList<HabitCompletion> &completions,
                                          HabitDay today)
{
    HabitTrendSnapshot snapshot;
    double sum = 0;
    int daysWithDue = 0;
    // Runs from today minus 6 up to today, giving seven entries with today last.
    for (int i = 6; i >= 0; --i) {
        const HabitDay day = today.plusDays(-i);
        const HabitDaySections sections = HabitDaySections::forDate(completions, day.start(), habits);
        const int due = int(sections.scheduled().size());
        const int done = int(sections.completed().size());
        const double value = due > 0 ? done * 100.0 / due : 0.0;
        // A day with nothing due still adds a 0, keeping values and labels aligned by index.
        snapshot.values.append(value);
        snapshot.labels.append(HabitWeek::weekdayInitial(day.weekday()));
        // Counts per day, so one habit due on all seven days adds 7.
        snapshot.recordedCount += due;
        if (due > 0) {
            sum += value;
            ++daysWithDue;
        }
    }
    // Days weigh equally: 1 of 1 and 1 of 4 give (100 + 25) / 2 = 62.5, not 40.
    snapshot.average = daysWithDue > 0 ? sum / daysWithDue : 0.0;
    return snapshot;
}

} // namespace vevuvi
