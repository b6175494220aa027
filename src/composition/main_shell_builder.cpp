#include "composition/main_shell_builder.h"

#include "app/config/app_config.h"
#include "app/router/main_navigation_shell.h"
#include "app/router/shell_quick_add.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/books/domain/book_repository.h"
#include "features/calendar/calendar_feature.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/settings/presentation/settings_bloc.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *buildMainNavigationShell(ServiceLocator &containerRef, const PageContext &context)
{
    ServiceLocator *container = &containerRef;
    const QString routineUser = orLocalUser(context.userKey);
    MainNavigationShellInputs inputs;
    inputs.context = context;
    inputs.gender = context.gender;
    inputs.registry = PageRegistry::of(*container);
    inputs.timers = registeredOrNull<TimerSource>(*container);
    if (!inputs.timers)
        inputs.timers = std::make_shared<QtTimerSource>();
    if (container->isRegistered<AppDatabase>())
        inputs.guideStore = &container->get<AppDatabase>()->vorrel();
    const FeatureSheetPresenters presenters = FeatureSheetPresenters::of(*container);
    inputs.helpCenter = presenters.helpCenter;
    inputs.focusFollowUps = FocusFollowUps::of(*container);
    inputs.books = registeredOrNull<BookRepository>(*container);
    inputs.todaySections = TodaySections::of(*container);
    std::shared_ptr<SettingsBloc> settingsBloc = scopedMachine<SettingsBloc>(context);
    inputs.todayData = [container, settingsBloc](DashboardPageInputs &today) {
        if (settingsBloc && !settingsBloc->state().settings.displayName.trimmed().isEmpty())
            today.displayName = settingsBloc->state().settings.displayName;
        if (std::shared_ptr<AppConfig> config = registeredOrNull<AppConfig>(*container))
            today.appBuildNumber = config->buildNumber();
    };
    inputs.routineCalendar = [container, routineUser] {
        const DateTime now =
            container->isRegistered<ClockService>() ? container->get<ClockService>()->now() : DateTime::now();
        const auto [start, end] = calendarRoutineRange(now);
        std::shared_ptr<FitnessRoutineCalendarBlocPort> bloc = container->isRegistered<FitnessRoutineCalendarBlocPort>()
                                                                   ? container->get<FitnessRoutineCalendarBlocPort>()
                                                                   : nullptr;
        return startedMachine(std::move(bloc), FitnessRoutineCalendarStarted{routineUser, start, end});
    };
    inputs.calendarPartner = [container] { return makeCalendarPartnerCubit(*container); };
    inputs.taskPartner = [container]() -> std::shared_ptr<TaskPartnerCubit> {
        if (!container->isRegistered<PartnerRepository>() || !container->isRegistered<PartnerSharedLifeRepository>()
            || !container->isRegistered<PartnerSharingRepository>()
            || !container->isRegistered<PartnerInvalidationSource>() || !container->isRegistered<TimerSource>())
            return nullptr;
        auto cubit = std::make_shared<TaskPartnerCubit>(
            container->get<PartnerRepository>(), container->get<PartnerSharedLifeRepository>(),
            container->get<PartnerSharingRepository>(), container->get<PartnerInvalidationSource>(),
            container->get<TimerSource>());
        spawnBestEffort(cubit->load());
        cubit->startAutoRefresh();
        return cubit;
    };
    inputs.habitPartner = [container]() -> std::shared_ptr<HabitPartnerCubit> {
        if (!container->isRegistered<PartnerRepository>() || !container->isRegistered<PartnerSharedLifeRepository>()
            || !container->isRegistered<PartnerSharingRepository>()
            || !container->isRegistered<PartnerInvalidationSource>() || !container->isRegistered<TimerSource>())
            return nullptr;
        auto cubit = std::make_shared<HabitPartnerCubit>(
            container->get<PartnerRepository>(), container->get<PartnerSharedLifeRepository>(),
            container->get<PartnerSharingRepository>(), container->get<PartnerInvalidationSource>(),
            container->get<TimerSource>(),
            container->isRegistered<ClockService>() ? container->get<ClockService>() : nullptr);
        spawnBestEffort(cubit->load());
        cubit->startAutoRefresh();
        return cubit;
    };
    std::shared_ptr<TimerSource> timers = inputs.timers;
    inputs.quickAdd = [container, presenters, timers](MainNavigationShell *shell) {
        ShellQuickAdd::Options options;
        options.shell = shell;
        options.context = shell->context();
        options.timers = timers;
        options.presenters = presenters;
        // A child of the shell: it goes with it.
        QPointer<ShellQuickAdd> quickAdd = new ShellQuickAdd(*container, std::move(options));
        ShellQuickAddActions actions;
        actions.openQuickAdd = [quickAdd](const FeatureManagerState &features) {
            if (quickAdd)
                spawnReported(quickAdd->open([features](const QString &id) { return features.showInQuickAdd(id); }));
        };
        // Without the feature's entry, the editor's route.
        const std::shared_ptr<NavigationService> navigation = shell->context().navigation;
        const auto create = [quickAdd, navigation](QString entryId, QString path) {
            return [quickAdd, navigation, entryId, path] {
                if (quickAdd && !quickAdd->run(entryId) && navigation)
                    spawnBestEffort(navigation->pushNamed(path));
            };
        };
        actions.openTaskCreate = create(u"task"_s, RouteConstants::taskCreate.toString());
        actions.openHabitCreate = create(u"habit"_s, RouteConstants::habitCreate.toString());
        return actions;
    };
    return new MainNavigationShell(std::move(inputs));
}

} // namespace vevuvi
