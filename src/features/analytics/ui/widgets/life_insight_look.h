#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class QBoxLayout;

namespace vevuvi {

class AppCard;
class AppIconView;
class AppText;

// Pieces the overview's sections share.
namespace life_look {

QColor withAlpha(QColor color, double opacity);
// The theme's tertiary colour, or its secondary when it has none.
QColor tertiaryOrSecondary(const QWidget *context);

// A bold text of `role`.
AppText *boldText(const QString &text, TypeRole role, QWidget *parent = nullptr);
// A small muted text, wrapped, at `lineHeight` times its size when given.
AppText *noteText(const QString &text, std::optional<double> lineHeight = std::nullopt, QWidget *parent = nullptr);
// A body text at `lineHeight`.
AppText *bodyText(const QString &text, double lineHeight, QWidget *parent = nullptr);

// Fades `widget` in from transparent over `duration` (ease-out cubic), or shows it at once when
// the motion policy allows no one-shot animation there. The opacity effect goes again when the
// fade ends, so later repaints of its children stay local.
void fadeIn(QWidget *widget, std::chrono::milliseconds duration);

// A rounded square filled with `fill` holding an icon in `iconColor`.
class IconSquare : public QWidget {
    Q_OBJECT
public:
    IconSquare(int side, double radius, int iconSize, QWidget *parent = nullptr);
    void set(const QString &icon, QColor iconColor, QColor fill);
    QString iconName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _radius;
    QColor _fill;
    AppIconView *_icon;
};

// A card of the design system around a column; returns the column's layout.
AppCard *cardWithColumn(QBoxLayout **column, int spacing, QWidget *parent = nullptr);

// A rounded box with a fill of its own and an opacity for the whole, around a layout.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    explicit TintedPanel(double radius, QWidget *parent = nullptr);
    void setFill(QColor fill);
    QColor fill() const noexcept { return _fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _radius;
    QColor _fill;
};

} // namespace life_look

} // namespace vevuvi
