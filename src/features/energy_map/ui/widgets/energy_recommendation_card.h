#pragma once

#include "features/energy_map/domain/services/energy_calculator.h"

#include <QWidget>

namespace vevuvi {

class AppAnimatedDouble;
class AppText;

// The energy of now: a ring filled to the level out of 10 with the level in its middle, the
// advice, the fatigue and the first context note.
class EnergyRecommendationCard final : public QWidget {
    Q_OBJECT

public:
    explicit EnergyRecommendationCard(const CurrentEnergyState &state, QWidget *parent = nullptr);

    void setState(const CurrentEnergyState &state);
    // The fill the ring shows now (0 … 1).
    double shownFill() const;
    AppText *fatigueText() const noexcept { return _fatigue; }
    AppText *adviceText() const noexcept { return _advice; }
    // Null without a context note.
    AppText *noteText() const noexcept { return _note; }

private:
    class Ring;
    Ring *_ring;
    AppAnimatedDouble *_fill;
    AppText *_advice;
    AppText *_fatigue;
    AppText *_note;
};

} // namespace vevuvi
