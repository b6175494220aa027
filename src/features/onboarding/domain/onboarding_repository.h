#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

enum class OnboardingStep { welcome, energy, notifications, completed };

constexpr auto enumNameTable(OnboardingStep)
{
    return enumNames(u"welcome", u"energy", u"notifications", u"completed");
}

// The user's stored onboarding answers, as far as the shell reads them.
struct OnboardingProfile {
    QString userId;
    OnboardingStep currentStep = OnboardingStep::welcome;
    DateTime updatedAt;
    std::optional<DateTime> completedAt;

    bool operator==(const OnboardingProfile &) const = default;
};

class OnboardingRepository {
public:
    using ProfileListener = std::function<void(const std::optional<OnboardingProfile> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~OnboardingRepository() = default;

    virtual QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) = 0;
    // The user's profile at every change; errors of the stream go to `onError`.
    [[nodiscard]] virtual Subscription watchProfile(QString userId, ProfileListener onProfile,
                                                    ErrorListener onError = {}) = 0;
};

} // namespace vevuvi
