#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The one Persian vocabulary for the values of a day log and the tracker's choices. A value has
// the same label on every screen and in the partner snapshot.
class CycleLabels {
public:
    CycleLabels() = delete;

    static QString bleeding(BleedingIntensity value);
    static QString intensity(CycleIntensity value);
    static QString painLocation(CyclePainLocation value);
    static QString symptom(CycleSymptomType value);
    static QString mood(CycleMoodTag value);
    static QString discharge(CervicalDischarge value);
    static QString libido(CycleLibidoLevel value);
    // Both the ovulation and the pregnancy test.
    static QString testResult(CycleTestResult value);
    static QString emergencyContraception(CycleEmergencyContraceptionType value);
    static QString contraceptionMethod(CycleContraceptionMethod value);
    static QString trackingField(CycleTrackingField value);
    // The mode's name on its choice chip.
    static QString trackingMode(CycleTrackingMode value);
    // "حالت " and the name; none for the default mode.
    static std::optional<QString> trackingModeBannerTitle(CycleTrackingMode value);
    // The day log's optional yes or no.
    static QString sexualActivity(std::optional<bool> value);
    // The empty choice of an optional field.
    static QString notRecorded();
};

} // namespace vevuvi
