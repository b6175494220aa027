#pragma once

#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppText;
class OnboardingBloc;

// Four segments, those up to the page's step active, and under them the machine's failure
// message while a save has failed.
class OnboardingProgressHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int segmentCount = 4;

    OnboardingProgressHeader(OnboardingStep step, std::shared_ptr<OnboardingBloc> bloc, QWidget *parent = nullptr);

    OnboardingStep step() const noexcept { return _step; }
    bool isSegmentActive(int index) const;
    // The failure shown under the segments, or "" when none is.
    QString failureText() const;

private:
    void refresh();

    OnboardingStep _step;
    std::shared_ptr<OnboardingBloc> _bloc;
    AppText *_failure;
};

} // namespace vevuvi
