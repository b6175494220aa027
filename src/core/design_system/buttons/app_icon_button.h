#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace vevuvi {

// A round bar button holding one icon (or a short text glyph such as "in"), with its tooltip
// as its accessible name. It is at least `minimumExtent` square; the hover and press layers
// are the theme's state colours.
class AppIconButton : public QAbstractButton {
    Q_OBJECT

public:
    AppIconButton(QString iconName, QString tooltip, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    const QString &iconName() const noexcept { return _iconName; }
    void setIconName(const QString &name);
    double glyphSize() const noexcept { return _glyphSize; }
    void setGlyphSize(double size);
    // A text drawn instead of an icon, at the glyph size and `weight`.
    void setGlyphText(QString text, int weight);
    const QString &glyphText() const noexcept { return _glyphText; }
    // None gives the on-surface-variant colour (on-surface when the theme has none).
    void setColor(std::optional<QColor> color);
    QColor effectiveColor() const;
    void setMinimumExtent(int extent);
    int minimumExtent() const noexcept { return _extent; }
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    bool isHovered() const noexcept { return _hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _iconName;
    QString _glyphText;
    int _glyphWeight = 700;
    double _glyphSize = 24;
    std::optional<QColor> _color;
    int _extent = 40;
    bool _hovered = false;
    std::function<void()> _onTap;
};

} // namespace vevuvi
