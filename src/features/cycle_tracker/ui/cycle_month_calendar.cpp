/*
 * Turns projected cycle days into a month grid of painted day tiles, plus a legend for their
 * colours and marks. CycleMonthCalendar works out the month, matches the given days to its dates
 * and builds one tile per date; the tile settles its appearance in look(), and paintEvent() draws
 * that result. The wording of a day's states comes from one helper with a tile form and a card
 * form, so both list the states in the same order. Tiles have no setters for their day or
 * selection, so a new selection or new data needs a new calendar. A click travels back through one
 * callback shared by the tiles.
 */
#include "features/cycle_tracker/ui/cycle_month_calendar.h"

#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/presentation/cycle_calendar_month.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The opacity replaces the colour's own alpha instead of multiplying it. The colour comes in by
// value, so the caller's palette entry stays as it was.
QColor alpha(QColor color, double opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// Either column of the phrase table, in its order.
QStringList phrasesOf(const CycleCalendarDay &day, bool card)
{
    // Both public phrase functions run through here and differ in the card flag alone, so a state
    // added here reaches the spoken label and the chips in the same position. A day without states
    // gives an empty list.
    QStringList out;
    if (day.isObservedPeriod) {
        // Bleeding recorded under a hormonal regimen is worded as bleeding in the pill plan, not
        // as a period.
        out << (day.observedBleedingContext == CycleBleedingContext::hormonalRegimen
                    ? u"خونریزی ثبت‌شده در برنامه قرص"_s
                    : u"پریود ثبت‌شده"_s);
    }
    // Not an else: a day that is both observed and predicted gets both phrases, while the tile's
    // fill shows the observed state alone.
    if (day.isPredictedPeriod)
        out << u"پریود تخمینی"_s;
    switch (day.fertilityLikelihood) {
    case CycleFertilityLikelihood::peakEstimate:
        out << u"بیشترین احتمال تخمینی بارداری"_s;
        break;
    case CycleFertilityLikelihood::higher:
        out << u"احتمال بیشتر بارداری"_s;
        break;
    case CycleFertilityLikelihood::lower:
        out << (card ? u"احتمال کمتر بارداری (صفر نیست)"_s : u"احتمال کمتر بارداری، نه صفر"_s);
        break;
    // An unknown likelihood adds no phrase, so the label stays silent instead of suggesting a low
    // chance.
    case CycleFertilityLikelihood::unknown:
        break;
    }
    if (day.isEstimatedOvulation)
        out << (card ? u"در بازه احتمالی تخمک‌گذاری"_s
                     : u"بازه احتمالی تخمک‌گذاری"_s);
    // A day carries one observed signal, so at most one of these two phrases is added; other
    // values add none.
    if (day.observedFertilitySignal == CycleObservedFertilitySignal::positiveLh)
        out << (card ? u"تست تخمک‌گذاری مثبت ثبت شده"_s
                     : u"تست تخمک‌گذاری مثبت"_s);
    else if (day.observedFertilitySignal == CycleObservedFertilitySignal::fertileMucus)
        out << (card ? u"ترشحات مرتبط با روز‌های بارورتر ثبت شده"_s
                     : u"نشانه ترشحات بارورتر"_s);
    // The three pill states exclude each other. A day in none of them gets no pill phrase.
    if (day.pillTimelineState == CyclePillTimelineState::activeHormone)
        out << u"روز مصرف قرص فعال"_s;
    else if (day.pillTimelineState == CyclePillTimelineState::placebo)
        out << (card ? u"روز قرص غیرفعال / پلاسبو"_s : u"روز قرص غیرفعال"_s);
    else if (day.pillTimelineState == CyclePillTimelineState::hormoneFree)
        out << u"فاصله بین بسته‌ها"_s;
    if (day.hasLog)
        out << (card ? u"ثبت روزانه دارد"_s : u"دارای ثبت روزانه"_s);
    return out;
}

// A small painted glyph of the legend.
class LegendGlyph final : public QWidget {
public:
    // The icon name matters for Kind::icon alone; the other kinds are drawn from the colour.
    enum class Kind { disc, ring, dash, rule, diamond, icon };
    LegendGlyph(Kind kind, QColor color, QString icon = {}) : _kind(kind), _color(color), _icon(std::move(icon))
    {
        // The coordinates in paintEvent are written for this 16 by 16 box, so a change of size
        // means changing them too.
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        switch (_kind) {
        case Kind::disc:
            p.setPen(Qt::NoPen);
            p.setBrush(_color);
            p.drawEllipse(r);
            break;
        case Kind::ring:
            p.setPen(QPen(_color, 1.6));
            p.setBrush(Qt::NoBrush);
            // Half of the 1.6 pen is taken off each side, so the stroke's outer edge lands on r
            // and the ring is as large as the disc.
            p.drawEllipse(r.adjusted(0.8, 0.8, -0.8, -0.8));
            break;
        case Kind::dash:
            p.setPen(Qt::NoPen);
            p.setBrush(_color);
            // Spans x 4 to 12 and y 7 to 9, which centres the dash on (8, 8). The rule below is
            // centred on the same point but longer and thicker, 12 by 4.
            p.drawRoundedRect(QRectF(4, 7, 8, 2), 1, 1);
            break;
        case Kind::rule:
            p.setPen(Qt::NoPen);
            p.setBrush(_color);
            p.drawRoundedRect(QRectF(2, 6, 12, 4), 2, 2);
            break;
        case Kind::diamond: {
            // The origin moves to the centre before the rotation; otherwise the square would swing
            // around the widget's corner. Nothing is drawn afterwards, so the transform needs no
            // restore.
            p.translate(8, 8);
            p.rotate(45);
            p.setPen(QPen(_color, 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(-4, -4, 8, 8), 1.5, 1.5);
            break;
        }
        case Kind::icon:
            AppIcons::paint(p, QRectF(rect()), _icon, _color);
            break;
        }
    }

private:
    Kind _kind;
    QColor _color;
    QString _icon;
};

} // namespace

QStringList cycleDayTilePhrases(const CycleCalendarDay &day)
{
    return phrasesOf(day, false);
}

QStringList cycleSelectedDayPhrases(const CycleCalendarDay &day)
{
    return phrasesOf(day, true);
}

QString cycleDayTileLabel(int dayNumber, const CycleCalendarDay &day)
{
    // The number comes first, then the states. With no states, day 5 reads just "روز ۵", without a
    // trailing comma.
    QStringList parts{u"روز "_s + StringX::persianNumber(dayNumber)};
    parts << cycleDayTilePhrases(day);
    return parts.join(u"، "_s);
}

CycleCalendarDayTile::CycleCalendarDayTile(int dayNumber, bool selected, bool today, CycleCalendarDay day,
                                           QWidget *parent)
    : QAbstractButton(parent), _number(dayNumber), _selected(selected), _today(today), _day(std::move(day))
{
    // The name carries the day number, so it is unique within one month but repeats between
    // months.
    setObjectName(u"cycle-day-%1"_s.arg(dayNumber));
    // The button holds no checked state: the selection is the fixed _selected value, and a click
    // merely reports the day.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Reads _day, not the parameter, which has already been moved from by the time the body runs.
    setAccessibleName(cycleDayTileLabel(dayNumber, _day));
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QList<qreal> CycleCalendarDayTile::dashPattern()
{
    // QPen measures dashes in pen widths, so the pixel lengths are divided by the width: 4.5 / 1.4
    // is about 3.21 and 3 / 1.4 about 2.14, which draw as 4.5 px dashes and 3 px gaps.
    return {4.5 / dashWidth, 3 / dashWidth};
}

int CycleCalendarDayTile::heightForWidth(int width) const
{
    // Width divided by the ratio gives a tile taller than wide: 48 / 0.78 is 61.5, rounded to 62,
    // and the minimum width of 30 gives 38.
    return int(std::lround(width / widthToHeight));
}

QSize CycleCalendarDayTile::sizeHint() const
{
    return {48, heightForWidth(48)};
}

QSize CycleCalendarDayTile::minimumSizeHint() const
{
    return {30, heightForWidth(30)};
}

CycleCalendarDayTile::Look CycleCalendarDayTile::look() const
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QColor softRed = DideroZeduPalette::of(this).danger;
    Look out;
    // Observed beats predicted, and both beat the selection. A selected predicted day that isn't
    // today therefore keeps the period fill and shows its selection through the border and the
    // bold number.
    if (_day.isObservedPeriod)
        out.fill = alpha(softRed, 0.22);
    else if (_day.isPredictedPeriod)
        out.fill = alpha(softRed, 0.08);
    else if (_selected)
        out.fill = alpha(scheme.primaryContainer.value_or(scheme.primary.lighter(170)), 0.62);
    // Today wins over the other borders: an observed period day that is also today keeps its red
    // fill but gets the primary border at 1.35. The other cases keep the default width of 1.
    if (_today) {
        out.border = alpha(scheme.primary, 0.75);
        out.borderWidth = 1.35;
    } else if (_day.isObservedPeriod) {
        out.border = alpha(softRed, 0.48);
    } else if (_selected) {
        out.border = alpha(scheme.primary, 0.28);
    } else {
        out.border = alpha(scheme.outlineVariant, 0.18);
    }
    // Independent of the fill, so a day both observed and predicted has the stronger fill and the
    // dashed outline together.
    out.dashed = _day.isPredictedPeriod;
    out.boldNumber = _selected || _today || _day.isObservedPeriod;
    // These names are matched again in paintEvent, once for the width and once for the drawing. A
    // name added here alone would take up space in the row without being painted. The order of
    // insertion is the order on screen.
    switch (_day.fertilityLikelihood) {
    case CycleFertilityLikelihood::lower:
        out.marks << u"lower"_s;
        break;
    case CycleFertilityLikelihood::higher:
        out.marks << u"higher"_s;
        break;
    case CycleFertilityLikelihood::peakEstimate:
        out.marks << u"peak"_s;
        break;
    case CycleFertilityLikelihood::unknown:
        break;
    }
    if (_day.isEstimatedOvulation)
        out.marks << u"ovulation"_s;
    // Active and placebo days share one mark; the phrases are what tells them apart.
    if (_day.pillTimelineState == CyclePillTimelineState::activeHormone
        || _day.pillTimelineState == CyclePillTimelineState::placebo)
        out.marks << u"medication"_s;
    else if (_day.pillTimelineState == CyclePillTimelineState::hormoneFree)
        out.marks << u"pause"_s;
    if (_day.hasLog)
        out.marks << u"log"_s;
    return out;
}

void CycleCalendarDayTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &scheme = theme.colorScheme;
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    const Look look = this->look();
    // The grid has no spacing, so this 2 px inset on each side is what leaves 4 px between
    // neighbouring tiles.
    const QRectF tile = QRectF(rect()).adjusted(2, 2, -2, -2);

    // Moved in by half the border's width, since a pen is centred on its path; the whole stroke
    // then stays inside the tile.
    QPainterPath shape;
    shape.addRoundedRect(
        tile.adjusted(look.borderWidth / 2, look.borderWidth / 2, -look.borderWidth / 2, -look.borderWidth / 2), 16,
        16);
    if (look.fill)
        p.fillPath(shape, *look.fill);
    // Hover and keyboard focus share one overlay. It goes over the state's fill but under the
    // border, which stays visible.
    if (underMouse() || hasFocus())
        p.fillPath(shape, theme.hoverColor);
    p.setPen(QPen(look.border, look.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    if (look.dashed) {
        QPen dash(alpha(palette.danger, 0.68), dashWidth);
        dash.setDashPattern(dashPattern());
        // Qt's default square cap would lengthen each dash by half a pen width at both ends,
        // turning 4.5 px dashes with 3 px gaps into 5.9 and 1.6.
        dash.setCapStyle(Qt::FlatCap);
        p.setPen(dash);
        QPainterPath outline;
        outline.addRoundedRect(tile.adjusted(dashInset, dashInset, -dashInset, -dashInset), dashRadius, dashRadius);
        p.drawPath(outline);
    }

    QFont font = AppTextStyles::role(this, TypeRole::titleSmall).toFont();
    font.setWeight(look.boldNumber ? QFont::Bold : QFont::DemiBold);
    p.setFont(font);
    p.setPen(scheme.onSurface);
    const QFontMetricsF metrics(font);
    const double markRow = 12;
    // Room for the mark row is reserved even when there are no marks, so a number doesn't move
    // down on days that have none.
    const double block = metrics.height() + 2 + markRow;
    const double top = tile.top() + (tile.height() - block) / 2;
    p.drawText(QRectF(tile.left(), top, tile.width(), metrics.height()), Qt::AlignCenter,
               StringX::persianNumber(_number));

    // The marks, centred in one row under the number.
    struct Mark {
        QString kind;
        double width;
    };
    QList<Mark> marks;
    for (const QString &kind : look.marks) {
        // Each width must agree with the shape drawn below, or the row goes off centre and marks
        // overlap. The 9 for "ovulation" fits a 6 px square standing on its corner, with a
        // diagonal of about 8.5; the final 9 serves both pill icons.
        const double w = kind == u"lower"_s       ? 8
                         : kind == u"higher"_s    ? 10
                         : kind == u"peak"_s      ? 12
                         : kind == u"ovulation"_s ? 9
                         : kind == u"log"_s       ? 5
                                                  : 9;
        marks.push_back({kind, w});
    }
    const double gap = 3;
    double total = 0;
    for (const Mark &m : marks)
        total += m.width;
    // Gaps lie between marks, so there is one fewer than marks; the max keeps an empty row from
    // getting a width of -3. "higher" with "log" gives 10 + 5 + 3 = 18, so the row starts 9 px
    // left of the centre. The fullest row, "peak", "ovulation", "medication" and "log", takes 35 +
    // 9 = 44, the inner width of a 48 px tile.
    total += gap * std::max<qsizetype>(0, marks.size() - 1);
    // Time and order run left to right here: the painter is not mirrored.
    double x = tile.center().x() - total / 2;
    const double cy = top + metrics.height() + 2 + markRow / 2;
    for (const Mark &m : marks) {
        // Clears the number's text pen, which would otherwise outline the filled marks.
        p.setPen(Qt::NoPen);
        if (m.kind == u"lower"_s) {
            p.setBrush(alpha(scheme.outline, 0.38));
            p.drawRoundedRect(QRectF(x, cy - 1, 8, 2), 1, 1);
        } else if (m.kind == u"higher"_s) {
            p.setBrush(alpha(palette.primary, 0.82));
            p.drawRoundedRect(QRectF(x, cy - 2, 10, 4), 2, 2);
        } else if (m.kind == u"peak"_s) {
            p.setBrush(alpha(palette.tertiary, 0.86));
            p.drawRoundedRect(QRectF(x, cy - 2.5, 12, 5), 2.5, 2.5);
        } else if (m.kind == u"ovulation"_s) {
            // The rotation has to be undone before the next mark, whose x and cy are in the tile's
            // own coordinates.
            p.save();
            p.translate(x + m.width / 2, cy);
            p.rotate(45);
            p.setBrush(alpha(palette.tertiary, 0.72));
            p.setPen(QPen(alpha(palette.tertiary, 0.92), 0.8));
            p.drawRoundedRect(QRectF(-3, -3, 6, 6), 1.5, 1.5);
            p.restore();
        } else if (m.kind == u"medication"_s || m.kind == u"pause"_s) {
            AppIcons::paint(p, QRectF(x, cy - 4.5, 9, 9),
                            m.kind == u"pause"_s ? u"pause_rounded"_s : u"medication_rounded"_s, scheme.secondary);
        } else if (m.kind == u"log"_s) {
            p.setBrush(scheme.primary);
            p.drawEllipse(QRectF(x, cy - 2.5, 5, 5));
        }
        x += m.width + gap;
    }
}

// Indexed by grid column in the constructor, so it needs seven entries, Saturday first.
const QStringList CycleMonthCalendar::weekdayInitials = {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};

CycleMonthCalendar::CycleMonthCalendar(const DateTime &anchor, CycleCalendarSystem calendarSystem,
                                       const DateTime &selectedDate, const DateTime &today,
                                       const QList<CycleCalendarDay> &days,
                                       std::function<void(const DateTime &)> onDaySelected, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"CycleMonthCalendar"_s);
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(0);
    // Column 0 is Saturday; the layout direction puts it at the right under right-to-left.
    for (int column = 0; column < 7; ++column) {
        auto *initial = new AppText(weekdayInitials[column], TypeRole::labelMedium);
        initial->setMuted(true);
        initial->setAlignment(Qt::AlignHCenter);
        _grid->addWidget(initial, 0, column);
        _grid->setColumnStretch(column, 1);
    }
    const DateTime first = cycleMonthBounds(anchor, calendarSystem).first;
    // The number of empty cells before day 1; it shifts the tiles below and is kept for
    // leadingBlanks().
    _blanks = cycleMonthLeadingBlanks(first);
    const int length = cycleMonthLength(first, calendarSystem);
    // The click handlers share one copy of the callback through this pointer, which lives as long
    // as a handler holds it.
    const auto shared = std::make_shared<std::function<void(const DateTime &)>>(std::move(onDaySelected));
    qsizetype next = 0;
    for (int i = 0; i < length; ++i) {
        // Counts on in the day field of the first date. If the month starts on the 21st of the
        // DateTime's own month, i = 15 asks for day 36, so this relies on DateTime::local carrying
        // over into the next month.
        const DateTime date = DateTime::local(first.year(), first.month(), first.day() + i);
        std::optional<CycleCalendarDay> found;
        // Days come in date order: look forward from the last match.
        for (qsizetype k = next; k < days.size(); ++k) {
            if (isSameCycleDay(days[k].date, date)) {
                found = days[k];
                next = k + 1;
                break;
            }
        }
        // Covers a list that is out of order. Entries from next on were just searched, so the
        // earlier ones are enough: with days 3, 1, 2, the search for 1 moves next past the entry
        // for 3, and this loop finds it again. With duplicates in an ordered list, the first entry
        // wins.
        if (!found) {
            for (qsizetype k = 0; k < next && !found; ++k) {
                if (isSameCycleDay(days[k].date, date))
                    found = days[k];
            }
        }
        // A date without data still gets a tile, with default states, and can be clicked like the
        // others.
        CycleCalendarDay day = found.value_or(CycleCalendarDay{.date = date});
        auto *tile = new CycleCalendarDayTile(cycleDayOfMonth(date, calendarSystem), isSameCycleDay(date, selectedDate),
                                              isSameCycleDay(date, today), std::move(day));
        // An empty callback is allowed: it is tested at the click, which then does nothing.
        connect(tile, &QAbstractButton::clicked, this, [shared, date] {
            if (*shared)
                (*shared)(date);
        });
        // Cells count from the first column of the first week, and row 0 holds the initials. With
        // 3 blanks, i = 5 is cell 8, so row 2, column 1.
        const int cell = _blanks + i;
        _grid->addWidget(tile, 1 + cell / 7, cell % 7);
        // Blanks are not stored, so index i in _tiles is the month's day i + 1.
        _tiles.push_back(tile);
    }
}

CycleCalendarLegend::CycleCalendarLegend(bool predictionsShown, bool fertilityShown, bool hasPillPlan, QWidget *parent)
    : AppCard(nullptr, parent)
{
    setObjectName(u"CycleCalendarLegend"_s);
    setVariant(AppCardVariant::glass);
    setPadding(12);
    setRadius(14);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    auto *row = new WrappingRow(12);
    row->setPackedAtStart(true);
    // Builds one entry and records its text, so labels() lists what is shown in the same order.
    const auto add = [this, row](LegendGlyph *glyph, const QString &label) {
        auto *item = new QWidget;
        auto *line = new QHBoxLayout(item);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(glyph);
        auto *text = new AppText(label, TypeRole::labelMedium);
        AppTextStyle style = AppTextStyles::role(this, TypeRole::labelMedium);
        style.weight = 700;
        text->setTextStyle(style);
        line->addWidget(text);
        row->addWidget(item);
        _labels << label;
    };
    // This entry and the daily log one at the end don't depend on the flags, so the legend is not
    // empty even with all three off.
    add(new LegendGlyph(LegendGlyph::Kind::disc, palette.danger), u"پریود ثبت‌شده"_s);
    if (predictionsShown)
        add(new LegendGlyph(LegendGlyph::Kind::ring, alpha(palette.danger, 0.68)), u"پریود تخمینی"_s);
    // The fertility entries need both flags: with predictions hidden, fertilityShown has no
    // effect.
    if (predictionsShown && fertilityShown) {
        add(new LegendGlyph(LegendGlyph::Kind::dash, scheme.outline), u"احتمال کمتر بارداری"_s);
        add(new LegendGlyph(LegendGlyph::Kind::rule, palette.primary), u"احتمال بیشتر بارداری"_s);
        add(new LegendGlyph(LegendGlyph::Kind::diamond, palette.tertiary),
            u"بازه احتمالی تخمک‌گذاری"_s);
    }
    if (hasPillPlan)
        add(new LegendGlyph(LegendGlyph::Kind::icon, scheme.secondary, u"medication_rounded"_s), u"برنامه قرص"_s);
    add(new LegendGlyph(LegendGlyph::Kind::disc, scheme.primary), u"دارای ثبت روزانه"_s);
    // The row goes into the card once it is filled, since the card was constructed without a
    // child.
    setChild(row);
}

} // namespace vevuvi
