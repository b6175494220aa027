/*
 * Defines the interface's virtual destructor in a single translation unit.
 */
#include "core/shared/window_lifecycle.h"

namespace vevuvi {

WindowLifecycle::~WindowLifecycle() = default;

} // namespace vevuvi
