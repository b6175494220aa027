#pragma once

namespace vevuvi {

// Rules for deferring tasks. Nothing in the program asks it yet.
class DeferPolicy {};

} // namespace vevuvi
