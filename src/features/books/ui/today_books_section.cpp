#include "features/books/ui/today_books_section.h"

namespace vevuvi {

QWidget *createTodayBooksSection(const TodayBooksSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

} // namespace vevuvi
