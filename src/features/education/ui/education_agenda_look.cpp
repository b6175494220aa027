/*
 * Supplies the shared look of the agenda screens: page margins, palette colours, a card surface, a
 * wrapping row and an empty-state panel. The card paints itself from the current theme and turns a
 * left click or a key press into its one callback. The row has no Qt layout; a single routine both
 * measures and places its children, and resize and layout events run it again. The empty state is
 * built from these parts as a card without a callback.
 */
#include "features/education/ui/education_agenda_look.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::education_look {

QMargins pagePadding(double width)
{
    const AppWindowClass c = AppBreakpoints::windowClassFor(width);
    // Sides are 16 for compact, 22 for medium and 30 for anything wider.
    const int side = c == AppWindowClass::compact ? 16 : c == AppWindowClass::medium ? 22 : 30;
    return {side, 8, side, 32};
}

QColor primaryColor(const QWidget *context)
{
    return DideroZeduPalette::of(context).primary;
}

QColor primaryContainerColor(const QWidget *context)
{
    return DideroZeduPalette::of(context).primaryContainer;
}

QColor dangerColor(const QWidget *context)
{
    return DideroZeduPalette::of(context).danger;
}

GlassCard::GlassCard(QWidget *content, int padding, bool emphasis, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _emphasis(emphasis), _onTap(std::move(onTap))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    // Null content is allowed and gives a card with only its padding. Otherwise the layout makes
    // the content a child of this card.
    if (content)
        column->addWidget(content);
    // A card without a callback gets no hand cursor or keyboard focus, so it does not pose as a
    // button.
    if (_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleDescription(u"button"_s);
    }
}

void GlassCard::setEmphasis(bool on)
{
    if (_emphasis == on)
        return;
    _emphasis = on;
    update();
}

void GlassCard::tap()
{
    if (_onTap)
        _onTap();
}

void GlassCard::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const auto &scheme = theme.colorScheme;
    QColor fill = scheme.surfaceContainerLow.value_or(scheme.surface);
    QColor border = scheme.outlineVariant;
    if (_emphasis) {
        fill = blendOver(withOpacity(scheme.primaryContainer.value_or(scheme.primary), 0.32), 1.0, fill);
        border = withOpacity(scheme.primary, 0.20);
    }
    // Applied after the emphasis tint, so a pressed card darkens or lightens from whichever fill
    // it already has.
    if (_pressed)
        fill = blendOver(theme.highlightColor, 1.0, fill);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-wide border on the edge pixels; on the bare rectangle,
    // half of the line would fall outside the widget and be cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(path, fill);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
}

void GlassCard::mousePressEvent(QMouseEvent *event)
{
    // The base handler ignores the event, which lets it travel on to the parent. Handling it here
    // keeps it, so the matching release arrives at this card.
    if (!_onTap || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    _pressed = true;
    update();
}

void GlassCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_onTap || !_pressed)
        return QWidget::mouseReleaseEvent(event);
    _pressed = false;
    update();
    // Letting go outside the card clears the pressed look without running the callback, so a press
    // can be cancelled by dragging away.
    if (rect().contains(event->position().toPoint()))
        tap();
}

void GlassCard::keyPressEvent(QKeyEvent *event)
{
    if (_onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return tap();
    QWidget::keyPressEvent(event);
}

FlowRow::FlowRow(int spacing, QWidget *parent) : QWidget(parent), _spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FlowRow::addWidget(QWidget *child)
{
    child->setParent(this);
    _children.append(child);
    // setParent hides a widget, so it must be shown again. Its position is set later, when
    // arrange() runs.
    child->show();
    updateGeometry();
}

QSize FlowRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QWidget *child : _children) {
        const QSize hint = child->sizeHint();
        // The hint is one unbroken line, with spacing only between children: widths 40, 60 and 50
        // with spacing 8 give 166.
        width += hint.width() + (width > 0 ? _spacing : 0);
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize FlowRow::minimumSizeHint() const
{
    int width = 0;
    for (QWidget *child : _children)
        width = std::max(width, child->sizeHint().width());
    // The narrowest useful width is that of the widest child, and the height is what the wrapped
    // lines need at that width.
    return {width, heightForWidth(width)};
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(width, false);
}

// Lays children out line by line and returns the total height; geometry is set only when apply is
// true, so measuring and placing cannot drift apart. With width 100, spacing 8 and three children
// of 40 × 30, the first two start at 0 and 48. The third would end at 136, so it wraps to y 38 and
// the height is 68. No children gives 0.
int FlowRow::arrange(int width, bool apply) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget *child : _children) {
        // A child that was hidden on purpose takes no room; one that merely has not been shown yet
        // still counts.
        if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        const QSize hint = child->sizeHint();
        const int w = std::min(hint.width(), width);
        // The x > 0 test keeps a child that fills the row from leaving an empty line above it; its
        // width was already cut to fit.
        if (x > 0 && x + w > width) {
            y += lineHeight + _spacing;
            x = 0;
            lineHeight = 0;
        }
        // Right to left mirrors x: at width 100, a 40-wide child at x 0 lands at 60.
        if (apply)
            child->setGeometry(rtl ? width - x - w : x, y, w, hint.height());
        x += w + _spacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight;
}

void FlowRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

bool FlowRow::event(QEvent *event)
{
    // Qt posts LayoutRequest here when a child's size hint changes. The row's own width may stay
    // the same, so no resize would follow and the children have to be placed again directly.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

QWidget *emptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(10);
    auto *circle = new QWidget(body);
    circle->setFixedSize(56, 56);
    circle->setObjectName(u"education-empty-icon"_s);
    const QColor accent = DideroZeduPalette::of(parent).tertiary;
    // The name selector keeps the background off the icon inside, a radius of 28 makes the 56
    // square a circle, and HexArgb carries the 16% opacity into the style text.
    circle->setStyleSheet(u"#education-empty-icon { background: %1; border-radius: 28px; }"_s.arg(
        withOpacity(accent, 0.16).name(QColor::HexArgb)));
    auto *icon = new AppIconView(iconName, 28, circle);
    icon->setColor(accent);
    // (56 − 28) / 2 = 14 centres the icon by hand, as the circle has no layout.
    icon->move(14, 14);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto *heading = new AppText(title, TypeRole::titleMedium, body);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto *text = new AppText(message, TypeRole::bodyMedium, body);
    text->setMuted(true);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    text->setMaximumWidth(430);
    column->addWidget(text, 0, Qt::AlignHCenter);
    auto *card = new GlassCard(body, 18, false, {}, parent);
    card->setObjectName(u"education-empty-state"_s);
    return card;
}

} // namespace vevuvi::education_look
