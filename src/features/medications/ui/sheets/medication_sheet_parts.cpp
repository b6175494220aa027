/*
 * Provides the shared pieces of the medication sheets: themed labels, a painted icon badge, a
 * selectable tile, a row that lays tiles out by width, and a way to close the surrounding overlay.
 * A tile keeps its selected and available state apart from Qt's enabled state, and its refresh()
 * derives the check mark, cursor and fading from the three. Mouse and keyboard both end in tap(),
 * which runs the callback; the tile does not select itself, so its owner has to call
 * setSelected().
 */
#include "features/medications/ui/sheets/medication_sheet_parts.h"

#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace vevuvi::medication_sheets {

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted, bool wrap)
{
    auto *label = new AppText(content, role, parent);
    label->setMuted(muted);
    label->setWordWrap(wrap);
    return label;
}

AppText *boldText(const QString &content, TypeRole role, QWidget *parent)
{
    AppText *label = text(content, role, parent);
    label->setTextStyle(chart_parts::boldStyle(parent, role));
    return label;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

namespace {

class Badge final : public QWidget {
public:
    Badge(const QString &icon, QColor tint, QColor foreground, int extent, QWidget *parent)
        : QWidget(parent), _icon(icon), _tint(tint), _foreground(foreground)
    {
        setFixedSize(extent, extent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_tint);
        // Corner and glyph scale with the badge: at 44 the radius is 13.2 and the glyph 24.2,
        // which leaves 9.9 on each side.
        painter.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        const double glyph = width() * 0.55;
        AppIcons::paint(painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), _icon,
                        _foreground);
    }

private:
    QString _icon;
    QColor _tint;
    QColor _foreground;
};

} // namespace

QWidget *iconBadge(const QString &icon, const QColor &tint, const QColor &foreground, int extent, QWidget *parent)
{
    return new Badge(icon, tint, foreground, extent, parent);
}

ChoiceTile::ChoiceTile(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                       QWidget *parent)
    : QWidget(parent), _title(title), _onTap(std::move(onTap))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 6, 10);
    row->setSpacing(8);
    _icon = iconBadge(icon, withAlpha(scheme.primary, 0.12), scheme.primary, 34, this);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _titleText = boldText(title, TypeRole::titleSmall, this);
    _subtitleText = text(subtitle, TypeRole::bodySmall, this, true);
    _subtitleText->setMaxLines(1);
    texts->addWidget(_titleText);
    texts->addWidget(_subtitleText);
    row->addLayout(texts, 1);
    // The check mark sits in the end corner, over the tile, so it takes no text room.
    _check = iconBadge(u"check_circle_rounded"_s, Qt::transparent, scheme.primary, 20, this);
    row->addSpacing(14);
    refresh();
}

void ChoiceTile::setSelected(bool selected)
{
    _selected = selected;
    refresh();
}

void ChoiceTile::setAvailable(bool available)
{
    _available = available;
    refresh();
}

void ChoiceTile::tap()
{
    // An unavailable tile is still an enabled widget and receives clicks and keys, so they are
    // stopped here. An empty callback is skipped.
    if (_available && isEnabled() && _onTap)
        _onTap();
}

void ChoiceTile::refresh()
{
    _check->setVisible(_selected);
    const bool live = _available && isEnabled();
    setCursor(live ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A live tile should have no effect and a dimmed one should have one. If that already holds
    // (true == true or false == false), a repaint is enough and the effect is left as it is.
    if (live == !graphicsEffect()) {
        update();
        return;
    }
    if (live) {
        setGraphicsEffect(nullptr);
    } else {
        // The widget owns the effect.
        auto *fade = new QGraphicsOpacityEffect;
        fade->setOpacity(0.45);
        setGraphicsEffect(fade);
    }
    update();
}

void ChoiceTile::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-wide outline fully inside the widget; on the bare edge its
    // outer half would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_selected ? scheme.primary : scheme.outlineVariant, _selected ? 1.6 : 1));
    painter.setBrush(_selected ? withAlpha(scheme.primary, 0.08) : scheme.surface);
    painter.drawRoundedRect(box, 14, 14);
}

void ChoiceTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = 4;
    // The corner follows the reading direction: in a 200-wide tile the 20-wide mark sits at x =
    // 176 left to right and at x = 4 right to left.
    _check->move(isRightToLeft() ? inset : width() - _check->width() - inset, inset);
    _check->raise();
}

void ChoiceTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it. The
    // position test lets a user drag off the tile to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ChoiceTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void ChoiceTile::changeEvent(QEvent *event)
{
    // Qt also sends this event when a parent is enabled or disabled, so the tile dims together
    // with its parent.
    if (event->type() == QEvent::EnabledChange)
        refresh();
    QWidget::changeEvent(event);
}

ChoiceTileRow::ChoiceTileRow(int sideBySideWidth, QWidget *parent)
    : QWidget(parent), _threshold(sideBySideWidth), _layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(8);
}

void ChoiceTileRow::addTile(ChoiceTile *tile)
{
    tile->setParent(this);
    _tiles << tile;
    _layout->addWidget(tile, 1);
}

void ChoiceTileRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}

void ChoiceTileRow::arrange(int width)
{
    // The limit itself counts as wide: with the default 520, a width of 519 stacks the tiles and
    // 520 puts them side by side. `_sideBySide` starts false to match the constructor's
    // TopToBottom.
    const bool side = width >= _threshold;
    if (side == _sideBySide)
        return;
    _sideBySide = side;
    // Right to left, a left-to-right box puts the first tile at the start (the right).
    _layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void closeSurface(QWidget *widget, std::any value)
{
    // For a widget outside an overlay surface nothing happens and the value is dropped.
    if (OverlaySurface *surface = OverlaySurface::of(widget))
        surface->close(std::move(value));
}

} // namespace vevuvi::medication_sheets
