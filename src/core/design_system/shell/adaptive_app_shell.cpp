#include "core/design_system/shell/adaptive_app_shell.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_bottom_navigation.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/palette/command_palette.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr char guideAnchorProperty[] = "guideAnchorId";

// Marks `widget` as the place of a guide anchor, for the tour that points at it.
void markGuideAnchor(QWidget *widget, const std::optional<QString> &anchorId)
{
    widget->setProperty(guideAnchorProperty, anchorId ? QVariant(*anchorId) : QVariant());
}

void runAction(const std::function<void()> &action)
{
    if (action)
        action();
}

bool validIndex(int index, qsizetype size)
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

// ---- Rail ----

// One destination of the rail: its icon on an indicator while selected, the label only then.
class RailDestination final : public QWidget {
public:
    RailDestination(const AppNavigationItem &item, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent), _item(item), _onTap(std::move(onTap))
    {
        setObjectName(u"shellRailDestination"_s);
        setAccessibleName(item.semanticsLabel.value_or(item.label));
        setCursor(Qt::PointingHandCursor);
        setFixedWidth(AdaptiveAppShell::railWidth);
        _iconView = new AppIconView(item.icon, 24, this);
        _iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
        _label = new AppText(item.label, TypeRole::labelMedium, this);
        _label->setWordWrap(false);
        _label->setAlignment(Qt::AlignHCenter);
        _label->setAttribute(Qt::WA_TransparentForMouseEvents);
        setSelected(false);
    }

    void setSelected(bool selected)
    {
        _selected = selected;
        setProperty("selected", selected);
        _iconView->setIconName(selected ? _item.selectedIcon : _item.icon);
        _iconView->setColor(selected ? schemeOf(this).onSecondaryContainer : mutedColor(this));
        // The icon that is shown is the anchor.
        markGuideAnchor(_iconView, _item.guideAnchorId);
        _label->setVisible(selected);
        _label->setColor(schemeOf(this).onSurface);
        setFixedHeight(selected ? 64 : 48);
        layoutChildren();
        update();
    }
    bool isSelected() const noexcept { return _selected; }
    AppIconView *iconView() const noexcept { return _iconView; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_selected)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(schemeOf(this).secondaryContainer);
        painter.drawRoundedRect(indicator(), 16, 16);
    }
    void resizeEvent(QResizeEvent *) override { layoutChildren(); }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            runAction(_onTap);
    }

private:
    QRectF indicator() const { return {(width() - 56) / 2.0, 8, 56, 32}; }
    void layoutChildren()
    {
        const QRectF pill = indicator();
        _iconView->setGeometry(int(pill.center().x() - 12), int(pill.center().y() - 12), 24, 24);
        _label->setGeometry(0, 42, width(), 18);
    }

    AppNavigationItem _item;
    std::function<void()> _onTap;
    AppIconView *_iconView;
    AppText *_label;
    bool _selected = false;
};

class TabletRail final : public QWidget {
public:
    explicit TabletRail(AdaptiveAppShell *shell) : QWidget(shell), _shell(shell)
    {
        setObjectName(u"shellRail"_s);
        setFixedWidth(AdaptiveAppShell::railWidth);
        setAutoFillBackground(false);
        const AdaptiveAppShellConfig &config = shell->config();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 16, 0, 16);
        column->setSpacing(8);
        column->addWidget(new VevuviBrandMark(42, this), 0, Qt::AlignHCenter);
        column->addSpacing(4);
        QPointer<AdaptiveAppShell> guard(shell);
        auto *search = new ShellIconButton(
            u"search_rounded"_s, u"جستجو یا اجرای فرمان"_s,
            [guard] {
                if (guard)
                    guard->openPalette();
            },
            this);
        search->setObjectName(u"shellRailSearch"_s);
        column->addWidget(search, 0, Qt::AlignHCenter);
        auto *add = new ShellIconButton(
            u"add_rounded"_s, u"افزودن"_s,
            [guard] {
                if (guard)
                    runAction(guard->config().onQuickAdd);
            },
            this);
        add->setObjectName(u"shellRailQuickAdd"_s);
        add->setFill(ShellIconButton::Fill::primary);
        markGuideAnchor(add, u"main.quick_add"_s);
        column->addWidget(add, 0, Qt::AlignHCenter);
        auto *help = new ShellIconButton(
            u"help_outline_rounded"_s, u"راهنما"_s,
            [guard] {
                if (guard)
                    runAction(guard->config().onOpenHelp);
            },
            this);
        help->setObjectName(u"shellRailHelp"_s);
        column->addWidget(help, 0, Qt::AlignHCenter);
        column->addSpacing(12);

        for (int i = 0; i < config.destinations.size(); ++i) {
            if (i == config.utilityIndex)
                continue;
            auto *destination = new RailDestination(
                config.destinations.at(i),
                [guard, i] {
                    if (guard && guard->config().onDestinationSelected)
                        guard->config().onDestinationSelected(i);
                },
                this);
            destination->setProperty("destinationIndex", i);
            _destinations.push_back(destination);
            column->addWidget(destination, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        if (validIndex(config.utilityIndex, config.destinations.size())) {
            const AppNavigationItem &item = config.destinations.at(config.utilityIndex);
            const int index = config.utilityIndex;
            _utility = new ShellIconButton(
                item.icon, item.label,
                [guard, index] {
                    if (guard && guard->config().onDestinationSelected)
                        guard->config().onDestinationSelected(index);
                },
                this);
            _utility->setObjectName(u"shellRailUtility"_s);
            column->addWidget(_utility, 0, Qt::AlignHCenter);
        }
        refresh();
    }

    void refresh()
    {
        const AdaptiveAppShellConfig &config = _shell->config();
        for (RailDestination *destination : _destinations)
            destination->setSelected(destination->property("destinationIndex").toInt() == config.selectedIndex);
        if (_utility) {
            const bool selected = config.selectedIndex == config.utilityIndex;
            const AppNavigationItem &item = config.destinations.at(config.utilityIndex);
            _utility->setIcon(selected ? item.selectedIcon : item.icon);
            _utility->setFill(selected ? ShellIconButton::Fill::selected : ShellIconButton::Fill::plain);
            _utility->setProperty("selected", selected);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).surface);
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

private:
    // The feedback pill at the same corner stays above the settings entry at the rail's foot.
    void publishFooter()
    {
        if (!isVisible() || window() == this || !_utility)
            return;
        AppSystemInsets::setStartFooter(window(), std::max(0, height() - _utility->y()), _shell);
    }

    AdaptiveAppShell *_shell;
    std::vector<RailDestination *> _destinations;
    ShellIconButton *_utility = nullptr;
};

// ---- Sidebar ----

// What a sidebar row draws: its selection, the icon and, when expanded, the label.
class SidebarRowContent final : public QWidget {
public:
    struct Style {
        int height = 48;
        double iconSize = 24;
        double selectedOpacity = 0.6;
        int selectedWeight = 700;
        int weight = 500;
        double radius = 14;
    };

    SidebarRowContent(QString icon, QString selectedIcon, QString label, Style style, QWidget *parent = nullptr)
        : QWidget(parent),
          _icon(std::move(icon)),
          _selectedIcon(std::move(selectedIcon)),
          _label(std::move(label)),
          _style(style)
    {
        setFixedHeight(style.height);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _selection = new AppMotionSelection(false, this);
        connect(_selection, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setSelected(bool selected) { _selection->setSelected(selected); }
    bool isSelected() const { return _selection->isSelected(); }
    void setExpanded(bool expanded)
    {
        _expanded = expanded;
        update();
    }
    void setIcon(const QString &icon)
    {
        _icon = icon;
        _selectedIcon = icon;
        update();
    }
    void setLabel(const QString &label)
    {
        _label = label;
        update();
    }
    const QString &label() const noexcept { return _label; }
    bool showsLabel() const noexcept { return _expanded && !_label.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const double t = _selection->progress();
        if (t > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(primaryContainerColor(this), _style.selectedOpacity * t));
            painter.drawRoundedRect(QRectF(rect()), _style.radius, _style.radius);
        }
        const bool selected = _selection->isSelected();
        const double size = _style.iconSize * (1 + 0.08 * t);
        const QColor iconColor = lerpColor(mutedColor(this), scheme.primary, t);
        const Qt::LayoutDirection direction = layoutDirection();
        QRectF iconBox;
        if (showsLabel()) {
            const QRect logical(12, 0, int(std::ceil(_style.iconSize * 1.08)), height());
            iconBox = QRectF(QStyle::visualRect(direction, rect(), logical));
        } else {
            iconBox = QRectF(rect());
        }
        const QPointF centre = iconBox.center();
        AppIcons::paint(painter, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                        selected ? _selectedIcon : _icon, iconColor);
        if (!showsLabel())
            return;
        AppTextStyle style = AppTextStyles::role(this, TypeRole::bodyLarge);
        style.weight = selected ? _style.selectedWeight : _style.weight;
        const QFont font = style.toFont();
        painter.setFont(font);
        painter.setPen(selected ? scheme.onSurface : lerpColor(scheme.onSurface, mutedColor(this), 0.25));
        const double start = 12 + _style.iconSize * 1.08 + 12;
        const QRect logical(int(start), 0, std::max(0, int(width() - start - 8)), height());
        const QRect box = QStyle::visualRect(direction, rect(), logical);
        const QString shown = QFontMetricsF(font).elidedText(_label, Qt::ElideRight, box.width());
        QTextOption option(QStyle::visualAlignment(direction, Qt::AlignLeading) | Qt::AlignVCenter);
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(box), shown, option);
    }

private:
    QString _icon;
    QString _selectedIcon;
    QString _label;
    Style _style;
    AppMotionSelection *_selection;
    bool _expanded = false;
};

// A tactile row of the sidebar: the content above, a tooltip only while collapsed.
class SidebarRow final : public AppTactileSurface {
public:
    SidebarRow(SidebarRowContent *content, const QString &announcement, std::function<void()> onTap, double radius,
               QWidget *parent = nullptr)
        : AppTactileSurface(content,
                            {.onTap = std::move(onTap),
                             .borderRadius = radius,
                             .semanticLabel = announcement,
                             .selected = false,
                             .haptic = AppHapticFeedback::selection},
                            parent),
          _content(content),
          _announcement(announcement)
    {
        setFixedHeight(content->height());
    }

    SidebarRowContent *content() const noexcept { return _content; }
    void setExpanded(bool expanded)
    {
        _content->setExpanded(expanded);
        setToolTip(expanded ? QString() : _announcement);
    }
    void setRowSelected(bool selected)
    {
        _content->setSelected(selected);
        setSelected(selected);
        setProperty("selected", selected);
    }
    void setAnnouncement(const QString &announcement, bool expanded)
    {
        _announcement = announcement;
        setSemanticLabel(announcement);
        setExpanded(expanded);
    }

private:
    SidebarRowContent *_content;
    QString _announcement;
};

class DesktopSidebar final : public QWidget {
public:
    explicit DesktopSidebar(AdaptiveAppShell *shell) : QWidget(shell), _shell(shell)
    {
        setObjectName(u"shellSidebar"_s);
        const AdaptiveAppShellConfig &config = shell->config();
        QPointer<AdaptiveAppShell> guard(shell);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 14, 10, 12);
        column->setSpacing(10);

        auto *header = new QWidget(this);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(12);
        _mark = new VevuviBrandMark(38, header);
        headerRow->addWidget(_mark);
        _productName = new AppText(VevuviBrandMark::productName(), TypeRole::titleLarge, header);
        _productName->setObjectName(u"shellProductName"_s);
        AppTextStyle nameStyle = AppTextStyles::role(this, TypeRole::titleLarge);
        nameStyle.weight = 700;
        _productName->setTextStyle(nameStyle);
        _productName->setWordWrap(false);
        headerRow->addWidget(_productName, 1);
        _headerRow = headerRow;
        column->addWidget(header);

        const auto quickAdd = [guard] {
            if (guard)
                runAction(guard->config().onQuickAdd);
        };
        _addIcon = new ShellIconButton(u"add_rounded"_s, u"افزودن"_s, quickAdd, this);
        _addIcon->setObjectName(u"shellSidebarQuickAdd"_s);
        _addIcon->setFill(ShellIconButton::Fill::primary);
        markGuideAnchor(_addIcon, u"main.quick_add"_s);
        column->addWidget(_addIcon, 0, Qt::AlignHCenter);
        _addButton = new PrimaryButton(u"افزودن"_s, quickAdd, this);
        _addButton->setObjectName(u"shellSidebarQuickAdd"_s);
        _addButton->setIconName(u"add_rounded"_s);
        markGuideAnchor(_addButton, u"main.quick_add"_s);
        column->addWidget(_addButton);

        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto *list = new QWidget;
        list->setAutoFillBackground(false);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(3);
        for (int i = 0; i < config.destinations.size(); ++i) {
            if (i == config.utilityIndex)
                continue;
            const AppNavigationItem &item = config.destinations.at(i);
            auto *content = new SidebarRowContent(item.icon, item.selectedIcon, item.label, {});
            auto *row = new SidebarRow(
                content, item.semanticsLabel.value_or(item.label),
                [guard, i] {
                    if (guard && guard->config().onDestinationSelected)
                        guard->config().onDestinationSelected(i);
                },
                14, list);
            row->setObjectName(u"shellSidebarDestination"_s);
            row->setProperty("destinationIndex", i);
            markGuideAnchor(row, item.guideAnchorId);
            rows->addWidget(row);
            _rows.push_back(row);
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);

        if (validIndex(config.utilityIndex, config.destinations.size())) {
            const int index = config.utilityIndex;
            const AppNavigationItem &item = config.destinations.at(index);
            column->addWidget(new ShellDivider(Qt::Horizontal, this));
            auto *content = new SidebarRowContent(item.icon, item.selectedIcon, item.label,
                                                  {.height = 44, .selectedOpacity = 0.72, .weight = 600});
            _utility = new SidebarRow(
                content, item.semanticsLabel.value_or(item.label),
                [guard, index] {
                    if (guard && guard->config().onDestinationSelected)
                        guard->config().onDestinationSelected(index);
                },
                14, this);
            _utility->setObjectName(u"shellSidebarUtility"_s);
            _utility->setProperty("destinationIndex", index);
            column->addWidget(_utility);
        }

        column->addWidget(new ShellDivider(Qt::Horizontal, this));
        auto *helpContent = new SidebarRowContent(u"help_outline_rounded"_s, u"help_outline_rounded"_s, u"راهنما"_s,
                                                  {.height = 42, .iconSize = 21, .radius = 12});
        _help = new SidebarRow(
            helpContent, u"راهنما"_s,
            [guard] {
                if (guard)
                    runAction(guard->config().onOpenHelp);
            },
            12, this);
        _help->setObjectName(u"shellSidebarHelp"_s);
        column->addWidget(_help);

        column->addWidget(new ShellDivider(Qt::Horizontal, this));
        auto *toggleContent = new SidebarRowContent(QString(), QString(), QString(), {.height = 44, .radius = 12});
        _toggle = new SidebarRow(
            toggleContent, QString(),
            [guard] {
                if (guard)
                    guard->toggleSidebar();
            },
            12, this);
        _toggle->setObjectName(u"shellSidebarToggle"_s);
        column->addWidget(_toggle);

        _name = new AppText(QString(), TypeRole::bodyMedium, this);
        _name->setObjectName(u"shellSidebarName"_s);
        _name->setMuted(true);
        _name->setWordWrap(false);
        _name->setMaxLines(1);
        _name->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        column->addWidget(_name);
        refresh();
    }

    void refresh()
    {
        const AdaptiveAppShellConfig &config = _shell->config();
        const bool collapsed = _shell->isSidebarCollapsed();
        setProperty("collapsed", collapsed);
        _mark->setMarkSize(collapsed ? 38 : 40);
        _productName->setVisible(!collapsed);
        _headerRow->setAlignment(_mark, collapsed ? Qt::AlignHCenter : Qt::Alignment());
        _addIcon->setVisible(collapsed);
        _addButton->setVisible(!collapsed);
        for (SidebarRow *row : _rows) {
            row->setExpanded(!collapsed);
            row->setRowSelected(row->property("destinationIndex").toInt() == config.selectedIndex);
        }
        if (_utility) {
            _utility->setExpanded(!collapsed);
            _utility->setRowSelected(config.selectedIndex == config.utilityIndex);
        }
        _help->setExpanded(!collapsed);
        const QString toggleText = collapsed ? u"بازکردن منو"_s : u"جمع‌کردن منو"_s;
        _toggle->content()->setIcon(AppDirectionalIcon::resolve(
            this, collapsed ? AppDirectionalIconKind::expand : AppDirectionalIconKind::collapse,
            AppDirectionalIconStyle::doubleChevron));
        _toggle->content()->setLabel(collapsed ? QString() : u"جمع‌کردن منو"_s);
        _toggle->setAnnouncement(toggleText, false);
        _toggle->setToolTip(toggleText);
        _toggle->content()->setExpanded(!collapsed);
        const QString trimmed = config.userDisplayName.trimmed();
        _name->setText(trimmed.isEmpty() ? u"کاربر "_s + VevuviBrandMark::productName() : trimmed);
        _name->setVisible(!collapsed);
        publishFooter();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppColorScheme &scheme = schemeOf(this);
        painter.fillRect(rect(), scheme.surfaceContainerLow.value_or(scheme.surface));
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

private:
    // The feedback pill at the same corner stays above the lower group of rows (settings, help,
    // the toggle and the signed-in name), over the free space under the destinations.
    void publishFooter()
    {
        if (!isVisible() || window() == this)
            return;
        const QWidget *first = _utility ? static_cast<QWidget *>(_utility) : static_cast<QWidget *>(_help);
        AppSystemInsets::setStartFooter(window(), std::max(0, height() - first->y()), _shell);
    }

    AdaptiveAppShell *_shell;
    VevuviBrandMark *_mark;
    AppText *_productName;
    QHBoxLayout *_headerRow;
    ShellIconButton *_addIcon;
    PrimaryButton *_addButton;
    std::vector<SidebarRow *> _rows;
    SidebarRow *_utility = nullptr;
    SidebarRow *_help;
    SidebarRow *_toggle;
    AppText *_name;
};

// The search box of the top bar: icon, prompt and the Latin key hint.
class TopBarSearchContent final : public QWidget {
public:
    explicit TopBarSearchContent(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(40);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        auto *icon = new AppIconView(u"search_rounded"_s, 20, this);
        icon->setColor(mutedColor(this));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto *prompt = new AppText(u"جستجو یا اجرای فرمان"_s, TypeRole::bodyMedium, this);
        prompt->setMuted(true);
        prompt->setWordWrap(false);
        row->addWidget(prompt, 1, Qt::AlignVCenter);
        auto *hint = new AppText(u"Ctrl K"_s, TypeRole::labelSmall, this);
        hint->setObjectName(u"shellSearchHint"_s);
        hint->setMuted(true);
        hint->setWordWrap(false);
        // A Latin key name reads left to right.
        hint->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(hint, 0, Qt::AlignVCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

class WebTopBar final : public QWidget {
public:
    explicit WebTopBar(AdaptiveAppShell *shell) : QWidget(shell), _shell(shell)
    {
        setObjectName(u"shellTopBar"_s);
        setFixedHeight(AdaptiveAppShell::topBarHeight);
        QPointer<AdaptiveAppShell> guard(shell);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(0);
        _title = new AppText(QString(), TypeRole::titleMedium, this);
        _title->setObjectName(u"shellTopBarTitle"_s);
        AppTextStyle titleStyle = AppTextStyles::role(this, TypeRole::titleMedium);
        titleStyle.weight = 700;
        _title->setTextStyle(titleStyle);
        _title->setWordWrap(false);
        _title->setMaxLines(1);
        row->addWidget(_title, 0, Qt::AlignVCenter);
        row->addStretch(1);
        auto *search = new AppTactileSurface(new TopBarSearchContent,
                                             {.onTap =
                                                  [guard] {
                                                      if (guard)
                                                          guard->openPalette();
                                                  },
                                              .borderRadius = 10,
                                              .semanticLabel = u"جستجو یا اجرای فرمان"_s,
                                              .haptic = AppHapticFeedback::selection},
                                             this);
        search->setObjectName(u"shellSearchBox"_s);
        search->setMaximumWidth(330);
        search->setMinimumWidth(180);
        search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(search, 3, Qt::AlignVCenter);
        row->addSpacing(8);
        auto *focus = new ShellIconButton(
            u"center_focus_strong_rounded"_s, u"شروع تمرکز"_s,
            [guard] {
                if (guard)
                    runAction(guard->config().onStartFocus);
            },
            this, 42, 22, 12);
        focus->setObjectName(u"shellTopBarFocus"_s);
        focus->setFill(ShellIconButton::Fill::secondary);
        row->addWidget(focus, 0, Qt::AlignVCenter);
        refresh();
    }

    void refresh()
    {
        const AdaptiveAppShellConfig &config = _shell->config();
        _title->setText(validIndex(config.selectedIndex, config.destinations.size())
                            ? config.destinations.at(config.selectedIndex).label
                            : QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).surface);
    }

private:
    AdaptiveAppShell *_shell;
    AppText *_title;
};

} // namespace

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

namespace {

class CompactFrame final : public ShellFrame {
public:
    CompactFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellCompactFrame"_s);
        if (_body)
            _body->setParent(this);
        const AdaptiveAppShellConfig &config = _shell->config();
        QPointer<AdaptiveAppShell> guard(_shell);
        const auto select = [guard](int index) {
            if (guard && guard->config().onCompactDestinationSelected)
                guard->config().onCompactDestinationSelected(index);
        };
        _bar = new AppBottomNavigation(config.compactDestinations, config.compactSelectedIndex, select, this);
        _bar->setObjectName(u"shellBottomBar"_s);
        // The first item with the centre flag is docked over the bar.
        const auto centre = std::find_if(config.compactDestinations.begin(), config.compactDestinations.end(),
                                         [](const AppNavigationItem &item) { return item.isCenterAction; });
        if (centre != config.compactDestinations.end()) {
            _centreIndex = int(centre - config.compactDestinations.begin());
            const int index = _centreIndex;
            _centre = new AppCenterNavigationAction(
                *centre, index == config.compactSelectedIndex, [select, index] { select(index); }, this);
            _centre->setObjectName(u"shellCenterAction"_s);
            _centre->setProperty("compactIndex", index);
        }
    }

    void refresh() override
    {
        const int selected = _shell->config().compactSelectedIndex;
        _bar->setSelectedIndex(selected);
        if (_centre)
            _centre->setSelectedAction(selected == _centreIndex);
    }

    void place() override
    {
        const int barHeight = _bar->sizeHint().height();
        const QRect barRect(0, height() - barHeight, width(), barHeight);
        _bar->setGeometry(barRect);
        if (_body)
            _body->setGeometry(0, 0, width(), std::max(0, height() - barHeight));
        if (_centre) {
            const int size = AppCenterNavigationAction::diameter;
            // Centred on the bar's top edge, 4 lower.
            _centre->setGeometry((width() - size) / 2, barRect.top() + 4 - size / 2, size, size);
            _centre->raise();
        }
    }

private:
    AppBottomNavigation *_bar;
    AppCenterNavigationAction *_centre = nullptr;
    int _centreIndex = -1;
};

class MediumFrame final : public ShellFrame {
public:
    MediumFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellMediumFrame"_s);
        _rail = new TabletRail(shell);
        _rail->setParent(this);
        _divider = new ShellDivider(Qt::Vertical, this);
        if (_body)
            _body->setParent(this);
    }

    void refresh() override { _rail->refresh(); }

    void place() override
    {
        // Rail at the right edge whatever the direction, then the divider, then the body.
        const int rail = AdaptiveAppShell::railWidth;
        _rail->setGeometry(width() - rail, 0, rail, height());
        _divider->setGeometry(width() - rail - 1, 0, 1, height());
        if (_body)
            _body->setGeometry(0, 0, std::max(0, width() - rail - 1), height());
    }

private:
    TabletRail *_rail;
    ShellDivider *_divider;
};

class DesktopFrame final : public ShellFrame {
public:
    DesktopFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellDesktopFrame"_s);
        _sidebar = new DesktopSidebar(shell);
        _sidebar->setParent(this);
        _divider = new ShellDivider(Qt::Vertical, this);
        _topBar = new WebTopBar(shell);
        _topBar->setParent(this);
        _topDivider = new ShellDivider(Qt::Horizontal, this);
        if (_body)
            _body->setParent(this);
    }

    void refresh() override
    {
        _sidebar->refresh();
        _topBar->refresh();
    }

    void place() override
    {
        const int side = int(std::round(_shell->sidebarWidth()));
        _sidebar->setGeometry(width() - side, 0, side, height());
        _divider->setGeometry(width() - side - 1, 0, 1, height());
        const int rest = std::max(0, width() - side - 1);
        _topBar->setGeometry(0, 0, rest, AdaptiveAppShell::topBarHeight);
        _topDivider->setGeometry(0, AdaptiveAppShell::topBarHeight, rest, 1);
        if (_body)
            _body->setGeometry(0, AdaptiveAppShell::topBarHeight + 1, rest,
                               std::max(0, height() - AdaptiveAppShell::topBarHeight - 1));
    }

private:
    DesktopSidebar *_sidebar;
    ShellDivider *_divider;
    WebTopBar *_topBar;
    ShellDivider *_topDivider;
};

QCoro::Task<> runPalette(QPointer<AdaptiveAppShell> shell, QList<CommandPaletteAction> actions,
                         std::function<void()> closed)
{
    QCoro::Task<> palette = showCommandPalette(shell.data(), std::move(actions));
    co_await std::move(palette);
    if (shell)
        closed();
}

} // namespace

// ---- Shell ----

AdaptiveAppShell::AdaptiveAppShell(QWidget *body, AdaptiveAppShellConfig config, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _body(body)
{
    setObjectName(u"adaptiveAppShell"_s);
    setFocusPolicy(Qt::ClickFocus);
    if (_body)
        _body->setParent(this);
    _sidebarWidth =
        new AppAnimatedDouble(collapsedSidebarWidth, AppMotionDurations::standard, AppMotionCurves::standard(), this);
    connect(_sidebarWidth, &AppAnimatedDouble::valueChanged, this, [this] {
        if (_layout == Layout::desktop && _frame)
            static_cast<ShellFrame *>(_frame)->place();
    });
    _watcher = new WindowWidthWatcher(this, [this] { relayout(false); });

    addShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_K), &AdaptiveAppShell::paletteShortcut);
    addShortcut(QKeyCombination(Qt::MetaModifier, Qt::Key_K), &AdaptiveAppShell::paletteShortcut);
    addShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_N), &AdaptiveAppShell::createTaskShortcut);
    addShortcut(QKeyCombination(Qt::MetaModifier, Qt::Key_N), &AdaptiveAppShell::createTaskShortcut);
    addShortcut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F),
                &AdaptiveAppShell::startFocusShortcut);
    addShortcut(QKeyCombination(Qt::MetaModifier | Qt::ShiftModifier, Qt::Key_F),
                &AdaptiveAppShell::startFocusShortcut);
    addShortcut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C),
                &AdaptiveAppShell::openCalendarShortcut);
    addShortcut(QKeyCombination(Qt::MetaModifier | Qt::ShiftModifier, Qt::Key_C),
                &AdaptiveAppShell::openCalendarShortcut);
    addShortcut(QKeyCombination(Qt::NoModifier, Qt::Key_F1), &AdaptiveAppShell::openHelpShortcut);
    addShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Comma), &AdaptiveAppShell::openSettingsShortcut);
    addShortcut(QKeyCombination(Qt::MetaModifier, Qt::Key_Comma), &AdaptiveAppShell::openSettingsShortcut);
    // A focused text field must not keep these keys for itself (Ctrl+K deletes to the line's end).
    qApp->installEventFilter(this);

    relayout(true);
    refreshShortcuts();
}

AdaptiveAppShell::~AdaptiveAppShell()
{
    for (const QMetaObject::Connection &connection : _surroundings)
        disconnect(connection);
    withdrawStartFooter();
}

void AdaptiveAppShell::withdrawStartFooter()
{
    if (QWidget *w = window(); w != this)
        AppSystemInsets::clearStartFooter(w, this);
}

QList<QKeySequence> AdaptiveAppShell::boundSequences()
{
    return {
        QKeySequence(Qt::ControlModifier | Qt::Key_K),
        QKeySequence(Qt::MetaModifier | Qt::Key_K),
        QKeySequence(Qt::ControlModifier | Qt::Key_N),
        QKeySequence(Qt::MetaModifier | Qt::Key_N),
        QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F),
        QKeySequence(Qt::MetaModifier | Qt::ShiftModifier | Qt::Key_F),
        QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C),
        QKeySequence(Qt::MetaModifier | Qt::ShiftModifier | Qt::Key_C),
        QKeySequence(Qt::Key_F1),
        QKeySequence(Qt::ControlModifier | Qt::Key_Comma),
        QKeySequence(Qt::MetaModifier | Qt::Key_Comma),
    };
}

void AdaptiveAppShell::addShortcut(QKeyCombination keys, void (AdaptiveAppShell::*handler)())
{
    auto *shortcut = new QShortcut(QKeySequence(keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, handler] {
        // Checked again as it fires: a surface may have opened where the shell does not look.
        if (!computeShortcutsEnabled())
            return;
        (this->*handler)();
    });
    _shortcuts.push_back(shortcut);
}

void AdaptiveAppShell::setConfig(AdaptiveAppShellConfig config)
{
    _config = std::move(config);
    relayout(true);
}

void AdaptiveAppShell::setSelection(int selectedIndex, int compactSelectedIndex)
{
    _config.selectedIndex = selectedIndex;
    _config.compactSelectedIndex = compactSelectedIndex;
    refreshFrame();
}

void AdaptiveAppShell::setUserDisplayName(const QString &name)
{
    _config.userDisplayName = name;
    refreshFrame();
}

bool AdaptiveAppShell::isSidebarCollapsed() const
{
    if (_sidebarChoice)
        return *_sidebarChoice;
    return AppBreakpoints::windowWidth(this) < sidebarExpandsFrom;
}

void AdaptiveAppShell::toggleSidebar()
{
    _sidebarChoice = !isSidebarCollapsed();
    refreshSidebarWidth(true);
    refreshFrame();
}

double AdaptiveAppShell::sidebarWidth() const
{
    return _sidebarWidth->value();
}

void AdaptiveAppShell::refreshSidebarWidth(bool animate)
{
    const double target = isSidebarCollapsed() ? collapsedSidebarWidth : expandedSidebarWidth;
    if (animate) {
        _sidebarWidth->setTarget(target);
    } else {
        // A jump: a glide only follows the user's toggle.
        const auto length = _sidebarWidth->duration();
        _sidebarWidth->setDuration(std::chrono::milliseconds(0));
        _sidebarWidth->setTarget(target);
        _sidebarWidth->setDuration(length);
    }
}

void AdaptiveAppShell::relayout(bool force)
{
    const AppWindowClass windowClass = AppBreakpoints::of(this);
    Layout layout = Layout::desktop;
    if (windowClass == AppWindowClass::compact)
        layout = Layout::compact;
    else if (windowClass == AppWindowClass::medium)
        layout = Layout::medium;
    const bool collapsedBefore = _frame ? _frame->property("sidebarCollapsed").toBool() : false;
    if (!force && _hasLayout && layout == _layout) {
        if (_layout == Layout::desktop && collapsedBefore != isSidebarCollapsed()) {
            refreshSidebarWidth(false);
            refreshFrame();
        }
        return;
    }
    _layout = layout;
    _hasLayout = true;
    // The body is kept out of the old frame before the frame goes.
    if (_body) {
        _body->setParent(this);
    }
    // A sidebar that goes takes its footer with it; the next one publishes its own when shown.
    if (_frame)
        withdrawStartFooter();
    delete _frame;
    _frame = nullptr;
    switch (layout) {
    case Layout::compact:
        _frame = new CompactFrame(this, _body);
        break;
    case Layout::medium:
        _frame = new MediumFrame(this, _body);
        break;
    case Layout::desktop:
        refreshSidebarWidth(false);
        _frame = new DesktopFrame(this, _body);
        break;
    }
    _frame->setProperty("sidebarCollapsed", isSidebarCollapsed());
    _frame->setGeometry(rect());
    static_cast<ShellFrame *>(_frame)->place();
    if (_body)
        _body->show();
    _frame->show();
    Q_EMIT layoutRebuilt();
}

void AdaptiveAppShell::refreshFrame()
{
    if (!_frame)
        return;
    _frame->setProperty("sidebarCollapsed", isSidebarCollapsed());
    static_cast<ShellFrame *>(_frame)->refresh();
    static_cast<ShellFrame *>(_frame)->place();
}

void AdaptiveAppShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_frame)
        _frame->setGeometry(rect());
}

QList<CommandPaletteAction> AdaptiveAppShell::paletteActions() const
{
    QList<CommandPaletteAction> actions;
    QPointer<const AdaptiveAppShell> guard(this);
    for (int i = 0; i < _config.destinations.size(); ++i) {
        if (i == _config.utilityIndex)
            continue;
        const AppNavigationItem &item = _config.destinations.at(i);
        actions.append({.title = u"رفتن به "_s + item.label,
                        .subtitle = u"بازکردن بخش "_s + item.label,
                        .shortcutLabel = std::nullopt,
                        .icon = item.icon,
                        .action =
                            [guard, i] {
                                if (guard && guard->_config.onDestinationSelected)
                                    guard->_config.onDestinationSelected(i);
                            },
                        .keywords = {item.label, u"صفحه"_s, u"بخش"_s}});
    }
    if (_config.pageCommands)
        actions.append(_config.pageCommands());
    const auto call = [guard](std::function<void()> AdaptiveAppShellConfig::*member) {
        return [guard, member] {
            if (guard)
                runAction(guard->_config.*member);
        };
    };
    actions.append({u"کار جدید"_s,
                    u"ساخت سریع یک کار جدید"_s,
                    u"Ctrl/⌘ N"_s,
                    u"add_task_rounded"_s,
                    call(&AdaptiveAppShellConfig::onCreateTask),
                    {u"کار"_s, u"وظیفه"_s, u"task"_s}});
    actions.append({u"شروع تمرکز"_s,
                    u"بازکردن تنظیمات جلسه تمرکز"_s,
                    u"Ctrl/⌘ ⇧ F"_s,
                    u"center_focus_strong_rounded"_s,
                    call(&AdaptiveAppShellConfig::onStartFocus),
                    {u"پومودورو"_s, u"تایمر"_s, u"focus"_s}});
    actions.append({u"بازکردن تقویم"_s,
                    u"مشاهده برنامه روزها"_s,
                    u"Ctrl/⌘ ⇧ C"_s,
                    u"calendar_month_rounded"_s,
                    call(&AdaptiveAppShellConfig::onOpenCalendar),
                    {u"تاریخ"_s, u"رویداد"_s, u"calendar"_s}});
    actions.append({u"راهنمای این صفحه"_s,
                    u"توضیح بخش فعلی و دسترسی به راهنماها"_s,
                    u"F1"_s,
                    u"help_outline_rounded"_s,
                    call(&AdaptiveAppShellConfig::onOpenHelp),
                    {u"راهنما"_s, u"آموزش"_s, u"help"_s}});
    actions.append({u"تنظیمات"_s,
                    u"مدیریت ظاهر و تنظیمات برنامه"_s,
                    u"Ctrl/⌘ ,"_s,
                    u"settings_rounded"_s,
                    call(&AdaptiveAppShellConfig::onOpenSettings),
                    {}});
    return actions;
}

void AdaptiveAppShell::openPalette()
{
    if (_paletteOpen)
        return;
    _paletteOpen = true;
    QPointer<AdaptiveAppShell> self(this);
    spawnReported(runPalette(self, paletteActions(), [self] {
        self->_paletteOpen = false;
        self->refreshShortcuts();
    }));
    refreshShortcuts();
}

void AdaptiveAppShell::call(const std::function<void()> &action)
{
    runAction(action);
}

void AdaptiveAppShell::paletteShortcut()
{
    openPalette();
}

void AdaptiveAppShell::createTaskShortcut()
{
    call(_config.onCreateTask);
}

void AdaptiveAppShell::startFocusShortcut()
{
    call(_config.onStartFocus);
}

void AdaptiveAppShell::openCalendarShortcut()
{
    call(_config.onOpenCalendar);
}

void AdaptiveAppShell::openHelpShortcut()
{
    call(_config.onOpenHelp);
}

void AdaptiveAppShell::openSettingsShortcut()
{
    call(_config.onOpenSettings);
}

// ---- When the shortcuts hold ----

bool AdaptiveAppShell::computeShortcutsEnabled() const
{
    if (!isVisible() || _paletteOpen)
        return false;
    if (AppNavigatorHandle *handle = AppNavigatorHandle::of(this); handle && !handle->isCurrent(this))
        return false;
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<const OverlayHost *>(w); host && host->hasModal())
            return false;
    }
    const QList<OverlayHost *> windowHosts = window()->findChildren<OverlayHost *>(Qt::FindDirectChildrenOnly);
    for (const OverlayHost *host : windowHosts) {
        if (host->hasModal() && !host->isAncestorOf(this))
            return false;
    }
    return true;
}

void AdaptiveAppShell::refreshShortcuts()
{
    _shortcutsEnabled = computeShortcutsEnabled();
    for (QShortcut *shortcut : _shortcuts)
        shortcut->setEnabled(_shortcutsEnabled);
}

void AdaptiveAppShell::watchSurroundings()
{
    for (const QMetaObject::Connection &connection : _surroundings)
        disconnect(connection);
    _surroundings.clear();
    const auto refreshNowAndAfter = [this] {
        refreshShortcuts();
        // Some stacks settle what is current only after they announce the change.
        QTimer::singleShot(0, this, &AdaptiveAppShell::refreshShortcuts);
    };
    QList<OverlayHost *> hosts;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<OverlayHost *>(w))
            hosts.append(host);
    }
    if (AppNavigatorHandle *handle = AppNavigatorHandle::of(this)) {
        _surroundings.push_back(connect(handle, &AppNavigatorHandle::canPopChanged, this, refreshNowAndAfter));
        _surroundings.push_back(connect(handle, &AppNavigatorHandle::transitionStarted, this, refreshNowAndAfter));
        _surroundings.push_back(connect(handle, &QObject::destroyed, this, refreshNowAndAfter));
        if (OverlayHost *host = handle->overlayHost())
            hosts.append(host);
    }
    // The window's own host, made here if it has none yet, so that surfaces opened there are seen.
    if (hosts.isEmpty())
        hosts.append(OverlayHost::of(this, true));
    hosts.append(window()->findChildren<OverlayHost *>(Qt::FindDirectChildrenOnly));
    for (OverlayHost *host : std::as_const(hosts))
        _surroundings.push_back(connect(host, &OverlayHost::hasModalChanged, this, refreshNowAndAfter));
}

bool AdaptiveAppShell::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        watchSurroundings();
        refreshShortcuts();
        if (!_focusedOnce) {
            _focusedOnce = true;
            // The keys work before the user clicks anywhere.
            if (!window()->focusWidget())
                setFocus(Qt::OtherFocusReason);
        }
        break;
    case QEvent::Hide:
        refreshShortcuts();
        break;
    case QEvent::ParentChange:
        if (isVisible())
            watchSurroundings();
        refreshShortcuts();
        break;
    case QEvent::LayoutDirectionChange:
        refreshFrame();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool AdaptiveAppShell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !_shortcutsEnabled || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != window())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // Left unaccepted, so the window's shortcut takes the key.
    return boundSequences().contains(pressed);
}

} // namespace vevuvi
