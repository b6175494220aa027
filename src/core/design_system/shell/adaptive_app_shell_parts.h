#pragma once

// What the shell's frames share: the frame base, the divider and icon button, and the frames
// of the medium and desktop layouts, built in files of their own.
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>

#include <functional>
#include <optional>

namespace vevuvi {
// ---- Frames: one per layout, each holding the body ----

class ShellFrame : public QWidget {
public:
    ShellFrame(AdaptiveAppShell *shell, QWidget *body) : QWidget(shell), _shell(shell), _body(body) {}
    virtual void refresh() = 0;
    virtual void place() = 0;

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    AdaptiveAppShell *_shell;
    QPointer<QWidget> _body;
};

// A side panel of the shell (the rail, the sidebar): the feedback pill at the same corner stays
// above its lower rows, from the first of them down.
class ShellSidePanel : public QWidget {
public:
    explicit ShellSidePanel(AdaptiveAppShell *shell) : QWidget(shell), _shell(shell) {}

protected:
    // The first of the lower rows the pill keeps clear of; none keeps it nowhere.
    virtual const QWidget *footerTop() const = 0;

    void publishFooter()
    {
        const QWidget *top = footerTop();
        if (!isVisible() || window() == this || !top)
            return;
        AppSystemInsets::setStartFooter(window(), std::max(0, height() - top->y()), _shell);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        publishFooter();
    }
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        publishFooter();
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (window() != this)
            AppSystemInsets::clearStartFooter(window(), _shell);
    }

    AdaptiveAppShell *_shell;
};

namespace adaptive_shell_parts {

inline constexpr char guideAnchorProperty[] = "guideAnchorId";

// Marks `widget` as the place of a guide anchor, for the tour that points at it.
inline void markGuideAnchor(QWidget *widget, const std::optional<QString> &anchorId)
{
    widget->setProperty(guideAnchorProperty, anchorId ? QVariant(*anchorId) : QVariant());
}

inline void runAction(const std::function<void()> &action)
{
    if (action)
        action();
}

inline bool validIndex(int index, qsizetype size)
{
    return index >= 0 && index < size;
}

// A one-pixel line in the outline-variant colour, vertical or horizontal.
class ShellDivider final : public QWidget {
public:
    explicit ShellDivider(Qt::Orientation orientation, QWidget *parent = nullptr) : QWidget(parent)
    {
        if (orientation == Qt::Horizontal)
            setFixedHeight(1);
        else
            setFixedWidth(1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).outlineVariant);
    }
};

// A square icon button: plain, filled with the primary colour, or on the primary container
// while selected; with a tooltip and the same accessible name.
class ShellIconButton final : public QAbstractButton {
public:
    enum class Fill { plain, primary, selected, secondary };

    ShellIconButton(QString icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent = nullptr,
                    int size = 48, double iconSize = 24, double radius = 14)
        : QAbstractButton(parent), _icon(std::move(icon)), _iconSize(iconSize), _radius(radius)
    {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { runAction(onTap); });
    }

    void setFill(Fill fill)
    {
        _fill = fill;
        update();
    }
    Fill fill() const noexcept { return _fill; }
    void setIcon(const QString &icon)
    {
        _icon = icon;
        update();
    }
    const QString &iconName() const noexcept { return _icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        QColor background = Qt::transparent;
        QColor foreground = mutedColor(this);
        switch (_fill) {
        case Fill::primary:
            background = scheme.primary;
            foreground = scheme.onPrimary;
            break;
        case Fill::selected:
            background = primaryContainerColor(this);
            foreground = scheme.onPrimaryContainer;
            break;
        case Fill::secondary:
            background = scheme.secondaryContainer;
            foreground = scheme.onSecondaryContainer;
            break;
        case Fill::plain:
            break;
        }
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        if (background.alpha() > 0) {
            painter.setBrush(background);
            painter.drawRoundedRect(box, _radius, _radius);
        }
        const AppThemeData &theme = AppTheme::of(this);
        if (isDown() || underMouse()) {
            painter.setBrush(isDown() ? theme.highlightColor : theme.hoverColor);
            painter.drawRoundedRect(box, _radius, _radius);
        }
        if (hasFocus()) {
            painter.setPen(QPen(withOpacity(scheme.primary, 0.62), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), _radius, _radius);
        }
        const QPointF centre = box.center();
        AppIcons::paint(painter, QRectF(centre.x() - _iconSize / 2, centre.y() - _iconSize / 2, _iconSize, _iconSize),
                        _icon, foreground);
    }
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    QString _icon;
    double _iconSize;
    double _radius;
    Fill _fill = Fill::plain;
};

// The frame of the medium layout: the rail beside the body.
ShellFrame *makeMediumFrame(AdaptiveAppShell *shell, QWidget *body);
// The frame of the desktop layout: the sidebar and the top bar around the body.
ShellFrame *makeDesktopFrame(AdaptiveAppShell *shell, QWidget *body);

} // namespace adaptive_shell_parts
} // namespace vevuvi
