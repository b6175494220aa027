#pragma once

#include "core/design_system/cards/app_card.h"
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>

#include <functional>

class QGridLayout;

namespace vevuvi {

// The phrases of a day's states, in their fixed order: the tile's spoken label and the chips of
// the selected-day card.
QStringList cycleDayTilePhrases(const CycleCalendarDay &day);
QStringList cycleSelectedDayPhrases(const CycleCalendarDay &day);
// "روز ۵، پریود ثبت‌شده، …".
QString cycleDayTileLabel(int dayNumber, const CycleCalendarDay &day);

// One day of the month grid: the period fill, today's and the selection's border, the dashed
// outline of a predicted period and the marks under the number.
class CycleCalendarDayTile final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double widthToHeight = 0.78;
    static constexpr double dashRadius = 15;
    static constexpr double dashInset = 1.5;
    static constexpr double dashWidth = 1.4;

    CycleCalendarDayTile(int dayNumber, bool selected, bool today, CycleCalendarDay day, QWidget *parent = nullptr);

    int dayNumber() const noexcept { return _number; }
    bool isSelectedDay() const noexcept { return _selected; }
    bool isToday() const noexcept { return _today; }
    const CycleCalendarDay &day() const noexcept { return _day; }

    // What the tile paints, for a test to read.
    struct Look {
        std::optional<QColor> fill;
        QColor border;
        double borderWidth = 1;
        bool dashed = false;
        bool boldNumber = false;
        // The marks under the number, in order: "lower", "higher", "peak", "ovulation",
        // "medication", "pause", "log".
        QStringList marks;
    };
    Look look() const;

    // The dash pattern of the predicted outline in pen widths.
    static QList<qreal> dashPattern();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _number;
    bool _selected;
    bool _today;
    CycleCalendarDay _day;
};

// One month of the cycle calendar as a grid of seven columns, Saturday first (at the right
// under right-to-left), without days of the neighbouring months.
class CycleMonthCalendar final : public QWidget {
    Q_OBJECT

public:
    static const QStringList weekdayInitials;

    CycleMonthCalendar(const DateTime &anchor, CycleCalendarSystem calendarSystem, const DateTime &selectedDate,
                       const DateTime &today, const QList<CycleCalendarDay> &days,
                       std::function<void(const DateTime &)> onDaySelected, QWidget *parent = nullptr);

    int leadingBlanks() const noexcept { return _blanks; }
    const QList<CycleCalendarDayTile *> &tiles() const noexcept { return _tiles; }
    QGridLayout *grid() const noexcept { return _grid; }

private:
    QGridLayout *_grid;
    QList<CycleCalendarDayTile *> _tiles;
    int _blanks = 0;
};

// What the marks of the grid mean.
class CycleCalendarLegend final : public AppCard {
    Q_OBJECT

public:
    CycleCalendarLegend(bool predictionsShown, bool fertilityShown, bool hasPillPlan, QWidget *parent = nullptr);

    const QStringList &labels() const noexcept { return _labels; }

private:
    QStringList _labels;
};

} // namespace vevuvi
