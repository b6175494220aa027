#pragma once

#include "app/router/app_router.h"
#include "app/state/app_state.h"
#include "core/design_system/navigation/app_navigation_item.h"
#include "core/shared/state_machine.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/shell_destination_inputs.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi::boxstore {
class VorrelInterface;
}

namespace vevuvi {

class AdaptiveAppShell;
class AppGuideController;
class AppGuideHost;
class HelpCenterPresenter;
class PageRegistry;
class ShellDestinations;
struct AppGuideDefinition;

// One destination of the main shell: its id, its page and how the navigation shows it.
struct MainNavigationEntry {
    QString id;
    AppNavigationItem item;
};

// Holds one destination page in the shell's stack. Only the shown destination is active; a
// page that has a setActive(bool) slot or invokable is told, so it runs its timers and
// animations only while it is shown.
class ShellDestinationSlot final : public QWidget {
    Q_OBJECT

public:
    using Builder = std::function<QWidget *()>;

    // The page is built the first time the destination is shown or asked for.
    ShellDestinationSlot(QString id, Builder build, QWidget *parent = nullptr);

    const QString &id() const noexcept { return _id; }
    // The page, built now when it was not yet.
    QWidget *page();
    bool isBuilt() const noexcept { return !_page.isNull(); }
    // Puts another page in place (the old one is deleted): built at once while the slot is
    // active, else when it is next shown or asked for.
    void setBuilder(Builder build);
    bool isActive() const noexcept { return _active; }
    void setActive(bool active);

private:
    void tellPage();

    QString _id;
    Builder _build;
    QPointer<QWidget> _page;
    bool _active = false;
};

// The destination pages, kept alive while another is shown and keyed by destination id.
class ShellDestinationStack final : public QStackedWidget {
    Q_OBJECT

public:
    explicit ShellDestinationStack(QWidget *parent = nullptr);

    // Adds the destination `id` with the builder of its page, or replaces its page when `id`
    // is there already.
    void setPage(const QString &id, ShellDestinationSlot::Builder build);
    ShellDestinationSlot *slotFor(const QString &id) const;
    // The page of `id`, built now when it was not yet.
    QWidget *pageFor(const QString &id) const;
    // Shows the destination `id` (a known one) and makes it the only active one.
    void showDestination(const QString &id);
    QString currentId() const;

private:
    QHash<QString, ShellDestinationSlot *> _slots;
};

// What quick add does for the shell: the sheet and the two create actions the shell offers
// itself.
struct ShellQuickAddActions {
    OpenAction openQuickAdd;
    OpenAction openTaskCreate;
    OpenAction openHabitCreate;
};

// What the router builds the main shell with.
struct MainNavigationShellInputs {
    PageContext context;
    std::shared_ptr<PageRegistry> registry;
    // The offers' delays; a Qt timer source of the shell's own when none is given.
    std::shared_ptr<TimerSource> timers;
    // The store root the tours' progress is kept in; null means the process's own.
    boxstore::VorrelInterface *guideStore = nullptr;
    std::shared_ptr<HelpCenterPresenter> helpCenter;
    // The features' pages of the destinations; a destination without one shows a placeholder.
    std::shared_ptr<ShellDestinations> destinations;
    // The feature registry's switches now; every feature is off without it.
    std::function<ShellFeatureSwitches()> features;
    // The machines whose changes may change what a destination page is built from: after each
    // change the shell builds again the pages whose inputs changed.
    std::vector<std::shared_ptr<StateMachineBase>> watched;
    // The person's one display name now (the sidebar's and Today's); the session user's display
    // name without it. Read again after each change of a watched machine.
    std::function<QString()> displayName;
    // Quick add, made for the shell once it exists; without it the centre item does nothing
    // and the create actions push the editors' routes.
    std::function<ShellQuickAddActions(class MainNavigationShell *shell)> quickAdd;
};

// The root screen of a ready session: the five destinations (today, program, trend, life,
// settings) in a keep-alive stack inside the adaptive app shell, the guided tours' host around
// it, the program hub's sub-tab, and the help. The underscored operations are the shell's own
// steps; they are public for quick add and the tests.
class MainNavigationShell final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds destinationOfferDelay{420};
    static constexpr std::chrono::milliseconds programTabOfferDelay{980};
    static constexpr std::chrono::milliseconds firstTodayOfferDelay{1650};
    static constexpr int compactWidthLimit = 600;
    static constexpr int helpCenterWidth = 760;

    explicit MainNavigationShell(MainNavigationShellInputs inputs, QWidget *parent = nullptr);
    ~MainNavigationShell() override;

    // The tours the shell's host runs.
    static const QSet<QString> &handledGuideIds();
    // The bottom bar's five items; the centre one is quick add.
    static QList<AppNavigationItem> compactItems();
    // The bottom bar's highlight for a destination (today for settings and anything unknown).
    static int compactIndexFor(const QString &destinationId);
    // The help topic of a destination at a program sub-tab.
    static QString _helpTopicFor(const QString &destinationId, int programTab);
    // The tour its feature offers when a destination opens, if any.
    std::optional<QString> guideForDestination(const QString &destinationId) const;
    // The path the shell opens for a settings key of its own ("help" opens the help centre
    // instead; the settings page opens its sections itself).
    static std::optional<QString> settingsDestinationPath(const QString &key);

    const std::vector<MainNavigationEntry> &entries() const noexcept { return _entries; }
    const QString &selectedId() const noexcept { return _selectedId; }
    int selectedIndex() const;
    int programTab() const noexcept { return _programTab; }
    const QList<QString> &destinationHistory() const noexcept { return _destinationHistory; }
    AppGuideController *guideController() const noexcept { return _guideController; }
    AppGuideHost *guideHost() const noexcept { return _guideHost; }
    AdaptiveAppShell *appShell() const noexcept { return _appShell; }
    ShellDestinationStack *pages() const noexcept { return _pages; }
    const PageContext &context() const noexcept { return _inputs.context; }
    ShellFeatureSwitches featureSwitches() const;
    QString displayName() const;

    // Selects the destination of a link's path ("/dashboard", "/analytics", and "/settings"
    // where settings is a destination of the window's layout); false for any other path.
    bool showLinkedPath(const QString &path);

    // Selecting a destination, also from the palette over a page above the shell, brings the
    // shell to the front: the pages above it are popped (as they allow).
    void _select(const QString &id, std::function<void()> beforeCommit = {}, bool recordHistory = true);
    void _openProgramTab(int tab);
    void _onProgramTabSelected(int tab);
    void _handleCompactDestination(int index);
    void _openAccountSettings();
    // Opens what the shell makes of a settings key; false for a key it leaves to the page.
    bool _openSettingsDestination(const QString &key);
    QCoro::Task<void> _openContextHelp(QString destinationId);
    QCoro::Task<void> _openHelpCenter();
    QCoro::Task<void> _prepareShellGuide(const AppGuideDefinition &guide);
    void _openQuickAdd();
    void _openTaskCreate();
    void _openHabitCreate();
    void _clearExitHint();

private:
    void _buildEntries();
    void _offerGuideForDestination(const QString &id);
    void _offerProgramFeatureGuide(int tab);
    void rebuildChangedPages();
    void refreshSelection();
    void registerAnchors();
    void push(const QString &path, std::any arguments = {}) const;
    void after(std::chrono::milliseconds delay, std::function<void()> step);
    void setProgramTab(int tab);
    void comeToFront();

    ShellDestinationSlot::Builder pageBuilder(const QString &id);
    // What the shell gives the page of a destination.
    ShellDestinationInputs destinationInputs(const QString &id);
    QWidget *buildDestination(const QString &id);
    // The inputs a page is built from, to see whether a state change concerns it; none for a
    // page that is built once.
    std::optional<QString> signatureOf(const QString &id);
    // Hands a built page its new inputs in place; false when it is to be built again.
    bool updateInPlace(const QString &id, QWidget *page);

    MainNavigationShellInputs _inputs;
    std::shared_ptr<TimerSource> _timers;
    ShellQuickAddActions _quickAdd;

    AppGuideController *_guideController = nullptr;
    AppGuideHost *_guideHost = nullptr;
    AdaptiveAppShell *_appShell = nullptr;
    ShellDestinationStack *_pages = nullptr;
    std::vector<MainNavigationEntry> _entries;
    QHash<QString, QString> _signatures;

    QString _selectedId;
    QList<QString> _destinationHistory;
    int _programTab = 0;
    // The sub-tab listeners the pages handed the shell, by destination.
    std::map<QString, std::function<void(int)>> _programTabListeners;
    std::vector<std::unique_ptr<Timer>> _offers;

    // Back requests: nothing on this platform shows the exit hint, but every selection clears it.
    std::optional<DateTime> _lastBackRequest;
    std::unique_ptr<Timer> _exitHintTimer;
};

} // namespace vevuvi
