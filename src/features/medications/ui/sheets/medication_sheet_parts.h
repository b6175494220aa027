#pragma once

#include "features/medications/domain/medication.h"

#include "core/design_system/typography/typography_tokens.h"

#include <QColor>
#include <QWidget>

#include <any>
#include <functional>

class QBoxLayout;
class QHBoxLayout;

namespace vevuvi {

class AppText;

namespace medication_sheets {

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted = false, bool wrap = true);
AppText *boldText(const QString &content, TypeRole role, QWidget *parent);
QColor withAlpha(QColor color, double alpha);

// A square tinted badge with an icon in its centre.
QWidget *iconBadge(const QString &icon, const QColor &tint, const QColor &foreground, int extent, QWidget *parent);

// A tappable tile of a selector: icon, title and one-line subtitle, highlighted with a check
// mark when selected; a dimmed tile does not take taps.
class ChoiceTile final : public QWidget {
    Q_OBJECT

public:
    ChoiceTile(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
               QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const noexcept { return _selected; }
    // Dimmed and not tappable.
    void setAvailable(bool available);
    bool isAvailable() const noexcept { return _available; }
    const QString &title() const noexcept { return _title; }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QString _title;
    std::function<void()> _onTap;
    bool _selected = false;
    bool _available = true;
    QWidget *_check;
    AppText *_titleText;
    AppText *_subtitleText;
    QWidget *_icon;
};

// Tiles side by side from `sideBySideWidth` on, else one under the other.
class ChoiceTileRow final : public QWidget {
    Q_OBJECT

public:
    explicit ChoiceTileRow(int sideBySideWidth = 520, QWidget *parent = nullptr);

    void addTile(ChoiceTile *tile);
    const QList<ChoiceTile *> &tiles() const noexcept { return _tiles; }
    bool isSideBySide() const noexcept { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    int _threshold;
    bool _sideBySide = false;
    QBoxLayout *_layout;
    QList<ChoiceTile *> _tiles;
};

// Closes the overlay surface holding the widget with the value.
void closeSurface(QWidget *widget, std::any value);

} // namespace medication_sheets

} // namespace vevuvi
