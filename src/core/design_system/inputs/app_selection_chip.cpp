/*
 * Draws a chip whose chosen state belongs to its owner: a click goes through report(), which plays
 * the haptic and calls the callback but leaves _selected alone. The look changes when the owner
 * answers with setSelected(), so an owner that ignores a report keeps the chip as it was.
 * sizeHint() and paintEvent() share the same paddings and icon space, and must change together.
 */
#include "core/design_system/inputs/app_selection_chip.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppSelectionChip::AppSelectionChip(const QString &label, bool selected, std::function<void(bool)> onSelected,
                                   QWidget *parent)
    : QAbstractButton(parent), _selected(selected), _onSelected(std::move(onSelected))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    // The button is not checkable, so Qt keeps no state of its own here; after construction
    // _selected changes in setSelected() alone.
    connect(this, &QAbstractButton::clicked, this, [this] { report(!_selected); });
}

void AppSelectionChip::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    // The check mark of a selected chip without an icon widens it.
    updateGeometry();
    update();
}

void AppSelectionChip::report(bool selected)
{
    if (selected == _selected)
        return;
    AppHaptics::play(AppHapticKind::selection);
    if (_onSelected)
        _onSelected(selected);
}

// Passing no name brings back the check mark, which shows just while the chip is selected.
void AppSelectionChip::setIconName(std::optional<QString> name)
{
    if (_iconName == name)
        return;
    _iconName = std::move(name);
    updateGeometry();
    update();
}

QSize AppSelectionChip::sizeHint() const
{
    // 32 is the 16 of padding at each side, and 22 is the 18 icon plus a gap of 4. A label 40.3
    // wide gives 72.3, rounded up to 73, or 95 with an icon; rounding down would leave the label
    // too little room.
    const QFontMetricsF metrics(AppTextStyles::labelLarge(this).toFont());
    const double width = metrics.horizontalAdvance(text()) + 32 + (_selected || _iconName ? 22 : 0);
    return {int(std::ceil(width)), 36};
}

void AppSelectionChip::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QColor foreground = _selected ? c.onSecondaryContainer : c.onSurface;
    if (_selected) {
        painter.fillPath(shape, c.secondaryContainer);
    } else {
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.drawPath(shape);
    }
    if (hasFocus())
        painter.fillPath(shape, theme.focusColor);
    QRectF content = QRectF(rect()).adjusted(16, 0, -16, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (_selected || _iconName) {
        // In a chip 95 by 36 the content runs from 16 to 79. Left to right, the icon takes 16 to
        // 34 and the label 38 to 79; right to left, the icon takes 61 to 79 and the label 16 to
        // 57.
        const QRectF check(rtl ? content.right() - 18 : content.left(), (height() - 18) / 2.0, 18, 18);
        // An own icon has the primary colour until the chip is selected, then it takes the label's
        // colour, as the check mark does.
        AppIcons::paint(painter, check, _iconName.value_or(u"check_rounded"_s),
                        isEnabled() ? (_iconName && !_selected ? c.primary : foreground)
                                    : withOpacity(c.onSurface, 0.38));
        content.adjust(rtl ? 0 : 22, 0, rtl ? -22 : 0, 0);
    }
    painter.setFont(AppTextStyles::labelLarge(this).toFont());
    painter.setPen(isEnabled() ? foreground : withOpacity(c.onSurface, 0.38));
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    // A leading direction mark keeps a label that starts with a neutral (":۱۵") in the chip's order.
    const QChar mark = layoutDirection() == Qt::RightToLeft ? QChar(0x200F) : QChar(0x200E);
    painter.drawText(content, mark + text(), option);
}

} // namespace vevuvi
