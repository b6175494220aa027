#pragma once

namespace vevuvi {

// Registered services of the focus feature with no members, which nothing calls; the phase
// sequence itself is the focus machine's.
class BreakScheduler {};
class FocusDurationSelector {};
class PomodoroSequenceBuilder {};

} // namespace vevuvi
