/*
 * Draws the spotlight of a running tour and keeps it on the current step's element. sync() takes
 * the step from the controller, builds its bubble and asks for one scroll; resolve() then measures
 * the element and sets where the hole is heading. The ticker moves `_shown` from `_from` towards
 * `_to` and measures again, so an element that moves is followed. Bubble placement and painting
 * both read `_shown`, which keeps them together. Buttons and Escape only tell the controller; the
 * display catches up when sync() is called for that change.
 */
#include "core/design_system/guide/guide_overlay.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/guide/guide_anchor_views.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/guides/app_guide_controller.h"
#include "core/shared/timer_source.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::guide_detail {

namespace {

constexpr int bubbleMinWidth = 260;
constexpr int bubbleMaxWidth = 380;
constexpr int sideMargin = 16;
constexpr double dimOpacity = 0.58;

std::optional<QRectF> lerpRect(const QRectF &a, const QRectF &b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                  QSizeF(mix(a.width(), b.width()), mix(a.height(), b.height())));
}

// Keeps `value` within [low, high]; an empty range keeps it at `low`.
double keepWithin(double value, double low, double high)
{
    // std::clamp is undefined when high is below low, which happens here when the overlay is too
    // short for the bubble's range.
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

QString stepCounterText(int index, int count)
{
    return StringX::toPersianDigits(QString::number(index + 1)) + u" از "_s
           + StringX::toPersianDigits(QString::number(count));
}

// In a 400 x 800 overlay without insets, an 80 x 40 target at (100, 600) gives a width of 368. Its
// centre, 620, is below 440 and there is room above, so the top is 600 - 174 = 426. Centring on
// the target would put the left edge at -44, which is clamped to 16.
BubblePlacement placeBubble(QSize size, std::optional<QRectF> target, int topInset, int bottomInset)
{
    const double w = size.width();
    const double h = size.height();
    // The minimum width wins over the margins: an overlay 280 wide still gets a 260 bubble, which
    // horizontal() then centres at 10.
    const int width = std::clamp(int(w) - 2 * sideMargin, bubbleMinWidth, bubbleMaxWidth);
    // A window too narrow for the margins centres the bubble.
    const auto horizontal = [&](double wanted) {
        const double high = w - width - sideMargin;
        if (high < sideMargin)
            return (w - width) / 2;
        return std::clamp(wanted, double(sideMargin), high);
    };
    if (!target) {
        const double top = keepWithin(h - bottomInset - 190, topInset + 12, h - 190);
        return {width, QPoint(int(std::lround(horizontal((w - width) / 2))), int(std::lround(top)))};
    }
    const QRectF &t = *target;
    // Above needs both a target centred in the lower part and enough space over it; everything
    // else goes below. A target that nearly fills the height leaves no room there either, and the
    // clamp then lets the bubble overlap it.
    const bool above = t.center().y() > 0.55 * h && t.top() - (topInset + 16) > 190;
    const double wanted = above ? t.top() - 174 : t.bottom() + 16;
    const double top = keepWithin(wanted, topInset + 12, h - bottomInset - 178);
    return {width, QPoint(int(std::lround(horizontal(t.center().x() - width / 2.0))), int(std::lround(top)))};
}

// An empty `onPrevious` leaves the previous button out altogether, which is how the first step is
// shown. `index` counts from zero.
GuideBubble::GuideBubble(const AppGuideStep &step, int index, int count, std::function<void()> onNext,
                         std::function<void()> onSkip, std::function<void()> onPrevious, QWidget *parent)
    : QWidget(parent), _anchorId(step.anchorId)
{
    setObjectName(u"guideBubble"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *title = new AppText(step.title, TypeRole::titleMedium);
    title->setObjectName(u"guideBubbleTitle"_s);
    AppTextStyle titleStyle = AppTextStyles::titleMedium(this);
    titleStyle.weight = 800;
    title->setTextStyle(titleStyle);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(6);

    auto *text = new AppText(step.body, TypeRole::bodyMedium);
    text->setObjectName(u"guideBubbleBody"_s);
    AppTextStyle bodyStyle = AppTextStyles::muted(this, AppTextStyles::bodyMedium(this));
    bodyStyle.height = 1.55;
    text->setTextStyle(bodyStyle);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(14);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *skip = new AppTextButton(u"رد کردن"_s, std::move(onSkip));
    skip->setObjectName(u"guideSkip"_s);
    row->addWidget(skip);
    if (onPrevious) {
        auto *previous = new AppTextButton(u"قبلی"_s, std::move(onPrevious));
        previous->setObjectName(u"guidePrevious"_s);
        row->addWidget(previous);
    }
    row->addStretch(1);
    auto *counter = new AppText(stepCounterText(index, count), TypeRole::labelLarge);
    counter->setObjectName(u"guideCounter"_s);
    counter->setMuted(true);
    row->addWidget(counter, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    const bool last = index + 1 >= count;
    auto *next = new PrimaryButton(last ? u"تمام"_s : u"بعدی"_s, std::move(onNext));
    next->setObjectName(u"guideNext"_s);
    row->addWidget(next);
    column->addLayout(row);

    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::surface);
    card->setRadius(20);
    card->setPadding(QMargins(18, 16, 18, 12));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

int GuideBubble::heightForWidth(int width) const
{
    // The wrapped texts make the height depend on the width, so the answer comes from the layout
    // installed at the end of the constructor.
    return layout()->totalHeightForWidth(width);
}

QSize GuideBubble::sizeHint() const
{
    return QSize(bubbleMaxWidth, heightForWidth(bubbleMaxWidth));
}

GuideOverlay::GuideOverlay(AppGuideController *controller, std::shared_ptr<TimerSource> timers, QWidget *parent)
    : QWidget(parent), _controller(controller), _timers(std::move(timers)), _stack(new AppCrossFadeStack(this))
{
    setObjectName(u"guideOverlay"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    _ticker = _timers->startPeriodic(frame, [this] { tick(); });
}

// Has to be defined in this file: `_ticker` is a unique_ptr to a type the header only
// forward-declares, and destroying it needs the full type.
GuideOverlay::~GuideOverlay() = default;

GuideBubble *GuideOverlay::bubble() const
{
    return qobject_cast<GuideBubble *>(_stack->current());
}

QColor GuideOverlay::dimColor() const
{
    QColor c(0, 0, 0);
    c.setAlphaF(dimOpacity);
    return c;
}

void GuideOverlay::sync()
{
    AppGuideController *controller = _controller.data();
    const AppGuideStep *step = controller ? controller->activeStep() : nullptr;
    if (!step)
        return;
    const int index = controller->activeStepIndex();
    const int count = int(controller->activeGuide()->steps.size());
    // `_stepIndex` starts at -1, so the first step counts as forward travel. It is stored before
    // passOverDeadStep(), because the controller's change can re-enter sync() from inside that
    // call. After a pass-over `step` is out of date, hence the return.
    if (index != _stepIndex) {
        const bool forward = index > _stepIndex;
        _stepIndex = index;
        if (passOverDeadStep(forward))
            return;
    }
    // Neighbouring steps may share an anchor: the bubble is rebuilt for the new index, but the
    // attempts and the finished scroll carry over.
    const bool newAnchor = step->anchorId != _anchorId;
    if (newAnchor) {
        _anchorId = step->anchorId;
        _attempts = 0;
        _scrolledAnchorId.clear();
    }
    setAccessibleName(u"راهنمای "_s + step->title);
    if (newAnchor || index != _bubbleIndex) {
        _bubbleIndex = index;
        // The handlers hold a guarded pointer, so a click after the controller has gone does
        // nothing.
        QPointer<AppGuideController> c(controller);
        auto *bubble = new GuideBubble(
            *step, index, count,
            [c] {
                if (c)
                    c->next();
            },
            [c] {
                if (c)
                    c->skip();
            },
            index > 0 ? std::function<void()>([c] {
                if (c)
                    c->previous();
            })
                      : std::function<void()>());
        const auto fade = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(190));
        // A switch, never a replace: the old bubble may be inside its own button's handler.
        const auto length = _stack->current() ? fade : std::chrono::milliseconds(0);
        _stack->switchTo(bubble, AppCrossFadeStack::Transition{length, AppMotionCurves::standard(),
                                                               AppMotionCurves::standard(), 1.0});
    }
    // One scroll per anchor: without this check, every further sync() on the same step would pull
    // the page back from where it stands.
    if (_scrolledAnchorId != _anchorId)
        scrollIntoView(_anchorId);
    resolve();
}

// Decides from the whole tour, not just the neighbouring step. Going back from step 2 with only
// step 3 live turns round and calls next(); going forward with only step 0 live completes the tour
// instead of returning to it.
bool GuideOverlay::passOverDeadStep(bool forward)
{
    AppGuideController *controller = _controller.data();
    const AppGuideDefinition *guide = controller->activeGuide();
    const int index = controller->activeStepIndex();
    const AppGuideAnchorRegistry &anchors = controller->anchors();
    if (isAnchorShown(anchors, guide->steps[index].anchorId))
        return false;
    bool liveBefore = false;
    bool liveAfter = false;
    for (int i = 0; i < guide->steps.size(); ++i) {
        if (i != index && isAnchorShown(anchors, guide->steps[i].anchorId))
            (i < index ? liveBefore : liveAfter) = true;
    }
    // Nothing on screen for this step: go on the way the user was going; a tour with no
    // element left to show is over. (The controller's change comes back here for the next step.)
    if (!forward && liveBefore)
        controller->previous();
    else if (liveAfter)
        controller->next();
    else
        controller->complete();
    return true;
}

void GuideOverlay::scrollIntoView(const QString &anchorId)
{
    // Recorded when the scroll is requested, not when it ends, so a sync() in between does not
    // queue a second one.
    _scrolledAnchorId = anchorId;
    // After this frame, so that a page the tour just switched to has laid itself out.
    QTimer::singleShot(0, this, [this, anchorId] {
        AppGuideController *controller = _controller.data();
        const AppGuideStep *step = controller ? controller->activeStep() : nullptr;
        // The tour may have moved on or ended before the event loop got here.
        if (!step || step->anchorId != anchorId)
            return;
        QPointer<GuideOverlay> self(this);
        scrollAnchorIntoView(
            controller->anchors(), anchorId,
            [self, anchorId] {
                if (self && self->_anchorId == anchorId)
                    self->resolve();
            },
            AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(220)));
    });
}

std::optional<QRectF> GuideOverlay::lookUpTarget() const
{
    const AppGuideController *controller = _controller.data();
    if (!controller || _anchorId.isEmpty() || !window())
        return std::nullopt;
    const std::optional<QRect> inWindow = anchorRectInWindow(controller->anchors(), _anchorId);
    if (!inWindow || width() <= 0 || height() <= 0)
        return std::nullopt;
    // The overlay need not start at its window's corner, so the rectangle is mapped into its own
    // coordinates. This relies on the element being in the same window as the overlay.
    const QPoint origin = mapFrom(window(), inWindow->topLeft());
    return QRectF(origin, inWindow->size());
}

void GuideOverlay::resolve(bool fromFrame)
{
    AppGuideController *controller = _controller.data();
    if (!controller || !controller->activeStep())
        return;
    const std::optional<QRectF> found = lookUpTarget();
    // Losing the element clears all three rectangles together, so the dimming closes at once and a
    // later find starts without a glide from the old place.
    if (!found) {
        _to.reset();
        _shown.reset();
        _from.reset();
        layoutBubble();
        update();
        // A step whose element never shows up is passed over.
        if (fromFrame && ++_attempts >= maxResolveAttempts) {
            _attempts = 0;
            controller->next();
        }
        return;
    }
    _attempts = 0;
    // tick() comes here on every frame; without this return each one would reset `_elapsed` and
    // the glide would never finish.
    if (_to && *_to == *found)
        return;
    // Starting from the hole as drawn keeps a change of target in mid-glide from jumping. With no
    // hole yet, start and end are equal and it opens in place.
    _from = _shown ? _shown : found;
    _to = found;
    _elapsed = std::chrono::milliseconds(0);
    _duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(330));
    // tick() ignores a zero duration, so the hole has to be put at its end here.
    if (_duration.count() == 0)
        _shown = _to;
    layoutBubble();
    update();
}

void GuideOverlay::tick()
{
    // `_from` is set and cleared together with `_to`, so it can be dereferenced below whenever
    // this holds. A 330 ms glide ends on tick 21, at 336 ms.
    if (_to && _shown != _to && _duration.count() > 0) {
        _elapsed += frame;
        const double linear = std::min(1.0, double(_elapsed.count()) / double(_duration.count()));
        const double t = AppMotionCurves::emphasizedDecelerate().valueForProgress(linear);
        // The last frame takes `_to` itself rather than a computed rectangle, whose rounding could
        // keep `_shown` different from it.
        _shown = linear >= 1.0 ? _to : lerpRect(*_from, *_to, t);
    }
    layoutBubble();
    update();
    // Comes after the move, so a new target found in this frame starts from the position just
    // reached.
    resolve(true);
}

void GuideOverlay::layoutBubble()
{
    // Uses the moving hole, not its destination, so the bubble travels along with it.
    const BubblePlacement place = placeBubble(size(), _shown);
    const int h = _stack->heightForWidth(place.width);
    _stack->setGeometry(QRect(place.topLeft, QSize(place.width, h > 0 ? h : _stack->sizeHint().height())));
}

void GuideOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Under the odd-even rule the rounded rectangle lies inside two shapes and stays unfilled,
    // which leaves the element undimmed. A 100 x 40 target gets a 116 x 56 hole.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(rect()));
    std::optional<QRectF> hole;
    if (_shown) {
        hole = _shown->adjusted(-holeInflate, -holeInflate, holeInflate, holeInflate);
        path.addRoundedRect(*hole, holeRadius, holeRadius);
    }
    painter.fillPath(path, dimColor());
    if (hole) {
        QPen ring(AppTheme::of(this).colorScheme.primary, 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(*hole, holeRadius, holeRadius);
    }
}

void GuideOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resolve();
    // resolve() returns early when the element's rectangle has not changed, yet the placement also
    // depends on the overlay's size.
    layoutBubble();
}

void GuideOverlay::keyPressEvent(QKeyEvent *event)
{
    // Arrives here only while the overlay or a child that leaves the key unhandled has the focus.
    // Escape with a modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (AppGuideController *controller = _controller.data())
            controller->skip();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The content below cannot be used while a tour runs.
void GuideOverlay::mousePressEvent(QMouseEvent *event)
{
    // An ignored mouse event would travel on to the parent widget. The bubble's buttons are
    // children of this layer and get their clicks first.
    event->accept();
}
void GuideOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
void GuideOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
void GuideOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
void GuideOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

// Touch and context menu events are taken here, before QWidget's own dispatch; returning true
// marks them as handled.
bool GuideOverlay::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

} // namespace vevuvi::guide_detail
