/*
 * Chooses a widget for the current app status, taking the clock and the app's state machine from
 * the scope's container when they are registered. Start-up, failure and lock states get working
 * pages; the other statuses go through buildNotReadyPage() with the path they stand for. The
 * caller passes the parent that owns the result.
 */
#include "app/root/interim_root_pages.h"

#include "app/pages/shell_pages.h"
#include "app/root/shell_scope.h"
#include "app/state/app_bloc.h"
#include "core/design_system/states/state_views.h"
#include "core/shared/clock_service.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *buildNotReadyPage(const QString &path, QWidget *parent)
{
    // U+2066 … U+2069: the path is isolated left to right inside the Persian text.
    auto *page = new EmptyState(u"این بخش هنوز آماده نیست."_s, QChar(0x2066) + path + QChar(0x2069),
                                u"auto_graph_rounded"_s, std::nullopt, {}, parent);
    page->setObjectName(u"notReadyPage"_s);
    return page;
}

QWidget *buildInterimRootPage(const AppState &state, ShellScope &scope, QWidget *parent)
{
    ServiceLocator &container = scope.container();
    std::shared_ptr<AppBloc> bloc = container.isRegistered<AppBloc>() ? container.get<AppBloc>() : nullptr;
    switch (state.status) {
    case AppStatus::initial:
    case AppStatus::loading: {
        // The page takes the clock by reference and can't be given null, so the system clock steps
        // in when none is registered.
        std::shared_ptr<ClockService> clock =
            container.isRegistered<ClockService>() ? container.get<ClockService>() : SystemClockService::shared();
        return new StartupPage(*clock, true, parent);
    }
    case AppStatus::failure: {
        const std::optional<QString> message = state.failure ? std::optional(state.failure->message()) : std::nullopt;
        return new FailurePage(message, {}, bloc, parent);
    }
    case AppStatus::locked:
    case AppStatus::unlocking: {
        const std::optional<QString> message = state.failure ? std::optional(state.failure->message()) : std::nullopt;
        // The page's callback holds only a weak reference, so a lock page left open doesn't keep
        // the state machine alive. An unlock request made after the machine is gone or closed does
        // nothing.
        std::weak_ptr<AppBloc> weak = bloc;
        return new LockedPage(state.status == AppStatus::unlocking, message,
                              [weak] {
                                  if (std::shared_ptr<AppBloc> alive = weak.lock(); alive && !alive->isClosed())
                                      alive->add(AppUnlockRequested{});
                              },
                              parent);
    }
    case AppStatus::unauthenticated:
        return buildNotReadyPage(u"/auth/login"_s, parent);
    case AppStatus::profileCompletionRequired:
        return buildNotReadyPage(u"/profile/complete"_s, parent);
    case AppStatus::onboardingRequired:
        return buildNotReadyPage(u"/onboarding"_s, parent);
    case AppStatus::ready:
        return buildNotReadyPage(u"/"_s, parent);
    }
    // The switch has no default label, which lets compilers warn when a new status lacks a case.
    // This line is reached only by a value outside the handled ones.
    return nullptr;
}

} // namespace vevuvi
