#pragma once

namespace vevuvi {

// Rules for deferring tasks. Nothing in the program calls it.
class DeferPolicy {};

} // namespace vevuvi
