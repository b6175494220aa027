// The desktop layout's frame: the sidebar, the top bar with its search and the body.
#include "core/design_system/shell/adaptive_app_shell_parts.h"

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
namespace adaptive_shell_parts {
namespace {

// ---- Sidebar ----

// What a sidebar row draws: its selection, the icon and, when expanded, the label.
class SidebarRowContent final : public QWidget {
public:
    // The defaults are those of a destination row; the utility, help and toggle rows override some
    // of them. The radius here shapes the painted selection, while SidebarRow is given its own
    // radius for the surface, so the two have to be changed together.
    struct Style {
        int height = 48;
        double iconSize = 24;
        double selectedOpacity = 0.6;
        int selectedWeight = 700;
        int weight = 500;
        double radius = 14;
    };

    // Paints everything itself and lets mouse events through, so the tactile surface around it
    // gets the clicks. The height is fixed here because SidebarRow copies it.
    SidebarRowContent(QString icon, QString selectedIcon, QString label, Style style, QWidget *parent = nullptr)
        : QWidget(parent),
          _icon(std::move(icon)),
          _selectedIcon(std::move(selectedIcon)),
          _label(std::move(label)),
          _style(style)
    {
        setFixedHeight(style.height);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Holds the selection and its animated progress; each step of the animation asks for a
        // repaint, so paintEvent needs no timer of its own.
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
    // Replaces both icons, so the new one shows whatever the selection. The sidebar uses it for
    // the toggle row, whose icon depends on the collapsed state.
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
    // An empty label counts as not shown even when expanded, which keeps the icon in the centre of
    // the row.
    bool showsLabel() const noexcept { return _expanded && !_label.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        // Progress drives the fill, the icon's size and its colour. Halfway, at t = 0.5, a default
        // row has a fill opacity of 0.6 * 0.5 = 0.3 and an icon of 24 * 1.04 = 24.96 pixels.
        const double t = _selection->progress();
        if (t > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(primaryContainerColor(this), _style.selectedOpacity * t));
            painter.drawRoundedRect(QRectF(rect()), _style.radius, _style.radius);
        }
        // The choice of icon, the font weight and the text colour follow this flag and switch at
        // once instead of blending with t.
        const bool selected = _selection->isSelected();
        const double size = _style.iconSize * (1 + 0.08 * t);
        const QColor iconColor = lerpColor(mutedColor(this), scheme.primary, t);
        const Qt::LayoutDirection direction = layoutDirection();
        QRectF iconBox;
        if (showsLabel()) {
            // The box is wide enough for the icon at its largest, ceil(24 * 1.08) = 26, so its
            // centre stays put while the icon grows. The rectangle is written for left to right
            // and mirrored by visualRect: in a row 240 wide it starts at x 12, or at 240 - 12 - 26
            // = 202 from right to left.
            const QRect logical(12, 0, int(std::ceil(_style.iconSize * 1.08)), height());
            iconBox = QRectF(QStyle::visualRect(direction, rect(), logical));
        } else {
            // Without a label the icon is centred in the whole row, which suits the collapsed
            // sidebar.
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
        // The text begins after a margin of 12, the icon at its largest and a gap of 12: 12 +
        // 25.92 + 12 = 49.92 for a 24-pixel icon. With 8 kept free at the far end, a row 240 wide
        // leaves 182 pixels for the label, and a very narrow one leaves 0, not a negative width.
        const double start = 12 + _style.iconSize * 1.08 + 12;
        const QRect logical(int(start), 0, std::max(0, int(width() - start - 8)), height());
        const QRect box = QStyle::visualRect(direction, rect(), logical);
        // Shortened with the same font that paints it, so the result fits the box. A selected row
        // has a heavier weight and may therefore be cut earlier.
        const QString shown = QFontMetricsF(font).elidedText(_label, Qt::ElideRight, box.width());
        // visualAlignment turns the leading side into an absolute one, the right side in a
        // right-to-left layout, to match the mirrored box.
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
    // The row takes its height from the content, which has already fixed its own in its
    // constructor. The announcement serves as the accessible label and, while collapsed, as the
    // tooltip.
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
    // Overwrites the tooltip on each call, so a caller that wants another one must set it
    // afterwards.
    void setExpanded(bool expanded)
    {
        _content->setExpanded(expanded);
        setToolTip(expanded ? QString() : _announcement);
    }
    // The selection is kept in two places, the painted content and the surface's own state, and
    // this call keeps them equal. Setting either one alone would let them drift apart.
    void setRowSelected(bool selected)
    {
        _content->setSelected(selected);
        setSelected(selected);
        setProperty("selected", selected);
    }
    // The text is stored before setExpanded runs, because that call builds the tooltip from
    // _announcement.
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

// Creates the widgets for both the collapsed and the expanded form once; refresh() shows the set
// that fits the shell's state. Destinations scroll in the middle, while the utility, help, toggle
// and name rows stay fixed below them.
class DesktopSidebar final : public ShellSidePanel {
public:
    explicit DesktopSidebar(AdaptiveAppShell *shell) : ShellSidePanel(shell)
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
        // Kept so that refresh() can change the alignment of the mark inside this row.
        _headerRow = headerRow;
        column->addWidget(header);

        // Shared by the two forms of the add button, so both run the handler the config holds at
        // the time of the click.
        const auto quickAdd = [guard] {
            if (guard)
                runAction(guard->config().onQuickAdd);
        };
        // The icon form for the collapsed sidebar. It shares its object name and guide anchor with
        // the wide button below, and refresh() shows one of the two at a time, so a lookup by name
        // or anchor has to consider visibility.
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
        // Lets the list take the width of the viewport, so the rows follow the sidebar as it
        // widens or narrows.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto *list = new QWidget;
        list->setAutoFillBackground(false);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(3);
        for (int i = 0; i < config.destinations.size(); ++i) {
            // The utility entry is placed under the scroll area instead. The remaining rows keep
            // their config index, so the callback and the property below must use i, not the
            // position in _rows.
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
        // Keeps the rows together at the top when the list is shorter than the viewport.
        rows->addStretch(1);
        // The scroll area takes ownership of the list here. Qt expects the list's layout to be in
        // place before this call.
        scroll->setWidget(list);
        column->addWidget(scroll, 1);

        // With an index out of range neither the divider nor the row is made, and _utility stays
        // null for refresh() and footerTop() to test.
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
        // The same icon is given twice because this row is not tied to a destination and is not
        // selected by refresh().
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
        // Starts empty: refresh(), called at the end of the constructor, supplies the icon, label
        // and announcement for the current state.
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
        // AlignAbsolute stops Qt from mirroring the alignment, so the name stays at the right in
        // either layout direction.
        _name->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        column->addWidget(_name);
        // Comes after all the members are set, since it uses them without a null test, apart from
        // _utility. The footer it tries to publish is skipped at this point because the sidebar is
        // not visible yet.
        refresh();
    }

    // Brings the whole sidebar in line with the shell's config and collapsed state. It does not
    // change the sidebar's own width, which the frame sets in place().
    void refresh()
    {
        const AdaptiveAppShellConfig &config = _shell->config();
        const bool collapsed = _shell->isSidebarCollapsed();
        setProperty("collapsed", collapsed);
        _mark->setMarkSize(collapsed ? 38 : 40);
        _productName->setVisible(!collapsed);
        // Collapsed, the mark is centred in the header; expanded, the empty alignment restores the
        // default placement beside the product name.
        _headerRow->setAlignment(_mark, collapsed ? Qt::AlignHCenter : Qt::Alignment());
        _addIcon->setVisible(collapsed);
        _addButton->setVisible(!collapsed);
        for (SidebarRow *row : _rows) {
            row->setExpanded(!collapsed);
            // Compares config indices, so no destination row is selected when the selected index
            // is that of the utility entry or is out of range.
            row->setRowSelected(row->property("destinationIndex").toInt() == config.selectedIndex);
        }
        if (_utility) {
            _utility->setExpanded(!collapsed);
            _utility->setRowSelected(config.selectedIndex == config.utilityIndex);
        }
        _help->setExpanded(!collapsed);
        const QString toggleText = collapsed ? u"بازکردن منو"_s : u"جمع‌کردن منو"_s;
        // Resolved again on each refresh because the choice depends on the collapsed state, with
        // this widget passed along for context.
        _toggle->content()->setIcon(AppDirectionalIcon::resolve(
            this, collapsed ? AppDirectionalIconKind::expand : AppDirectionalIconKind::collapse,
            AppDirectionalIconStyle::doubleChevron));
        _toggle->content()->setLabel(collapsed ? QString() : u"جمع‌کردن منو"_s);
        // Passing false makes the row use the text as its tooltip, as a collapsed row does, so the
        // toggle has a tooltip in both states. It also collapses the content, which is why the
        // content's real state is set afterwards, two lines down.
        _toggle->setAnnouncement(toggleText, false);
        _toggle->setToolTip(toggleText);
        // Goes to the content directly: the row's own setExpanded(true) would clear the tooltip
        // just set.
        _toggle->content()->setExpanded(!collapsed);
        const QString trimmed = config.userDisplayName.trimmed();
        // A name that is empty or only spaces, such as "  ", falls back to a generic word followed
        // by the product name; any other is shown without its outer spaces.
        _name->setText(trimmed.isEmpty() ? u"کاربر "_s + VevuviBrandMark::productName() : trimmed);
        _name->setVisible(!collapsed);
        // A refresh can change the lower rows without a resize or show event of the sidebar, the
        // two other moments at which the height is published. With a sidebar 800 high and the
        // first lower row at y 640, the published height is 160.
        publishFooter();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppColorScheme &scheme = schemeOf(this);
        painter.fillRect(rect(), scheme.surfaceContainerLow.value_or(scheme.surface));
    }

    // The feedback pill at the same corner stays above the lower group of rows (settings, help,
    // the toggle and the signed-in name), over the free space under the destinations.
    const QWidget *footerTop() const override
    {
        // Both candidates are direct children of the sidebar, so their y() is already in the
        // coordinates that publishFooter() subtracts from its height. The help row stands in when
        // there is no utility entry.
        return _utility ? static_cast<const QWidget *>(_utility) : static_cast<const QWidget *>(_help);
    }

private:
    VevuviBrandMark *_mark;
    AppText *_productName;
    QHBoxLayout *_headerRow;
    ShellIconButton *_addIcon;
    PrimaryButton *_addButton;
    // The destination rows in config order without the utility entry; each finds its config index
    // in its "destinationIndex" property.
    std::vector<SidebarRow *> _rows;
    SidebarRow *_utility = nullptr;
    SidebarRow *_help;
    SidebarRow *_toggle;
    AppText *_name;
};

// The search box of the top bar: icon, prompt and the Latin key hint.
class TopBarSearchContent final : public QWidget {
public:
    // Lets mouse events through to the tactile surface that wraps it, which opens the palette. The
    // key hint is plain text; no shortcut is bound here.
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
        // The stretch gives the prompt the spare width and so pushes the key hint to the far end
        // of the box.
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
        // The inset of half a pixel puts the centre of the one-pixel outline on pixel centres, so
        // the line stays crisp and is not cut off at the edges. The corner radius of 10 equals the
        // one given to the surface around this content.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// Shows the label of the selected destination at one end and the search box and focus button at
// the other. Its callbacks use a guarded pointer to the shell, as those of the sidebar do.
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
        // The box can vary from 180 to 330 pixels. Its stretch of 3 against the spacer's 1 gives
        // it the larger share of the spare width until it reaches the maximum; beyond that the
        // spacer takes the rest.
        search->setMaximumWidth(330);
        search->setMinimumWidth(180);
        search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(search, 3, Qt::AlignVCenter);
        row->addSpacing(8);
        // The last three arguments are size, icon size and radius, making this button smaller than
        // the default of 48, 24 and 14.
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
        // An index outside the destinations, such as -1 for no selection, gives an empty title.
        // The utility entry counts as valid here, so its label is shown like any other.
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

// Arranges the sidebar, top bar, two dividers and body by hand in place(), with the sidebar at the
// right edge whatever the layout direction.
class DesktopFrame final : public ShellFrame {
public:
    DesktopFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellDesktopFrame"_s);
        // The sidebar and the top bar are both constructed as children of the shell and then moved
        // into this frame, so they are deleted with the frame.
        _sidebar = new DesktopSidebar(shell);
        _sidebar->setParent(this);
        _divider = new ShellDivider(Qt::Vertical, this);
        _topBar = new WebTopBar(shell);
        _topBar->setParent(this);
        _topDivider = new ShellDivider(Qt::Horizontal, this);
        // The body moves into the frame too and is deleted with it unless given another parent
        // first. The base holds it in a QPointer, so place() can skip a body that has already been
        // destroyed.
        if (_body)
            _body->setParent(this);
    }

    // Updates content but not geometry: when the shell's sidebar width changes without a resize of
    // the frame, place() has to be called as well.
    void refresh() override
    {
        _sidebar->refresh();
        _topBar->refresh();
    }

    void place() override
    {
        // Rounded once so that all the edges below share the same whole number. A frame 1200 wide
        // with a sidebar of 247.6 gives side = 248: the sidebar starts at x 952, the divider is at
        // 951, and the top bar and body get the 951 pixels before it.
        const int side = int(std::round(_shell->sidebarWidth()));
        _sidebar->setGeometry(width() - side, 0, side, height());
        _divider->setGeometry(width() - side - 1, 0, 1, height());
        // Held at zero while the frame is narrower than the sidebar and its divider.
        const int rest = std::max(0, width() - side - 1);
        _topBar->setGeometry(0, 0, rest, AdaptiveAppShell::topBarHeight);
        _topDivider->setGeometry(0, AdaptiveAppShell::topBarHeight, rest, 1);
        // Starts below the bar and its one-pixel divider: with a bar of 64 in a frame 800 high,
        // the body begins at y 65 and is 735 high.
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

} // namespace

// The shell becomes the frame's Qt parent and owner. The shell's config must be filled in before
// this call, because the sidebar builds its rows from it right away.
ShellFrame *makeDesktopFrame(AdaptiveAppShell *shell, QWidget *body)
{
    return new DesktopFrame(shell, body);
}

} // namespace adaptive_shell_parts
} // namespace vevuvi
