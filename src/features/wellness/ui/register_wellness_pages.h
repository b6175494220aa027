#pragma once

#include "features/wellness/ui/wellness_page_inputs.h"

#include <QString>

#include <optional>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;
struct FeatureManagerState;

// Which wellness sections are on: each by its feature's switch (or the registry's default); the
// cycle only for a user who is not male (trimmed, case-insensitive).
WellnessFeatureAvailability wellnessAvailability(const FeatureManagerState &features,
                                                 const std::optional<QString> &gender);

// The wellness route: the overview on the container's cubit (loaded, closed with the page),
// built again whenever the scope's feature switches change.
void registerWellnessPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
