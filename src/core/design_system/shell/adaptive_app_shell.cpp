/*
 * Hosts one body widget in a frame chosen by the window's width class, and runs the window's
 * shortcuts and the command palette. A change of class or config goes through relayout, which
 * deletes the frame and builds another around the same body; smaller changes go through
 * refreshFrame, which updates and places the existing one. Shortcuts are switched by
 * refreshShortcuts whenever visibility, the parent, the current page or a modal surface changes.
 * Callbacks are looked up in the config as they run, behind guarded pointers where they may
 * outlive the shell.
 */
#include "core/design_system/shell/adaptive_app_shell.h"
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
namespace {

// The frame for compact windows: the body fills the space above the bottom bar, and an optional
// round button overlaps both. Its items are read from the config only in the constructor, so other
// destinations need a new frame.
class CompactFrame final : public ShellFrame {
public:
    CompactFrame(AdaptiveAppShell *shell, QWidget *body) : ShellFrame(shell, body)
    {
        setObjectName(u"shellCompactFrame"_s);
        if (_body)
            _body->setParent(this);
        const AdaptiveAppShellConfig &config = _shell->config();
        QPointer<AdaptiveAppShell> guard(_shell);
        // Looks the callback up at the tap instead of copying it, and does nothing once the shell
        // is gone or when no callback is set.
        const auto select = [guard](int index) {
            if (guard && guard->config().onCompactDestinationSelected)
                guard->config().onCompactDestinationSelected(index);
        };
        _bar = new AppBottomNavigation(config.compactDestinations, config.compactSelectedIndex, select, this);
        _bar->setObjectName(u"shellBottomBar"_s);
        // The first item with the centre flag is docked over the bar.
        const auto centre = std::find_if(config.compactDestinations.begin(), config.compactDestinations.end(),
                                         [](const AppNavigationItem &item) { return item.isCenterAction; });
        // Without a flagged item _centre stays null and _centreIndex stays -1. With the third of
        // five items flagged the index is 2, the same number the bar would report for it.
        if (centre != config.compactDestinations.end()) {
            _centreIndex = int(centre - config.compactDestinations.begin());
            const int index = _centreIndex;
            _centre = new AppCenterNavigationAction(
                *centre, index == config.compactSelectedIndex, [select, index] { select(index); }, this);
            _centre->setObjectName(u"shellCenterAction"_s);
            _centre->setProperty("compactIndex", index);
        }
    }

    // Only the selection is brought up to date here. The centre button is compared by its own
    // index, so it loses its mark as soon as another item is selected.
    void refresh() override
    {
        const int selected = _shell->config().compactSelectedIndex;
        _bar->setSelectedIndex(selected);
        if (_centre)
            _centre->setSelectedAction(selected == _centreIndex);
    }

    // With a height of 700 and a bar of 64, the bar starts at 636, the body is 636 high and the
    // round button's centre lies at 640. A window lower than the bar gives the body height 0, not
    // a negative one.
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
            // The button lies over its siblings, so it must be last in the stacking order to be
            // seen and tapped whole.
            _centre->raise();
        }
    }

private:
    AppBottomNavigation *_bar;
    AppCenterNavigationAction *_centre = nullptr;
    int _centreIndex = -1;
};

// Waits for the palette to close, then reports it. The parameters are taken by value because the
// coroutine outlives the caller's expression; references would dangle after the first suspension.
// The shell may be destroyed during the wait, so it is checked again before the callback, which
// relies on that check.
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
    // Has to exist before the first relayout below, which sets its target when the layout is
    // desktop.
    _sidebarWidth =
        new AppAnimatedDouble(collapsedSidebarWidth, AppMotionDurations::standard, AppMotionCurves::standard(), this);
    // Each step of the glide places the desktop frame again; the other two layouts do not follow
    // this value.
    connect(_sidebarWidth, &AppAnimatedDouble::valueChanged, this, [this] {
        if (_layout == Layout::desktop && _frame)
            static_cast<ShellFrame *>(_frame)->place();
    });
    // Unforced, so a width change within the same layout class keeps the frame and its widgets.
    _watcher = new WindowWidthWatcher(this, [this] { relayout(false); });

    // Every sequence bound here is listed in boundSequences too. One missing there would still be
    // bound, but a focused text field could take the key first.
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

    // The first frame is built here. The shell is not visible yet, so the next call leaves the
    // shortcuts disabled until the Show event.
    relayout(true);
    refreshShortcuts();
}

// The connections are cut by hand because QObject would do so only after the members are gone, and
// a late signal would then run refreshShortcuts on a destroyed list.
AdaptiveAppShell::~AdaptiveAppShell()
{
    for (const QMetaObject::Connection &connection : _surroundings)
        disconnect(connection);
    withdrawStartFooter();
}

void AdaptiveAppShell::withdrawStartFooter()
{
    // A shell without a parent is its own window, and then there is nothing to withdraw.
    if (QWidget *w = window(); w != this)
        AppSystemInsets::clearStartFooter(w, this);
}

// The list the event filter compares key presses with: the eleven sequences the constructor binds.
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

// Binds one sequence to a member function. Window context lets it fire wherever the focus is
// inside the window, not just within the shell.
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

// Deletes the current frame at once, so pointers to its widgets must not be kept across this call;
// the body survives.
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

// The user's choice wins at any width. Without one, 1279 is collapsed and 1280 is expanded.
bool AdaptiveAppShell::isSidebarCollapsed() const
{
    if (_sidebarChoice)
        return *_sidebarChoice;
    return AppBreakpoints::windowWidth(this) < sidebarExpandsFrom;
}

// At a width of 1100 with no choice yet the sidebar counts as collapsed, so the choice becomes
// false and the target 216. From then on the width no longer decides.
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
        // The duration is zero only while the target is set, and is put back so that the next
        // toggle glides again.
        _sidebarWidth->setDuration(std::chrono::milliseconds(0));
        _sidebarWidth->setTarget(target);
        _sidebarWidth->setDuration(length);
    }
}

// Chooses the frame for the current width class. Unless forced, an unchanged class keeps the
// frame, and layoutRebuilt is not emitted.
void AdaptiveAppShell::relayout(bool force)
{
    const AppWindowClass windowClass = AppBreakpoints::of(this);
    Layout layout = Layout::desktop;
    if (windowClass == AppWindowClass::compact)
        layout = Layout::compact;
    else if (windowClass == AppWindowClass::medium)
        layout = Layout::medium;
    // The property holds the sidebar state the frame last showed. Narrowing from 1300 to 1200
    // without a user choice stays desktop, but the property says false and the state is now true,
    // so the width jumps to 68 and the frame is refreshed.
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
    // Cleared before the switch: setting the sidebar width below can emit valueChanged, whose
    // handler would otherwise call place() on the deleted frame.
    _frame = nullptr;
    switch (layout) {
    case Layout::compact:
        _frame = new CompactFrame(this, _body);
        break;
    case Layout::medium:
        _frame = adaptive_shell_parts::makeMediumFrame(this, _body);
        break;
    case Layout::desktop:
        // The width is settled before the frame is made, so its first placement already finds the
        // final value.
        refreshSidebarWidth(false);
        _frame = adaptive_shell_parts::makeDesktopFrame(this, _body);
        break;
    }
    _frame->setProperty("sidebarCollapsed", isSidebarCollapsed());
    _frame->setGeometry(rect());
    static_cast<ShellFrame *>(_frame)->place();
    // QWidget::setParent hides a widget, so the body has to be shown again after each move.
    if (_body)
        _body->show();
    _frame->show();
    // Emitted last, so that listeners find the new frame built, placed and shown.
    Q_EMIT layoutRebuilt();
}

// Updates the frame in place. The property is written here as well, or the next relayout would
// compare against an old state. Placing comes after refreshing, so it measures the updated
// widgets.
void AdaptiveAppShell::refreshFrame()
{
    if (!_frame)
        return;
    _frame->setProperty("sidebarCollapsed", isSidebarCollapsed());
    static_cast<ShellFrame *>(_frame)->refresh();
    static_cast<ShellFrame *>(_frame)->place();
}

// Only stretches the frame. Whether another layout is due is decided through the width watcher.
void AdaptiveAppShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_frame)
        _frame->setGeometry(rect());
}

// Builds the list afresh from the current config. The order is destinations, then the page
// commands if there are any, then the five fixed actions.
QList<CommandPaletteAction> AdaptiveAppShell::paletteActions() const
{
    QList<CommandPaletteAction> actions;
    QPointer<const AdaptiveAppShell> guard(this);
    for (int i = 0; i < _config.destinations.size(); ++i) {
        // Skipping does not renumber: with five destinations and utility index 2, the commands
        // pass on 0, 1, 3 and 4. An index of -1 skips none.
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
    // Takes a pointer to the config member instead of the callback itself, so a command run after
    // setConfig uses the new callback.
    const auto call = [guard](std::function<void()> AdaptiveAppShellConfig::*member) {
        return [guard, member] {
            if (guard)
                adaptive_shell_parts::runAction(guard->_config.*member);
        };
    };
    // The shortcut labels here and below are display text only; the keys themselves are bound in
    // the constructor, so both change together.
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

// A second request while the palette is open is dropped.
void AdaptiveAppShell::openPalette()
{
    if (_paletteOpen)
        return;
    // Set before the coroutine starts. If it finished at once, setting the flag afterwards would
    // undo the reset in the closing callback, and the palette could not open again.
    _paletteOpen = true;
    QPointer<AdaptiveAppShell> self(this);
    spawnReported(runPalette(self, paletteActions(), [self] {
        self->_paletteOpen = false;
        self->refreshShortcuts();
    }));
    // The raised flag turns the shortcuts off while the palette is open; the closing callback
    // refreshes them again.
    refreshShortcuts();
}

void AdaptiveAppShell::call(const std::function<void()> &action)
{
    adaptive_shell_parts::runAction(action);
}

// This and the handlers below read the config at the key press, so replaced callbacks apply
// without binding the keys again.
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
    // Each test can only say no: a hidden shell, an open palette, a page that is not current, or a
    // modal surface in an overlay host. Without a navigator handle the page test is skipped.
    if (!isVisible() || _paletteOpen)
        return false;
    if (AppNavigatorHandle *handle = AppNavigatorHandle::of(this); handle && !handle->isCurrent(this))
        return false;
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<const OverlayHost *>(w); host && host->hasModal())
            return false;
    }
    // The walk above sees only ancestors. Hosts directly under the window can lie beside the
    // shell's branch, so they are looked up separately.
    const QList<OverlayHost *> windowHosts = window()->findChildren<OverlayHost *>(Qt::FindDirectChildrenOnly);
    for (const OverlayHost *host : windowHosts) {
        if (host->hasModal() && !host->isAncestorOf(this))
            return false;
    }
    return true;
}

// Keeps the cached flag, which the event filter reads, in step with the enabled state of the
// shortcuts.
void AdaptiveAppShell::refreshShortcuts()
{
    _shortcutsEnabled = computeShortcutsEnabled();
    for (QShortcut *shortcut : _shortcuts)
        shortcut->setEnabled(_shortcutsEnabled);
}

// Rebuilds the connections to everything computeShortcutsEnabled depends on. It runs on each Show,
// so the old ones go first; otherwise they would pile up.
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
    // A host may now be in the list twice. That only repeats the refresh, which gives the same
    // result.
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
        // Just the first show may take the focus, and not if another widget in the window already
        // has it.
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
        // A new parent means other hosts and perhaps another navigator. A hidden shell waits for
        // its Show event to look for them.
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

// Installed on the application, so it sees the events of all widgets; the cheap tests come first.
// While the shortcuts are off, text fields keep their keys.
bool AdaptiveAppShell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !_shortcutsEnabled || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // Widgets in other windows, such as a separate dialog, keep their keys.
    if (widget->window() != window())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is dropped so that a keypad key compares equal to its plain twin. Ctrl+K is
    // in the list and stops here, while Ctrl+A is not and goes on to the focused field.
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // Left unaccepted, so the window's shortcut takes the key.
    return boundSequences().contains(pressed);
}

} // namespace vevuvi
