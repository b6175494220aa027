#pragma once

#include <QProxyStyle>

namespace vevuvi {

// The application's style over Fusion: what the design system draws its own way. A check box's
// box is a rounded square, filled with the palette's highlight and a check glyph when ticked
// (a widget gives its own colour through its palette), outlined when not.
class AppStyle final : public QProxyStyle {
public:
    explicit AppStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace vevuvi
