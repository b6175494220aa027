#include "features/fitness/domain/step_counter_port.h"

namespace vevuvi {

QCoro::Task<StepCounterAvailability> UnsupportedStepCounter::availability()
{
    co_return StepCounterAvailability::unsupportedPlatform;
}

} // namespace vevuvi
