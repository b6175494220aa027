#pragma once

#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/life_os/ui/life_modules.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class CompactPageAppBar;
class EmptyLifeState;
class LifeDomainPanel;
class LifeEntryRow;
class LifeOverviewStrip;
class PinnedLifeAccess;
class VevuviSocialFooter;

// The main shell's "life" destination: the partner entry, the counts of the modules shown,
// the pinned modules and the modules by life domain, laid out by the page's own width. It
// holds nothing but the feature list it was given; every tap opens a path. A new width class or
// a new feature list rearranges the same widgets, so an expanded panel stays expanded and the
// scroll position stays.
class LifeOsPage : public QWidget, public LifeHubInputsTarget {
    Q_OBJECT

public:
    static constexpr double maxContentWidth = 1480;

    explicit LifeOsPage(LifeHubPageInputs inputs, QWidget *parent = nullptr);
    ~LifeOsPage() override;

    void setInputs(LifeHubPageInputs inputs) override;

    // Expanded or wide: 1024 and more.
    static bool isDesktopWidth(double width);
    bool isDesktop() const noexcept { return _desktop; }
    bool isWide() const noexcept { return _wide; }
    const LifeModuleLists &modules() const noexcept { return _modules; }

    // The app bar of a page narrower than a desktop, else null.
    CompactPageAppBar *appBar() const noexcept { return _desktop ? nullptr : _appBar; }
    // The settings and help row at the top of a desktop page, else null.
    QWidget *desktopActions() const noexcept { return _desktop ? _desktopActions : nullptr; }
    LifeEntryRow *partnerEntry() const noexcept { return _partner; }
    // Null while no domain has a module.
    LifeOverviewStrip *overviewStrip() const noexcept { return _modules.hasModules() ? _strip : nullptr; }
    // Null while nothing is pinned.
    PinnedLifeAccess *pinnedAccess() const noexcept
    {
        return _modules.hasModules() && !_modules.pinned.isEmpty() ? _pinned : nullptr;
    }
    // The domain panels that have modules, in reading order (health, growth, personal).
    QList<LifeDomainPanel *> panels() const;
    // Null while a domain has a module.
    EmptyLifeState *emptyState() const noexcept { return _modules.hasModules() ? nullptr : _empty; }
    VevuviSocialFooter *footer() const noexcept { return _footer; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFrame();
    // Shows the parts of the current width class and module lists.
    void apply();
    void arrangeWorkspace();
    LifeDomainPanel *makePanel(int domain);
    void open(const QString &path) const;

    LifeHubPageInputs _in;
    LifeModuleLists _modules;
    QVBoxLayout *_outer;
    QScrollArea *_scroll;
    QHBoxLayout *_insets = nullptr;
    bool _desktop = false;
    bool _wide = false;
    int _windowClass = -1;
    // What the workspace was last arranged for: the class and the domains that have modules.
    int _arranged = -1;
    CompactPageAppBar *_appBar = nullptr;
    QWidget *_desktopActions = nullptr;
    LifeEntryRow *_partner = nullptr;
    QWidget *_modulesBlock = nullptr;
    LifeOverviewStrip *_strip = nullptr;
    QWidget *_pinnedBlock = nullptr;
    PinnedLifeAccess *_pinned = nullptr;
    QWidget *_workspace = nullptr;
    // One per domain, kept while its domain has modules, else null.
    QList<LifeDomainPanel *> _domainPanels{nullptr, nullptr, nullptr};
    QWidget *_emptyCard = nullptr;
    EmptyLifeState *_empty = nullptr;
    VevuviSocialFooter *_footer = nullptr;
};

} // namespace vevuvi
