/*
 * Shows step history as bars for a day, a week, a Persian month or a Persian year, and lets the
 * user move between periods and choose a bar. setInputs() stores the records with their day keys.
 * Then rebuild(), which also follows a move or a selection, makes the points from _period, _anchor
 * and the records and fills the titles, buttons, canvas and empty box from them. _anchor is a day
 * inside the period shown, and _selectedIndex stays unset until the user chooses a bar.
 * PeriodBarsCanvas draws the list and index handed to it.
 */
#include "features/fitness/ui/steps/step_period_chart.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr int chartAreaHeight = 190;
// The chart area of 190 leaves 190 - 8 - 30 = 152 pixels for the bars. The labels take the lowest
// 24 of the 30 free pixels, so a gap of 6 stays between them and the bars.
constexpr double topFree = 8;
constexpr double bottomFree = 30;
constexpr double axisHeight = 24;

DateTime dayOf(const DateTime &t)
{
    const DateTime local = t.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Moves by calendar days through the day field rather than by spans of 24 hours, so a clock change
// in between doesn't shift the result off midnight. The field can leave the month, as in 31 + 1 =
// 32 or 1 - 1 = 0, and DateTime::local is relied on to carry it over.
DateTime plusDays(const DateTime &day, int days)
{
    return DateTime::local(day.year(), day.month(), day.day() + days);
}

bool sameDay(const DateTime &a, const DateTime &b)
{
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

DateTime weekStart(const DateTime &t)
{
    const DateTime day = dayOf(t);
    // With Monday as 1, Saturday is 6 and goes back (6 + 1) % 7 = 0 days, Sunday (7) goes back 1
    // and Friday (5) goes back 6, so weeks start on Saturday.
    return plusDays(day, -((day.weekday() + 1) % 7));
}

PersianDate persianOf(const DateTime &t)
{
    return PersianDateConverter::fromGregorian(dayOf(t));
}

// Returns -1, 0 or 1. The year decides first, so month 12 of one year sorts before month 1 of the
// next.
int comparePersianMonth(const DateTime &a, const DateTime &b)
{
    const PersianDate x = persianOf(a);
    const PersianDate y = persianOf(b);
    if (x.year() != y.year())
        return x.year() < y.year() ? -1 : 1;
    return x.month() == y.month() ? 0 : (x.month() < y.month() ? -1 : 1);
}

// Lands on day 1 of the target month, so a 31st can't run into a shorter month. Month 1 with a
// delta of -1 becomes 0, and the second loop turns that into month 12 of the year before.
DateTime movePersianMonth(const DateTime &t, int delta)
{
    const PersianDate p = persianOf(t);
    int year = p.year();
    int month = p.month() + delta;
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
    return PersianDateConverter::toGregorian(PersianDate(year, month, 1));
}

DateTime movePersianYear(const DateTime &t, int delta)
{
    return PersianDateConverter::toGregorian(PersianDate(persianOf(t).year() + delta, 1, 1));
}

// A calendar day as yyyymmdd of its local fields: one time-zone conversion per date.
int dayKey(const DateTime &t)
{
    // Later days give larger keys, as in 20240320 < 20240401, so the smallest key is the earliest
    // day and equal keys mean the same local day.
    const DateTime local = t.toLocal();
    return local.year() * 10000 + local.month() * 100 + local.day();
}

// Takes a key apart again: 20240320 gives 2024, 3 and 20. The result is a local midnight,
// comparable with _anchor.
DateTime dayOfKey(int key)
{
    return DateTime::local(key / 10000, key / 100 % 100, key % 100);
}

// The Persian day of a key, through UTC fields (no time-zone conversion).
PersianDate persianOfKey(int key)
{
    return PersianDateConverter::fromGregorian(DateTime::utc(key / 10000, key / 100 % 100, key % 100));
}

QString twoDigits(int hour)
{
    return StringX::toPersianDigits(QString::number(hour).rightJustified(2, u'0'));
}

// A missing value reads as "no data", while a recorded 0 is shown as zero steps; the charts keep
// the two apart by leaving the optional empty.
QString stepsText(const std::optional<qint64> &steps)
{
    return steps ? StringX::persianNumber(*steps) + u" قدم"_s : u"بدون داده"_s;
}

// Index 0 is Saturday, the day weekStart() goes back to, so weekPoints() can use one index for
// both the day and its letter.
const QString weekdayLetters[7] = {u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};

} // namespace

QString stepHistoryPeriodText(StepHistoryPeriod period)
{
    return u"StepHistoryPeriod."_s + enumName(period);
}

PeriodBarsCanvas::PeriodBarsCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepPeriodBars"_s);
    setLayoutDirection(Qt::LeftToRight);
    setFixedHeight(chartAreaHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(u"نمودار تاریخچه گام‌ها"_s);
    _colors = themeColors();
}

PeriodBarsCanvas::Colors PeriodBarsCanvas::themeColors() const
{
    const AppColorScheme &scheme = schemeOf(this);
    return {scheme.primary, scheme.surfaceContainerHighest.value_or(scheme.surface),
            scheme.primaryContainer.value_or(scheme.primary), scheme.outlineVariant};
}

bool PeriodBarsCanvas::setPaintInputs(StepChartPoints points, int selectedIndex)
{
    const Colors colors = themeColors();
    // The points are compared by pointer. rebuild() makes a new list each time, so it leads to a
    // repaint even when the numbers are unchanged.
    if (points == _points && selectedIndex == _selected && colors == _colors)
        return false;
    _points = std::move(points);
    _selected = selectedIndex;
    _colors = colors;
    update();
    return true;
}

void PeriodBarsCanvas::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const Colors colors = themeColors();
        // The colours are cached for painting, so a theme change has to replace them here;
        // otherwise the old ones would stay until the next setPaintInputs().
        if (colors != _colors) {
            _colors = colors;
            update();
        }
    }
}

void PeriodBarsCanvas::paintEvent(QPaintEvent *)
{
    ++_paints;
    QPainter painter(this);
    paintBars(painter, size());
}

// The geometry follows the given size, while the font and the label colour still come from the
// widget. A null or empty list draws nothing, which covers the time before the first setInputs()
// and keeps the slot width from being divided by zero.
void PeriodBarsCanvas::paintBars(QPainter &painter, QSizeF size) const
{
    if (!_points || _points->isEmpty())
        return;
    const QList<StepChartPoint> &points = *_points;
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = size.width();
    const double height = size.height();
    const double plot = std::max(1.0, height - topFree - bottomFree);
    qint64 most = 0;
    // Future points don't take part in the scale, and missing values count as 0. If nothing is
    // above 0, the divisor of 1 avoids a division by zero.
    for (const StepChartPoint &p : points)
        if (!p.isFuture)
            most = std::max(most, p.steps.value_or(0));
    const double divisor = double(std::max<qint64>(most, 1));
    const int count = int(points.size());
    const double slot = width / count;
    // A week at width 350 has slots of 50, where 29 is cut to the limit of 22 and x starts at 14.
    // A 30-day month at width 360 has slots of 12 and bars of 6.96.
    const double bar = std::clamp(0.58 * slot, 3.0, 22.0);
    const double radius = bar / 2;
    for (int i = 0; i < count; ++i) {
        const StepChartPoint &p = points[i];
        const double x = i * slot + (slot - bar) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.isFuture ? withOpacity(_colors.future, 0.28) : withOpacity(_colors.track, 0.5));
        painter.drawRoundedRect(QRectF(x, topFree, bar, plot), radius, radius);
        if (!p.isFuture && p.steps.value_or(0) > 0) {
            // The tallest bar fills the whole plot: with a maximum of 8000, a value of 6000 gets
            // 0.75 * 152 = 114 pixels, measured up from the bottom of the track.
            const double v = double(*p.steps) / divisor * plot;
            painter.setBrush(withOpacity(_colors.bar, i == _selected ? 1.0 : 0.76));
            painter.drawRoundedRect(QRectF(x, height - bottomFree - v, bar, v), radius, radius);
        }
        if (i == _selected) {
            painter.setPen(QPen(withOpacity(_colors.selection, 0.5), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(x - 2, 6, bar + 4, plot + 4), (bar + 4) / 2, (bar + 4) / 2);
        }
    }
    QFont font = AppTextStyles::role(static_cast<const QWidget *>(this), TypeRole::labelSmall).toFont();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(mutedColor(this));
    for (int i = 0; i < count; ++i) {
        if (points[i].axisLabel.isEmpty())
            continue;
        // A label may spread one slot to each side, because a month's slot of 12 pixels is narrow
        // for a number; the month's labels are far enough apart for that. Save and restore confine
        // the clip to this one label.
        const QRectF cell(i * slot, height - axisHeight, slot, axisHeight);
        painter.save();
        painter.setClipRect(cell.adjusted(-slot, 0, slot, 0));
        painter.drawText(cell.adjusted(-slot, 0, slot, 0), int(Qt::AlignCenter | Qt::TextSingleLine),
                         points[i].axisLabel);
        painter.restore();
    }
}

StepPeriodChart::StepPeriodChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepPeriodChart"_s);
    setFocusPolicy(Qt::StrongFocus);
    // An empty list instead of a null pointer, because the methods below dereference _points
    // without a null check and may be called before the first setInputs().
    _points = StepChartPoints::create();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *navigator = new QHBoxLayout;
    navigator->setSpacing(8);
    // The button callbacks hold this guarded pointer, so they do nothing once the chart is gone.
    const QPointer<StepPeriodChart> self(this);
    _previous = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
        u"بازه قبلی"_s, [self] {
            if (self)
                self->movePeriod(-1);
        });
    _previous->setObjectName(u"stepPeriodPrevious"_s);
    _next = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
        u"بازه بعدی"_s, [self] {
            if (self)
                self->movePeriod(1);
        });
    _next->setObjectName(u"stepPeriodNext"_s);
    _title = appBoldText({}, TypeRole::titleSmall);
    _title->setObjectName(u"stepPeriodTitle"_s);
    _title->setAlignment(Qt::AlignCenter);
    navigator->addWidget(_previous);
    navigator->addWidget(_title, 1);
    navigator->addWidget(_next);
    layout->addLayout(navigator);

    auto *header = new QHBoxLayout;
    _barTitle = appBoldText({}, TypeRole::bodyMedium);
    _barTitle->setObjectName(u"stepPeriodBarTitle"_s);
    _barValue = appBoldText({}, TypeRole::bodyMedium);
    _barValue->setObjectName(u"stepPeriodBarValue"_s);
    header->addWidget(_barTitle, 1);
    header->addWidget(_barValue);
    layout->addLayout(header);

    _canvas = new PeriodBarsCanvas;
    _canvas->installEventFilter(this);
    layout->addWidget(_canvas);

    _emptyBox = new QWidget;
    _emptyBox->setObjectName(u"stepPeriodEmpty"_s);
    _emptyBox->setAttribute(Qt::WA_StyledBackground);
    auto *emptyRow = new QHBoxLayout(_emptyBox);
    emptyRow->setContentsMargins(12, 10, 12, 10);
    emptyRow->setSpacing(8);
    auto *icon = new AppIconView(u"insights_rounded"_s, 20);
    icon->setColor(mutedColor(this));
    emptyRow->addWidget(icon, 0, Qt::AlignTop);
    _emptyText = new AppText({}, TypeRole::bodySmall);
    _emptyText->setMuted(true);
    _emptyText->setWordWrap(true);
    emptyRow->addWidget(_emptyText, 1);
    // The selector names the box by its object name, so the icon and text inside don't take on the
    // background. HexArgb keeps the 0.6 opacity, which the plain colour name would drop.
    _emptyBox->setStyleSheet(u"#stepPeriodEmpty { background: %1; border-radius: 12px; }"_s.arg(
        withOpacity(schemeOf(this).surfaceContainerHighest.value_or(schemeOf(this).surface), 0.6)
            .name(QColor::HexArgb)));
    layout->addWidget(_emptyBox);
    _emptyBox->hide();
}

void StepPeriodChart::setInputs(StepHistoryPeriod period, QList<StepDailyRecord> history,
                                QList<StepCounterHourlySnapshot> hourlyHistory, DateTime now)
{
    // The first call counts as a change, since _anchor has no useful day before it.
    const bool periodChanged = !_started || period != _period;
    _started = true;
    _period = period;
    _history = std::move(history);
    _hourly = std::move(hourlyHistory);
    // _recordDays[i] belongs to _history[i] and _hourlyDays[i] to _hourly[i]. yearPoints() and
    // dayPoints() rely on this pairing, so the lists have to be refilled together and in the same
    // order. Keeping the keys spares a time-zone conversion per record on each rebuild.
    _recordDays.clear();
    _recordDays.reserve(_history.size());
    _firstStepsOfDay.clear();
    _hourlyDays.clear();
    _hourlyDays.reserve(_hourly.size());
    std::optional<int> earliest;
    for (const StepDailyRecord &r : _history) {
        const int key = dayKey(r.date);
        _recordDays.append(key);
        // If a day occurs twice, the first record in the list supplies its value in the week and
        // month charts.
        if (!_firstStepsOfDay.contains(key))
            _firstStepsOfDay.insert(key, r.steps);
        earliest = std::min(earliest.value_or(key), key);
    }
    for (const StepCounterHourlySnapshot &h : _hourly) {
        const int key = dayKey(h.date);
        _hourlyDays.append(key);
        earliest = std::min(earliest.value_or(key), key);
    }
    _earliest = earliest ? std::optional<DateTime>(dayOfKey(*earliest)) : std::nullopt;
    _now = now;
    // A refresh within the same period keeps the interval and bar the user is looking at, even if
    // the date has moved on. A change of period starts again at today, which is why _now is set
    // before this.
    if (periodChanged) {
        _anchor = dayOf(_now);
        _selectedIndex.reset();
    }
    rebuild();
}

DateTime StepPeriodChart::today() const
{
    return dayOf(_now);
}

QList<StepChartPoint> StepPeriodChart::buildPoints() const
{
    switch (_period) {
    case StepHistoryPeriod::day:
        return dayPoints();
    case StepHistoryPeriod::week:
        return weekPoints();
    case StepHistoryPeriod::month:
        return monthPoints();
    case StepHistoryPeriod::year:
        return yearPoints();
    }
    return {};
}

QList<StepChartPoint> StepPeriodChart::dayPoints() const
{
    const bool isToday = sameDay(_anchor, _now);
    const int nowHour = _now.toLocal().hour();
    std::array<std::optional<qint64>, 24> values{};
    const int anchor = dayKey(_anchor);
    // If an hour occurs twice, the later snapshot overwrites the earlier one. Hours outside 0..23
    // are skipped before they can index the array.
    for (qsizetype i = 0; i < _hourly.size(); ++i) {
        const StepCounterHourlySnapshot &s = _hourly[i];
        if (s.hour >= 0 && s.hour < 24 && _hourlyDays[i] == anchor)
            values[std::size_t(s.hour)] = s.steps;
    }
    QList<StepChartPoint> points;
    points.reserve(24);
    for (int hour = 0; hour < 24; ++hour) {
        StepChartPoint p;
        p.steps = values[std::size_t(hour)];
        if (hour % 6 == 0 || hour == 23)
            p.axisLabel = StringX::persianNumber(hour);
        p.title = twoDigits(hour) + u" تا "_s + twoDigits((hour + 1) % 24);
        // Marks the whole day, not the present hour: for today all 24 points are current.
        // defaultSelectedIndex() therefore handles the day chart before it searches for a current
        // point.
        p.isCurrent = isToday;
        p.isFuture = isToday && hour > nowHour;
        points << p;
    }
    return points;
}

StepChartPoint StepPeriodChart::dailyPoint(const DateTime &day, const QString &axisLabel) const
{
    StepChartPoint p;
    // A day without a record keeps an empty value, so it shows as "no data" rather than as zero
    // steps.
    const auto first = _firstStepsOfDay.constFind(dayKey(day));
    if (first != _firstStepsOfDay.cend())
        p.steps = *first;
    p.axisLabel = axisLabel;
    p.title = DateFormatter::format(day, AppDateFormatStyle::weekdayLong);
    p.isCurrent = sameDay(day, _now);
    // Both sides are local midnights when called from the week chart, so today itself isn't in the
    // future and can be selected.
    p.isFuture = day.isAfter(today());
    return p;
}

QList<StepChartPoint> StepPeriodChart::weekPoints() const
{
    const DateTime start = weekStart(_anchor);
    QList<StepChartPoint> points;
    points.reserve(7);
    for (int i = 0; i < 7; ++i)
        points << dailyPoint(plusDays(start, i), weekdayLetters[i]);
    return points;
}

QList<StepChartPoint> StepPeriodChart::monthPoints() const
{
    const PersianDate p = persianOf(_anchor);
    const int days = PersianDateConverter::daysInMonth(p.year(), p.month());
    QList<StepChartPoint> points;
    points.reserve(days);
    for (int day = 1; day <= days; ++day) {
        // Labels four days at most; for a month of 31 days these are 1, 10, 20 and 31.
        const bool labelled = day == 1 || day == 10 || day == 20 || day == days;
        points << dailyPoint(PersianDateConverter::toGregorian(PersianDate(p.year(), p.month(), day)),
                             labelled ? StringX::persianNumber(day) : QString());
    }
    return points;
}

QList<StepChartPoint> StepPeriodChart::yearPoints() const
{
    const int year = persianOf(_anchor).year();
    const PersianDate now = persianOf(_now);
    qint64 sums[12] = {};
    int counts[12] = {};
    const int todayKey = dayKey(_now);
    for (qsizetype i = 0; i < _history.size(); ++i) {
        // Today's count is still growing and would pull the month's average down, so it is left
        // out. A month whose only record is today's has no value yet.
        if (_recordDays[i] == todayKey)
            continue;
        const PersianDate p = persianOfKey(_recordDays[i]);
        if (p.year() != year)
            continue;
        sums[p.month() - 1] += _history[i].steps;
        ++counts[p.month() - 1];
    }
    QList<StepChartPoint> points;
    points.reserve(12);
    for (int month = 1; month <= 12; ++month) {
        StepChartPoint point;
        // The average runs over recorded days, not over the length of the month: two records of
        // 4000 and 7001 steps give 5500.5, rounded to 5501. Without records the value stays empty,
        // which also avoids dividing by zero.
        if (counts[month - 1] > 0)
            point.steps = std::llround(double(sums[month - 1]) / counts[month - 1]);
        const QString monthYear =
            DateFormatter::formatMonthYear(PersianDateConverter::toGregorian(PersianDate(year, month, 1)));
        // Takes the text before the first space, so it depends on formatMonthYear() putting the
        // month's name first. The axis gets at most three characters of it, the title the full
        // name.
        const QString name = monthYear.section(u' ', 0, 0);
        point.axisLabel = name.size() <= 3 ? name : name.left(3);
        point.title = u"میانگین "_s + name;
        point.isCurrent = year == now.year() && month == now.month();
        // Months of another year are not marked as future here, whichever year it is; canGoNext()
        // is what ends the navigation at the present year.
        point.isFuture = year == now.year() && month > now.month();
        points << point;
    }
    return points;
}

// Searches from the end for the newest point that isn't in the future. An empty list also gives 0,
// so callers check for emptiness before they use the index.
int StepPeriodChart::lastSelectableIndex() const
{
    const QList<StepChartPoint> &points = *_points;
    for (int i = int(points.size()) - 1; i >= 0; --i)
        if (!points[i].isFuture)
            return i;
    return 0;
}

bool StepPeriodChart::periodContainsToday() const
{
    switch (_period) {
    case StepHistoryPeriod::day:
        return sameDay(_anchor, _now);
    case StepHistoryPeriod::week:
        return sameDay(weekStart(_anchor), weekStart(_now));
    case StepHistoryPeriod::month:
        return comparePersianMonth(_anchor, _now) == 0;
    case StepHistoryPeriod::year:
        return persianOf(_anchor).year() == persianOf(_now).year();
    }
    return false;
}

int StepPeriodChart::defaultSelectedIndex() const
{
    const QList<StepChartPoint> &points = *_points;
    if (points.isEmpty())
        return 0;
    // In today's chart the present hour is chosen directly. The search below would stop at hour
    // 23, because all of today's hours are marked as current.
    if (_period == StepHistoryPeriod::day && sameDay(_anchor, _now))
        return std::clamp(_now.toLocal().hour(), 0, int(points.size()) - 1);
    if (periodContainsToday()) {
        for (int i = int(points.size()) - 1; i >= 0; --i)
            if (points[i].isCurrent)
                return i;
    }
    // A period without today, such as last week, starts with its last bar.
    return int(points.size()) - 1;
}

int StepPeriodChart::selectedIndex() const
{
    // While nothing is chosen, the default is worked out anew on each call, so today's chart
    // follows the hour as new inputs arrive. The clamp keeps a stored index off future bars.
    return std::clamp(_selectedIndex.value_or(defaultSelectedIndex()), 0, lastSelectableIndex());
}

std::optional<DateTime> StepPeriodChart::earliestAvailableDay() const
{
    return _earliest;
}

bool StepPeriodChart::canGoPrevious() const
{
    // Without records there is nothing to go back to. Otherwise the anchor's period is compared
    // with the one holding the earliest record, so the user can reach that period but not go
    // beyond it.
    const std::optional<DateTime> earliest = earliestAvailableDay();
    if (!earliest)
        return false;
    switch (_period) {
    case StepHistoryPeriod::day:
        return _anchor.isAfter(*earliest);
    case StepHistoryPeriod::week:
        return weekStart(_anchor).isAfter(weekStart(*earliest));
    case StepHistoryPeriod::month:
        return comparePersianMonth(_anchor, *earliest) > 0;
    case StepHistoryPeriod::year:
        return persianOf(*earliest).year() < persianOf(_anchor).year();
    }
    return false;
}

// Compares whole periods rather than days: in a week chart, an anchor on Saturday and a present
// day of Tuesday share a week start, so there is no next week yet.
bool StepPeriodChart::canGoNext() const
{
    switch (_period) {
    case StepHistoryPeriod::day:
        return _anchor.isBefore(today());
    case StepHistoryPeriod::week:
        return weekStart(_anchor).isBefore(weekStart(_now));
    case StepHistoryPeriod::month:
        return comparePersianMonth(_anchor, _now) < 0;
    case StepHistoryPeriod::year:
        return persianOf(_anchor).year() < persianOf(_now).year();
    }
    return false;
}

void StepPeriodChart::movePeriod(int delta)
{
    // The limits aren't checked here; rebuild() applies them by enabling or disabling the two
    // buttons. Week, month and year moves put the anchor on the first day of the new period, so
    // going back one week from a Wednesday lands on the Saturday before that week's Saturday.
    switch (_period) {
    case StepHistoryPeriod::day:
        _anchor = plusDays(_anchor, delta);
        break;
    case StepHistoryPeriod::week:
        _anchor = weekStart(plusDays(_anchor, 7 * delta));
        break;
    case StepHistoryPeriod::month:
        _anchor = movePersianMonth(_anchor, delta);
        break;
    case StepHistoryPeriod::year:
        _anchor = movePersianYear(_anchor, delta);
        break;
    }
    // The old index would point at an unrelated day or hour in the new period, so the default
    // takes over again.
    _selectedIndex.reset();
    rebuild();
}

QString StepPeriodChart::periodTitle() const
{
    switch (_period) {
    case StepHistoryPeriod::day:
        return DateFormatter::format(_anchor, AppDateFormatStyle::weekdayLong);
    case StepHistoryPeriod::week: {
        const DateTime start = weekStart(_anchor);
        // Start plus 6 is the last day of the week, since both ends belong to the range.
        return DateFormatter::formatRange(start, plusDays(start, 6));
    }
    case StepHistoryPeriod::month:
        return DateFormatter::formatMonthYear(_anchor);
    case StepHistoryPeriod::year:
        return u"سال "_s + StringX::persianNumber(persianOf(_anchor).year());
    }
    return {};
}

QString StepPeriodChart::selectedTitle() const
{
    return _points->isEmpty() ? QString() : (*_points)[selectedIndex()].title;
}

QString StepPeriodChart::selectedValueText() const
{
    return _points->isEmpty() ? u"بدون داده"_s : stepsText((*_points)[selectedIndex()].steps);
}

QString StepPeriodChart::accessibleValue() const
{
    if (_points->isEmpty())
        return u"بدون داده"_s;
    return selectedTitle() + u"، "_s + selectedValueText();
}

std::optional<QString> StepPeriodChart::emptyMessage() const
{
    // One value is enough to hide the message, even a recorded 0.
    for (const StepChartPoint &p : *_points)
        if (p.steps)
            return std::nullopt;
    if (_period != StepHistoryPeriod::day)
        return u"برای این بازه هنوز داده‌ای ثبت نشده است."_s;
    // A day can have a daily total but no hourly snapshots. The bars are then empty, and the
    // message gives the total instead of claiming that nothing was recorded.
    const auto total = _firstStepsOfDay.constFind(dayKey(_anchor));
    if (total != _firstStepsOfDay.cend())
        return u"برای این روز مجموع "_s + StringX::persianNumber(*total)
               + u" قدم ثبت شده، اما جزئیات ساعتی از آن بازه در دسترس نیست."_s;
    return u"برای این روز هنوز داده‌ای ثبت نشده است."_s;
}

void StepPeriodChart::tapAt(double x)
{
    const double width = _canvas->width();
    if (width <= 0 || _points->isEmpty())
        return;
    // With 7 points at width 350, x = 180 gives floor(3.6), index 3. A tap on a future bar, or a
    // release beyond the edge after a drag, ends at the nearest selectable one.
    _selectedIndex = std::clamp(int(std::floor(x / width * _points->size())), 0, lastSelectableIndex());
    rebuild();
}

void StepPeriodChart::increase()
{
    if (!canIncrease())
        return;
    // Starts from the index in effect, so the first key press moves on from the default bar and
    // turns it into a stored choice.
    _selectedIndex = selectedIndex() + 1;
    rebuild();
}

void StepPeriodChart::decrease()
{
    if (!canDecrease())
        return;
    _selectedIndex = selectedIndex() - 1;
    rebuild();
}

void StepPeriodChart::rebuild()
{
    // The points come first: the selected index, both texts, the canvas and the empty message
    // below are all read from the new list.
    _points = StepChartPoints::create(buildPoints());
    _previous->setEnabled(canGoPrevious());
    _next->setEnabled(canGoNext());
    _title->setText(periodTitle());
    const int selected = selectedIndex();
    _barTitle->setText(selectedTitle());
    // The emptiness check has to stand before the access, because selectedIndex() returns 0 for an
    // empty list too.
    const bool hasValue = !_points->isEmpty() && (*_points)[selected].steps.has_value();
    _barValue->setText(selectedValueText());
    if (hasValue)
        _barValue->setColor(schemeOf(this).primary);
    else
        _barValue->setColor(mutedColor(this));
    _canvas->setPaintInputs(_points, selected);
    _canvas->setAccessibleDescription(accessibleValue());
    const std::optional<QString> empty = emptyMessage();
    _emptyText->setText(empty.value_or(QString()));
    // The box appears below the canvas rather than in its place, so the empty tracks stay visible
    // with the message.
    _emptyBox->setVisible(empty.has_value());
}

bool StepPeriodChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _canvas && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            tapAt(mouse->position().x());
        // Consumes the release whichever button it came from, though only the left one selects a
        // bar.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StepPeriodChart::keyPressEvent(QKeyEvent *event)
{
    // The bars run left to right whatever the reading direction.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        increase();
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        decrease();
    else
        QWidget::keyPressEvent(event);
}

} // namespace vevuvi
