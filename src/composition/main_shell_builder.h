#pragma once

class QWidget;

namespace vevuvi {

class ServiceLocator;
struct PageContext;

// The main navigation shell of a ready session, on the container's services: today's data, the
// program hub's machines, the help centre and quick add.
QWidget *buildMainNavigationShell(ServiceLocator &container, const PageContext &context);

} // namespace vevuvi
