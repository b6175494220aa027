#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;
class TodaySections;

// The today page's own sections in Today's list: the water, weight and nutrition summaries,
// and education's switch, which the schedule's study sessions follow.
void addDashboardTodaySections(TodaySections &sections);

// The today route: built again whenever the scope's settings or feature switches change, with
// the user's display name and the features shown in today, the schedule, task, habit and
// settings routes for the shell's moves and today's help; adds the page's own sections.
void registerDashboardPages(ServiceLocator &container, PageRegistry &registry);

// The today page as the main shell's "dashboard" destination (part of registerDashboardPages):
// built from the shell's inputs, updated in place when the greeted name or today's features
// change, with the daily tour offered on its first showing.
void registerDashboardDestination(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
