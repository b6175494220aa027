#pragma once

#include "core/datetime/date_time.h"
#include "features/energy_map/domain/energy_profile_parts.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

struct EnergyProfileFields {
    QString id;
    QString userId;
    Chronotype chronotype = Chronotype::balanced;
    int baselineEnergy = 6;
    QList<EnergyTimeBlock> timeBlocks;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;
};

// A user's chronotype, baseline energy and the energy of the blocks of the day.
class EnergyProfile {
public:
    // ArgumentError "Invalid energy profile values." for a baseline outside 1 … 10 or a
    // revision below 1.
    explicit EnergyProfile(EnergyProfileFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &userId() const noexcept { return _f.userId; }
    Chronotype chronotype() const noexcept { return _f.chronotype; }
    int baselineEnergy() const noexcept { return _f.baselineEnergy; }
    const QList<EnergyTimeBlock> &timeBlocks() const noexcept { return _f.timeBlocks; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }
    int revision() const noexcept { return _f.revision; }
    const EnergyProfileFields &fields() const noexcept { return _f; }

    // The first block holding the hour and minute of `time` as it is given.
    std::optional<EnergyTimeBlock> blockAt(const DateTime &time) const;

    friend bool operator==(const EnergyProfile &a, const EnergyProfile &b)
    {
        return a._f.id == b._f.id && a._f.userId == b._f.userId && a._f.chronotype == b._f.chronotype
               && a._f.baselineEnergy == b._f.baselineEnergy && a._f.timeBlocks == b._f.timeBlocks
               && a._f.createdAt == b._f.createdAt && a._f.updatedAt == b._f.updatedAt
               && a._f.revision == b._f.revision;
    }

private:
    EnergyProfileFields _f;
};

} // namespace vevuvi
