#pragma once

#include <span>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// One feature of the program: its id, the registration of its services (with what it adds to
// the shell's lists) and the registration of its pages; either may be absent.
struct FeatureModule {
    const char *id;
    void (*registerServices)(ServiceLocator &container);
    void (*registerPages)(ServiceLocator &container, PageRegistry &registry);
};

// Every feature, in the order their services and then their pages are registered. A new
// feature is one row here and one name in the composition root's CMake list.
std::span<const FeatureModule> featureModules();

} // namespace vevuvi
