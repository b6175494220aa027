#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The template routes: the library with its create action and the new template editor.
void registerTemplatesPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
