#pragma once

#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/life_os/ui/life_modules.h"

#include <QList>
#include <QWidget>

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
// holds nothing but the feature list it was built with; every tap opens a path.
class LifeOsPage : public QWidget {
    Q_OBJECT

public:
    static constexpr double maxContentWidth = 1480;

    explicit LifeOsPage(LifeHubPageInputs inputs, QWidget *parent = nullptr);
    ~LifeOsPage() override;

    // Expanded or wide: 1024 and more.
    static bool isDesktopWidth(double width);
    bool isDesktop() const noexcept { return _desktop; }
    bool isWide() const noexcept { return _wide; }
    const LifeModuleLists &modules() const noexcept { return _modules; }

    // The app bar of a page narrower than a desktop, else null.
    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    // The settings and help row at the top of a desktop page, else null.
    QWidget *desktopActions() const noexcept { return _desktopActions; }
    LifeEntryRow *partnerEntry() const noexcept { return _partner; }
    // Null while no domain has a module.
    LifeOverviewStrip *overviewStrip() const noexcept { return _strip; }
    // Null while nothing is pinned.
    PinnedLifeAccess *pinnedAccess() const noexcept { return _pinned; }
    // The domain panels in reading order (health, growth, personal).
    const QList<LifeDomainPanel *> &panels() const noexcept { return _panels; }
    // Null while a domain has a module.
    EmptyLifeState *emptyState() const noexcept { return _empty; }
    VevuviSocialFooter *footer() const noexcept { return _footer; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    QWidget *workspace();
    LifeDomainPanel *panel(int domain, const QList<LifeModule> &modules, bool compact);
    void open(const QString &path) const;

    LifeHubPageInputs _in;
    LifeModuleLists _modules;
    QVBoxLayout *_outer;
    QScrollArea *_scroll;
    bool _desktop = false;
    bool _wide = false;
    int _windowClass = -1;
    CompactPageAppBar *_appBar = nullptr;
    QWidget *_desktopActions = nullptr;
    LifeEntryRow *_partner = nullptr;
    LifeOverviewStrip *_strip = nullptr;
    PinnedLifeAccess *_pinned = nullptr;
    QList<LifeDomainPanel *> _panels;
    EmptyLifeState *_empty = nullptr;
    VevuviSocialFooter *_footer = nullptr;
};

} // namespace vevuvi
