#pragma once

#include <chrono>
#include <functional>

namespace vevuvi::testing {

// Animation time of a test program. The test main installs a driver under which Qt's
// animations (QVariantAnimation, QPropertyAnimation and all built on them) stand still
// until a test moves them here: "still running" and "finished" are states the test picks,
// whatever the machine's speed or load. setCurrentTime() on one animation still works.

// Moves animation time forward by `duration` in frames of at most `frame`. Before each
// frame the event loop handles what is waiting, so animations started meanwhile (also by
// the end of another) join in; each running animation then moves by the frame's length.
void advanceAnimations(std::chrono::milliseconds duration,
                       std::chrono::milliseconds frame = std::chrono::milliseconds(16));

// Moves animation time frame by frame until `condition` holds, checking it after the event
// loop's turn before each frame and once more at the end; true when it held within `limit`
// of animation time.
bool advanceAnimationsUntil(const std::function<bool()> &condition,
                            std::chrono::milliseconds limit = std::chrono::seconds(10),
                            std::chrono::milliseconds frame = std::chrono::milliseconds(16));

// The test main installs the driver on the main thread after creating the application,
// and removes it before the application goes.
void installTestAnimationDriver();
void removeTestAnimationDriver();

} // namespace vevuvi::testing
