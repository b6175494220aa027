/*
 * Runs the app's main window: one stack of lazily built destination pages inside an adaptive
 * frame, itself wrapped by a guide host that offers tours. Navigation callbacks end in _select,
 * which commits the chosen id; refreshSelection then passes it to the stack, the frame and the
 * listeners for the program tab. Pages reach back into the shell through the callbacks of
 * destinationInputs, which check that it still lives. Watched state machines trigger
 * rebuildChangedPages, which compares page signatures and replaces only what differs. Tour offers
 * run on delayed timers and recheck the selection before they fire.
 */
#include "app/router/main_navigation_shell.h"
#include "app/router/shell_quick_add.h"

#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_types.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/shell_destinations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The pages the palette lists besides the destinations: those of the enabled features, and the
// templates, which every account has.
QList<CommandPaletteAction> pageCommandsFor(const ShellFeatureSwitches &features,
                                            const std::function<void(const QString &path)> &open)
{
    // A null featureId marks a page that is listed whatever the switches say. The others are
    // skipped when their feature is off, so with only "goals" enabled the palette gets the goals
    // and templates commands.
    struct Page {
        const char16_t *featureId;
        QString label;
        QString subtitle;
        QString icon;
        QStringList keywords;
        QString path;
    };
    const Page pages[] = {
        {u"notes",
         u"یادداشت‌ها"_s,
         u"بازکردن یادداشت‌ها و ایده‌ها"_s,
         u"note_alt_rounded"_s,
         {u"یادداشت"_s, u"ایده"_s, u"note"_s},
         RouteConstants::notes.toString()},
        {u"goals",
         u"هدف‌ها"_s,
         u"بازکردن هدف‌ها و میزان پیشرفت"_s,
         u"flag_rounded"_s,
         {u"هدف"_s, u"اهداف"_s, u"goal"_s},
         RouteConstants::goals.toString()},
        {u"alarms",
         u"آلارم‌ها"_s,
         u"بازکردن آلارم‌ها و بیدارباش"_s,
         u"alarm_rounded"_s,
         {u"آلارم"_s, u"زنگ"_s, u"alarm"_s},
         RouteConstants::alarms.toString()},
        {nullptr,
         u"قالب‌های برنامه"_s,
         u"بازکردن قالب‌ها برای برنامه‌های تکرارشونده"_s,
         u"content_copy_rounded"_s,
         {u"قالب"_s, u"template"_s},
         RouteConstants::templates.toString()},
    };
    QList<CommandPaletteAction> commands;
    for (const Page &page : pages) {
        if (page.featureId && !features.isEnabled(QString::fromUtf16(page.featureId)))
            continue;
        QStringList keywords{page.label, u"صفحه"_s};
        keywords.append(page.keywords);
        // The action copies `open` and the path, because `page` refers to an element of a local
        // array that is gone once this function returns.
        commands.append({.title = u"رفتن به "_s + page.label,
                         .subtitle = page.subtitle,
                         .shortcutLabel = std::nullopt,
                         .icon = page.icon,
                         .action = [open, path = page.path] { open(path); },
                         .keywords = keywords});
    }
    return commands;
}

const QString dashboardId = u"dashboard"_s;
const QString programId = u"program"_s;
const QString analyticsId = u"analytics"_s;
const QString lifeId = u"life"_s;
const QString settingsId = u"settings"_s;

constexpr char guideAnchorProperty[] = "guideAnchorId";

const QString trendLabel = u"روند"_s;

// Takes the stem of the icon name and derives both states from it: "today" gives "today_outlined"
// when idle and "today_rounded" when selected. An item without an anchor cannot be pointed at by a
// tour.
AppNavigationItem navigationItem(QString label, const QString &icon, std::optional<QString> anchor)
{
    AppNavigationItem item;
    item.label = std::move(label);
    item.icon = icon + u"_outlined"_s;
    item.selectedIcon = icon + u"_rounded"_s;
    item.guideAnchorId = std::move(anchor);
    return item;
}

// Limits a requested tab to the three program tabs: -1 becomes 0 and 7 becomes 2.
int clampTab(int tab)
{
    return std::clamp(tab, 0, 2);
}

// The page a destination shows while no feature offers one.
QString placeholderPathOf(const QString &destinationId)
{
    if (destinationId == dashboardId)
        return RouteConstants::dashboard.toString();
    if (destinationId == analyticsId)
        return RouteConstants::analytics.toString();
    if (destinationId == settingsId)
        return RouteConstants::settings.toString();
    // Other ids become their own path, so "program" gives "/program".
    return u"/"_s + destinationId;
}

} // namespace

// The tour's definition is a catalogue constant, so it outlives the wait.
static QCoro::Task<void> prepareGuide(QPointer<MainNavigationShell> shell, const AppGuideDefinition &guide)
{
    // The guide host may ask after the shell has been destroyed; the task then finishes without
    // doing anything.
    if (!shell)
        co_return;
    QCoro::Task<void> prepared = shell->_prepareShellGuide(guide);
    co_await std::move(prepared);
}

// ---- Destination slots ----

ShellDestinationSlot::ShellDestinationSlot(QString id, Builder build, QWidget *parent)
    : QWidget(parent), _id(std::move(id))
{
    setObjectName(u"shellDestination_"_s + _id);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setBuilder(std::move(build));
}

// Builds the page on first request and returns the same widget afterwards. Null means there was no
// builder, or that it gave nothing.
QWidget *ShellDestinationSlot::page()
{
    if (!_page && _build) {
        // Once: a builder that gives nothing is not asked again.
        const Builder build = std::exchange(_build, nullptr);
        // The builder has already been moved out of the field, so a nested call to page() during
        // the build returns null and does not start a second build.
        _page = build();
        if (_page) {
            layout()->addWidget(_page);
            tellPage();
        }
    }
    return _page.data();
}

// Deletes the old page at once, so pointers to it must not be kept across this call. An active
// slot builds the replacement immediately; an inactive one waits until it is activated or asked
// for its page.
void ShellDestinationSlot::setBuilder(Builder build)
{
    delete _page.data();
    _page = nullptr;
    _build = std::move(build);
    if (_active)
        page();
}

// Repeating the current state does nothing, so a page hears about changes only. Activating an
// empty slot builds its page, and page() reports the state itself, which is why the other branch
// must not run as well.
void ShellDestinationSlot::setActive(bool active)
{
    if (_active == active)
        return;
    _active = active;
    if (_active && !_page && _build)
        page(); // tells the new page itself
    else
        tellPage();
}

void ShellDestinationSlot::tellPage()
{
    setProperty("active", _active);
    QWidget *page = _page.data();
    if (!page)
        return;
    // The property is set before the method call, so a page can already read the new state inside
    // its setActive.
    page->setProperty("shellDestinationActive", _active);
    const QMetaObject *meta = page->metaObject();
    // Pages need no common base class: one that exposes setActive(bool) to Qt's meta-object
    // system, as a slot or invokable, is called directly, and the rest just carry the property.
    if (meta->indexOfMethod("setActive(bool)") >= 0)
        QMetaObject::invokeMethod(page, "setActive", Qt::DirectConnection, Q_ARG(bool, _active));
}

ShellDestinationStack::ShellDestinationStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(u"shellDestinations"_s);
}

// An id that already has a slot keeps it, along with its place in the stack and its active state;
// only the page is swapped. That lets the visible destination be rebuilt without changing the
// selection.
void ShellDestinationStack::setPage(const QString &id, ShellDestinationSlot::Builder build)
{
    if (ShellDestinationSlot *slot = _slots.value(id)) {
        slot->setBuilder(std::move(build));
        return;
    }
    // QStackedWidget makes the first widget added current, so currentId can name a slot before
    // showDestination has activated one.
    auto *slot = new ShellDestinationSlot(id, std::move(build), this);
    _slots.insert(id, slot);
    addWidget(slot);
}

ShellDestinationSlot *ShellDestinationStack::slotFor(const QString &id) const
{
    return _slots.value(id);
}

// Asking for a page builds it if needed, even when its destination is not shown. Use slotFor to
// look without building.
QWidget *ShellDestinationStack::pageFor(const QString &id) const
{
    ShellDestinationSlot *slot = _slots.value(id);
    return slot ? slot->page() : nullptr;
}

// An unknown id leaves the current destination on screen and active.
void ShellDestinationStack::showDestination(const QString &id)
{
    ShellDestinationSlot *shown = _slots.value(id);
    if (!shown)
        return;
    // The old page stops before the new one starts.
    for (ShellDestinationSlot *slot : std::as_const(_slots)) {
        if (slot != shown)
            slot->setActive(false);
    }
    // The slot becomes current before it is activated, so a page built on activation is created
    // inside the slot being shown.
    setCurrentWidget(shown);
    shown->setActive(true);
}

QString ShellDestinationStack::currentId() const
{
    auto *slot = qobject_cast<ShellDestinationSlot *>(currentWidget());
    return slot ? slot->id() : QString();
}

// ---- The shell ----

const QSet<QString> &MainNavigationShell::handledGuideIds()
{
    // Each id here has a branch in _prepareShellGuide that brings up the matching destination.
    // Keep the two in step: an id added only here would be claimed without any page being selected
    // for it.
    static const QSet<QString> ids = {u"main_shell"_s, u"today_daily"_s, u"program_workspace"_s, u"quick_add"_s,
                                      u"tasks"_s,      u"habits"_s,      u"analytics"_s,         u"life"_s};
    return ids;
}

// The order is a contract with compactIndexFor and _handleCompactDestination, which use fixed
// positions. The add action sits at 2, so analytics is 3 here although it is entry 2 in the wide
// layout.
QList<AppNavigationItem> MainNavigationShell::compactItems()
{
    AppNavigationItem add;
    add.label = u"افزودن"_s;
    add.icon = u"add_rounded"_s;
    add.selectedIcon = u"add_rounded"_s;
    add.semanticsLabel = u"افزودن سریع"_s;
    add.isCenterAction = true;
    add.guideAnchorId = u"main.quick_add"_s;
    return {
        navigationItem(u"امروز"_s, u"today"_s, u"main.today"_s),
        navigationItem(u"برنامه"_s, u"view_agenda"_s, u"main.program"_s),
        add,
        navigationItem(trendLabel, u"insights"_s, u"main.analytics"_s),
        navigationItem(u"زندگی"_s, u"interests"_s, u"main.life"_s),
    };
}

// Settings has no compact item, so it falls through to 0 and marks the first item, as does an
// unknown id.
int MainNavigationShell::compactIndexFor(const QString &destinationId)
{
    if (destinationId == programId)
        return 1;
    if (destinationId == analyticsId)
        return 3;
    if (destinationId == lifeId)
        return 4;
    return 0;
}

// The tab counts for the program destination only: program with tab 2 gives "topic.habits", while
// analytics ignores the tab. Unknown ids get the topic for today.
QString MainNavigationShell::_helpTopicFor(const QString &destinationId, int programTab)
{
    if (destinationId == programId) {
        if (programTab == 1)
            return u"topic.tasks"_s;
        if (programTab == 2)
            return u"topic.habits"_s;
        return u"topic.program"_s;
    }
    if (destinationId == analyticsId)
        return u"topic.analytics"_s;
    if (destinationId == lifeId)
        return u"topic.life"_s;
    if (destinationId == settingsId)
        return u"topic.settings"_s;
    return u"topic.today"_s;
}

std::optional<QString> MainNavigationShell::guideForDestination(const QString &destinationId) const
{
    const ShellDestination *destination = _inputs.destinations ? _inputs.destinations->find(destinationId) : nullptr;
    if (!destination || destination->guideId.isEmpty())
        return std::nullopt;
    return destination->guideId;
}

std::optional<QString> MainNavigationShell::settingsDestinationPath(const QString &key)
{
    // The trend page; help opens in the shell itself, and the settings page opens its own
    // sections.
    if (key == u"analytics"_s)
        return u"/analytics"_s;
    return std::nullopt;
}

// The order of construction matters: the guide host supplies the scope for the pages, the entries
// supply the frame's configuration, and the frame must exist before anchors are registered. The
// callbacks hold a QPointer because they are stored in objects that may call them late.
MainNavigationShell::MainNavigationShell(MainNavigationShellInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _selectedId(dashboardId)
{
    setObjectName(u"mainNavigationShell"_s);
    _timers = _inputs.timers ? _inputs.timers : std::make_shared<QtTimerSource>();

    _guideController = new AppGuideController(_inputs.context.userKey, _inputs.guideStore);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AppGuideHostOptions options;
    options.offerMainTour = true;
    options.handledGuideIds = handledGuideIds();
    QPointer<MainNavigationShell> self(this);
    options.prepare = [self](const AppGuideDefinition &guide) { return prepareGuide(self, guide); };
    // The shell keeps ownership of the controller and deletes it in its destructor, after the
    // host.
    options.ownsController = false;
    options.timers = _timers;
    // The host comes first so that the pages can be given its scope.
    _guideHost = new AppGuideHost(_guideController, new QWidget, std::move(options), this);
    layout->addWidget(_guideHost);
    // Must happen before any page is built, because destinationInputs copies this context into
    // what each page receives.
    _inputs.context.guideScope = _guideHost->scope();

    if (_inputs.quickAdd)
        _quickAdd = _inputs.quickAdd(this);

    _pages = new ShellDestinationStack;
    // Fills _entries, from which the destination list, the selected index and the utility index
    // below are taken.
    _buildEntries();

    AdaptiveAppShellConfig config;
    for (const MainNavigationEntry &entry : _entries)
        config.destinations.append(entry.item);
    config.selectedIndex = selectedIndex();
    config.onDestinationSelected = [self](int index) {
        if (self && index >= 0 && index < int(self->_entries.size()))
            self->_select(self->_entries[std::size_t(index)].id);
    };
    // The last entry is the utility one: with five entries this is 4, the settings destination. A
    // new entry therefore belongs before settings.
    config.utilityIndex = int(_entries.size()) - 1;
    config.userDisplayName = displayName();
    config.onCreateTask = [self] {
        if (self)
            self->_openTaskCreate();
    };
    config.onQuickAdd = [self] {
        if (self)
            self->_openQuickAdd();
    };
    config.onStartFocus = [self] {
        if (self)
            self->push(RouteConstants::focus.toString());
    };
    config.onOpenCalendar = [self] {
        if (self)
            self->_openProgramTab(0);
    };
    config.onOpenSettings = [self] {
        if (self)
            self->_openAccountSettings();
    };
    config.onOpenHelp = [self] {
        if (self)
            spawnReported(self->_openContextHelp(self->_selectedId));
    };
    // The switches are read when the commands are requested, so a feature turned on or off later
    // is reflected without rebuilding the frame.
    config.pageCommands = [self] {
        if (!self)
            return QList<CommandPaletteAction>{};
        return pageCommandsFor(self->featureSwitches(), [self](const QString &path) {
            if (self)
                self->push(path);
        });
    };
    config.compactDestinations = compactItems();
    config.compactSelectedIndex = compactIndexFor(_selectedId);
    config.onCompactDestinationSelected = [self](int index) {
        if (!self)
            return;
        self->_clearExitHint();
        self->_handleCompactDestination(index);
    };
    _appShell = new AdaptiveAppShell(_pages, std::move(config));
    _guideHost->setChild(_appShell);
    // A rebuilt layout can bring new widgets, so the anchors are collected again for tours to find
    // them.
    connect(_appShell, &AdaptiveAppShell::layoutRebuilt, this, &MainNavigationShell::registerAnchors);
    registerAnchors();
    refreshSelection();

    for (const std::shared_ptr<StateMachineBase> &machine : _inputs.watched) {
        if (machine)
            connect(machine.get(), &StateMachineBase::changed, this, &MainNavigationShell::rebuildChangedPages);
    }

    // The first offer is dropped if the user has moved to another destination before the delay
    // ends.
    after(firstTodayOfferDelay, [self] {
        if (self && self->_selectedId == dashboardId)
            AppGuideCommandBus::offerGuide(u"today_daily"_s);
    });
}

// Pending timers and tab listeners go first, so neither can call into a shell that is being taken
// apart.
MainNavigationShell::~MainNavigationShell()
{
    _clearExitHint();
    _offers.clear();
    _programTabListeners.clear();
    // Deleted here and not left to QWidget's clean-up of children, which runs after this class's
    // members are gone. The host also has to go before the controller it was given.
    delete _guideHost;
    _guideHost = nullptr;
    delete _guideController;
}

int MainNavigationShell::selectedIndex() const
{
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].id == _selectedId)
            return int(i);
    }
    return 0;
}

ShellFeatureSwitches MainNavigationShell::featureSwitches() const
{
    return _inputs.features ? _inputs.features() : ShellFeatureSwitches{};
}

// The supplied name source wins, even if it returns an empty string. Otherwise the session's user
// is asked, and the name is empty when nobody is signed in.
QString MainNavigationShell::displayName() const
{
    if (_inputs.displayName)
        return _inputs.displayName();
    const User *user = sessionUserOf(_inputs.context.state);
    return user ? user->displayName : QString();
}

void MainNavigationShell::_buildEntries()
{
    _entries = {
        {dashboardId, navigationItem(u"امروز"_s, u"today"_s, u"main.today"_s)},
        {programId, navigationItem(u"برنامه"_s, u"view_agenda"_s, u"main.program"_s)},
        {analyticsId, navigationItem(trendLabel, u"insights"_s, u"main.analytics"_s)},
        {lifeId, navigationItem(u"زندگی"_s, u"interests"_s, u"main.life"_s)},
        {settingsId, navigationItem(u"تنظیمات"_s, u"settings"_s, std::nullopt)},
    };
    // Each page is built when its destination is first shown: a start shows one of them.
    for (const MainNavigationEntry &entry : _entries) {
        _pages->setPage(entry.id, pageBuilder(entry.id));
        // Keeps the signature at start as the baseline for rebuildChangedPages, so the first
        // change notice does not replace pages whose data is still the same.
        if (const std::optional<QString> signature = signatureOf(entry.id))
            _signatures.insert(entry.id, *signature);
    }
}

// Runs on each change of a watched machine. A page whose signature is unchanged is left alone,
// keeping its widgets and their state; one without a signature is never replaced here. A differing
// page is first offered an update in place and rebuilt only if that is declined.
void MainNavigationShell::rebuildChangedPages()
{
    for (const MainNavigationEntry &entry : _entries) {
        const QString &id = entry.id;
        const std::optional<QString> signature = signatureOf(id);
        if (!signature || _signatures.value(id) == *signature)
            continue;
        // Stored before the update or rebuild: if that work causes another change notice, the
        // nested pass finds a matching signature and does not repeat it.
        _signatures[id] = *signature;
        ShellDestinationSlot *slot = _pages->slotFor(id);
        // isBuilt is tested first because page() would create a page merely to update it.
        if (slot && slot->isBuilt() && updateInPlace(id, slot->page()))
            continue;
        // The listener belongs to the page about to be deleted. It must be erased before setPage,
        // since an active slot builds its new page inside that call and a listener registered
        // there would otherwise be lost.
        _programTabListeners.erase(id);
        _pages->setPage(id, pageBuilder(id));
    }
    if (_appShell)
        _appShell->setUserDisplayName(displayName());
    registerAnchors();
}

// Pushes _selectedId and _programTab outwards; change those fields first, then call this. The
// destination is shown before the listeners run, so a page built just now can register and still
// hear the current tab.
void MainNavigationShell::refreshSelection()
{
    _pages->showDestination(_selectedId);
    if (_appShell)
        _appShell->setSelection(selectedIndex(), compactIndexFor(_selectedId));
    // Copies: a listener may hand the shell another one.
    const auto listeners = _programTabListeners;
    for (const auto &[id, listener] : listeners) {
        if (listener)
            listener(_programTab);
    }
}

void MainNavigationShell::registerAnchors()
{
    if (!_guideController || !_appShell)
        return;
    AppGuideAnchorRegistry &anchors = _guideController->anchors();
    const QList<QWidget *> widgets = _appShell->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QVariant anchor = widget->property(guideAnchorProperty);
        if (anchor.isValid() && !anchor.toString().isEmpty())
            anchors.registerAnchor(anchor.toString(), widget);
    }
}

void MainNavigationShell::push(const QString &path, std::any arguments) const
{
    if (_inputs.context.navigation)
        spawnReported(_inputs.context.navigation->pushNamed(path, std::move(arguments)));
}

// Finished timers are cleared out on each call, so the list does not grow. A step that calls
// after() again can thereby destroy its own timer and the captures inside it, so it must copy what
// it needs beforehand.
void MainNavigationShell::after(std::chrono::milliseconds delay, std::function<void()> step)
{
    std::erase_if(_offers, [](const std::unique_ptr<Timer> &timer) { return !timer || !timer->isActive(); });
    _offers.push_back(_timers->startOneShot(delay, std::move(step)));
}

// Stores the tab as given; _openProgramTab clamps it before calling.
void MainNavigationShell::setProgramTab(int tab)
{
    _programTab = tab;
    refreshSelection();
}

// Returns false when the shell has no destination of its own for the path, leaving it to the
// caller. Settings counts as a destination only from compactWidthLimit upwards.
bool MainNavigationShell::showLinkedPath(const QString &path)
{
    if (path == RouteConstants::dashboard)
        _select(dashboardId);
    else if (path == RouteConstants::analytics)
        _select(analyticsId);
    else if (path == RouteConstants::settings && AppBreakpoints::windowWidth(this) >= compactWidthLimit)
        _select(settingsId);
    else
        return false;
    return true;
}

// Closes the routes lying over the shell, so that a newly selected destination is really visible.
// Does nothing when the shell is already the current route or has no navigator.
void MainNavigationShell::comeToFront()
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (navigator && !navigator->isCurrent(this))
        navigator->popUntilFirst();
}

// beforeCommit runs before the refresh, so state it sets, such as the program tab, reaches the
// page and the listeners in the same pass. Selecting the current destination again refreshes only
// if there is such a step, but still offers the destination's guide.
void MainNavigationShell::_select(const QString &id, std::function<void()> beforeCommit, bool recordHistory)
{
    _clearExitHint();
    comeToFront();
    if (id == _selectedId) {
        if (beforeCommit) {
            beforeCommit();
            refreshSelection();
        }
    } else {
        // Records the destination being left: dashboard, then life, then analytics leaves
        // [dashboard, life]. An id equal to the last entry is not added twice in a row.
        if (recordHistory && (_destinationHistory.isEmpty() || _destinationHistory.last() != _selectedId))
            _destinationHistory.append(_selectedId);
        if (beforeCommit)
            beforeCommit();
        _selectedId = id;
        refreshSelection();
        // A destination's tour is offered on its own page only; the main tour is the shell's.
        if (_guideHost && _guideHost->isOfferOpen() && _guideHost->offeredGuideId() != u"main_shell"_s)
            _guideHost->withdrawOffer();
    }
    _offerGuideForDestination(id);
}

void MainNavigationShell::_offerGuideForDestination(const QString &id)
{
    const std::optional<QString> guide = guideForDestination(id);
    if (!guide)
        return;
    QPointer<MainNavigationShell> self(this);
    // Leaving the destination before the delay ends cancels the offer in effect, because the step
    // compares the selection again.
    after(destinationOfferDelay, [self, id, guideId = *guide] {
        // Copies: the request may start another delay, which drops this finished timer.
        const QString destination = id;
        const QString offered = guideId;
        if (self && self->_selectedId == destination)
            AppGuideCommandBus::offerGuide(offered);
    });
}

// Positions follow compactItems. Program opens on tab 0 whichever tab was last used, position 2
// opens quick add without changing the selection, and other values are ignored.
void MainNavigationShell::_handleCompactDestination(int index)
{
    switch (index) {
    case 0:
        _select(dashboardId);
        break;
    case 1:
        _openProgramTab(0);
        break;
    case 2:
        _openQuickAdd();
        break;
    case 3:
        _select(analyticsId);
        break;
    case 4:
        _select(lifeId);
        break;
    default:
        break;
    }
}

// On the program destination already, only the tab changes and _select is bypassed, so the
// destination's own guide is not offered again. From elsewhere the tab is set as part of the
// selection. The guide for the tab is offered either way.
void MainNavigationShell::_openProgramTab(int tab)
{
    tab = clampTab(tab);
    if (_selectedId == programId) {
        comeToFront();
        setProgramTab(tab);
    } else {
        // Capturing `this` directly is enough here, because _select runs the step before it
        // returns.
        _select(programId, [this, tab] { _programTab = tab; });
    }
    _offerProgramFeatureGuide(tab);
}

// The page reports a tab it has switched to itself. The value is stored without refreshSelection,
// so the listeners are not told and the change does not echo back to the page.
void MainNavigationShell::_onProgramTabSelected(int tab)
{
    tab = clampTab(tab);
    if (tab != _programTab)
        _programTab = tab;
    _offerProgramFeatureGuide(tab);
}

// Tab 0 has no guide of its own. For the other two, both the destination and the tab must still
// match when the delay ends; moving from tab 1 to 2 in time drops the "tasks" offer.
void MainNavigationShell::_offerProgramFeatureGuide(int tab)
{
    std::optional<QString> guide;
    if (tab == 1)
        guide = u"tasks"_s;
    else if (tab == 2)
        guide = u"habits"_s;
    if (!guide)
        return;
    QPointer<MainNavigationShell> self(this);
    after(programTabOfferDelay, [self, tab, guideId = *guide] {
        const QString offered = guideId;
        if (self && self->_selectedId == programId && self->_programTab == tab)
            AppGuideCommandBus::offerGuide(offered);
    });
}

// Below the limit settings opens as a route over the shell; at exactly the limit or wider it is a
// destination, matching showLinkedPath.
void MainNavigationShell::_openAccountSettings()
{
    if (AppBreakpoints::windowWidth(this) < compactWidthLimit)
        push(RouteConstants::settings.toString());
    else
        _select(settingsId);
}

// The result tells the settings page whether the shell handled the key: true for "help" and
// "analytics", false for the rest.
bool MainNavigationShell::_openSettingsDestination(const QString &key)
{
    if (key == u"help"_s) {
        spawnReported(_openHelpCenter());
        return true;
    }
    const std::optional<QString> path = settingsDestinationPath(key);
    if (path)
        push(*path);
    return path.has_value();
}

QCoro::Task<void> MainNavigationShell::_openContextHelp(QString destinationId)
{
    const QString topic = _helpTopicFor(destinationId, _programTab);
    QCoro::Task<void> help = showAppContextHelp(this, topic);
    co_await std::move(help);
}

QCoro::Task<void> MainNavigationShell::_openHelpCenter()
{
    // The local shared pointer keeps the presenter alive until its surface closes, even if the
    // shell is destroyed during the wait.
    if (std::shared_ptr<HelpCenterPresenter> presenter = _inputs.helpCenter) {
        QCoro::Task<void> shown = presenter->show(this, _guideController);
        co_await std::move(shown);
        co_return;
    }
    // Without a help centre presenter: the help route's placeholder in the same surface.
    QCoro::Task<std::any> shown = showAdaptiveEditorSurfaceAny(
        this, [] { return static_cast<QWidget *>(new PlaceholderPage(RouteConstants::settingsHelp.toString())); },
        helpCenterWidth);
    co_await std::move(shown);
}

// Brings up the page a tour points at before the tour starts: "habits" selects program with tab 2,
// while "program_workspace" keeps the current tab. An id without a branch changes nothing and just
// waits for the next turn of the event loop.
QCoro::Task<void> MainNavigationShell::_prepareShellGuide(const AppGuideDefinition &guide)
{
    const QString id = guide.id;
    std::optional<QString> destination;
    if (id == u"main_shell"_s || id == u"today_daily"_s || id == u"quick_add"_s)
        destination = dashboardId;
    else if (id == u"program_workspace"_s || id == u"tasks"_s || id == u"habits"_s)
        destination = programId;
    else if (id == analyticsId)
        destination = analyticsId;
    else if (id == lifeId)
        destination = lifeId;
    std::optional<int> tab;
    if (id == u"tasks"_s)
        tab = 1;
    else if (id == u"habits"_s)
        tab = 2;
    if (destination) {
        std::function<void()> beforeCommit;
        if (tab)
            beforeCommit = [this, value = *tab] { _programTab = value; };
        // History is not recorded, so moves made by a tour do not count as the user's own steps.
        _select(*destination, std::move(beforeCommit), false);
    }
    // After the next frame: the guide's elements are laid out by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The zero delay gives the event loop a turn. Members are not touched after it, so the shell
    // may go away during the wait.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

void MainNavigationShell::_openQuickAdd()
{
    if (_quickAdd.openQuickAdd)
        _quickAdd.openQuickAdd();
}

// Without a quick add action the task form opens as a route; _openHabitCreate falls back the same
// way.
void MainNavigationShell::_openTaskCreate()
{
    if (_quickAdd.openTaskCreate)
        _quickAdd.openTaskCreate();
    else
        push(RouteConstants::taskCreate.toString());
}

void MainNavigationShell::_openHabitCreate()
{
    if (_quickAdd.openHabitCreate)
        _quickAdd.openHabitCreate();
    else
        push(RouteConstants::habitCreate.toString());
}

// Resets the remembered back request together with its timer, so a back press made before a
// selection cannot count towards a later one.
void MainNavigationShell::_clearExitHint()
{
    _lastBackRequest.reset();
    if (_exitHintTimer) {
        _exitHintTimer->cancel();
        _exitHintTimer.reset();
    }
}

// ---- The destination pages ----

ShellDestinationSlot::Builder MainNavigationShell::pageBuilder(const QString &id)
{
    QPointer<MainNavigationShell> self(this);
    return [self, id]() -> QWidget * {
        if (!self)
            return nullptr;
        return self->buildDestination(id);
    };
}

// The name, switches and tab are values taken at the time of the call, while the callbacks act on
// the live shell. Signatures and updates ask for fresh inputs each time, which is how they notice
// changes.
ShellDestinationInputs MainNavigationShell::destinationInputs(const QString &id)
{
    QPointer<MainNavigationShell> self(this);
    ShellDestinationInputs inputs;
    inputs.context = _inputs.context;
    inputs.destinationId = id;
    inputs.displayName = displayName();
    inputs.features = featureSwitches();
    inputs.programTab = _programTab;
    // There is one listener per destination: registering again replaces the earlier one.
    inputs.watchProgramTab = [self, id](std::function<void(int)> listener) {
        if (self)
            self->_programTabListeners[id] = std::move(listener);
    };
    inputs.programTabSelected = [self](int tab) {
        if (self)
            self->_onProgramTabSelected(tab);
    };
    inputs.openProgramTab = [self](int tab) {
        if (self)
            self->_openProgramTab(tab);
    };
    inputs.openQuickAdd = [self] {
        if (self)
            self->_openQuickAdd();
    };
    inputs.createTask = [self] {
        if (self)
            self->_openTaskCreate();
    };
    inputs.createHabit = [self] {
        if (self)
            self->_openHabitCreate();
    };
    inputs.openAccountSettings = [self] {
        if (self)
            self->_openAccountSettings();
    };
    // Help is tied to the page that asked, whereas the frame's help button uses whichever
    // destination is selected.
    inputs.openContextHelp = [self, id] {
        if (self)
            spawnReported(self->_openContextHelp(id));
    };
    inputs.openShellSection = [self](const QString &key) { return self && self->_openSettingsDestination(key); };
    return inputs;
}

// A destination that is missing, has no builder or returns null gets a placeholder, so its slot is
// not left empty.
QWidget *MainNavigationShell::buildDestination(const QString &id)
{
    const ShellDestination *destination = _inputs.destinations ? _inputs.destinations->find(id) : nullptr;
    QWidget *page = destination && destination->build ? destination->build(destinationInputs(id)) : nullptr;
    return page ? page : new PlaceholderPage(placeholderPathOf(id));
}

std::optional<QString> MainNavigationShell::signatureOf(const QString &id)
{
    const ShellDestination *destination = _inputs.destinations ? _inputs.destinations->find(id) : nullptr;
    if (!destination || !destination->signature)
        return std::nullopt;
    return destination->signature(destinationInputs(id));
}

// False, also when the destination has no update function, makes rebuildChangedPages replace the
// page.
bool MainNavigationShell::updateInPlace(const QString &id, QWidget *page)
{
    const ShellDestination *destination = _inputs.destinations ? _inputs.destinations->find(id) : nullptr;
    return destination && destination->update && destination->update(page, destinationInputs(id));
}

} // namespace vevuvi
