#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/energy_map/domain/energy_profile_parts.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The steps of the first-run flow, in their order.
enum class OnboardingStep { welcome, energy, notifications, completed };

constexpr auto enumNameTable(OnboardingStep)
{
    return enumNames(u"welcome", u"energy", u"notifications", u"completed");
}

// One user's first-run answers and the step reached. `id`, `userId` and `createdAt` never
// change after the profile is made.
struct OnboardingProfile {
    QString id;
    QString userId;
    // Trimmed; "" until the welcome step is answered.
    QString displayName;
    Chronotype chronotype = Chronotype::balanced;
    // 1..10.
    int baselineEnergy = 6;
    bool notificationsEnabled = false;
    // Minutes after local midnight, 0..1439.
    int morningReminderMinuteOfDay = 480;
    int nightlyReminderMinuteOfDay = 1260;
    OnboardingStep currentStep = OnboardingStep::welcome;
    DateTime createdAt; // UTC
    DateTime updatedAt; // UTC
    std::optional<DateTime> completedAt;
};

} // namespace vevuvi
