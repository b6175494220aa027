/*
 * Shows the onboarding page that matches the state machine and swaps it when the state calls for
 * another. Each change signal leads to render(), which reduces the state to a key, compares it
 * with the key on screen and builds a page only when they differ. start() sends the user's id and
 * suggested name to the machine, both at construction and on a retry. The registration function at
 * the end wires this widget to the onboarding route with the services found in the page's scope
 * and the container.
 */
#include "app/root/onboarding_flow.h"

#include "app/pages/failure_page.h"
#include "app/pages/startup_page.h"
#include "app/router/app_router.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/session_display_name.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/presentation/onboarding_step_pages.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

OnboardingFlow::OnboardingFlow(QString userId, std::shared_ptr<OnboardingBloc> bloc,
                               std::shared_ptr<ClockService> clock, StepPageFactory stepPage, QString suggestedName,
                               QWidget *parent)
    : QWidget(parent),
      _userId(std::move(userId)),
      _suggestedName(std::move(suggestedName)),
      _bloc(std::move(bloc)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _stepPage(std::move(stepPage)),
      _stack(new AppCrossFadeStack(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &OnboardingFlow::render);
    // The signal is connected before the machine is started, so its first change isn't missed.
    // Rendering before the start puts a page on the stack at once, even when there is no machine.
    render();
    start();
}

OnboardingFlow::~OnboardingFlow() = default;

QWidget *OnboardingFlow::currentPage() const
{
    return _stack->current();
}

void OnboardingFlow::start()
{
    if (_bloc && !_bloc->isClosed())
        _bloc->add(OnboardingStarted{_userId, _suggestedName});
}

void OnboardingFlow::render()
{
    const OnboardingState state = _bloc ? _bloc->state() : OnboardingState{};
    QString key;
    // A failure takes over the screen only while no profile is loaded; a failed save with a
    // profile present leaves the step page in place. Loading wins over a loaded profile and shows
    // the start-up page.
    if (state.status == OnboardingViewStatus::failure && !state.profile)
        key = u"failure"_s;
    else if (state.status == OnboardingViewStatus::loading || !state.profile)
        key = u"startup"_s;
    else
        key = u"step:"_s + enumName(state.profile->currentStep);
    // State changes within one step end here. Rebuilding the page for each of them would throw
    // away what the user has typed or focused.
    if (key == _shownKey)
        return;

    QWidget *page = nullptr;
    if (key == u"failure"_s) {
        // An empty failure message counts as none, so the page has text to show.
        const QString message = state.failure && !state.failure->message().isEmpty() ? state.failure->message()
                                                                                     : u"ذخیرهٔ اطلاعات ناموفق بود."_s;
        page = new FailurePage(
            message, [this] { start(); }, nullptr);
    } else if (key == u"startup"_s) {
        page = new StartupPage(*_clock, false);
    } else {
        // Every step after "completed" shows the completion page as well.
        page = _stepPage ? _stepPage(state.profile->currentStep) : nullptr;
        // Covers both a missing factory and a factory that returned no page for this step.
        if (!page)
            page = new PlaceholderPage(u"/onboarding"_s);
    }
    page->setObjectName(key);
    // A step fills the window from its top; the stack centres only pages that keep their height.
    page->setSizePolicy(page->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // Computed before the shown key is overwritten. Going from "startup" to a "step:" key gives
    // false and swaps at once; going from one "step:" key to another gives true and may fade.
    const bool stepToStep = _shownKey.startsWith(u"step:"_s) && key.startsWith(u"step:"_s);
    _shownKey = key;
    if (!_stack->current() || !stepToStep || !AppMotionPolicy::allowOneShot(this)) {
        _stack->replace(page);
        return;
    }
    AppCrossFadeStack::Transition transition;
    transition.duration = std::chrono::milliseconds(transitionMs);
    transition.enterCurve = AppMotionCurves::emphasizedDecelerate();
    transition.leaveCurve = AppMotionCurves::emphasizedAccelerate();
    _stack->switchTo(page, transition);
}

void registerOnboardingFlow(ServiceLocator &container)
{
    std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    // The first registration stays, so a feature with its own page has to register before this
    // call. Calling this function twice changes nothing.
    if (registry->hasPage(AppRouteKind::onboarding))
        return;
    // The page builder runs long after this function returns, so it keeps a pointer to the
    // container, which must outlive the registry's use of it. The clock and step pages are looked
    // up at each build and may be registered later than this.
    ServiceLocator *c = &container;
    registry->registerPage<SimplePageInputs>(
        AppRouteKind::onboarding, [c](const SimplePageInputs &inputs) -> QWidget * {
            std::shared_ptr<OnboardingBloc> bloc =
                inputs.context.scope ? inputs.context.scope->get<OnboardingBloc>() : nullptr;
            std::shared_ptr<ClockService> clock = c->isRegistered<ClockService>() ? c->get<ClockService>() : nullptr;
            OnboardingFlow::StepPageFactory stepPage;
            if (c->isRegistered<OnboardingStepPages>()) {
                // The lambda takes its own copy of the machine's shared pointer, so moving the
                // original into the flow below leaves it intact. The step pages and the flow thus
                // work on the same machine.
                stepPage = [pages = c->get<OnboardingStepPages>(), bloc](OnboardingStep step) {
                    return pages->build ? pages->build(step, bloc) : nullptr;
                };
            }
            // The identity callback may be unset; an empty identity then goes into the name
            // lookup.
            const SessionIdentity identity =
                inputs.context.session.identity ? inputs.context.session.identity() : SessionIdentity{};
            return new OnboardingFlow(inputs.context.userKey, std::move(bloc), std::move(clock), std::move(stepPage),
                                      sessionDisplayName(QString(), identity));
        });
}

} // namespace vevuvi
