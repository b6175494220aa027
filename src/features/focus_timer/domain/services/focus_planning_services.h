#pragma once

namespace vevuvi {

// Registered services of the focus feature that nothing calls yet; the phase sequence itself
// is the focus machine's.
class BreakScheduler {};
class FocusDurationSelector {};
class PomodoroSequenceBuilder {};

} // namespace vevuvi
