#pragma once

#include "features/medications/domain/medication.h"

#include <memory>

namespace vevuvi {

class ClockService;
class UuidService;

// Builds plans from a draft; writes nothing and checks nothing (the editor checks the draft).
class MedicationPlanFactory {
public:
    MedicationPlanFactory(std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock);

    // New ids; texts trimmed, blank optional texts left out; days cut to local midnight.
    MedicationPlan create(const MedicationDraft &draft) const;
    // The plan changed by the draft; its ids, creation time and archived state stay, so the
    // occurrence ids of unchanged dose times stay too. Both cycle lengths are dropped when
    // the draft lacks either.
    MedicationPlan update(const MedicationPlan &plan, const MedicationDraft &draft) const;

private:
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

// Builds dose logs; writes nothing.
class MedicationDoseLogFactory {
public:
    MedicationDoseLogFactory(std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock);

    // The scheduled log of the occurrence, under the occurrence's id, at the clock's now.
    MedicationDoseLog forOccurrence(const MedicationDoseOccurrence &occurrence, MedicationDoseStatus status) const;
    // An as-needed dose taken now, under a random id.
    MedicationDoseLog asNeeded(const MedicationPlan &plan) const;

    static MedicationDoseLog forOccurrence(const MedicationDoseOccurrence &occurrence, MedicationDoseStatus status,
                                           const DateTime &now);

private:
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
