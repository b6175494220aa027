#pragma once

#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/app_navigation_item.h"
#include "core/design_system/palette/command_palette_action.h"

#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QShortcut;

namespace vevuvi {

class AppAnimatedDouble;
class WindowWidthWatcher;

// What the main navigation shell hands the adaptive shell: the destinations, the selection,
// the actions it runs, and the compact list for the bottom bar.
struct AdaptiveAppShellConfig {
    // For the rail, the sidebar and the palette.
    QList<AppNavigationItem> destinations;
    int selectedIndex = 0;
    std::function<void(int)> onDestinationSelected;
    // The destination shown apart (settings); an index outside the list means none.
    int utilityIndex = -1;
    QString userDisplayName;

    std::function<void()> onCreateTask;
    std::function<void()> onQuickAdd;
    std::function<void()> onStartFocus;
    std::function<void()> onOpenCalendar;
    std::function<void()> onOpenSettings;
    std::function<void()> onOpenHelp;
    // Further pages the palette lists after the destinations, asked for each time it opens.
    std::function<QList<CommandPaletteAction>()> pageCommands;

    // For the bottom bar.
    QList<AppNavigationItem> compactDestinations;
    int compactSelectedIndex = 0;
    std::function<void(int)> onCompactDestinationSelected;
};

// The frame around the main destinations: a bottom bar with a raised centre button on a compact
// window, a rail on a medium one, a collapsible sidebar and a top bar from 1024 up. One body
// widget moves between the layouts. The window's shortcuts (Ctrl or Meta with K, N, Shift+F,
// Shift+C and comma; F1) work while the shell's page is current and nothing modal is open over
// it. The shell only calls the actions it is given; it never navigates by itself.
class AdaptiveAppShell : public QWidget {
    Q_OBJECT

public:
    static constexpr int collapsedSidebarWidth = 68;
    static constexpr int expandedSidebarWidth = 216;
    static constexpr int sidebarExpandsFrom = 1280;
    static constexpr int topBarHeight = 56;
    static constexpr int railWidth = 80;

    // The layout in use: compact (bottom bar), medium (rail) or desktop (sidebar and top bar).
    enum class Layout { compact, medium, desktop };

    AdaptiveAppShell(QWidget *body, AdaptiveAppShellConfig config, QWidget *parent = nullptr);
    ~AdaptiveAppShell() override;

    // New inputs: the shell is laid out again from them (the sidebar choice stays).
    void setConfig(AdaptiveAppShellConfig config);
    const AdaptiveAppShellConfig &config() const noexcept { return _config; }
    // The selections alone, without laying anything out again.
    void setSelection(int selectedIndex, int compactSelectedIndex);
    void setUserDisplayName(const QString &name);

    QWidget *body() const noexcept { return _body; }
    Layout layoutKind() const noexcept { return _layout; }
    // The frame of the current layout (holds the body).
    QWidget *frame() const noexcept { return _frame; }

    // The sidebar: collapsed by the user's choice, else below 1280.
    bool isSidebarCollapsed() const;
    std::optional<bool> sidebarChoice() const noexcept { return _sidebarChoice; }
    // Sets the choice to the opposite of the current state.
    void toggleSidebar();
    // The sidebar's width on screen now (it glides between 68 and 216).
    double sidebarWidth() const;

    // The palette's commands: a destination command for each destination but the utility one,
    // then new task, focus, calendar, help and settings.
    QList<CommandPaletteAction> paletteActions() const;
    void openPalette();
    bool isPaletteOpen() const noexcept { return _paletteOpen; }

    // Whether the shortcuts may fire now.
    bool shortcutsEnabled() const noexcept { return _shortcutsEnabled; }
    const std::vector<QShortcut *> &shortcuts() const noexcept { return _shortcuts; }
    // The key sequences the shell binds.
    static QList<QKeySequence> boundSequences();

Q_SIGNALS:
    // The layout's frame was built anew (a new layout class or new inputs): its widgets, the
    // guide anchors among them (property "guideAnchorId"), are new.
    void layoutRebuilt();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ShellFrame;
    void addShortcut(QKeyCombination keys, void (AdaptiveAppShell::*handler)());
    void relayout(bool force);
    // The sidebar's footer leaves the window's insets (the sidebar or the shell goes).
    void withdrawStartFooter();
    void refreshFrame();
    void watchSurroundings();
    void refreshShortcuts();
    bool computeShortcutsEnabled() const;
    void refreshSidebarWidth(bool animate);
    void call(const std::function<void()> &action);

    void paletteShortcut();
    void createTaskShortcut();
    void startFocusShortcut();
    void openCalendarShortcut();
    void openHelpShortcut();
    void openSettingsShortcut();

    AdaptiveAppShellConfig _config;
    QPointer<QWidget> _body;
    QWidget *_frame = nullptr;
    Layout _layout = Layout::compact;
    bool _hasLayout = false;
    std::optional<bool> _sidebarChoice;
    AppAnimatedDouble *_sidebarWidth;
    WindowWidthWatcher *_watcher;
    std::vector<QShortcut *> _shortcuts;
    std::vector<QMetaObject::Connection> _surroundings;
    bool _shortcutsEnabled = false;
    bool _paletteOpen = false;
    bool _focusedOnce = false;
};

} // namespace vevuvi
