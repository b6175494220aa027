/*
 * Paints today's 24 hourly step counts as bars and lets a tap or a key choose the hour described
 * in the header. HourlyStepChart holds the counts, the current hour and the selection. Taps and
 * keys go through select(), and both select() and setInputs() lead to refreshHeader(), which
 * builds a new header row and passes the same three values to HourlyBarsCanvas. The chart keeps
 * the current hour within 0..23 and the selection between 0 and the current hour; the canvas
 * relies on this when it indexes the counts.
 */
#include "features/fitness/ui/steps/hourly_step_chart.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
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
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

constexpr double chartHeight = 184;
constexpr double topMargin = 8;
constexpr double labelBand = 28;

int clampHour(int hour)
{
    return std::clamp(hour, 0, 23);
}

// Pads before converting, so the added zero becomes a Persian digit too: 9 goes to "09" and then
// to "۰۹".
QString twoDigits(int hour)
{
    return StringX::toPersianDigits(QString::number(hour).rightJustified(2, u'0'));
}

// Sets pen and brush on each call because the selection outline, drawn in the same loop, leaves
// its own pen on the painter.
void fillRounded(QPainter &painter, const QRectF &rect, const QColor &color)
{
    const double radius = rect.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
}

} // namespace

HourlyBarsCanvas::HourlyBarsCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hourlyStepBars"_s);
    setLayoutDirection(Qt::LeftToRight);
    setFixedHeight(int(chartHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(u"نمودار قدم‌های ساعتی امروز"_s);
    _colors = themeColors();
}

HourlyBarsCanvas::Colors HourlyBarsCanvas::themeColors() const
{
    const AppColorScheme &scheme = schemeOf(this);
    return {scheme.primary, scheme.primaryContainer.value_or(scheme.primary),
            scheme.surfaceContainerHighest.value_or(scheme.surface), scheme.outlineVariant};
}

bool HourlyBarsCanvas::setPaintInputs(HourlyStepCounts counts, int selectedHour, int currentHour)
{
    const Colors colors = themeColors();
    // The counts are compared by pointer, not by content: a new array with equal numbers still
    // repaints. The colours are resolved afresh here, so a theme change is picked up even with the
    // same data.
    if (counts == _counts && selectedHour == _selected && currentHour == _current && colors == _colors)
        return false;
    _counts = std::move(counts);
    _selected = selectedHour;
    _current = currentHour;
    _colors = colors;
    update();
    return true;
}

void HourlyBarsCanvas::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const Colors colors = themeColors();
        if (colors != _colors) {
            _colors = colors;
            update();
        }
    }
}

void HourlyBarsCanvas::paintEvent(QPaintEvent *)
{
    ++_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = this->width();
    const double height = this->height();
    const double plot = std::max(1.0, height - topMargin - labelBand);
    // Without counts each hour reads as 0, which leaves the tracks and the outline but no value
    // bars.
    const auto count = [this](int hour) -> qint64 { return _counts ? (*_counts)[std::size_t(hour)] : 0; };
    qint64 most = 0;
    for (int hour = 0; hour <= _current; ++hour)
        most = std::max(most, count(hour));
    // The busiest hour so far fills the plot of 184 - 8 - 28 = 148 pixels; with a maximum of 800,
    // an hour of 400 gets 74. The divisor stays at least 1, so a day without steps doesn't divide
    // by zero.
    const double divisor = most < 1 ? 1.0 : double(most);
    const double slot = width / 24;
    // At a width of 360 a slot is 15 wide and the bar 0.58 * 15 = 8.7, centred in its slot.
    const double bar = std::clamp(0.58 * slot, 3.0, 13.0);
    for (int hour = 0; hour < 24; ++hour) {
        const double x = hour * slot + (slot - bar) / 2;
        const bool future = hour > _current;
        fillRounded(painter, QRectF(x, topMargin, bar, plot),
                    withOpacity(future ? _colors.outlineVariant : _colors.track, 0.55));
        if (!future) {
            const double value = double(count(hour)) / divisor * plot;
            if (value > 0)
                fillRounded(painter, QRectF(x, height - labelBand - value, bar, value),
                            withOpacity(_colors.primary, hour == _selected ? 1.0 : 0.78));
        }
        if (hour == _selected) {
            // Reaches 2 pixels beyond the track on each side: 6 is topMargin - 2, so it has to
            // follow a change of that constant.
            const QRectF outline(x - 2, 6, bar + 4, plot + 4);
            const double radius = outline.width() / 2;
            painter.setPen(QPen(withOpacity(_colors.primaryContainer, 0.42), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(outline, radius, radius);
        }
    }
    QFont font = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
    painter.setFont(font);
    painter.setPen(mutedColor(this));
    const QRectF band(0, height - labelBand, width, labelBand);
    const int hours[] = {0, 6, 12, 18, 23};
    for (int i = 0; i < 5; ++i) {
        // The labels stand at quarters of the width, so 6, 12 and 18 fall on the left edge of
        // their hour's slot. The outer two are moved inside the canvas so they aren't cut off.
        const double cx = width * i / 4;
        const QString text = StringX::persianNumber(hours[i]);
        const double half = 20;
        QRectF cell(cx - half, band.top(), 2 * half, band.height());
        Qt::Alignment align = Qt::AlignHCenter;
        if (i == 0) {
            cell.moveLeft(0);
            align = Qt::AlignLeft;
        } else if (i == 4) {
            cell.moveRight(width);
            align = Qt::AlignRight;
        }
        painter.drawText(cell, int(align | Qt::AlignAbsolute | Qt::AlignVCenter), text);
    }
}

HourlyStepChart::HourlyStepChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hourlyStepChart"_s);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    _header = new AppCrossFadeStack;
    _header->replace(headerRow());
    layout->addWidget(_header);
    _canvas = new HourlyBarsCanvas;
    _canvas->installEventFilter(this);
    layout->addWidget(_canvas);
    // Needs both _header and _canvas, so it comes after the two are created.
    refreshHeader(false);
}

QString HourlyStepChart::hourRangeText(int hour)
{
    // The modulo makes the last hour end at "۰۰" instead of 24.
    return twoDigits(hour) + u" تا "_s + twoDigits((hour + 1) % 24);
}

QString HourlyStepChart::rangeText() const
{
    return hourRangeText(_selected);
}

QString HourlyStepChart::countText() const
{
    const qint64 steps = _counts ? (*_counts)[std::size_t(_selected)] : 0;
    return StringX::persianNumber(steps) + u" قدم"_s;
}

QString HourlyStepChart::accessibleValue() const
{
    return rangeText() + u"، "_s + countText();
}

// Builds a new row without a parent on each call, from the selection at that moment;
// refreshHeader() hands it to the stack to switch to.
QWidget *HourlyStepChart::headerRow() const
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    AppText *range = appBoldText(rangeText(), TypeRole::titleSmall);
    range->setObjectName(u"hourlyStepRange"_s);
    layout->addWidget(range, 1);
    AppText *count = appBoldText(countText(), TypeRole::titleSmall);
    count->setObjectName(u"hourlyStepCount"_s);
    count->setColor(schemeOf(this).primary);
    layout->addWidget(count);
    return row;
}

void HourlyStepChart::setInputs(HourlyStepCounts hourlySteps, int currentHour)
{
    const int current = clampHour(currentHour);
    _counts = std::move(hourlySteps);
    // The first call counts as a new hour even when it is 0, the initial value of _current. Later,
    // new counts within the same hour keep the chosen bar: with 9 chosen at hour 14, a refresh
    // leaves 9, and the turn to 15 selects 15.
    const bool hourTurned = !_started || current != _current;
    _started = true;
    _current = current;
    if (hourTurned)
        _selected = current;
    _selected = std::clamp(_selected, 0, _current);
    refreshHeader(false);
}

void HourlyStepChart::select(int hour, bool animate)
{
    // A future hour falls back to the current one: 20 chosen at hour 14 selects 14. The early
    // return below spares a fade to an identical header.
    hour = std::clamp(hour, 0, _current);
    if (hour == _selected)
        return;
    _selected = hour;
    refreshHeader(animate);
}

void HourlyStepChart::refreshHeader(bool animate)
{
    AppCrossFadeStack::Transition fade;
    fade.duration = animate ? AppMotionPolicy::effectiveDuration(this, 190ms) : 0ms;
    fade.enterCurve = AppMotionCurves::standard();
    fade.leaveCurve = AppMotionCurves::standard();
    _header->switchTo(headerRow(), fade);
    _canvas->setPaintInputs(_counts, _selected, _current);
    _canvas->setAccessibleDescription(accessibleValue());
}

void HourlyStepChart::increase()
{
    if (canIncrease())
        select(_selected + 1, true);
}

void HourlyStepChart::decrease()
{
    if (canDecrease())
        select(_selected - 1, true);
}

void HourlyStepChart::tapAt(double x)
{
    const double width = _canvas->width();
    if (width <= 0)
        return;
    // At width 360, x = 100 gives floor(6.67), hour 6. A release at the right edge gives 24 and
    // one left of the canvas a negative number, which select() clamps.
    select(int(std::floor(x / width * 24)), true);
}

bool HourlyStepChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _canvas && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            tapAt(mouse->position().x());
        // Releases of the other buttons are consumed as well, without selecting anything.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HourlyStepChart::keyPressEvent(QKeyEvent *event)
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
