/*
 * Wires the settings pages into the shell by storing builder functions that run later, when a page
 * or route is asked for. Route and destination builders assemble an inputs struct and hand it to
 * the registry's pageOr; page builders turn such inputs into a widget, taking machines from the
 * page's scope and services from the container. The helpers above them map section ids to paths,
 * carry a saved display name over to the settings record and gather the steps of a local reset.
 * The builders hold plain pointers to the container and the registry, so both must outlive the
 * registrations.
 */
#include "features/settings/ui/register_settings_pages.h"

#include "core/di/service_locator.h"
#include "core/notification_session/notification_session_coordinator.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/settings_row_trailing.h"
#include "core/shell_contracts/shell_destinations.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_manager.h"
#include "core/sync/ui/sync_conflict_sheet.h"
#include "core/theme/theme_cubit.h"
#include "features/account/domain/account_repository.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/account/presentation/account_bloc.h"
#include "features/account/ui/account_page_inputs.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/domain/auth_repository.h"
#include "features/settings/data/services/local_data_reset_service.h"
#include "features/settings/data/services/local_reset_flow.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/pages/api_settings_page.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/settings/ui/pages/calendar_settings_page.h"
#include "features/settings/ui/pages/notification_settings_page.h"
#include "features/settings/ui/pages/privacy_settings_page.h"
#include "features/settings/ui/pages/profile_settings_page.h"
#include "features/settings/ui/pages/settings_page.h"
#include "features/settings/ui/pages/theme_settings_page.h"
#include "features/settings/ui/settings_page_inputs.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<QString> settingsSectionPath(const QString &sectionId)
{
    // Built once, on the first call. Ids match exactly, case included, and a path need not sit
    // under /settings: "energy" gives /energy/setup and "support" gives /support, while "Theme"
    // gives nothing.
    static const std::pair<QString, QString> sections[] = {
        {u"profile"_s, u"/settings/profile"_s},
        {u"theme"_s, u"/settings/theme"_s},
        {u"notifications"_s, u"/settings/notifications"_s},
        {u"calendar"_s, u"/settings/calendar"_s},
        {u"energy"_s, u"/energy/setup"_s},
        {u"backup"_s, u"/settings/backup"_s},
        {u"privacy"_s, u"/settings/privacy"_s},
        {u"api"_s, u"/settings/api"_s},
        {u"features"_s, u"/settings/features"_s},
        {u"widgets"_s, u"/settings/widgets"_s},
        {u"support"_s, u"/support"_s},
        {u"help"_s, u"/settings/help"_s},
    };
    for (const auto &[id, path] : sections) {
        if (id == sectionId)
            return path;
    }
    return std::nullopt;
}

namespace {

// The arguments are taken by value because the coroutine goes on after its caller has returned;
// references could dangle at the first co_await. The whole record is read, one field changed and
// the record written back, so the other settings keep the values just read.
QCoro::Task<void> takeDisplayName(std::shared_ptr<SettingsRepository> records, std::shared_ptr<SettingsBloc> settings,
                                  QString name)
{
    AppSettings record = co_await records->getSettings();
    // An unchanged name ends here, with no write and no reload of the settings machine.
    if (record.displayName == name)
        co_return;
    record.displayName = name;
    co_await records->saveSettings(record);
    // Checked after the awaits, since the machine may have been closed while the record was being
    // saved. Without a machine the record is still updated.
    if (settings && !settings->isClosed())
        settings->add(SettingsStarted{});
}

// Once the account takes a new display name from the profile page, the settings record takes it
// too and the scope's settings machine reads it again, so the sidebar, Today and the settings'
// profile card show the new name at once.
void followSavedDisplayName(const std::shared_ptr<AccountBloc> &account, std::shared_ptr<SettingsRepository> records,
                            std::shared_ptr<SettingsBloc> settings, std::shared_ptr<std::optional<QString>> pending)
{
    // With no settings record to update, nothing is connected and a pending name is simply never
    // consumed.
    if (!records)
        return;
    // The connection lives as long as the account machine, so a shared pointer captured in it
    // would keep the machine alive through its own connection. The weak one is locked for the
    // length of a single call.
    const std::weak_ptr<AccountBloc> weak = account;
    QObject::connect(account.get(), &StateMachineBase::changed, account.get(), [weak, records, settings, pending] {
        const std::shared_ptr<AccountBloc> bloc = weak.lock();
        // State changes with no name waiting, such as a plain load of the account, stop here.
        if (!bloc || !pending->has_value())
            return;
        const AccountState &state = bloc->state();
        // A failed update drops the name, so a later successful change of another kind can't write
        // a name the account refused.
        if (state.failure) {
            pending->reset();
            return;
        }
        // States in between leave the name waiting. Only a ready state that carries both a message
        // and a user counts as the confirmation of the update.
        if (state.status != AccountStatusView::ready || !state.message || !state.user)
            return;
        // Copied out and cleared before the save is spawned, so the next change signal finds
        // nothing pending and the same name isn't saved twice.
        const QString name = **pending;
        pending->reset();
        spawnBestEffort(takeDisplayName(records, settings, name));
    });
}

// The full reset: the account's sync stopped, the stores erased, then what the program holds
// in memory of the erased choices forgotten.
LocalResetSteps localResetSteps(ServiceLocator &container)
{
    // A step whose service isn't registered stays an empty function. Nothing runs here: the steps
    // are only collected, and each lambda shares ownership of its service, so running them later
    // needs no further look at the container.
    LocalResetSteps steps;
    if (const auto sync = registeredOrNull<SyncManager>(container))
        steps.stopSync = [sync] { return sync->prepareForAccountSwitch(); };
    if (const auto service = registeredOrNull<LocalDataResetService>(container))
        steps.eraseStores = [service](std::optional<QString> userId) { return service->reset(std::move(userId)); };
    if (const auto privacy = registeredOrNull<PrivacyManager>(container))
        steps.privacyOff = [privacy] { return privacy->setPrivacyModeEnabled(false); };
    if (const auto lock = registeredOrNull<BiometricLockService>(container))
        steps.forgetLockFlag = [lock] { lock->forgetCachedState(); };
    if (const auto theme = registeredOrNull<ThemeCubit>(container))
        steps.resetTheme = [theme] { theme->showDefaults(); };
    return steps;
}

// What a section of the shell's settings page opens: the shell's own targets first, then the
// section's page.
std::function<void(const QString &)> sectionOpener(const ShellDestinationInputs &shell)
{
    // The shell's function and the navigation are copied into the result, which may be called long
    // after `shell` is gone. A true result from the shell means it has handled the section and
    // ends the call. Otherwise "theme", for example, is pushed as /settings/theme, and an id
    // without a path does nothing.
    return [openShellSection = shell.openShellSection, nav = shell.context.navigation](const QString &sectionId) {
        if (openShellSection && openShellSection(sectionId))
            return;
        if (const auto target = settingsSectionPath(sectionId); target && nav)
            spawnReported(nav->pushNamed(*target));
    };
}

} // namespace

void registerSettingsDestination(ServiceLocator &container, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    // The settings page inside the main shell: its sections open what the shell makes of them.
    ShellDestinations::of(container)->add(ShellDestination{u"settings"_s,
                                                           [r](const ShellDestinationInputs &shell) {
                                                               // Runs each time the shell builds the destination.
                                                               // The page is looked up in the registry only then,
                                                               // which is why the destination can be added before
                                                               // the settings page itself is registered.
                                                               SettingsPageInputs inputs;
                                                               inputs.context = shell.context;
                                                               inputs.onSection = sectionOpener(shell);
                                                               inputs.isShellDestination = true;
                                                               return r->pageOr(AppRouteKind::settings, inputs,
                                                                                RouteConstants::settings.toString());
                                                           },
                                                           {},
                                                           {}});
}

void registerSettingsPages(ServiceLocator &container, PageRegistry &registry)
{
    // Comes before the page registration below without harm, as its builder consults the registry
    // only when called.
    registerSettingsDestination(container, registry);
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The shell's settings destination and the route's page render the account shell's machine.
    registry.registerPage<SettingsPageInputs>(AppRouteKind::settings, [c](const SettingsPageInputs &inputs) {
        // The machine belongs to the scope, so the page shares it and doesn't close it. Without a
        // scope the page receives null.
        std::shared_ptr<SettingsBloc> bloc = inputs.context.scope ? inputs.context.scope->get<SettingsBloc>() : nullptr;
        SettingsPage::ResetLocalData reset;
        // Without the service that erases the stores, `reset` stays empty and the page is handed
        // no reset action at all.
        if (c->isRegistered<LocalDataResetService>()) {
            // The scope's avatar machine comes first, as the one of the current session; the
            // container's is the fallback when there is no scope or the scope has none.
            std::shared_ptr<AccountAvatarCubitPort> avatar =
                inputs.context.scope ? inputs.context.scope->get<AccountAvatarCubitPort>() : nullptr;
            if (!avatar)
                avatar = registeredOrNull<AccountAvatarCubitPort>(*c);
            // The steps are gathered when the page is built, not when the reset starts, so a
            // service registered in between isn't part of it. The avatar is cleared only after the
            // local reset has finished; if that throws, the exception goes to the caller and the
            // avatar is left as it was.
            reset = [steps = localResetSteps(*c), avatar](std::optional<QString> userId) -> QCoro::Task<void> {
                QCoro::Task<void> run = runLocalReset(steps, std::move(userId));
                co_await std::move(run);
                if (avatar) {
                    // By now the stores are already reset, so a failure to clear the avatar is
                    // swallowed and doesn't make the whole reset look failed.
                    try {
                        avatar->clearForSession();
                    } catch (...) {
                    }
                }
            };
        }
        // The inputs arrive const, so a copy is completed and then moved into the page. A
        // rowTrailing set by the caller wins over the registered builder.
        SettingsPageInputs shown = inputs;
        if (!shown.rowTrailing && c->isRegistered<SettingsRowTrailing>())
            shown.rowTrailing = [trailing = c->get<SettingsRowTrailing>()](const QString &key) {
                return trailing->build(key);
            };
        return static_cast<QWidget *>(new SettingsPage(std::move(shown), std::move(bloc), std::move(reset),
                                                       registeredOrNull<AppUpdateController>(*c)));
    });
    // The profile page on a fresh account machine of its own, closed with the page.
    registry.registerPage<AccountPageInputs>(AppRouteKind::settingsProfile, [c](const AccountPageInputs &inputs) {
        // The account machine needs both repositories, so without either there is no page. The
        // cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        if (!c->isRegistered<AuthRepository>() || !c->isRegistered<AccountRepository>())
            return static_cast<QWidget *>(nullptr);
        auto bloc = std::make_shared<AccountBloc>(c->get<AuthRepository>(), c->get<AccountRepository>());
        ProfileSettingsPage::Links links{RouteMoves{inputs.context.navigation}.pops(), inputs.context.session.signOut,
                                         inputs.context.session.refresh};
        // Shared by the two ends of a name change: the page's event function below writes it, the
        // listener on the account machine reads and clears it.
        auto pendingName = std::make_shared<std::optional<QString>>();
        followSavedDisplayName(bloc, registeredOrNull<SettingsRepository>(*c),
                               inputs.context.scope ? inputs.context.scope->get<SettingsBloc>() : nullptr, pendingName);
        auto *page = new ProfileSettingsPage(
            bloc,
            [bloc, pendingName](AccountEvent event) {
                // The page can still send an event once the machine is closed; such an event is
                // dropped.
                if (bloc->isClosed())
                    return;
                // Noted before the event is added, so the name is already there if the machine
                // changes state at once. It is trimmed first: "  Sara " waits as "Sara". A second
                // update sent before the first is confirmed replaces the waiting name.
                if (const auto *update = std::get_if<AccountProfileUpdated>(&event))
                    *pendingName = update->displayName.trimmed();
                bloc->add(std::move(event));
            },
            inputs.avatar, std::move(links));
        // The lambda shares ownership of the machine, so it still exists when the page's
        // destruction signals that it should close.
        QObject::connect(page, &QObject::destroyed, [bloc] { bloc->close(); });
        return static_cast<QWidget *>(page);
    });
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsNotifications, [c](const SimplePageInputs &inputs) {
        std::shared_ptr<SettingsBloc> bloc = inputs.context.scope ? inputs.context.scope->get<SettingsBloc>() : nullptr;
        NotificationSettingsPage::Services services;
        // These are lookups and not services: each call asks the container again, so a service
        // registered after the page was built is still found, and null means there is none. The
        // clock below is resolved just once, while the page is built.
        services.permission = [c] { return registeredOrNull<NotificationPermission>(*c); };
        services.notifications = [c] { return registeredOrNull<NotificationService>(*c); };
        services.permissionService = [c] { return registeredOrNull<PermissionService>(*c); };
        // Does nothing without a coordinator. The call is spawned and not awaited, so the page
        // gets no result back from it.
        services.syncServerPreferences = [c](QMap<QString, bool> categories, bool enabled) {
            if (const auto coordinator = registeredOrNull<NotificationSessionCoordinator>(*c))
                spawnBestEffort(coordinator->syncServerPreferences(std::move(categories), enabled));
        };
        services.clock = registeredOrNull<ClockService>(*c);
        return static_cast<QWidget *>(new NotificationSettingsPage(std::move(bloc), std::move(services)));
    });
    // Captures nothing, so the builders below can keep their own copy of it.
    const auto settingsOf = [](const PageContext &context) {
        return context.scope ? context.scope->get<SettingsBloc>() : nullptr;
    };
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::settingsPrivacy, [settingsOf](const SimplePageInputs &inputs) {
            return static_cast<QWidget *>(new PrivacySettingsPage(settingsOf(inputs.context)));
        });
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsApi, [settingsOf](const SimplePageInputs &inputs) {
        return static_cast<QWidget *>(new ApiSettingsPage(settingsOf(inputs.context)));
    });
    registry.registerPage<CalendarSettingsPageInputs>(
        AppRouteKind::settingsCalendar, [](const CalendarSettingsPageInputs &inputs) {
            return static_cast<QWidget *>(new CalendarSettingsPage(inputs.onCalendarSync));
        });
    registry.registerPage<SettingsBackupPageInputs>(
        AppRouteKind::settingsBackup, [c, settingsOf](const SettingsBackupPageInputs &inputs) {
            const std::shared_ptr<SyncManager> manager = registeredOrNull<SyncManager>(*c);
            const std::shared_ptr<SyncConflictStore> store = registeredOrNull<SyncConflictStore>(*c);
            const std::shared_ptr<SyncConflictService> service = registeredOrNull<SyncConflictService>(*c);
            // The sync function stays unset when there is no manager, while the one for conflicts
            // is always set and passes on whichever of the three were found, null included.
            BackupSettingsPage::Sync sync;
            sync.progress = manager;
            if (manager)
                sync.synchronize = [manager] { return manager->synchronize(); };
            sync.conflicts = store;
            sync.reviewConflicts = [manager, service, store](QWidget *context) {
                spawnReported(SyncConflictSheet::show(context, manager, service, store));
            };
            return static_cast<QWidget *>(new BackupSettingsPage(settingsOf(inputs.context), std::move(sync),
                                                                 inputs.cloudBackup, inputs.fileStorage));
        });
    // The inputs go unused: the theme machine comes from the container and not from a scope.
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsTheme, [c](const SimplePageInputs &) {
        return static_cast<QWidget *>(new ThemeSettingsPage(registeredOrNull<ThemeCubit>(*c)));
    });
    // Opened by its route, the page has no shell to ask first, so a section goes straight to its
    // path.
    registry.registerRoute(AppRouteKind::settings, [r](const PageRequest &request) {
        auto nav = request.context.navigation;
        SettingsPageInputs inputs;
        inputs.context = request.context;
        inputs.onSection = [nav](const QString &sectionId) {
            if (const auto target = settingsSectionPath(sectionId))
                spawnReported(nav->pushNamed(*target));
        };
        inputs.isShellDestination = false;
        return r->pageOr(AppRouteKind::settings, inputs, request.path);
    });
    // Each visit starts its machines here, outside the page builder, and the same two pointers are
    // listed again to be closed with the page. The inputs must therefore not be moved into pageOr.
    registry.registerRoute(AppRouteKind::settingsBackup, [c, r](const PageRequest &request) {
        SettingsBackupPageInputs inputs{
            request.context, startedMachine(registeredOrNull<CloudBackupBlocPort>(*c), CloudBackupStarted{}),
            startedMachine(registeredOrNull<FileStorageBlocPort>(*c), FileStorageStarted{})};
        return closingWithPage(r->pageOr(AppRouteKind::settingsBackup, inputs, request.path),
                               {inputs.cloudBackup, inputs.fileStorage});
    });
    // The path of the calendar sync page is bound into the action here, so the page builder above
    // needs neither the navigation nor the route.
    registry.registerRoute(AppRouteKind::settingsCalendar, [r](const PageRequest &request) {
        const CalendarSettingsPageInputs inputs{
            request.context, RouteMoves{request.context.navigation}.opens(RouteConstants::calendarSync.toString())};
        return r->pageOr(AppRouteKind::settingsCalendar, inputs, request.path);
    });
}

} // namespace vevuvi
