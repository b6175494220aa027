#pragma once

#include "core/shared/enum_names.h"
#include "features/tasks/ui/tasks_page_inputs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppScaffold;
class AppTactileSurface;
class CompactPageAppBar;
class PageRegistry;

// How the hub lays itself out for the width it is given: the local bar under an app bar
// (below 1024), the local bar alone (1024 … 1119), or the side navigation (from 1120).
enum class ProgramPageLayout { localWithAppBar, local, side };

constexpr auto enumNameTable(ProgramPageLayout)
{
    return enumNames(u"localWithAppBar", u"local", u"side");
}

// One tab of the hub.
struct ProgramTabInfo {
    QString key;
    QString label;
    QString icon;
    QString anchorId;
    QString helpTopic;
};

// The hub's three pages, each built once; the flag says whether the page may show its
// floating create button at first (the hub tells the page later changes through an invokable
// setShowCreateButton(bool), when the page has one).
struct ProgramTabPages {
    std::function<QWidget *(bool showCreateButton)> schedule;
    std::function<QWidget *(bool showCreateButton)> tasks;
    std::function<QWidget *(bool showCreateButton)> habits;
};

// The pages of the registry's kinds `calendar`, `tasks` and `habits`, given the hub's inputs
// (without app bars, the calendar in its schedule mode, the lists personal), each a
// placeholder while its kind has no factory. `registry` is read only while the hub is built.
ProgramTabPages programTabPagesFrom(const PageRegistry &registry, const ProgramPageInputs &inputs,
                                    const DateTime &localNow);

// The main shell's "program" destination: the schedule, the tasks and the habits in one
// keep-alive stack, with a local bar or a side navigation chosen from the hub's own width.
// Every tab choice is reported to the shell, which hands the tab back when it changes it.
class ProgramPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int sideNavigationMinWidth = 1120;
    static constexpr int largeMinWidth = 1024;
    static constexpr int wideMinWidth = 1440;
    static constexpr int sideNavigationWidth = 168;
    static constexpr int wideSideNavigationWidth = 190;
    static constexpr int largeLocalBarMaxWidth = 620;

    ProgramPage(ProgramPageInputs inputs, ProgramTabPages pages, QWidget *parent = nullptr);
    ~ProgramPage() override;

    static const std::array<ProgramTabInfo, 3> &tabs();
    static ProgramPageLayout layoutFor(int width);
    // Large (expanded or wide): no app bar and no floating create buttons.
    static bool isLargeWidth(int width) { return width >= largeMinWidth; }
    static int sideNavigationWidthFor(int width);

    int selectedIndex() const noexcept { return _selectedIndex; }
    ProgramPageLayout currentLayout() const noexcept { return _layout; }
    bool isLarge() const noexcept { return _large; }
    // The page of a tab as it was built (inside its reveal in the stack).
    QWidget *page(int tab) const;
    QStackedWidget *stack() const noexcept { return _stack; }
    AppScaffold *scaffold() const noexcept { return _scaffold; }
    // The app bar while one is shown, else null.
    CompactPageAppBar *appBar() const;
    // The navigation of the current layout (the other one is not built).
    QWidget *localNavigation() const noexcept { return _localNavigation; }
    QWidget *sideNavigation() const noexcept { return _sideNavigation; }
    // The destinations of the current navigation, in tab order.
    const QList<AppTactileSurface *> &destinations() const noexcept { return _destinations; }

    // The shell's tab: switches only when it differs from the tab the shell gave last.
    void setInitialTab(int tab);
    // A tab choice: shows it (when it is another) and reports it, also when already shown.
    void _selectTab(int tab);
    // The main shell's destination slot tells the hub whether it is shown; the hub passes it
    // on to the shown page only.
    Q_INVOKABLE void setActive(bool active);

Q_SIGNALS:
    void layoutChanged(vevuvi::ProgramPageLayout layout);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);
    void rebuildNavigation();
    void rebuildAppBar();
    void showSelected();
    void tellPagesCreateButton();
    void tellPagesActive();
    QWidget *destination(int tab, bool side);

    ProgramPageInputs _inputs;
    int _selectedIndex = 0;
    int _lastInitialTab = 0;
    ProgramPageLayout _layout = ProgramPageLayout::localWithAppBar;
    bool _large = false;
    bool _active = true;
    bool _laidOut = false;

    AppScaffold *_scaffold = nullptr;
    QWidget *_appBarHolder = nullptr;
    QPointer<CompactPageAppBar> _appBar;
    QString _appBarTopic;
    QHBoxLayout *_row = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_divider = nullptr;
    QWidget *_localHolder = nullptr;
    QHBoxLayout *_localHolderLayout = nullptr;
    QStackedWidget *_stack = nullptr;
    std::array<QPointer<QWidget>, 3> _pages;
    QPointer<QWidget> _localNavigation;
    QPointer<QWidget> _sideNavigation;
    QPointer<QWidget> _navigationReveal;
    QList<AppTactileSurface *> _destinations;
};

} // namespace vevuvi
