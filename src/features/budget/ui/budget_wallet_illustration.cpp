/*
 * Paints a decorative wallet once into a cached pixmap and copies that pixmap to the widget on
 * later paints. The paint event compares the cache's size with the size needed in device pixels
 * and calls drawInto when they differ. A palette or style change empties the cache, so the next
 * paint draws again with the current theme colours. Positions and sizes in the drawing are
 * fractions of the edge, which keeps the proportions the same at different sizes.
 */
#include "features/budget/ui/budget_wallet_illustration.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

// An edge below 8 is raised to 8, so the lengths derived from it stay positive. The fixed widget
// size is the edge rounded up: 120.5 gives 121 by 121.
BudgetWalletIllustration::BudgetWalletIllustration(double edge, QWidget *parent)
    : QWidget(parent), _edge(std::max(8.0, edge))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BudgetWalletIllustration::sizeHint() const
{
    const int side = int(std::ceil(_edge));
    return {side, side};
}

void BudgetWalletIllustration::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // A null pixmap measures 0 by 0, which cannot match the size paintEvent asks for, so
        // clearing it is enough to force a redraw.
        _picture = QPixmap();
        update();
    }
    QWidget::changeEvent(event);
}

void BudgetWalletIllustration::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    // Counted in device pixels: a width of 121 at a ratio of 1.5 needs 181.5, rounded up to 182.
    // Moving to a screen with another ratio therefore also renews the picture.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (_picture.size() != pixels) {
        _picture = QPixmap(pixels);
        // Set before the painter opens, so that drawInto can work in widget coordinates while the
        // pixmap holds the finer device pixels.
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter painter(&_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawInto(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, _picture);
}

void BudgetWalletIllustration::drawInto(QPainter &painter) const
{
    const AppColorScheme &scheme = schemeOf(this);
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    const double e = _edge;
    const QPointF centre(e / 2, e / 2);

    // Glow behind everything.
    QRadialGradient glow(centre, 0.46 * e);
    glow.setColorAt(0, withOpacity(scheme.primary, 0.22));
    glow.setColorAt(1, withOpacity(scheme.primary, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 0.46 * e, 0.46 * e);

    // Leaves the painter without a pen, and the wallet's shadow below relies on that to have no
    // outline.
    const auto coin = [&](QPointF at, double diameter, const QColor &fill) {
        painter.setPen(QPen(withOpacity(Qt::white, 0.9), std::max(1.0, 0.012 * e)));
        painter.setBrush(fill);
        painter.drawEllipse(at, diameter / 2, diameter / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(Qt::white, 0.85));
        painter.drawEllipse(at, diameter * 0.14, diameter * 0.14);
    };
    coin(QPointF(0.76 * e, 0.2 * e), 0.19 * e, palette.warning);
    coin(QPointF(0.25 * e, 0.17 * e), 0.14 * e, palette.tertiary);

    // The wallet body with its soft shadow.
    const QRectF body(centre.x() - 0.36 * e, centre.y() - 0.24 * e + 0.04 * e, 0.72 * e, 0.48 * e);
    const double radius = 0.15 * e;
    painter.setBrush(withOpacity(scheme.shadow, 0.14));
    painter.drawRoundedRect(body.translated(0, 0.03 * e), radius, radius);
    const QColor container = primaryContainerColor(this);
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, container.lighter(108));
    fill.setColorAt(1, container.darker(108));
    painter.setBrush(fill);
    // The outline never gets thinner than 1: an edge of 50 would give 0.6 and is raised.
    painter.setPen(QPen(withOpacity(scheme.primary, 0.35), std::max(1.0, 0.012 * e)));
    painter.drawRoundedRect(body, radius, radius);

    // The clasp near the body's top end edge, with its button.
    const QRectF clasp(body.right() - 0.28 * e, body.top() + 0.09 * e, 0.28 * e, 0.19 * e);
    painter.setBrush(withOpacity(scheme.primary, 0.85));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(clasp, 0.07 * e, 0.07 * e);
    painter.setBrush(withOpacity(Qt::white, 0.92));
    painter.drawEllipse(QPointF(clasp.left() + 0.085 * e, clasp.center().y()), 0.0275 * e, 0.0275 * e);

    // A small sparkle near the lower left.
    AppIcons::paint(painter, QRectF(0.08 * e, 0.74 * e, 0.14 * e, 0.14 * e), u"auto_awesome_rounded"_s,
                    palette.primary);
}

} // namespace vevuvi
