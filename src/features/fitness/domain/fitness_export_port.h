#pragma once

namespace vevuvi {

// The fitness export as the settings page reaches it; it offers nothing yet.
class FitnessExportPort {
public:
    virtual ~FitnessExportPort() = default;
};

} // namespace vevuvi
