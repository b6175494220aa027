#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/step_counter_port.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppIconButton;
class AppText;

// The span the step history shows at a time; months and years are Persian ones.
enum class StepHistoryPeriod { day, week, month, year };

constexpr auto enumNameTable(StepHistoryPeriod)
{
    return enumNames(u"day", u"week", u"month", u"year");
}

// "StepHistoryPeriod.week".
QString stepHistoryPeriodText(StepHistoryPeriod period);

// One bar of the period chart.
struct StepChartPoint {
    std::optional<qint64> steps;
    QString axisLabel;
    QString title;
    bool isCurrent = false;
    bool isFuture = false;
    friend bool operator==(const StepChartPoint &, const StepChartPoint &) = default;
};

using StepChartPoints = QSharedPointer<const QList<StepChartPoint>>;

// The bars and the axis labels under them, the oldest bar at the left whatever the reading direction.
class PeriodBarsCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit PeriodBarsCanvas(QWidget *parent = nullptr);
    // Whether the list object, the selection or a colour changed (and then repaints).
    bool setPaintInputs(StepChartPoints points, int selectedIndex);
    int paintCount() const noexcept { return _paints; }
    // Paints onto any painter at the given size (the widget's own paint and the benchmark's).
    void paintBars(QPainter &painter, QSizeF size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Colors {
        QColor bar;
        QColor track;
        QColor selection;
        QColor future;
        bool operator==(const Colors &) const = default;
    };
    Colors themeColors() const;

    StepChartPoints _points;
    int _selected = 0;
    Colors _colors;
    int _paints = 0;
};

// The step history, one day, week (Saturday to Friday), Persian month or Persian year at a time:
// a navigator to earlier and later periods, the selected bar's title and value, the bars and a
// message when the period holds nothing. It keeps which period is shown and which bar is chosen.
class StepPeriodChart final : public QWidget {
    Q_OBJECT

public:
    explicit StepPeriodChart(QWidget *parent = nullptr);

    // Rebuilds from the inputs; a different period goes back to the one that holds today.
    void setInputs(StepHistoryPeriod period, QList<StepDailyRecord> history,
                   QList<StepCounterHourlySnapshot> hourlyHistory, DateTime now);

    StepHistoryPeriod period() const noexcept { return _period; }
    const DateTime &anchorDate() const noexcept { return _anchor; }
    const QList<StepChartPoint> &points() const { return *_points; }
    // The bar shown as selected: the picked one or the default, never a future one.
    int selectedIndex() const;
    QString periodTitle() const;
    QString selectedTitle() const;
    QString selectedValueText() const;
    std::optional<QString> emptyMessage() const;
    QString accessibleValue() const;
    bool canGoPrevious() const;
    bool canGoNext() const;
    void movePeriod(int delta);
    void tapAt(double x);
    bool canIncrease() const { return selectedIndex() < lastSelectableIndex(); }
    bool canDecrease() const { return selectedIndex() > 0; }
    void increase();
    void decrease();

    PeriodBarsCanvas *canvas() const noexcept { return _canvas; }
    AppIconButton *previousButton() const noexcept { return _previous; }
    AppIconButton *nextButton() const noexcept { return _next; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DateTime today() const;
    QList<StepChartPoint> buildPoints() const;
    QList<StepChartPoint> dayPoints() const;
    QList<StepChartPoint> weekPoints() const;
    QList<StepChartPoint> monthPoints() const;
    QList<StepChartPoint> yearPoints() const;
    StepChartPoint dailyPoint(const DateTime &day, const QString &axisLabel) const;
    int lastSelectableIndex() const;
    int defaultSelectedIndex() const;
    bool periodContainsToday() const;
    std::optional<DateTime> earliestAvailableDay() const;
    void rebuild();

    StepHistoryPeriod _period = StepHistoryPeriod::week;
    QList<StepDailyRecord> _history;
    QList<StepCounterHourlySnapshot> _hourly;
    // The inputs' calendar days (yyyymmdd), found once per build.
    QList<int> _recordDays;
    QList<int> _hourlyDays;
    QHash<int, qint64> _firstStepsOfDay;
    std::optional<DateTime> _earliest;
    DateTime _now;
    bool _started = false;
    DateTime _anchor;
    std::optional<int> _selectedIndex;
    StepChartPoints _points;

    AppIconButton *_previous;
    AppIconButton *_next;
    AppText *_title;
    AppText *_barTitle;
    AppText *_barValue;
    PeriodBarsCanvas *_canvas;
    QWidget *_emptyBox;
    AppText *_emptyText;
};

} // namespace vevuvi
