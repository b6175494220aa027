#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"

#include <QList>
#include <QWidget>

namespace vevuvi {

class EnergyProfile;

// One card per block of the profile, in its order: the score in a circle, the label and the
// range ("06:00 تا 12:00").
class EnergyTimeline final : public QWidget {
    Q_OBJECT

public:
    explicit EnergyTimeline(const EnergyProfile &profile, QWidget *parent = nullptr);

    static QString rangeText(const EnergyTimeBlock &block);
    // The card of each block, named "energy-block:<start>:<end>:<label>".
    QList<QWidget *> blockCards() const { return _cards; }

private:
    QList<QWidget *> _cards;
};

} // namespace vevuvi
