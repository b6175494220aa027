/*
 * Holds the compiled body of the network interface's virtual destructor.
 */
#include "core/connectivity/network_info.h"

namespace vevuvi {

NetworkInfo::~NetworkInfo() = default;

} // namespace vevuvi
