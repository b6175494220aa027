/*
 * Declares the page for the energy step, which keeps the user's choices in its own fields until
 * they are submitted to the shared bloc.
 */
#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"

#include <QWidget>

#include <memory>

class QSlider;

namespace vevuvi {

class AppSegmentedControl;
class AppText;
class OnboardingBloc;
class PrimaryButton;

// The second step: the chronotype and the usual daily energy.
class EnergySetupPage final : public QWidget {
    Q_OBJECT

public:
    explicit EnergySetupPage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent = nullptr);

    // The accessors hand out the page's own widgets; callers must not delete them.
    AppSegmentedControl *chronotypeControl() const noexcept { return _chronotypes; }
    QSlider *energySlider() const noexcept { return _slider; }
    AppText *energyLabel() const noexcept { return _energyLabel; }
    PrimaryButton *continueButton() const noexcept { return _continue; }
    Chronotype chronotype() const noexcept { return _chronotype; }

private:
    void refresh();
    void showEnergy();

    // Shared ownership keeps the bloc alive as long as the page; may be null.
    std::shared_ptr<OnboardingBloc> _bloc;
    Chronotype _chronotype = Chronotype::balanced;
    double _energy = 6;
    AppSegmentedControl *_chronotypes;
    AppText *_energyLabel;
    QSlider *_slider;
    PrimaryButton *_continue;
};

} // namespace vevuvi
