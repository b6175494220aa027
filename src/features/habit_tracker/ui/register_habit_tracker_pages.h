#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The habit routes: the list (for the route's goal, with the partner cubit loaded and the
// habits guide), a new habit (linked to a goal or prefilled by its argument) and a habit's
// details; their pages on the shell's one HabitBloc, and the shell's create-habit editor.
void registerHabitTrackerPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
