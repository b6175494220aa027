#pragma once

#include "features/onboarding/domain/onboarding_repository.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AppCrossFadeStack;
class ClockService;
class OnboardingBloc;

// The root screen while onboarding is required: starts the onboarding machine for the user
// and shows the page of the stored step, fading from one step to the next (at once when the
// motion policy allows no one-shot motion). It never navigates itself.
class OnboardingFlow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int transitionMs = 330;
    // The page of one step; the step pages belong to the onboarding feature.
    using StepPageFactory = std::function<QWidget *(OnboardingStep step)>;

    // `userId`: the session user's id, or "local-user" without a session. `suggestedName`: the
    // name the account already has (given at profile completion), offered on the welcome step.
    OnboardingFlow(QString userId, std::shared_ptr<OnboardingBloc> bloc, std::shared_ptr<ClockService> clock,
                   StepPageFactory stepPage = {}, QString suggestedName = {}, QWidget *parent = nullptr);
    ~OnboardingFlow() override;

    // "failure", "startup" or "step:<name>": what is shown.
    const QString &shownKey() const noexcept { return _shownKey; }
    QWidget *currentPage() const;

private:
    void render();
    void start();

    QString _userId;
    QString _suggestedName;
    std::shared_ptr<OnboardingBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    StepPageFactory _stepPage;
    AppCrossFadeStack *_stack;
    QString _shownKey;
};

class ServiceLocator;

// Makes the wrapper the page of the onboarding route, unless a feature registered one.
void registerOnboardingFlow(ServiceLocator &container);

} // namespace vevuvi
