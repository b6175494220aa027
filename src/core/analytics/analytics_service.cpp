/*
 * Defines the virtual destructor through which implementations can be deleted by interface
 * pointer.
 */
#include "core/analytics/analytics_service.h"

namespace vevuvi {

AnalyticsService::~AnalyticsService() = default;

} // namespace vevuvi
