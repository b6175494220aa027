/*
 * Turns computed cycle analytics into cards of Persian text, small bars and a line plot. The
 * figures are read once, in a card's constructor or in the factory that builds its rows. They are
 * turned into display strings there, and the finished widget tree is handed to `setChild` last.
 * Work after construction is about size and painting: the statistics tiles are placed again when
 * their area resizes, and the plot derives its points from its current size on each paint. Missing
 * lengths, empty lists and zero denominators are settled before the widgets that show them are
 * made.
 */
#include "features/cycle_tracker/ui/cycle_insight_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString fa(qint64 number)
{
    return StringX::persianNumber(number);
}

// Called first in the three card constructors of this namespace, so one change here restyles the
// statistics, trend and pattern cards together.
void styleGlass(AppCard *card)
{
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
}

// The style is looked up through `context` because the new label has no parent yet to take a theme
// from. Only the weight is replaced; the rest stays as the role defines it.
AppText *boldText(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    return label;
}

// The pixmap is rendered at the device pixel ratio of `context` to stay sharp on dense screens,
// while the label's fixed size is in logical pixels. Without a context the ratio is 1.
QLabel *iconLabel(const QString &name, int size, const QColor &color, const QWidget *context)
{
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::pixmap(name, size, color, context ? context->devicePixelRatioF() : 1));
    icon->setFixedSize(size, size);
    return icon;
}

// The title takes the stretch, so it wraps within the width left beside the icon instead of
// pushing the row wider.
QWidget *headerRow(const QString &icon, const QString &title, const QWidget *context)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(iconLabel(icon, 20, AppTheme::of(context).colorScheme.primary, context));
    auto *text = boldText(title, TypeRole::titleSmall, context);
    text->setWordWrap(true);
    line->addWidget(text, 1);
    return row;
}

// A bar filled to a fraction, fully rounded.
class FrequencyBar final : public QWidget {
public:
    // Clamping here lets the painting multiply by the width without the fill running past the
    // track. The height of 7 is twice the corner radius of 3.5, which is what makes the ends full
    // half circles.
    explicit FrequencyBar(double fraction) : _fraction(std::clamp(fraction, 0.0, 1.0)) { setFixedHeight(7); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        // The theme may lack this surface colour; the outline variant then stands in for the
        // track.
        QColor track = scheme.surfaceContainerHighest.value_or(scheme.outlineVariant);
        track.setAlphaF(0.55);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 3.5, 3.5);
        // For a width of 200 and a fraction of 0.25 the fill is 50 wide: x from 0 to 50 left to
        // right, from 150 to 200 right to left. At zero only the track stays visible.
        const double w = width() * _fraction;
        if (w <= 0)
            return;
        // The fill grows from the reading start.
        const QRectF fill =
            layoutDirection() == Qt::RightToLeft ? QRectF(width() - w, 0, w, height()) : QRectF(0, 0, w, height());
        p.setBrush(scheme.primary);
        p.drawRoundedRect(fill, 3.5, 3.5);
    }

private:
    double _fraction;
};

// The tiles' area: places them on every resize and asks for the height its rows need.
class TileArea final : public QWidget {
public:
    // Both callbacks are set by the grid, which owns the list of tiles; the area itself knows
    // nothing of columns or tile heights.
    std::function<void()> onResize;
    std::function<int(int)> heightFor;
    // Needed for the enclosing layout to ask `heightForWidth`: a narrower area may hold fewer
    // columns and so need more rows.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor ? heightFor(width) : 0; }
    // The hints run the same calculation at nominal widths. 340 is also the width `place()`
    // assumes while the area has none.
    QSize sizeHint() const override { return {340, heightForWidth(340)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (onResize)
            onResize();
    }
};

} // namespace

// Whole values lose their decimal and others are rounded to one: 28.0 reads as ۲۸, while 28.46 is
// formatted from 28.5. The tolerance of 1e-9 lets an average that misses a whole number only by
// floating-point error count as whole.
QString cycleDecimalText(double value)
{
    if (std::abs(value - std::round(value)) < 1e-9)
        return StringX::toPersianDigits(QString::number(qint64(std::llround(value))));
    return StringX::toPersianNumberText(QString::number(value, 'f', 1));
}

// A dash means that the figure is missing. Zero is a real value and is written with its unit.
QString cycleDaysText(std::optional<double> days)
{
    return days ? cycleDecimalText(*days) + u" روز"_s : u"—"_s;
}

// The order of this list is the order on screen, since the constructor makes one tile widget per
// entry and `place()` fills the rows by index.
QList<CycleStatisticsGrid::Tile> CycleStatisticsGrid::tilesFor(const CycleAnalyticsSnapshot &analytics)
{
    const CycleStatistics &s = analytics.statistics;
    // A range needs both ends. With 26 and 31 the tile shows ۲۶ تا ۳۱ روز and a difference of ۵;
    // with either end missing it shows the dash and the caption for too little data, so the
    // optionals are never dereferenced empty.
    const bool range = s.shortestCycleLengthDays && s.longestCycleLengthDays;
    return {
        {u"repeat_rounded"_s, u"میانگین فاصله پریودها"_s, cycleDaysText(s.averageCycleLengthDays),
         fa(s.completedCycleCount) + u" فاصله کامل ثبت‌شده"_s},
        {u"water_drop_rounded"_s, u"میانگین پریود"_s, cycleDaysText(s.averagePeriodLengthDays),
         fa(std::max(s.recordedPeriodCount, s.periodCount)) + u" پریود ثبت‌شده"_s},
        {u"compare_arrows_rounded"_s, u"بازه فاصله پریودها"_s,
         range ? fa(*s.shortestCycleLengthDays) + u" تا "_s + fa(*s.longestCycleLengthDays) + u" روز"_s : u"—"_s,
         range ? fa(*s.longestCycleLengthDays - *s.shortestCycleLengthDays) + u" روز اختلاف"_s : u"داده کافی نیست"_s},
        {u"insights_rounded"_s, u"تغییرپذیری"_s, cycleDaysText(s.cycleLengthStdDevDays),
         u"پراکندگی فاصله بین پریودها"_s},
        {u"edit_note_rounded"_s, u"روزهای ثبت‌شده"_s, fa(analytics.loggedDayCount),
         fa(analytics.loggedCycleCount) + u" پریود دارای ثبت"_s},
        {u"health_and_safety_rounded"_s, u"روزهای دارای درد"_s, fa(analytics.painDayCount),
         u"فقط بر اساس ثبت‌های شما"_s},
    };
}

// The tile texts are computed in the initializer list, then a content column is built around a
// tile area that has no layout of its own. The tiles are children of that area and get their
// geometry from `place()` alone, so a tile must also be in `_tileWidgets` to be positioned and
// counted in the height.
CycleStatisticsGrid::CycleStatisticsGrid(const CycleAnalyticsSnapshot &analytics, QWidget *parent)
    : AppCard(nullptr, parent), _tiles(tilesFor(analytics))
{
    setObjectName(u"CycleStatisticsGrid"_s);
    styleGlass(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(boldText(u"خلاصه پریودهای شما"_s, TypeRole::titleSmall, this));
    auto *note = new AppText(u"این اعداد فقط توصیف ثبت‌های خود شما هستند."_s,
                             TypeRole::bodySmall);
    note->setMuted(true);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *area = new TileArea;
    area->onResize = [this] { place(); };
    // Must agree with `place()` on the columns, the tallest tile and the gap of 10, or the rows
    // would be cut off or leave a blank strip. While no tile has been added yet the result is 0.
    area->heightFor = [this](int width) {
        const int columns = columnsFor(width);
        int tileHeight = 0;
        for (QWidget *tile : _tileWidgets)
            tileHeight = std::max(tileHeight, tile->sizeHint().height());
        // Division rounded up, so a partly filled last row counts: 6 tiles in 4 columns give (6 +
        // 3) / 4 = 2 rows, and a height of two tiles plus one gap of 10.
        const int rows = int((_tileWidgets.size() + columns - 1) / columns);
        return rows * tileHeight + std::max(0, rows - 1) * 10;
    };
    _area = area;
    column->addWidget(_area);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    for (const Tile &tile : _tiles) {
        auto *box = new QWidget(_area);
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(10, 10, 10, 10);
        lines->setSpacing(3);
        lines->addWidget(iconLabel(tile.icon, 20, scheme.primary, this));
        auto *title = new AppText(tile.title, TypeRole::labelMedium);
        title->setMuted(true);
        // Title, value and caption are held to one line each because the tile height is taken from
        // `sizeHint()`, which is not told the tile's width and so could not allow for extra
        // wrapped lines.
        title->setMaxLines(1);
        lines->addWidget(title);
        auto *value = boldText(tile.value, TypeRole::titleMedium, this);
        value->setMaxLines(1);
        lines->addWidget(value);
        auto *caption = new AppText(tile.caption, TypeRole::bodySmall);
        caption->setMuted(true);
        caption->setMaxLines(1);
        lines->addWidget(caption);
        QColor fill = scheme.primary;
        fill.setAlphaF(0.05);
        box->setAutoFillBackground(false);
        // The colour is written with its alpha, as #AARRGGBB; the default form of `name()` leaves
        // alpha out and would paint the tile in the solid primary colour instead of a 5% tint.
        box->setStyleSheet(u"background:%1;border-radius:12px;"_s.arg(fill.name(QColor::HexArgb)));
        _tileWidgets.push_back(box);
    }
    setChild(content);
    // A first placement, so that `_columns` and the tile geometries are set before any resize
    // event arrives.
    place();
}

// The tiles are not moved here: the area gets its own resize event once the layouts have given it
// a width, and that event calls `place()`.
void CycleStatisticsGrid::resizeEvent(QResizeEvent *event)
{
    AppCard::resizeEvent(event);
}

// Lays the tiles out as a grid of equal cells, each as high as the tallest tile so that the rows
// line up. With a width of 340 and two columns a tile is (340 - 10) / 2 = 165 wide. The first one
// sits at x = 0, or at 175 when the layout runs right to left, and the second takes the other
// place. Pixels lost to the integer division stay at the end of the row.
void CycleStatisticsGrid::place()
{
    const int width = std::max(1, _area->width() > 0 ? _area->width() : 340);
    _columns = columnsFor(width);
    const int tileWidth = (width - (_columns - 1) * 10) / _columns;
    int tileHeight = 0;
    for (QWidget *tile : _tileWidgets)
        tileHeight = std::max(tileHeight, tile->sizeHint().height());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < _tileWidgets.size(); ++i) {
        const int row = i / _columns;
        const int col = i % _columns;
        const int x = col * (tileWidth + 10);
        _tileWidgets[i]->setGeometry(rtl ? width - x - tileWidth : x, row * (tileHeight + 10), tileWidth, tileHeight);
    }
}

// Maps values to pixel positions without touching the widget, so the result depends on the
// arguments only. The plot area is inset by 36 on the left for the labels, 10 on the right, 14 at
// the top and 20 at the bottom, which gives the 46 and 34 taken off. Both extents are kept at 1 or
// more for a tiny widget.
CycleTrendPlot::Geometry CycleTrendPlot::geometry(const QList<Value> &values, QSizeF size)
{
    Geometry g;
    const double w = std::max(1.0, size.width() - 46);
    const double h = std::max(1.0, size.height() - 34);
    if (!values.isEmpty()) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end(),
                                                  [](const Value &a, const Value &b) { return a.value < b.value; });
        // One day of room is left below and above the data, never going below zero: values 28 and
        // 31 give a scale from 27 to 32. The span is at least 2 even when the values are all
        // equal, so the division by `high - low` further down cannot be by zero.
        g.low = std::max(0.0, lo->value - 1);
        g.high = std::max(g.low + 2, hi->value + 1);
    }
    // Top to bottom, rounded to whole days: a scale from 27 to 32 is labelled 32, 30, 29 and 27,
    // though the lines themselves are evenly spaced.
    for (int i = 0; i < 4; ++i)
        g.labels << fa(std::llround(g.high - i * (g.high - g.low) / 3));
    const qsizetype n = values.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Points are spaced evenly by index, not by date, and run left to right in either layout
        // direction. With a width of 246 three points fall at 36, 136 and 236. A single point goes
        // to the middle, since `n - 1` would be zero.
        const double x = n == 1 ? 36 + w / 2 : 36 + double(i) * w / double(n - 1);
        // Screen y grows downwards, hence the inversion. On a scale from 27 to 32 with `h` at 156,
        // the value 31 lies at 14 + 0.2 * 156 = 45.2.
        const double y = 14 + (1 - (values[i].value - g.low) / (g.high - g.low)) * h;
        g.points << QPointF(x, y);
    }
    return g;
}

CycleTrendPlot::CycleTrendPlot(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(190);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Compares the pointers, not the lists: passing the same list again costs no repaint, while a new
// list with equal contents does repaint. The list is const, so changed data has to come as a new
// object.
void CycleTrendPlot::setValues(const std::shared_ptr<const QList<Value>> &values)
{
    if (values == _values)
        return;
    _values = values;
    update();
}

void CycleTrendPlot::setColors(const QColor &line, const QColor &grid, const QColor &label)
{
    if (line == _line && grid == _grid && label == _label)
        return;
    _line = line;
    _grid = grid;
    _label = label;
    update();
}

void CycleTrendPlot::paintEvent(QPaintEvent *)
{
    ++_paints;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // No list set is treated as an empty one: the grid and labels are still drawn, and the
    // painting stops before the line.
    const QList<Value> values = _values ? *_values : QList<Value>{};
    const Geometry g = geometry(values, QSizeF(size()));
    // Has to stay the same formula as in `geometry()`, or the grid lines would no longer match the
    // scale of the points.
    const double h = std::max(1.0, height() - 34.0);
    QColor grid = _grid;
    // Fades the colour relative to its own alpha. It works on a copy, because fading `_grid`
    // itself would make the lines fainter with each paint.
    grid.setAlphaF(grid.alphaF() * 0.38);
    QFont font = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
    font.setPixelSize(10);
    p.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const double y = 14 + h * i / 3;
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(36, y), QPointF(width() - 10, y));
        p.setPen(_label);
        QTextOption option(Qt::AlignRight | Qt::AlignVCenter);
        option.setTextDirection(Qt::RightToLeft);
        p.drawText(QRectF(0, y - 8, 32, 16), g.labels[i], option);
    }
    if (g.points.isEmpty())
        return;
    // Starts at the first point, so the list must not be empty here. With one point the path has
    // no segment and only the dot shows.
    QPainterPath path(g.points.front());
    for (qsizetype i = 1; i < g.points.size(); ++i)
        path.lineTo(g.points[i]);
    p.setPen(QPen(_line, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    // The dots come after the line to cover its joints; the smaller white disc on top leaves a
    // ring in the line colour.
    for (const QPointF &point : g.points) {
        p.setBrush(_line);
        p.drawEllipse(point, 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(point, 1.8, 1.8);
    }
}

// Points without the requested length are dropped and the order is kept, so the plot joins the
// neighbours of a missing value directly instead of leaving a gap.
QList<CycleTrendPlot::Value> CycleTrendChart::valuesOf(const QList<CycleTrendPoint> &points, CycleTrendMetric metric)
{
    QList<CycleTrendPlot::Value> out;
    for (const CycleTrendPoint &point : points) {
        const std::optional<int> days =
            metric == CycleTrendMetric::cycleLength ? point.cycleLengthDays : point.periodLengthDays;
        if (days)
            out.push_back({point.startDate, double(*days)});
    }
    return out;
}

CycleTrendChart::CycleTrendChart(const QList<CycleTrendPoint> &points, CycleTrendMetric metric,
                                 CycleCalendarSystem calendarSystem, QWidget *parent)
    : AppCard(nullptr, parent)
{
    setObjectName(metric == CycleTrendMetric::cycleLength ? u"cycle-trend-cycle"_s : u"cycle-trend-period"_s);
    styleGlass(this);
    const bool cycle = metric == CycleTrendMetric::cycleLength;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        headerRow(u"insights_rounded"_s, cycle ? u"روند فاصله بین پریودها"_s : u"روند طول پریود"_s, this));
    auto *sub =
        new AppText(cycle ? u"تغییر فاصله بین پریودهای ثبت‌شده در گذر زمان"_s
                          : u"تغییر تعداد روزهای پریود در ثبت‌های گذشته"_s,
                    TypeRole::bodySmall);
    sub->setMuted(true);
    sub->setWordWrap(true);
    column->addWidget(sub);
    const auto values = std::make_shared<const QList<CycleTrendPlot::Value>>(valuesOf(points, metric));
    const AppThemeData &theme = AppTheme::of(this);
    // A line needs two values, but the chips further down need only one. With exactly one value
    // the card therefore shows the hint text and a single chip, and `_plot` is not created.
    if (values->size() >= 2) {
        _plot = new CycleTrendPlot;
        _plot->setValues(values);
        _plot->setColors(theme.colorScheme.primary, theme.colorScheme.outlineVariant,
                         theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface));
        column->addWidget(_plot);
    } else {
        _empty = cycle ? u"برای دیدن روند، حداقل دو فاصله کامل بین پریودها لازم است."_s
                       : u"برای دیدن روند، حداقل دو پریود با تاریخ پایان ثبت کنید."_s;
        auto *text = new AppText(_empty, TypeRole::bodySmall);
        text->setMuted(true);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        auto *box = new AppCard(text);
        box->setMinimumHeight(130);
        box->setRadius(12);
        box->setPadding(12);
        column->addWidget(box);
    }
    if (!values->isEmpty()) {
        auto *chips = new WrappingRow(8);
        chips->setPackedAtStart(true);
        // The chips cover the last six values in list order: with 9 values they start at index 3.
        // The plot still shows the whole list.
        const qsizetype from = std::max<qsizetype>(0, values->size() - 6);
        const DateCalendarSystem system = calendarSystem == CycleCalendarSystem::gregorian
                                              ? DateCalendarSystem::gregorian
                                              : DateCalendarSystem::persian;
        for (qsizetype i = from; i < values->size(); ++i) {
            const auto &value = values->at(i);
            QString date;
            // A date that cannot be formatted in the chosen calendar is written in the Gregorian
            // one, so a single such date does not stop the card from being built.
            try {
                date = DateFormatter::format(value.date, system, AppDateFormatStyle::compact);
            } catch (...) {
                date = DateFormatter::format(value.date, DateCalendarSystem::gregorian, AppDateFormatStyle::compact);
            }
            const QString text = date + u" • "_s + fa(std::llround(value.value)) + u" روز"_s;
            _chips << text;
            auto *chip = new AppCard(new AppText(text, TypeRole::labelSmall));
            chip->setVariant(AppCardVariant::outlined);
            chip->setPadding(QMargins(9, 4, 9, 4));
            // Far more than half the chip's height, to round its ends completely.
            chip->setRadius(999);
            chips->addWidget(chip);
        }
        column->addWidget(chips);
    }
    setChild(content);
}

QString CyclePatternCard::percentText(double percent)
{
    return fa(std::llround(std::clamp(percent, 0.0, 100.0))) + u"٪"_s;
}

// Shared by the symptom, pain and bleeding cards, which differ only in texts and rows. `rows` has
// been moved from by the time the body runs, so the body must read `_rows`. The empty text is
// shown only when there are no rows.
CyclePatternCard::CyclePatternCard(const QString &icon, const QString &title, const QString &description,
                                   const QString &emptyText, QList<Row> rows, QWidget *parent)
    : AppCard(nullptr, parent), _rows(std::move(rows)), _description(description)
{
    styleGlass(this);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(headerRow(icon, title, this));
    auto *text = new AppText(description, TypeRole::bodySmall);
    text->setMuted(true);
    text->setWordWrap(true);
    column->addWidget(text);
    if (_rows.isEmpty()) {
        auto *empty = new AppText(emptyText, TypeRole::bodySmall);
        empty->setMuted(true);
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignHCenter);
        auto *box = new AppCard(empty);
        box->setRadius(12);
        box->setPadding(12);
        column->addWidget(box);
    } else {
        auto *list = new QVBoxLayout;
        list->setSpacing(11);
        for (const Row &row : _rows) {
            auto *item = new QVBoxLayout;
            item->setSpacing(4);
            auto *top = new QHBoxLayout;
            // The stretch on the label pushes the percentage to the far end of the line.
            top->addWidget(boldText(row.label, TypeRole::labelLarge, this), 1);
            auto *percent = new AppText(percentText(row.percent), TypeRole::labelLarge);
            percent->setColor(scheme.primary);
            top->addWidget(percent);
            item->addLayout(top);
            item->addWidget(new FrequencyBar(std::clamp(row.percent, 0.0, 100.0) / 100));
            auto *caption = new AppText(row.caption, TypeRole::bodySmall);
            caption->setMuted(true);
            item->addWidget(caption);
            list->addLayout(item);
        }
        column->addLayout(list);
    }
    setChild(content);
}

// Takes the first six entries in the order the analytics give them; fewer are used as they are.
// The percentage is the share of logged cycles with the symptom: 3 of 4 gives 75, and no logged
// cycles gives 0 instead of a division by zero. The card is created without a parent, so the
// caller has to put it in a widget or delete it.
CyclePatternCard *makeCycleSymptomFrequencyCard(const CycleAnalyticsSnapshot &analytics)
{
    QList<CyclePatternCard::Row> rows;
    for (const CycleSymptomFrequency &f : analytics.symptomFrequencies.mid(0, 6)) {
        rows.push_back(
            {CycleLabels::symptom(f.type), f.loggedCycleCount > 0 ? f.cycleCount * 100.0 / f.loggedCycleCount : 0.0,
             fa(f.cycleCount) + u" از "_s + fa(f.loggedCycleCount) + u" پریود • "_s + fa(f.dayCount) + u" روز"_s});
    }
    auto *card = new CyclePatternCard(
        u"favorite_border_rounded"_s, u"علائم پرتکرار"_s,
        analytics.loggedCycleCount > 0 ? u"درصد، سهم پریودهای دارای ثبت روزانه است که این علامت در آنها دیده شده."_s
                                       : u"هنوز ثبت کافی برای مقایسه پریودها ندارید."_s,
        u"هنوز علامتی در ثبت‌های روزانه ذخیره نشده است."_s, std::move(rows));
    card->setObjectName(u"cycle-symptom-card"_s);
    return card;
}

// The bar and the caption measure different things: the percentage counts cycles, the caption
// counts days. A location noted on 5 days across 2 of 4 logged cycles shows ۵۰٪ beside ۵ روز.
CyclePatternCard *makeCyclePainPatternCard(const CycleAnalyticsSnapshot &analytics)
{
    QList<CyclePatternCard::Row> rows;
    for (const CyclePainFrequency &f : analytics.painFrequencies.mid(0, 6)) {
        rows.push_back({CycleLabels::painLocation(f.location),
                        f.loggedCycleCount > 0 ? f.cycleCount * 100.0 / f.loggedCycleCount : 0.0,
                        fa(f.dayCount) + u" روز • بیشترین شدت: "_s + CycleLabels::intensity(f.maxIntensity)});
    }
    auto *card = new CyclePatternCard(
        u"health_and_safety_rounded"_s, u"الگوی درد"_s,
        u"محل‌های درد بر اساس تعداد پریودهایی که در آنها ثبت شده‌اند."_s,
        u"هنوز دردی در ثبت‌های روزانه ذخیره نشده است."_s, std::move(rows));
    card->setObjectName(u"cycle-pain-card"_s);
    return card;
}

// Here the base is days with bleeding, not cycles: 3 of 12 such days give 25. The list is not cut
// to six, as leaving out an intensity would hide part of the whole. Rows are rounded separately,
// so three equal shares read ۳۳٪ each and add up to 99.
CyclePatternCard *makeCycleBleedingDistributionCard(const CycleAnalyticsSnapshot &analytics)
{
    QList<CyclePatternCard::Row> rows;
    for (const CycleBleedingFrequency &f : analytics.bleedingFrequencies) {
        rows.push_back({CycleLabels::bleeding(f.intensity),
                        f.bleedingDayCount > 0 ? f.dayCount * 100.0 / f.bleedingDayCount : 0.0,
                        fa(f.dayCount) + u" روز"_s});
    }
    auto *card = new CyclePatternCard(
        u"water_drop_rounded"_s, u"شدت خونریزی ثبت‌شده"_s,
        u"تقسیم روزهای دارای خونریزی بر اساس شدتی که خودتان ثبت کرده‌اید."_s,
        u"هنوز شدت خونریزی برای روزها ثبت نشده است."_s, std::move(rows));
    card->setObjectName(u"cycle-bleeding-card"_s);
    return card;
}

} // namespace vevuvi
