#pragma once

namespace vevuvi {

// The step sensor. The shell only hands it on (to the today page while sports shows there).
class StepCounterPort {
public:
    virtual ~StepCounterPort() = default;
};

} // namespace vevuvi
