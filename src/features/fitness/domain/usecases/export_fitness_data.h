#pragma once

namespace vevuvi {

// The export the settings machine receives; it carries no behaviour yet. Built after the
// repository and the export port, which it does not keep.
class ExportFitnessData {};

} // namespace vevuvi
