#pragma once

namespace vevuvi {

// The account's workouts, routines and activity records. The shell only hands it on (to the
// today page while sports shows there); the reads belong to the fitness screens.
class FitnessRepository {
public:
    virtual ~FitnessRepository() = default;
};

} // namespace vevuvi
