#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class EnergyBloc;
class EnergyProfile;
class EnergySlider;
template <typename T>
class AppDropdown;

// The first-run setup has a page of the same name.
namespace energy_map {

// Changes the chronotype and the energy of the morning, afternoon and night, filled from the
// stored profile; closes itself after a successful save.
class EnergySetupPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString userId;
        // Leaves the page after a save; a pop of its navigator when empty.
        std::function<void()> onClose;
    };

    EnergySetupPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent = nullptr);
    ~EnergySetupPage() override;

    int morning() const noexcept { return _morning; }
    int afternoon() const noexcept { return _afternoon; }
    int night() const noexcept { return _night; }
    Chronotype chronotype() const noexcept { return _chronotype; }
    AppButton *saveButton() const noexcept { return _save; }
    QList<EnergySlider *> sliders() const { return {_morningSlider, _afternoonSlider, _nightSlider}; }
    AppDropdown<Chronotype> *chronotypeField() const noexcept { return _chronotypeField; }

    void save();
    // The whole number nearest the mean of the three scores, halves away from zero.
    static int baselineOf(int morning, int afternoon, int night);

private:
    void fillFrom(const std::optional<EnergyProfile> &profile);
    void onState();
    void refreshButton();

    Inputs _inputs;
    std::shared_ptr<EnergyBloc> _bloc;
    int _morning = 7;
    int _afternoon = 5;
    int _night = 6;
    Chronotype _chronotype = Chronotype::balanced;
    bool _saveRequested = false;
    std::optional<int> _copiedRevision;
    EnergySlider *_morningSlider = nullptr;
    EnergySlider *_afternoonSlider = nullptr;
    EnergySlider *_nightSlider = nullptr;
    AppDropdown<Chronotype> *_chronotypeField = nullptr;
    AppButton *_save = nullptr;
};

} // namespace energy_map
} // namespace vevuvi
