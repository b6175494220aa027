#pragma once

#include <QString>

class QWidget;

namespace vevuvi {

class PageRegistry;
class ServiceLocator;
struct CalendarPageInputs;
struct PageContext;

// The month page (program mode in the hub) over the shell scope's calendar, task and habit
// machines and every task of the store.
QWidget *buildCalendarMonthPage(ServiceLocator &container, const CalendarPageInputs &inputs);

// The calendar page as its route builds it, without the guide: the routine calendar of this
// month for the user ("local-user" without an id), started and closed with the page, and the
// partner cubit.
QWidget *buildCalendarPage(ServiceLocator &container, const PageRegistry &registry, const PageContext &context,
                           const QString &path);

// The calendar routes: the month page with the calendar guide, the week page and the sync
// settings page, each over the shell scope's calendar machine.
void registerCalendarPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
