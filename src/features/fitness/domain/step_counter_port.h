#pragma once

#include "core/shared/enum_names.h"

#include <QCoroTask>

namespace vevuvi {

enum class StepCounterAvailability {
    available,
    permissionRequired,
    permissionDenied,
    sensorUnavailable,
    unavailable,
    unsupportedPlatform
};
constexpr auto enumNameTable(StepCounterAvailability)
{
    return enumNames(u"available", u"permissionRequired", u"permissionDenied", u"sensorUnavailable", u"unavailable",
                     u"unsupportedPlatform");
}

// The step sensor.
class StepCounterPort {
public:
    virtual ~StepCounterPort() = default;

    virtual QCoro::Task<StepCounterAvailability> availability() = 0;
};

// No step sensor on this platform.
class UnsupportedStepCounter final : public StepCounterPort {
public:
    QCoro::Task<StepCounterAvailability> availability() override;
};

} // namespace vevuvi
