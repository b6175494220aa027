/*
 * Turns daily snapshots into a coloured grid for one chosen measure: a calendar of days, or twelve
 * monthly averages for a yearly period. setData, setMetric and select change the chart's state and
 * then call refresh, which derives the cells and their largest value, hands them to the grid in
 * use and rewrites the chips and texts. A grid keeps its cells for painting, lets an
 * AppLookTransition carry their colours from old to new, and reports a press through onSelect,
 * which leads back to select. Painting and hit testing share one cell rectangle function per grid.
 */
#include "features/analytics/ui/widgets/life_heatmap_chart.h"

#include "core/datetime/persian_date_converter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Replaces the colour's own alpha instead of multiplying it, and clamps because QColor accepts
// alpha only from 0 to 1.
QColor shade(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// The cell's share of the largest value: 5000 of 10000 gives 0.5. A maximum of 0 or less is
// replaced by 1 to avoid dividing by zero, and the clamp keeps negative values at 0.
double ratio(const LifeHeatValue &cell, double maxValue)
{
    return std::clamp(cell.value / (maxValue > 0 ? maxValue : 1.0), 0.0, 1.0);
}

// In calendar order, as monthlyValues looks a name up by month number less one.
const QStringList &monthNames()
{
    static const QStringList names{u"فروردین"_s, u"اردیبهشت"_s, u"خرداد"_s, u"تیر"_s, u"مرداد"_s, u"شهریور"_s,
                                   u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دی"_s,  u"بهمن"_s,  u"اسفند"_s};
    return names;
}

QString wholeText(double value)
{
    return fixedDecimalText(value, 0);
}

} // namespace

// There is no default branch, so a compiler can warn when a new metric lacks a case; the empty
// string after the switch covers values outside the enum.
QString lifeHeatmapMetricLabel(LifeHeatmapMetric metric)
{
    switch (metric) {
    case LifeHeatmapMetric::steps:
        return u"قدم"_s;
    case LifeHeatmapMetric::focus:
        return u"تمرکز"_s;
    case LifeHeatmapMetric::activity:
        return u"فعالیت"_s;
    case LifeHeatmapMetric::tasks:
        return u"کارها"_s;
    case LifeHeatmapMetric::energy:
        return u"انرژی"_s;
    case LifeHeatmapMetric::sleep:
        return u"خواب"_s;
    }
    return {};
}

QString lifeHeatmapMetricIcon(LifeHeatmapMetric metric)
{
    switch (metric) {
    case LifeHeatmapMetric::steps:
        return u"directions_walk_rounded"_s;
    case LifeHeatmapMetric::focus:
        return u"timer_rounded"_s;
    case LifeHeatmapMetric::activity:
        return u"fitness_center_rounded"_s;
    case LifeHeatmapMetric::tasks:
        return u"check_circle_rounded"_s;
    case LifeHeatmapMetric::energy:
        return u"bolt_rounded"_s;
    case LifeHeatmapMetric::sleep:
        return u"bedtime_rounded"_s;
    }
    return {};
}

namespace life_heatmap {

// A recorded cell runs from 0.18 at zero to 0.90 at the maximum, with 0.54 halfway. A day without
// data gets 0.06, so a recorded zero still stands out from it.
double dayCellOpacity(const LifeHeatValue &cell, double maxValue)
{
    return cell.present ? 0.18 + 0.72 * ratio(cell, maxValue) : 0.06;
}

// The same scheme in a fainter range, 0.12 to 0.72, under the text that the year grid writes on
// each cell.
double monthCellOpacity(const LifeHeatValue &cell, double maxValue)
{
    return cell.present ? 0.12 + 0.60 * ratio(cell, maxValue) : 0.045;
}

// The search starts at 1, so the result can serve as a divisor even without data. It also means
// that values below 1 don't reach full strength: a largest value of 0.5 is drawn at half the
// scale. Cells that aren't present are skipped.
double maxValueOf(const QList<LifeHeatValue> &cells)
{
    double largest = 1;
    for (const LifeHeatValue &cell : cells)
        if (cell.present)
            largest = std::max(largest, cell.value);
    return largest;
}

// The number of empty slots before the first day, so that it lands under its weekday. Saturday is
// weekday 6 and gives 0, weekday 7 gives 1 and weekday 5 gives 6. The added 7 is needed because %
// keeps the sign in C++: weekday 1 gives −5, then 2. Without cells or a first date nothing is
// skipped.
int leadingBlanks(const QList<LifeHeatValue> &cells)
{
    if (cells.isEmpty() || !cells.first().date)
        return 0;
    return ((cells.first().date->weekday() - 6) % 7 + 7) % 7;
}

// ---- day grid ---------------------------------------------------------------------------

static AppLookTransition *newCellLooks(QWidget *grid)
{
    // The grid is the parent, so the transition lives as long as the grid does. Each change it
    // reports repaints the grid, which then asks for the looks of that moment.
    auto *looks = new AppLookTransition(cellLookDuration, AppMotionCurves::linear(), grid);
    QObject::connect(looks, &AppLookTransition::changed, grid, qOverload<>(&QWidget::update));
    return looks;
}

DayHeatGrid::DayHeatGrid(QWidget *parent) : QWidget(parent), _looks(newCellLooks(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Stores the cells and works out one target look per cell, in the same order, since paintEvent
// fetches looks by cell index. The blanks are counted anew because another first day shifts the
// whole grid.
void DayHeatGrid::setCells(QList<LifeHeatValue> cells, double maxValue, QColor color, std::optional<int> selectedIndex)
{
    _cells = std::move(cells);
    _maxValue = maxValue;
    _color = color;
    _selected = selectedIndex;
    _blanks = leadingBlanks(_cells);
    const QColor outline = schemeOf(this).outlineVariant;
    QList<AppLookTransition::Look> looks;
    looks.reserve(_cells.size());
    for (int i = 0; i < _cells.size(); ++i) {
        const LifeHeatValue &cell = _cells[i];
        // An empty optional equals no index, so without a selection no cell is marked.
        const bool selected = _selected == i;
        // The selected cell gets a 2 pixel border in the full colour. Others get 1 pixel: a faint
        // tint of the measure's colour when recorded, the theme's outline when not.
        looks.append({.fill = shade(_color, dayCellOpacity(cell, _maxValue)),
                      .border = selected ? _color : (cell.present ? shade(_color, 0.14) : shade(outline, 0.35)),
                      .borderWidth = selected ? 2.0 : 1.0});
    }
    _looks->setLooks(std::move(looks));
    // Another number of cells or blanks can change the row count, so the layout has to ask for the
    // height again.
    updateGeometry();
    update();
}

// The 36 is six gaps of 6 between seven columns. At width 386 a cell is 50 wide and about 37 high;
// 2 blanks and 30 days need 5 rows, so 5 × 37.04 + 4 × 6 rounds up to 210. slotRect repeats this
// arithmetic, and the two must change together or the last row is cut off.
int DayHeatGrid::heightForWidth(int width) const
{
    if (_cells.isEmpty())
        return 0;
    const double cellWidth = std::max((width - 36) / 7.0, 1.0);
    const double cellHeight = cellWidth / 1.35;
    // Adding 6 before the whole-number division rounds up, so a partly filled last week still gets
    // its row.
    const int rows = int((_blanks + _cells.size() + 6) / 7);
    return int(std::ceil(rows * cellHeight + (rows - 1) * 6));
}

QSize DayHeatGrid::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

// Slots count the leading blanks too and run from right to left, then down. At width 386, slot 0
// starts at x = 336; slot 8 is in the second row, second column from the right, at 386 − 2 × 50 −
// 6 = 280. The mirroring is done here and doesn't depend on the widget's layout direction.
QRectF DayHeatGrid::slotRect(int slot) const
{
    const double cellWidth = std::max((width() - 36) / 7.0, 1.0);
    const double cellHeight = cellWidth / 1.35;
    const int row = slot / 7;
    const int column = slot % 7; // 0 is Saturday, at the right
    const double x = width() - (column + 1) * cellWidth - column * 6;
    return QRectF(x, row * (cellHeight + 6), cellWidth, cellHeight);
}

// Cell indices leave the blanks out, so they are added here; painting and presses both pass
// through this.
QRectF DayHeatGrid::cellRect(int index) const
{
    return slotRect(_blanks + index);
}

void DayHeatGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < _cells.size(); ++i) {
        // The look as the transition currently shows it, which can lie between the old and the new
        // one.
        const AppLookTransition::Look look = _looks->shown(i);
        painter.setPen(QPen(look.border, look.borderWidth));
        painter.setBrush(look.fill);
        // A pen is centred on the outline it draws, so half its width is taken off each side;
        // otherwise a 2 pixel border would spill into the gap.
        const double inset = look.borderWidth / 2;
        painter.drawRoundedRect(cellRect(i).adjusted(inset, inset, -inset, -inset), 8, 8);
    }
}

// A press in a gap or on a leading blank matches no cell and changes nothing. The grid doesn't
// mark the cell itself; the new selection comes back through setCells.
void DayHeatGrid::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < _cells.size(); ++i) {
        if (cellRect(i).contains(event->position())) {
            if (onSelect)
                onSelect(i);
            return;
        }
    }
}

// ---- year grid --------------------------------------------------------------------------

YearHeatGrid::YearHeatGrid(QWidget *parent) : QWidget(parent), _looks(newCellLooks(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Unlike the day grid, the border here doesn't depend on whether a month has data; the value text
// tells that, with `allEmpty` deciding what an unrecorded month reads.
void YearHeatGrid::setCells(QList<LifeHeatValue> cells, double maxValue, QColor color, bool allEmpty,
                            std::optional<int> selectedIndex, std::function<QString(double)>)
{
    _cells = std::move(cells);
    _maxValue = maxValue;
    _color = color;
    _allEmpty = allEmpty;
    _selected = selectedIndex;
    const QColor outline = schemeOf(this).outlineVariant;
    QList<AppLookTransition::Look> looks;
    looks.reserve(_cells.size());
    for (int i = 0; i < _cells.size(); ++i) {
        const bool selected = _selected == i;
        looks.append({.fill = shade(_color, monthCellOpacity(_cells[i], _maxValue)),
                      .border = selected ? _color : shade(outline, 0.35),
                      .borderWidth = selected ? 2.0 : 1.0});
    }
    _looks->setLooks(std::move(looks));
    updateGeometry();
    update();
}

// Twelve months take 3 rows of 4 from width 640 up and 4 rows of 3 below. At 640 a cell is (640 −
// 24) / 4 = 154 wide and about 106.2 high, so three rows and two gaps of 8 need 335.
int YearHeatGrid::heightForWidth(int width) const
{
    const int columns = width >= 640 ? 4 : 3;
    const double cellWidth = std::max((width - (columns - 1) * 8.0) / columns, 1.0);
    const int rows = int((_cells.size() + columns - 1) / columns);
    return rows == 0 ? 0 : int(std::ceil(rows * cellWidth / 1.45 + (rows - 1) * 8));
}

QSize YearHeatGrid::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

QRectF YearHeatGrid::cellRect(int index) const
{
    // This count has to agree with the one heightForWidth picks for the same width, or the rows
    // won't fit the height asked for.
    const int n = columns();
    const double cellWidth = std::max((width() - (n - 1) * 8.0) / n, 1.0);
    const double cellHeight = cellWidth / 1.45;
    const int row = index / n;
    int column = index % n;
    // Mirrors within the row, so the first month stands at the right: with 3 columns, index 0
    // moves from column 0 to column 2.
    if (layoutDirection() == Qt::RightToLeft)
        column = n - 1 - column;
    return QRectF(column * (cellWidth + 8), row * (cellHeight + 8), cellWidth, cellHeight);
}

// An unrecorded month reads as a dash when other months have data, but as zero when the whole year
// is empty. Values under 100 in size keep one decimal and larger ones none, to stay short in a
// small cell. An index outside the list gives an empty text.
QString YearHeatGrid::valueTextOf(int index) const
{
    if (index < 0 || index >= _cells.size())
        return {};
    const LifeHeatValue &cell = _cells[index];
    if (!cell.present)
        return _allEmpty ? u"۰"_s : u"—"_s;
    return fixedDecimalText(cell.value, std::abs(cell.value) < 100 ? 1 : 0);
}

void YearHeatGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    QFont nameFont = AppTextStyles::role(this, TypeRole::labelLarge).toFont();
    nameFont.setWeight(QFont::Bold);
    const QFont valueFont = AppTextStyles::role(this, TypeRole::bodySmall).toFont();
    for (int i = 0; i < _cells.size(); ++i) {
        const LifeHeatValue &cell = _cells[i];
        const AppLookTransition::Look look = _looks->shown(i);
        painter.setPen(QPen(look.border, look.borderWidth));
        painter.setBrush(look.fill);
        const QRectF box = cellRect(i);
        const double inset = look.borderWidth / 2;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), 13, 13);
        const QFontMetricsF nameMetrics(nameFont);
        const QFontMetricsF valueMetrics(valueFont);
        // Name, a 2 pixel gap and value are centred together as one block, not each on its own.
        const double block = nameMetrics.height() + 2 + valueMetrics.height();
        const double top = box.center().y() - block / 2;
        painter.setFont(nameFont);
        painter.setPen(scheme.onSurface);
        const QRectF nameBox(box.left() + 6, top, box.width() - 12, nameMetrics.height());
        // A name wider than the cell less 6 pixels on each side ends in an ellipsis instead of
        // running over the border.
        painter.drawText(nameBox, Qt::AlignCenter, nameMetrics.elidedText(cell.label, Qt::ElideRight, nameBox.width()));
        painter.setFont(valueFont);
        painter.setPen(cell.present ? scheme.onSurface : mutedColor(this));
        painter.drawText(
            QRectF(box.left() + 6, top + nameMetrics.height() + 2, box.width() - 12, valueMetrics.height()),
            Qt::AlignCenter, valueTextOf(i));
    }
}

void YearHeatGrid::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < _cells.size(); ++i) {
        if (cellRect(i).contains(event->position())) {
            if (onSelect)
                onSelect(i);
            return;
        }
    }
}

// Seven equal columns of weekday letters, Saturday at the right.
class WeekdayHeader : public QWidget {
public:
    explicit WeekdayHeader(QWidget *parent) : QWidget(parent)
    {
        setLayoutDirection(Qt::RightToLeft);
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Starts with Saturday because column 0 of the day grid is Saturday; leadingBlanks relies
        // on the same start of the week.
        static const QStringList letters{u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};
        QPainter painter(this);
        QFont font = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(mutedColor(this));
        // The same widths and gaps as DayHeatGrid::slotRect. Both widgets fill the same column of
        // the card, so the letters stand above their days only while the two formulas agree.
        const double cellWidth = (width() - 36) / 7.0;
        for (int column = 0; column < 7; ++column) {
            const double x = width() - (column + 1) * cellWidth - column * 6;
            painter.drawText(QRectF(x, 0, cellWidth, height()), Qt::AlignCenter, letters[column]);
        }
    }
};

} // namespace life_heatmap

using namespace life_heatmap;

// ---- card -------------------------------------------------------------------------------

LifeHeatmapChart::LifeHeatmapChart(QWidget *parent)
    : QWidget(parent),
      _subtitle(new AppText(QString(), TypeRole::bodySmall)),
      _weekdays(new WeekdayHeader(nullptr)),
      _dayGrid(new DayHeatGrid),
      _yearGrid(new YearHeatGrid),
      _footer(new AppText)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new AppCard(nullptr, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    outer->addWidget(card);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *tile = new chart_parts::IconTile(42, 14, 0.11, content);
    tile->setIcon(u"grid_view_rounded"_s, schemeOf(this).primary);
    header->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new AppText(u"نقشه روزهای تو"_s, TypeRole::titleSmall);
    title->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleSmall));
    texts->addWidget(title);
    _subtitle->setMuted(true);
    texts->addWidget(_subtitle);
    header->addLayout(texts, 1);
    column->addLayout(header);

    auto *chipRow = new QWidget;
    auto *chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // The order here must follow the enum's values, because refresh finds the selected chip by
    // comparing its position with the metric as a number.
    for (LifeHeatmapMetric metric : {LifeHeatmapMetric::steps, LifeHeatmapMetric::focus, LifeHeatmapMetric::activity,
                                     LifeHeatmapMetric::tasks, LifeHeatmapMetric::energy, LifeHeatmapMetric::sleep}) {
        // The chip's own on/off value is ignored: a press on the active chip sets the same metric
        // again, and refresh marks it as selected, so one chip stays on.
        auto *chip = new AppSelectionChip(lifeHeatmapMetricLabel(metric), metric == _metric,
                                          [this, metric](bool) { setMetric(metric); });
        chip->setIconName(lifeHeatmapMetricIcon(metric));
        chips->addWidget(chip);
        _chips.append(chip);
    }
    chips->addStretch(1);
    auto *scroller = new QScrollArea;
    scroller->setWidget(chipRow);
    // Lets the row grow to the viewport's width, where the stretch at its end keeps the chips
    // together; a narrower viewport scrolls instead.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the wheel and a drag still scroll
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area doesn't fix its own height to its content, so the height is taken from the
    // chip row, which must hold its chips by now.
    scroller->setFixedHeight(chipRow->sizeHint().height() + 4);
    // Scroll area, viewport and row all have to leave their background out for the card to show
    // through.
    scroller->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    scroller->viewport()->setAutoFillBackground(false);
    chipRow->setAutoFillBackground(false);
    column->addWidget(scroller);

    _weekdays->setParent(content);
    column->addWidget(_weekdays);
    column->addWidget(_dayGrid);
    column->addWidget(_yearGrid);
    _footer->setAlignment(Qt::AlignTrailing);
    column->addWidget(_footer);
    card->setChild(content);

    // Both grids report an index into the cells they were last given, which is the index refresh
    // uses to read the chosen cell.
    _dayGrid->onSelect = [this](int index) { select(index); };
    _yearGrid->onSelect = [this](int index) { select(index); };
    // Puts the chart in a consistent state before the first setData: no day cells, and a footer
    // saying that nothing is recorded.
    refresh();
}

// A selection is an index into the current cells, so it is dropped when the days or the period
// change and kept when the same data arrives again. The comparison has to come before the move
// that replaces the old list.
void LifeHeatmapChart::setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period)
{
    if (snapshots != _snapshots || period != _period)
        _selectedIndex.reset();
    _snapshots = std::move(snapshots);
    _period = period;
    refresh();
}

// Clears the selection even if the metric stays the same, so a press on the active chip brings the
// footer back to the summary.
void LifeHeatmapChart::setMetric(LifeHeatmapMetric metric)
{
    _metric = metric;
    _selectedIndex.reset();
    refresh();
}

void LifeHeatmapChart::select(int index)
{
    _selectedIndex = index;
    refresh();
}

// Values come in the units formatValue names: a task rate of 0.75 becomes 75 percent and 450
// minutes of sleep become 7.5 hours. An absent energy or sleep value gives 0, so callers must ask
// metricPresent whether that 0 means anything.
double LifeHeatmapChart::metricValue(LifeHeatmapMetric metric, const LifeDailySnapshot &s)
{
    switch (metric) {
    case LifeHeatmapMetric::steps:
        return s.steps;
    case LifeHeatmapMetric::focus:
        return s.focusMinutes;
    case LifeHeatmapMetric::activity:
        return s.activityMinutes;
    case LifeHeatmapMetric::tasks:
        return s.taskCompletionRate() * 100;
    case LifeHeatmapMetric::energy:
        return s.energyScore.value_or(0);
    case LifeHeatmapMetric::sleep:
        return s.sleepMinutes.value_or(0) / 60.0;
    }
    return 0;
}

// Kept apart from metricValue so that a recorded zero can be told from no record. A new metric
// needs a case in both functions.
bool LifeHeatmapChart::metricPresent(LifeHeatmapMetric metric, const LifeDailySnapshot &s)
{
    switch (metric) {
    case LifeHeatmapMetric::steps:
        return s.hasStepData;
    case LifeHeatmapMetric::focus:
        return s.hasFocusData;
    case LifeHeatmapMetric::activity:
        return s.hasActivityData;
    case LifeHeatmapMetric::tasks:
        return s.hasTaskData;
    case LifeHeatmapMetric::energy:
        return s.energyScore.has_value();
    case LifeHeatmapMetric::sleep:
        return s.sleepMinutes.has_value() || s.sleepQuality.has_value();
    }
    return false;
}

// One cell per snapshot in the given order, with days lacking data kept as absent cells. Only the
// first cell's date sets the weekday offset, so the snapshots must be consecutive days, or later
// ones land under the wrong weekday.
QList<LifeHeatValue> LifeHeatmapChart::dailyValues() const
{
    QList<LifeHeatValue> cells;
    cells.reserve(_snapshots.size());
    for (const LifeDailySnapshot &snapshot : _snapshots) {
        const PersianDate day = PersianDateConverter::fromGregorian(snapshot.date);
        cells.append({.label = StringX::persianNumber(day.month()) + u"/"_s + StringX::persianNumber(day.day()),
                      .value = metricValue(_metric, snapshot),
                      .present = metricPresent(_metric, snapshot),
                      .date = snapshot.date});
    }
    return cells;
}

// Averages each Persian month over its recorded days only: 6000 and 8000 steps on two days give
// 7000, however many other days have no data.
QList<LifeHeatValue> LifeHeatmapChart::monthlyValues() const
{
    double sums[12] = {};
    int counts[12] = {};
    for (const LifeDailySnapshot &snapshot : _snapshots) {
        if (!metricPresent(_metric, snapshot))
            continue;
        const int month = PersianDateConverter::fromGregorian(snapshot.date).month();
        sums[month - 1] += metricValue(_metric, snapshot);
        ++counts[month - 1];
    }
    QList<LifeHeatValue> cells;
    // All twelve months are added, even without data, so the year grid keeps its shape; a count of
    // 0 gives an absent cell instead of a division by zero.
    for (int k = 0; k < 12; ++k)
        cells.append(
            {.label = monthNames()[k], .value = counts[k] ? sums[k] / counts[k] : 0.0, .present = counts[k] > 0});
    return cells;
}

QList<LifeHeatValue> LifeHeatmapChart::cells() const
{
    return _period == TrendReportPeriod::yearly ? monthlyValues() : dailyValues();
}

QString LifeHeatmapChart::formatValue(double value) const
{
    switch (_metric) {
    case LifeHeatmapMetric::steps:
        return wholeText(value) + u" قدم"_s;
    case LifeHeatmapMetric::focus:
        return wholeText(value) + u" دقیقه تمرکز"_s;
    case LifeHeatmapMetric::activity:
        return wholeText(value) + u" دقیقه فعالیت"_s;
    case LifeHeatmapMetric::tasks:
        return wholeText(value) + u"٪ انجام کار"_s;
    case LifeHeatmapMetric::energy:
        return fixedDecimalText(value, 1) + u" از ۱۰"_s;
    case LifeHeatmapMetric::sleep:
        return fixedDecimalText(value, 1) + u" ساعت خواب"_s;
    }
    return {};
}

// Names the cell with the largest recorded value. The strict comparison lets the first of equal
// cells win, and `best` points into `cells`, so it is used only within this call.
QString LifeHeatmapChart::summary(const QList<LifeHeatValue> &cells) const
{
    const LifeHeatValue *best = nullptr;
    for (const LifeHeatValue &cell : cells)
        if (cell.present && (!best || cell.value > best->value))
            best = &cell;
    const QString label = lifeHeatmapMetricLabel(_metric);
    if (!best)
        return label + u" هنوز ثبت نشده؛ نقشه از صفر آماده است."_s;
    return u"پررنگ‌ترین "_s + label + u": "_s + best->label + u" · "_s + formatValue(best->value);
}

QString LifeHeatmapChart::footerText() const
{
    return _footer->text();
}

QString LifeHeatmapChart::subtitle() const
{
    return _subtitle->text();
}

// The theme's colours are copied into the cell looks and the footer, so a palette change has to go
// through refresh; a plain repaint would show the old ones.
void LifeHeatmapChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

// Rebuilds all that is shown from the snapshots, period, metric and selection. Whatever changes
// one of these must call it afterwards, since the grids and texts don't watch the state
// themselves.
void LifeHeatmapChart::refresh()
{
    const bool yearly = _period == TrendReportPeriod::yearly;
    _subtitle->setText(
        yearly
            ? u"شدت هر ماه را در یک نگاه ببین."_s
            : u"روزهای پررنگ‌تر یعنی مقدار بیشتری برای شاخص انتخاب‌شده ثبت شده است."_s);
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(i == int(_metric));
    const QList<LifeHeatValue> values = cells();
    const double maxValue = maxValueOf(values);
    const QColor primary = schemeOf(this).primary;
    // An index beyond the current cells counts as no selection, which keeps the read of
    // values[*selected] below within the list.
    const std::optional<int> selected =
        _selectedIndex && *_selectedIndex < values.size() ? _selectedIndex : std::optional<int>();
    // Only the grid for the current period gets the cells; the other is hidden and keeps its
    // earlier ones until its period returns.
    if (yearly) {
        const bool allEmpty = std::none_of(values.begin(), values.end(), [](const auto &c) { return c.present; });
        _yearGrid->setCells(values, maxValue, primary, allEmpty, selected, nullptr);
    } else {
        _dayGrid->setCells(values, maxValue, primary, selected);
    }
    _yearGrid->setVisible(yearly);
    // Without days the grid and its weekday letters both go, leaving the footer to say that
    // nothing is recorded. The year grid needs no such test, as it has twelve cells at all times.
    _dayGrid->setVisible(!yearly && !values.isEmpty());
    _weekdays->setVisible(!yearly && !values.isEmpty());

    const AppColorScheme &scheme = schemeOf(this);
    QString text;
    QColor color = scheme.primary;
    // Names what the footer is about, not its full text: the metric, and for a selection also the
    // cell's label and whether it has data. A changed value in the same cell therefore updates the
    // text without a fade.
    QString identity = u"summary-"_s + enumName(_metric);
    if (!selected) {
        text = summary(values);
    } else {
        const LifeHeatValue &cell = values[*selected];
        identity =
            u"selected-"_s + enumName(_metric) + u"-"_s + cell.label + u"-"_s + (cell.present ? u"true"_s : u"false"_s);
        if (cell.present) {
            text = cell.label + u": "_s + formatValue(cell.value);
        } else {
            text = cell.label + u": هنوز چیزی ثبت نشده"_s;
            color = mutedColor(this);
        }
    }
    _footer->setTextStyle(chart_parts::boldStyle(this, TypeRole::labelMedium));
    _footer->setColor(color);
    _footer->setText(text);
    // Fades the footer in only when its subject changes. The stored identity is empty only before
    // the first refresh, so the text set during construction appears without animation.
    if (identity != _footerIdentity) {
        const bool first = _footerIdentity.isEmpty();
        _footerIdentity = identity;
        if (!first)
            life_look::fadeIn(_footer, std::chrono::milliseconds(190));
    }
}

} // namespace vevuvi
