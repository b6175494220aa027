#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace vevuvi {

// What one day of the strip shows.
struct CycleWeekDayInfo {
    DateTime day;
    bool selected = false;
    bool today = false;
    bool hasRecord = false;
    bool predictedPeriod = false;
    CycleFertilityLikelihood fertility = CycleFertilityLikelihood::unknown;
    bool future = false;
};

// The kinds of marker under a day, in the order they are drawn.
enum class CycleWeekMarker { periodBar, gap, fertilityDot, peakDot, lowerDash, recordDot };

// The markers of a day in drawing order, with the gaps between them.
std::vector<CycleWeekMarker> cycleWeekMarkersOf(const CycleWeekDayInfo &day);

// The seven days around the selected date as tappable tiles, the earliest at the right. A day
// after today is dimmed and cannot be picked.
class CycleWeekStrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int tileGap = 6;

    struct Inputs {
        DateTime selectedDate;
        DateTime today;
        QList<CycleDayLog> logs;
        DateCalendarSystem calendar = DateCalendarSystem::persian;
        std::optional<CyclePrediction> prediction;
        bool showPredictions = true;
        bool showFertility = false;
    };

    explicit CycleWeekStrip(std::function<void(const DateTime &)> onDateSelected, QWidget *parent = nullptr);

    void setInputs(const Inputs &inputs);
    // The seven days, earliest first.
    static std::vector<CycleWeekDayInfo> daysOf(const Inputs &inputs);
    const std::vector<CycleWeekDayInfo> &days() const noexcept { return _days; }
    // The tile of a day, earliest first.
    QWidget *tile(int index) const { return _tiles.at(std::size_t(index)); }

private:
    std::function<void(const DateTime &)> _onDateSelected;
    std::vector<CycleWeekDayInfo> _days;
    std::vector<QWidget *> _tiles;
    DateCalendarSystem _calendar = DateCalendarSystem::persian;
};

// The short weekday name and the day of the month of a tile.
QString cycleWeekdayShort(const DateTime &day, DateCalendarSystem calendar);
QString cycleDayOfMonth(const DateTime &day, DateCalendarSystem calendar);

} // namespace vevuvi
