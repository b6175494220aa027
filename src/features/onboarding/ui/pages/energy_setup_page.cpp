/*
 * Builds the page that asks for the chronotype and the usual energy, and sends both to the bloc as
 * one event. The stored answers are read once in the constructor; from then on the page's own
 * fields hold the choices, and the controls write to them. The bloc's changes only drive the
 * continue button, so a new state does not overwrite what the user is choosing.
 */
#include "features/onboarding/ui/pages/energy_setup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/ui/pages/onboarding_page_frame.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"

#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

EnergySetupPage::EnergySetupPage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _energyLabel(new AppText(QString(), TypeRole::titleSmall)),
      _slider(new QSlider(Qt::Horizontal)),
      _continue(new PrimaryButton(u"ادامه"_s))
{
    setObjectName(u"energySetupPage"_s);
    // The stored answers, once.
    if (_bloc && _bloc->state().profile) {
        // Without a bloc or a loaded profile the defaults from the class stay: balanced and 6.
        _chronotype = _bloc->state().profile->chronotype;
        _energy = _bloc->state().profile->baselineEnergy;
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new AppText(u"معمولاً چه زمانی بهترین تمرکز را داری؟"_s, TypeRole::titleLarge));
    // The ids must equal the enumerator names, because the selection is turned into an id and back
    // by name. An id that matches none keeps the present choice.
    _chronotypes = new AppSegmentedControl({{u"earlyBird"_s, u"صبح"_s, std::nullopt},
                                            {u"balanced"_s, u"متعادل"_s, std::nullopt},
                                            {u"nightOwl"_s, u"شب"_s, std::nullopt}},
                                           QString(enumName(_chronotype)), [this](const QString &id) {
                                               AppHaptics::play(AppHapticKind::selection);
                                               _chronotype = enumFromName<Chronotype>(id).value_or(_chronotype);
                                           });
    _chronotypes->setObjectName(u"onboardingChronotype"_s);
    column->addWidget(_chronotypes);
    column->addSpacing(8);
    _energyLabel->setObjectName(u"onboardingEnergyLabel"_s);
    column->addWidget(_energyLabel);
    _slider->setObjectName(u"onboardingEnergy"_s);
    // The range and the value are set before the signal is connected. A new slider stands at 0, so
    // this range moves it to 1; an earlier connection would write that 1 over the stored energy.
    _slider->setRange(1, 10);
    _slider->setSingleStep(1);
    _slider->setPageStep(1);
    _slider->setTickInterval(1);
    _slider->setValue(int(std::lround(std::clamp(_energy, 1.0, 10.0))));
    _slider->setAccessibleName(u"انرژی معمول روزانه"_s);
    connect(_slider, &QSlider::valueChanged, this, [this](int value) {
        _energy = value;
        showEnergy();
    });
    column->addWidget(_slider);
    column->addStretch(1);
    _continue->setObjectName(u"onboardingEnergyContinue"_s);
    column->addWidget(_continue);

    auto *bar = new CompactPageAppBar(u"الگوی انرژی"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onboardingPageFrame(new OnboardingProgressHeader(OnboardingStep::energy, _bloc), content, 720,
                                          u"onboarding:energy"_s, bar));

    // Sends nothing without a bloc, after it was closed, or while the button is disabled by a save
    // in progress.
    _continue->setAction([this] {
        if (_bloc && !_bloc->isClosed() && _continue->isEnabled())
            _bloc->add(OnboardingEnergySubmitted{_chronotype, int(std::lround(_energy))});
    });
    // The page is the context object, so Qt drops the connection when the page is destroyed, even
    // if the bloc lives on.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &EnergySetupPage::refresh);
    // Called once by hand, since the slider got its first value before its signal was connected
    // and the label is still empty.
    showEnergy();
    refresh();
}

// Rounds to a whole number and shows it in Persian digits to match the fixed ending; an energy of
// 7 reads as ۷/۱۰.
void EnergySetupPage::showEnergy()
{
    _energyLabel->setText(u"انرژی معمول روزانه: "_s + StringX::toPersianDigits(QString::number(std::lround(_energy)))
                          + u"/۱۰"_s);
}

// With no bloc the page counts as not saving, so the button stays enabled. After a failed save it
// is enabled again and the same answers can be sent once more.
void EnergySetupPage::refresh()
{
    const bool saving = _bloc && _bloc->state().status == OnboardingViewStatus::saving;
    _continue->setLoading(saving);
    _continue->setEnabled(!saving);
}

} // namespace vevuvi
