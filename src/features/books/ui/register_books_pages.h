#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The book routes: the library, a book's details, editor, notes and the reading insights,
// each on the container's book machines, reloaded after a sync and closed with the page; and the
// book's focus follow-up and setup.
void registerBooksPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
