/*
 * Draws a status pill and morphs it from one state to the next. setState() picks the two ends of
 * the morph and starts a linear run from 0 to 1; frameAt() turns that time into separate channels
 * for text, icon, dot, accent and busy bar. sizeHint() and paintEvent() both read the same time
 * and the same cached text measures, so the pill's size and its content move together. The host
 * has to follow sizeChanged() for the pill to get the size it asks for.
 */
#include "core/design_system/feedback/app_dynamic_island.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The message starts 38 from the start edge: padStart, iconArea and gap, 9 + 22 + 7. measure(),
// sizeHint() and paintEvent() must all add up the same parts, or the text would not fit its pill.
constexpr double padStart = 9;
constexpr double padEnd = 11;
constexpr double padVertical = 6;
constexpr double iconArea = 22;
constexpr double gap = 7;

double easeOutCubic(double x)
{
    const double inv = 1 - x;
    return 1 - inv * inv * inv;
}

// 0 up to a, 1 from b, the ease-out cubic between them.
double e(double t, double a, double b)
{
    if (t <= a)
        return 0;
    if (t >= b)
        return 1;
    // Halfway through the span the value is already 0.875: e(0.37, 0.22, 0.52) has x = 0.5 and
    // gives 1 - 0.125. The two returns above also keep a span with a equal to b from dividing by
    // zero.
    return easeOutCubic((t - a) / (b - a));
}

} // namespace

// A std::function cannot be compared with another, so setState() has to carry a new callback over
// even when two states look alike.
bool IslandVisualState::looksLike(const IslandVisualState &other) const
{
    return message == other.message && icon == other.icon && tone == other.tone && actionLabel == other.actionLabel
           && busy == other.busy && wraps == other.wraps;
}

IslandVisualState IslandVisualState::of(const AppFeedbackItem &item)
{
    return {item.message, item.icon, item.tone, item.actionLabel, item.onAction, item.busy, item.wraps};
}

// Content is swapped at switchPoint, 0.31, and the channels are timed to hide that. By 0.25 the
// old text and icon are gone, and the new icon starts at 0.32 and the new text width at 0.43.
// Moving one of these spans across 0.31 would make the swap visible as a jump.
IslandFrame AppDynamicIsland::frameAt(double t, const IslandVisualState &from, const IslandVisualState &to)
{
    t = std::clamp(t, 0.0, 1.0);
    IslandFrame f;
    f.showsTo = t >= switchPoint;
    f.accentBlend = e(t, 0.22, 0.52);
    // The dot fills the moment between the two icons: it fades in from 0.10 to 0.24, stays full
    // until 0.33 and is gone at 0.50.
    f.dotOpacity = e(t, 0.10, 0.24) * (1 - e(t, 0.33, 0.50));
    f.dotScale = 0.55 + 0.45 * e(t, 0.17, 0.31);
    if (!f.showsTo) {
        f.textWidth = t < 0.23 ? 1 - e(t, 0, 0.23) : 0;
        f.textOpacity = 1 - e(t, 0, 0.16);
        f.textOffset = -4 * e(t, 0, 0.18);
        f.iconOpacity = 1 - e(t, 0.10, 0.25);
        f.iconScale = 1 - 0.88 * e(t, 0, 0.23);
        f.busyBar = from.busy ? std::optional<double>(0.0) : std::nullopt;
    } else {
        f.textWidth = t < 0.43 ? 0 : e(t, 0.43, 0.72);
        f.textOpacity = e(t, 0.68, 0.96);
        f.textOffset = 7 * (1 - e(t, 0.62, 0.94));
        f.iconOpacity = e(t, 0.32, 0.52);
        // Starts at 0.12, the scale at which the outgoing icon ended, so the scale is continuous
        // over the switch.
        f.iconScale = 0.12 + 0.88 * e(t, 0.32, 0.54);
        f.busyBar = to.busy ? std::optional<double>(e(t, 0.50, 0.90)) : std::nullopt;
    }
    f.iconScale = std::clamp(f.iconScale, 0.01, 1.0);
    return f;
}

AppDynamicIsland::AppDynamicIsland(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    _morph = new AppMotionController(1.0, AppFeedbackController::morphLength, this);
    // The text width is part of the size hint, so a step of the morph needs a new layout as well
    // as a repaint.
    connect(_morph, &AppMotionController::valueChanged, this, [this] {
        updateGeometry();
        Q_EMIT sizeChanged();
        update();
    });
}

AppDynamicIsland::~AppDynamicIsland() = default;

QColor AppDynamicIsland::accentOf(AppDynamicIslandTone tone) const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    switch (tone) {
    case AppDynamicIslandTone::success:
    case AppDynamicIslandTone::online:
        return c.tertiary;
    case AppDynamicIslandTone::warning:
        return c.secondary;
    case AppDynamicIslandTone::error:
        return c.error;
    case AppDynamicIslandTone::offline:
        return c.onSurfaceVariant.value_or(c.outline);
    case AppDynamicIslandTone::info:
    case AppDynamicIslandTone::loading:
        break;
    }
    return c.primary;
}

// The first state is put at both ends and appears without a morph or an announcement. Later ones
// either refresh the target in place, when they look the same, or start a new morph.
void AppDynamicIsland::setState(IslandVisualState state)
{
    if (!_started) {
        _started = true;
        _from = state;
        _to = std::move(state);
        setAccessibleName(_to.message);
        updateGeometry();
        Q_EMIT sizeChanged();
        update();
        return;
    }
    if (state.looksLike(_to)) {
        // Both ends may hold the same look; the older one is refreshed too, so that shownState()
        // hands out the newest callback whichever end it returns.
        if (_from.looksLike(state))
            _from = state;
        _to = std::move(state);
        return;
    }
    // When a morph is interrupted before the switch point, the old from-state is still on screen
    // and remains the start. For example, A to B interrupted at 0.2 by C becomes A to C. From 0.31
    // on B is showing, so it becomes the start.
    if (!(_morph->isAnimating() && _morph->value() < switchPoint))
        _from = _to;
    _to = std::move(state);
    setAccessibleName(_to.message);
    // isLiveRegion() reads the tone of _to, so the new state must be stored before this check. The
    // count rises even when no assistive technology is active.
    if (isLiveRegion()) {
        ++_announcements;
        if (QAccessible::isActive()) {
            QAccessibleEvent alert(this, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
    // The morph restarts from 0 even when the previous one was still running. If the policy gives
    // no duration, it jumps straight to the end.
    _morph->setValue(0.0);
    const std::chrono::milliseconds length =
        AppMotionPolicy::effectiveDuration(this, AppFeedbackController::morphLength);
    if (length.count() > 0)
        _morph->animateTo(1.0, length, QEasingCurve(QEasingCurve::Linear));
    else
        _morph->setValue(1.0);
    updateGeometry();
    Q_EMIT sizeChanged();
    update();
}

const IslandVisualState &AppDynamicIsland::shownState() const
{
    // Must use the same comparison as showsTo in frameAt(), or the size would be computed for one
    // state while the other is painted.
    return _morph->value() < switchPoint ? _from : _to;
}

double AppDynamicIsland::morphValue() const
{
    return _morph->value();
}

void AppDynamicIsland::setMaximumPillWidth(int width)
{
    // The width is part of the key in measure(), so measures taken for another bound are simply
    // not matched and need no clearing.
    _maxPillWidth = std::min(width, int(maxWidth));
    updateGeometry();
}

QFont AppDynamicIsland::messageFont() const
{
    AppTextStyle style = AppTextStyles::role(this, TypeRole::labelLarge);
    return style.toFont();
}

QFont AppDynamicIsland::actionFont() const
{
    AppTextStyle style = AppTextStyles::role(this, TypeRole::labelLarge);
    style.weight = 700;
    return style.toFont();
}

int AppDynamicIsland::naturalTextWidth(const IslandVisualState &state) const
{
    return int(std::ceil(QFontMetricsF(messageFont()).horizontalAdvance(state.message)));
}

double AppDynamicIsland::actionWidth(const IslandVisualState &state) const
{
    return measure(state).actionWidth;
}

AppDynamicIsland::MessageLayout AppDynamicIsland::messageLayout(const IslandVisualState &state) const
{
    return measure(state).layout;
}

// Returns a reference into a two-slot cache. A later miss can overwrite that slot, so callers copy
// what they need at once and do not hold on to the reference.
const AppDynamicIsland::Measure &AppDynamicIsland::measure(const IslandVisualState &state) const
{
    // A label without a callback counts as no action: it takes no room and is not drawn.
    const std::optional<QString> action = state.onAction ? state.actionLabel : std::nullopt;
    const QFont message = messageFont();
    const QFont label = actionFont();
    for (const std::optional<Measure> &kept : _measures) {
        if (kept && kept->message == state.message && kept->action == action && kept->wraps == state.wraps
            && kept->maxWidth == _maxPillWidth && kept->messageFont == message && kept->actionFont == label)
            return *kept;
    }
    Measure next{state.message, action, state.wraps, _maxPillWidth, message, label, {}, 0};
    // The gap before the label is included here, and paintEvent() takes it off again to get the
    // label's own width.
    if (action)
        next.actionWidth = gap + QFontMetricsF(label).horizontalAdvance(*action);
    const QFontMetricsF metrics(message);
    // With the bound at 360 and no action, 360 - 38 - 11 leaves 311 for the message; a label 40
    // wide takes 47 and leaves 264. A bound narrower than the fixed parts gives 0, not a negative
    // width.
    const double available = std::max(0.0, _maxPillWidth - (padStart + iconArea + gap) - padEnd - next.actionWidth);
    const double natural = naturalTextWidth(state);
    MessageLayout &layout = next.layout;
    layout.width = std::min(natural, available);
    if (state.wraps && natural > available) {
        // The box is practically endless in height, so the bounding rectangle reports all wrapped
        // lines.
        const QRectF box(0, 0, layout.width, 1e6);
        layout.height = metrics.boundingRect(box, int(Qt::TextWordWrap), state.message).height();
        layout.text = state.message;
    } else {
        layout.height = metrics.height();
        // The extra half pixel keeps rounding from cutting a message that just fits.
        layout.text = metrics.elidedText(state.message, Qt::ElideRight, layout.width + 0.5);
    }
    std::optional<Measure> &slot = _measures[std::size_t(_nextMeasure)];
    // The slots are filled in turn, so the from- and to-state both stay cached while a morph
    // alternates between them.
    _nextMeasure = 1 - _nextMeasure;
    slot = std::move(next);
    return *slot;
}

QString AppDynamicIsland::drawnMessage() const
{
    return messageLayout(_to).text;
}

QSize AppDynamicIsland::sizeHint() const
{
    const IslandVisualState &shown = shownState();
    const IslandFrame frame = frameAt(_morph->value(), _from, _to);
    const MessageLayout text = messageLayout(shown);
    const double chrome = padStart + iconArea + gap + actionWidth(shown) + padEnd;
    // Only the message's share is animated. Without an action, a message 100 wide gives 149 at
    // rest and 49 while the text is closed.
    const double width = std::min<double>(_maxPillWidth, chrome + text.width * frame.textWidth);
    // One line up to 24 high stays at the minimum of 36; a wrapped message 60 high gives 72.
    const double height = std::max<double>(minHeight, 2 * padVertical + std::max(iconArea, text.height));
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void AppDynamicIsland::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    const IslandFrame frame = frameAt(_morph->value(), _from, _to);
    const IslandVisualState &shown = frame.showsTo ? _to : _from;
    const QColor accent = lerpColor(accentOf(_from.tone), accentOf(_to.tone), frame.accentBlend);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    const double h = height();
    // Logical x (from the start edge) to widget x.
    auto place = [&](double x, double width) { return rtl ? w - x - width : x; };

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Fully rounded on one line; a taller pill keeps the one-line corners.
    const double radius = (std::min<double>(h, minHeight) - 1) / 2;
    // The half-pixel inset puts the 1-pixel outline on pixel centres and inside the widget. The
    // radius is 17.5 for a height of 36 and for a taller pill.
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    const QColor fill = c.surfaceContainerHighest.value_or(c.surface);
    painter.fillPath(shape, withOpacity(fill, 0.97));
    painter.setPen(QPen(withOpacity(accent, 0.28), 1));
    painter.drawPath(shape);

    // Icon or spinner, 22 × 22 at the start.
    const QRectF iconBox(place(padStart, iconArea), (h - iconArea) / 2, iconArea, iconArea);
    painter.save();
    painter.setOpacity(frame.iconOpacity);
    // Moving to the centre and back makes the scale act around the icon's centre instead of the
    // widget's corner.
    painter.translate(iconBox.center());
    painter.scale(frame.iconScale, frame.iconScale);
    painter.translate(-iconBox.center());
    if (shown.tone == AppDynamicIslandTone::loading) {
        painter.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise:
        // three quarters of a circle from the top.
        painter.drawArc(iconBox.adjusted(3, 3, -3, -3), 90 * 16, -270 * 16);
    } else {
        const QRectF glyph(iconBox.center() - QPointF(8.5, 8.5), QSizeF(17, 17));
        AppIcons::paint(painter, glyph, shown.icon, accent);
    }
    painter.restore();
    if (frame.dotOpacity > 0) {
        painter.save();
        painter.setOpacity(frame.dotOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        const double r = 2.5 * frame.dotScale;
        painter.drawEllipse(iconBox.center(), r, r);
        painter.restore();
    }

    // The message, clipped to its animated width, then the action label.
    const double action = actionWidth(shown);
    const double textStart = padStart + iconArea + gap;
    // Taken from the widget's present width, so the message is uncovered as the pill itself grows.
    const double textArea = std::max(0.0, w - textStart - padEnd - action);
    if (textArea > 0 && frame.textOpacity > 0) {
        painter.save();
        const QRectF clip(place(textStart, textArea), 0, textArea, h);
        painter.setClipRect(clip);
        painter.setOpacity(frame.textOpacity);
        painter.setFont(messageFont());
        painter.setPen(c.onSurface);
        // The text at full width; the animated width only uncovers part of it.
        const MessageLayout text = messageLayout(shown);
        // The offset is added after place() has mirrored the box, so the text slides the same way
        // on screen in both layout directions.
        const QRectF box(place(textStart, text.width) + frame.textOffset, 0, text.width, h);
        const int lines = shown.wraps ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
        painter.drawText(box, int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)) | lines, text.text);
        painter.restore();
    }
    // A positive width implies that the label is set, because measure() adds one only for an
    // existing label; this is what allows the dereference below.
    if (action > 0) {
        painter.setFont(actionFont());
        painter.setPen(accent);
        const double actionWidth = action - gap;
        painter.drawText(QRectF(place(w - padEnd - actionWidth, actionWidth), 0, actionWidth, h),
                         Qt::AlignCenter | Qt::TextSingleLine, *shown.actionLabel);
    }
    if (frame.busyBar) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // Clipping to the pill keeps the 2-pixel bar from sticking out at the rounded bottom
        // corners.
        painter.setClipPath(shape);
        const double barWidth = w * *frame.busyBar;
        painter.drawRect(QRectF(place(0, barWidth), h - 2, barWidth, 2));
    }
}

void AppDynamicIsland::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget receive the matching release; an ignored press would
    // go on to the parent.
    event->accept();
}

void AppDynamicIsland::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Letting go outside the pill cancels the tap. The state's callback is not run here, only the
    // signal is sent.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace vevuvi
