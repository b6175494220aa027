/*
 * Builds a card from nested widgets: the card holds a painted Surface, which holds the child, and
 * a tap action puts an AppTactileSurface around the Surface. Geometry runs inward: relayout gives
 * the outermost of these the card's rectangle less the margin, and the Surface places the child
 * inside the padding when resized. Size hints run outward, from the child through padding and
 * margin to the card's layout. The colours are worked out at paint time from the card's fields and
 * the theme.
 */
#include "core/design_system/cards/app_card.h"

#include "core/design_system/layout/show_with_parent.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vevuvi {

// The background, the border and the child inside the padding, clipped to the corners.
class AppCard::Surface : public QWidget {
public:
    // Padding, radius and colours stay in the card and are read through _card at each use, so a
    // setter there has to call placeChild or update for a change to show.
    explicit Surface(AppCard *card) : QWidget(card), _card(card)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // Puts the child inside the padding and cuts what reaches into the corners.
    void placeChild()
    {
        QWidget *child = _card->_child;
        if (!child)
            return;
        const QMargins p = _card->_padding;
        const QRect area = rect().marginsRemoved(p);
        child->setGeometry(area);
        const double radius = _card->_radius;
        // The child can reach into a corner only when the radius exceeds the smallest padding:
        // radius 14 with padding 12 needs the mask, with padding 14 it does not.
        if (radius > std::min({p.left(), p.top(), p.right(), p.bottom()})) {
            QPainterPath path;
            // A mask is in the child's own coordinates, so the surface's outline is moved back by
            // the child's origin: with padding 12 it starts at (-12, -12).
            path.addRoundedRect(QRectF(rect()).translated(-area.topLeft()), radius, radius);
            child->setMask(QRegion(path.toFillPolygon().toPolygon()));
        } else {
            // Drops the mask left from an earlier radius or padding.
            child->clearMask();
        }
    }

    QSize sizeHint() const override
    {
        const QWidget *child = _card->_child;
        // A plain widget without a layout hints (-1, -1); raising that to zero keeps it from
        // eating into the padding.
        const QSize inner =
            child ? child->sizeHint().expandedTo(child->minimumSize()).expandedTo(QSize(0, 0)) : QSize(0, 0);
        return inner.grownBy(_card->_padding);
    }

    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor border = _card->effectiveBorder();
        const double radius = _card->_radius;
        // A 1 px pen is centred on its path, so the half pixel inset keeps the whole border inside
        // the widget and on full pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.fillPath(shape, _card->effectiveBackground());
        if (border.isValid()) {
            painter.setPen(QPen(border, 1));
            painter.drawPath(shape);
        }
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeChild();
    }

    bool event(QEvent *event) override
    {
        // The child's size hint changed: the card's did too.
        if (event->type() == QEvent::LayoutRequest) {
            placeChild();
            _card->updateGeometry();
        }
        return QWidget::event(event);
    }

private:
    // Kept apart from parentWidget(), which is not the card while a tactile surface wraps this
    // one.
    AppCard *_card;
};

AppCard::AppCard(QWidget *child, QWidget *parent) : QWidget(parent), _surface(new Surface(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, _surface, [this] {
        followTheme(this, _background);
        followTheme(this, _border);
        _surface->update();
    });
    setChild(child);
}

AppCard::~AppCard() = default;

// Defined here because turning a Surface pointer into a QWidget pointer needs the full class,
// which the header only declares.
QWidget *AppCard::surfaceWidget() const noexcept
{
    return _surface;
}

// Takes ownership of the child and deletes the previous one, so a caller cannot keep that for
// reuse. Deletion waits for the event loop, which lets a child be replaced from its own handler.
// Null empties the card; the same child again does nothing.
void AppCard::setChild(QWidget *child)
{
    if (_child == child)
        return;
    if (_child)
        _child->deleteLater();
    _child = child;
    if (_child) {
        _child->setParent(_surface);
        // Off screen the child shows with the card; showing it now would lay it out and
        // polish it once more before the card has its size.
        showWithParent(_child);
    }
    // Needed here because a new child does not resize the surface, so resizeEvent would not place
    // it.
    _surface->placeChild();
    updateGeometry();
}

// The first action wraps the surface and an empty one unwraps it. Replacing one action with
// another only swaps _onTap, since the tactile surface calls tap(), which reads the current
// action.
void AppCard::setOnTap(std::function<void()> onTap)
{
    _onTap = std::move(onTap);
    if (_onTap && !_tactile) {
        AppTactileSurface::Options options;
        options.onTap = [this] { tap(); };
        options.borderRadius = _radius;
        options.semanticLabel = _semanticsLabel.value_or(QString());
        options.haptic = AppHapticFeedback::none;
        _tactile = new AppTactileSurface(_surface, std::move(options), this);
        // The card draws the press and hover scale itself: on the surface, whose parent is the
        // card, the lift would be cut at the card's edges.
        _tactile->setDrawsOwnScale(false);
        auto *effect = new AppMotionEffect(this);
        // valueChanged reports later changes only, so the effect starts from the present scale.
        effect->setScale(_tactile->scale());
        setGraphicsEffect(effect);
        connect(_tactile->scaleController(), &AppMotionController::valueChanged, effect, &AppMotionEffect::setScale);
        showWithParent(_tactile);
        setFocusProxy(_tactile);
    } else if (!_onTap && _tactile) {
        setFocusProxy(nullptr);
        // QWidget owns its effect, so this deletes it and ends its connection to the scale
        // controller.
        setGraphicsEffect(nullptr);
        // The surface has to leave the tactile surface before that is deleted, or it would be
        // deleted along with it as a child. Changing the parent also hides a widget, so it must be
        // shown again.
        _surface->setParent(this);
        showWithParent(_surface);
        delete _tactile;
        _tactile = nullptr;
    }
    // Passes the stored label again so that it moves to whichever widget announces it now.
    setSemanticsLabel(_semanticsLabel);
    relayout();
}

void AppCard::setPadding(QMargins padding)
{
    _padding = padding;
    _surface->placeChild();
    updateGeometry();
}

void AppCard::setMargin(std::optional<QMargins> margin)
{
    _margin = margin;
    relayout();
    updateGeometry();
}

void AppCard::setVariant(AppCardVariant variant)
{
    _variant = variant;
    _surface->update();
}

void AppCard::setRadius(double radius)
{
    // A negative radius counts as 0.
    _radius = std::max(0.0, radius);
    if (_tactile)
        _tactile->setBorderRadius(_radius);
    // The radius also decides whether the child needs a mask.
    _surface->placeChild();
    _surface->update();
}

void AppCard::setBackgroundColor(std::optional<QColor> color)
{
    _background = std::move(color);
    _surface->update();
}

void AppCard::setBorderColor(std::optional<QColor> color)
{
    _border = std::move(color);
    _surface->update();
}

void AppCard::setSemanticsLabel(std::optional<QString> label)
{
    _semanticsLabel = std::move(label);
    // Announced once: by the pressable surface when there is one, else by the card.
    const QString text = _semanticsLabel.value_or(QString());
    if (_tactile) {
        _tactile->setSemanticLabel(text);
        setAccessibleName(QString());
    } else {
        setAccessibleName(text);
    }
}

QColor AppCard::effectiveBackground() const
{
    if (_background)
        return *_background;
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    if (_variant == AppCardVariant::glass)
        return c.surface;
    return c.surfaceContainerLow.value_or(c.surface);
}

QColor AppCard::effectiveBorder() const
{
    if (_border)
        return *_border;
    if (_variant == AppCardVariant::surface)
        return {};
    return withOpacity(AppTheme::of(this).colorScheme.outlineVariant, 0.82);
}

QMargins AppCard::outer() const
{
    return _margin.value_or(QMargins());
}

QRect AppCard::surfaceRect() const
{
    return rect().marginsRemoved(outer());
}

// The hint grows by padding and then margin: a child of 100 x 40 with padding 12 and margin 8 all
// round gives 140 x 80.
QSize AppCard::around(QSize inner) const
{
    return inner.expandedTo(QSize(0, 0)).grownBy(_padding).grownBy(outer());
}

void AppCard::relayout()
{
    QWidget *frame = _tactile ? static_cast<QWidget *>(_tactile) : _surface;
    frame->setGeometry(surfaceRect());
}

QSize AppCard::sizeHint() const
{
    return around(_child ? _child->sizeHint().expandedTo(_child->minimumSize()) : QSize(0, 0));
}

QSize AppCard::minimumSizeHint() const
{
    return around(_child ? _child->minimumSizeHint().expandedTo(_child->minimumSize()) : QSize(0, 0));
}

bool AppCard::hasHeightForWidth() const
{
    return _child && _child->hasHeightForWidth();
}

// The child is asked with the width left to it: at 300 with padding 12 and margin 8 it gets 260,
// and a child height of 50 makes the card 90. A child without height for width answers -1, which
// its minimum height replaces.
int AppCard::heightForWidth(int width) const
{
    const QMargins around = _padding + outer();
    const int inner = std::max(0, width - around.left() - around.right());
    const int childHeight = _child ? std::max(_child->heightForWidth(inner), _child->minimumHeight()) : 0;
    return std::max(0, childHeight) + around.top() + around.bottom();
}

void AppCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void AppCard::tap()
{
    if (!_onTap)
        return;
    // The action may replace or delete the card; run a copy.
    const std::function<void()> onTap = _onTap;
    onTap();
}

} // namespace vevuvi
