// The medium layout's frame: the rail of destinations beside the body.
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

// ---- Rail ----

// One destination of the rail: its icon on an indicator while selected, the label only then.
class RailDestination final : public QWidget {
public:
    // The icon and label pass mouse events through, so a press anywhere on the row is handled by
    // the row itself. The closing setSelected(false) gives the icon, colours, height and child
    // positions their first values; without it the row would have no fixed height until the rail's
    // first refresh.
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

    // Sets each part that depends on the selection even when the value is unchanged, so the rail
    // can call it on every refresh, and it reads the colours from the scheme again. A selected row
    // grows from 48 to 64 pixels to make room for the label, and the rail's column then shifts the
    // rows below it.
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
        // Called directly because setFixedHeight brings no resize event when the height stays the
        // same.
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
    // Accepting the press makes this widget receive the matching release. The default handler
    // ignores a press, and Qt would then offer it to the rail instead.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // A tap is a left-button release inside the row, so dragging off the row before letting go
        // cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            runAction(_onTap);
    }

private:
    // Centred across the row with a fixed top of 8: in a row 80 wide it spans x 12 to 68 and y 8
    // to 40. Painting and icon placement both use it, which keeps the two aligned.
    QRectF indicator() const { return {(width() - 56) / 2.0, 8, 56, 32}; }
    // The pill's centre lies at y 24, so the icon takes y 12 to 36, which is also the middle of
    // the 48-pixel unselected row. The label at y 42 to 60 starts below the pill and fits only in
    // the 64-pixel row.
    void layoutChildren()
    {
        const QRectF pill = indicator();
        _iconView->setGeometry(int(pill.center().x() - 12), int(pill.center().y() - 12), 24, 24);
        _label->setGeometry(0, 42, width(), 18);
    }

    // A copy taken at construction: a refresh changes the selection, not the label or the pair of
    // icons.
    AppNavigationItem _item;
    std::function<void()> _onTap;
    AppIconView *_iconView;
    AppText *_label;
    bool _selected = false;
};

// Builds its rows once, in the constructor, from the config the shell has at that time; refresh()
// afterwards only updates the selection. The callbacks look up the shell's config when clicked, so
// a handler replaced later is the one that runs.
class TabletRail final : public ShellSidePanel {
public:
    explicit TabletRail(AdaptiveAppShell *shell) : ShellSidePanel(shell)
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
        // Turns null when the shell is destroyed; each callback below tests it before use.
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
                // An unset handler makes the button do nothing, since runAction tests it first.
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
            // The utility entry gets its own button at the foot. The other rows keep their index
            // in the config: with four destinations and utilityIndex 1, the rows carry 0, 2 and 3.
            if (i == config.utilityIndex)
                continue;
            auto *destination = new RailDestination(
                config.destinations.at(i),
                [guard, i] {
                    if (guard && guard->config().onDestinationSelected)
                        guard->config().onDestinationSelected(i);
                },
                this);
            // Kept for refresh(), because a row's position in _destinations differs from its
            // config index once the utility entry before it is skipped.
            destination->setProperty("destinationIndex", i);
            _destinations.push_back(destination);
            column->addWidget(destination, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        // An index out of range, such as -1, means there is no utility entry: the loop above has
        // then skipped nothing and _utility stays null.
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
        // Has to come last, as it works on the destinations and the utility button created above.
        refresh();
    }

    void refresh()
    {
        const AdaptiveAppShellConfig &config = _shell->config();
        for (RailDestination *destination : _destinations)
            destination->setSelected(destination->property("destinationIndex").toInt() == config.selectedIndex);
        if (_utility) {
            const bool selected = config.selectedIndex == config.utilityIndex;
            // The range of utilityIndex is tested when the button is built, not here, so the
            // config must keep it valid for as long as the rail lives.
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

    // The feedback pill at the same corner stays above the settings entry at the rail's foot.
    const QWidget *footerTop() const override { return _utility; }

private:
    // Not owning: the widgets are Qt children of the rail.
    std::vector<RailDestination *> _destinations;
    // Null without a utility entry; footerTop() then returns null and no footer height is
    // published.
    ShellIconButton *_utility = nullptr;
};

// Lays its children out by hand in place(), which the base calls on each resize, so no Qt layout
// is involved.
class MediumFrame final : public ShellFrame {
public:
    MediumFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellMediumFrame"_s);
        // The rail's constructor parents it to the shell, whose config it reads at once, so the
        // frame takes it over in a second step.
        _rail = new TabletRail(shell);
        _rail->setParent(this);
        _divider = new ShellDivider(Qt::Vertical, this);
        // As its Qt parent, the frame deletes the body along with itself unless the body is given
        // another parent first.
        if (_body)
            _body->setParent(this);
    }

    void refresh() override { _rail->refresh(); }

    void place() override
    {
        // Rail at the right edge whatever the direction, then the divider, then the body.
        const int rail = AdaptiveAppShell::railWidth;
        // With a frame 900 wide and a rail of 80, the rail starts at x 820, the divider is at 819
        // and the body gets the 819 pixels from 0 to 818.
        _rail->setGeometry(width() - rail, 0, rail, height());
        _divider->setGeometry(width() - rail - 1, 0, 1, height());
        // The width is held at zero when the frame is narrower than the rail and divider.
        if (_body)
            _body->setGeometry(0, 0, std::max(0, width() - rail - 1), height());
    }

private:
    TabletRail *_rail;
    ShellDivider *_divider;
};

} // namespace

// The frame is created as a Qt child of the shell, which therefore owns it.
ShellFrame *makeMediumFrame(AdaptiveAppShell *shell, QWidget *body)
{
    return new MediumFrame(shell, body);
}

} // namespace adaptive_shell_parts
} // namespace vevuvi
