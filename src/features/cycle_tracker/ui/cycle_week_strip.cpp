/*
 * Shows a week of days around one selected date and reports taps on them. setInputs passes its
 * inputs through daysOf, which reduces them to one CycleWeekDayInfo per day, and then replaces all
 * tiles, so a tile's data stays fixed for its whole life. While painting, a tile asks
 * cycleWeekMarkersOf which markers to draw, which keeps the choice of markers apart from their
 * shapes and colours. A tap only reaches the callback; the selection moves when setInputs is
 * called again with the new date.
 */
#include "features/cycle_tracker/ui/cycle_week_strip.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/domain/cycle_day.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool sameDay(const DateTime &a, const DateTime &b)
{
    return calendarDaysBetween(a, b) == 0;
}

// Turns any exception from the formatter into an empty string. The tile constructor calls this
// while building its labels, so a day that cannot be formatted gives blank text instead of an
// exception out of setInputs.
QString safeFormat(const DateTime &day, DateCalendarSystem calendar, AppDateFormatStyle style)
{
    try {
        return DateFormatter::format(day, calendar, style);
    } catch (...) {
        return {};
    }
}

// True when the day lies in the predicted window, both ends included. With a window from the 10th
// to the 14th, the 14th gives 4 and 0 and passes, while the 15th gives 5 and -1 and fails. Hidden
// predictions, no prediction or a missing end all give false.
bool isPredictedPeriod(const DateTime &day, const CycleWeekStrip::Inputs &in)
{
    if (!in.showPredictions || !in.prediction)
        return false;
    const auto &start = in.prediction->nextPeriodWindowStart();
    const auto &end = in.prediction->nextPeriodWindowEnd();
    if (!start || !end)
        return false;
    return calendarDaysBetween(*start, day) >= 0 && calendarDaysBetween(day, *end) >= 0;
}

constexpr int markerRowHeight = 7;

// One day: the short weekday, the day of the month and its markers.
class WeekDayTile final : public QWidget {
public:
    WeekDayTile(CycleWeekDayInfo info, DateCalendarSystem calendar, std::function<void(const DateTime &)> onTap)
        : _info(std::move(info)), _onTap(std::move(onTap))
    {
        setObjectName(u"cycle-week-day"_s);
        setMinimumHeight(72);
        auto *column = new QVBoxLayout(this);
        // The bottom margin keeps the text clear of the painted markers: 6 below the row, 7 for
        // the row and 4 above it, 17 in all. paintEvent places the row with the same 6.
        column->setContentsMargins(2, 8, 2, 6 + markerRowHeight + 4);
        column->setSpacing(2);
        _weekday = new AppText(cycleWeekdayShort(_info.day, calendar), TypeRole::labelSmall);
        _weekday->setAlignment(Qt::AlignHCenter);
        _number = new AppText(cycleDayOfMonth(_info.day, calendar), TypeRole::titleMedium);
        _number->setAlignment(Qt::AlignHCenter);
        column->addWidget(_weekday);
        column->addWidget(_number);
        const AppColorScheme &scheme = schemeOf(this);
        if (_info.selected) {
            _weekday->setColor(scheme.onPrimaryContainer);
            _number->setColor(scheme.onPrimaryContainer);
        } else {
            _weekday->setMuted(true);
        }
        if (!_info.future)
            setCursor(Qt::PointingHandCursor);
        // The markers are only painted, so their meaning is added to the accessible name in words.
        // Unknown fertility adds nothing, which keeps it apart from the lower estimate.
        QString label = safeFormat(_info.day, calendar, AppDateFormatStyle::weekdayLong);
        if (_info.hasRecord)
            label += u"، دارای ثبت"_s;
        if (_info.predictedPeriod)
            label += u"، پریود تخمینی"_s;
        switch (_info.fertility) {
        case CycleFertilityLikelihood::peakEstimate:
            label += u"، بیشترین احتمال تخمینی بارداری"_s;
            break;
        case CycleFertilityLikelihood::higher:
            label += u"، احتمال بیشتر بارداری"_s;
            break;
        case CycleFertilityLikelihood::lower:
            label += u"، احتمال کمتر بارداری، نه صفر"_s;
            break;
        case CycleFertilityLikelihood::unknown:
            break;
        }
        setAccessibleName(label);
    }

    const CycleWeekDayInfo &info() const noexcept { return _info; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (_info.future)
            painter.setOpacity(0.38);
        const AppColorScheme &scheme = schemeOf(this);
        const DideroZeduPalette calm = DideroZeduPalette::of(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill;
        QColor border;
        if (_info.selected) {
            fill = withOpacity(primaryContainerColor(this), 0.72);
            border = withOpacity(scheme.primary, 0.24);
        } else {
            fill = _info.today ? withOpacity(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.70)
                               : withOpacity(scheme.surface, 0.32);
            border = withOpacity(scheme.outlineVariant, 0.28);
        }
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);

        // The marker row, centred under the number.
        const std::vector<CycleWeekMarker> markers = cycleWeekMarkersOf(_info);
        // These widths must match the shapes drawn below, since their sum centres the row and each
        // one moves x.
        auto widthOf = [](CycleWeekMarker marker) {
            switch (marker) {
            case CycleWeekMarker::periodBar:
            case CycleWeekMarker::lowerDash:
                return 7.0;
            case CycleWeekMarker::gap:
                return 2.0;
            default:
                return 5.0;
            }
        };
        double total = 0;
        for (CycleWeekMarker marker : markers)
            total += widthOf(marker);
        const double midY = height() - 6 - markerRowHeight / 2.0;
        // The row reads right to left, as the page does.
        double x = (width() + total) / 2;
        painter.setPen(Qt::NoPen);
        // x starts at the right edge of the row and drops by each width before drawing. In a tile
        // 48 wide, a bar, a peak dot and a record dot with two gaps total 21, so x starts at 34.5
        // and ends at 13.5, centred on 24.
        for (CycleWeekMarker marker : markers) {
            const double w = widthOf(marker);
            x -= w;
            switch (marker) {
            case CycleWeekMarker::periodBar:
                painter.setBrush(withOpacity(calm.danger, 0.78));
                painter.drawRoundedRect(QRectF(x, midY - 1.5, w, 3), 1.5, 1.5);
                break;
            case CycleWeekMarker::lowerDash:
                painter.setBrush(withOpacity(scheme.outline, 0.38));
                painter.drawRoundedRect(QRectF(x, midY - 1, w, 2), 1, 1);
                break;
            case CycleWeekMarker::peakDot:
                painter.setBrush(calm.tertiary);
                painter.drawEllipse(QRectF(x, midY - 2.5, 5, 5));
                break;
            case CycleWeekMarker::fertilityDot:
                painter.setBrush(calm.primary);
                painter.drawEllipse(QRectF(x, midY - 2.5, 5, 5));
                break;
            case CycleWeekMarker::recordDot:
                painter.setBrush(scheme.primary);
                painter.drawEllipse(QRectF(x, midY - 2.5, 5, 5));
                break;
            case CycleWeekMarker::gap:
                break;
            }
        }
    }

    // A release outside the tile cancels the tap, and future days are refused here, not only
    // dimmed. The callback may lead to setInputs, which drops this tile, so nothing here touches
    // members after the call.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !_info.future
            && _onTap)
            _onTap(_info.day);
    }

private:
    CycleWeekDayInfo _info;
    std::function<void(const DateTime &)> _onTap;
    AppText *_weekday;
    AppText *_number;
};

} // namespace

// Puts a gap before each marker but the first, so there is none at either end of the row. A
// predicted period with a peak estimate and a record gives periodBar, gap, peakDot, gap,
// recordDot; a day with nothing gives an empty list.
std::vector<CycleWeekMarker> cycleWeekMarkersOf(const CycleWeekDayInfo &day)
{
    std::vector<CycleWeekMarker> out;
    auto add = [&out](CycleWeekMarker marker) {
        if (!out.empty())
            out.push_back(CycleWeekMarker::gap);
        out.push_back(marker);
    };
    if (day.predictedPeriod)
        add(CycleWeekMarker::periodBar);
    switch (day.fertility) {
    case CycleFertilityLikelihood::peakEstimate:
        add(CycleWeekMarker::peakDot);
        break;
    case CycleFertilityLikelihood::higher:
        add(CycleWeekMarker::fertilityDot);
        break;
    case CycleFertilityLikelihood::lower:
        add(CycleWeekMarker::lowerDash);
        break;
    case CycleFertilityLikelihood::unknown:
        break;
    }
    if (day.hasRecord)
        add(CycleWeekMarker::recordDot);
    return out;
}

// Cuts the long form at the Persian comma, if there is one, and keeps at most two characters of
// the trimmed name. An empty format result stays empty.
QString cycleWeekdayShort(const DateTime &day, DateCalendarSystem calendar)
{
    QString name = safeFormat(day, calendar, AppDateFormatStyle::weekdayLong);
    const qsizetype comma = name.indexOf(u'،');
    if (comma >= 0)
        name = name.left(comma);
    name = name.trimmed();
    return name.size() > 2 ? name.left(2) : name;
}

// Relies on the numeric style putting the day after the last slash: 1403/05/12 gives 12. Splitting
// an empty string still yields one empty part, so last() has an element even after a failed
// format.
QString cycleDayOfMonth(const DateTime &day, DateCalendarSystem calendar)
{
    const QString numeric = safeFormat(day, calendar, AppDateFormatStyle::numeric);
    return numeric.split(u'/').last();
}

CycleWeekStrip::CycleWeekStrip(std::function<void(const DateTime &)> onDateSelected, QWidget *parent)
    : QWidget(parent), _onDateSelected(std::move(onDateSelected))
{
    setObjectName(u"cycle-week-strip"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(tileGap);
}

std::vector<CycleWeekDayInfo> CycleWeekStrip::daysOf(const Inputs &in)
{
    std::vector<CycleWeekDayInfo> days;
    days.reserve(7);
    // Fertility needs both switches; otherwise the field keeps its default of unknown and no
    // fertility marker is drawn.
    const bool fertilityShown = in.showPredictions && in.showFertility;
    for (int k = -3; k <= 3; ++k) {
        CycleWeekDayInfo info;
        info.day = addCalendarDays(in.selectedDate, k);
        info.selected = k == 0;
        info.today = sameDay(info.day, in.today);
        // A log of this day without any observation does not end the search, so a later log of the
        // same day can still count.
        for (const CycleDayLog &log : in.logs) {
            if (sameDay(log.date(), info.day) && log.hasAnyObservation()) {
                info.hasRecord = true;
                break;
            }
        }
        info.predictedPeriod = isPredictedPeriod(info.day, in);
        if (fertilityShown && in.prediction)
            info.fertility = in.prediction->fertility().likelihoodOn(info.day);
        info.future = calendarDaysBetween(in.today, info.day) > 0;
        days.push_back(std::move(info));
    }
    return days;
}

void CycleWeekStrip::setInputs(const Inputs &inputs)
{
    _calendar = inputs.calendar;
    _days = daysOf(inputs);
    auto *row = static_cast<QHBoxLayout *>(layout());
    // A tap may be running in an old tile: it goes later.
    for (QWidget *tile : _tiles) {
        row->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    _tiles.clear();
    // Earliest first in reading order: in a right-to-left row it stands at the right.
    for (const CycleWeekDayInfo &info : _days) {
        auto *tile = new WeekDayTile(info, _calendar, _onDateSelected);
        row->addWidget(tile, 1);
        _tiles.push_back(tile);
    }
}

} // namespace vevuvi
