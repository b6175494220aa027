#include "features/books/ui/today_books_section.h"

#include "core/shell_contracts/today_sections.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *createTodayBooksSection(const TodayBooksSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

void addBooksTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"books"_s,
                  .order = 70,
                  .id = u"today:books"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayBooksSectionInputs books;
                      books.bookRepository = today.get<BookRepository>();
                      books.readingGoalRepository = today.get<BookReadingGoalRepository>();
                      books.readingActivityRepository = today.get<BookReadingActivityRepository>();
                      books.summaryBuilder = today.get<BookTodaySummaryBuilder>();
                      if (!books.bookRepository || !books.readingGoalRepository || !books.readingActivityRepository
                          || !books.summaryBuilder)
                          return nullptr;
                      books.onOpenBook = today.moves.value(u"book"_s);
                      books.onStartReadingFocus = today.moves.value(u"book.focus"_s);
                      books.onOpenBooks = today.opens(u"/life/books"_s);
                      return createTodayBooksSection(books);
                  }});
}

} // namespace vevuvi
