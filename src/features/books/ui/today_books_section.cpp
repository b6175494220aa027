#include "features/books/ui/today_books_section.h"

namespace vevuvi {

QWidget *createTodayBooksSection(const TodayBooksSectionInputs &, QWidget *)
{
    // No reading screens yet, so no card.
    return nullptr;
}

} // namespace vevuvi
