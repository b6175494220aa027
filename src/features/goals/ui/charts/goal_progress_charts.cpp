/*
 * Builds three goal charts, each a card with a title, a note, a canvas and a row of dates. A
 * chart's constructor has chartCard lay the frame into the chart itself, then appends canvas and
 * dates to the column it gets back. The canvas holds its own copy of the list, and the base class
 * keeps the finished drawing in a pixmap, calling the subclass's draw only when that pixmap is out
 * of date. The comparison chart alone takes new points later, through setPoints. Plot margins and
 * slot widths in the canvases match the layout in datesRow, so change them together.
 */
#include "features/goals/ui/charts/goal_progress_charts.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace goal_charts {

// The result is never zero, so the canvas can divide by it. A largest gain of 0.23 is 4.6 steps of
// 0.05, rounded up to 5, so the top is 0.25. Negative gains can't raise it, and an empty list
// gives 0.05.
double velocityScale(const QList<GoalVelocityPoint> &points)
{
    double top = 0.01;
    for (const GoalVelocityPoint &point : points)
        top = std::max(top, point.progressDelta);
    // The small tolerance keeps an exact multiple (0.4 held as 0.40000000000000002) where it is.
    return std::max(std::ceil(top * 20 - 1e-9) / 20, 0.05);
}

QList<QLineF> dashesBetween(QPointF from, QPointF to)
{
    QList<QLineF> dashes;
    const QLineF segment(from, to);
    const double length = segment.length();
    // Two equal points leave no length to divide by, so they give no dashes.
    if (length <= 0)
        return dashes;
    // pointAt takes a fraction of the segment, hence the divisions by length. A segment 30 long
    // gives 0 to 7, 12 to 19 and 24 to 30.
    for (double start = 0; start < length; start += 12) {
        const double end = std::min(start + 7, length);
        dashes.append(QLineF(segment.pointAt(start / length), segment.pointAt(end / length)));
    }
    return dashes;
}

} // namespace goal_charts

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

QColor tertiaryOf(const QWidget *widget)
{
    const AppColorScheme &scheme = AppTheme::of(widget).colorScheme;
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

QColor mutedOf(const QWidget *widget)
{
    const AppColorScheme &scheme = AppTheme::of(widget).colorScheme;
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

// Right-to-left text drawn in a box.
void drawLabel(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment, bool bold)
{
    // The font change stays on the painter after the call, and the text takes the painter's
    // current pen, so callers set the pen first.
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(bold);
    painter.setFont(font);
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    painter.drawText(box, text, option);
}

QString dateText(const DateTime &date)
{
    return DateFormatter::format(date, AppDateFormatStyle::compact);
}

// The row of dates under a plot: left to right, equal slots, or the given labels spread.
QWidget *datesRow(const QStringList &labels, bool slots, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"goal-chart-dates"_s);
    row->setLayoutDirection(Qt::LeftToRight);
    auto *line = new QHBoxLayout(row);
    // Spread labels keep the comparison plot's margins, 36 on the left for the percent labels and
    // 8 on the right, so the dates end where the plot does. Slots span the full width, as the bar
    // canvases do.
    line->setContentsMargins(slots ? 0 : 36, 0, slots ? 0 : 8, 0);
    line->setSpacing(0);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *label = new AppText(labels[i], TypeRole::labelSmall, row);
        label->setMuted(true);
        label->setMaxLines(1);
        if (slots) {
            label->setAlignment(Qt::AlignHCenter);
            // Equal stretch repeats the division the bar canvases use, so a date sits under its
            // bars while the texts fit: 4 labels on a width of 300 get 75 each.
            line->addWidget(label, 1);
            continue;
        }
        // The first at the left end, the last at the right end, the middle one between.
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        line->addWidget(label, 0);
        if (i + 1 < labels.size())
            line->addStretch(1);
    }
    return row;
}

AppText *bold(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    AppTextStyle style = AppTheme::of(parent).textTheme.style(role);
    style.weight = 700;
    label->setTextStyle(style);
    return label;
}

// A legend: a solid or dashed line 24 wide, or a dot 10 across, then the label.
class LegendMark final : public QWidget {
public:
    enum class Kind { solid, dashed, dot };
    LegendMark(Kind kind, QColor colour, QWidget *parent) : QWidget(parent), _kind(kind), _colour(colour)
    {
        setFixedSize(kind == Kind::dot ? 10 : 24, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        switch (_kind) {
        case Kind::dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(_colour);
            painter.drawEllipse(QRectF(0, 0, 10, 10));
            break;
        case Kind::solid:
            painter.setPen(QPen(_colour, 3));
            painter.drawLine(QPointF(0, 5), QPointF(24, 5));
            break;
        case Kind::dashed:
            // The three dashes and two gaps fill the 24 exactly: 0 to 6.67, 8.67 to 15.33 and
            // 17.33 to 24.
            painter.setPen(QPen(_colour, 2));
            // Three equal segments with gaps of 2.
            for (int i = 0; i < 3; ++i)
                painter.drawLine(QPointF(i * (20.0 / 3 + 2), 5), QPointF(i * (20.0 / 3 + 2) + 20.0 / 3, 5));
            break;
        }
    }

private:
    Kind _kind;
    QColor _colour;
};

QWidget *legend(LegendMark::Kind kind, QColor colour, const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new LegendMark(kind, colour, box));
    auto *label = new AppText(text, TypeRole::labelSmall, box);
    label->setMuted(true);
    row->addWidget(label);
    return box;
}

// A card: the icon and title, the note, the legends, then the plot and its dates.
QVBoxLayout *chartCard(QWidget *host, const QString &icon, QColor iconColour, const QString &title, const QString &note,
                       QList<QWidget *> legends)
{
    // The returned column belongs to this body, so what the caller appends later lands inside the
    // card, below the legends. Call this once per host, since it also installs the host's layout.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *iconView = new AppIconView(icon, 20, body);
    iconView->setColor(iconColour);
    head->addWidget(iconView);
    head->addWidget(bold(title, TypeRole::titleSmall, body), 1);
    column->addLayout(head);
    auto *noteText = new AppText(note, TypeRole::bodySmall, body);
    noteText->setMuted(true);
    noteText->setWordWrap(true);
    column->addWidget(noteText);
    if (!legends.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        for (QWidget *item : legends) {
            // Legends are created without a parent, because the body doesn't exist yet at that
            // point; this gives them their owner.
            item->setParent(body);
            row->addWidget(item);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    auto *card = new AppCard(body, host);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    return column;
}

class ComparisonCanvas final : public GoalChartCanvas {
public:
    explicit ComparisonCanvas(QWidget *parent) : GoalChartCanvas(230, parent) {}
    QList<GoalProgressPoint> points;

protected:
    QList<QColor> colours() const override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        // draw picks these by position: actual line, expected line, grid, percent labels. A theme
        // colour used in draw but left out here wouldn't cause a redraw when it changes.
        return {scheme.primary, tertiaryOf(this), scheme.outlineVariant, mutedOf(this)};
    }
    void draw(QPainter &painter, double W, double H) override
    {
        const QList<QColor> c = colours();
        const double w = std::max(W - 44, 1.0);
        const double h = std::max(H - 22, 1.0);
        // Turns the ratio round, as y grows downwards. At the canvas height of 230, h is 208, so
        // 0% lies at 218, 25% at 166 and 100% at 10. Ratios outside 0 to 1 stick to the edge
        // lines.
        const auto yOf = [h](double ratio) { return 10 + (1 - std::clamp(ratio, 0.0, 1.0)) * h; };
        for (int percent = 0; percent <= 100; percent += 25) {
            const double y = yOf(percent / 100.0);
            painter.setPen(QPen(withAlpha(c[2], 0.45), 1));
            painter.drawLine(QPointF(36, y), QPointF(W - 8, y));
            painter.setPen(c[3]);
            drawLabel(painter, QRectF(0, y - 8, 34, 16), StringX::toPersianDigits(QString::number(percent)) + u"٪"_s,
                      Qt::AlignLeft | Qt::AlignVCenter, false);
        }
        if (points.isEmpty())
            return;
        const qsizetype n = points.size();
        // One point sits in the middle, since n - 1 would divide by zero. Four points on a canvas
        // 344 wide have w at 300 and fall at 36, 136, 236 and 336, the last on the grid's right
        // end.
        const auto xOf = [&](qsizetype i) { return n == 1 ? 36 + w / 2 : 36 + double(i) * w / double(n - 1); };
        QList<QPointF> actual;
        QList<QPointF> expected;
        for (qsizetype i = 0; i < n; ++i) {
            actual.append(QPointF(xOf(i), yOf(points[i].resultRatio)));
            expected.append(QPointF(xOf(i), yOf(points[i].plannedRatio)));
        }
        // The filled shape starts and ends on the 0% line, under the first and last points, so
        // closing it runs along the bottom of the plot. It is painted before the lines, which stay
        // on top.
        QPainterPath area(QPointF(actual.first().x(), 10 + h));
        for (const QPointF &p : actual)
            area.lineTo(p);
        area.lineTo(QPointF(actual.last().x(), 10 + h));
        area.closeSubpath();
        painter.fillPath(area, withAlpha(c[0], 0.10));
        QPainterPath line(actual.first());
        for (qsizetype i = 1; i < n; ++i)
            line.lineTo(actual[i]);
        painter.setPen(QPen(c[0], 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
        // The dash pattern starts afresh at each point. A single point has no segment, so its
        // expected value isn't drawn and only the dot for the actual one shows.
        if (n >= 2) {
            painter.setPen(QPen(c[1], 2, Qt::SolidLine, Qt::RoundCap));
            for (qsizetype i = 1; i < n; ++i) {
                for (const QLineF &dash : goal_charts::dashesBetween(expected[i - 1], expected[i]))
                    painter.drawLine(dash);
            }
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(c[0]);
        for (const QPointF &p : actual)
            painter.drawEllipse(p, 3.5, 3.5);
    }
};

class WeeklyCanvas final : public GoalChartCanvas {
public:
    explicit WeeklyCanvas(QWidget *parent) : GoalChartCanvas(210, parent) {}
    QList<GoalWeeklyPerformance> weeks;

protected:
    QList<QColor> colours() const override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        return {scheme.primary, scheme.secondary, scheme.outlineVariant};
    }
    void draw(QPainter &painter, double W, double H) override
    {
        if (weeks.isEmpty())
            return;
        const QList<QColor> c = colours();
        const double h = std::max(H - 16, 1.0);
        // One scale serves tasks and habits, so their bars can be compared. Starting at 1 avoids a
        // division by zero when all counts are zero.
        double m = 1;
        for (const GoalWeeklyPerformance &week : weeks)
            m = std::max({m, double(week.plannedTasks), double(week.completedTasks),
                          double(week.plannedHabitOccurrences), double(week.completedHabitOccurrences)});
        painter.setPen(QPen(withAlpha(c[2], 0.40), 1));
        for (double f : {0.0, 0.5, 1.0})
            painter.drawLine(QPointF(0, 10 + (1 - f) * h), QPointF(W, 10 + (1 - f) * h));
        const double slot = W / double(weeks.size());
        // Bars narrow with their slot but stop at 16 wide. Four weeks on 300 give slots of 75,
        // where 0.24 would be 18, so b is 16.
        const double b = std::min(0.24 * slot, 16.0);
        const double base = 10 + h;
        const auto bar = [&](double centre, int planned, int done, QColor colour) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colour, 0.18));
            // With h at 194 and m at 8, a plan of 8 is 194 high and 6 done are 145.5. Work done
            // beyond the plan rises above the pale bar and still fits, as m covers both counts.
            const double plannedHeight = planned * h / m;
            painter.drawRoundedRect(QRectF(centre - b / 2, base - plannedHeight, b, plannedHeight), b / 2, b / 2);
            painter.setBrush(colour);
            const double doneHeight = done * h / m;
            painter.drawRoundedRect(QRectF(centre - b / 2, base - doneHeight, b, doneHeight), b / 2, b / 2);
        };
        for (qsizetype i = 0; i < weeks.size(); ++i) {
            const double centre = (double(i) + 0.5) * slot;
            // Centres 1.3 bars apart leave a gap of 0.3 of a bar between tasks and habits: 4.8
            // when b is 16.
            bar(centre - 0.65 * b, weeks[i].plannedTasks, weeks[i].completedTasks, c[0]);
            bar(centre + 0.65 * b, weeks[i].plannedHabitOccurrences, weeks[i].completedHabitOccurrences, c[1]);
        }
    }
};

class VelocityCanvas final : public GoalChartCanvas {
public:
    explicit VelocityCanvas(QWidget *parent) : GoalChartCanvas(190, parent) {}
    QList<GoalVelocityPoint> points;

protected:
    QList<QColor> colours() const override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        return {tertiaryOf(this), scheme.outlineVariant, mutedOf(this)};
    }
    void draw(QPainter &painter, double W, double H) override
    {
        if (points.isEmpty())
            return;
        const QList<QColor> c = colours();
        // The 18 above the plot leaves room for the label of a full-height bar: 14 for the text
        // and 3 between them.
        const double h = std::max(H - 22, 1.0);
        const double scale = goal_charts::velocityScale(points);
        painter.setPen(QPen(withAlpha(c[1], 0.40), 1));
        for (double f : {0.0, 0.5, 1.0})
            painter.drawLine(QPointF(0, 18 + (1 - f) * h), QPointF(W, 18 + (1 - f) * h));
        const double slot = W / double(points.size());
        const double d = std::min(0.46 * slot, 30.0);
        const double base = 18 + h;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double centre = (double(i) + 0.5) * slot;
            // A loss gets no bar, but its label still prints the negative number. At the canvas
            // height of 190, h is 168, so a gain of 0.2 on a scale of 0.25 is 134.4 high.
            const double height = h * std::max(points[i].progressDelta, 0.0) / scale;
            const double top = base - height;
            painter.setPen(Qt::NoPen);
            painter.setBrush(c[0]);
            painter.drawRoundedRect(QRectF(centre - d / 2, top, d, height), d / 2, d / 2);
            painter.setPen(c[2]);
            const double labelHeight = 14;
            drawLabel(painter, QRectF(centre - slot / 2, std::max(top - labelHeight - 3, 0.0), slot, labelHeight),
                      StringX::toPersianDigits(QString::number(std::lround(points[i].progressDelta * 100))) + u"٪"_s,
                      Qt::AlignCenter, true);
        }
    }
};

} // namespace

GoalChartCanvas::GoalChartCanvas(int height, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-chart-canvas"_s);
    setFixedHeight(height);
    setLayoutDirection(Qt::LeftToRight);
}

// Needed after changing a subclass's list, because paintEvent can't notice that by itself. Several
// calls before the next paint lead to one redraw, as update only schedules it.
void GoalChartCanvas::invalidate()
{
    _dirty = true;
    update();
}

void GoalChartCanvas::paintEvent(QPaintEvent *)
{
    // Asking for the colours at each paint is how a theme change is noticed: they are compared
    // with those of the last drawing.
    const QList<QColor> now = colours();
    const qreal ratio = devicePixelRatioF();
    // A resize or a move to a screen with another pixel ratio changes the wanted pixmap size, so
    // that redraws as well. Otherwise the stored picture is just copied.
    if (_dirty || now != _colours || _picture.size() != size() * ratio) {
        _colours = now;
        _dirty = false;
        _picture = QPixmap(size() * ratio);
        // Set before the painter opens, so that draw works in widget units: a canvas of 300 by 210
        // at a ratio of 2 has a pixmap of 600 by 420, still addressed as 300 by 210.
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter painter(&_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, width(), height());
        ++_paints;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, _picture);
}

GoalProgressComparisonChart::GoalProgressComparisonChart(QList<GoalProgressPoint> points, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"goal-comparison-chart"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QVBoxLayout *column = chartCard(
        this, u"insights_rounded"_s, scheme.primary, u"پیشرفت واقعی در برابر برنامه"_s,
        u"خط واقعی در روز بدون فعالیت به صفر برنمی‌گردد؛ مقدار تجمعی ثابت می‌ماند."_s,
        {legend(LegendMark::Kind::solid, scheme.primary, u"پیشرفت واقعی"_s, nullptr),
         legend(LegendMark::Kind::dashed, tertiaryOf(this), u"پیشرفت مورد انتظار"_s, nullptr)});
    _empty =
        new AppText(u"هنوز داده‌ای برای نمودار وجود ندارد."_s, TypeRole::bodyMedium);
    static_cast<AppText *>(_empty)->setMuted(true);
    static_cast<AppText *>(_empty)->setAlignment(Qt::AlignCenter);
    column->addWidget(_empty);
    _canvas = new ComparisonCanvas(nullptr);
    column->addWidget(_canvas);
    // A lasting holder: render swaps the row inside it, so its place in the column and the pointer
    // given out by dateRow stay the same.
    _dates = new QWidget;
    new QVBoxLayout(_dates);
    _dates->layout()->setContentsMargins(0, 0, 0, 0);
    _dates->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(_dates);
    // Comes last, because it uses the canvas, the placeholder and the holder made above.
    setPoints(std::move(points));
}

void GoalProgressComparisonChart::setPoints(QList<GoalProgressPoint> points)
{
    _points = std::move(points);
    static_cast<ComparisonCanvas *>(_canvas)->points = _points;
    _canvas->invalidate();
    render();
}

// One point gives one label, two give both ends, and from three on a middle one is added. Seven
// points use indexes 0, 3 and 6, so no point is named twice.
QStringList GoalProgressComparisonChart::dateLabels() const
{
    QStringList labels;
    const qsizetype n = _points.size();
    if (n == 0)
        return labels;
    labels << dateText(_points.first().date);
    if (n >= 3)
        labels << dateText(_points[n / 2].date);
    if (n >= 2)
        labels << dateText(_points.last().date);
    return labels;
}

void GoalProgressComparisonChart::render()
{
    const bool empty = _points.isEmpty();
    _empty->setVisible(empty);
    _canvas->setVisible(!empty);
    // A layout item doesn't own its widget, so both are deleted. takeAt returns null once the
    // layout is empty, which ends the loop.
    while (QLayoutItem *item = _dates->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _dates->setVisible(!empty);
    if (!empty)
        _dates->layout()->addWidget(datesRow(dateLabels(), false, _dates));
}

GoalWeeklyPerformanceChart::GoalWeeklyPerformanceChart(QList<GoalWeeklyPerformance> weeks, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"goal-weekly-chart"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QVBoxLayout *column = chartCard(
        this, u"checklist_rounded"_s, scheme.secondary, u"عملکرد هفتگی"_s,
        u"ارتفاع روشن تعداد برنامه‌ریزی‌شده و ارتفاع پررنگ تعداد انجام‌شده را نشان می‌دهد."_s,
        {legend(LegendMark::Kind::dot, scheme.primary, u"کارها"_s, nullptr),
         legend(LegendMark::Kind::dot, scheme.secondary, u"عادت‌ها"_s, nullptr)});
    auto *canvas = new WeeklyCanvas(nullptr);
    // Set directly, with no invalidate: a new canvas starts dirty, so its first paint draws this
    // list.
    canvas->weeks = weeks;
    _canvas = canvas;
    column->addWidget(_canvas);
    QStringList labels;
    for (const GoalWeeklyPerformance &week : weeks)
        labels << dateText(week.weekStart);
    // Labels and canvas come from the same list in the same order, so date slot i lies under bar
    // slot i.
    _dates = datesRow(labels, true, nullptr);
    column->addWidget(_dates);
}

GoalVelocityChart::GoalVelocityChart(QList<GoalVelocityPoint> points, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-velocity-chart"_s);
    // The empty legend list makes chartCard leave out the legend row.
    QVBoxLayout *column = chartCard(this, u"bolt_rounded"_s, tertiaryOf(this), u"سرعت پیشرفت"_s,
                                    u"افزایش پیشرفت نتیجه در هر هفته، برحسب واحد درصد."_s, {});
    auto *canvas = new VelocityCanvas(nullptr);
    canvas->points = points;
    _canvas = canvas;
    column->addWidget(_canvas);
    QStringList labels;
    for (const GoalVelocityPoint &point : points)
        labels << dateText(point.weekStart);
    _dates = datesRow(labels, true, nullptr);
    column->addWidget(_dates);
}

} // namespace vevuvi
