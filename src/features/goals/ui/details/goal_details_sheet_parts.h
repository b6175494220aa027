#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <any>

class QBoxLayout;
class QLayout;

namespace vevuvi {

class AppText;

// Small pieces shared by the goal details sheets and cards.
namespace goal_details {

// A fully rounded bar filled to the ratio (clamped to 0..1) over the colour at 14 %.
class RatioBar final : public QWidget {
    Q_OBJECT

public:
    RatioBar(double ratio, QColor colour, QWidget *parent = nullptr);

    void setRatio(double ratio);
    double ratio() const noexcept { return _ratio; }
    QSize sizeHint() const override { return {120, 8}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _ratio;
    QColor _colour;
};

// A ring filled to the ratio (clamped to 0..1) with a text in its middle.
class RatioRing final : public QWidget {
    Q_OBJECT

public:
    RatioRing(double ratio, QColor colour, QString centre, int size, QWidget *parent = nullptr);

    double ratio() const noexcept { return _ratio; }
    const QString &centreText() const noexcept { return _centre; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _ratio;
    QColor _colour;
    QString _centre;
};

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted = false, bool wrap = true);
// A rounded box with a fill (and a border when valid) around a layout.
QWidget *box(QLayout *content, QColor fill, QColor border = QColor(), int radius = 14, QWidget *parent = nullptr);
// A pill with a text, filled with `fill`.
QWidget *pill(const QString &content, QColor fill, QColor foreground, QWidget *parent = nullptr);
// The close button ("بستن") at the end of a line of its own; the sheet's frame shows the title.
QLayout *closeRow(std::function<void()> onClose, QWidget *parent);
// Removes and deletes every item of the layout, nested layouts too.
void clearLayout(QLayout *layout);
// The goal's own colour.
QColor goalColour(qint64 value);
// A colour with another alpha.
QColor withAlpha(QColor colour, double alpha);
// Closes the overlay `widget` stands in with `value`, when there is one.
void closeSurface(QWidget *widget, std::any value);
// The texts of every AppText under `root`, in creation order; for checks and accessibility.
QStringList textsOf(const QWidget *root);

} // namespace goal_details
} // namespace vevuvi
